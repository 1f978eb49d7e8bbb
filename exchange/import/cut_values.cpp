/*
 * Shortens imported values to the length of their field and keeps a count of the cuts for each
 * field. Fit is called for each value during the import, and WriteReport afterwards turns the
 * counts into lines of the report.
 */
#include "exchange/import/cut_values.h"

#include "exchange/import/import_animals.h"
#include "model/text_basics.h"
#include "reports/line_sink.h"

#include <string>

namespace {

// The field as the import's columns name it.
const char* CutFieldLabel(DogField field)
{
    // Fields without a label of their own are reported as "Field".
    switch (field) {
    case DogField::OtherBody:
        return "Alternate Registering Body";
    case DogField::OtherReg:
        return "Alternate Registration #";
    case DogField::Country:
        return "Foreign Title Country";
    case DogField::ICountry:
        return "Original Country";
    case DogField::RegNumber:
        return "Original Registration #";
    case DogField::Description:
        return "Description";
    case DogField::CauseDeath:
        return "Cause of Death";
    case DogField::Breeder:
        return "Breeder";
    case DogField::Owner:
        return "Owner";
    case DogField::Clearance:
        return "Clearance";
    case DogField::CommentLine:
        return "Comment";
    case DogField::Notation:
        return "Notation";
    case DogField::MicroChip:
        return "Microchip";
    case DogField::DNAIdent:
        return "DNA Identification";
    case DogField::PhotoName:
        return "Photo Name";
    default:
        return "Field";
    }
}

// 1644 as "1,644".
std::string GroupedCount(int64_t count)
{
    std::string digits = std::to_string(count);
    // Works from the right, so an inserted comma does not shift the places still to come: 1234567
    // becomes 1234,567 and then 1,234,567.
    for (size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, 1, ',');
    return digits;
}

} // namespace

std::string_view CutValues::Fit(DogField field, std::string_view value)
{
    const std::string_view trimmed = TrimText(value);
    const size_t places = Layout(field).places;
    // Measured after trimming, so a value that is too long only through its outer blanks is not
    // counted as cut.
    if (trimmed.size() <= places)
        return trimmed;
    ++counts_[static_cast<size_t>(field)];
    // The cut may fall just behind a blank: "Champion of" at 9 places leaves "Champion ", which
    // becomes "Champion".
    return TrimText(trimmed.substr(0, places));
}

void CutValues::WriteReport(LineSink& report) const
{
    bool any = false;
    for (size_t field = 0; field < counts_.size(); ++field) {
        const int64_t count = counts_[field];
        if (count == 0)
            continue;
        // The index is the field's enumerator value, as in Fit, so the lines come in the order of
        // the enumeration.
        const auto which = static_cast<DogField>(field);
        report.WriteLine(std::string(CutFieldLabel(which)) + ": " + GroupedCount(count) +
                         (count == 1 ? " value cut to " : " values cut to ") + std::to_string(Layout(which).places) +
                         " characters");
        any = true;
    }
    if (any)
        WriteImportSeparator(report);
}
