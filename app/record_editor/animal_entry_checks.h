// The record editor's checks on what the user types, each a function of the
// values it reads: field texts, the sex letter typed, and the animal, its
// parents and its offspring through TDog. A check gives nothing when all is
// well, or the box to show and whether the field being left takes the focus
// back. None shows anything itself, and none changes a record.
//
// Field texts are Windows-1252; birth and death dates are written in
// ShortDateMask, publication and title dates in ShortDateMaskNoDay.
#pragma once

#include "app/common/publication_field.h"
#include "model/calendar_date.h"
#include "model/pub_date.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TDog;

// A birth or death date field's text (empty when nothing was typed).
struct DateEntry {
    STDate date = kNoDate;
    EntryCheck error; // a text that gives no date: "Not a valid date.", the focus back
};
DateEntry ReadDateField(std::string_view text);

// "Date entered is in the future." with Yes, No and Help: Yes keeps the date.
MessageRequest FutureDateQuestion();
bool IsAfterThisMonth(PubDate value, STDate today);

// Warnings; the date stays as typed.
EntryCheck CheckDeathAfterBirth(STDate born, STDate died);
// A parent born on or after the animal.
EntryCheck CheckParentAge(std::string_view animalName, STDate born, const TDog& parent);
// The earliest-born of the animal's offspring, when the animal was born on or
// after it. The first found wins a tie; offspring without a birth date are
// passed by.
EntryCheck CheckOffspringAge(TDog& animal, STDate born);
// A parent's stud-book publication before the month of its birth.
EntryCheck CheckParentPublication(PubDate value, const TDog& parent);

// A publication or title field of the animal, as the birth check reads it.
struct PublishedField {
    std::string hint; // the field's hint, which names it in the warning
    std::string text;
};
// The first of `fields` that was published before the month of birth; a
// year alone counts as its December. `bornText` is the birth date field's text.
EntryCheck CheckPublishedAfterBirth(const std::vector<PublishedField>& fields, std::string_view bornText);

// The sex letter typed over the animal's stored one. `putBack` is the letter
// the field shows again: the stored one after a letter that means no sex,
// the letter the animal's offspring need after a refused change.
struct SexEntry {
    std::optional<char> putBack;
    EntryCheck message;
};
SexEntry CheckSexLetter(std::string_view typed, TDog& animal);

// A new alias for `animal`: added when no animal has that name, nothing
// when it is the animal's own name or alias, a warning when it is another's.
struct AliasEntry {
    bool add = false;
    EntryCheck message;
};
AliasEntry CheckNewAlias(std::string_view typed, const TDog& animal);
