// The program-wide settings held for the whole run: one value per entry of
// the settings table, addressed by section and value name as the stored
// settings name them. The options dialog edits it; every dialog that keeps
// its own choices loads them from it and hands them back to it.
#pragma once

#include "app/settings/settings_table.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <string_view>
#include <unordered_map>
#include <vector>

// A font kept as three values: <prefix>"Name", <prefix>"Size", <prefix>"Style".
struct FontSetting {
    const char* section;
    const char* prefix;
};

inline constexpr FontSetting kScreenFont{"Screen Font", ""};
inline constexpr FontSetting kReportScreenFont{"Reports", "Screen Font "};
inline constexpr FontSetting kReportPrinterFont{"Reports", "Printer Font "};
inline constexpr FontSetting kPedigreeHeadFont{"Pedigree", "Head Font "};
inline constexpr FontSetting kPedigreeBodyFont{"Pedigree", "Body Font "};

// The folders the program fixed at start, the defaults of "Backup Directory"
// and "Report Directory".
struct StartFolders {
    QString backup;
    QString reports;
};

class ProgramSettings {
public:
    explicit ProgramSettings(const StartFolders& folders);

    // Every value back to its default (the folders to the start folders).
    void ResetToDefaults();

    // Access by section and value name; a name that is not in the table, or a
    // value of another type, is a programming error (std::logic_error).
    bool Bool(std::string_view section, std::string_view name) const;
    int Int(std::string_view section, std::string_view name) const;
    QString Text(std::string_view section, std::string_view name) const;
    QStringList List(std::string_view section, std::string_view name) const;
    void SetBool(std::string_view section, std::string_view name, bool value);
    void SetInt(std::string_view section, std::string_view name, int value);
    void SetText(std::string_view section, std::string_view name, const QString& value);
    void SetList(std::string_view section, std::string_view name, const QStringList& value);

    // By position in ProgramSettingsTable(); the storage walks the table.
    const SettingValue& ValueAt(std::size_t index) const { return values_.at(index); }
    void SetValueAt(std::size_t index, SettingValue value);
    // What a missing value reads as: the table's default, or for the two
    // folders the folder in use.
    SettingValue DefaultAt(std::size_t index) const;

    QFont Font(FontSetting font) const;
    void SetFont(FontSetting font, const QFont& value);

    // "Keep Current Settings on Exit": the dialog sections are written.
    bool SaveCurrent() const { return Bool("Options", "Save Settings"); }
    // The 64-bit customization code, from its 12 hexadecimal digits ("Custom 1");
    // 0 when they are not a hexadecimal number.
    quint64 CustomizationCode() const;
    bool CustomizationPageVisible() const { return Bool(kCustomizationSection, "p-1"); }

private:
    std::size_t IndexOf(std::string_view section, std::string_view name) const;
    const SettingValue& Get(std::string_view section, std::string_view name) const;
    void Set(std::string_view section, std::string_view name, SettingValue value);

    StartFolders startFolders_;
    std::vector<SettingValue> values_;
    std::unordered_map<std::string, std::size_t> index_;
};
