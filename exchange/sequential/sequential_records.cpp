/*
 * Builds the text of a sequential set from the breed settings and from single animals.
 * AnimalRecordLines composes each record with RecordLine in the caller's buffer and hands it to
 * the callback before the next one overwrites it. The helper tests decide whether an optional line
 * is made at all, so they have to cover the same fields as the line they guard. Column order has
 * to match the field order in ReadSequentialRecord.
 */
#include "exchange/sequential/sequential_records.h"

#include "exchange/quote_field.h"
#include "model/breed_settings.h"
#include "model/dog.h"
#include "model/title_place.h"

#include <charconv>

namespace {

// A record line under construction in the caller's buffer, whose room
// stays from line to line: fields joined by commas.
class RecordLine {
public:
    // Clears the buffer but keeps its capacity. The name must not point into that buffer, since it
    // is read after the clearing.
    RecordLine(std::string& line, std::string_view name) : line_(line)
    {
        line_.clear();
        Text(name);
    }

    // An empty text still gets its comma, which keeps the later columns in place; only the quotes
    // are saved.
    RecordLine& Text(std::string_view text)
    {
        Separate();
        if (!text.empty()) // most fields of most animals
            AppendQuotedField(line_, text);
        return *this;
    }
    RecordLine& Number(int32_t number)
    {
        // Room for the longest value, -2147483648, which has 11 characters, so to_chars cannot run
        // out of space.
        char digits[12];
        const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        return Raw(std::string_view(digits, static_cast<size_t>(end - digits)));
    }
    // Adds the field without quotes, so it suits only values that hold no comma or quote, such as
    // numbers, dates and the sex letter.
    RecordLine& Raw(std::string_view field)
    {
        Separate();
        line_ += field;
        return *this;
    }
    RecordLine& TitleDates(const TDog& animal, int32_t first, int32_t last)
    {
        for (int32_t title = first; title <= last; ++title)
            Number(animal.GetTitleDate(title));
        return *this;
    }
    // The view points into the caller's buffer and holds only until the next RecordLine is started
    // on it.
    std::string_view View() const { return line_; }

private:
    void Separate()
    {
        // A flag rather than a test for an empty line: after an empty name the line is still
        // empty, yet the second field needs its comma.
        if (!first_)
            line_ += ',';
        first_ = false;
    }

    std::string& line_;
    bool first_ = true;
};

std::string TitleDefinition(std::string_view abbr, std::string_view name, std::string_view place)
{
    std::string line(abbr);
    line += ',';
    line += name;
    line += ',';
    line += place;
    return line;
}

bool AnyFilled(const TDog& animal, DogField field, int32_t first, int32_t last)
{
    for (int32_t which = first; which <= last; ++which) {
        if (!animal.TextView(field, which).empty())
            return true;
    }
    return false;
}

// Names every field of the .da4 line apart from the animal's name. A field added to that line has
// to be added here too, or an animal with nothing else in it would lose it.
bool HasSupplementalData(const TDog& animal)
{
    return AnyFilled(animal, DogField::Breeder, 1, 4) || AnyFilled(animal, DogField::Owner, 1, 4) ||
           !animal.TextView(DogField::ICountry, 0).empty() || !animal.TextView(DogField::RegNumber, 0).empty() ||
           !animal.TextView(DogField::Description, 0).empty() || animal.GetDeathDate() != kNoDate ||
           !animal.TextView(DogField::CauseDeath, 0).empty();
}

bool HasSecondSupplement(const TDog& animal)
{
    if (AnyFilled(animal, DogField::Clearance, 1, 6))
        return true;
    // Starts after the titles that the .da1 line already carries, so a date among those does not
    // cause a .da5 line.
    for (int32_t title = kAnimalFileLastTitle + 1; title <= kLastSequentialTitle; ++title) {
        if (animal.GetTitleDate(title) > 0)
            return true;
    }
    return false;
}

} // namespace

// The order of the lines is fixed, as titles and headings carry no number and are known by their
// position. Undefined ones therefore still take a line.
std::vector<std::string> TitleSetupLines(const BreedSettings& settings)
{
    std::vector<std::string> lines;
    lines.emplace_back(settings.IsAKCChanged() ? kTitlesCustomized : kTitlesAKCStandard);
    for (int title = 1; title <= kBreedTitles; ++title)
        lines.push_back(TitleDefinition(settings.GetTitleAbbr(title), settings.GetTitleName(title),
                                        TitlePlaceWords[settings.GetTitlePlace(title)]));
    for (int heading = 1; heading <= kMedicalHeadings; ++heading)
        lines.push_back(settings.GetMedHeading(heading));
    // The count goes ahead of the list, so a reader knows where it ends: two rules give the count
    // line and two more, no rules the count line alone. The phantom titles follow the same
    // pattern.
    const int32_t rules = settings.GetTitleDisplayRulesCount();
    lines.push_back(kTitleRuleCount + std::to_string(rules));
    for (int32_t rule = 0; rule < rules; ++rule)
        lines.push_back(settings.GetTitleDisplayRule(rule));
    const int32_t phantoms = settings.GetPhantomTitleCount();
    lines.push_back(kPhantomTitleCount + std::to_string(phantoms));
    for (int32_t phantom = 0; phantom < phantoms; ++phantom)
        lines.push_back(TitleDefinition(settings.GetPhantomAbbr(phantom), settings.GetPhantomTitle(phantom),
                                        settings.GetPhantomPlace(phantom)));
    lines.push_back(kPathToPhotos + settings.GetPhotoPath());
    return lines;
}

std::string SequentialHeadingLine(const BreedSettings& settings, int fileNumber)
{
    // `at` checks the number, so one without a heading throws instead of reading past the table.
    return settings.GetBreedFullName() + kSequentialHeadings.at(fileNumber);
}

void AnimalRecordLines(const TDog& animal, std::string_view sireName, std::string_view damName,
                       const SequentialRecordChoices& choices, std::string& buffer, const SequentialLineWrite& write)
{
    // This view and the parents' names are used while `buffer` is rewritten, so none of them may
    // refer to the buffer.
    const std::string_view name = animal.TextView(DogField::Name, 0);
    const char sex = animal.GetSex();
    // Written without any test, so even an animal with nothing but a name has one line here.
    write(AnimalFile, RecordLine(buffer, name)
                          .Text(animal.TextView(DogField::AKC, 0))
                          .Raw(std::string_view(&sex, 1))
                          .Raw(animal.GetBirthDate(kSequentialDateMask))
                          .Text(sireName)
                          .Text(damName)
                          .TitleDates(animal, 0, kAnimalFileLastTitle)
                          .Number(animal.GetReliability())
                          .Text(animal.TextView(DogField::OtherBody, 0))
                          .Text(animal.TextView(DogField::OtherReg, 0))
                          .Text(choices.microchip ? animal.TextView(DogField::MicroChip, 0) : std::string_view())
                          .Text(animal.TextView(DogField::DNAIdent, 0))
                          .Text(animal.TextView(DogField::PhotoName, 0))
                          .View());

    // Each alias has its own line that repeats the animal's name: three aliases give three lines,
    // none gives none.
    for (int32_t alias = 0; alias < animal.GetAliasCount(); ++alias)
        write(AliasFile, RecordLine(buffer, name).Text(animal.GetAliasName(alias)).View());

    // One filled country is enough for all 25 columns. With only country 3 filled, the name is
    // followed by two empty fields, the text and 22 empty fields.
    if (AnyFilled(animal, DogField::Country, 1, 25)) {
        RecordLine line(buffer, name);
        for (int32_t country = 1; country <= 25; ++country)
            line.Text(animal.TextView(DogField::Country, country));
        write(ForeignTitleFile, line.View());
    }

    if (HasSupplementalData(animal)) {
        RecordLine line(buffer, name);
        line.Text(animal.TextView(DogField::ICountry, 0))
            .Text(animal.TextView(DogField::RegNumber, 0))
            .Text(animal.TextView(DogField::Description, 0))
            .Text(animal.TextView(DogField::Breeder, 1))
            .Raw(animal.GetDeathDate(kSequentialDateMask))
            .Text(animal.TextView(DogField::CauseDeath, 0));
        for (int32_t breeder = 2; breeder <= 4; ++breeder)
            line.Text(animal.TextView(DogField::Breeder, breeder));
        for (int32_t owner = 1; owner <= 4; ++owner)
            line.Text(animal.TextView(DogField::Owner, owner));
        write(SupplementalFile1, line.View());
    }

    if (HasSecondSupplement(animal)) {
        RecordLine line(buffer, name);
        for (int32_t clearance = 1; clearance <= kSupplementalFirstClearances; ++clearance)
            line.Text(animal.TextView(DogField::Clearance, clearance));
        // The dates of the first run stand between the two groups of clearances, and those of the
        // second run end the line, as ReadSequentialRecord expects.
        line.TitleDates(animal, kAnimalFileLastTitle + 1, kSupplementalFirstRunEnd);
        for (int32_t clearance = kSupplementalFirstClearances + 1; clearance <= 6; ++clearance)
            line.Text(animal.TextView(DogField::Clearance, clearance));
        line.TitleDates(animal, kSupplementalFirstRunEnd + 1, kLastSequentialTitle);
        write(SupplementalFile2, line.View());
    }

    if (choices.comments && AnyFilled(animal, DogField::CommentLine, 1, 4)) {
        RecordLine line(buffer, name);
        for (int32_t comment = 1; comment <= 4; ++comment)
            line.Text(animal.TextView(DogField::CommentLine, comment));
        write(CommentFile, line.View());
    }

    // Each filled notation gets its own line and gaps are passed over, so notations 1 and 5 give
    // two lines, without their slot numbers.
    for (int32_t notation = 1; notation <= 30; ++notation) {
        const std::string_view text = animal.TextView(DogField::Notation, notation);
        if (!text.empty())
            write(NotationFile, RecordLine(buffer, name).Text(text).View());
    }
}
