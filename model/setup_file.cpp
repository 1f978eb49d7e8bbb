/*
 * Loads and stores a breed data set's settings through an IniFile named after the data set.
 * Read_Setup and Write_Setup take the name and read-only state from an open Breed_File and pass it
 * on as the settings to fill or store. Reading can lead to a write, when the file had no rules and
 * the defaults were taken instead. The work on the file runs inside GuardModelCall, under the name
 * of the procedure concerned.
 */
#include "model/setup_file.h"

#include "engine/file_names.h"
#include "engine/fileblock_names.h"
#include "model/breed_file.h"
#include "model/folder_path.h"
#include "model/ini_file.h"
#include "model/model_error.h"
#include "model/text_basics.h"
#include "model/title_defaults.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr const char* kReadSetup = "procedure Animal_And_Breed_Objects.Read_Setup";
constexpr const char* kWriteSetup = "procedure Animal_And_Breed_Objects.Write_Setup";

} // namespace

std::string SetupFileName(const std::string& dataSetName)
{
    return WithExtension(dataSetName, "cfg");
}

SetupFileState SetupFileStateOf(const std::string& dataSetName)
{
    // With an error code, exists returns false instead of throwing, so a lookup that fails counts
    // as Missing.
    std::error_code ignored;
    const std::string fileName = SetupFileName(dataSetName);
    if (!std::filesystem::exists(ResolveFileName(fileName), ignored))
        return SetupFileState::Missing;
    try {
        const IniFile ini(fileName);
        if (BreedSettings::HasSettingsSection(ini))
            return SetupFileState::Settings;
        return TrimText(ini.Text()).empty() ? SetupFileState::Empty : SetupFileState::Foreign;
    } catch (const IniFileError&) {
        // Opening it reports why it cannot be read.
        return SetupFileState::Settings;
    }
}

void ReadSetupFile(BreedSettings& settings, const std::string& dataSetName, bool readOnly)
{
    const bool hasRules = GuardModelCall(kReadSetup, [&] {
        const IniFile ini(SetupFileName(dataSetName));
        if (settings.ReadSettings(ini, std::string(FileNamePart(dataSetName))))
            return true;
        // Only the phantom titles and rules come from the defaults file; the other settings stay
        // as ReadSettings left them.
        settings.ReadPhantomsAndRules(IniFile(TitleDefaultsFileName()));
        return false;
    });
    if (hasRules || readOnly)
        return;
    // Stands outside the guarded read, so a failing write is not reported as a failure to read.
    try {
        WriteSetupFile(settings, dataSetName, readOnly);
    } catch (const ModelError&) {
        // The settings are read; the file is written again on the next open.
    }
}

void WriteSetupFile(BreedSettings& settings, const std::string& dataSetName, bool readOnly)
{
    GuardModelCall(kWriteSetup, [&] {
        // Thrown before the file is opened, so nothing of a read-only data set is touched.
        if (readOnly)
            throw ModelError(kWriteSetup);
        // The present contents are loaded first and the settings laid over them, which is how
        // UpdateFile can keep the rest.
        IniFile ini(SetupFileName(dataSetName));
        settings.WriteSettings(ini);
        ini.UpdateFile();
    });
}

// A closed data set has no name, and so no settings file.
void Read_Setup(Breed_File& file)
{
    if (file.GetBreedFileName().empty())
        throw ModelError(kReadSetup);
    ReadSetupFile(file, file.GetBreedFileName(), file.IsReadOnly());
}

void Write_Setup(Breed_File& file)
{
    if (file.GetBreedFileName().empty())
        throw ModelError(kWriteSetup);
    WriteSetupFile(file, file.GetBreedFileName(), file.IsReadOnly());
}
