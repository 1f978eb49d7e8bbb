// Data_Field_Headers: the column names of delimited files, shared by the
// delimited export, which writes them as its header line and decides each
// column's value by its name, and the delimited import, which offers them as
// the program's fields. Names that hold a date mask or a sex letter are built
// from the masks and letters in force when they are asked for, so a file
// written under other regional settings names other columns.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class BreedSettings;

// The run-time pieces of the names.
struct HeaderMasks {
    std::string shortDateMask;
    std::string longDateMask;
    std::string shortDateMaskNoDay;
    std::string longDateMaskNoDay;
    char maleLetter = 'D';
    char femaleLetter = 'B';
};

// The program's date masks and sex letters as they are now.
HeaderMasks CurrentHeaderMasks();

std::string BreedNameHeader();
std::string AnimalIdHeader();
std::string AnimalNameHeader();
std::string AnimalTitledNameHeader();
std::string BeforeTitlesHeader();
std::string AfterTitlesHeader();
std::string UnderTitlesHeader();
std::string SexMFHeader();
std::string SexLettersHeader(const HeaderMasks& masks);
std::string BirthShortDateHeader(const HeaderMasks& masks);
std::string BirthLongDateHeader(const HeaderMasks& masks);
std::string BirthDigitsHeader();
std::string DeathShortDateHeader(const HeaderMasks& masks);
std::string DeathLongDateHeader(const HeaderMasks& masks);
std::string DeathDigitsHeader();
std::string CauseOfDeathHeader();
std::string RegisteringBodyHeader();
std::string RegistrationHeader();
std::string AltRegisteringBodyHeader();
std::string AltRegistrationHeader();
std::string OriginalCountryHeader();
std::string OriginalRegistrationHeader();
std::string PubDateShortHeader(const HeaderMasks& masks);
std::string PubDateLongHeader(const HeaderMasks& masks);
std::string PubDateDigitsHeader();
std::string DescriptionHeader();
std::string MicrochipHeader();
std::string DnaIdentHeader();
std::string SireIdHeader();
std::string SireNameHeader();
std::string SireTitledNameHeader();
std::string SireRegisteringBodyHeader();
std::string SireRegistrationHeader();
std::string SirePubDateShortHeader(const HeaderMasks& masks);
std::string SirePubDateLongHeader(const HeaderMasks& masks);
std::string SirePubDateDigitsHeader();
std::string DamIdHeader();
std::string DamNameHeader();
std::string DamTitledNameHeader();
std::string DamRegisteringBodyHeader();
std::string DamRegistrationHeader();
std::string DamPubDateShortHeader(const HeaderMasks& masks);
std::string DamPubDateLongHeader(const HeaderMasks& masks);
std::string DamPubDateDigitsHeader();
std::string BreederHeader();
std::string OwnerHeader();
// Titles 1..63, headings 1..6.
std::string TitleDateShortHeader(const BreedSettings& settings, int title, const HeaderMasks& masks);
std::string TitleDateLongHeader(const BreedSettings& settings, int title, const HeaderMasks& masks);
std::string TitleDateDigitsHeader(const BreedSettings& settings, int title);
std::string MedicalHeadingHeader(const BreedSettings& settings, int heading);
std::string EmptyFieldHeader();

// What a column holds, one kind per header routine, in the order in which a
// column's name is looked up. The title and heading kinds carry a number.
enum class DelimitedField : uint8_t {
    BreedName,
    AnimalId,
    AnimalName,
    AnimalTitledName,
    BeforeTitles,
    AfterTitles,
    UnderTitles,
    SexMF,
    DataSetSexLetters, // SexLettersHeader; a `using enum` must not hide the global SexLetters
    BirthShortDate,
    BirthLongDate,
    BirthDigits,
    DeathShortDate,
    DeathLongDate,
    DeathDigits,
    CauseOfDeath,
    RegisteringBody,
    Registration,
    AltRegisteringBody,
    AltRegistration,
    OriginalCountry,
    OriginalRegistration,
    PubDateShort,
    PubDateLong,
    PubDateDigits,
    Description,
    Microchip,
    DnaIdent,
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
    Owner,
    MedicalHeading,
    TitleDateShort,
    TitleDateLong,
    TitleDateDigits,
    EmptyField,
    Unmatched, // a name that is none of the above
};

struct DelimitedColumn {
    DelimitedField field = DelimitedField::Unmatched;
    int number = 0; // the title or medical heading

    bool operator==(const DelimitedColumn&) const = default;
};

// The name of a column (empty for Unmatched).
std::string HeaderText(DelimitedColumn column, const BreedSettings& settings, const HeaderMasks& masks);

// Finds what a column name stands for: the fixed names first, then medical
// headings 1 to 6, then each title's three date names, then "Empty Field";
// the first equal name wins. Headings and titles without a name have no
// column. Built once for a breed's settings and masks.
class HeaderMatcher {
public:
    HeaderMatcher(const BreedSettings& settings, const HeaderMasks& masks);
    DelimitedColumn Match(std::string_view header) const;

private:
    std::vector<std::pair<std::string, DelimitedColumn>> names_;
};

// The columns the export offers, in the order it lists them: "Sex (M/F)"
// only when the male letter is not 'M', the alternate registration only for
// a breed with dual registration, the non-empty medical headings, and each
// title with an abbreviation by its two month-and-year names.
std::vector<DelimitedColumn> OfferedColumns(const BreedSettings& settings, const HeaderMasks& masks);
