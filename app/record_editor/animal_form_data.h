// The record editor's fields as one record: what the form shows of an animal
// and of its sire and dam, as the model's texts. It is filled from the three
// animal objects, applied to them through their setters, and compared with
// them to tell whether the user changed anything. Dates are texts in the
// masks the form shows them in: birth and death in ShortDateMask,
// publication and title dates in ShortDateMaskNoDay.
#pragma once

#include "model/calendar_date.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TDog;

// A parent's three fields.
struct ParentFormData {
    std::string name;
    std::string registration;
    std::string publication;
};

// A title field (its title number) or a clearance field (its heading number).
struct TaggedText {
    int tag = 0;
    std::string text;
};

constexpr int kForeignCountryFields = 25;
constexpr int kPersonLines = 4;

struct AnimalFormData {
    std::string name;
    char sex = ' ';
    std::string registration;
    std::string publication;
    std::string born;
    std::string died;
    std::string deathCause;
    std::string microchip;
    std::string dnaIdent;
    std::string photo; // a path: the photo folder joined with the stored name
    std::string dualRegBody;
    std::string dualRegNumber;
    std::string originCountry;
    std::string originRegNumber;
    std::string description;
    int reliability = 255;
    std::vector<TaggedText> titles;     // the form's title fields, in title order
    std::vector<TaggedText> clearances; // the form's clearance fields, in heading order
    std::array<std::string, kForeignCountryFields> countries;
    std::array<std::string, kPersonLines> breeder;
    std::array<std::string, kPersonLines> owner;
    std::array<std::string, kPersonLines> comments;
    std::vector<std::string> notes; // the lines of the notes editor
    ParentFormData sire;
    ParentFormData dam;
};

// A birth or death date field's text as the day number the animal would
// store: kNoDate for a text that gives no date.
STDate DateOfText(std::string_view text);
// The day number as a birth or death date field shows it; empty for none.
std::string DateText(STDate date);

// The animal's own fields, name and parents aside. The tags of `titles` and
// `clearances` say which fields the form has; their texts are filled in. A
// stored photo name is shown joined to `photoFolder`.
void LoadAnimalFields(AnimalFormData& form, const TDog& animal, std::string_view photoFolder);
ParentFormData LoadParentFields(const TDog& parent);

// The animal's fields from the form, parents aside: its sire and dam links
// are set when the parents are stored. The photo keeps its file name only.
void ApplyAnimalFields(const AnimalFormData& form, TDog& animal);
// A parent's registration and publication, and the sex letter it must have.
void ApplyParentFields(const ParentFormData& form, TDog& parent, char sexLetter);

// Whether the form differs from the loaded records. A new animal always
// differs, and so does a new parent. The sex letter takes no part.
bool IsFormChanged(const AnimalFormData& form, const TDog& animal, const TDog& sire, const TDog& dam, bool isNew,
                   bool aliasesChanged);

// The notebook's pages, in order.
enum EntryPage { PrimaryPage, TitlesPage, MedicalPage, ForeignAliasPage, NotesPage, BreederOwnerPage, kEntryPages };

// The pages that hold data, for the tab colours.
std::array<bool, kEntryPages> PagesWithData(const AnimalFormData& form, int aliasCount);
