/*
 * Carries a backup from the open data set to a checked archive. BackupDataSet closes and reopens
 * the data set, copies its files into a private temporary folder, freshens the archive from those
 * copies and lets VerifyArchive read the result back. Each step starts only when the one before it
 * succeeded. The check compares the archive with the copies and not with the live files, which may
 * change again once the copying is over.
 */
#include "exchange/backup/backup_data_set.h"

#include "exchange/backup/backup_meters.h"
#include "exchange/backup/backup_window.h"
#include "exchange/backup/closed_data_set.h"
#include "exchange/backup/data_set_snapshot.h"
#include "exchange/zip/zip_archive.h"
#include "model/breed_file.h"
#include "model/folder_path.h"
#include "model/posix_file.h"
#include "model/temp_files.h"

#include <zlib.h>

#include <vector>

namespace {

// 1 MiB: files are read in pieces, whose length fits the uInt that zlib's crc32 takes.
constexpr size_t kBackupChunkSize = 1 << 20;

struct FileCheck {
    uint64_t size = 0;
    uint32_t crc = 0;
};

bool CheckFile(const std::string& path, FileCheck& check)
{
    PosixFile input(path, PosixFile::Mode::Read);
    if (!input.IsOpen())
        return false;
    std::vector<uint8_t> buffer(kBackupChunkSize);
    // With a null buffer crc32 returns its start value, which is also the result for an empty
    // file.
    uLong crc = ::crc32(0, nullptr, 0);
    for (;;) {
        const int64_t got = input.Read(buffer);
        if (got < 0)
            return false;
        if (got == 0)
            break;
        crc = ::crc32(crc, buffer.data(), static_cast<uInt>(got));
        check.size += static_cast<uint64_t>(got);
    }
    check.crc = static_cast<uint32_t>(crc);
    return true;
}

// The archive as it now lies under its name holds each copy as a member of
// its name, size and CRC.
std::string VerifyArchive(const std::string& archiveName, const std::vector<std::string>& copies)
{
    const std::string unlike =
        "The archive " + archiveName + " does not hold the data set's files as they were copied.";
    ZipArchive archive(archiveName);
    if (!archive.Read().Done())
        return unlike;
    for (const std::string& copy : copies) {
        // A new one for each copy, because CheckFile adds to the size it finds there.
        FileCheck check;
        if (!CheckFile(copy, check))
            return unlike;
        const std::string_view name = FileNamePart(copy);
        bool found = false;
        for (const ZipMember& member : archive.Members()) {
            if (member.name == name) {
                // The first member of that name decides; one that cannot be extracted fails the
                // check even when size and CRC agree.
                found = member.size == check.size && member.crc == check.crc && member.refusal.empty();
                break;
            }
        }
        if (!found)
            return unlike;
    }
    return {};
}

} // namespace

bool BackupDataSet(const std::string& archiveName, std::string_view tag, const BackupMoment& moment,
                   BackupWindow& window)
{
    if (!CurrentBreedFile)
        return false;
    ClosedDataSet closed;
    // Reopened here and not left to the destructor, because the copying below needs an open
    // CurrentBreedFile.
    if (!closed.Reopen())
        return false;
    const std::string path = closed.Path();
    window.ShowBackup(path);

    // Must stay in scope until VerifyArchive is through, since both the freshening and the check
    // work from the copies in it.
    const PrivateTempFolder folder("P32");
    const DataSetSnapshot snapshot = CopyDataSetFiles(*CurrentBreedFile, folder.Path());
    if (!snapshot.done) {
        if (!snapshot.message.empty())
            window.ShowFailure(snapshot.message);
        return false;
    }
    const std::string target = WithZipExtension(archiveName);
    const ZipResult result =
        ZipArchive(target).Freshen(snapshot.files, BackupComment(tag, path, moment), BackupMeters(window));
    if (!result.Done()) {
        if (result.outcome != ZipOutcome::Stopped)
            window.ShowFailure(result.message);
        return false;
    }
    if (const std::string unlike = VerifyArchive(target, snapshot.files); !unlike.empty()) {
        window.ShowFailure(unlike);
        return false;
    }
    return true;
}
