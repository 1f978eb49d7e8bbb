// An archive through the ZIP layer: its member list and comment, then every
// member extracted into a private folder (password "secret", at most 1 MiB
// each). Nothing may land but the files asked for, each of its recorded size.
#include "exchange/zip/zip_archive.h"
#include "tests/fuzz/fuzz_support.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>

namespace {

size_t EntriesIn(const FuzzFolder& folder)
{
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder.Path()), {}));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzFolder folder;
    folder.Write("input.zip", std::span(data, size));
    ZipArchive archive(folder.File("input.zip"));
    if (!archive.Read().Done())
        return 0;
    const std::string destination = folder.File("member");
    std::set<std::string> asked;
    for (const ZipMember& member : archive.Members()) {
        // Extraction takes the first member of a name.
        if (!asked.insert(member.name).second)
            continue;
        const ZipExtraction extraction{member.name, destination};
        const ZipResult result = archive.Extract(std::span(&extraction, 1), "secret", 1 << 20, {});
        const bool written = std::filesystem::exists(destination);
        if (written != result.Done() || (written && std::filesystem::file_size(destination) != member.size) ||
            (result.Done() && !member.refusal.empty()) || EntriesIn(folder) != 1 + (written ? 1 : 0))
            std::abort();
        std::filesystem::remove(destination);
    }
    return 0;
}
