/*
 * Turns the chosen data of one animal, and on request of its sire and dam, into text items that an
 * ItemLine gathers into report lines. WriteAnimalItems sets the order of the groups and ends a
 * line between them unless the layout is compressed; the Add functions it calls build the texts
 * and cut them to size. One ItemLine serves the animal and its parents, so BeginAnimal has to come
 * first for each of them and a flush last. The whole block runs inside WriteOrSkipAnimal.
 */
#include "reports/selected_data.h"

#include "model/common_routines.h"
#include "reports/animal_write_guard.h"
#include "reports/inbreeding_coefficient.h"
#include "reports/inbreeding_text.h"
#include "reports/item_line.h"
#include "reports/report_data_items.h"

#include <string>
#include <string_view>

namespace {

// Taken from the breeder field but used for the owner as well, so both fields must have the same
// number of lines.
constexpr int32_t kSelectedLines = Layout(DogField::Breeder).count; // breeder and owner lines

// A count beyond the end of the text gives the whole text.
std::string Left(std::string_view text, size_t count)
{
    return std::string(text.substr(0, count));
}

void AddName(TDog& animal, ItemLine& line)
{
    // The caption follows the parent's own recorded sex, not the link it was reached by; with
    // neither letter it gets no caption. Both captions are seven characters wide, so the names
    // line up.
    if (line.IsParent()) {
        if (animal.GetSex() == SexLetters[MaleLetter])
            line.Append(" Sire: ");
        else if (animal.GetSex() == SexLetters[FemaleLetter])
            line.Append("  Dam: ");
    }
    line.Append(animal.GetNameAndTitle());
    line.Append("  ");
}

// A body or kennel club with " # " takes at most 8 characters.
std::string RegistrationItem(std::string_view body, std::string_view number)
{
    // The body is cut before the number is added, so a long body cannot push the number out:
    // "Kennel Club" and "123" give "Kennel C123". At least 20 of the 28 characters are left for
    // the number.
    return Left(Left(std::string(body) + " # ", 8) + std::string(number), 28);
}

void AddMainItems(TDog& animal, ItemLine& line, ReportTarget& target)
{
    const Breed_File& file = animal.DataSet();
    // A parent's sex is left out here because AddName has already told it by the caption.
    if (line.IsItemSelected(kItemSex) && !line.IsParent() && animal.GetSex() != SexLetters[UnknownLetter])
        line.AddItem(std::string("(") + animal.GetSex() + ")");
    if (line.IsItemSelected(kItemRegistration) && !animal.GetAKC().empty())
        line.AddItem(RegistrationItem(file.GetThisKennelClub(), animal.GetAKC()));
    // Either half is enough: a second body without a number, or a number without a body, is still
    // printed.
    if (line.IsItemSelected(kItemDualReg) && file.IsDualReg() &&
        (!animal.GetOtherBody().empty() || !animal.GetOtherReg().empty()))
        line.AddItem(RegistrationItem(animal.GetOtherBody(), animal.GetOtherReg()));
    if (line.IsItemSelected(kItemImportData)) {
        // The limits count the caption too: 25 less the 19 characters of "Country of origin: "
        // leaves 6 for the country.
        if (!animal.GetICountry().empty())
            line.AddItem(Left("Country of origin: " + animal.GetICountry(), 25));
        if (!animal.GetRegNumber().empty())
            line.AddItem(Left("Reg. # " + animal.GetRegNumber(), 27));
    }
    if (line.IsItemSelected(kItemBirthDate) && animal.GetBirthDate() != kNoDate)
        line.AddItem("Born: " + animal.GetBirthDate(ShortDateMask));
    // Title number 0 holds the publication date, which is why AddTitles starts at 1.
    if (line.IsItemSelected(kItemPublished) && animal.GetTitleDate(0) > 0)
        line.AddItem("Published: " + animal.GetTitleDate(0, ShortDateMaskNoDay, true));
    if (line.IsItemSelected(kItemDeathDate) && animal.GetDeathDate() != kNoDate)
        line.AddItem("Date of Death: " + animal.GetDeathDate(ShortDateMask));
    if (line.IsItemSelected(kItemDeathCause) && !animal.GetCauseDeath().empty())
        line.AddItem(Left("Cause of Death: " + animal.GetCauseDeath(), 66));
    if (line.IsItemSelected(kItemDescription) && !animal.GetDescription().empty())
        line.AddItem(Left("Desc: " + animal.GetDescription(), 36));
    if (line.IsItemSelected(kItemMicroChip) && !animal.GetMicroChip().empty())
        line.AddItem(Left("Microchip: " + animal.GetMicroChip(), 61));
    if (line.IsItemSelected(kItemDNAIdent) && !animal.GetDNAIdent().empty())
        line.AddItem(Left("DNA Ident: " + animal.GetDNAIdent(), 61));
    // Unlike the items above, this one has no test for missing data: once selected, it is printed
    // for the parents too.
    if (line.IsItemSelected(kItemCOI)) {
        const InbreedingResult coi = InbreedingCoefficient(animal, target.coiGenerations, target.parents);
        line.AddItem(GenerationCoiText(target.coiGenerations, coi));
    }
}

void AddTitles(TDog& animal, ItemLine& line)
{
    const Breed_File& file = animal.DataSet();
    for (int32_t title = 1; title <= kBreedTitles; ++title) {
        const std::string abbr = file.GetTitleAbbr(title);
        // The cut applies to the bracket and the abbreviation, leaving 8 characters of the latter;
        // the date and the closing bracket follow whole.
        if (!abbr.empty() && animal.GetTitleDate(title) > 0)
            line.AddItem(Left("[" + abbr, 9) + " " + animal.GetTitleDate(title, ShortDateMaskNoDay, true) + "]");
    }
}

void AddClearances(TDog& animal, ItemLine& line)
{
    const Breed_File& file = animal.DataSet();
    for (int32_t clearance = 1; clearance <= kMedicalHeadings; ++clearance) {
        const std::string heading = file.GetMedHeading(clearance);
        const std::string value = animal.GetClearance(clearance);
        // The heading with its blank takes at most 21 characters, so at least 15 of the 36 remain
        // for the value.
        if (!heading.empty() && !value.empty())
            line.AddItem(Left(Left(heading + " ", 21) + value, 36));
    }
}

// The first line after its caption, the others as items of their own.
template <typename Getter>
void AddPersonLines(ItemLine& line, std::string_view caption, size_t most, Getter lineAt)
{
    // An empty first line drops the person altogether, even if later lines are filled.
    if (lineAt(1).empty())
        return;
    // `most` includes the caption: 59 less "Breeder: " and 57 less "Owner: " both leave 50
    // characters.
    line.AddItem(Left(std::string(caption) + lineAt(1), most));
    for (int32_t which = 2; which <= kSelectedLines; ++which)
        line.AddItem(lineAt(which));
}

void AddNotes(TDog& animal, ItemLine& line, bool compressed)
{
    for (int32_t which = 1; which <= kNotationLines; ++which) {
        const std::string note = animal.GetNotation(which);
        if (note.empty())
            continue;
        // Compressed notes join the running block; otherwise each has a line of its own with room
        // for 65 characters after the two blanks.
        if (compressed)
            line.AddItem(note);
        else
            line.WriteWholeLine(Left("  " + note, 67));
    }
}

void WriteAnimalItems(TDog& animal, ItemLine& line, bool parent, ReportTarget& target)
{
    line.BeginAnimal(parent);
    const bool compressed = line.IsItemSelected(kItemCompressed);
    // Ends the line after a group; in the compressed layout it does nothing, so the next group
    // runs on.
    const auto endGroup = [&] {
        if (!compressed)
            line.FlushItemLine();
    };
    if (line.IsItemSelected(kItemName))
        AddName(animal, line);
    AddMainItems(animal, line, target);
    endGroup();
    if (line.IsItemSelected(kItemTitles))
        AddTitles(animal, line);
    endGroup();
    if (line.IsItemSelected(kItemClearances))
        AddClearances(animal, line);
    endGroup();
    if (line.IsItemSelected(kItemBreeder)) {
        AddPersonLines(line, "Breeder: ", 59, [&](int32_t which) { return animal.GetBreeder(which); });
        endGroup();
    }
    if (line.IsItemSelected(kItemOwner)) {
        AddPersonLines(line, "Owner: ", 57, [&](int32_t which) { return animal.GetOwner(which); });
        endGroup();
    }
    if (line.IsItemSelected(kItemNotes))
        AddNotes(animal, line, compressed);
    // In the compressed layout this is the one flush made here, and it must come before the next
    // animal begins or the closing blank line is written.
    line.FlushItemLine();
}

} // namespace

void WriteSelectedData(TDog& animal, ReportTarget& target, uint32_t animalMask, uint32_t parentMask, int32_t indent)
{
    WriteOrSkipAnimal([&] {
        ItemLine line(target, animalMask, parentMask, indent);
        WriteAnimalItems(animal, line, false, target);
        if (animalMask & kItemParents) {
            TDog parent(animal.DataSet());
            for (const int32_t identifier : {animal.GetSire(), animal.GetDam()}) {
                // A parent without a positive identifier, or one that cannot be recalled, is
                // passed over and the other is still written.
                if (identifier > 0 && parent.RecallData(identifier))
                    WriteAnimalItems(parent, line, true, target);
            }
        }
        target.lines.WriteLine("");
    });
}
