#include "exchange/sequential/sequential_records.h"

#include "exchange/quote_field.h"
#include "model/breed_settings.h"
#include "model/dog.h"
#include "model/title_place.h"

#include <charconv>

namespace {

// A record line under construction: fields joined by commas.
class RecordLine {
public:
    explicit RecordLine(std::string_view name)
    {
        line_.reserve(256); // most lines fit: no growing on the way
        Text(name);
    }

    RecordLine& Text(std::string_view text)
    {
        Separate();
        AppendQuotedField(line_, text);
        return *this;
    }
    RecordLine& Number(int32_t number)
    {
        char digits[12];
        const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        return Raw(std::string_view(digits, static_cast<size_t>(end - digits)));
    }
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
    std::string Take() { return std::move(line_); }

private:
    void Separate()
    {
        if (!first_)
            line_ += ',';
        first_ = false;
    }

    std::string line_;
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

template <typename Getter>
bool AnyFilled(int32_t first, int32_t last, Getter get)
{
    for (int32_t which = first; which <= last; ++which) {
        if (!get(which).empty())
            return true;
    }
    return false;
}

bool HasSupplementalData(const TDog& animal)
{
    return AnyFilled(1, 4, [&](int32_t line) { return animal.GetBreeder(line); }) ||
           AnyFilled(1, 4, [&](int32_t line) { return animal.GetOwner(line); }) || !animal.GetICountry().empty() ||
           !animal.GetRegNumber().empty() || !animal.GetDescription().empty() || animal.GetDeathDate() != kNoDate ||
           !animal.GetCauseDeath().empty();
}

bool HasSecondSupplement(const TDog& animal)
{
    if (AnyFilled(1, 6, [&](int32_t clearance) { return animal.GetClearance(clearance); }))
        return true;
    for (int32_t title = kAnimalFileLastTitle + 1; title <= kLastSequentialTitle; ++title) {
        if (animal.GetTitleDate(title) > 0)
            return true;
    }
    return false;
}

} // namespace

std::vector<std::string> TitleSetupLines(const BreedSettings& settings)
{
    std::vector<std::string> lines;
    lines.emplace_back(settings.IsAKCChanged() ? kTitlesCustomized : kTitlesAKCStandard);
    for (int title = 1; title <= kBreedTitles; ++title)
        lines.push_back(TitleDefinition(settings.GetTitleAbbr(title), settings.GetTitleName(title),
                                        TitlePlaceWords[settings.GetTitlePlace(title)]));
    for (int heading = 1; heading <= kMedicalHeadings; ++heading)
        lines.push_back(settings.GetMedHeading(heading));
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
    return settings.GetBreedFullName() + kSequentialHeadings.at(fileNumber);
}

void AnimalRecordLines(const TDog& animal, std::string_view sireName, std::string_view damName,
                       const SequentialRecordChoices& choices, SequentialLines& lines)
{
    const std::string name = animal.GetName();
    lines[AnimalFile].push_back(RecordLine(name)
                                    .Text(animal.GetAKC())
                                    .Raw(std::string(1, animal.GetSex()))
                                    .Raw(animal.GetBirthDate(kSequentialDateMask))
                                    .Text(sireName)
                                    .Text(damName)
                                    .TitleDates(animal, 0, kAnimalFileLastTitle)
                                    .Number(animal.GetReliability())
                                    .Text(animal.GetOtherBody())
                                    .Text(animal.GetOtherReg())
                                    .Text(choices.microchip ? animal.GetMicroChip() : std::string())
                                    .Text(animal.GetDNAIdent())
                                    .Text(animal.GetPhotoName())
                                    .Take());

    for (int32_t alias = 0; alias < animal.GetAliasCount(); ++alias)
        lines[AliasFile].push_back(RecordLine(name).Text(animal.GetAliasName(alias)).Take());

    if (AnyFilled(1, 25, [&](int32_t country) { return animal.GetCountry(country); })) {
        RecordLine line(name);
        for (int32_t country = 1; country <= 25; ++country)
            line.Text(animal.GetCountry(country));
        lines[ForeignTitleFile].push_back(line.Take());
    }

    if (HasSupplementalData(animal)) {
        RecordLine line(name);
        line.Text(animal.GetICountry())
            .Text(animal.GetRegNumber())
            .Text(animal.GetDescription())
            .Text(animal.GetBreeder(1))
            .Raw(animal.GetDeathDate(kSequentialDateMask))
            .Text(animal.GetCauseDeath());
        for (int32_t breeder = 2; breeder <= 4; ++breeder)
            line.Text(animal.GetBreeder(breeder));
        for (int32_t owner = 1; owner <= 4; ++owner)
            line.Text(animal.GetOwner(owner));
        lines[SupplementalFile1].push_back(line.Take());
    }

    if (HasSecondSupplement(animal)) {
        RecordLine line(name);
        for (int32_t clearance = 1; clearance <= kSupplementalFirstClearances; ++clearance)
            line.Text(animal.GetClearance(clearance));
        line.TitleDates(animal, kAnimalFileLastTitle + 1, kSupplementalFirstRunEnd);
        for (int32_t clearance = kSupplementalFirstClearances + 1; clearance <= 6; ++clearance)
            line.Text(animal.GetClearance(clearance));
        line.TitleDates(animal, kSupplementalFirstRunEnd + 1, kLastSequentialTitle);
        lines[SupplementalFile2].push_back(line.Take());
    }

    if (choices.comments && AnyFilled(1, 4, [&](int32_t comment) { return animal.GetCommentLine(comment); })) {
        RecordLine line(name);
        for (int32_t comment = 1; comment <= 4; ++comment)
            line.Text(animal.GetCommentLine(comment));
        lines[CommentFile].push_back(line.Take());
    }

    for (int32_t notation = 1; notation <= 30; ++notation) {
        const std::string text = animal.GetNotation(notation);
        if (!text.empty())
            lines[NotationFile].push_back(RecordLine(name).Text(text).Take());
    }
}
