#include "app/reports/pedigree_print_settings.h"

#include "app/settings/program_settings.h"
#include "model/color_ref.h"
#include "reports/qt_text.h"

#include <string>

namespace {

constexpr char kGeneration[] = "Generation ";

QColor StoredColor(const ProgramSettings& settings, const char* name) {
  const RgbColor rgb = RgbFromColorRef(settings.Int(kPedigreeSection, name));
  return QColor(rgb.red, rgb.green, rgb.blue);
}

}  // namespace

PedigreePrintOptions LoadPedigreePrintOptions(const ProgramSettings& settings) {
  const auto flag = [&](const char* name) { return settings.Bool(kPedigreeSection, name); };
  const auto number = [&](const char* name) { return settings.Int(kPedigreeSection, name); };
  PedigreePrintOptions options;
  options.generations = number("Generations");
  options.landscape = number("Paper Orientation") == 1;
  options.annotated = flag("Annotated");
  options.pagePause = flag("Page Pause");
  options.titlesInColor = flag("Titles In Color");
  options.boldTitles = flag("Titles Bold");
  options.printBorder = flag("Print Border");
  options.borderColor = number("Border Color");
  options.printHeading = flag("Print Heading");
  options.excludeMain = flag("Exclude Main");
  for (std::size_t generation = 0; generation < options.levelMasks.size(); ++generation)
    options.levelMasks[generation] =
        static_cast<uint16_t>(settings.Int(kPedigreeSection, kGeneration + std::to_string(generation)));
  options.margin = number("Margin");
  options.horizontalShift = number("Horizontal Shift");
  options.verticalShift = number("Vertical Shift");
  options.useLogo = flag("Use Logo");
  options.logoName = PathBytes(settings.Text(kPedigreeSection, "Logo Name"));
  options.watermark = flag("Watermark");
  options.pictureHeight = number("Picture Height");
  options.pictureWidth = number("Picture Width");
  options.adjustFontSize = flag("Adjust Font Size");
  options.certification = flag("Certification");
  options.certify1 = ToCp1252(settings.Text(kPedigreeSection, "Certify_1"));
  options.certify2 = ToCp1252(settings.Text(kPedigreeSection, "Certify_2"));
  return options;
}

ChartFaces PedigreePrinterFaces(const ProgramSettings& settings) {
  return {settings.Font(kPedigreeHeadFont), settings.Font(kPedigreeBodyFont), StoredColor(settings, "Head Font Color"),
          StoredColor(settings, "Body Font Color")};
}
