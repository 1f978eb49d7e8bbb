/*
 * Turns the fields that the stud book and the new titles share into values of a TDog. A titled
 * name is split into plain name and titles before either is stored, and ReadListParent takes a
 * parent's fields from the FieldCutter strictly in line order, so the number of fields it consumes
 * decides where the next read begins.
 */
#include "exchange/kennel_list/kennel_list_records.h"

#include "exchange/import/field_cutter.h"
#include "exchange/import/import_animals.h"
#include "exchange/kennel_list/kennel_list_dates.h"
#include "model/common_routines.h"
#include "model/title_stripping.h"

void SetTitledName(TDog& dog, std::string_view titledName)
{
    std::string titles;
    std::string plainName;
    StripTitlesKeepList(titledName, true, titles, plainName);
    // Titles alone name no animal; the stripping would keep one as the name.
    dog.SetName(IsTitlesOnly(titledName, true) ? std::string() : plainName);
    ApplyTitleList(dog, titles);
}

void SetTitledParent(TDog& parent, std::string_view titledName, char letter)
{
    SetTitledName(parent, titledName);
    // A blank or titles-only field leaves no name, and then the sex stays as it was.
    if (!parent.GetName().empty())
        parent.SetSex(letter);
}

void SetSexField(TDog& dog, std::string_view text)
{
    dog.SetSex(text.empty() ? SexLetters[UnknownLetter] : text.front());
}

void SetRegistrationField(TDog& dog, std::string_view text)
{
    if (text != "*")
        dog.FixAKC(text);
}

void ReadListParent(FieldCutter& fields, int skipped, std::string_view dateMask, char letter, int32_t currentYear,
                    TDog& parent)
{
    SetTitledParent(parent, fields.Name(), letter);
    // The new titles pass 1 here and the stud book 0; a wrong count would shift every later field.
    fields.Skip(skipped);
    SetRegistrationField(parent, fields.Text());
    parent.SetTitleDate(0, ReadListPubDate(fields.Text(), dateMask, currentYear));
}
