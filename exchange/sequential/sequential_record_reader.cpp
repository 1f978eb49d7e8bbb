/*
 * Turns one comma-separated line into the incoming records that the import merges.
 * ReadSequentialRecord clears what the last line left, cuts the name that starts each line, and
 * picks the field reader by file number. The readers take fields strictly from left to right out
 * of one shared FieldCutter, so the order of the calls is the file layout. Title dates and
 * clearances pass through the maps, and what finds no place is marked in the bit sets of
 * SequentialIncoming.
 */
#include "exchange/sequential/sequential_record_reader.h"

#include "exchange/import/field_cutter.h"
#include "exchange/sequential/sequential_format.h"
#include "model/common_routines.h"

#include <charconv>

namespace {

// A field that is not a whole number reads 0.
int32_t IntField(FieldCutter& fields)
{
    const std::string& text = fields.Text();
    int32_t value = 0;
    // Both tests are needed: from_chars stops quietly at the first odd character, so "12x" would
    // otherwise read 12. A number too large for 32 bits fails with an error and also reads 0.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// "yyyymmdd"; a month or day "00" reads as "01". Empty or no date gives
// kNoDate through the setter.
const std::string& DateField(FieldCutter& fields)
{
    // Changed in place in the string the cutter handed out: "19980000" becomes "19980101", while
    // "1998" is too short for either test and stays as it is.
    std::string& text = fields.Text();
    if (text.size() >= 6 && text.compare(4, 2, "00") == 0)
        text.replace(4, 2, "01");
    if (text.size() >= 8 && text.compare(6, 2, "00") == 0)
        text.replace(6, 2, "01");
    return text;
}

void ReadTitleDates(FieldCutter& fields, const SequentialMaps& maps, int32_t first, int32_t last,
                    SequentialIncoming& incoming)
{
    for (int32_t title = first; title <= last; ++title) {
        // The field is cut before the target is looked at, so an unmapped title still uses up its
        // column and the following fields stay aligned.
        const auto date = static_cast<PubDate>(IntField(fields));
        const int32_t target = maps.titles[static_cast<size_t>(title)];
        if (date != 0)
            incoming.datedTitles.set(static_cast<size_t>(title));
        // Title 0 is a valid target, unlike heading 0 in ReadClearances. A dropped title is marked
        // only when it had a date, so empty columns cause no message.
        if (target >= 0 && target <= kLastSequentialTitle)
            incoming.animal.SetTitleDate(target, date);
        else if (date != 0)
            incoming.droppedTitles.set(static_cast<size_t>(title));
    }
}

void ReadClearances(FieldCutter& fields, const SequentialMaps& maps, int32_t first, int32_t last,
                    SequentialIncoming& incoming)
{
    for (int32_t heading = first; heading <= last; ++heading) {
        const std::string& text = fields.Text();
        const int32_t target = maps.headings[static_cast<size_t>(heading)];
        // Fit is called only for a clearance that is stored, so a dropped text does not add to the
        // cut counts.
        if (target >= 1 && target <= 6)
            incoming.animal.SetClearance(target, incoming.cuts.Fit(DogField::Clearance, text));
        else if (!text.empty())
            incoming.droppedHeadings.set(static_cast<size_t>(heading));
    }
}

void ReadAnimalLine(FieldCutter& fields, const SequentialMaps& maps, SequentialIncoming& incoming)
{
    TDog& animal = incoming.animal;
    CutValues& cuts = incoming.cuts;
    animal.SetAKC(fields.Text());
    const std::string& sex = fields.Text();
    // Only the first character counts; an empty field gives the letter for unknown.
    animal.SetSex(sex.empty() ? SexLetters[UnknownLetter] : sex.front());
    animal.SetBirthDate(DateField(fields), kSequentialDateMask);
    // The line gives no sex for a parent, so it follows from the column. An empty name leaves the
    // parent record as cleared.
    if (const std::string& sire = fields.Name(); !sire.empty()) {
        incoming.sire.SetName(sire);
        incoming.sire.SetSex(SexLetters[MaleLetter]);
    }
    if (const std::string& dam = fields.Name(); !dam.empty()) {
        incoming.dam.SetName(dam);
        incoming.dam.SetSex(SexLetters[FemaleLetter]);
    }
    ReadTitleDates(fields, maps, 0, kAnimalFileLastTitle, incoming);
    // Keeps the low eight bits, so values from 0 to 255 are stored unchanged.
    animal.SetReliability(static_cast<uint8_t>(IntField(fields) & 0xFF));
    animal.SetOtherBody(cuts.Fit(DogField::OtherBody, fields.Text()));
    animal.SetOtherReg(cuts.Fit(DogField::OtherReg, fields.Text()));
    animal.SetMicroChip(cuts.Fit(DogField::MicroChip, fields.Text()));
    animal.SetDNAIdent(cuts.Fit(DogField::DNAIdent, fields.Text()));
    animal.SetPhotoName(cuts.Fit(DogField::PhotoName, fields.Text()));
}

// The first breeder line stands before the death date and the other three after the cause of
// death. AnimalRecordLines writes the same order, so both have to change together.
void ReadSupplementalLine(FieldCutter& fields, TDog& animal, CutValues& cuts)
{
    animal.SetICountry(cuts.Fit(DogField::ICountry, fields.Text()));
    animal.SetRegNumber(cuts.Fit(DogField::RegNumber, fields.Text()));
    animal.SetDescription(cuts.Fit(DogField::Description, fields.Name()));
    animal.SetBreeder(1, cuts.Fit(DogField::Breeder, fields.Name()));
    animal.SetDeathDate(DateField(fields), kSequentialDateMask);
    animal.SetCauseDeath(cuts.Fit(DogField::CauseDeath, fields.Text()));
    for (int32_t line = 2; line <= 4; ++line)
        animal.SetBreeder(line, cuts.Fit(DogField::Breeder, fields.Name()));
    for (int32_t line = 1; line <= 4; ++line)
        animal.SetOwner(line, cuts.Fit(DogField::Owner, fields.Name()));
}

} // namespace

SequentialMaps SequentialMaps::Identity()
{
    SequentialMaps maps;
    for (size_t title = 0; title < maps.titles.size(); ++title)
        maps.titles[title] = static_cast<int32_t>(title);
    for (size_t heading = 0; heading < maps.headings.size(); ++heading)
        maps.headings[heading] = static_cast<int32_t>(heading);
    return maps;
}

// The steps before the cutter prepare the shared records, and `incoming.cuts` is left alone on
// purpose of the running total. The line is taken by value because the cutter takes it over.
void ReadSequentialRecord(int number, std::string line, const SequentialMaps& maps, TextCase nameCase,
                          SequentialIncoming& incoming)
{
    incoming.animal.ClearData();
    // Tests the flag of the previous line before it is set for this one. The first line after the
    // .da1 lines therefore still clears the parents, and later ones skip it.
    if (incoming.parentsNamed) {
        incoming.sire.ClearData();
        incoming.dam.ClearData();
    }
    incoming.parentsNamed = number == AnimalFile;
    incoming.alias.clear();
    incoming.datedTitles.reset();
    incoming.droppedTitles.reset();
    incoming.droppedHeadings.reset();
    FieldCutter fields(std::move(line), ',', '"', nameCase);
    TDog& animal = incoming.animal;
    CutValues& cuts = incoming.cuts;
    animal.SetName(fields.Name());
    switch (number) {
    case AnimalFile:
        ReadAnimalLine(fields, maps, incoming);
        break;
    case AliasFile:
        incoming.alias = fields.Name();
        break;
    case ForeignTitleFile:
        for (int32_t country = 1; country <= 25; ++country)
            animal.SetCountry(country, cuts.Fit(DogField::Country, fields.Text()));
        break;
    case SupplementalFile1:
        ReadSupplementalLine(fields, animal, cuts);
        break;
    // Clearances and titles alternate in four runs. The limits are the same constants that
    // AnimalRecordLines uses, so each column returns to the number it was written from.
    case SupplementalFile2:
        ReadClearances(fields, maps, 1, kSupplementalFirstClearances, incoming);
        ReadTitleDates(fields, maps, kAnimalFileLastTitle + 1, kSupplementalFirstRunEnd, incoming);
        ReadClearances(fields, maps, kSupplementalFirstClearances + 1, 6, incoming);
        ReadTitleDates(fields, maps, kSupplementalFirstRunEnd + 1, kLastSequentialTitle, incoming);
        break;
    case CommentFile:
        for (int32_t comment = 1; comment <= 4; ++comment)
            animal.SetCommentLine(comment, cuts.Fit(DogField::CommentLine, fields.Text()));
        break;
    // The line holds one notation, which goes into slot 1 whatever slot it had when exported;
    // further notations of the animal come on lines of their own.
    case NotationFile:
        animal.SetNotation(1, cuts.Fit(DogField::Notation, fields.Text()));
        break;
    default:
        break;
    }
}
