#include "model/common_routines.h"

#include "model/date_masks.h"
#include "model/folder_path.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

std::string ProgramFolder;
std::string DocsFolder;
std::string UserDataFolder;
std::string BackupFolder;
std::string TemplatesFolder;
std::string ReportsFolder;
std::string TempFolder;

int32_t PrinterCharsPerLine = 0;
int32_t Epoch = 10;

DateLocale SystemDateLocale;
std::string ShortDateMask = BuildShortDateMask(SystemDateLocale);
std::string LongDateMask = BuildLongDateMask(SystemDateLocale);
std::string ShortDateMaskNoDay = ShortMaskWithoutDay(ShortDateMask);
std::string LongDateMaskNoDay = LongMaskWithoutDay(LongDateMask);

bool ReadOnlyDataSet = false;
bool AutoBackupFiles = false;
int32_t BackupFileCount = 3;
bool DataSetChanged = false;
bool TitleEntryOrderFlag = false;

std::array<std::string, 4> SexWords = {"dog", "dogs", "bitch", "bitches"};
std::array<char, 3> SexLetters = {'D', 'B', ' '};

namespace {

// A folder that cannot be created is left as it is.
void CreateFolder(const std::string& folder)
{
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
}

} // namespace

void InitCommonRoutines(const StartupEnvironment& environment)
{
    TempFolder = WithTrailingSeparator(environment.tempFolder);
    ProgramFolder = WithTrailingSeparator(environment.programFolder);
    DocsFolder = JoinFolderAndName(ProgramFolder, "Docs");

    const std::string& documents =
        environment.documentsFolder.empty() ? environment.homeFolder : environment.documentsFolder;
    if (documents.empty()) {
        UserDataFolder.clear();
        BackupFolder.clear();
        TemplatesFolder.clear();
        ReportsFolder.clear();
    } else {
        UserDataFolder = JoinFolderAndName(documents, "Tarvex Data");
        BackupFolder = JoinFolderAndName(UserDataFolder, "Backup");
        TemplatesFolder = JoinFolderAndName(UserDataFolder, "Templates");
        ReportsFolder = JoinFolderAndName(UserDataFolder, "Reports");
        for (const std::string* folder : {&UserDataFolder, &BackupFolder, &TemplatesFolder, &ReportsFolder})
            CreateFolder(*folder);
    }

    SetSystemDateLocale(environment.dateLocale);
}

void SetSystemDateLocale(const DateLocale& locale)
{
    SystemDateLocale = WithNumericShortDate(locale);
    ShortDateMask = BuildShortDateMask(SystemDateLocale);
    LongDateMask = BuildLongDateMask(SystemDateLocale);
    ShortDateMaskNoDay = ShortMaskWithoutDay(ShortDateMask);
    LongDateMaskNoDay = LongMaskWithoutDay(LongDateMask);
}

void SetPrinterLineWidth(int32_t pageWidthPixels, int32_t letterWidthPixels)
{
    if (pageWidthPixels <= 0 || letterWidthPixels <= 0)
        return;
    PrinterCharsPerLine = std::max(pageWidthPixels / letterWidthPixels, kMinimumCharsPerLine);
}

void SelectSexWords(bool maleAndFemale)
{
    if (maleAndFemale) {
        SexWords = {"male", "males", "female", "females"};
        SexLetters = {'M', 'F', ' '};
    } else {
        SexWords = {"dog", "dogs", "bitch", "bitches"};
        SexLetters = {'D', 'B', ' '};
    }
}
