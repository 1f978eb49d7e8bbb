/*
 * Builds the table that sets a record to be deleted beside its replacement. ConflictRows goes
 * through the bits of the mask one statement after another, so the order of the statements is the
 * order of the rows. Small lambdas handle the kinds of field (single texts, lists of entries,
 * lists without room), and all rows pass through add, which marks the serious ones. The merge has
 * already found the differences; entries are compared again only where one bit stands for several
 * of them.
 */
#include "model/conflict_rows.h"

#include "model/common_routines.h"
#include "model/dog.h"
#include "model/dog_fields.h"

#include <functional>
#include <string_view>

namespace {

// Text bits shown as one row each: the item and the field's getter.
struct TextRow {
    uint32_t bit;
    // Not owned: the rows in this file point at string literals.
    const char* item;
    std::string (TDog::*value)() const;
};

// Both hold the text and the merge takes them for different values.
bool DifferentEntries(std::string stored, std::string_view incoming)
{
    return !stored.empty() && UpdateStrg(stored, stored.size(), incoming, 1) != 0;
}

// Reads the parent into an animal of its own, so the two records being compared stay as they are.
std::string ParentName(Breed_File& file, int32_t identifier)
{
    TDog parent(file);
    parent.RecallData(identifier);
    return parent.GetName();
}

std::string NoRoomText(const char* what, int32_t room)
{
    return "Only " + std::to_string(room) + ' ' + what + " available.";
}

} // namespace

ConflictRow ConflictHeading()
{
    return {"Item", "Record to be Deleted", "Replacement Record"};
}

std::vector<ConflictRow> ConflictRows(const TDog& deleted, const TDog& replacement, uint32_t mask)
{
    // Besides the parents' names, this data set gives the kennel club's name and the headings of
    // titles and clearances.
    Breed_File& file = deleted.DataSet();
    std::vector<ConflictRow> rows;
    // Tests the row's own bit and not the whole mask, so a row that may be ignored stays so beside
    // a serious one.
    const auto add = [&](uint32_t bit, std::string item, std::string deletedValue, std::string replacementValue) {
        rows.push_back(
            {std::move(item), std::move(deletedValue), std::move(replacementValue), (bit & kSeriousConflicts) != 0});
    };
    // Makes no comparison: a set bit is enough for a row with both values as they stand.
    const auto text = [&](const TextRow& row) {
        if ((mask & row.bit) != 0)
            add(row.bit, row.item, (deleted.*row.value)(), (replacement.*row.value)());
    };
    // Entries 1..count of a list field: a row for each that both hold and that differ.
    const auto entries = [&](uint32_t bit, DogField field, std::string (TDog::*value)(int32_t) const,
                             const std::function<std::string(int32_t)>& item) {
        if ((mask & bit) == 0)
            return;
        // Entries are numbered from 1. The replacement's text goes in as the stored one, so an
        // entry that is empty there gives no row.
        for (int32_t which = 1; which <= Layout(field).count; ++which) {
            const std::string kept = (replacement.*value)(which);
            const std::string other = (deleted.*value)(which);
            if (DifferentEntries(kept, other))
                add(bit, item(which), other, kept);
        }
    };
    // There is no pair of values to show for a list that ran out of room, so the row holds two
    // sentences. With a layout count of 6 and "Notation Lines" they are "Too many total Notation
    // Lines" and "Only 6 Notation Lines available."
    const auto full = [&](uint32_t bit, const char* item, const char* what, DogField field) {
        if ((mask & bit) != 0)
            add(bit, item, std::string("Too many total ") + what, NoRoomText(what, Layout(field).count));
    };

    text({kConflictName, "Name", &TDog::GetName});
    // Only the deleted record's sex is read, and the replacement gets the opposite word: a deleted
    // male gives "dog" against "bitch". This relies on the bit being set only where the two sexes
    // differ.
    if ((mask & kConflictSex) != 0) {
        const bool male = deleted.GetSex() == SexLetters[MaleLetter];
        add(kConflictSex, "Sex", SexWords[male ? MaleSingular : FemaleSingular],
            SexWords[male ? FemaleSingular : MaleSingular]);
    }
    if ((mask & kConflictAKC) != 0)
        add(kConflictAKC, file.GetThisKennelClub() + " #", deleted.GetAKC(), replacement.GetAKC());
    // Number 0 is the stud-book publication; the titles themselves start at 1 in the loop further
    // down.
    if ((mask & kConflictStudBook) != 0) {
        add(kConflictStudBook, "Published", deleted.GetTitleDate(0, ShortDateMaskNoDay, true),
            replacement.GetTitleDate(0, ShortDateMaskNoDay, true));
    }
    text({kConflictDescription, "Description", &TDog::GetDescription});
    if ((mask & kConflictBirthDate) != 0) {
        add(kConflictBirthDate, "Born", deleted.GetBirthDate(ShortDateMask), replacement.GetBirthDate(ShortDateMask));
    }
    if ((mask & kConflictDeathDate) != 0) {
        add(kConflictDeathDate, "Died", deleted.GetDeathDate(ShortDateMask), replacement.GetDeathDate(ShortDateMask));
    }
    // Texts that need no formatting. The place in this list is the place of the row in the table.
    for (const TextRow& row : {TextRow{kConflictCauseDeath, "Cause of death", &TDog::GetCauseDeath},
                               TextRow{kConflictMicroChip, "Microchip", &TDog::GetMicroChip},
                               TextRow{kConflictDNAIdent, "DNA Identification", &TDog::GetDNAIdent},
                               TextRow{kConflictPhotoName, "Photo Name", &TDog::GetPhotoName},
                               TextRow{kConflictOtherBody, "Dual Reg.", &TDog::GetOtherBody},
                               TextRow{kConflictOtherReg, "Dual Reg. #", &TDog::GetOtherReg},
                               TextRow{kConflictICountry, "Orig. Country", &TDog::GetICountry},
                               TextRow{kConflictRegNumber, "Orig. Reg. #", &TDog::GetRegNumber}}) {
        text(row);
    }
    if ((mask & kConflictSire) != 0) {
        add(kConflictSire, "Sire", ParentName(file, deleted.GetSire()), ParentName(file, replacement.GetSire()));
    }
    if ((mask & kConflictDam) != 0) {
        add(kConflictDam, "Dam", ParentName(file, deleted.GetDam()), ParentName(file, replacement.GetDam()));
    }
    if ((mask & kConflictTitles) != 0) {
        for (int32_t title = 1; title <= kBreedTitles; ++title) {
            const PubDate other = deleted.GetTitleDate(title);
            const PubDate kept = replacement.GetTitleDate(title);
            // One bit covers all titles, so the loop has to find the differing ones again: both
            // dates must lie above kPubDateHeld and be unequal.
            if (other <= kPubDateHeld || kept <= kPubDateHeld || other == kept)
                continue;
            // The prefix takes 8 of the 16 bytes, which leaves 8 for the abbreviation.
            add(kConflictTitles, ("Title - " + file.GetTitleAbbr(title)).substr(0, 16),
                deleted.GetTitleDate(title, ShortDateMaskNoDay, true),
                replacement.GetTitleDate(title, ShortDateMaskNoDay, true));
        }
    }
    // The lambda refers to the local file, which is fine because entries calls it before returning
    // and keeps nothing.
    entries(kConflictClearance, DogField::Clearance, &TDog::GetClearance,
            [&](int32_t which) { return "Clearance - " + file.GetMedHeading(which); });
    // For the fields passed to full, the bit stands for a lack of room, not for unequal entries,
    // so no entry is compared.
    full(kConflictCountries, "Foreign Titles", "Foreign Titles", DogField::Country);
    full(kConflictNotations, "Notes", "Notation Lines", DogField::Notation);
    entries(kConflictBreeder, DogField::Breeder, &TDog::GetBreeder,
            [](int32_t which) { return "Breeder line " + std::to_string(which); });
    entries(kConflictOwner, DogField::Owner, &TDog::GetOwner,
            [](int32_t which) { return "Owner line " + std::to_string(which); });
    full(kConflictComments, "Comment", "Comment Lines", DogField::CommentLine);
    return rows;
}
