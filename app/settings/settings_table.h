// The program settings: every section and value with its type and default,
// in the order in which they are read and written. Reading, writing, the
// legacy migration and the options all walk this one table.
#pragma once

#include "app/settings/setting_value.h"

#include <optional>
#include <string>
#include <vector>

enum class SettingCondition {
    Always,
    // Read only while "p-1" is true; written only while it is and the
    // customization code is not 0, deleted otherwise.
    CustomizationPage,
    // Always read; written only while customization bit 0x10 is set, deleted
    // otherwise.
    CertificateFiles,
};

// How the legacy ".int" file holds a value.
struct LegacyRead {
    bool read = true;
    std::string name;                         // empty: the same name
    std::optional<SettingValue> defaultValue; // empty: the table's default
};

struct SettingDef {
    std::string section;
    std::string name;
    SettingType type;
    SettingValue defaultValue;
    // Dialog sections are written only when "Keep Current Settings on Exit" is ticked.
    bool dialogSection = false;
    SettingCondition condition = SettingCondition::Always;
    // The two folders: a missing value keeps the folder in use.
    bool missingKeepsCurrent = false;
    LegacyRead legacy;
};

const std::vector<SettingDef>& ProgramSettingsTable();

// The sections in table order.
std::vector<std::string> ProgramSettingsSections();

inline constexpr char kCustomizationSection[] = "Customization";
