/*
 * Turns the conflict mask of a merge into a table of existing and imported values, and writes it
 * to the report and the error list. The functions for a primary and a parent conflict write their
 * heading and then call BuildErrorList, which gets the rows once from ErrorRows and uses them for
 * both outputs. A refused parent link has no mask, so its block carries a reason instead of a
 * table. Each block ends with the separator.
 */
#include "exchange/import/import_conflicts.h"

#include "exchange/import/import_animals.h"
#include "model/common_routines.h"
#include "model/dog.h"
#include "model/dog_merge.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct ErrorRow {
    std::string identifier;
    std::string existing;
    std::string imported;
};

// Title 0 gives the date shown as "Date Published"; breed titles count from 1.
std::string PublicationText(const TDog& dog, int32_t title)
{
    return dog.GetTitleDate(title, ShortDateMaskNoDay, false);
}

// Countries `first` to `last`, each followed by one blank.
std::string CountryText(const TDog& dog, int32_t first, int32_t last)
{
    std::string text;
    for (int32_t which = first; which <= last; ++which)
        text += dog.GetCountry(which) + ' ';
    return text;
}

// The sizes are unsigned, so the width is compared before subtracting: a text as long as `width`
// or longer comes back uncut. "Sex" padded to 15 gets 12 blanks.
std::string Padded(const std::string& text, size_t width)
{
    return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

// The first row holds the column headings, so the list is never empty. The merge passes its full
// mask, which means that minor differences it was told to ignore still get rows once another
// conflict stops the record.
std::vector<ErrorRow> ErrorRows(uint32_t mask, const TDog& stored, const TDog& incoming)
{
    std::vector<ErrorRow> rows{{"Identifier", "Existing Data Set Value", "Import File Value"}};
    const auto AddToList = [&](std::string identifier, std::string existing, std::string imported) {
        rows.push_back({std::move(identifier), std::move(existing), std::move(imported)});
    };
    const auto marked = [mask](uint32_t bit) { return (mask & bit) != 0; };
    const Breed_File& file = stored.DataSet();
    // One getter is applied to both records, so the two columns cannot show different fields.
    const auto text = [&](uint32_t bit, const char* identifier, std::string (TDog::*value)() const) {
        if (marked(bit))
            AddToList(identifier, (stored.*value)(), (incoming.*value)());
    };

    // Depends on the names alone, not on the mask: a parent may be merged with a stored one of
    // another name.
    if (stored.GetName() != incoming.GetName())
        AddToList("Name", stored.GetName(), incoming.GetName());
    // Cut to seven characters: "AKC" gives "AKC #", while a club name of seven or more loses the "
    // #".
    if (marked(kConflictAKC))
        AddToList((file.GetThisKennelClub() + " #").substr(0, 7), stored.GetAKC(), incoming.GetAKC());
    if (marked(kConflictSex))
        AddToList("Sex", std::string(1, stored.GetSex()), std::string(1, incoming.GetSex()));
    if (marked(kConflictBirthDate))
        AddToList("Birth Date", stored.GetBirthDate(ShortDateMask), incoming.GetBirthDate(ShortDateMask));
    if (marked(kConflictStudBook))
        AddToList("Date Published", PublicationText(stored, 0), PublicationText(incoming, 0));
    if (marked(kConflictTitles)) {
        for (int32_t title = 1; title <= kBreedTitles; ++title) {
            const PubDate a = stored.GetTitleDate(title);
            const PubDate b = incoming.GetTitleDate(title);
            // Only two real dates that differ make a row; a title missing on one side, or held
            // without a date, is passed over.
            if (a == kPubDateNone || a == kPubDateHeld || b == kPubDateNone || b == kPubDateHeld || a == b)
                continue;
            // "Title " takes 6 of the 86 characters, which leaves 80 for the title's name.
            AddToList(("Title " + file.GetTitleName(title)).substr(0, 86), PublicationText(stored, title),
                      PublicationText(incoming, title));
        }
    }
    // Either bit brings both rows, so that a number is shown together with its registration body.
    if (marked(kConflictOtherBody | kConflictOtherReg)) {
        AddToList("Alt. Reg Body", stored.GetOtherBody(), incoming.GetOtherBody());
        AddToList("Alt. Reg #", stored.GetOtherReg(), incoming.GetOtherReg());
    }
    text(kConflictMicroChip, "Microchip", &TDog::GetMicroChip);
    text(kConflictDNAIdent, "DNA Identifier", &TDog::GetDNAIdent);
    text(kConflictPhotoName, "Photo Name", &TDog::GetPhotoName);
    text(kConflictICountry, "Original Country", &TDog::GetICountry);
    text(kConflictRegNumber, "Original Number", &TDog::GetRegNumber);
    text(kConflictDescription, "Description", &TDog::GetDescription);
    // Every line both records fill, equal or not, so that the user sees them side by side.
    const auto filledLines = [&](uint32_t bit, const std::string& label, std::string (TDog::*line)(int32_t) const) {
        for (int32_t n = 1; n <= 4 && marked(bit); ++n) {
            if (!(stored.*line)(n).empty() && !(incoming.*line)(n).empty())
                AddToList(label + std::to_string(n), (stored.*line)(n), (incoming.*line)(n));
        }
    };
    filledLines(kConflictBreeder, "Breeder Line", &TDog::GetBreeder);
    filledLines(kConflictOwner, "Owner Line", &TDog::GetOwner);
    if (marked(kConflictDeathDate))
        AddToList("Date of Death", stored.GetDeathDate(ShortDateMask), incoming.GetDeathDate(ShortDateMask));
    text(kConflictCauseDeath, "Cause of Death", &TDog::GetCauseDeath);
    for (int32_t which = 1; which <= 6 && marked(kConflictClearance); ++which) {
        const std::string a = stored.GetClearance(which);
        const std::string b = incoming.GetClearance(which);
        if (!a.empty() && !b.empty() && a != b)
            AddToList(file.GetMedHeading(which), a, b);
    }
    // The 25 countries are split over two rows, 1 to 12 and 13 to 25, and the two identifiers read
    // on as one sentence.
    if (marked(kConflictCountries)) {
        AddToList("Too many Foreign Titles", CountryText(stored, 1, 12), CountryText(incoming, 1, 12));
        AddToList("to add new record", CountryText(stored, 13, 25), CountryText(incoming, 13, 25));
    }
    // Only the first row is labelled; the others follow with an empty identifier, and lines are
    // listed even when blank.
    for (int32_t line = 1; line <= 4 && marked(kConflictComments); ++line)
        AddToList(line == 1 ? "Too many Comments" : "", stored.GetCommentLine(line), incoming.GetCommentLine(line));
    for (int32_t which = 1; which <= 30 && marked(kConflictNotations); ++which)
        AddToList(which == 1 ? "Too many Notations" : "", stored.GetNotation(which), incoming.GetNotation(which));
    return rows;
}

} // namespace

void BuildErrorList(ImportLog& log, uint32_t mask, const TDog& stored, const TDog& incoming)
{
    const std::vector<ErrorRow> rows = ErrorRows(mask, stored, incoming);
    // Widths are taken over all rows, headings included, so the columns line up. "Identifier" has
    // 10 characters and "Existing Data Set Value" 23; with the 5 blanks added to each, the third
    // column starts after at least 15 + 28 = 43 characters.
    size_t w1 = 0;
    size_t w2 = 0;
    for (const ErrorRow& row : rows) {
        w1 = std::max(w1, row.identifier.size());
        w2 = std::max(w2, row.existing.size());
    }
    for (const ErrorRow& row : rows)
        log.report.WriteLine(Padded(row.identifier, w1 + 5) + Padded(row.existing, w2 + 5) + row.imported);
    // For a parent conflict this is the stored parent's name, not that of the animal being
    // imported.
    const std::string record = stored.GetName();
    // Starts at 1 to leave out the headings, which only the report shows. The "Name" row is left
    // out too: WriteParentHeading gives the error list both parent names in a line of its own.
    for (size_t i = 1; i < rows.size(); ++i) {
        if (rows[i].identifier != "Name")
            log.errors.WriteConflictRow(record, rows[i].identifier, rows[i].existing, rows[i].imported);
    }
    WriteImportSeparator(log.report);
}

void WritePrimaryConflict(ImportLog& log, uint32_t mask, const TDog& storedAnimal, const TDog& incomingAnimal)
{
    log.report.WriteLine("Error: " + storedAnimal.GetName() + " - data entry");
    log.report.WriteLine(" primary data entry");
    log.report.WriteLine("");
    BuildErrorList(log, mask, storedAnimal, incomingAnimal);
}

namespace {

// "Error: <animal> - Sire entry" and the parent line of the error list.
void WriteParentHeading(ImportLog& log, const char* label, const TDog& storedAnimal, std::string_view storedParent,
                        std::string_view incomingParent)
{
    log.report.WriteLine("Error: " + storedAnimal.GetName() + " - " + label + " entry");
    log.errors.WriteParentLine(storedAnimal.GetName(), std::string(label) + " Name", storedParent, incomingParent);
}

} // namespace

// The label follows the sex letter of the incoming parent, not the role it was merged for. With
// neither letter the report names only the animal, and the error list gets no parent line. Mind
// the order of the records: the incoming one comes first here, but second in BuildErrorList, and
// the compiler cannot tell a swap.
void WriteParentConflict(ImportLog& log, uint32_t mask, const TDog& incomingParent, const TDog& storedParent,
                         const TDog& storedAnimal)
{
    const char letter = incomingParent.GetSex();
    const char* const label = letter == SexLetters[MaleLetter]     ? "Sire"
                              : letter == SexLetters[FemaleLetter] ? "Dam"
                                                                   : nullptr;
    if (label) {
        WriteParentHeading(log, label, storedAnimal, storedParent.GetName(), incomingParent.GetName());
        log.report.WriteLine("");
    } else {
        log.report.WriteLine("Error: " + storedAnimal.GetName());
    }
    BuildErrorList(log, mask, storedParent, incomingParent);
}

void WriteParentRefusal(ImportLog& log, ParentRole role, const TDog& storedAnimal, const TDog& incomingParent,
                        std::string_view reason, const ImportOrigin& origin)
{
    // The existing parent is given as empty because MergeParent refuses a link only where the
    // animal has no stored parent in that role.
    WriteParentHeading(log, role == ParentRole::Sire ? "Sire" : "Dam", storedAnimal, "", incomingParent.GetName());
    log.report.WriteLine(reason);
    WriteImportOrigin(log.report, origin);
    WriteImportSeparator(log.report);
}
