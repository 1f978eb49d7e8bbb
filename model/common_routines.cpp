/*
 * Holds the program-wide folders, date masks and sex words, and fills them from what start-up
 * passes in. InitCommonRoutines builds each folder name from the one above it, creates the user's
 * folders and then sets the date locale. The masks are derived together from SystemDateLocale, so
 * a new locale has to go through SetSystemDateLocale or they no longer match it.
 */
#include "model/common_routines.h"

#include "model/date_masks.h"
#include "model/folder_path.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

std::string ProgramFolder;
std::string ShippedFilesFolder;
std::string DocsFolder;
std::string UserDataFolder;
std::string BackupFolder;
std::string TemplatesFolder;
std::string ReportsFolder;
std::string TempFolder;

int32_t PrinterCharsPerLine = 0;
int32_t Epoch = 10;

// The order of these definitions matters, because globals of one file are initialised from top to
// bottom: the locale comes before the masks built from it, and each full mask before its form
// without a day. They describe a default locale until SetSystemDateLocale runs.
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

// The same values as SelectSexWords(false) sets, so the two places must change together.
std::array<std::string, 4> SexWords = {"dog", "dogs", "bitch", "bitches"};
std::array<char, 3> SexLetters = {'D', 'B', ' '};

namespace {

namespace fs = std::filesystem;

// Always shipped: where it lies, the other shipped files lie.
constexpr char kShippedMarker[] = "DefTitle_v4.sup";
constexpr char kShippedTemplate[] = "Pedigree.htm";

// A folder that cannot be created is left as it is. True when it was made now.
bool CreateFolder(const std::string& folder)
{
    std::error_code ignored;
    // Missing parent folders are made too. The result is false for a folder that was already there
    // as well as for an error, so false does not mean failure.
    return fs::create_directories(folder, ignored);
}

// A copy that fails leaves the folder as it is.
void CopyShippedTemplate()
{
    const fs::path source = fs::path(JoinFolderAndName(ShippedFilesFolder, "Templates")) / kShippedTemplate;
    std::error_code ignored;
    // Without copy options an existing target is an error, so a template already there is not
    // overwritten.
    fs::copy_file(source, fs::path(TemplatesFolder) / kShippedTemplate, ignored);
}

} // namespace

std::string ShippedFilesFolderFor(const std::string& programFolder)
{
    const std::string beside = WithTrailingSeparator(programFolder);
    std::error_code ignored;
    // An empty folder is settled before the marker is looked for, since the path would then be
    // relative and the search would go to the working directory.
    if (programFolder.empty() || fs::exists(fs::path(programFolder) / kShippedMarker, ignored))
        return beside;
    // The ".." is resolved in the text alone, without following links: /opt/app/bin gives
    // /opt/app/share/stirpex.
    const fs::path installed = (fs::path(beside) / ".." / "share" / "stirpex").lexically_normal();
    if (!fs::is_directory(installed, ignored))
        return beside;
    return WithTrailingSeparator(installed.string());
}

void InitCommonRoutines(const StartupEnvironment& environment)
{
    TempFolder = WithTrailingSeparator(environment.tempFolder);
    ProgramFolder = WithTrailingSeparator(environment.programFolder);
    ShippedFilesFolder = ShippedFilesFolderFor(environment.programFolder);
    DocsFolder = JoinFolderAndName(ShippedFilesFolder, "Docs");

    const std::string& documents =
        environment.documentsFolder.empty() ? environment.homeFolder : environment.documentsFolder;
    // The names are cleared and not merely skipped, so a repeated call keeps no folder of an
    // earlier one.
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
        CreateFolder(UserDataFolder);
        CreateFolder(BackupFolder);
        // Only a folder made now: a user who deleted the template keeps it deleted.
        if (CreateFolder(TemplatesFolder))
            CopyShippedTemplate();
        CreateFolder(ReportsFolder);
    }

    SetSystemDateLocale(environment.dateLocale);
}

void SetSystemDateLocale(const DateLocale& locale)
{
    // The locale is stored first because the masks are built from the stored, numeric form and not
    // from the argument.
    SystemDateLocale = WithNumericShortDate(locale);
    ShortDateMask = BuildShortDateMask(SystemDateLocale);
    LongDateMask = BuildLongDateMask(SystemDateLocale);
    ShortDateMaskNoDay = ShortMaskWithoutDay(ShortDateMask);
    LongDateMaskNoDay = LongMaskWithoutDay(LongDateMask);
}

void SetPrinterLineWidth(int32_t pageWidthPixels, int32_t letterWidthPixels)
{
    // This also keeps a zero divisor out of the division below.
    if (pageWidthPixels <= 0 || letterWidthPixels <= 0)
        return;
    // Part of a letter is dropped: 2400 pixels at 25 per letter give 96, while 2000 give 80 and
    // are raised to 91.
    PrinterCharsPerLine = std::max(pageWidthPixels / letterWidthPixels, kMinimumCharsPerLine);
}

// Words and letters must change together: ConflictRows recognises a male by SexLetters and names
// it from SexWords.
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
