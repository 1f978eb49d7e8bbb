#include "model/orphan_purge.h"

#include "model/animal_replacement.h"
#include "model/dog.h"
#include "model/text_basics.h"

namespace {

constexpr int32_t kLastTitleNumber = 63;
constexpr int32_t kForeignCountries = 25;
constexpr int32_t kPurgedClearances = 6;
constexpr int32_t kPurgedCommentLines = 4;

bool HasAny(int32_t first, int32_t last, const auto& held)
{
    for (int32_t which = first; which <= last; ++which) {
        if (held(which))
            return true;
    }
    return false;
}

bool IsLitterRecord(const TDog& animal)
{
    return UpperAscii(animal.GetName()).starts_with("LITTER");
}

// Empties the comment lines and the microchip number; stores only a change.
void StripExtras(TDog& animal)
{
    bool changed = !animal.GetMicroChip().empty();
    animal.SetMicroChip("");
    for (int32_t line = 1; line <= kPurgedCommentLines; ++line) {
        changed = changed || !animal.GetCommentLine(line).empty();
        animal.SetCommentLine(line, "");
    }
    if (changed)
        animal.StoreData();
}

} // namespace

bool IsOrphan(TDog& animal)
{
    if (animal.GetSire() > 0 || animal.GetDam() > 0)
        return false;
    if (HasAny(0, kLastTitleNumber, [&](int32_t title) { return animal.GetTitleDate(title) > kPubDateNone; }))
        return false;
    if (HasAny(1, kForeignCountries, [&](int32_t which) { return !animal.GetCountry(which).empty(); }))
        return false;
    if (HasAny(1, kPurgedClearances, [&](int32_t which) { return !animal.GetClearance(which).empty(); }))
        return false;
    return !animal.IsSire() && !animal.IsDam();
}

void PurgeOrphans(Breed_File& file, bool stripExtras, int32_t& removed, const WalkProgress& progress)
{
    TDog animal(file);
    AnimalReplacement litters(file);
    WalkAnimals(
        animal, {.lock = WalkLock::WriteStretches},
        [&](TDog& found) {
            if (stripExtras) {
                StripExtras(found);
                // Unlike an orphan a litter record may have offspring: their links
                // to it are cleared, as a deletion without a replacement does.
                // Only what went is counted: a failed deletion was shown as it failed.
                if (IsLitterRecord(found) && litters.LoadAnimal(found.GetPermID())) {
                    removed += litters.DeleteAnimal(false) ? 1 : 0;
                    return true;
                }
            }
            if (IsOrphan(found))
                removed += found.DeleteData() ? 1 : 0;
            return true;
        },
        progress);
}
