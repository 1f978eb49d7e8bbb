/*
 * Finds sequential sets among the members of a ZIP archive and unpacks one of them.
 * SequentialSetsIn gives the names to choose from; ExtractSequentialSet pairs each stored file of
 * the chosen set with a computed target path, checks the space for all of them, and only then lets
 * the archive extract.
 */
#include "exchange/sequential/sequential_archive.h"

#include "exchange/free_space.h"
#include "exchange/sequential/sequential_format.h"

namespace {

constexpr std::string_view kSetExtension = ".da1";
constexpr char kUnpackedName[] = "set";
// No member of a set comes near it; a bomb stops there.
constexpr uint64_t kLargestMember = uint64_t{4} << 30;

} // namespace

std::vector<std::string> SequentialSetsIn(const ZipArchive& archive)
{
    std::vector<std::string> sets;
    for (const ZipMember& member : archive.Members()) {
        // "dogs.da1" gives the set "dogs"; a member named just ".da1" would give an empty name and
        // is left out. Letter case counts.
        if (member.refusal.empty() && member.name.size() > kSetExtension.size() && member.name.ends_with(kSetExtension))
            sets.push_back(member.name.substr(0, member.name.size() - kSetExtension.size()));
    }
    return sets;
}

ZipResult ExtractSequentialSet(const ZipArchive& archive, std::string_view set, std::string_view password,
                               const std::string& folder, const ZipProgressHandler& progress, std::string& base)
{
    base = folder + kUnpackedName;
    // The members as recorded must fit the folder together: refused before
    // anything is written, not when the disk is full.
    std::vector<uint64_t> sizes;
    std::vector<ZipExtraction> extractions;
    // Files the archive lacks are passed over without an error. Where a name occurs twice, the
    // first extractable member is taken, so no target is written twice.
    for (const char* extension : kSequentialExtensions) {
        const std::string member = std::string(set) + '.' + extension;
        for (const ZipMember& stored : archive.Members()) {
            if (stored.name == member && stored.refusal.empty()) {
                extractions.push_back({member, base + '.' + extension});
                sizes.push_back(stored.size);
                break;
            }
        }
    }
    // An empty answer means that there is room.
    if (std::string noRoom = NoRoomFor("The sequential files " + std::string(set), sizes, folder); !noRoom.empty())
        return {ZipOutcome::Refused, std::move(noRoom)};
    // The limit of 4 GB holds for each member, whatever size is recorded for it.
    return archive.Extract(extractions, password, kLargestMember, progress);
}
