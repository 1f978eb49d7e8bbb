// A private folder under the system's temporary folder, removed with
// everything in it when the test ends.
#pragma once

#include "tests/model/file_bytes.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

// The constructor makes the folder on disk and keeps its path, the methods join file names to that
// path, and the destructor deletes the folder, so paths taken from here go stale with the object.
class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "stirpex-model-XXXXXX").string();
        // mkdtemp replaces the X's inside pattern itself, so the real name is known only after it
        // succeeds.
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        // This overload reports a failure through its argument instead of throwing out of the
        // destructor.
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

    void Write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const { return FileBytes(path_ / name); }

private:
    std::filesystem::path path_;
};
