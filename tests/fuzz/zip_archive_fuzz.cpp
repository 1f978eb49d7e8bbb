// An archive through the ZIP layer: its member list and comment, then every
// member extracted into a private folder (password "secret", at most 1 MiB
// each). Nothing may land but the files asked for, each of its recorded size.
#include "exchange/zip_archive.h"
#include "tests/fuzz/fuzz_support.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

namespace {

size_t EntriesIn(const std::string& folder)
{
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = FuzzWorkFolder() + "input.zip";
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    ZipArchive archive(path);
    if (!archive.Read().Done())
        return 0;
    const std::string destination = FuzzWorkFolder() + "member";
    std::set<std::string> asked;
    for (const ZipMember& member : archive.Members()) {
        // Extraction takes the first member of a name.
        if (!asked.insert(member.name).second)
            continue;
        const ZipExtraction extraction{member.name, destination};
        const ZipResult result = archive.Extract(std::span(&extraction, 1), "secret", 1 << 20, {});
        const bool written = std::filesystem::exists(destination);
        if (written != result.Done() || (written && std::filesystem::file_size(destination) != member.size) ||
            (result.Done() && !member.refusal.empty()) || EntriesIn(FuzzWorkFolder()) != 1 + (written ? 1 : 0))
            std::abort();
        std::filesystem::remove(destination);
    }
    return 0;
}
