// What the readers of the kennel club's lists (the stud book and the new
// titles) share: the choices of the import dialog, and the fields both
// lists hold alike. A line's three incoming records are IncomingRecords.
#pragma once

#include "exchange/import/incoming_records.h"
#include "model/text_case.h"

#include <cstdint>
#include <string>
#include <string_view>

class FieldCutter;

struct KennelListChoices {
    // The date typed in the dialog: the stud-book publication of every
    // animal of a stud book, the award date of a new title.
    PubDate publication = kPubDateNone;
    bool ignoreMinorDifferences = true;
    TextCase nameCase = TextCase::AsIs; // of the name fields
    int32_t currentYear = 2000;         // for two-digit years
    uint64_t customization = 0;         // for the error list's header line
    std::string fileName;               // the list's, named in the report
};

// A name with its titles: the plain name, and the titles found marked as
// held. Words of the ignore list are dropped; a name of titles alone gives
// no name.
void SetTitledName(TDog& dog, std::string_view titledName);
// A parent's titled name; a parent with a name gets the sex `letter`.
void SetTitledParent(TDog& parent, std::string_view titledName, char letter);
// The first character; an empty field gives the unknown letter.
void SetSexField(TDog& dog, std::string_view text);
// "*" means none; anything else (empty too) goes to FixAKC.
void SetRegistrationField(TDog& dog, std::string_view text);
// The sire's or dam's fields: the titled name (a name gets the sex
// `letter`), `skipped` fields not read, the registration number and the
// stud-book date by `dateMask`.
void ReadListParent(FieldCutter& fields, int skipped, std::string_view dateMask, char letter, int32_t currentYear,
                    TDog& parent);
