#include "reports/duplicate_scanner.h"

#include "model/animal_walk.h"
#include "model/dog.h"
#include "model/text_basics.h"

#include <algorithm>
#include <string>
#include <unordered_map>

int32_t ScanDuplicates(Breed_File& file, DuplicateSearch search, std::string_view ignore,
                       const DuplicatePairHandler& pair, const WalkProgress& progress)
{
    // Keys compared as the data set compares names: ASCII letter case ignored.
    std::unordered_map<std::string, int32_t> firstWithKey;
    firstWithKey.reserve(static_cast<size_t>(std::max(file.GetNumberOfIDs(), 0)));
    TDog animal(file);
    int32_t pairs = 0;
    WalkStretches stretches(file);
    WalkAnimals(
        animal, {.ownLocks = &stretches},
        [&](TDog& second) {
            std::optional<std::string> key = DuplicateKey(search, second, ignore);
            if (!key)
                return true;
            for (char& ch : *key)
                ch = UpperAscii(ch);
            const int32_t identifier = second.GetPermID();
            const auto [entry, added] = firstWithKey.try_emplace(std::move(*key), identifier);
            if (added)
                return true;
            ++pairs;
            // The user works on the pair: nobody waits for this walk meanwhile.
            stretches.Release();
            switch (pair(entry->second, identifier)) {
            case PairAnswer::Next:
                return true;
            case PairAnswer::SecondTakesKey:
                entry->second = identifier;
                return true;
            case PairAnswer::Stop:
                return false;
            }
            return false;
        },
        progress);
    return pairs;
}
