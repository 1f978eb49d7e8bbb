/*
 * Reads one comma-separated line of the new titles from left to right through a single
 * FieldCutter. The order of the calls is the order of the fields, so each unused field must be
 * skipped in its place. The awarded title is looked up first, because its field leads the line,
 * but its date is stored last, once the animal's name and other titles are in.
 */
#include "exchange/kennel_list/new_title_line.h"

#include "exchange/import/field_cutter.h"
#include "exchange/kennel_list/kennel_list_dates.h"
#include "model/breed_settings.h"
#include "model/common_routines.h"
#include "model/text_basics.h"

namespace {

int32_t TitleNamed(std::string_view name, const BreedSettings& settings)
{
    // Without this test an empty name would match a breed title whose own name is blank.
    if (name.empty())
        return 0;
    // Of two titles with the same full name, the lower number wins.
    for (int32_t title = 1; title <= kBreedTitles; ++title) {
        if (SameText(TrimText(settings.GetTitleName(title)), name))
            return title;
    }
    return 0;
}

// Owners 1 to 3, then the address on the line after the last owner given.
void ReadOwners(FieldCutter& fields, TDog& animal, CutValues& cuts)
{
    animal.SetOwner(1, cuts.Fit(DogField::Owner, fields.Name()));
    int32_t line = 2;
    for (int owner = 2; owner <= 3; ++owner) {
        if (const std::string& name = fields.Name(); !name.empty())
            animal.SetOwner(line++, cuts.Fit(DogField::Owner, name));
    }
    // "Salem", "OR" and "97301" become "Salem, OR 97301"; without a town the result is "OR 97301".
    std::string address = fields.Name();
    if (!address.empty())
        address += ", ";
    address += fields.Text();
    if (!address.empty())
        address += ' ';
    address += fields.Text();
    animal.SetOwner(line, cuts.Fit(DogField::Owner, address));
}

} // namespace

int32_t FindNewTitle(std::string_view titleName, const BreedSettings& settings)
{
    std::string_view name = TrimText(titleName);
    // The full name is tried first, so a title whose own name ends in a number is found as such.
    if (const int32_t title = TitleNamed(name, settings); title != 0 || !settings.GetTitleRepititions())
        return title;
    // Takes one digit at a time and trims after each: "CD 12" becomes "CD 1", then "CD". A name of
    // digits alone ends empty and gives 0.
    while (!name.empty() && name.back() >= '0' && name.back() <= '9')
        name = TrimText(name.substr(0, name.size() - 1));
    return TitleNamed(name, settings);
}

void ReadNewTitleLine(std::string line, const KennelListChoices& choices, IncomingRecords& records)
{
    records.Clear();
    if (line.empty())
        return;
    FieldCutter fields(std::move(line), ',', '"', choices.nameCase);
    TDog& animal = records.animal;
    const int32_t title = FindNewTitle(fields.Text(), animal.DataSet());
    fields.Skip(2);
    SetTitledName(animal, fields.Name());
    SetSexField(animal, fields.Text());
    SetRegistrationField(animal, fields.Text());
    animal.SetBirthDate(ReadListDate(fields.Text(), kNewTitleDateMask, choices.currentYear));
    fields.Skip(1);
    animal.SetDescription(records.cuts.Fit(DogField::Description, fields.Text()));
    animal.SetTitleDate(0, ReadListPubDate(fields.Text(), kNewTitleDateMask, choices.currentYear));
    ReadListParent(fields, 1, kNewTitleDateMask, SexLetters[MaleLetter], choices.currentYear, records.sire);
    ReadListParent(fields, 1, kNewTitleDateMask, SexLetters[FemaleLetter], choices.currentYear, records.dam);
    ReadOwners(fields, animal, records.cuts);
    animal.SetBreeder(1, records.cuts.Fit(DogField::Breeder, fields.Name()));
    animal.SetReliability(0);
    // Title 0 is the stud-book date, set above, so an unknown title must not reach this call.
    if (title != 0)
        animal.SetTitleDate(title, choices.publication);
}
