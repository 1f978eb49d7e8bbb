// What the reading, extracting and writing parts of the ZIP layer share:
// names crossing QuaZip, the directory of an open archive, progress.
#pragma once

#include "exchange/zip/zip_archive.h"

#include <quazip/quazip.h>
#include <quazip/quazipfileinfo.h>

#include <QString>

#include <string>
#include <string_view>
#include <vector>

namespace zip_layer {

// Names and comments cross QuaZip as Latin-1 text, one character per byte,
// with QuaZip's codec set to match: the Windows-1252 bytes go in and come
// out unchanged.
QString BytesText(std::string_view bytes);
std::string TextBytes(const QString& text);
void UseByteCodec(QuaZip& zip);

// Opens `zip`, the archive at `path`, for reading once its directory has
// passed ZipDirectoryIsSound.
bool OpenForReading(QuaZip& zip, const std::string& path);

// Why `name` (Windows-1252) is no bare file name; empty when it is one.
std::string NameRefusal(std::string_view name);
// The member name of a file: its bare name in Windows-1252. Throws
// TextEncodingError for a character that Windows-1252 cannot hold.
std::string MemberNameOfFile(std::string_view path);

struct Entry {
    ZipMember member;
    QuaZipFileInfo64 info;
};
// The whole directory, in the archive's order; false when it cannot be read.
bool ReadEntries(QuaZip& zip, std::vector<Entry>& entries);
// Makes entry `index` (in the order of ReadEntries) the current one.
bool GoToEntry(QuaZip& zip, size_t index);

// Counts the bytes of a whole operation and hands them to the caller's
// handler; Report is false once the handler has asked to stop.
class ProgressCount {
public:
    ProgressCount(const ZipProgressHandler& handler, uint64_t allSize) : handler_(handler), allSize_(allSize) {}

    bool Report(std::string_view member, uint64_t memberDone, uint64_t memberSize);
    // The member's bytes are done; they count towards the whole from now on.
    void Add(uint64_t bytes) { allDone_ += bytes; }

private:
    const ZipProgressHandler& handler_;
    uint64_t allSize_;
    uint64_t allDone_ = 0;
};

ZipResult Outcome(ZipOutcome outcome, std::string message);
std::string Quoted(std::string_view name);

} // namespace zip_layer
