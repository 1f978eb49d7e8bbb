// The state the program fixes once at start-up and that almost every part
// reads: its folders, the date masks, the two-digit-year pivot, the report
// line width, the sex words and letters, and the flags of the open data set.
// Values owned by the program options (the pivot, the sex words, the backup
// options, the backup and report folders) are filled in when the options
// load. Everything runs on the user-interface thread.
#pragma once

#include "model/date_picture.h"

#include <array>
#include <cstdint>
#include <string>

// Folders hold file-system path bytes. ProgramFolder, ShippedFilesFolder and
// TempFolder end with a separator; the others do not.
extern std::string ProgramFolder;      // the folder of the program file
extern std::string ShippedFilesFolder; // the files the program ships (ShippedFilesFolderFor)
extern std::string DocsFolder;         // ShippedFilesFolder + "Docs"; never created
extern std::string UserDataFolder;     // documents folder + "Tarvex Data"
extern std::string BackupFolder;       // UserDataFolder + "Backup", or the option
extern std::string TemplatesFolder;    // UserDataFolder + "Templates"
extern std::string ReportsFolder;      // UserDataFolder + "Reports", or the option
extern std::string TempFolder;

extern int32_t PrinterCharsPerLine; // 0 until a printer was measured
// The narrowest report line, however narrow the paper.
constexpr int32_t kMinimumCharsPerLine = 91;
extern int32_t Epoch; // two-digit-year pivot, default 10

extern DateLocale SystemDateLocale; // the regional settings the masks came from
extern std::string ShortDateMask;
extern std::string LongDateMask;
extern std::string ShortDateMaskNoDay; // month and year: publication dates
extern std::string LongDateMaskNoDay;

extern bool ReadOnlyDataSet;
extern bool AutoBackupFiles;
extern int32_t BackupFileCount; // default 3
extern bool DataSetChanged;     // an animal was stored since the data set was opened
extern bool TitleEntryOrderFlag;

enum SexWord { MaleSingular, MalePlural, FemaleSingular, FemalePlural };
enum SexLetter { MaleLetter, FemaleLetter, UnknownLetter };
extern std::array<std::string, 4> SexWords; // indexed by SexWord
extern std::array<char, 3> SexLetters;      // indexed by SexLetter

// What start-up needs from the platform.
struct StartupEnvironment {
    std::string programFolder;   // where the shipped files lie
    std::string documentsFolder; // the user's documents folder; may be empty
    std::string homeFolder;      // used when the documents folder is unknown
    std::string tempFolder;
    DateLocale dateLocale;
};

// Where the files the program ships lie: beside the program when its folder
// holds them (the build tree), else in share/stirpex beside the program's
// folder when that exists (an installed program: bin/ and share/stirpex/),
// else beside the program. Ends with a separator.
std::string ShippedFilesFolderFor(const std::string& programFolder);

// Fixes the folders and the date masks, and creates the user data folder
// with its Backup, Templates and Reports folders (a folder that cannot be
// created keeps its name). A Templates folder made now receives a copy of the
// shipped template. With neither a documents nor a home folder the user
// folders stay empty: nothing is ever created in the working directory.
void InitCommonRoutines(const StartupEnvironment& environment);

// Sets SystemDateLocale, its short format made numeric where a picture mask
// could not take it (WithNumericShortDate), and derives the four date masks.
void SetSystemDateLocale(const DateLocale& locale);

// Characters in one report line: the page width divided by the width of "W",
// at least 91. A width that is not positive means the printer could not be
// asked: the value stays as it was.
void SetPrinterLineWidth(int32_t pageWidthPixels, int32_t letterWidthPixels);

// "male"/"female" with M and F, or "dog"/"bitch" with D and B; the unknown
// letter is a blank in both.
void SelectSexWords(bool maleAndFemale);
