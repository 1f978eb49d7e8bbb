// An animal's ancestors in heap order, and its offspring through the sire
// and dam indexes. Within one parent's key the index keeps its entries in
// record-number order, so offspring come in the order they were first stored.
#include "model/dog_ancestors.h"

#include "engine/status.h"
#include "model/breed_keys.h"
#include "model/dog.h"
#include "model/model_error.h"
#include "model/name_keys.h"
#include "model/parent_links.h"

#include <bit>
#include <new>
#include <unordered_set>
#include <utility>

namespace {

// Positions are 32-bit: the list of 30 generations is the longest there is.
constexpr uint8_t kMostGenerations = 30;

// The identifier of the animal record `reference`; 0 when it holds none.
int32_t AnimalAt(Breed_File& file, int32_t reference)
{
    uint8_t record[kRecordKindOffset + 1] = {};
    int32_t length = sizeof record;
    file.GetRecord(reference, record, length);
    if (!IsamOkFlag || length != static_cast<int32_t>(sizeof record) || RecordKind(record) != AnimalRecordKind)
        return 0;
    return ReadInt32(record, kRecordIdentifierOffset);
}

} // namespace

int32_t GenerationAtPos(int32_t position)
{
    if (position < 0)
        return -1;
    return static_cast<int32_t>(std::bit_width(static_cast<uint32_t>(position) + 1)) - 1;
}

// Each entry c from 1 to 2^g - 2 gives the pair at 2c+1 and 2c+2. An unknown
// or missing animal has no parents; one met twice (inbreeding) is read twice.
void TDog::FindAncestors(uint8_t generations)
{
    static constexpr std::string_view kRoutine = "procedure TDog.FindAncestors";
    GuardModelCall(kRoutine, [&] {
        if (generations > kMostGenerations)
            throw ModelError(kRoutine);
        ancestors_.assign({permID_, GetSire(), GetDam()});
        if (generations < 2)
            return;
        const size_t parentsUpTo = (size_t{1} << generations) - 2;
        ancestors_.reserve((size_t{1} << (generations + 1)) - 1);
        for (size_t c = 1; c <= parentsUpTo; ++c) {
            ParentLinks parents; // stays 0 and 0 unless the animal loads
            ReadParentLinks(file_, ancestors_[c], parents);
            ancestors_.push_back(parents.sire);
            ancestors_.push_back(parents.dam);
        }
    });
}

int32_t TDog::GetAncestorCount() const
{
    return static_cast<int32_t>(ancestors_.size());
}

int32_t TDog::AncestorAtPos(int32_t position) const
{
    return GuardModelCall(
        "function TDog.AncestorAtPos", [&] { return ": " + std::to_string(position); },
        [&]() -> int32_t {
            if (position < 0)
                throw ModelError("function TDog.AncestorAtPos");
            return position < GetAncestorCount() ? ancestors_[static_cast<size_t>(position)] : 0;
        });
}

bool TDog::IsSire()
{
    return GuardModelCall("function TDog.IsSire", [&] { return IsParentIn(SireIndex); });
}

bool TDog::IsDam()
{
    return GuardModelCall("function TDog.IsDam", [&] { return IsParentIn(DamIndex); });
}

bool TDog::IsParentIn(int index)
{
    if (permID_ <= 0)
        return false;
    int32_t reference = 0;
    file_.FindKey(index, reference, Number_To_KeyStr(permID_));
    return IsamOkFlag;
}

int32_t TDog::OffspringAt(int index, int32_t reference, const std::string& key)
{
    if (!IsamOkFlag || key != Number_To_KeyStr(permID_))
        return 0;
    const int32_t found = AnimalAt(file_, reference);
    if (found != 0)
        offspringPlace_ = {permID_, index, found, reference};
    return found;
}

int32_t TDog::OffspringFrom(int index, int32_t reference, int direction)
{
    std::string key = Number_To_KeyStr(permID_);
    file_.FindKeyAndRef(index, reference, key, direction);
    return OffspringAt(index, reference, key);
}

int32_t TDog::OffspringAfter(int index, int32_t reference)
{
    std::string key = Number_To_KeyStr(permID_);
    file_.NextKeyAfter(index, reference, key);
    return OffspringAt(index, reference, key);
}

// Within one parent's key the entries sort by record number: the entry
// after (parent, r) is the next one, found by a step of the index's cursor
// while it still rests there, and the entry at or before (parent, r - 1) the
// one before it, whether or not other entries came or went between the
// calls.
int32_t TDog::NextOffspring(int32_t mode, int32_t child)
{
    return GuardModelCall("function TDog.NextOffspring", [&]() -> int32_t {
        try {
            const OffspringPlace place = std::exchange(offspringPlace_, OffspringPlace{});
            if (permID_ <= 0)
                return 0;
            const bool fromPlace = child != 0 && place.parent == permID_ && place.child == child;
            if (fromPlace && mode == OffspringNext)
                return OffspringAfter(place.index, place.reference);
            if (fromPlace && mode == OffspringPrevious)
                return OffspringFrom(place.index, place.reference - 1, -1);
            // The first entry at or after (parent, 0) in the sire index is the
            // first offspring exactly when the animal is a sire, which that
            // entry's key tells; else the same in the dam index.
            if (mode == OffspringFirst && child == 0) {
                std::string key = Number_To_KeyStr(permID_);
                int32_t reference = 0;
                file_.FindKeyAndRef(SireIndex, reference, key, 1);
                const bool sire = IsamOkFlag && key == Number_To_KeyStr(permID_);
                const int32_t first = OffspringAt(SireIndex, reference, key);
                return first != 0 || sire ? first : OffspringFrom(DamIndex, 0, 1);
            }
            int index = 0;
            if (IsSire())
                index = SireIndex;
            else if (IsDam())
                index = DamIndex;
            else
                return 0;
            int32_t reference = 0;
            if (child != 0) {
                file_.FindKey(AnimalIdentifierIndex, reference, Number_To_KeyStr(child));
                if (!IsamOkFlag)
                    return 0;
            }
            std::string key = Number_To_KeyStr(permID_);
            file_.FindKeyAndRef(index, reference, key, 1);
            if (IsamOkFlag && mode == OffspringPrevious)
                file_.PrevKey(index, reference, key);
            else if (IsamOkFlag && mode == OffspringNext)
                file_.NextKey(index, reference, key);
            return OffspringAt(index, reference, key);
        } catch (const std::bad_alloc&) {
            file_.MemoryError();
            return 0;
        }
    });
}

std::vector<Offspring> OffspringOf(Breed_File& file, int32_t parent)
{
    return GuardModelCall("function OffspringOf", [&] {
        std::vector<Offspring> offspring;
        if (parent <= 0)
            return offspring;
        std::unordered_set<int32_t> listed;
        const std::string parentKey = Number_To_KeyStr(parent);
        for (const int index : {SireIndex, DamIndex}) {
            int32_t reference = 0;
            std::string key = parentKey;
            file.FindKey(index, reference, parentKey);
            // The index ends with 10250 after its last entry, so the walk ends.
            while (IsamOkFlag && key == parentKey) {
                const int32_t child = AnimalAt(file, reference);
                if (child > 0 && listed.insert(child).second)
                    offspring.push_back({child, reference});
                file.NextKey(index, reference, key);
            }
        }
        return offspring;
    });
}

bool IsAncestorOf(Breed_File& file, int32_t ancestor, int32_t animal)
{
    return GuardModelCall("function IsAncestorOf", [&] {
        if (ancestor <= 0 || animal <= 0)
            return false;
        std::unordered_set<int32_t> visited{animal};
        std::vector<int32_t> waiting{animal};
        while (!waiting.empty()) {
            ParentLinks parents; // stays 0 and 0 unless the animal loads
            ReadParentLinks(file, waiting.back(), parents);
            waiting.pop_back();
            for (const int32_t parent : {parents.sire, parents.dam}) {
                if (parent == ancestor)
                    return true;
                if (parent > 0 && visited.insert(parent).second)
                    waiting.push_back(parent);
            }
        }
        return false;
    });
}
