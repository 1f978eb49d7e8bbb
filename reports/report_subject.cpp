/*
 * Writes the heading lines about one animal and its two parents to a report's line sink.
 * WriteReportSubject loads the animal through RecallReportSubject, writes its lines and hands over
 * to WriteSireAndDam, which loads the parents one after the other into a single TDog. The mask
 * picks the layout all the way down: zero gives name lines with sub-titles beneath, anything else
 * goes through WriteSelectedData.
 */
#include "reports/report_subject.h"

#include "model/common_routines.h"
#include "reports/animal_write_guard.h"
#include "reports/report_data_items.h"
#include "reports/selected_data.h"

#include <string>

namespace {

// A "By:" or "Ex:" line is at most this long.
constexpr size_t kParentLineLength = 209;
// As wide as the captions of WriteSireAndDam, so a parent's data starts in the column where its
// name line begins.
constexpr int32_t kParentDataIndent = 9;

std::string BirthDateOrBlank(const TDog& animal)
{
    if (animal.GetBirthDate() == kNoDate)
        return std::string(14, '_');
    return animal.GetBirthDate(ShortDateMask);
}

std::string SexOrBlank(const TDog& animal)
{
    if (animal.GetSex() == SexLetters[MaleLetter])
        return "Male  ";
    if (animal.GetSex() == SexLetters[FemaleLetter])
        return "Female";
    return std::string(5, '_');
}

std::string RegistrationOrBlank(const TDog& animal)
{
    const std::string registration = animal.GetAKC();
    return registration.empty() ? std::string(19, '_') : registration;
}

// A typed parent is recalled by its name, which it keeps when it is not in
// the data set.
void RecallParent(TDog& parent, int32_t identifier, int32_t typedIdentifier, const std::string& typedName)
{
    // The sire and the dam pass through the same object, so it is cleared before each recall and
    // nothing of the sire stays for the dam.
    parent.ClearData();
    if (identifier == typedIdentifier)
        parent.RecallData(typedName);
    else
        parent.RecallData(identifier);
}

void WriteParent(TDog& parent, ReportTarget& target, uint32_t mask, std::string_view caption)
{
    if (parent.GetName().empty())
        return;
    // The limit counts the caption too: its 9 characters leave 200 for the name and titles.
    const std::string line = (std::string(caption) + parent.GetNameAndTitle()).substr(0, kParentLineLength);
    if (mask == 0) {
        WriteNameAndSubTitles(parent, target, line);
        return;
    }
    target.lines.WriteLine(line);
    // The name item is taken out of the mask because the line above already holds the name.
    WriteSelectedData(parent, target, mask & ~kItemName, 0, kParentDataIndent);
}

} // namespace

void RecallReportSubject(TDog& animal, const AnimalNameResults& subject)
{
    animal.RecallData(subject.AnimalPermID);
    if (animal.GetName().empty())
        animal.SetName(subject.AnimalName);
    if (animal.GetSire() == 0)
        animal.SetSire(subject.SirePermID);
    if (animal.GetDam() == 0)
        animal.SetDam(subject.DamPermID);
}

void WriteNameAndSubTitles(TDog& animal, ReportTarget& target, std::string_view line)
{
    WriteOrSkipAnimal([&] {
        const std::string name = animal.GetName();
        // The name's place in the line becomes the indent of the sub-titles: 9 right after a
        // parent's caption, more when other text precedes the name. A name not found in the line,
        // for example one cut off by the length limit, gives 0.
        const size_t found = name.empty() ? std::string_view::npos : line.find(name);
        target.lines.WriteLine(line);
        const std::string subTitles = animal.GetTitleString(PlaceUnder);
        if (!subTitles.empty())
            target.lines.WriteLine(std::string(found == std::string_view::npos ? 0 : found, ' ') + subTitles);
    });
}

void WriteReportSubject(TDog& animal, ReportTarget& target, uint32_t mask, const AnimalNameResults& subject)
{
    WriteOrSkipAnimal([&] {
        RecallReportSubject(animal, subject);
        if (mask != 0) {
            WriteSelectedData(animal, target, mask & ~kItemCompressed, 0, 0);
        } else {
            WriteNameAndSubTitles(animal, target, animal.GetNameAndTitle());
            target.lines.WriteLine("     Born " + BirthDateOrBlank(animal) + "     Sex: " + SexOrBlank(animal) +
                                   "     " + animal.DataSet().GetThisKennelClub() + " # " +
                                   RegistrationOrBlank(animal));
            target.lines.WriteLine("");
        }
        WriteSireAndDam(animal, target, mask, subject);
        target.lines.WriteLine("");
    });
}

void WriteSireAndDam(TDog& animal, ReportTarget& target, uint32_t mask, const AnimalNameResults& typed)
{
    WriteOrSkipAnimal([&] {
        TDog parent(animal.DataSet());
        RecallParent(parent, animal.GetSire(), kTypedSire, typed.SireName);
        WriteParent(parent, target, mask, "     By: ");
        RecallParent(parent, animal.GetDam(), kTypedDam, typed.DamName);
        WriteParent(parent, target, mask, "     Ex: ");
    });
}
