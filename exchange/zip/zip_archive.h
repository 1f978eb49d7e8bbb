// ZIP archives, the one way this program writes and reads them: sequential
// file sets and backups. Over QuaZip.
//
// - Members are deflated files under bare names; an archive may carry a
//   traditional ZIP password and a comment. Names and the comment are
//   stored as Windows-1252 without the UTF-8 flag; on reading, the flag is
//   honoured and Windows-1252 assumed otherwise.
// - An archive is written under a temporary name in the target's folder,
//   read back in full, and only then renamed over the target. Whatever
//   fails or is stopped leaves no temporary file and the target as it was.
// - Extraction writes regular files created new in a folder the caller owns:
//   never through an existing file or link, never a folder or a link, never
//   more bytes than the member's recorded size or the caller's limit.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class ZipOutcome {
    Done,
    Stopped,       // the progress handler asked to stop
    WrongPassword, // a password is needed, or the one given does not fit
    Unreadable,    // not an archive, or a damaged one
    Refused,       // a name, member or size this layer will not handle
    Failed,        // a file missing, a write or a rename failing
};

struct ZipResult {
    ZipOutcome outcome = ZipOutcome::Done;
    std::string message; // what went wrong; empty when done or stopped

    bool Done() const { return outcome == ZipOutcome::Done; }
};

struct ZipProgress {
    std::string_view member; // Windows-1252
    uint64_t memberDone = 0;
    uint64_t memberSize = 0;
    uint64_t allDone = 0;
    uint64_t allSize = 0;
};
// Called as the work goes on; false stops it.
using ZipProgressHandler = std::function<bool(const ZipProgress&)>;

struct ZipMember {
    std::string name;  // Windows-1252; empty when the stored name cannot be held in it
    uint64_t size = 0; // as recorded
    uint64_t packedSize = 0;
    uint32_t crc = 0;
    bool encrypted = false;
    std::string refusal; // why the member cannot be extracted; empty when it can
};

struct ZipExtraction {
    std::string member;      // the exact name, Windows-1252
    std::string destination; // a path that does not exist yet
};

class ZipArchive {
public:
    // A file-system path.
    explicit ZipArchive(std::string path) : path_(std::move(path)) {}

    // A new archive of `files` (paths), each under its bare name; an empty
    // password writes no encryption.
    ZipResult Write(std::span<const std::string> files, std::string_view password, std::string_view comment,
                    const ZipProgressHandler& progress) const;
    // The archive with each of `files` added, or replacing the member of the
    // same name (exact, case-sensitive); its other members are copied as
    // they are. A missing archive is written new.
    ZipResult Freshen(std::span<const std::string> files, std::string_view comment,
                      const ZipProgressHandler& progress) const;

    // Reads the member list and the comment.
    ZipResult Read();
    const std::vector<ZipMember>& Members() const { return members_; }
    const std::string& Comment() const { return comment_; }

    // Each member (the first of its name) into its destination. On anything
    // but success the files written by this call are removed again.
    ZipResult Extract(std::span<const ZipExtraction> extractions, std::string_view password, uint64_t largestSize,
                      const ZipProgressHandler& progress) const;

private:
    std::string path_;
    std::vector<ZipMember> members_;
    std::string comment_;
};
