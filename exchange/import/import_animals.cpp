#include "exchange/import/import_animals.h"

#include "engine/status.h"
#include "exchange/import/import_conflicts.h"
#include "model/breed_file.h"
#include "model/comma_text.h"
#include "model/dog.h"
#include "model/dog_merge.h"
#include "model/text_basics.h"

#include <functional>
#include <stdexcept>
#include <string>

namespace {

// What the record editor says of such a name.
constexpr std::string_view kHashNameRefused = "Name can't start with '#' symbol.";

class ImportError : public std::runtime_error {
public:
    ImportError(std::string_view routine, std::string_view details)
        : std::runtime_error("Module: Import_Animals\n" + std::string(routine) + std::string(details))
    {
    }
};

// A failing engine call has been shown to the user by the data set; what
// was read is not to be trusted, and storing on it could give an animal a
// second record.
void CheckEngine(std::string_view routine)
{
    if (!IsamOkFlag && IsamErrorClass() != isamclass::NotFound)
        throw ImportError(routine, "\n" + IsamErrorMessage(IsamErrorCode));
}

void LoadByIdentifier(TDog& stored, int32_t identifier)
{
    stored.RecallData(identifier);
    CheckEngine("procedure ImportAnimalWithParents");
}

// A store that would write nothing is left out: most merges change nothing.
void Store(TDog& stored)
{
    switch (stored.StoreChanges()) {
    case SaveDataResult::Stored:
    case SaveDataResult::Deleted:
    case SaveDataResult::NotStored:
        return;
    case SaveDataResult::NameTaken:
        throw ImportError("procedure TDog.StoreData", "\nName is in data set - must be deleted first");
    case SaveDataResult::Failed:
        break;
    }
    throw ImportError("procedure TDog.StoreData", IsamOkFlag ? "" : "\n" + IsamErrorMessage(IsamErrorCode));
}

uint32_t MaskIgnoredConflicts(uint32_t mask, bool ignoreMinorDifferences)
{
    return ignoreMinorDifferences ? mask & ~kMinorDifferences : mask;
}

// The stored parent is the animal's own when it has one, else the one the
// import names. It is stored and linked unless it conflicts.
void MergeParent(TDog& stored, int32_t storedIdentifier, TDog& incoming, const TDog& storedAnimal, ImportLog& log,
                 bool ignoreMinorDifferences, const std::function<void(int32_t)>& link)
{
    if (storedIdentifier != 0)
        LoadByIdentifier(stored, storedIdentifier);
    else
        RecallStoredByName(stored, incoming.GetName());
    const uint32_t mask = UpdateRec(stored, incoming);
    if (MaskIgnoredConflicts(mask, ignoreMinorDifferences) != 0) {
        WriteParentConflict(log, mask, incoming, stored, storedAnimal);
        return;
    }
    Store(stored);
    link(stored.GetPermID());
}

void MergeAnimalWithParents(TDog& animal, TDog& sire, TDog& dam, ImportLog& log, bool ignoreMinorDifferences)
{
    Breed_File& file = animal.DataSet();
    TDog storedAnimal(file);
    TDog storedSire(file);
    TDog storedDam(file);

    RecallStoredByName(storedAnimal, animal.GetName());
    const std::string storedName = storedAnimal.GetName();
    if (!storedName.empty() && storedName != animal.GetName()) {
        // Found through an alias, or under another spelling of its key.
        animal.RemoveAlias(storedName);
        animal.SetName(storedName);
    }
    MergeParent(storedSire, storedAnimal.GetSire(), sire, storedAnimal, log, ignoreMinorDifferences,
                [&](int32_t identifier) { animal.SetSire(identifier); });
    MergeParent(storedDam, storedAnimal.GetDam(), dam, storedAnimal, log, ignoreMinorDifferences,
                [&](int32_t identifier) { animal.SetDam(identifier); });

    const uint32_t mask = UpdateRec(storedAnimal, animal);
    if (MaskIgnoredConflicts(mask, ignoreMinorDifferences) != 0)
        WritePrimaryConflict(log, mask, storedAnimal, animal);
    else
        Store(storedAnimal);
}

void WriteNotImported(LineSink& report, const std::string& name, const std::string& reason)
{
    report.WriteLine("Error: " + name + " - not imported: " + reason);
    WriteImportSeparator(report);
}

// The reason a record with a name beginning with "#" is refused, or empty.
std::string HashNameRefusal(const TDog& animal, const TDog& sire, const TDog& dam)
{
    const auto refused = [](const TDog& dog) { return dog.GetName().starts_with('#'); };
    if (refused(animal))
        return std::string(kHashNameRefused);
    if (refused(sire))
        return std::string(kHashNameRefused) + " (Sire Name " + sire.GetName() + ")";
    if (refused(dam))
        return std::string(kHashNameRefused) + " (Dam Name " + dam.GetName() + ")";
    return {};
}

} // namespace

bool RecallStoredByName(TDog& dog, std::string_view name)
{
    const int32_t identifier = name.empty() ? 0 : dog.DataSet().Get_Animal_PermID(name);
    CheckEngine("function RecallStoredByName");
    const bool found = dog.RecallData(identifier);
    CheckEngine("function RecallStoredByName");
    if (!found && !name.empty())
        dog.SetName(name);
    return found;
}

void ApplyTitleList(TDog& animal, std::string_view list)
{
    const Breed_File& file = animal.DataSet();
    for (const std::string& item : ParseCommaText(list)) {
        // An empty item would match every title without an abbreviation.
        if (item.empty())
            continue;
        const std::string wanted = UpperAscii(item);
        for (int32_t title = 1; title <= kBreedTitles; ++title) {
            if (UpperAscii(file.GetTitleAbbr(title)) != wanted)
                continue;
            if (animal.GetTitleDate(title) == kPubDateNone)
                animal.SetTitleDate(title, kPubDateHeld);
            break;
        }
    }
}

void ImportAnimalWithParents(TDog& animal, TDog& sire, TDog& dam, ImportLog& log, bool ignoreMinorDifferences)
{
    const std::string name = animal.GetName();
    try {
        const std::string refusal = HashNameRefusal(animal, sire, dam);
        if (refusal.empty())
            MergeAnimalWithParents(animal, sire, dam, log, ignoreMinorDifferences);
        else
            WriteNotImported(log.report, name, refusal);
    } catch (const ReportWriteError&) {
        throw;
    } catch (const std::exception& failure) {
        WriteNotImported(log.report, name, failure.what());
    }
}

void WriteImportSeparator(LineSink& report)
{
    report.WriteLine("");
    report.WriteLine(std::string(75, '-'));
    report.WriteLine("");
}
