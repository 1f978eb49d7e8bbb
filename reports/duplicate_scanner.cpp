#include "reports/duplicate_scanner.h"

#include "model/animal_walk.h"
#include "model/dog.h"
#include "model/text_basics.h"
#include "reports/duplicate_key_table.h"

#include <string>

int32_t ScanDuplicates(Breed_File& file, DuplicateSearch search, std::string_view ignore,
                       const DuplicatePairHandler& pair, const WalkProgress& progress)
{
    // Keys compared as the data set compares names: ASCII letter case ignored.
    DuplicateKeyTable firstWithKey;
    std::string key; // its room kept from animal to animal
    TDog animal(file);
    int32_t pairs = 0;
    WalkStretches stretches(file);
    WalkAnimals(
        animal, {.ownLocks = &stretches},
        [&](TDog& second) {
            if (!DuplicateKey(search, second, ignore, key))
                return true;
            for (char& ch : key)
                ch = UpperAscii(ch);
            const int32_t identifier = second.GetPermID();
            bool added = false;
            int32_t& first = firstWithKey.FindOrAdd(key, identifier, added);
            if (added)
                return true;
            ++pairs;
            // The user works on the pair: nobody waits for this walk meanwhile.
            stretches.Release();
            switch (pair(first, identifier)) {
            case PairAnswer::Next:
                return true;
            case PairAnswer::SecondTakesKey:
                first = identifier;
                return true;
            case PairAnswer::Stop:
                return false;
            }
            return false;
        },
        progress);
    return pairs;
}
