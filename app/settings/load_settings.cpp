/*
 * Decides at start where the settings come from and moves them when needed. LegacyFileSource gives
 * an IniFile the SettingsSource interface, so the legacy file passes through the same ReadSettings
 * as the store. The path is resolved first, then read, then written, and deletion comes last
 * because it depends on the write result.
 */
#include "app/settings/load_settings.h"

#include "app/settings/settings_reader.h"
#include "engine/file_names.h"
#include "model/ini_file.h"
#include "reports/qt_text.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <filesystem>

namespace {

class LegacyFileSource : public SettingsSource {
public:
    explicit LegacyFileSource(const IniFile& file) : file_(file) {}

    std::optional<QString> Value(const std::string& section, const std::string& name) const override
    {
        if (!file_.ValueExists(section, name))
            return std::nullopt;
        return FromCp1252(file_.ReadString(section, name, ""));
    }

private:
    const IniFile& file_;
};

} // namespace

std::string LegacySettingsFileName()
{
    const QFileInfo program(QCoreApplication::applicationFilePath());
    // Only the last suffix is dropped: a program file "kennel.2.exe" gives "kennel.2.int".
    return (program.absolutePath() + '/' + program.completeBaseName() + QStringLiteral(".int")).toStdString();
}

SettingsLoadResult LoadProgramSettings(ProgramSettings& settings, const SettingsOpener& open,
                                       const std::string& legacyFileName)
{
    SettingsLoadResult result;
    const std::string legacyFile = ResolveFileName(legacyFileName);
    std::error_code error;
    // With the error_code overload, a path that is absent or cannot be examined counts as no file
    // instead of throwing.
    if (!std::filesystem::is_regular_file(legacyFile, error)) {
        ReadRegistrySettings(settings, open);
        return result;
    }
    try {
        const IniFile file(legacyFile);
        ReadSettings(settings, LegacyFileSource(file), SettingsOrigin::LegacyFile);
    } catch (const IniFileError& failure) {
        result.legacyError = QString::fromLocal8Bit(failure.what());
        // Drops whatever the failed attempt already set. Without this, a folder missing from the
        // store would keep the legacy value, because DefaultAt answers with the folder in use.
        settings.ResetToDefaults();
        ReadRegistrySettings(settings, open);
        return result;
    }
    result.migrated = true;
    result.failedSections = WriteRegistrySettings(settings, open);
    // Deleted only once the store holds all of it; otherwise the next start tries again.
    if (result.failedSections.isEmpty())
        std::filesystem::remove(legacyFile, error);
    return result;
}
