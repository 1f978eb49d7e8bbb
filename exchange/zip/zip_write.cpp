/*
 * Builds archives from files and, when freshening, from members of the old archive. Write and
 * Freshen both reduce their input to a list of PlannedMember. ArchiveWriter writes that list into
 * a temporary archive, reads the result back against the same list and then renames it over the
 * target. Writing fills in CRCs and deflated sizes that the read back compares, so the order of
 * these steps is fixed. A failure or a stop before the rename leaves the target as it was.
 */
#include "exchange/zip/zip_archive.h"

#include "exchange/zip/piece_deflate.h"
#include "exchange/zip/zip_entries.h"
#include "exchange/zip/zip_faults.h"
#include "exchange/zip/zip_temporary_archive.h"
#include "model/posix_file.h"
#include "model/text_encoding.h"
#include "reports/qt_text.h"

#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <QFile>

#include <cerrno>
#include <cstring>
#include <limits>
#include <sys/stat.h>
#include <zlib.h>

namespace {

using namespace zip_layer;

constexpr size_t kWriteChunkSize = 65536;
constexpr size_t kLongestComment = 65535;
// A 32-bit size field of 0xFFFFFFFF means "see the zip64 field", so the largest size that fits
// without zip64 is 4294967294.
constexpr uint64_t kLargestWithoutZip64 = std::numeric_limits<uint32_t>::max() - 1;

// One member of the archive being written: a file to deflate, or a member
// of the old archive to copy as it is.
struct PlannedMember {
    std::string name; // Windows-1252
    std::string file; // empty for a copy
    // Counted as ReadEntries counts, for GoToEntry.
    size_t entry = 0; // the copy's place in the old archive
    QString comment;  // the copy's own comment, as QuaZip writes it
    uint64_t size = 0;
    // Known from the old directory for a copy; for a file it is 0 until Deflate sets it.
    uint32_t crc = 0;
    // A member deflated here and written as it was deflated: its pieces were
    // checked as they were deflated, and the read back compares the deflated
    // bytes by their CRC instead of inflating them again.
    bool checkedDeflated = false;
    uint32_t deflatedCrc = 0;
    uint64_t deflatedSize = 0;
};

uint64_t TotalSize(const std::vector<PlannedMember>& plan)
{
    uint64_t total = 0;
    for (const PlannedMember& member : plan)
        total += member.size;
    return total;
}

ZipResult PlanFiles(std::span<const std::string> files, std::vector<PlannedMember>& plan)
{
    for (const std::string& file : files) {
        PlannedMember member;
        member.file = file;
        try {
            member.name = MemberNameOfFile(file);
        } catch (const TextEncodingError& error) {
            return Outcome(ZipOutcome::Refused, "The name of " + file + " cannot go into an archive: " + error.what());
        }
        // The folder part is gone by now, but a Unix file name may still hold a backslash or a
        // colon, which is refused here.
        if (std::string refusal = NameRefusal(member.name); !refusal.empty())
            return Outcome(ZipOutcome::Refused, refusal);
        // The converted names are compared byte for byte: /a/x.txt and /b/x.txt collide, while
        // x.txt and X.txt do not.
        for (const PlannedMember& earlier : plan) {
            if (earlier.name == member.name)
                return Outcome(ZipOutcome::Refused,
                               "Two files named " + Quoted(member.name) + " cannot go into one archive.");
        }
        struct stat status {};
        // stat follows links, so a link to a regular file is archived as the file it points to.
        if (::stat(file.c_str(), &status) != 0)
            return Outcome(ZipOutcome::Failed, "Cannot read " + file + ": " + std::strerror(errno));
        if (!S_ISREG(status.st_mode))
            return Outcome(ZipOutcome::Refused, file + " is not a regular file.");
        // The progress total, the zip64 choice and the member's header rest on this size, which is
        // why ForEachChunk insists that the file still has it.
        member.size = static_cast<uint64_t>(status.st_size);
        plan.push_back(std::move(member));
    }
    return {};
}

ZipResult CheckComment(std::string_view comment)
{
    if (comment.size() > kLongestComment)
        return Outcome(ZipOutcome::Refused, "An archive comment holds at most 65535 bytes.");
    // minizip takes the comment as a zero-terminated string and would cut it at that byte.
    if (comment.find('\0') != std::string_view::npos)
        return Outcome(ZipOutcome::Refused, "An archive comment cannot hold a zero byte.");
    return {};
}

// Reads a planned file in chunks of `chunkSize` bytes, handing each to
// `each`; the file must still have the size it had when planned.
ZipResult ForEachChunk(const PlannedMember& member, ProgressCount& progress, size_t chunkSize,
                       const std::function<ZipResult(std::span<const uint8_t>)>& each)
{
    PosixFile input(member.file, PosixFile::Mode::Read);
    if (!input.IsOpen())
        return Outcome(ZipOutcome::Failed, "Cannot read " + member.file + ": " + std::strerror(errno));
    std::vector<uint8_t> buffer(chunkSize);
    uint64_t done = 0;
    for (;;) {
        const int64_t got = input.Read(buffer);
        if (got < 0)
            return Outcome(ZipOutcome::Failed, "Cannot read " + member.file + ": " + std::strerror(errno));
        if (got == 0)
            break;
        done += static_cast<uint64_t>(got);
        // The file has grown. The surplus chunk is not handed on, and the comparison after the
        // loop reports the change: planned with 100 bytes and read as 120, it fails there, as does
        // one that has shrunk to 80.
        if (done > member.size)
            break;
        if (ZipResult result = each(std::span<const uint8_t>(buffer.data(), static_cast<size_t>(got))); !result.Done())
            return result;
        if (!progress.Report(member.name, done, member.size))
            return Outcome(ZipOutcome::Stopped, {});
    }
    if (done != member.size)
        return Outcome(ZipOutcome::Failed, member.file + " changed while it was being archived.");
    progress.Add(done);
    return {};
}

uint32_t UpdateCrc(uint32_t crc, std::span<const uint8_t> bytes)
{
    // Start with 0 and pass the previous result for each further chunk.
    return static_cast<uint32_t>(::crc32(crc, bytes.data(), static_cast<uInt>(bytes.size())));
}

// Carries one archive from plan to rename. The target path and the handler are held by reference
// and must outlive the writer; the password is copied, which also gives it the zero byte that
// QuaZip needs.
class ArchiveWriter {
public:
    ArchiveWriter(const std::string& target, std::string_view password, const ZipProgressHandler& handler)
        : target_(target), password_(password), handler_(handler)
    {
    }

    // `old` is the archive that copies come from.
    ZipResult Write(std::vector<PlannedMember>& plan, std::string_view comment, QuaZip* old)
    {
        // The total is doubled because a member's bytes count once when written and once when read
        // back: files of 100 and 50 bytes make a whole of 300.
        ProgressCount progress(handler_, 2 * TotalSize(plan));
        // Its destructor removes the unfinished archive on each early return below.
        TemporaryArchive temporary(target_);
        if (!temporary.IsOpen())
            return temporary.CreateError();
        if (ZipResult result = WriteMembers(temporary, plan, comment, old, progress); !result.Done())
            return result;
        if (ZipResult result = ReadBack(temporary.Path(), plan, comment, progress); !result.Done())
            return result;
        return temporary.Commit();
    }

private:
    // An empty password means no encryption, which QuaZip is told by a null pointer.
    const char* Password() const { return password_.empty() ? nullptr : password_.c_str(); }

    ZipResult ReadBackError() const
    {
        return Outcome(ZipOutcome::Failed,
                       "The archive written beside " + target_ + " does not read back as it was written.");
    }

    ZipResult WriteError(std::string_view member) const
    {
        return Outcome(ZipOutcome::Failed,
                       "Cannot write " + Quoted(member) + " into an archive beside " + target_ + ".");
    }

    ZipResult WriteMembers(TemporaryArchive& temporary, std::vector<PlannedMember>& plan, std::string_view comment,
                           QuaZip* old, ProgressCount& progress)
    {
        QFile device;
        // The descriptor stays with TemporaryArchive, whose Commit has yet to sync and close it.
        // Without a buffer in QFile, no written bytes are held back there when ReadBack opens the
        // archive by its path.
        if (!device.open(temporary.Handle(), QIODevice::ReadWrite | QIODevice::Unbuffered,
                         QFileDevice::DontCloseHandle))
            return WriteError({});
        QuaZip zip(&device);
        UseByteCodec(zip);
        // Info-ZIP and Python refuse a password member written with a data descriptor.
        zip.setDataDescriptorWritingEnabled(false);
        // One member above the limit switches zip64 on for the whole archive, and this is settled
        // before the first header is written.
        bool large = false;
        for (const PlannedMember& member : plan)
            large = large || member.size > kLargestWithoutZip64;
        zip.setZip64Enabled(large);
        zip.setComment(BytesText(comment));
        if (!zip.open(QuaZip::mdCreate))
            return WriteError({});
        for (PlannedMember& member : plan) {
            // An empty file name marks a copy, the one case that uses old. Write can pass a null
            // old because its plan holds files alone.
            ZipResult result = member.file.empty() ? Copy(zip, *old, member, progress) : Deflate(zip, member, progress);
            if (!result.Done())
                return result;
        }
        // Closing writes the directory and the archive comment, so the errors of both the archive
        // and the device are looked at afterwards.
        zip.close();
        if (zip.getZipError() != ZIP_OK || device.error() != QFileDevice::NoError)
            return WriteError({});
        return {};
    }

    // Opens the member's entry for its deflated bytes, which QuaZip
    // encrypts when there is a password, with the CRC of its plan.
    bool OpenDeflatedMember(QuaZipFile& output, const PlannedMember& member) const
    {
        QuaZipNewInfo info(BytesText(member.name), PathText(member.file));
        // In raw mode QuaZip sees just the deflated bytes and cannot count the original ones, so
        // the size must be given.
        info.uncompressedSize = member.size;
        // The last argument selects raw mode. The fault counter comes after the open in the
        // condition, so a failed open is not counted as a member write.
        return output.open(QIODevice::WriteOnly, info, Password(), member.crc, Z_DEFLATED, Z_DEFAULT_COMPRESSION,
                           true) &&
               !zip_faults::MemberWriteFails();
    }

    // A member is deflated on every core, then written raw (encrypted when
    // there is a password): its CRC, which a password member's header
    // carries ahead of the data, is then known before the header is written.
    ZipResult Deflate(QuaZip& zip, PlannedMember& member, ProgressCount& progress)
    {
        const ZipResult noMemory = Outcome(ZipOutcome::Failed, "Not enough memory to compress " + member.file + ".");
        PieceDeflater deflater;
        // Add and Finish say no more than false; Broken separates a deflated piece that failed its
        // check from a lack of memory.
        const auto failure = [&] { return deflater.Broken() ? ReadBackError() : noMemory; };
        // Progress for the writing half is reported while the file is read and deflated; the raw
        // write further down reports nothing.
        ZipResult result = ForEachChunk(member, progress, deflater.BatchSize(), [&](std::span<const uint8_t> bytes) {
            return deflater.Add(bytes) ? ZipResult{} : failure();
        });
        if (!result.Done())
            return result;
        // Must come before Crc and Deflated are used, since it completes the stream. The deflated
        // member stays in memory until it has been written.
        if (!deflater.Finish())
            return failure();
        // Set before the member is opened, because OpenDeflatedMember passes it on for the header;
        // ReadBack compares against it later.
        member.crc = deflater.Crc();
        QuaZipFile output(&zip);
        if (!OpenDeflatedMember(output, member))
            return WriteError(member.name);
        const std::vector<uint8_t>& deflated = deflater.Deflated();
        // Encrypted, the member's bytes are no longer the deflated ones.
        member.checkedDeflated = password_.empty();
        // Taken over the deflated bytes, unlike member.crc, which covers the file's own content.
        member.deflatedCrc = UpdateCrc(0, deflated);
        member.deflatedSize = deflated.size();
        if (output.write(reinterpret_cast<const char*>(deflated.data()), static_cast<qint64>(deflated.size())) !=
            static_cast<qint64>(deflated.size()))
            return WriteError(member.name);
        // Errors in finishing the entry show after the close, so the code is read then.
        output.close();
        if (output.getZipError() != ZIP_OK)
            return WriteError(member.name);
        return {};
    }

    // The member's compressed bytes as they are, with its CRC and sizes.
    ZipResult Copy(QuaZip& zip, QuaZip& old, const PlannedMember& member, ProgressCount& progress)
    {
        const ZipResult unreadable = Outcome(ZipOutcome::Unreadable, "The archive " + target_ + " cannot be read.");
        int method = 0;
        int level = 0;
        QuaZipFile input(&old);
        QuaZipFileInfo64 oldInfo;
        // GoToEntry has to come first, as the entry information and the raw open both act on the
        // current entry of the old archive. Method and level come back from the open and are
        // passed on, so that the new header describes the copied bytes correctly.
        if (!GoToEntry(old, member.entry) || !old.getCurrentFileInfo(&oldInfo) ||
            !input.open(QIODevice::ReadOnly, &method, &level, true, nullptr))
            return unreadable;
        QuaZipNewInfo info(oldInfo);
        info.name = BytesText(member.name);
        info.comment = member.comment;
        // Extra fields can hold zip64 sizes and an offset that belong to the old archive's layout,
        // so they are not carried over.
        info.extraLocal.clear();
        info.extraGlobal.clear();
        info.uncompressedSize = member.size;
        QuaZipFile output(&zip);
        // Copies are written without a password: Freshen refuses encrypted members and gives the
        // writer none.
        if (!output.open(QIODevice::WriteOnly, info, nullptr, member.crc, method, level, true) ||
            zip_faults::MemberWriteFails())
            return WriteError(member.name);
        // Gives the handler a chance to stop before the copy. The loop reports nothing, as it
        // counts compressed bytes while progress is measured in uncompressed ones.
        if (!progress.Report(member.name, 0, member.size))
            return Outcome(ZipOutcome::Stopped, {});
        std::vector<char> buffer(kWriteChunkSize);
        uint64_t copied = 0;
        for (;;) {
            const qint64 got = input.read(buffer.data(), static_cast<qint64>(buffer.size()));
            if (got < 0)
                return unreadable;
            if (got == 0)
                break;
            copied += static_cast<uint64_t>(got);
            if (output.write(buffer.data(), got) != got)
                return WriteError(member.name);
        }
        input.close();
        output.close();
        // Raw bytes are not inflated here, so their number is what shows an old member that ends
        // early. Their content is tested in ReadBack.
        if (copied != oldInfo.compressedSize)
            return unreadable;
        if (output.getZipError() != ZIP_OK)
            return WriteError(member.name);
        if (!progress.Report(member.name, member.size, member.size))
            return Outcome(ZipOutcome::Stopped, {});
        progress.Add(member.size);
        return {};
    }

    // Every member read again: decompressed, its CRC and size against the
    // plan; or, deflated and checked here, its deflated bytes against those
    // written.
    ZipResult ReadBack(const std::string& path, const std::vector<PlannedMember>& plan, std::string_view comment,
                       ProgressCount& progress) const
    {
        const ZipResult failed = ReadBackError();
        zip_faults::BeforeReadBack(path);
        QuaZip zip(PathText(path));
        std::vector<Entry> entries;
        // The comparisons below go by position, so the number of entries must match the plan
        // first.
        if (!OpenForReading(zip, path) || !ReadEntries(zip, entries) || entries.size() != plan.size() ||
            TextBytes(zip.getComment()) != comment)
            return failed;
        std::vector<char> buffer(kWriteChunkSize);
        for (size_t i = 0; i < plan.size(); ++i) {
            const ZipMember& written = entries[i].member;
            const PlannedMember& member = plan[i];
            if (written.name != member.name || written.size != member.size || written.crc != member.crc ||
                !GoToEntry(zip, i))
                return failed;
            // Raw reading returns the deflated bytes as stored. Copies and encrypted members are
            // inflated instead and compared by the CRC of their content.
            const bool raw = member.checkedDeflated;
            QuaZipFile input(&zip);
            // A raw comparison is planned just for archives without a password, so an encrypted
            // flag here already means a mismatch.
            if ((raw && written.encrypted) ||
                !input.open(QIODevice::ReadOnly, nullptr, nullptr, raw, written.encrypted ? Password() : nullptr))
                return failed;
            const uint64_t expectedSize = raw ? member.deflatedSize : member.size;
            uint32_t crc = 0;
            uint64_t done = 0;
            for (qint64 got; (got = input.read(buffer.data(), static_cast<qint64>(buffer.size()))) != 0;) {
                if (got < 0)
                    return failed;
                crc = UpdateCrc(crc, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(buffer.data()),
                                                              static_cast<size_t>(got)));
                done += static_cast<uint64_t>(got);
                // Past this test expectedSize is at least 1, as done is, so the division below
                // cannot be by zero. For a member of 1000 bytes deflated to 400, done at 100 is
                // reported as 250.
                if (done > expectedSize)
                    return failed;
                // The deflated bytes stand for the file's in proportion.
                const uint64_t reported =
                    raw ? static_cast<uint64_t>(static_cast<double>(member.size) * static_cast<double>(done) /
                                                static_cast<double>(expectedSize))
                        : done;
                if (!progress.Report(member.name, reported, member.size))
                    return Outcome(ZipOutcome::Stopped, {});
            }
            input.close();
            // The CRC computed here is what judges a raw member; its content CRC was compared with
            // the directory's value above.
            if (input.getZipError() != UNZ_OK || done != expectedSize || crc != (raw ? member.deflatedCrc : member.crc))
                return failed;
            progress.Add(member.size);
        }
        return {};
    }

    const std::string& target_;
    std::string password_;
    const ZipProgressHandler& handler_;
};

} // namespace

ZipResult ZipArchive::Write(std::span<const std::string> files, std::string_view password, std::string_view comment,
                            const ZipProgressHandler& progress) const
{
    std::vector<PlannedMember> plan;
    if (ZipResult result = PlanFiles(files, plan); !result.Done())
        return result;
    if (ZipResult result = CheckComment(comment); !result.Done())
        return result;
    return ArchiveWriter(path_, password, progress).Write(plan, comment, nullptr);
}

ZipResult ZipArchive::Freshen(std::span<const std::string> files, std::string_view comment,
                              const ZipProgressHandler& progress) const
{
    struct stat status {};
    // lstat does not follow links, so a dangling link at the path counts as existing and does not
    // lead to a new archive. Errors other than ENOENT go on to the open below, which then reports
    // the failure.
    if (::lstat(path_.c_str(), &status) != 0 && errno == ENOENT)
        return Write(files, {}, comment, progress);
    std::vector<PlannedMember> added;
    if (ZipResult result = PlanFiles(files, added); !result.Done())
        return result;
    if (ZipResult result = CheckComment(comment); !result.Done())
        return result;
    // Stays open until the writer has returned, because Copy reads from it.
    QuaZip old(PathText(path_));
    std::vector<Entry> entries;
    if (!OpenForReading(old, path_) || !ReadEntries(old, entries))
        return Outcome(ZipOutcome::Unreadable, "The archive " + path_ + " cannot be read.");

    std::vector<PlannedMember> plan;
    // Per added file, whether it has taken over the place of an old member.
    std::vector<bool> placed(added.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const ZipMember& member = entries[i].member;
        size_t j = 0;
        // A member whose name could not be converted has an empty name and matches no added file.
        while (j < added.size() && (member.name.empty() || added[j].name != member.name))
            ++j;
        // With old members a, b, a and the files a and c, the new archive holds a, b, c.
        if (j < added.size()) {
            // Freshened in its place; a second member of that name goes.
            if (!placed[j])
                plan.push_back(added[j]);
            placed[j] = true;
            continue;
        }
        // Without a usable name the member can be neither matched nor written again, so the whole
        // call is refused rather than the member dropped. A member refused for another reason,
        // such as a folder, does have a name and is copied.
        if (member.name.empty())
            return Outcome(ZipOutcome::Refused, member.refusal);
        if (member.encrypted)
            return Outcome(ZipOutcome::Refused,
                           "The archive member " + Quoted(member.name) +
                               " is password-protected and cannot be kept in a freshened archive.");
        PlannedMember copy;
        copy.name = member.name;
        copy.entry = i;
        // Size and CRC are the old directory's claims. ReadBack inflates the copy and compares it
        // with them, so a damaged old member makes the freshening fail before the target is
        // replaced.
        copy.size = member.size;
        copy.crc = member.crc;
        const QuaZipFileInfo64& info = entries[i].info;
        try {
            // A flagged comment is real Unicode text and is brought into the
            // one-character-per-byte form: the euro sign U+20AC becomes byte 0x80 and then the
            // character U+0080. An unflagged one has that form already.
            copy.comment = (info.flags & UNZ_ENCODING_UTF8) != 0 ? BytesText(ToCp1252(info.comment)) : info.comment;
        } catch (const TextEncodingError& error) {
            return Outcome(ZipOutcome::Refused,
                           "The comment of the archive member " + Quoted(member.name) + ": " + error.what());
        }
        plan.push_back(std::move(copy));
    }
    // Files that replaced nothing follow the old members, in the order they were given.
    for (size_t j = 0; j < added.size(); ++j) {
        if (!placed[j])
            plan.push_back(added[j]);
    }
    // The empty password leaves the new archive unencrypted, so the freshened files are compared
    // in their deflated form.
    return ArchiveWriter(path_, {}, progress).Write(plan, comment, &old);
}
