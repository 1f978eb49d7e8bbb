/*
 * Keeps one value per table entry in values_, at the same position the entry has in
 * ProgramSettingsTable(), while index_ maps section and name to that position. The named getters
 * and setters all pass through Get and Set, so a misspelt name or a wrong type shows at its first
 * use. Loading and saving address the values by position instead. The default fixes which variant
 * alternative an entry holds, and Set refuses to change it.
 */
#include "app/settings/program_settings.h"

#include "app/settings/customization_code.h"
#include "app/settings/font_style_text.h"

#include <stdexcept>
#include <string>

namespace {

// The line break keeps section and name apart; simply joined, "A" with "BC" and "AB" with "C"
// would give the same key.
std::string Key(std::string_view section, std::string_view name)
{
    std::string key(section);
    key += '\n';
    key += name;
    return key;
}

std::string Describe(std::string_view section, std::string_view name)
{
    return "setting \"" + std::string(section) + "\" \"" + std::string(name) + "\"";
}

template <typename T>
const T& As(const SettingValue& value, std::string_view section, std::string_view name)
{
    if (const T* typed = std::get_if<T>(&value))
        return *typed;
    throw std::logic_error(Describe(section, name) + " read as the wrong type");
}

} // namespace

ProgramSettings::ProgramSettings(const StartFolders& folders) : startFolders_(folders)
{
    const auto& table = ProgramSettingsTable();
    for (std::size_t i = 0; i < table.size(); ++i)
        index_.emplace(Key(table[i].section, table[i].name), i);
    // Comes after index_ is filled, because the reset stores the two start folders through
    // SetText, which looks their names up.
    ResetToDefaults();
}

void ProgramSettings::ResetToDefaults()
{
    const auto& table = ProgramSettingsTable();
    values_.clear();
    // Every default has to be in place before the SetText calls below: Set compares the new
    // value's type with the one already held at that position.
    for (const SettingDef& def : table)
        values_.push_back(def.defaultValue);
    SetText("Options", "Backup Directory", startFolders_.backup);
    SetText("Options", "Report Directory", startFolders_.reports);
}

std::size_t ProgramSettings::IndexOf(std::string_view section, std::string_view name) const
{
    const auto found = index_.find(Key(section, name));
    if (found == index_.end())
        throw std::logic_error(Describe(section, name) + " is not a program setting");
    return found->second;
}

const SettingValue& ProgramSettings::Get(std::string_view section, std::string_view name) const
{
    return values_[IndexOf(section, name)];
}

void ProgramSettings::Set(std::string_view section, std::string_view name, SettingValue value)
{
    const std::size_t index = IndexOf(section, name);
    // index() tells which alternative the variant holds, so an int offered to a Boolean setting is
    // refused rather than converted.
    if (value.index() != values_[index].index()) {
        throw std::logic_error(Describe(section, name) + " set as the wrong type");
    }
    values_[index] = std::move(value);
}

void ProgramSettings::SetValueAt(std::size_t index, SettingValue value)
{
    // at() throws std::out_of_range for a position beyond the table. Going on through Set applies
    // the same type check as access by name.
    const SettingDef& def = ProgramSettingsTable().at(index);
    Set(def.section, def.name, std::move(value));
}

SettingValue ProgramSettings::DefaultAt(std::size_t index) const
{
    const SettingDef& def = ProgramSettingsTable().at(index);
    // For an entry marked missingKeepsCurrent, the table's default is only a placeholder; the
    // value held now is returned, so reading a store that lacks it changes nothing.
    return def.missingKeepsCurrent ? values_.at(index) : def.defaultValue;
}

bool ProgramSettings::Bool(std::string_view section, std::string_view name) const
{
    return As<bool>(Get(section, name), section, name);
}

int ProgramSettings::Int(std::string_view section, std::string_view name) const
{
    return As<int>(Get(section, name), section, name);
}

QString ProgramSettings::Text(std::string_view section, std::string_view name) const
{
    return As<QString>(Get(section, name), section, name);
}

QStringList ProgramSettings::List(std::string_view section, std::string_view name) const
{
    return As<QStringList>(Get(section, name), section, name);
}

void ProgramSettings::SetBool(std::string_view section, std::string_view name, bool value)
{
    Set(section, name, value);
}

void ProgramSettings::SetInt(std::string_view section, std::string_view name, int value)
{
    Set(section, name, value);
}

void ProgramSettings::SetText(std::string_view section, std::string_view name, const QString& value)
{
    Set(section, name, value);
}

void ProgramSettings::SetList(std::string_view section, std::string_view name, const QStringList& value)
{
    Set(section, name, value);
}

QFont ProgramSettings::Font(FontSetting font) const
{
    const std::string prefix = font.prefix;
    const std::string styleName = prefix + "Style";
    const QString style = Text(font.section, styleName);
    // The table type picks the decoder, as the two style texts differ: " Italic" is italic for a
    // report font but regular for the screen font, which accepts only the exact word.
    const FontStyleFlags flags =
        ProgramSettingsTable()[IndexOf(font.section, styleName)].type == SettingType::ScreenFontStyle
            ? DecodeScreenFontStyle(style)
            : DecodeFontStyle(style);
    QFont result(Text(font.section, prefix + "Name"));
    result.setPointSize(Int(font.section, prefix + "Size"));
    result.setBold(flags.bold);
    result.setItalic(flags.italic);
    return result;
}

void ProgramSettings::SetFont(FontSetting font, const QFont& value)
{
    const std::string prefix = font.prefix;
    const std::string styleName = prefix + "Style";
    const FontStyleFlags flags{value.bold(), value.italic()};
    // Must pick the same style form as Font does, or the text written here would not read back as
    // the same style.
    const bool screen = ProgramSettingsTable()[IndexOf(font.section, styleName)].type == SettingType::ScreenFontStyle;
    SetText(font.section, prefix + "Name", value.family());
    // Expects a font sized in points; pointSize() is -1 for one sized in pixels.
    SetInt(font.section, prefix + "Size", value.pointSize());
    SetText(font.section, styleName, screen ? EncodeScreenFontStyle(flags) : EncodeFontStyle(flags));
}

quint64 ProgramSettings::CustomizationCode() const
{
    // Parsed anew from the text on each call, so a changed "Custom 1" counts at once and no second
    // copy has to be kept in step.
    return ReadCustomizationCode(Text(kCustomizationSection, "Custom 1"));
}
