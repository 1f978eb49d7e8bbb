/*
 * Turns the values of the search dialog into a criterion for CheckAnimalForInclusion and a title
 * for the report. SetSearchCriteria copies the kind, then a switch fills the fields which that
 * kind uses. The date helpers set bounds and title together, because both depend on which fields
 * were left empty.
 */
#include "reports/search_criteria.h"

#include "model/common_routines.h"
#include "model/date_picture.h"
#include "model/text_basics.h"

#include <array>

namespace {

// Indexed by MissingItem, so the order must follow that enum; items 6 and 7, country and
// registration of origin, share one title.
constexpr std::array<const char*, 12> kMissingTitles = {
    "Parent Data", "Sex Data",    "Registration Data", "Birth Date", "Date of Death",  "Cause of Death",
    "Import Data", "Import Data", "Breeder Data",      "Owner Data", "Dual Reg. Body", "Dual Reg. Data"};

std::string DayText(STDate date)
{
    // A day number that decodes to year 0 has no date to print, so the blanked mask stands in its
    // place.
    DateParts parts;
    DecodeDayNumber(date, parts.day, parts.month, parts.year);
    if (parts.year == 0)
        return BlankedDateMask(ShortDateMask, SystemDateLocale);
    return FormatDateByMask(parts, ShortDateMask, SystemDateLocale, false);
}

std::string MonthText(PubDate date)
{
    return PubDate_To_String(date, ShortDateMaskNoDay, false);
}

// The prefix of a text kind's title; null for the other kinds.
const char* TextTitlePrefix(int32_t kind)
{
    switch (kind) {
    case SearchName:
        return "Animals with Names containing ";
    case SearchComments:
        return "Animals with Comments containing ";
    case SearchDescription:
        return "Animals with Description containing ";
    case SearchNotes:
        return "Animals with Notes containing ";
    case SearchBreeder:
        return "Animals with Breeder's Name containing ";
    case SearchOwner:
        return "Animals with Owner's Name containing ";
    case SearchRegistration:
        return "Animals with Registration starting with ";
    case SearchOriginCountry:
        return "Animals with Country of Origin of ";
    case SearchOriginReg:
        return "Animals with Original Country Reg. starting with ";
    case SearchPhotoName:
        return "Animals with Photo name starting with ";
    case SearchMicroChip:
        return "Animals with Microchip starting with ";
    case SearchDNAIdent:
        return "Animals with DNA Identifier starting with ";
    case SearchDualBody:
        return "Animals with Dual Reg. Body ";
    case SearchDualReg:
        return "Animals with Dual Reg. starting with ";
    default:
        return nullptr;
    }
}

std::string TextTitle(const SearchDialogValues& values)
{
    // Handled first because TextTitlePrefix returns null for this kind, and a std::string must not
    // be built from null. The caller lets in no other kind without a prefix.
    if (values.kind == SearchForeignCountry)
        return "Animals with " + values.foreignTitleName + " in " +
               (values.anyInformation ? std::string("any foreign country") : values.text);
    std::string title = TextTitlePrefix(values.kind);
    // A name search keeps its text even with anyInformation set. For the other kinds the text
    // gives way: a breeder search reads "Animals with Breeder's Name containing any information",
    // a dual body search "Animals with Dual Reg. Body known".
    if (!values.anyInformation || values.kind == SearchName)
        return title + values.text;
    const bool known = values.kind == SearchOriginCountry || values.kind == SearchDualBody;
    return title + (known ? "known" : "any information");
}

void SetBirthBounds(const SearchDialogValues& values, SearchSetting& setting)
{
    STDate from = values.born1;
    STDate to = values.born2;
    // An empty lower field means from the first day, an empty upper one that single day: 100 and
    // empty gives 100 to 100, empty and 100 gives 0 to 100, both empty gives 0 to 876581.
    if (from == kNoDate) {
        from = kFirstBirthField;
        setting.title = "Animals Born before " + DayText(to);
        if (to == kNoDate) {
            to = kLastBirthField;
            setting.title = "Animals with known Birth Dates";
        }
    } else if (to == kNoDate) {
        to = from;
        setting.title = "Animals Born on " + DayText(from);
    } else {
        setting.title = "Animals Born between " + DayText(from) + " and " + DayText(to);
    }
    // The filled-in bounds go back to the birth fields as well as into the criterion, so the
    // dialog can show the range that is searched.
    setting.born1 = from;
    setting.born2 = to;
    setting.criterion.SearchBornFrom = from;
    setting.criterion.SearchBornTo = to;
}

void SetPublicationBounds(const SearchDialogValues& values, STDate today, SearchSetting& setting)
{
    PubDate from = values.published1;
    PubDate to = values.published2;
    if (from == kPubDateNone && to == kPubDateNone) {
        from = kPubDateHeld;
        to = STDate_To_PubDate(today);
    } else if (from == kPubDateNone) {
        from = kPubDateHeld;
    }
    const bool titles = values.kind == SearchTitleDate;
    // An upper date below the lower one narrows the search to the lower date's month: March 1990
    // to January 1990 is searched and titled as March 1990 alone.
    if (to < from) {
        to = from;
        setting.title = (titles ? "Animals Awarded Tities in " : "Animals Published in ") + MonthText(from);
    } else if (from == kPubDateHeld) {
        setting.title = (titles ? "Animals Awarded Titles before " : "Animals Published before ") + MonthText(to);
    } else {
        setting.title = (titles ? "Animals Awarded Titles between " : "Animals Published between ") + MonthText(from) +
                        " and " + MonthText(to);
    }
    setting.criterion.SearchPubFrom = from;
    setting.criterion.SearchPubTo = to;
}

std::string ClearanceTitle(const std::vector<std::string>& headings)
{
    std::string title = "Animals with ";
    // Headings A and B give "Animals with A, B"; without headings only the opening words remain.
    for (size_t which = 0; which < headings.size(); ++which)
        title += (which > 0 ? ", " : "") + headings[which];
    return title;
}

} // namespace

SearchSetting SetSearchCriteria(const SearchDialogValues& values, STDate today)
{
    SearchSetting setting;
    SearchCriterion& criterion = setting.criterion;
    criterion.SearchMissingType = values.missing;
    criterion.SearchType = values.kind;
    // For kinds other than the birth date these stay as entered; SetBirthBounds overwrites them.
    setting.born1 = values.born1;
    setting.born2 = values.born2;
    switch (values.kind) {
    case SearchEveryAnimal:
        setting.title = "All Animals";
        break;
    case SearchClearance:
        criterion.SearchClearances = values.clearances;
        setting.title = ClearanceTitle(values.tickedClearanceHeadings);
        break;
    case SearchBirthDate:
        SetBirthBounds(values, setting);
        break;
    case SearchTitleDate:
        criterion.SearchTitles = values.titles;
        SetPublicationBounds(values, today, setting);
        break;
    case SearchPublication:
        if (!values.noStudBook)
            SetPublicationBounds(values, today, setting);
        break;
    case SearchMissing:
        // A number outside the table sets no title; IsMissing then answers false for every animal.
        if (values.missing >= 0 && values.missing < static_cast<int32_t>(kMissingTitles.size()))
            setting.title = std::string("Animals with missing ") + kMissingTitles[static_cast<size_t>(values.missing)];
        break;
    default:
        // Kinds with a text field put their text into the criterion. A number that is no kind
        // leaves both title and text empty.
        if (TextTitlePrefix(values.kind) != nullptr || values.kind == SearchForeignCountry) {
            criterion.SearchText = values.text;
            setting.title = TextTitle(values);
        }
        break;
    }
    criterion.SearchCaseSensitive = values.caseSensitiveShown && values.caseSensitive;
    // Folding comes after TextTitle has used the text, so the title keeps the letter case that was
    // typed.
    if (!criterion.SearchCaseSensitive)
        criterion.SearchText = UpperAscii(criterion.SearchText);
    return setting;
}
