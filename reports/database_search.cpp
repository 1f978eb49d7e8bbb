#include "reports/database_search.h"

#include "model/data_set_read_lock.h"
#include "model/dog.h"
#include "reports/report_data_items.h"
#include "reports/selected_data.h"

namespace {

// The masks an animal is written with, by the output choice.
struct FoundAnimalMasks {
    uint32_t animal;
    uint32_t parent;
};

FoundAnimalMasks FoundAnimalMasksOf(const DatabaseSearchOptions& options)
{
    switch (options.output) {
    case NameParentsAndSearchData:
        return {options.outputMask | kItemParents, kItemName};
    case SelectedDataOnAnimal:
        return {options.animalMask, options.parentMask};
    default:
        return {options.outputMask, 0};
    }
}

class Search {
public:
    Search(Breed_File& file, const DatabaseSearchOptions& options, ReportTarget& target, ProgressSteps* progress)
        : file_(file), options_(options), target_(target), progress_(progress), masks_(FoundAnimalMasksOf(options)),
          animal_(file)
    {
    }

    bool InDatabaseOrder()
    {
        const int32_t last = file_.GetNumberOfIDs();
        for (int32_t id = 1; id <= last; ++id) {
            if (!Visit(id))
                return false;
        }
        return true;
    }

    // Each animal by the identifier found with its name: a recall by name
    // would read a name that begins with "#" as an identifier. No more steps
    // than the index has names, so a damaged index cannot send the walk
    // round for ever.
    bool Alphabetically()
    {
        const int32_t names = file_.GetNumberOfNames();
        int32_t visited = 0;
        int32_t id = 0;
        for (std::string name = file_.GetCompleteName(0, "", id); !name.empty() && visited < names;
             name = file_.GetCompleteName(2, name.substr(0, kRecordNameLength), id)) {
            ++visited;
            if (!Visit(id))
                return false;
        }
        return true;
    }

private:
    bool Visit(int32_t id)
    {
        stretches_.Step();
        animal_.ClearData();
        if (id > 0 && animal_.RecallData(id) &&
            CheckAnimalForInclusion(options_.criterion, animal_, options_.anyInformation, options_.wholeWord))
            WriteSelectedData(animal_, target_, masks_.animal, masks_.parent, 0);
        return !progress_ || progress_->StepBy(1);
    }

    Breed_File& file_;
    const DatabaseSearchOptions& options_;
    ReportTarget& target_;
    ProgressSteps* progress_;
    FoundAnimalMasks masks_;
    ReadLockStretches stretches_{file_};
    TDog animal_;
};

} // namespace

bool SearchDataSet(Breed_File& file, const DatabaseSearchOptions& options, ReportTarget& target,
                   ProgressSteps* progress)
{
    Search search(file, options, target, progress);
    if (options.sort == SortAlphabetical)
        return search.Alphabetically();
    if (options.sort == SortDatabaseOrder)
        return search.InDatabaseOrder();
    return true;
}
