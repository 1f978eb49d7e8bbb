// When a file was last changed and how long it was then: enough to tell
// that another program or workstation wrote it since it was read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

struct FileStamp {
    std::filesystem::file_time_type modified;
    std::uintmax_t size = 0;
    bool operator==(const FileStamp&) const = default;
};

// Nothing when the file does not exist.
inline std::optional<FileStamp> StampOf(const std::string& path)
{
    std::error_code error;
    const auto modified = std::filesystem::last_write_time(path, error);
    if (error)
        return std::nullopt;
    const auto size = std::filesystem::file_size(path, error);
    if (error)
        return std::nullopt;
    return FileStamp{modified, size};
}
