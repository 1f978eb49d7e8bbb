// The entry defaults: for animals entered from one source (a stud-book
// issue, a title gazette, another source) a publication date or a
// reliability code that every animal named takes, unless it has its own.
// The source is the checked item of the record editor's defaults menu, known
// by its tag: "Stud Book", a title number, "Other Sources" or "Clear
// Defaults".
#pragma once

#include "app/record_editor/animal_form_data.h"
#include "model/pub_date.h"

#include <cstdint>

class TDog;

constexpr int kStudBookTag = 0;
constexpr int kOtherSourcesTag = 64;
constexpr int kClearDefaultsTag = 65;

struct EntryDefaults {
    int checkedTag = kClearDefaultsTag;
    PubDate date = kPubDateNone; // none for "Other Sources"
    uint8_t reliability = 0;     // 0 with a date: a published date is reliable
};

// Fills the form of the animal just named (`animal` as stored; a new animal
// has reliability 255): a lower reliability, and the date in the stud-book
// or title field of the checked source when the animal holds no date there.
void ApplyEntryDefaults(const EntryDefaults& defaults, const TDog& animal, AnimalFormData& form);
