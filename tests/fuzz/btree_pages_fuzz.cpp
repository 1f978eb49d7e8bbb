// An index file from outside, under a fixed data file of two indexes
// (fuzz_support.h): the input is the whole ".IX". The fileblock is opened
// read-only, each index is checked by the engine's invariant check, walked
// both ways and searched with keys taken from the input. An index the check
// finds sound must also search soundly: every key the walk returns is found
// again with its reference, and the walk returns as many keys as the header
// counts.
#include "engine/error_codes.h"
#include "tests/fuzz/fuzz_support.h"

#include "engine/btree_check.h"
#include "engine/index_keys.h"
#include "engine/isam.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// Walks stop here; only a damaged index gets this far.
constexpr int kMostSteps = 5000;
constexpr int kSearchKeys = 48;

// Keys cut from the input at spread-out places, of lengths 0 to 40.
std::vector<std::string> KeysFrom(const uint8_t* data, size_t size)
{
    std::vector<std::string> keys;
    if (size == 0)
        return keys;
    for (size_t i = 0; i < kSearchKeys; ++i) {
        const size_t at = (i * 131 + i * i * 7) % size;
        const size_t length = std::min<size_t>(data[(i * 17) % size] % 41, size - at);
        keys.emplace_back(reinterpret_cast<const char*>(data + at), length);
    }
    return keys;
}

void Search(Fileblock* fb, int index, const std::string& searched)
{
    int32_t reference = 0;
    std::string key = searched;
    FindKey(fb, index, reference, key);
    SearchKey(fb, index, reference, key);
    for (int step = 0; step < 3 && IsamOkFlag; ++step)
        NextKey(fb, index, reference, key);
    for (const int direction : {-1, 0, 1}) {
        key = searched;
        reference = static_cast<int32_t>(searched.size()) * 977 - 1000;
        FindKeyAndRef(fb, index, reference, key, direction);
        for (int step = 0; step < 3 && IsamOkFlag; ++step)
            PrevKey(fb, index, reference, key);
    }
}

// The keys in walking order, up to kMostSteps; `complete` when the walk
// reached the end.
std::vector<std::pair<std::string, int32_t>> Walk(Fileblock* fb, int index, bool forward, bool& complete)
{
    std::vector<std::pair<std::string, int32_t>> items;
    int32_t reference = 0;
    std::string key;
    complete = false;
    for (int step = 0; step < kMostSteps; ++step) {
        if (forward)
            NextKey(fb, index, reference, key);
        else
            PrevKey(fb, index, reference, key);
        if (!IsamOkFlag) {
            complete = IsamErrorCode == (forward ? isamerr::NoNextKey : isamerr::NoPrevKey);
            break;
        }
        items.emplace_back(key, reference);
    }
    return items;
}

[[noreturn]] void Fail(int index, const std::string& what)
{
    std::fprintf(stderr, "Index %d passes the check, yet %s\n", index, what.c_str());
    std::abort();
}

void CheckIndex(Fileblock* fb, int index, const std::vector<std::string>& keys)
{
    const bool sound = CheckIndexInvariants(*fb, index).empty();
    const int32_t count = KeysInIndex(fb, index);
    bool complete = false;
    const auto forward = Walk(fb, index, true, complete);
    if (sound && complete && static_cast<int32_t>(forward.size()) != count)
        Fail(index, "the walk returns " + std::to_string(forward.size()) + " of " + std::to_string(count) + " keys");
    bool completeBack = false;
    const auto backward = Walk(fb, index, false, completeBack);
    if (sound && complete && completeBack && backward.size() != forward.size())
        Fail(index, "walking back returns another number of keys");
    if (sound) {
        for (const auto& [key, reference] : forward) {
            int32_t found = reference;
            std::string copy = key;
            FindKeyAndRef(fb, index, found, copy, 0);
            if (!IsamOkFlag || found != reference || copy != key)
                Fail(index, "a key the walk returned is not found again");
        }
    }
    for (const std::string& key : keys)
        Search(fb, index, key);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzFolder folder;
    QuietModel model(folder);
    InitIsamEngine(0, 16);
    const std::string name = folder.File("Set");
    CreateFileblock(name, kBtreeFuzzRecordLength, kBtreeFuzzIndexes, kBtreeFuzzDescription);
    if (!IsamOkFlag)
        std::abort();
    folder.Write("Set.IX", std::span(data, size));

    Fileblock* fb = nullptr;
    OpenFileblock(fb, name, true, true, false, false);
    if (!fb)
        return 0;
    const std::vector<std::string> keys = KeysFrom(data, size);
    for (int index = 1; index <= kBtreeFuzzIndexes; ++index)
        CheckIndex(fb, index, keys);
    CloseFileblock(fb);
    return 0;
}
