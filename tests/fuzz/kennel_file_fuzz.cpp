// A kennel file from outside, read from its own folder as the top-producing
// kennels' dialog reads it: whatever it holds loads without a crash, every
// level is at most one below the node before it, and the tree saved and read
// again is the same.
#include "reports/kennel_tree.h"
#include "tests/fuzz/fuzz_support.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzFolder folder;
    folder.Write("Fuzz.knl", std::span<const uint8_t>(data, size));
    const std::optional<KennelNodes> nodes = LoadKennelFile(folder.File("Fuzz.knl"));
    if (!nodes)
        std::abort();
    int32_t before = -1;
    for (const KennelNode& node : *nodes) {
        if (node.level < 0 || node.level > before + 1)
            std::abort();
        before = node.level;
    }
    if (!SaveKennelFile(folder.File("Saved.knl"), *nodes))
        std::abort();
    const std::optional<KennelNodes> again = LoadKennelFile(folder.File("Saved.knl"));
    if (!again || again->size() != nodes->size())
        std::abort();
    for (size_t at = 0; at < nodes->size(); ++at) {
        if ((*again)[at].text != (*nodes)[at].text || (*again)[at].level != (*nodes)[at].level)
            std::abort();
    }
    return 0;
}
