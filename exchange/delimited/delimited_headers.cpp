/*
 * Turns column kinds into header texts and header texts back into column kinds. HeaderText picks
 * the text for a column from fixed wording, the date masks, the sex letters and the breed
 * settings; HeaderMatcher calls it once for each column it knows and later compares whole texts.
 * OfferedColumns lists the columns to choose from, which are fewer than those the matcher
 * recognises. Changing a wording here means that files carrying the old one no longer match.
 */
#include "exchange/delimited/delimited_headers.h"

#include "model/breed_settings.h"
#include "model/common_routines.h"

namespace {

// The mask goes in as it stands, so "Birth" with "mm/dd/yyyy" gives "Birth (mm/dd/yyyy)". The same
// field under another mask is therefore a different header.
std::string InBrackets(std::string_view name, std::string_view mask)
{
    return std::string(name) + " (" + std::string(mask) + ")";
}

// Title "CH" with "yyyymm" gives "CH Date (yyyymm)". Renaming the abbreviation in the settings
// changes the header with it.
std::string TitleDateName(const BreedSettings& settings, int title, std::string_view mask)
{
    return InBrackets(settings.GetTitleAbbr(title) + " Date", mask);
}

// Lookup order of the kinds without a number; the medical headings, the
// title dates and "Empty Field" follow them.
constexpr DelimitedField kLastFixedField = DelimitedField::Owner;

} // namespace

HeaderMasks CurrentHeaderMasks()
{
    // Filled by position, so the order must follow the members of HeaderMasks: short, long, short
    // without day, long without day, male letter, female letter.
    return {ShortDateMask,     LongDateMask,           ShortDateMaskNoDay,
            LongDateMaskNoDay, SexLetters[MaleLetter], SexLetters[FemaleLetter]};
}

std::string BreedNameHeader()
{
    return "Breed Name";
}
std::string AnimalIdHeader()
{
    return "Animal Internal ID Number";
}
std::string AnimalNameHeader()
{
    return "Animal Name";
}
std::string AnimalTitledNameHeader()
{
    return "Animal Titled Name";
}
std::string BeforeTitlesHeader()
{
    return "Before Printing Titles";
}
std::string AfterTitlesHeader()
{
    return "After Printing Titles";
}
std::string UnderTitlesHeader()
{
    return "Under Printing Titles";
}
// The letters are fixed here, whatever letters the data set uses; SexLettersHeader is the form
// that follows the data set.
std::string SexMFHeader()
{
    return "Sex (M/F)";
}

std::string SexLettersHeader(const HeaderMasks& masks)
{
    // Each letter is made a string of length one, because adding a char to a literal would move a
    // pointer instead of joining text. Letters R and T give "Sex (R/T)".
    return "Sex (" + std::string(1, masks.maleLetter) + "/" + std::string(1, masks.femaleLetter) + ")";
}

std::string BirthShortDateHeader(const HeaderMasks& masks)
{
    return InBrackets("Birth", masks.shortDateMask);
}
std::string BirthLongDateHeader(const HeaderMasks& masks)
{
    return InBrackets("Birth", masks.longDateMask);
}
// The digit forms take no masks, so their headers read the same under any date setting.
std::string BirthDigitsHeader()
{
    return "Birth (yyyymmdd)";
}
std::string DeathShortDateHeader(const HeaderMasks& masks)
{
    return InBrackets("Death", masks.shortDateMask);
}
std::string DeathLongDateHeader(const HeaderMasks& masks)
{
    return InBrackets("Death", masks.longDateMask);
}
std::string DeathDigitsHeader()
{
    return "Death (yyyymmdd)";
}
std::string CauseOfDeathHeader()
{
    return "Cause of Death";
}
std::string RegisteringBodyHeader()
{
    return "Registering Body";
}
std::string RegistrationHeader()
{
    return "Registration #";
}
std::string AltRegisteringBodyHeader()
{
    return "Alternate Registering Body";
}
std::string AltRegistrationHeader()
{
    return "Alternate Registration #";
}
std::string OriginalCountryHeader()
{
    return "Original Country";
}
std::string OriginalRegistrationHeader()
{
    return "Original Registration #";
}

// Publication dates go by month: the masks used are the ones without a day, and the digit form has
// six places where birth and death have eight.
std::string PubDateShortHeader(const HeaderMasks& masks)
{
    return InBrackets("Publication Date", masks.shortDateMaskNoDay);
}

std::string PubDateLongHeader(const HeaderMasks& masks)
{
    return InBrackets("Publication Date", masks.longDateMaskNoDay);
}

std::string PubDateDigitsHeader()
{
    return "Publication Date (yyyymm)";
}
std::string DescriptionHeader()
{
    return "Description";
}
std::string MicrochipHeader()
{
    return "Microchip";
}
std::string DnaIdentHeader()
{
    return "DNA Identification";
}
// The texts for the parents repeat the animal's own with "Sire's" or "Dam's" in front, which keeps
// them apart under exact comparison.
std::string SireIdHeader()
{
    return "Sire's Internal ID Number";
}
std::string SireNameHeader()
{
    return "Sire's Name";
}
std::string SireTitledNameHeader()
{
    return "Sire's Titled Name";
}
std::string SireRegisteringBodyHeader()
{
    return "Sire's Registering Body";
}
std::string SireRegistrationHeader()
{
    return "Sire's Registration #";
}

std::string SirePubDateShortHeader(const HeaderMasks& masks)
{
    return InBrackets("Sire's Publication Date", masks.shortDateMaskNoDay);
}

std::string SirePubDateLongHeader(const HeaderMasks& masks)
{
    return InBrackets("Sire's Publication Date", masks.longDateMaskNoDay);
}

std::string SirePubDateDigitsHeader()
{
    return "Sire's Publication Date (yyyymm)";
}
std::string DamIdHeader()
{
    return "Dam's Internal ID Number";
}
std::string DamNameHeader()
{
    return "Dam's Name";
}
std::string DamTitledNameHeader()
{
    return "Dam's Titled Name";
}
std::string DamRegisteringBodyHeader()
{
    return "Dam's Registering Body";
}
std::string DamRegistrationHeader()
{
    return "Dam's Registration #";
}

std::string DamPubDateShortHeader(const HeaderMasks& masks)
{
    return InBrackets("Dam's Publication Date", masks.shortDateMaskNoDay);
}

std::string DamPubDateLongHeader(const HeaderMasks& masks)
{
    return InBrackets("Dam's Publication Date", masks.longDateMaskNoDay);
}

std::string DamPubDateDigitsHeader()
{
    return "Dam's Publication Date (yyyymm)";
}
std::string BreederHeader()
{
    return "Breeder";
}
std::string OwnerHeader()
{
    return "Owner";
}

// The title is a number from 1 to kBreedTitles; like publication dates, title dates use the masks
// without a day.
std::string TitleDateShortHeader(const BreedSettings& settings, int title, const HeaderMasks& masks)
{
    return TitleDateName(settings, title, masks.shortDateMaskNoDay);
}

std::string TitleDateLongHeader(const BreedSettings& settings, int title, const HeaderMasks& masks)
{
    return TitleDateName(settings, title, masks.longDateMaskNoDay);
}

std::string TitleDateDigitsHeader(const BreedSettings& settings, int title)
{
    return TitleDateName(settings, title, "yyyymm");
}

// The heading is used bare, with nothing to mark it as medical, so it may read the same as a fixed
// header. HeaderMatcher settles that by its order.
std::string MedicalHeadingHeader(const BreedSettings& settings, int heading)
{
    return settings.GetMedHeading(heading);
}
std::string EmptyFieldHeader()
{
    return "Empty Field";
}

// The number of a column matters only for medical headings and title dates; the other kinds ignore
// it. The matcher is filled through this function too, so a column is recognised by exactly the
// text it is given here.
std::string HeaderText(DelimitedColumn column, const BreedSettings& settings, const HeaderMasks& masks)
{
    using enum DelimitedField;
    // There is no default branch, so a compiler can warn when a new kind has no case.
    switch (column.field) {
    case BreedName:
        return BreedNameHeader();
    case AnimalId:
        return AnimalIdHeader();
    case AnimalName:
        return AnimalNameHeader();
    case AnimalTitledName:
        return AnimalTitledNameHeader();
    case BeforeTitles:
        return BeforeTitlesHeader();
    case AfterTitles:
        return AfterTitlesHeader();
    case UnderTitles:
        return UnderTitlesHeader();
    case SexMF:
        return SexMFHeader();
    case DataSetSexLetters:
        return SexLettersHeader(masks);
    case BirthShortDate:
        return BirthShortDateHeader(masks);
    case BirthLongDate:
        return BirthLongDateHeader(masks);
    case BirthDigits:
        return BirthDigitsHeader();
    case DeathShortDate:
        return DeathShortDateHeader(masks);
    case DeathLongDate:
        return DeathLongDateHeader(masks);
    case DeathDigits:
        return DeathDigitsHeader();
    case CauseOfDeath:
        return CauseOfDeathHeader();
    case RegisteringBody:
        return RegisteringBodyHeader();
    case Registration:
        return RegistrationHeader();
    case AltRegisteringBody:
        return AltRegisteringBodyHeader();
    case AltRegistration:
        return AltRegistrationHeader();
    case OriginalCountry:
        return OriginalCountryHeader();
    case OriginalRegistration:
        return OriginalRegistrationHeader();
    case PubDateShort:
        return PubDateShortHeader(masks);
    case PubDateLong:
        return PubDateLongHeader(masks);
    case PubDateDigits:
        return PubDateDigitsHeader();
    case Description:
        return DescriptionHeader();
    case Microchip:
        return MicrochipHeader();
    case DnaIdent:
        return DnaIdentHeader();
    case SireId:
        return SireIdHeader();
    case SireName:
        return SireNameHeader();
    case SireTitledName:
        return SireTitledNameHeader();
    case SireRegisteringBody:
        return SireRegisteringBodyHeader();
    case SireRegistration:
        return SireRegistrationHeader();
    case SirePubDateShort:
        return SirePubDateShortHeader(masks);
    case SirePubDateLong:
        return SirePubDateLongHeader(masks);
    case SirePubDateDigits:
        return SirePubDateDigitsHeader();
    case DamId:
        return DamIdHeader();
    case DamName:
        return DamNameHeader();
    case DamTitledName:
        return DamTitledNameHeader();
    case DamRegisteringBody:
        return DamRegisteringBodyHeader();
    case DamRegistration:
        return DamRegistrationHeader();
    case DamPubDateShort:
        return DamPubDateShortHeader(masks);
    case DamPubDateLong:
        return DamPubDateLongHeader(masks);
    case DamPubDateDigits:
        return DamPubDateDigitsHeader();
    case Breeder:
        return BreederHeader();
    case Owner:
        return OwnerHeader();
    case MedicalHeading:
        return MedicalHeadingHeader(settings, column.number);
    case TitleDateShort:
        return TitleDateShortHeader(settings, column.number, masks);
    case TitleDateLong:
        return TitleDateLongHeader(settings, column.number, masks);
    case TitleDateDigits:
        return TitleDateDigitsHeader(settings, column.number);
    case EmptyField:
        return EmptyFieldHeader();
    // A column that matched nothing has no text of its own.
    case Unmatched:
        return {};
    }
    // Reached only by a value outside the enumeration.
    return {};
}

// Settings and masks are read once, here; a change to either needs a new matcher. The order of
// adding is the order of the search, and the first equal text wins. A medical heading called
// "Breeder" is thus read as the fixed Breeder column, and of two titles with the same abbreviation
// the lower number is found.
HeaderMatcher::HeaderMatcher(const BreedSettings& settings, const HeaderMasks& masks)
{
    const auto add = [&](DelimitedField field, int number = 0) {
        const DelimitedColumn column{field, number};
        names_.emplace_back(HeaderText(column, settings, masks), column);
    };
    // Counts through the enumeration from 0, so the kinds up to Owner must stay without gaps and
    // without numbered kinds among them. A fixed kind placed after Owner would not be added. Where
    // two date masks are equal, their headers are too, and the kind that stands earlier is found.
    for (int field = 0; field <= static_cast<int>(kLastFixedField); ++field)
        add(static_cast<DelimitedField>(field));
    for (int heading = 1; heading <= kMedicalHeadings; ++heading) {
        // An unused heading has an empty text and would otherwise catch every column with an empty
        // header.
        if (!settings.GetMedHeading(heading).empty())
            add(DelimitedField::MedicalHeading, heading);
    }
    for (int title = 1; title <= kBreedTitles; ++title) {
        // Without an abbreviation the three texts would begin with " Date" and name no title.
        if (settings.GetTitleAbbr(title).empty())
            continue;
        add(DelimitedField::TitleDateShort, title);
        add(DelimitedField::TitleDateLong, title);
        add(DelimitedField::TitleDateDigits, title);
    }
    // Added last, so a medical heading that reads "Empty Field" is preferred to it.
    add(DelimitedField::EmptyField);
}

DelimitedColumn HeaderMatcher::Match(std::string_view header) const
{
    // The comparison is exact: case, spaces and the mask in the brackets all count. "birth
    // (yyyymmdd)" does not match "Birth (yyyymmdd)", and nothing is trimmed here.
    for (const auto& [name, column] : names_) {
        if (name == header)
            return column;
    }
    // An unknown header is no error; the caller gets a default column.
    return {};
}

// The order of the result is the order of this code, not of the enumeration: Microchip and DNA
// Identification come right after the cause of death. Leaving a column out here does not stop
// HeaderMatcher from recognising it in a file.
std::vector<DelimitedColumn> OfferedColumns(const BreedSettings& settings, const HeaderMasks& masks)
{
    using enum DelimitedField;
    std::vector<DelimitedColumn> columns;
    const auto add = [&](std::initializer_list<DelimitedField> fields) {
        // These kinds carry no number, so 0 is put in, as the matcher does for them.
        for (const DelimitedField field : fields)
            columns.push_back({field, 0});
    };
    add({BreedName, AnimalId, AnimalName, AnimalTitledName, BeforeTitles, AfterTitles, UnderTitles});
    // With M and F as the data set's letters both sex headers would read "Sex (M/F)", so only the
    // one that follows the data set is offered. The male letter alone decides.
    if (masks.maleLetter != 'M')
        add({SexMF});
    add({DataSetSexLetters, BirthShortDate, BirthLongDate, BirthDigits, DeathShortDate, DeathLongDate, DeathDigits,
         CauseOfDeath, Microchip, DnaIdent, RegisteringBody, Registration});
    // The alternate registration is offered only where the settings have dual registration; the
    // matcher knows its headers in either case.
    if (settings.IsDualReg())
        add({AltRegisteringBody, AltRegistration});
    add({OriginalCountry,
         OriginalRegistration,
         PubDateShort,
         PubDateLong,
         PubDateDigits,
         Description,
         SireId,
         SireName,
         SireTitledName,
         SireRegisteringBody,
         SireRegistration,
         SirePubDateShort,
         SirePubDateLong,
         SirePubDateDigits,
         DamId,
         DamName,
         DamTitledName,
         DamRegisteringBody,
         DamRegistration,
         DamPubDateShort,
         DamPubDateLong,
         DamPubDateDigits,
         Breeder,
         Owner});
    // Headings count from 1 up to and including kMedicalHeadings; the number is kept in the column
    // so that HeaderText can fetch the text again.
    for (int heading = 1; heading <= kMedicalHeadings; ++heading) {
        if (!settings.GetMedHeading(heading).empty())
            columns.push_back({MedicalHeading, heading});
    }
    for (int title = 1; title <= kBreedTitles; ++title) {
        if (settings.GetTitleAbbr(title).empty())
            continue;
        // Two forms are offered for a title, short and long. The digit form is left out of the
        // choice, though the matcher accepts it: "CH Date (yyyymm)" in a file is still found.
        columns.push_back({TitleDateShort, title});
        columns.push_back({TitleDateLong, title});
    }
    // Closes the list, after however many headings and titles the settings gave.
    add({EmptyField});
    return columns;
}
