// Reads every program setting from a store of texts, value by value: a value
// that is missing or does not read as its type keeps its default, and the
// reading goes on with the next one.
#pragma once

#include "app/settings/program_settings.h"

#include <optional>
#include <string>

// A store of setting texts by section and value name.
class SettingsSource {
public:
    virtual ~SettingsSource() = default;
    virtual std::optional<QString> Value(const std::string& section, const std::string& name) const = 0;
};

enum class SettingsOrigin {
    Registry,
    // The legacy ".int" file: some values have other names or defaults or are
    // not held there, and the customization section is read last.
    LegacyFile,
};

void ReadSettings(ProgramSettings& settings, const SettingsSource& source, SettingsOrigin origin);

// A numbered list longer than this is read only this far.
inline constexpr int kMaxSettingsListEntries = 1000;
