#include "exchange/import/import_animals.h"

#include "engine/status.h"
#include "exchange/import/import_conflicts.h"
#include "model/breed_file.h"
#include "model/comma_text.h"
#include "model/dog.h"
#include "model/dog_ancestors.h"
#include "model/dog_merge.h"
#include "model/name_keys.h"
#include "model/text_basics.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>

namespace {

// What the record editor says of such a name.
constexpr std::string_view kHashNameRefused = "Name can't start with '#' symbol.";

// Ends the merge of one record; the text is the reason the report gives.
class RecordNotImported : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A failing engine call (a record not found aside): what was read is not to
// be trusted, and storing on it could give an animal a second record.
void CheckEngine()
{
    if (!IsamOkFlag && IsamErrorClass() != isamclass::NotFound)
        throw RecordNotImported(IsamErrorMessage(IsamErrorCode));
}

// The identifier of the stored animal whose name or alias is `name`, or 0;
// in `record` the place of its own record when its registered name matched
// (0 otherwise).
int32_t StoredIdentifierOf(Breed_File& file, std::string_view name, int32_t& record)
{
    record = 0;
    const int32_t identifier = name.empty() ? 0 : file.Get_Animal_PermID(name, record);
    CheckEngine();
    return identifier;
}

// RecallStoredByName once the name gave `identifier` (in `record`, when not 0).
bool RecallStoredAs(TDog& dog, int32_t identifier, std::string_view name, int32_t record)
{
    const bool found = dog.RecallIdentified(identifier, record);
    CheckEngine();
    if (!found && !name.empty())
        dog.SetName(name);
    return found;
}

void LoadByIdentifier(TDog& stored, int32_t identifier)
{
    stored.RecallData(identifier);
    CheckEngine();
}

uint32_t MaskIgnoredConflicts(uint32_t mask, bool ignoreMinorDifferences)
{
    return ignoreMinorDifferences ? mask & ~kMinorDifferences : mask;
}

struct MergeRun {
    ImportLog& log;
    bool ignoreMinorDifferences;
    const ImportOrigin& origin;
    MergedParents& merged;
};

// True when the `Bytes` bytes at `a` and `b` differ: compared 16 bytes at a
// time (the last 16 may overlap the ones before), without a call.
template <size_t Bytes>
bool Differ(const uint8_t* a, const uint8_t* b)
{
    static_assert(Bytes >= 16);
    using Lanes = uint64_t __attribute__((vector_size(16)));
    Lanes difference{};
    const auto compare = [&](size_t offset) {
        Lanes x;
        Lanes y;
        std::memcpy(&x, a + offset, sizeof x);
        std::memcpy(&y, b + offset, sizeof y);
        difference |= x ^ y;
    };
    for (size_t offset = 0; offset + 16 <= Bytes; offset += 16)
        compare(offset);
    if constexpr (Bytes % 16 != 0)
        compare(Bytes - 16);
    return (difference[0] | difference[1]) != 0;
}

// What a merge depends on of `dog`, as a short exact text: the choice of
// minor differences, the aliases (a length byte before each) and each block
// of the record that differs from an empty animal's, after its number.
std::string MergedData(const TDog& dog, bool ignoreMinorDifferences)
{
    // An empty animal's fields are the same on every data set.
    static const AnimalRecord blank = TDog(dog.DataSet()).CurrentRecord();
    const AnimalRecord& record = dog.CurrentRecord();
    std::string data(1, ignoreMinorDifferences ? '1' : '0');
    const int32_t aliases = dog.GetAliasCount();
    data.append(reinterpret_cast<const char*>(&aliases), sizeof aliases);
    // Most lines name no parent: an empty animal is told at once.
    if (aliases == 0 && record == blank)
        return data;
    for (const std::string& name : dog.Aliases()) {
        data += static_cast<char>(name.size());
        data += name;
    }
    // Most of the record is empty: only the blocks holding data are kept,
    // gathered first where the compiler compares and copies each block
    // inline, its length being a constant.
    constexpr size_t kBlock = 32;
    constexpr size_t kWholeBlocks = kAnimalRecordSize / kBlock;
    static_assert(kWholeBlocks < 0xFF);
    std::array<char, (kWholeBlocks + 1) * (kBlock + 1)> kept;
    size_t length = 0;
    const auto keep = [&]<size_t Bytes>(size_t block) {
        const uint8_t* const from = record.data() + block * kBlock;
        if (!Differ<Bytes>(from, blank.data() + block * kBlock))
            return;
        kept[length++] = static_cast<char>(block);
        std::memcpy(kept.data() + length, from, Bytes);
        length += Bytes;
    };
    for (size_t block = 0; block < kWholeBlocks; ++block)
        keep.operator()<kBlock>(block);
    keep.operator()<kAnimalRecordSize % kBlock>(kWholeBlocks);
    data.append(kept.data(), length);
    return data;
}

// True when MergedData describes an empty animal: no alias, and no field
// that differs from an empty animal's.
bool IsEmptyAnimal(const FingerprintedText& mergedData)
{
    return mergedData.text.size() == 1 + sizeof(int32_t);
}

struct MergeOutcome {
    uint32_t conflicts = 0;
    bool changed = false;
};

// UpdateRec, which changes the stored record and never its aliases. A
// stored animal whose record it changes may merge the incoming records it
// took before otherwise now: they are forgotten.
MergeOutcome MergeInto(TDog& stored, TDog& incoming, const MergeRun& run)
{
    MergeOutcome outcome;
    outcome.conflicts = UpdateRec(stored, incoming, &outcome.changed);
    if (outcome.changed)
        run.merged.Drop(stored.GetPermID());
    return outcome;
}

// A stored animal the merge left as it was read is not stored again: the
// store would write nothing but a new revision date, which only "Save
// Always" writes. Any other is stored at once, without packing it first to
// learn whether it changed.
void StoreMerged(TDog& stored, const MergeOutcome& outcome)
{
    if (!outcome.changed && stored.GetPermID() > 0 && !SaveAlways)
        return;
    // Only the identifier of a stored animal is used after its store.
    switch (stored.StoreDataLast()) {
    case SaveDataResult::Stored:
    case SaveDataResult::Deleted:
    case SaveDataResult::NotStored:
        return;
    case SaveDataResult::NameTaken:
        throw RecordNotImported("Name is in data set - must be deleted first");
    case SaveDataResult::Failed:
        break;
    }
    throw RecordNotImported(StoreFailureReason(stored.DataSet()));
}

// Why the parent found by the incoming name may not become the animal's
// `role`; empty when it may. Only a link between two stored animals can
// close a loop, so a new animal or parent costs no walk.
std::string NewLinkRefusal(const TDog& parent, const TDog& storedAnimal, ParentRole role)
{
    const int32_t parentId = parent.GetPermID();
    const int32_t animalId = storedAnimal.GetPermID();
    Breed_File& file = storedAnimal.DataSet();
    bool self = false;
    bool loop = false;
    if (parentId == 0) {
        // Both new: the same animal when the names share their key.
        self = animalId == 0 && !parent.GetName().empty() &&
               String_To_KeyStr(parent.GetName(), file.GetIndexVersion()) ==
                   String_To_KeyStr(storedAnimal.GetName(), file.GetIndexVersion());
    } else if (parentId == animalId) {
        self = true;
    } else if (animalId != 0) {
        loop = IsAncestorOf(file, animalId, parentId);
        CheckEngine();
    }
    const char* const roleName = role == ParentRole::Sire ? "sire" : "dam";
    if (self)
        return storedAnimal.GetName() + " cannot be its own " + roleName + ": the link was not imported.";
    if (loop)
        return parent.GetName() + " descends from " + storedAnimal.GetName() + ", so it cannot be its " + roleName +
               ": the link was not imported.";
    return {};
}

// The stored parent is the animal's own when it has one, else the one the
// import names. It is stored and linked unless it conflicts or the link is
// refused. A parent that last merged the same incoming data is linked
// without being read, unless it would be a new link of a stored animal:
// only that link may close a loop.
void MergeParent(int32_t storedIdentifier, TDog& incoming, const TDog& storedAnimal, ParentRole role,
                 const MergeRun& run, const std::function<void(int32_t)>& link)
{
    Breed_File& file = storedAnimal.DataSet();
    const FingerprintedText& incomingData = run.merged.IncomingData(role, incoming, run.ignoreMinorDifferences);
    // No incoming parent: the stored one, if any, stays as it is, since an
    // empty animal changes nothing it is merged into and conflicts with
    // nothing. It is not even read.
    if (IsEmptyAnimal(incomingData)) {
        link(storedIdentifier);
        return;
    }
    int32_t record = 0;
    const int32_t identifier =
        storedIdentifier != 0 ? storedIdentifier : StoredIdentifierOf(file, incoming.GetName(), record);
    if (identifier != 0 && (storedIdentifier != 0 || storedAnimal.GetPermID() == 0) &&
        run.merged.Holds(identifier, incomingData)) {
        link(identifier);
        return;
    }
    TDog& stored = run.merged.StoredParent(file);
    if (storedIdentifier != 0) {
        LoadByIdentifier(stored, storedIdentifier);
    } else {
        RecallStoredAs(stored, identifier, incoming.GetName(), record);
        if (const std::string refusal = NewLinkRefusal(stored, storedAnimal, role); !refusal.empty()) {
            WriteParentRefusal(run.log, role, storedAnimal, incoming, refusal, run.origin);
            return;
        }
    }
    const MergeOutcome outcome = MergeInto(stored, incoming, run);
    if (MaskIgnoredConflicts(outcome.conflicts, run.ignoreMinorDifferences) != 0) {
        WriteParentConflict(run.log, outcome.conflicts, incoming, stored, storedAnimal);
        return;
    }
    StoreMerged(stored, outcome);
    if (stored.GetPermID() > 0)
        run.merged.Keep(stored.GetPermID(), incomingData);
    link(stored.GetPermID());
}

void MergeAnimalWithParents(TDog& animal, TDog& sire, TDog& dam, const MergeRun& run)
{
    TDog& storedAnimal = run.merged.StoredAnimal(animal.DataSet());

    // Views: neither record changes until the names are compared.
    RecallStoredByName(storedAnimal, animal.TextView(DogField::Name, 0));
    const std::string_view storedName = storedAnimal.TextView(DogField::Name, 0);
    if (!storedName.empty() && storedName != animal.TextView(DogField::Name, 0)) {
        // Found through an alias, or under another spelling of its key.
        animal.RemoveAlias(storedName);
        animal.SetName(storedName);
    }
    MergeParent(storedAnimal.GetSire(), sire, storedAnimal, ParentRole::Sire, run,
                [&](int32_t identifier) { animal.SetSire(identifier); });
    MergeParent(storedAnimal.GetDam(), dam, storedAnimal, ParentRole::Dam, run,
                [&](int32_t identifier) { animal.SetDam(identifier); });

    const MergeOutcome outcome = MergeInto(storedAnimal, animal, run);
    if (MaskIgnoredConflicts(outcome.conflicts, run.ignoreMinorDifferences) != 0)
        WritePrimaryConflict(run.log, outcome.conflicts, storedAnimal, animal);
    else
        StoreMerged(storedAnimal, outcome);
}

// The reason a record with a name beginning with "#" is refused, or empty.
std::string HashNameRefusal(const TDog& animal, const TDog& sire, const TDog& dam)
{
    const auto refused = [](const TDog& dog) { return dog.TextView(DogField::Name, 0).starts_with('#'); };
    if (refused(animal))
        return std::string(kHashNameRefused);
    if (refused(sire))
        return std::string(kHashNameRefused) + " (Sire Name " + sire.GetName() + ")";
    if (refused(dam))
        return std::string(kHashNameRefused) + " (Dam Name " + dam.GetName() + ")";
    return {};
}

// A row whose animal name is empty names no animal to link its parents to.
void WriteUnnamedRow(LineSink& report, const TDog& sire, const TDog& dam, const ImportOrigin& origin)
{
    report.WriteLine("Error: row without an animal name - not imported");
    if (!sire.GetName().empty())
        report.WriteLine("Its sire: " + sire.GetName());
    if (!dam.GetName().empty())
        report.WriteLine("Its dam: " + dam.GetName());
    WriteImportOrigin(report, origin);
    WriteImportSeparator(report);
}

} // namespace

bool RecallStoredByName(TDog& dog, std::string_view name)
{
    int32_t record = 0;
    const int32_t identifier = StoredIdentifierOf(dog.DataSet(), name, record);
    return RecallStoredAs(dog, identifier, name, record);
}

void ApplyTitleList(TDog& animal, std::string_view list)
{
    const Breed_File& file = animal.DataSet();
    for (const std::string& item : ParseCommaText(list)) {
        // An empty item would match every title without an abbreviation.
        if (item.empty())
            continue;
        const int title = file.TitleWithAbbr(item);
        if (title != 0 && animal.GetTitleDate(title) == kPubDateNone)
            animal.SetTitleDate(title, kPubDateHeld);
    }
}

void ImportAnimalWithParents(TDog& animal, TDog& sire, TDog& dam, ImportLog& log, bool ignoreMinorDifferences,
                             const ImportOrigin& origin, MergedParents& merged)
{
    const std::string name = animal.GetName();
    try {
        if (name.empty()) {
            WriteUnnamedRow(log.report, sire, dam, origin);
            return;
        }
        if (const std::string refusal = HashNameRefusal(animal, sire, dam); !refusal.empty()) {
            WriteNotImported(log.report, name, refusal, origin);
            return;
        }
        const RecordErrorsToCaller quiet(animal.DataSet());
        MergeAnimalWithParents(animal, sire, dam, {log, ignoreMinorDifferences, origin, merged});
    } catch (const ReportWriteError&) {
        throw;
    } catch (const std::exception& failure) {
        WriteNotImported(log.report, name, failure.what(), origin);
    }
}

MergedParents::MergedParents() = default;
MergedParents::~MergedParents() = default;

TDog& MergedParents::Scratch(std::unique_ptr<TDog>& dog, Breed_File& file)
{
    if (!dog || &dog->DataSet() != &file)
        dog = std::make_unique<TDog>(file);
    return *dog;
}

bool MergedParents::Holds(int32_t identifier, const FingerprintedText& incoming) const
{
    return merged_.Holds(identifier, incoming);
}

void MergedParents::Keep(int32_t identifier, const FingerprintedText& incoming)
{
    merged_.Keep(identifier, incoming);
}

void MergedParents::Drop(int32_t identifier)
{
    merged_.Drop(identifier);
}

void MergedParents::Forget()
{
    merged_.Clear();
}

const FingerprintedText& MergedParents::IncomingData(ParentRole role, const TDog& incoming, bool ignoreMinorDifferences)
{
    LastIncoming& last = last_[role == ParentRole::Sire ? 0 : 1];
    if (last.data.text.empty() || last.ignoreMinorDifferences != ignoreMinorDifferences ||
        last.record != incoming.CurrentRecord() || last.aliases != incoming.Aliases()) {
        last.ignoreMinorDifferences = ignoreMinorDifferences;
        last.record = incoming.CurrentRecord();
        last.aliases = incoming.Aliases();
        last.data.Set(MergedData(incoming, ignoreMinorDifferences));
    }
    return last.data;
}

std::string StoreFailureReason(const Breed_File& file)
{
    // A later call of the store may have cleared the status; the error stays kept.
    const int32_t code = !IsamOkFlag ? IsamErrorCode : file.KeptRecordError();
    return code != 0 ? IsamErrorMessage(code) : "The data set did not store it.";
}

void WriteNotImported(LineSink& report, std::string_view name, std::string_view reason, const ImportOrigin& origin)
{
    report.WriteLine("Error: " + std::string(name) + " - not imported: " + std::string(reason));
    WriteImportOrigin(report, origin);
    WriteImportSeparator(report);
}

void WriteImportSeparator(LineSink& report)
{
    report.WriteLine("");
    report.WriteLine(std::string(75, '-'));
    report.WriteLine("");
}
