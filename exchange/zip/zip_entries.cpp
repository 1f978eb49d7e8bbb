/*
 * Turns what QuaZip reports about an archive into ZipMember records, with names as Windows-1252
 * bytes and a refusal text for a member that must not be extracted. OpenForReading comes first: it
 * checks the directory and sets the byte codec that the name handling relies on. ReadEntries then
 * walks the directory in order, and GoToEntry uses the same order to return to a member by its
 * index. ZipArchive::Read runs this sequence and keeps the members and the archive comment.
 */
#include "exchange/zip/zip_entries.h"

#include "exchange/zip/zip_directory_check.h"
#include "model/folder_path.h"
#include "model/text_encoding.h"
#include "reports/qt_text.h"

#include <QtCore5Compat/QTextCodec>

#include <sys/stat.h>

namespace zip_layer {

namespace {

constexpr unsigned kUnixMadeBy = 3;
constexpr uint32_t kDosFolderAttribute = 0x10;

// The stored name as Windows-1252, or the reason it cannot be one.
bool StoredName(const QuaZipFileInfo64& info, std::string& name, std::string& refusal)
{
    // Without the UTF-8 flag the byte codec has made one character of each stored byte, so the
    // bytes are simply taken back. With the flag the name is real Unicode text, and its conversion
    // can fail.
    if ((info.flags & UNZ_ENCODING_UTF8) == 0) {
        name = TextBytes(info.name);
        return true;
    }
    try {
        name = ToCp1252(info.name);
        return true;
    } catch (const TextEncodingError& error) {
        refusal = "An archive member name: " + std::string(error.what());
        return false;
    }
}

std::string KindRefusal(const QuaZipFileInfo64& info, std::string_view name)
{
    // The high byte of versionCreated names the system that made the entry. For Unix the upper
    // half of externalAttr is the file mode: 0xA1FF0000 >> 16 gives 0xA1FF, a symbolic link with
    // mode 0777.
    if ((info.versionCreated >> 8) == kUnixMadeBy) {
        const mode_t mode = static_cast<mode_t>(info.externalAttr >> 16);
        if (S_ISDIR(mode))
            return "The archive member " + Quoted(name) + " is a folder.";
        if (S_ISLNK(mode))
            return "The archive member " + Quoted(name) + " is a link.";
        // A mode without type bits, such as plain 0644, is let through as a file.
        if ((mode & S_IFMT) != 0 && !S_ISREG(mode))
            return "The archive member " + Quoted(name) + " is not a regular file.";
    }
    // Tested for Unix entries too, since their mode may lack the type bits.
    if ((info.externalAttr & kDosFolderAttribute) != 0)
        return "The archive member " + Quoted(name) + " is a folder.";
    return {};
}

} // namespace

QString BytesText(std::string_view bytes)
{
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string TextBytes(const QString& text)
{
    return text.toLatin1().toStdString();
}

void UseByteCodec(QuaZip& zip)
{
    QTextCodec* latin1 = QTextCodec::codecForName("ISO-8859-1");
    zip.setFileNameCodec(latin1);
    zip.setCommentCodec(latin1);
}

bool OpenForReading(QuaZip& zip, const std::string& path)
{
    if (!ZipDirectoryIsSound(path))
        return false;
    UseByteCodec(zip);
    return zip.open(QuaZip::mdUnzip);
}

std::string Quoted(std::string_view name)
{
    std::string quoted = "\"";
    quoted += name;
    quoted += '"';
    return quoted;
}

std::string NameRefusal(std::string_view name)
{
    const bool bare =
        !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string_view::npos;
    if (bare)
        return {};
    return "The archive member name " + Quoted(name) + " is not a plain file name.";
}

std::string MemberNameOfFile(std::string_view path)
{
    return ToCp1252(PathText(FileNamePart(path)));
}

bool ReadEntries(QuaZip& zip, std::vector<Entry>& entries)
{
    // After a failure, entries may still hold the members read before it.
    entries.clear();
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        Entry entry;
        if (!zip.getCurrentFileInfo(&entry.info))
            return false;
        ZipMember& member = entry.member;
        member.size = entry.info.uncompressedSize;
        member.packedSize = entry.info.compressedSize;
        member.crc = entry.info.crc;
        member.encrypted = entry.info.isEncrypted();
        // When StoredName fails, the name stays empty, which Extract and Freshen take as "matches
        // nothing". Otherwise the first reason found is kept, the name before the kind.
        if (StoredName(entry.info, member.name, member.refusal)) {
            member.refusal = NameRefusal(member.name);
            if (member.refusal.empty())
                member.refusal = KindRefusal(entry.info, member.name);
        }
        entries.push_back(std::move(entry));
    }
    // The loop ends in the same way at the last entry and on an error; the error code tells the
    // two apart.
    return zip.getZipError() == UNZ_OK;
}

bool GoToEntry(QuaZip& zip, size_t index)
{
    // Walks from the first entry, so the cost grows with the index; an index past the last entry
    // gives false.
    bool found = zip.goToFirstFile();
    for (size_t i = 0; found && i < index; ++i)
        found = zip.goToNextFile();
    return found;
}

bool ProgressCount::Report(std::string_view member, uint64_t memberDone, uint64_t memberSize)
{
    if (!handler_)
        return true;
    // With members of 100 and 50 bytes already added, 20 bytes of the next one are reported as 170
    // of the whole.
    return handler_(ZipProgress{member, memberDone, memberSize, allDone_ + memberDone, allSize_});
}

ZipResult Outcome(ZipOutcome outcome, std::string message)
{
    return ZipResult{outcome, std::move(message)};
}

} // namespace zip_layer

ZipResult ZipArchive::Read()
{
    using namespace zip_layer;
    // Cleared first, so that a failed Read leaves nothing from an earlier one.
    members_.clear();
    comment_.clear();
    QuaZip zip(PathText(path_));
    std::vector<Entry> entries;
    if (!OpenForReading(zip, path_) || !ReadEntries(zip, entries))
        return Outcome(ZipOutcome::Unreadable, "The archive " + path_ + " cannot be read.");
    const QString comment = zip.getComment();
    // getComment returns just text, so a failure shows in the error code alone.
    if (zip.getZipError() != UNZ_OK)
        return Outcome(ZipOutcome::Unreadable, "The archive " + path_ + " cannot be read.");
    comment_ = TextBytes(comment);
    for (Entry& entry : entries)
        members_.push_back(std::move(entry.member));
    return {};
}
