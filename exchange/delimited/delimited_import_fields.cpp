/*
 * Lists the program fields that a file's columns can feed, and handles the six date formats of
 * birth and death dates. A format is an index from 0 to 5 into one table, from which its shown
 * text and its conversion mask are both built. DateFormatOfHeader goes the other way: it tries
 * each format's text against a column name until one fits.
 */
#include "exchange/delimited/delimited_import_fields.h"

#include "model/breed_settings.h"
#include "model/text_basics.h"

#include <array>
#include <cstring>

namespace {

// '/' stands for the separator.
constexpr std::array<const char*, kDelimitedDateFormats> kDateFormats = {"mm/dd/yyyy", "mm/dd/yy",    "dd/mm/yyyy",
                                                                         "dd/mm/yy",   "dd/NNN/yyyy", "dd/NNN/yy"};

const char* FormatOf(int format)
{
    // An index outside 0 to 5 throws std::out_of_range; a negative one turns into a huge size_t
    // and throws as well.
    return kDateFormats.at(static_cast<size_t>(format));
}

} // namespace

std::vector<DelimitedColumn> ImportFieldColumns(const BreedSettings& settings)
{
    using enum DelimitedField;
    std::vector<DelimitedColumn> columns;
    const auto add = [&columns](DelimitedField field, int number = 0) { columns.push_back({field, number}); };
    for (const DelimitedField field :
         {AnimalName, DataSetSexLetters, BirthShortDate, DeathShortDate, CauseOfDeath, Registration})
        add(field);
    if (settings.IsDualReg()) {
        add(AltRegisteringBody);
        add(AltRegistration);
    }
    for (const DelimitedField field :
         {OriginalCountry, OriginalRegistration, PubDateShort, Description, Microchip, DnaIdent, SireName,
          SireRegistration, SirePubDateShort, DamName, DamRegistration, DamPubDateShort, Breeder, Owner})
        add(field);
    for (int heading = 1; heading <= 6; ++heading) {
        if (!settings.GetMedHeading(heading).empty())
            add(MedicalHeading, heading);
    }
    for (int title = 1; title <= 63; ++title) {
        if (!settings.GetTitleAbbr(title).empty())
            add(TitleDateShort, title);
    }
    return columns;
}

bool TakesNameCase(DelimitedColumn column)
{
    using enum DelimitedField;
    switch (column.field) {
    case AnimalName:
    case SireName:
    case DamName:
    case Breeder:
    case Owner:
    case Description:
        return true;
    default:
        return false;
    }
}

std::string DateFormatText(int format, char separator)
{
    std::string text = FormatOf(format);
    for (char& ch : text) {
        if (ch == '/')
            ch = separator;
    }
    return text;
}

// Format 3 with '.' gives "dd.mm.yy", and with '/' it gives "dd\/mm\/yy". The slash is escaped
// too, because a bare one in a mask stands for the regional separator.
std::string DateFormatMask(int format, char separator)
{
    std::string mask;
    for (const char* ch = FormatOf(format); *ch != '\0'; ++ch) {
        if (*ch != '/') {
            mask += *ch;
            continue;
        }
        // A separator that is a mask letter or the escape is written escaped.
        if (std::strchr("DdMmYyNn/\\", separator) != nullptr)
            mask += '\\';
        mask += separator;
    }
    return mask;
}

std::optional<DateFormatChoice> DateFormatOfHeader(const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        if (!name.starts_with("Birth (") && !name.starts_with("Death ("))
            continue;
        // This also keeps the length below from wrapping round: the bare prefix "Birth (" ends in
        // '(' and is dropped here, so a name that passes has at least 8 characters.
        if (name.back() != ')')
            continue;
        // Every format has its first separator after two letters.
        const std::string named = UpperAscii(std::string_view(name).substr(7, name.size() - 8));
        if (named.size() < 3)
            continue;
        for (int format = 0; format < kDelimitedDateFormats; ++format) {
            // The third character is taken as the separator and the whole text must then agree.
            // "DD.MM.YY" gives '.' and fits format 3, while "DD-MM.YY" fits none and the search
            // goes on with the next name.
            if (named == UpperAscii(DateFormatText(format, named[2])))
                return DateFormatChoice{format, named[2]};
        }
    }
    return std::nullopt;
}
