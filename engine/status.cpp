/*
 * Holds the process-wide outcome of the current engine call and turns its error code into a class
 * or an English text. A call starts from a cleared status, failures along the way write into it,
 * and callers then read it through the flag, the code, the class or the text. The operating-system
 * pair keeps the first failure while the error code keeps the last one set, so the two can
 * describe different moments of one call. The variables are plain globals with no lock here, so
 * engine calls that share them must not overlap.
 */
#include "engine/status.h"

#include <array>
#include <utility>

// Stays false from the first error until the next clear or restore. Engine code relies on this
// too: GetVariableRecordLength returns its total only while the flag is still true, and
// RunRecordChange hands it to LeaveUnitStep as the outcome of the unit.
bool IsamOkFlag = true;
int32_t IsamErrorCode = 0;
uint16_t IsamOsFunction = 0;
int32_t IsamOsError = 0;
uint8_t IsamLanguage = 2;

// Resets the same four variables that SavedIsamStatus saves and restores; a new status variable
// has to be added in both places. IsamLanguage is left alone because it is a setting, not an
// outcome.
void ClearIsamStatus()
{
    IsamOkFlag = true;
    IsamErrorCode = 0;
    IsamOsFunction = 0;
    IsamOsError = 0;
}

// A later call replaces the code of an earlier one, and the operating-system pair is not touched.
// The code should not be 0: the flag would report failure while IsamErrorClass still answers None.
void SetIsamError(int32_t code)
{
    IsamOkFlag = false;
    IsamErrorCode = code;
}

// Leaves IsamOkFlag and IsamErrorCode as they are, so the call counts as failed only once
// SetIsamError runs as well.
void RecordIsamOsFailure(uint16_t function, int32_t osError)
{
    // The error number alone decides whether the pair is taken. After (5, 0) a second call with
    // (7, 32) still gets through and leaves 7 and 32; a third with (9, 2) changes nothing.
    if (IsamOsError != 0)
        return;
    IsamOsFunction = function;
    IsamOsError = osError;
}

// Depends on the code alone and reads no status variable, so it also serves a code kept from an
// earlier call. The tests run in order and the first match wins: not found, then the listed codes,
// then the save-mode range.
int IsamErrorClassOf(int32_t code)
{
    using namespace isamerr;
    if (code == 0)
        return isamclass::None;
    if (code == FileNotFound || (code >= KeyNotFound && code <= NotFoundLast) || code == DataFileNotFound)
        return isamclass::NotFound;
    switch (code) {
    // The object layer's first three: another workstation held a lock too long,
    // or changed or deleted the record first. Reported and survivable, never
    // retried again.
    case RetriesExhausted:
    case RecordChangedElsewhere:
    case RecordDeletedElsewhere:
    // The note above covers only the three codes before this one. Both groups return the same
    // class, so a caller that treats them differently must look at the code itself.
    case InvalidPath:
    case ReadOnlyFileblock:
    case DriveNotReady:
    case NoWorkstationSlot:
    case WriteLockFailed:
    case ReadLockFailed:
    case RecordLockFailed:
    case LockPreventsOpen:
    case RepairNeedsExclusiveUse:
    case LockPreventsOther:
    case LockPreventsAccess:
    case HeldElsewhere:
        return isamclass::Busy;
    default:
        break;
    }
    if (code >= SaveModeWriteRecord && code <= SaveModeIoLast)
        return isamclass::SaveModeIo;
    // Any code not matched above ends here, so a newly added error code counts as fatal until it
    // is given a place in one of the tests.
    return isamclass::Fatal;
}

int IsamErrorClass()
{
    return IsamErrorClassOf(IsamErrorCode);
}

namespace {

// The text points to a string literal, which lives as long as the program and is never freed.
struct CodeText {
    int32_t code;
    const char* text;
};

// Each of these texts serves two or more codes in the table, so a text does not identify its code;
// log the number as well.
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

// The order of the entries does not matter as long as each code appears once, since the search
// takes the first match. The array size follows from the list.
constexpr std::array kTexts = std::to_array<CodeText>({
    {isamerr::InvalidPath, "Invalid path name"},
    {isamerr::TooManyOpenFiles, "Too many open files"},
    {isamerr::FileNotFound, "File not found"},
    {isamerr::InvalidHandle, "Invalid handle"},
    {isamerr::InvalidAccess, "Invalid access code"},
    {isamerr::TooFewPageBuffers, "Page buffer is smaller than MaxHeight"},
    {isamerr::NeedsReindex, "File defect, that can be corrected by reindexing"},
    {isamerr::BadRecordLength, "Record length less than 22 or more than 2147483647 bytes"},
    {isamerr::NoMemoryForKeys, kNoMemory},
    {isamerr::NoMemoryForWorkBuffer, kNoMemory},
    {isamerr::BadKeyCount, "Invalid number of keys specified"},
    {isamerr::BadKeyLength, kKeyTooLong},
    {isamerr::KeyTooLong, kKeyTooLong},
    {isamerr::TooManyKeys, "Too many keys, or file read error"},
    {isamerr::ReadOnlyFileblock, "Attempt to write to read only Fileblock"},
    {isamerr::ReadError, "File read error"},
    {isamerr::WriteError, "File write error"},
    {isamerr::FileblockNotOpen, "Fileblock not open"},
    {isamerr::NoMemoryOnCreate, kNoFileblockMemory},
    {isamerr::NoMemoryOnOpen, kNoFileblockMemory},
    {isamerr::NoMemoryForNetworkPart, kNoFileblockMemory},
    {isamerr::DriveNotReady, "Drive not ready"},
    {isamerr::BadPageSize, "PageSize incompatible with Fileblock"},
    {isamerr::BadMaxKeyLength, "MaxKeyLen too small"},
    {isamerr::TooManyItemsPerPage, "MaxPageSize too small"},
    {isamerr::WriteRecordZero, kRecordZero},
    {isamerr::BadRecordToDelete, kRecordZero},
    {isamerr::UndefinedOsFailure, "Access not possible, undefined error"},
    {isamerr::NoHandlesForFlush, "Insufficient handles for flush of network Fileblock"},
    {isamerr::CloseFailed, "Fileblock not correctly closed"},
    {isamerr::BadKeyNumber, "Invalid key number"},
    {isamerr::Damaged, "Consistency of Fileblock endangered"},
    {isamerr::RepairFailed, "Attempt to repair Fileblock failed"},
    {isamerr::ExtendHandlesNeedsDos33, "Extend handle function requires DOS 3.3 or later"},
    {isamerr::NoMemoryForHandleTable, "Insufficient memory for new file handle table"},
    {isamerr::HandleTableInitFailed, "Unable to initialize new file handle table"},
    {isamerr::KeyNotFound, "No matching key found"},
    {isamerr::RecordLocked, "Data record is currently locked"},
    {isamerr::NoKeyAtOrAbove, "No key found and no larger keys available"},
    {isamerr::ReindexDataInconsistent, "Reindex failed, the data file is inconsistent"},
    {isamerr::KeyToDeleteNotFound, "Key to delete was not found"},
    {isamerr::DuplicateKey, "Cannot add duplicate key"},
    {isamerr::NoLargerKey, kNoLargerKey},
    {isamerr::NoNextKey, kNoLargerKey},
    {isamerr::NoSmallerKey, kNoSmallerKey},
    {isamerr::NoPrevKey, kNoSmallerKey},
    {isamerr::NoPositionForNext, kNoSequential},
    {isamerr::NoPositionForPrev, kNoSequential},
    {isamerr::NoKeyAndReference, "No matching key and record number found"},
    {isamerr::NoReference, "No matching reference found"},
    {isamerr::IndexEmpty, kIndexEmpty},
    {isamerr::IndexEmptyOther, kIndexEmpty},
    {isamerr::NoWorkstationSlot, "Too many Fileblock accesses"},
    {isamerr::BadNetworkType, "Network initialization error"},
    {isamerr::NetworkExitFailed, "Network exit error"},
    {isamerr::CloseUnlockFailed, kNonRemovableLock},
    {isamerr::CloseRecordUnlockFailed, kNonRemovableLock},
    {isamerr::WriteLockFailed, "Fileblock lock attempt failed"},
    {isamerr::ReadLockFailed, "Fileblock readlock attempt failed"},
    {isamerr::RecordLockFailed, "Record lock attempt failed"},
    {isamerr::RecordLockNoMemory, "Record lock attempt failed because of insufficient memory"},
    {isamerr::UnlockFailed, kUnlockFailed},
    {isamerr::SlotUnlockFailed, kUnlockFailed},
    {isamerr::OpenRegionUnlockFailed, kUnlockFailed},
    {isamerr::RecordUnlockFailed, "Record unlock attempt failed"},
    {isamerr::LockPreventsOpen, kLockPrevents},
    {isamerr::LockPreventsOther, kLockPrevents},
    {isamerr::LockPreventsAccess, kLockPrevents},
    {isamerr::HeldElsewhere, kLockPrevents},
    {isamerr::RepairNeedsExclusiveUse, "No repair during open, because theFileblock is not exclusively used"},
    {isamerr::NotWriteLocked, "Fileblock must be locked"},
    {isamerr::DataFileNotFound, "Data file not found"},
    {isamerr::NoMemoryForBuffers, "Insufficient heap space for work buffers"},
    {isamerr::RecordSectionTooLong, "Record section length exceeds 64K"},
    {isamerr::RecordTooLong, "Too much records"},
    {isamerr::PositionInvalid, kPositionInvalid},
    {isamerr::ScaleInvalid, kPositionInvalid},
    {isamerr::NoRepairReadOnly, "No repair in read only mode"},
    {isamerr::TreePageTooLarge, "Tree page greater than 16k"},
    {isamerr::NoDialogFileReadOnly, "No creating of dialog file in read only mode"},
    {isamerr::InvalidFileblock, "Invalid Fileblock"},
    {isamerr::RecursiveCall, "Recursive call of Vantrel Isam"},
    {isamerr::AlreadyInitialized, "Initialization already done"},
    {isamerr::NotInitialized, "Initialization not yet done"},
    {isamerr::ReorganizeAborted, "Reorganization aborted"},
    {isamerr::DataAndSaveFile, "Data and save file exist simultaneously"},
    {isamerr::SaveFileWithoutData, "Data file missing, an interrupted reorganization left its save file"},
    {isamerr::KeyBuildFailed, "Error while building a key"},
    {isamerr::ConvertFailed, "Error while restructing the data record"},
    {isamerr::NoNetOpen, "Fileblock cannot be opened in net mode"},
});

} // namespace

std::string ErrorCodeText(int32_t code)
{
    if (IsamLanguage != 2)
        return {};
    // The number shown is the distance from the start of the range, not IsamOsError: OsErrorFirst
    // + 5 gives "DOS error code <5>". Codes in this range and the next are answered before the
    // table is searched, so a table entry for one of them would never be used.
    if (code >= isamerr::OsErrorFirst && code <= isamerr::OsErrorLast)
        return "DOS error code <" + std::to_string(code - isamerr::OsErrorFirst) + ">";
    if (code >= isamerr::SaveModeWriteRecord && code <= isamerr::SaveModeIoLast)
        return "Serious I/O error occurred while in save mode";
    for (const CodeText& entry : kTexts)
        if (entry.code == code)
            return entry.text;
    // A code without an entry, such as RetriesExhausted, gives the same empty string as another
    // language does, so a caller that must show something needs to fall back on the number.
    return {};
}
