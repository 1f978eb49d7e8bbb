// Temporary report, list and backup files, and private folders for
// unpacked files: each gets a name of its own in TempFolder, beginning with
// a prefix ("P32"), and goes after use.
#pragma once

#include <string>
#include <string_view>

// Creates an empty file of a new name, "<prefix>" + six characters +
// `extension`, open to the user only, and returns its path. Throws
// std::runtime_error, naming the folder, when it cannot be created.
std::string CreateUniqueTempFile(std::string_view prefix, std::string_view extension = ".tmp");

// A file made by CreateUniqueTempFile that goes when the object goes, on
// every way out: a report's file, a scratch listing.
class TempFile {
public:
    explicit TempFile(std::string_view prefix, std::string_view extension = ".tmp")
        : path_(CreateUniqueTempFile(prefix, extension))
    {
    }
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// A folder of its own in TempFolder, "<prefix>" + six characters, open to
// the user only (mode 0700), for files unpacked from outside. It goes with
// everything in it when the object goes, on every way out.
class PrivateTempFolder {
public:
    // Throws std::runtime_error, naming the folder, when it cannot be made.
    explicit PrivateTempFolder(std::string_view prefix);
    ~PrivateTempFolder();
    PrivateTempFolder(const PrivateTempFolder&) = delete;
    PrivateTempFolder& operator=(const PrivateTempFolder&) = delete;

    // Ends with a separator.
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};
