/*
 * Unpacks chosen members, each into a newly created file. Extract first resolves and checks the
 * whole list of requests against the directory, so one that cannot be met is turned down before a
 * file is created. It then creates the destinations one by one and lets Unpack stream each member
 * in chunks, with a shared ProgressCount for the running total. The first result that is not Done
 * ends the loop, and the files created by this call are unlinked, finished ones included.
 */
#include "exchange/zip/zip_archive.h"

#include "exchange/zip/zip_entries.h"
#include "model/posix_file.h"
#include "reports/qt_text.h"

#include <quazip/quazipfile.h>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

using namespace zip_layer;

constexpr size_t kChunkSize = 65536;

// A damaged encrypted member is most likely a wrong password: traditional
// ZIP encryption has no check of its own that QuaZip applies.
ZipResult DataError(const ZipMember& member, const std::string& archive)
{
    if (member.encrypted)
        return Outcome(ZipOutcome::WrongPassword, "The password does not fit " + Quoted(member.name) + ".");
    return Outcome(ZipOutcome::Unreadable, "The member " + Quoted(member.name) + " of " + archive + " is damaged.");
}

ZipResult CreateError(const std::string& destination)
{
    // Copied at once, because building the messages below may change errno.
    const int error = errno;
    if (error == EEXIST || error == ELOOP)
        return Outcome(ZipOutcome::Refused, destination + " exists already; nothing is written over it.");
    return Outcome(ZipOutcome::Failed, "Cannot create " + destination + ": " + std::strerror(error));
}

// Copies the current member into `output`, never past its recorded size or `largestSize`.
ZipResult Unpack(QuaZip& zip, const ZipMember& member, const std::string& archive, std::string_view password,
                 uint64_t largestSize, PosixFile& output, const std::string& destination, ProgressCount& progress)
{
    // A string_view need not end in a zero byte, which QuaZip's C string password needs.
    const std::string passwordText(password);
    QuaZipFile input(&zip);
    if (!input.open(QIODevice::ReadOnly, nullptr, nullptr, false, member.encrypted ? passwordText.c_str() : nullptr))
        return DataError(member, archive);
    std::vector<char> buffer(kChunkSize);
    uint64_t done = 0;
    for (;;) {
        const qint64 got = input.read(buffer.data(), static_cast<qint64>(buffer.size()));
        if (got < 0)
            return DataError(member, archive);
        if (got == 0)
            break;
        done += static_cast<uint64_t>(got);
        // Tested before the write, so no byte of the chunk that crosses a limit reaches the disk.
        // For a recorded size of 100000, the chunks bring done to 65536 and then 100000; one byte
        // more ends in a refusal.
        if (done > member.size || done > largestSize)
            return Outcome(ZipOutcome::Refused, "The member " + Quoted(member.name) + " grows past its size.");
        if (!output.Write(
                std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(buffer.data()), static_cast<size_t>(got))))
            return Outcome(ZipOutcome::Failed, "Cannot write " + destination + ": " + std::strerror(errno));
        if (!progress.Report(member.name, done, member.size))
            return Outcome(ZipOutcome::Stopped, {});
    }
    // The member's CRC is judged when it is closed, so the error code is read after that. The size
    // comparison catches data that ends early.
    input.close();
    if (input.getZipError() != UNZ_OK || done != member.size)
        return DataError(member, archive);
    // Closing can still report a failed write, so the member counts as done after it has
    // succeeded.
    if (!output.Close())
        return Outcome(ZipOutcome::Failed, "Cannot write " + destination + ": " + std::strerror(errno));
    progress.Add(done);
    return {};
}

} // namespace

ZipResult ZipArchive::Extract(std::span<const ZipExtraction> extractions, std::string_view password,
                              uint64_t largestSize, const ZipProgressHandler& progressHandler) const
{
    QuaZip zip(PathText(path_));
    std::vector<Entry> entries;
    if (!OpenForReading(zip, path_) || !ReadEntries(zip, entries))
        return Outcome(ZipOutcome::Unreadable, "The archive " + path_ + " cannot be read.");

    std::vector<size_t> chosen;
    uint64_t allSize = 0;
    for (const ZipExtraction& extraction : extractions) {
        // The first member of that name wins when the archive holds several. Members with an empty
        // name are passed over, even if the request's name is empty too.
        size_t index = 0;
        while (index < entries.size() &&
               (entries[index].member.name.empty() || entries[index].member.name != extraction.member))
            ++index;
        if (index == entries.size())
            return Outcome(ZipOutcome::Failed,
                           "The archive " + path_ + " holds no member " + Quoted(extraction.member) + ".");
        const ZipMember& member = entries[index].member;
        if (!member.refusal.empty())
            return Outcome(ZipOutcome::Refused, member.refusal);
        // This tests the recorded size, which the data may not keep to; Unpack therefore holds the
        // bytes it really gets against the same limit.
        if (member.size > largestSize)
            return Outcome(ZipOutcome::Refused, "The member " + Quoted(member.name) + " is larger than " +
                                                    std::to_string(largestSize) + " bytes.");
        if (member.encrypted && password.empty())
            return Outcome(ZipOutcome::WrongPassword, "The member " + Quoted(member.name) + " needs a password.");
        // The index is kept rather than the name, so the second pass reaches exactly the entry
        // that was checked here.
        chosen.push_back(index);
        allSize += member.size;
    }

    ProgressCount progress(progressHandler, allSize);
    std::vector<std::string> written;
    ZipResult result;
    for (size_t i = 0; i < extractions.size() && result.Done(); ++i) {
        const std::string& destination = extractions[i].destination;
        PosixFile output(destination, PosixFile::Mode::CreateNew);
        if (!output.IsOpen()) {
            result = CreateError(destination);
            break;
        }
        // Noted after the creation succeeded: a file that was there before, and made the creation
        // fail, is not on the list and is not removed below.
        written.push_back(destination);
        if (!GoToEntry(zip, chosen[i]))
            result = Outcome(ZipOutcome::Unreadable, "The archive " + path_ + " cannot be read.");
        else
            result =
                Unpack(zip, entries[chosen[i]].member, path_, password, largestSize, output, destination, progress);
    }
    if (!result.Done()) {
        for (const std::string& file : written)
            ::unlink(file.c_str());
    }
    return result;
}
