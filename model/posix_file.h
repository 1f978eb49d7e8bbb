// A file opened by descriptor: whole reads and writes that go on after
// short transfers and interruptions, closed when the object goes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

class PosixFile {
public:
    enum class Mode {
        Read,
        Replace,   // created, or emptied when it exists
        CreateNew, // created; refuses an existing name and never follows a link
        Append,    // created when missing; writes go to its end, reads anywhere
    };

    PosixFile() = default;
    // Check IsOpen(); errno tells why it is not.
    PosixFile(const std::string& path, Mode mode);
    ~PosixFile();
    PosixFile(PosixFile&& other) noexcept;
    PosixFile& operator=(PosixFile&& other) noexcept;
    PosixFile(const PosixFile&) = delete;
    PosixFile& operator=(const PosixFile&) = delete;

    bool IsOpen() const { return handle_ >= 0; }
    int Handle() const { return handle_; }

    // Reads until the buffer is full or the file ends: the count, -1 on an error.
    int64_t Read(std::span<uint8_t> buffer);
    int64_t ReadAt(uint64_t offset, std::span<uint8_t> buffer);
    // False on a failure, errno telling why (ENOSPC when nothing more goes).
    bool Write(std::span<const uint8_t> bytes);
    std::optional<uint64_t> Size() const;
    // Data on stable storage.
    bool Sync();
    bool Close();

private:
    // At `offset`, or at the file position when there is none.
    int64_t ReadFrom(std::optional<uint64_t> offset, std::span<uint8_t> buffer);

    int handle_ = -1;
};

// Puts the folder that holds `path` on stable storage, so that a file made or
// renamed there stays after a crash.
void SyncFolderOf(const std::string& path);
