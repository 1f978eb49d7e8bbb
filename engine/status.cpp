#include "engine/status.h"

#include <array>
#include <utility>

bool IsamOkFlag = true;
int32_t IsamErrorCode = 0;
uint16_t IsamOsFunction = 0;
int32_t IsamOsError = 0;
uint8_t IsamLanguage = 2;

void ClearIsamStatus()
{
    IsamOkFlag = true;
    IsamErrorCode = 0;
    IsamOsFunction = 0;
    IsamOsError = 0;
}

void SetIsamError(int32_t code)
{
    IsamOkFlag = false;
    IsamErrorCode = code;
}

void RecordIsamOsFailure(uint16_t function, int32_t osError)
{
    if (IsamOsError != 0)
        return;
    IsamOsFunction = function;
    IsamOsError = osError;
}

int IsamErrorClassOf(int32_t code)
{
    if (code == 0)
        return 0;
    if (code == 9903 || (code >= 10200 && code <= 10299) || code == 10410)
        return 1;
    switch (code) {
    // 8100-8102: another workstation held a lock too long, or changed or
    // deleted the record first. Reported and survivable, never retried again.
    case 8100:
    case 8101:
    case 8102:
    case 9900:
    case 10065:
    case 10110:
    case 10306:
    case 10330:
    case 10332:
    case 10335:
    case 10355:
    case 10360:
    case 10390:
    case 10397:
    case 10399:
        return 2;
    default:
        break;
    }
    if (code >= 10001 && code <= 10009)
        return 3;
    return 4;
}

int IsamErrorClass()
{
    return IsamErrorClassOf(IsamErrorCode);
}

namespace {

struct CodeText {
    int32_t code;
    const char* text;
};

constexpr const char* kSaveModeIo = "Serious I/O error occurred while in save mode";
constexpr const char* kNoMemory = "Insufficient memory";
constexpr const char* kNoFileblockMemory = "Insufficient memory to allocate Fileblock";
constexpr const char* kKeyTooLong = "Key too long";
constexpr const char* kRecordZero = "Record 0 must not be accessed";
constexpr const char* kNoLargerKey = "No larger key found";
constexpr const char* kNoSmallerKey = "No smaller key found";
constexpr const char* kNoSequential = "Sequential access not allowed";
constexpr const char* kIndexEmpty = "Index empty";
constexpr const char* kNonRemovableLock = "Close of Fileblock not possible because of a non-removeable lock";
constexpr const char* kUnlockFailed = "Fileblock unlock attempt failed";
constexpr const char* kLockPrevents = "A lock prevents the operation";
constexpr const char* kPositionInvalid = "Relative position or scale invalid";

constexpr std::array kTexts = std::to_array<CodeText>({
    {9900, "Invalid path name"},
    {9901, "Too many open files"},
    {9903, "File not found"},
    {9904, "Invalid handle"},
    {9908, "Invalid access code"},
    {10000, "Page buffer is smaller than MaxHeight"},
    {10001, kSaveModeIo},
    {10002, kSaveModeIo},
    {10003, kSaveModeIo},
    {10004, kSaveModeIo},
    {10005, kSaveModeIo},
    {10006, kSaveModeIo},
    {10007, kSaveModeIo},
    {10008, kSaveModeIo},
    {10009, kSaveModeIo},
    {10010, "File defect, that can be corrected by reindexing"},
    {10020, "Record length less than 22 or more than 2147483647 bytes"},
    {10030, kNoMemory},
    {10040, kNoMemory},
    {10050, "Invalid number of keys specified"},
    {10055, kKeyTooLong},
    {10125, kKeyTooLong},
    {10060, "Too many keys, or file read error"},
    {10065, "Attempt to write to read only Fileblock"},
    {10070, "File read error"},
    {10075, "File write error"},
    {10080, "Fileblock not open"},
    {10090, kNoFileblockMemory},
    {10100, kNoFileblockMemory},
    {10356, kNoFileblockMemory},
    {10110, "Drive not ready"},
    {10120, "PageSize incompatible with Fileblock"},
    {10121, "MaxKeyLen too small"},
    {10122, "MaxPageSize too small"},
    {10130, kRecordZero},
    {10135, kRecordZero},
    {10140, "Access not possible, undefined error"},
    {10150, "Insufficient handles for flush of network Fileblock"},
    {10160, "Fileblock not correctly closed"},
    {10164, "Invalid key number"},
    {10170, "Consistency of Fileblock endangered"},
    {10180, "Attempt to repair Fileblock failed"},
    {10190, "Extend handle function requires DOS 3.3 or later"},
    {10191, "Insufficient memory for new file handle table"},
    {10192, "Unable to initialize new file handle table"},
    {10200, "No matching key found"},
    {10205, "Data record is currently locked"},
    {10210, "No key found and no larger keys available"},
    {10215, "Reindex failed, the data file is inconsistent"},
    {10220, "Key to delete was not found"},
    {10230, "Cannot add duplicate key"},
    {10240, kNoLargerKey},
    {10250, kNoLargerKey},
    {10245, kNoSmallerKey},
    {10260, kNoSmallerKey},
    {10255, kNoSequential},
    {10265, kNoSequential},
    {10270, "No matching key and record number found"},
    {10275, "No matching reference found"},
    {10280, kIndexEmpty},
    {10285, kIndexEmpty},
    {10306, "Too many Fileblock accesses"},
    {10310, "Network initialization error"},
    {10315, "Network exit error"},
    {10322, kNonRemovableLock},
    {10323, kNonRemovableLock},
    {10330, "Fileblock lock attempt failed"},
    {10332, "Fileblock readlock attempt failed"},
    {10335, "Record lock attempt failed"},
    {10337, "Record lock attempt failed because of insufficient memory"},
    {10340, kUnlockFailed},
    {10341, kUnlockFailed},
    {10342, kUnlockFailed},
    {10345, "Record unlock attempt failed"},
    {10355, kLockPrevents},
    {10390, kLockPrevents},
    {10397, kLockPrevents},
    {10399, kLockPrevents},
    {10360, "No repair during open, because theFileblock is not exclusively used"},
    {10398, "Fileblock must be locked"},
    {10410, "Data file not found"},
    {10411, "Insufficient heap space for work buffers"},
    {10412, "Record section length exceeds 64K"},
    {10415, "Too much records"},
    {10420, kPositionInvalid},
    {10425, kPositionInvalid},
    {10430, "No repair in read only mode"},
    {10435, "Tree page greater than 16k"},
    {10440, "No creating of dialog file in read only mode"},
    {10445, "Invalid Fileblock"},
    {10446, "Recursive call of Vantrel Isam"},
    {10450, "Initialization already done"},
    {10455, "Initialization not yet done"},
    {10460, "Reorganization aborted"},
    {10465, "Data and save file exist simultaneously"},
    {10467, "Data file missing, an interrupted reorganization left its save file"},
    {10470, "Error while building a key"},
    {10475, "Error while restructing the data record"},
    {10480, "Fileblock cannot be opened in net mode"},
});

} // namespace

std::string ErrorCodeText(int32_t code)
{
    if (IsamLanguage != 2)
        return {};
    if (code >= 9500 && code <= 9899)
        return "DOS error code <" + std::to_string(code - 9500) + ">";
    for (const CodeText& entry : kTexts)
        if (entry.code == code)
            return entry.text;
    return {};
}
