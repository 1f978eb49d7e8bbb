/*
 * Builds the one list that says which settings exist, with their types, defaults and storage
 * rules. Small helpers make the entries, wrappers such as KeepsCurrent and NotInLegacy adjust
 * single ones, and AddSection stamps a group with its section and appends it. ProgramSettings
 * takes its positions and defaults from the list, and reading and writing loop over it, so a
 * setting added here is loaded and saved without further code. The order of entries counts in
 * places, and entries of one section must stay together.
 */
#include "app/settings/settings_table.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// The alternative held by the default decides which getter and setter work for the entry, so it
// has to match the type: a bool for Boolean, an int for both integer types, a QString for texts
// and styles.
SettingDef Entry(std::string name, SettingType type, SettingValue value)
{
    SettingDef def{};
    def.name = std::move(name);
    def.type = type;
    def.defaultValue = std::move(value);
    return def;
}

SettingDef Boolean(std::string name, bool value)
{
    return Entry(std::move(name), SettingType::Boolean, value);
}

SettingDef Integer(std::string name, int value)
{
    return Entry(std::move(name), SettingType::Integer, value);
}

// The text is converted to QString here, so the variant holds its text alternative. The last
// parameter lets the font styles share this helper, as they too are kept as text.
SettingDef Text(std::string name, const char* value, SettingType type = SettingType::Text)
{
    return Entry(std::move(name), type, QString::fromUtf8(value));
}

// For the styles that may be bold. The "Screen Font" section passes its own type to Text instead,
// and ProgramSettings::Font chooses the decoder by that difference.
SettingDef Style(std::string name)
{
    return Text(std::move(name), "", SettingType::FontStyle);
}

SettingDef WithCondition(SettingDef def, SettingCondition condition)
{
    def.condition = condition;
    return def;
}

// This and the other wrappers take an entry by value and return the changed copy, so they can be
// nested around a helper call.
SettingDef KeepsCurrent(SettingDef def)
{
    def.missingKeepsCurrent = true;
    return def;
}

// ReadSettings then sets the default without looking into the legacy file, even if a value of that
// name is there.
SettingDef NotInLegacy(SettingDef def)
{
    def.legacy.read = false;
    return def;
}

// Call it once for each section, with all its entries: ProgramSettingsSections recognises a
// section by its run of neighbouring entries.
void AddSection(std::vector<SettingDef>& table, const char* section, bool dialog, std::vector<SettingDef> entries)
{
    for (SettingDef& def : entries) {
        def.section = section;
        def.dialogSection = dialog;
        table.push_back(std::move(def));
    }
}

std::vector<SettingDef> PedigreeEntries()
{
    // The "Head Font " and "Body Font " names end in "Name", "Size" and "Style" because
    // ProgramSettings::Font builds them from a prefix and those words; renaming one breaks the
    // lookup at run time.
    std::vector<SettingDef> entries{
        Integer("Generations", 5),         Integer("Paper Orientation", 1),
        Boolean("Annotated", false),       Boolean("Page Pause", false),
        Boolean("Titles In Color", false), Boolean("Titles Bold", false),
        Boolean("Print Border", true),     Integer("Border Color", 0),
        Boolean("Print Heading", true),    Text("Head Font Name", "MS Sans Serif"),
        Integer("Head Font Size", 48),     Style("Head Font Style"),
        Integer("Head Font Color", 0),     Text("Body Font Name", "MS Sans Serif"),
        Integer("Body Font Size", 16),     Style("Body Font Style"),
        Integer("Body Font Color", 0),
    };
    // Both ends are included, which gives eleven entries, "Generation 0" to "Generation 10".
    for (int generation = 0; generation <= 10; ++generation) {
        SettingDef def = Integer("Generation " + std::to_string(generation), 0);
        // Only the parsing gets stricter: a stored 40000 is refused and the default 0 stays. The
        // value is still an int, so Int and SetInt work as for any Integer.
        def.type = SettingType::SmallInteger;
        entries.push_back(std::move(def));
    }
    // 7 + 35 + 7 + 11 characters make a line of 60. It is a named variable so that the pointer
    // from c_str() stays valid while the entry is built.
    const std::string signature = "Signed:" + std::string(35, '_') + "  Date:" + std::string(11, '_');
    std::vector<SettingDef> rest{
        Integer("Margin", 20),
        Integer("Horizontal Shift", 0),
        Integer("Vertical Shift", 0),
        Boolean("Use Logo", false),
        Text("Logo Name", "(none)"),
        Boolean("Watermark", false),
        Boolean("Yearbook", false),
        Boolean("FilePrint", false),
        Integer("Picture Height", 850),
        Integer("Picture Width", 1100),
        Boolean("Adjust Font Size", true),
        NotInLegacy(Boolean("Certification", false)),
        NotInLegacy(Text("Certify_1", "This pedigree is accurate to the best of my knowledge.")),
        NotInLegacy(Text("Certify_2", signature.c_str())),
        NotInLegacy(Boolean("Exclude Main", false)),
        Text("HTML Template", "(none)"),
    };
    // Moves the later entries behind the generation values, which the loop had to add in between.
    std::move(rest.begin(), rest.end(), std::back_inserter(entries));
    return entries;
}

std::vector<SettingDef> BuildTable()
{
    std::vector<SettingDef> table;
    // The sections from here to the customization section are written on every save, as their
    // dialog flag is false.
    AddSection(table, "Help", false,
               {Boolean("Button Titles", true), Boolean("Help Hints", true), Integer("Help Delay", 1500)});
    AddSection(table, "Screen Font", false,
               {Text("Name", "MS Sans Serif"), Integer("Size", 8), Text("Style", "", SettingType::ScreenFontStyle)});
    // The two directories have an empty default here only as a placeholder: ResetToDefaults puts
    // the start folders in, and a missing stored value leaves the folder in use.
    AddSection(table, "Options", false,
               {Text("Picture Name", "BreedPicture.jpg"), Boolean("Save Settings", false), Boolean("Exit on CR", false),
                KeepsCurrent(Text("Backup Directory", "")), Boolean("Auto Backup Files", false),
                Integer("Backup File Count", 3), KeepsCurrent(Text("Report Directory", "")),
                Boolean("Save Always", false), Integer("Name Capitalization", 0), Integer("COI Generations", 12),
                Integer("Display Generations", 5), Integer("Display Pedigree Colors", 1),
                Boolean("Title Entry Order", false)});
    AddSection(table, "Dates", false, {Integer("Epoch", 10)});
    AddSection(table, "Reports", false,
               {Text("Screen Font Name", "FixedSys"), Integer("Screen Font Size", 10), Style("Screen Font Style"),
                Text("Printer Font Name", "FixedSys"), Integer("Printer Font Size", 10), Style("Printer Font Style")});
    // The blank at the end of "Name " belongs to the stored names, since the number is appended
    // directly: "Name 1", "Name 2". Nothing else may join this section, because writing the list
    // clears it first.
    AddSection(table, "Country Abbreviations", false, {Entry("Name ", SettingType::NumberedList, QStringList())});
    // "p-1" has to stay ahead of "Custom 1", because ReadSettings asks for the page's visibility
    // when it reaches the code. The condition on the two file names affects writing only; they are
    // read whether or not it holds.
    AddSection(table, kCustomizationSection, false,
               {Boolean("p-1", false), WithCondition(Text("Custom 1", ""), SettingCondition::CustomizationPage),
                WithCondition(Text("Header File Name", "(none)"), SettingCondition::CertificateFiles),
                WithCondition(Text("Delimited File Name", "(none)"), SettingCondition::CertificateFiles)});

    SettingDef firstOnly = Boolean("First Only", false);
    // The legacy file holds this value as "First Time"; the store and the rest of the program use
    // "First Only".
    firstOnly.legacy.name = "First Time";
    // From this section on the dialog flag is true, so these are written only while "Save
    // Settings" is on.
    AddSection(table, "Descendant", true,
               {Integer("Generations", 0), Integer("Sex", 0), Integer("Report Type", 0), Integer("Animal Data", 0),
                Boolean("Other Parent", false), Boolean("Foreign", false), firstOnly});
    // "COI Generations" exists here with 15 and in "Options" with 12. They are separate settings,
    // told apart by the section in the lookup key.
    AddSection(table, "Line Breeding", true,
               {Integer("Percent", 0), Integer("SortType", 0), Integer("Report Type", 0),
                Integer("LineBred Generations", 9), Integer("COI Generations", 15), Integer("Animal Data", 0),
                Boolean("Full COI Report", false)});
    AddSection(table, "Top Producing", true,
               {Integer("Child Count", 1), Boolean("Offspring", false), Boolean("Foreign", false),
                Integer("Animal Data", 0), Integer("Parent Data", 0), Integer("Report Type", 0)});
    AddSection(table, "Pedigree", true, PedigreeEntries());
    AddSection(table, "Search", true,
               {Integer("Index", 0), Integer("Missing", 0), Integer("Data", 0), Integer("Sort", 0),
                Integer("Animal Data", 0), Integer("Parent Data", 0)});
    SettingDef sequentialDate = Integer("Date", -1);
    // Applies only when the legacy file has no readable "Date"; a reset or a missing value in the
    // store gives -1.
    sequentialDate.legacy.defaultValue = 0;
    AddSection(table, "Sequential", true,
               {Integer("Sort", 0), sequentialDate, Boolean("Microchip", false), Boolean("Archive", false),
                Boolean("Comments", false), Boolean("Password", false)});
    AddSection(table, "Sibling", true, {Integer("Animal Data", 0), Integer("Report Type", 0)});
    AddSection(table, "Alfirin", true,
               {Integer("Sort", 0), Integer("Export", 0), Integer("Date", 0), Integer("RegNo", 0),
                Boolean("AddAKC", false), Boolean("AddOriginal", false), Boolean("AddAlternate", false),
                Boolean("NoApostrophy", false), Integer("WordSize", 0), Integer("Data 1", 0), Integer("Data 2", 0),
                Integer("Data 3", 0), Integer("Data 4", 0)});
    // The texts offered for many foreign titles, one per line; empty: the
    // dialog's own.
    AddSection(table, "Breed Setup", true, {NotInLegacy(Text("ForeignDisplayValue.Items", ""))});
    return table;
}

} // namespace

const std::vector<SettingDef>& ProgramSettingsTable()
{
    // Built on the first call and unchanged afterwards, so the returned reference and the
    // positions kept by ProgramSettings stay valid for the whole run.
    static const std::vector<SettingDef> table = BuildTable();
    return table;
}

std::vector<std::string> ProgramSettingsSections()
{
    std::vector<std::string> sections;
    for (const SettingDef& def : ProgramSettingsTable()) {
        // Comparing with the last name alone is enough while each section is one unbroken run. A
        // section split in two would be listed twice, and so written twice.
        if (sections.empty() || sections.back() != def.section)
            sections.push_back(def.section);
    }
    return sections;
}
