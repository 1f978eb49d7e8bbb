/*
 * Moves the print options between the pedigree section of the settings and PedigreePrintOptions,
 * and builds the chart's fonts and colors from the same settings. Flags and plain numbers go
 * through two tables that loading and storing share, so one row serves both directions.
 * Orientation, generation masks and texts are converted by hand in both functions, which must be
 * changed together. A load does not return all that was stored: the two file boxes are written but
 * come back cleared.
 */
#include "app/reports/pedigree_print_settings.h"

#include "app/settings/program_settings.h"
#include "model/color_ref.h"
#include "reports/qt_text.h"

#include <string>

namespace {

constexpr char kGeneration[] = "Generation ";

QColor StoredColor(const ProgramSettings& settings, const char* name)
{
    // The stored number has red in its lowest byte, as a Windows COLORREF does, so 255 is pure
    // red.
    const RgbColor rgb = RgbFromColorRef(settings.Int(kPedigreeSection, name));
    return QColor(rgb.red, rgb.green, rgb.blue);
}

// Each stored flag and number with the option that holds it.
struct FlagValue {
    const char* name;
    bool PedigreePrintOptions::*option;
};
// The names are the keys in the stored settings; after a change of spelling, values saved under
// the old key are no longer found.
constexpr FlagValue kFlags[] = {
    {"Annotated", &PedigreePrintOptions::annotated},
    {"Page Pause", &PedigreePrintOptions::pagePause},
    {"Titles In Color", &PedigreePrintOptions::titlesInColor},
    {"Titles Bold", &PedigreePrintOptions::boldTitles},
    {"Print Border", &PedigreePrintOptions::printBorder},
    {"Print Heading", &PedigreePrintOptions::printHeading},
    {"Exclude Main", &PedigreePrintOptions::excludeMain},
    {"Use Logo", &PedigreePrintOptions::useLogo},
    {"Watermark", &PedigreePrintOptions::watermark},
    {"Yearbook", &PedigreePrintOptions::yearbook},
    {"FilePrint", &PedigreePrintOptions::filePrint},
    {"Adjust Font Size", &PedigreePrintOptions::adjustFontSize},
    {"Certification", &PedigreePrintOptions::certification},
};

// `option` is a pointer to a member: with the "Margin" row, `options.*number.option` is
// `options.margin`.
struct NumberValue {
    const char* name;
    int32_t PedigreePrintOptions::*option;
};
constexpr NumberValue kNumbers[] = {
    {"Generations", &PedigreePrintOptions::generations},
    {"Border Color", &PedigreePrintOptions::borderColor},
    {"Margin", &PedigreePrintOptions::margin},
    {"Horizontal Shift", &PedigreePrintOptions::horizontalShift},
    {"Vertical Shift", &PedigreePrintOptions::verticalShift},
    {"Picture Height", &PedigreePrintOptions::pictureHeight},
    {"Picture Width", &PedigreePrintOptions::pictureWidth},
};

std::string MaskName(std::size_t generation)
{
    // Numbering starts at 0 like the mask array, so levelMasks[3] is kept under "Generation 3".
    return kGeneration + std::to_string(generation);
}

} // namespace

PedigreePrintOptions LoadPedigreePrintOptions(const ProgramSettings& settings)
{
    // The number of copies has no stored key, so it keeps the value this construction gives it.
    PedigreePrintOptions options;
    for (const FlagValue& flag : kFlags)
        options.*flag.option = settings.Bool(kPedigreeSection, flag.name);
    for (const NumberValue& number : kNumbers)
        options.*number.option = settings.Int(kPedigreeSection, number.name);
    // Just 1 means landscape; any other stored number gives portrait.
    options.landscape = settings.Int(kPedigreeSection, "Paper Orientation") == 1;
    // The array's size decides how many keys are read. The cast keeps the low 16 bits of each
    // number, so 65537 would load as 1.
    for (std::size_t generation = 0; generation < options.levelMasks.size(); ++generation)
        options.levelMasks[generation] = static_cast<uint16_t>(settings.Int(kPedigreeSection, MaskName(generation)));
    // The logo name is held as path bytes but the certification lines as Windows-1252 text, so the
    // two conversions are not interchangeable; StorePedigreePrintOptions uses the matching reverse
    // of each.
    options.logoName = PathBytes(settings.Text(kPedigreeSection, "Logo Name"));
    options.certify1 = ToCp1252(settings.Text(kPedigreeSection, "Certify_1"));
    options.certify2 = ToCp1252(settings.Text(kPedigreeSection, "Certify_2"));
    // Each run starts with one copy and neither file box.
    options.yearbook = false;
    options.filePrint = false;
    return options;
}

void StorePedigreePrintOptions(ProgramSettings& settings, const PedigreePrintOptions& options)
{
    for (const FlagValue& flag : kFlags)
        settings.SetBool(kPedigreeSection, flag.name, options.*flag.option);
    for (const NumberValue& number : kNumbers)
        settings.SetInt(kPedigreeSection, number.name, options.*number.option);
    settings.SetInt(kPedigreeSection, "Paper Orientation", options.landscape ? 1 : 0);
    for (std::size_t generation = 0; generation < options.levelMasks.size(); ++generation)
        settings.SetInt(kPedigreeSection, MaskName(generation), options.levelMasks[generation]);
    settings.SetText(kPedigreeSection, "Logo Name", PathText(options.logoName));
    settings.SetText(kPedigreeSection, "Certify_1", FromCp1252(options.certify1));
    settings.SetText(kPedigreeSection, "Certify_2", FromCp1252(options.certify2));
}

ChartFaces PedigreePrinterFaces(const ProgramSettings& settings)
{
    // Values are matched by position: heading font, body font, heading color, body color.
    return {settings.Font(kPedigreeHeadFont), settings.Font(kPedigreeBodyFont),
            StoredColor(settings, "Head Font Color"), StoredColor(settings, "Body Font Color")};
}
