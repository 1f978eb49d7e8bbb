/*
 * Reads one stud-book line, parted by '|', into the animal, its sire and its dam. All fields come
 * from one FieldCutter in line order: the animal's own, then each parent's block, and last the
 * three countries. The publication date comes from the dialog and not from the line.
 */
#include "exchange/kennel_list/stud_book_line.h"

#include "exchange/import/field_cutter.h"
#include "exchange/kennel_list/kennel_list_dates.h"
#include "model/common_routines.h"

void ReadStudBookLine(std::string line, const KennelListChoices& choices, IncomingRecords& records)
{
    // Cleared before the test for an empty line, so that such a line leaves nothing of the line
    // before it.
    records.Clear();
    if (line.empty())
        return;
    FieldCutter fields(std::move(line), '|', '"', choices.nameCase);
    TDog& animal = records.animal;
    CutValues& cuts = records.cuts;
    SetTitledName(animal, fields.Name());
    SetSexField(animal, fields.Text());
    SetRegistrationField(animal, fields.Text());
    animal.SetBirthDate(ReadListDate(fields.Text(), kStudBookBirthMask, choices.currentYear));
    animal.SetDescription(cuts.Fit(DogField::Description, fields.Text()));
    const std::string_view people = fields.Name();
    // The first slash divides: "Smith/Jones/Lee" gives the owner "Smith" and the breeder
    // "Jones/Lee". Without a slash neither is set.
    if (const size_t slash = people.find('/'); slash != std::string_view::npos) {
        animal.SetOwner(1, cuts.Fit(DogField::Owner, people.substr(0, slash)));
        animal.SetBreeder(1, cuts.Fit(DogField::Breeder, people.substr(slash + 1)));
    }
    ReadListParent(fields, 0, kStudBookPublishedMask, SexLetters[MaleLetter], choices.currentYear, records.sire);
    ReadListParent(fields, 0, kStudBookPublishedMask, SexLetters[FemaleLetter], choices.currentYear, records.dam);
    animal.SetICountry(cuts.Fit(DogField::ICountry, fields.Text()));
    records.sire.SetICountry(cuts.Fit(DogField::ICountry, fields.Text()));
    records.dam.SetICountry(cuts.Fit(DogField::ICountry, fields.Text()));
    animal.SetTitleDate(0, choices.publication);
    animal.SetReliability(0);
}
