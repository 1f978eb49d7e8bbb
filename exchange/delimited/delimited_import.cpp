/*
 * Turns the data lines of a delimited file into animals merged into the open data set.
 * ImportDelimitedRecords loads the whole text, takes the lock and opens the log, then hands each
 * line to ReadDelimitedLine, which cuts the values off one after another and passes the ticked,
 * non-empty ones to AssignDelimitedColumn. The filled animal, sire and dam are merged before the
 * next line is read. One IncomingRecords serves the whole run: its records start afresh with every
 * line, while its count of cut values is reported once at the end.
 */
#include "exchange/delimited/delimited_import.h"

#include "exchange/delimited/delimited_date_check.h"
#include "exchange/delimited/delimited_file_text.h"
#include "exchange/delimited/delimited_import_fields.h"
#include "exchange/delimited/delimited_layout.h"
#include "exchange/exchange_progress.h"
#include "exchange/import/import_animals.h"
#include "exchange/import/import_lock.h"
#include "exchange/import/import_log.h"
#include "exchange/import/imported_text_file.h"
#include "model/breed_file.h"
#include "model/common_routines.h"
#include "model/date_picture.h"
#include "model/field_parsing.h"
#include "model/title_stripping.h"

namespace {

constexpr char kReadProgress[] = "Read Progress";

// The name without the titles around it; the titles are marked held.
void AssignName(TDog& dog, std::string_view value)
{
    std::string titles;
    std::string plainName;
    StripTitlesKeepList(value, false, titles, plainName);
    dog.SetName(plainName);
    ApplyTitleList(dog, titles);
}

void AssignParentName(TDog& parent, std::string_view value, char sex)
{
    AssignName(parent, value);
    // Tested after the titles are stripped, so a value that leaves no plain name gives the parent
    // no sex letter either.
    if (!parent.GetName().empty())
        parent.SetSex(sex);
}

// Returns the converted text only and does not say whether the value could be read. AssignPubDate
// finds that out from the blanked mask, ReadDelimitedLine with DateValueReads.
std::string ConvertedDate(std::string_view value, std::string_view inputMask, std::string_view outputMask)
{
    std::string date;
    ConvertDateField(value, inputMask, outputMask, date);
    return date;
}

// Publication and title dates come as the program writes them. A value
// the mask cannot read, such as the year alone that the export writes for a
// date without a month, is taken as written.
void AssignPubDate(TDog& dog, int32_t which, std::string_view value)
{
    // The mask is the same on both sides, so this only checks and tidies the value. A result equal
    // to the blanked mask means that nothing was read, and the value itself is stored instead.
    const std::string date = ConvertedDate(value, ShortDateMaskNoDay, ShortDateMaskNoDay);
    dog.SetTitleDate(which, date == BlankedDateMask(ShortDateMaskNoDay, SystemDateLocale) ? value : date);
}

} // namespace

void AssignDelimitedColumn(DelimitedColumn column, std::string_view value, std::string_view dateMask,
                           IncomingRecords& incoming)
{
    using enum DelimitedField;
    TDog& dog = incoming.animal;
    // Cuts the value to the field's length and counts the cut in incoming.cuts. Names,
    // registration numbers, dates and the sex letter do not go through it.
    const auto fit = [&](DogField field) { return incoming.cuts.Fit(field, value); };
    switch (column.field) {
    case AnimalName:
        AssignName(dog, value);
        break;
    case DataSetSexLetters:
        // Only the first character is kept, so "Dog" is stored as 'D'. The test for empty matters
        // to direct callers, as front() must not be called on an empty view; ReadDelimitedLine
        // passes no empty values.
        dog.SetSex(value.empty() ? ' ' : value.front());
        break;
    case BirthShortDate:
        // The value is rewritten from the file's format into the program's, and the setter is
        // given the mask of the result. With dateMask "dd/mm/yyyy" and a ShortDateMask of
        // "mm/dd/yyyy", 25/03/2001 is handed over as 03/25/2001.
        dog.SetBirthDate(ConvertedDate(value, dateMask, ShortDateMask), ShortDateMask);
        break;
    case DeathShortDate:
        dog.SetDeathDate(ConvertedDate(value, dateMask, ShortDateMask), ShortDateMask);
        break;
    case CauseOfDeath:
        dog.SetCauseDeath(fit(DogField::CauseDeath));
        break;
    case Registration:
        dog.FixAKC(value);
        break;
    case AltRegisteringBody:
        dog.SetOtherBody(fit(DogField::OtherBody));
        break;
    case AltRegistration:
        dog.SetOtherReg(fit(DogField::OtherReg));
        break;
    case OriginalCountry:
        dog.SetICountry(fit(DogField::ICountry));
        break;
    case OriginalRegistration:
        dog.SetRegNumber(fit(DogField::RegNumber));
        break;
    case PubDateShort:
        AssignPubDate(dog, 0, value);
        break;
    case Description:
        dog.SetDescription(fit(DogField::Description));
        break;
    case Microchip:
        dog.SetMicroChip(fit(DogField::MicroChip));
        break;
    case DnaIdent:
        dog.SetDNAIdent(fit(DogField::DNAIdent));
        break;
    case SireName:
        AssignParentName(incoming.sire, value, 'M');
        break;
    case SireRegistration:
        incoming.sire.FixAKC(value);
        break;
    case SirePubDateShort:
        AssignPubDate(incoming.sire, 0, value);
        break;
    case DamName:
        AssignParentName(incoming.dam, value, 'F');
        break;
    case DamRegistration:
        incoming.dam.FixAKC(value);
        break;
    case DamPubDateShort:
        AssignPubDate(incoming.dam, 0, value);
        break;
    case Breeder:
        dog.SetBreeder(1, fit(DogField::Breeder));
        break;
    case Owner:
        dog.SetOwner(1, fit(DogField::Owner));
        break;
    case TitleDateShort:
        // Date 0 is the publication date, so a column left with the default number 0 would
        // overwrite it without this check.
        if (column.number >= 1 && column.number <= 63)
            AssignPubDate(dog, column.number, value);
        break;
    case MedicalHeading:
        if (column.number >= 1 && column.number <= 6)
            dog.SetClearance(column.number, fit(DogField::Clearance));
        break;
    // Kinds the import does not take, such as identifiers, titled names and long dates, are passed
    // over silently.
    default:
        break;
    }
}

void ReadDelimitedLine(std::string_view line, const DelimitedImportChoices& choices, IncomingRecords& incoming,
                       std::vector<size_t>* unreadDates)
{
    // Without this, a line with no sire or dam would be merged with the parents of the line
    // before.
    incoming.Clear();
    std::string_view rest = line;
    std::string value;
    for (size_t index = 0; index < choices.columns.size(); ++index) {
        const DelimitedImportColumn& column = choices.columns[index];
        NextField(rest, choices.delimiter, choices.quote, value,
                  TakesNameCase(column.field) ? choices.nameCase : TextCase::AsIs);
        // An empty value leaves its field as Clear left it, and is not counted as an unread date.
        if (!column.ticked || value.empty())
            continue;
        AssignDelimitedColumn(column.field, value, choices.dateMask, incoming);
        // The value has already been assigned; this only notes it for the report. The index is the
        // column's place in the line, which is also the place of its name in the header.
        if (unreadDates != nullptr && ReadsByDateFormat(column.field) && !DateValueReads(value, choices.dateMask))
            unreadDates->push_back(index);
    }
}

bool ImportDelimitedRecords(Breed_File& file, const std::string& reportName, const DelimitedImportChoices& choices,
                            ExchangeProgress& progress)
{
    // Read before the lock is taken and the log opened, so a file that cannot be read throws with
    // neither begun. The text must outlive the loop, because each line is a view into it.
    const std::string text = ReadImportedTextFile(choices.fileName);
    // The meter counts kilobytes: a file of several gigabytes still fits it.
    progress.ShowMeter1(kReadProgress, static_cast<int32_t>(text.size() / 1024 + 1));
    ImportLock lock(file);
    ImportLogFiles logFiles(reportName, choices.customization);
    IncomingRecords incoming(file);
    MergedParents merged;
    size_t position = 0;
    std::string_view line;
    NextTextLine(text, position, line); // the header
    // The names serve only the report of unread dates. What a column holds is decided by its place
    // in choices.columns, not by this line.
    const std::vector<std::string> names = SplitDelimitedLine(line, choices.delimiter, choices.quote);
    UnreadDates unread;
    std::vector<size_t> unreadInLine;
    ImportOrigin origin{.source = choices.fileName, .line = 1};
    bool cancelled = false;
    while (NextTextLine(text, position, line)) {
        ++origin.line;
        // Asked before the line is read, so on a stop the line just fetched is not imported.
        cancelled = !progress.SetPosition1(static_cast<int32_t>(position / 1024));
        if (cancelled)
            break;
        if (line.empty())
            continue;
        unreadInLine.clear();
        ReadDelimitedLine(line, choices, incoming, &unreadInLine);
        for (const size_t column : unreadInLine)
            unread.Note(column, static_cast<size_t>(origin.line));
        ImportAnimalWithParents(incoming.animal, incoming.sire, incoming.dam, logFiles.Log(),
                                choices.ignoreMinorDifferences, origin, merged);
    }
    // Also reached after a stop, so the report covers the lines read until then. Both summaries
    // must be written before the log files are closed.
    incoming.cuts.WriteReport(logFiles.Log().report);
    unread.Report(names, DateFormatShown(choices.dateMask), logFiles.Log().report);
    logFiles.Close();
    return !cancelled;
}
