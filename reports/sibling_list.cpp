/*
 * Lists the full siblings of one animal, itself included, by walking the offspring of its dam and
 * keeping those with the same sire. A first pass collects sort keys made of birth date and name; a
 * second recalls the animals by the name in the key and writes them in that order. Both passes
 * share one TDog, cleared before each recall. The subject's header is written before the parents
 * are tested, so it appears even when there is nothing to list.
 */
#include "reports/sibling_list.h"

#include "model/common_routines.h"
#include "model/dog.h"
#include "reports/report_data_items.h"
#include "reports/report_sort_keys.h"
#include "reports/report_subject.h"
#include "reports/selected_data.h"

namespace {

constexpr size_t kSiblingMostCaptionName = 212;
constexpr size_t kTraditionalNameWidth = 67;

// Builds the one-line layout: name and registration in a fixed column, then sex and birth date.
std::string TraditionalLine(TDog& sibling)
{
    std::string line = sibling.GetNameAndTitle();
    const std::string registration = sibling.GetAKC();
    if (!registration.empty())
        line += " - " + registration;
    // This both pads and cuts: a long name with its registration ends at 67 characters, so what
    // follows starts in the same column.
    line.resize(kTraditionalNameWidth, ' ');
    const char sex = sibling.GetSex();
    const bool known = sex == SexLetters[MaleLetter] || sex == SexLetters[FemaleLetter];
    line += known ? std::string(" [") + sex + "]  " : std::string(3, ' ');
    return line + sibling.GetBirthDate(ShortDateMask);
}

} // namespace

std::string WriteSiblingReport(Breed_File& file, const AnimalNameResults& subject, const SiblingListOptions& options,
                               ReportTarget& target, ProgressSteps* events)
{
    TDog animal(file);
    WriteReportSubject(animal, target, options.selectedData ? options.animalMask | kItemName : 0, subject);
    const std::string caption = "Siblings of " + animal.GetNameAndTitle().substr(0, kSiblingMostCaptionName);
    // A typed parent not in the data set (kTypedSire, kTypedDam) has no offspring.
    const int32_t sire = animal.GetSire();
    if (sire <= 0 || animal.GetDam() <= 0)
        return caption;

    TDog dam(file);
    dam.RecallData(animal.GetDam());
    TDog sibling(file);
    ReportKeyList keys;
    for (int32_t child = dam.NextOffspring(OffspringFirst, 0); child > 0;
         child = dam.NextOffspring(OffspringNext, child)) {
        sibling.ClearData();
        sibling.RecallData(child);
        // The dam's litters by other sires are dropped here.
        if (sibling.GetSire() == sire)
            keys.insert(SiblingKey(sibling.GetBirthDate(), sibling.GetName()));
        if (events)
            events->StepBy(0);
    }

    // The name is always printed: a mask saved without it would list blanks.
    const uint32_t mask = (options.animalMask | kItemName) & ~kItemParents;
    // A blank line is written whenever the birth date changes, so a first litter with a date other
    // than 0 is set off from the header as well.
    STDate previousBirth = 0;
    for (const std::string& key : keys) {
        sibling.ClearData();
        sibling.RecallData(SiblingKeyName(key));
        if (sibling.GetBirthDate() != previousBirth)
            target.lines.WriteLine("");
        previousBirth = sibling.GetBirthDate();
        // The parent mask can be 0 because kItemParents has been taken out of `mask`.
        if (options.selectedData)
            WriteSelectedData(sibling, target, mask, 0, 0);
        else
            WriteNameAndSubTitles(sibling, target, TraditionalLine(sibling));
    }
    return caption;
}
