#include "exchange/data_set_import/data_set_import.h"

#include "engine/status.h"
#include "exchange/copy/stretch_locks.h"
#include "exchange/exchange_progress.h"
#include "exchange/import/import_alias.h"
#include "exchange/import/import_animals.h"
#include "exchange/import/import_lock.h"
#include "exchange/import/import_log.h"
#include "model/animal_walk.h"
#include "model/breed_file.h"
#include "model/common_routines.h"
#include "model/dog.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr char kImportProgress[] = "Data Set Import Progress";

// A source animal's name with its aliases, kept for after the last animal.
struct SourceAliases {
    int32_t identifier;
    std::string name;
    std::vector<std::string> aliases;
};

// The names of the source's parents by identifier, each read once: a
// parent is named by all its litters.
class ParentNames {
public:
    explicit ParentNames(Breed_File& source) : reader_(source) {}

    // Empty when the source has no such animal.
    const std::string& Name(int32_t identifier)
    {
        const auto [known, added] = names_.try_emplace(identifier);
        if (added && identifier != 0 && reader_.RecallData(identifier))
            known->second = reader_.GetName();
        return known->second;
    }
    // A source animal the import read anyway: its offspring, mostly read
    // after it, name it without a read of their own.
    void Keep(int32_t identifier, const std::string& name) { names_.try_emplace(identifier, name); }

private:
    TDog reader_;
    std::unordered_map<int32_t, std::string> names_;
};

// The source parent `identifier` as an incoming parent: its name and sex
// only, or nothing when the source has no such animal.
void FillParent(ParentNames& parents, int32_t identifier, SexLetter sex, TDog& incoming)
{
    incoming.ClearData();
    const std::string& name = parents.Name(identifier);
    if (name.empty())
        return;
    incoming.SetName(name);
    incoming.SetSex(SexLetters[sex]);
}

// A failure of the source that its data set has shown (not a missing record).
bool SourceFailed()
{
    return !IsamOkFlag && IsamErrorClass() != isamclass::NotFound;
}

} // namespace

void CopyIncomingAnimal(const TDog& source, TDog& incoming, const DataSetImportMaps& maps)
{
    // Emptied first: most of the texts are empty at the source, and an empty
    // text needs no copy then.
    incoming.ClearData();
    const auto copy = [&](DogField field, int32_t which = 0) {
        if (!source.TextView(field, which).empty())
            incoming.CopyText(field, which, source, which);
    };
    incoming.SetName(source.GetName());
    incoming.SetAKC(source.GetAKC());
    incoming.SetSex(source.GetSex());
    incoming.SetBirthDate(source.GetBirthDate());
    incoming.SetDeathDate(source.GetDeathDate());
    incoming.SetTitleDate(0, source.GetTitleDate(0));
    for (int32_t title = 1; title <= kBreedTitles; ++title) {
        if (const int target = maps.titles[static_cast<size_t>(title)]; target != 0)
            incoming.SetTitleDate(target, source.GetTitleDate(title));
    }
    copy(DogField::OtherBody);
    copy(DogField::OtherReg);
    for (int32_t country = 1; country <= 25; ++country)
        copy(DogField::Country, country);
    copy(DogField::ICountry);
    copy(DogField::RegNumber);
    copy(DogField::Description);
    copy(DogField::CauseDeath);
    copy(DogField::MicroChip);
    copy(DogField::DNAIdent);
    for (int32_t line = 1; line <= 4; ++line) {
        copy(DogField::Breeder, line);
        copy(DogField::Owner, line);
        copy(DogField::CommentLine, line);
    }
    for (int32_t heading = 1; heading <= kMedicalHeadings; ++heading) {
        if (const int target = maps.headings[static_cast<size_t>(heading)];
            target != 0 && !source.TextView(DogField::Clearance, heading).empty())
            incoming.CopyText(DogField::Clearance, target, source, heading);
    }
    incoming.SetReliability(source.GetReliability());
    for (int32_t notation = 1; notation <= 30; ++notation)
        copy(DogField::Notation, notation);
}

bool ImportDataSetRecords(Breed_File& target, Breed_File& source, const std::string& reportName,
                          const DataSetImportChoices& choices, const SetupLossQuestion& ask, ExchangeProgress& progress)
{
    DataSetImportMaps maps;
    if (!MergeBreedSetup(target, source, maps, ask))
        return false;

    TDog animal(target);
    TDog sire(target);
    TDog dam(target);
    TDog reader(source);
    ParentNames parents(source);
    const int32_t last = source.GetNumberOfIDs();
    progress.ShowMeter1(kImportProgress, last);
    ImportLock lock(target);
    ImportLogFiles logFiles(reportName, choices.customization);
    ImportLog& log = logFiles.Log();
    std::vector<SourceAliases> aliases;
    MergedParents merged;
    bool going = true;
    {
        StretchLocks locks(source, target);
        const bool walked = WalkIdentifiers(
            source, {.ownLocks = &locks, .last = last},
            [&](int32_t identifier) {
                if (reader.RecallData(identifier)) {
                    parents.Keep(identifier, reader.GetName());
                    CopyIncomingAnimal(reader, animal, maps);
                    FillParent(parents, reader.GetSire(), MaleLetter, sire);
                    FillParent(parents, reader.GetDam(), FemaleLetter, dam);
                    if (SourceFailed())
                        return false;
                    ImportAnimalWithParents(animal, sire, dam, log, choices.ignoreMinorDifferences,
                                            {.source = source.GetBreedFileName(), .animal = identifier}, merged);
                    if (reader.GetAliasCount() > 0) {
                        SourceAliases& named = aliases.emplace_back(SourceAliases{identifier, reader.GetName(), {}});
                        for (int32_t alias = 0; alias < reader.GetAliasCount(); ++alias)
                            named.aliases.push_back(reader.GetAliasName(alias));
                    }
                    return true;
                }
                return !SourceFailed();
            },
            [&](int32_t identifier) {
                going = progress.SetPosition1(identifier);
                return going;
            });
        // Stopped, but not by Cancel: a lock or the source failed (the user was told).
        if (!walked && going)
            return false;
    }
    TDog owner(target);
    for (size_t index = 0; going && index < aliases.size(); ++index) {
        const ImportOrigin origin{.source = source.GetBreedFileName(), .animal = aliases[index].identifier};
        for (const std::string& alias : aliases[index].aliases)
            ImportAliasLine(owner, aliases[index].name, alias, log.report, origin);
        going = progress.SetPosition1(last);
    }
    logFiles.Close();
    return going;
}
