// A text file written line by line, each line ended by CR LF, as the
// exported text files of the program are. Failures throw
// std::runtime_error naming the file.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

class LineOutputFile {
public:
    enum class Mode {
        Create, // a new file, or an existing one emptied
        Append, // after what the file holds; a last line without its line end gets one first
    };

    LineOutputFile(std::string path, Mode mode);
    // Closes without reporting; call Close to learn whether the lines reached the file.
    ~LineOutputFile();
    LineOutputFile(const LineOutputFile&) = delete;
    LineOutputFile& operator=(const LineOutputFile&) = delete;

    void WriteLine(std::string_view line);
    void Close();

    const std::string& Path() const { return path_; }

private:
    [[noreturn]] void Fail(std::string_view what, int error) const;

    std::string path_;
    std::FILE* file_ = nullptr;
};
