// The engine's file primitives: one descriptor per open engine file,
// positioned reads and writes, and the engine error codes of each failure.
//
// Each primitive sets IsamOkFlag/IsamErrorCode on failure (and records the
// first operating-system failure of the call) and leaves them alone on
// success.
//
// Share modes are emulated with flock(): a shared open takes a shared lock, an
// exclusive open or a create an exclusive one, and delete and rename first try
// an exclusive lock. A conflict is a sharing violation, as it would be where
// the data sets come from, so nobody renames or deletes a file that another
// workstation holds open.
#pragma once

#include <cstdint>
#include <string>

struct IsamFile {
    int handle = -1;
    std::string name;
    uint8_t exclusive = 0; // 1 when opened without sharing
    // The dialog file co-operates through region locks alone: a whole-file
    // lock would collide with them where the share emulates flock with
    // byte-range locks.
    bool emulateShareMode = true;
};

bool IsamOpenFile(IsamFile& file, bool shared, bool readOnly);
bool IsamCreateFile(IsamFile& file);
// Releases the handle's locked regions, then closes it.
bool IsamCloseFile(IsamFile& file);

bool IsamReadAt(IsamFile& file, int64_t position, int64_t length, void* buffer);
// Reads what there is, up to length bytes; `got` tells how many (less at the end of the file).
bool IsamReadUpTo(IsamFile& file, int64_t position, int64_t length, void* buffer, int64_t& got);
// A write of length 0 truncates the file at the position.
bool IsamWriteAt(IsamFile& file, int64_t position, int64_t length, const void* buffer);
bool IsamWriteZeros(IsamFile& file, int64_t position, int64_t count);
bool IsamFileSize(IsamFile& file, int64_t& size);
// `reopened` tells the caller that the fallback closed and reopened the file.
bool IsamFlushFile(IsamFile& file, bool network, bool* reopened = nullptr);

bool IsamDeleteFile(const std::string& name);
bool IsamRenameFile(const std::string& oldName, const std::string& newName);
bool IsamFileExists(const std::string& name);
// Refuses an existing target; any failure is 10075.
bool IsamCopyFile(const std::string& source, const std::string& target, bool deleteSource);

// True when no other open of the file holds it (the share test of delete and rename).
bool IsamFileNotInUse(const std::string& name);
// True when another open holds the share lock of this open file.
bool IsamFileHeldElsewhere(IsamFile& file);
