// The engine's error codes and error classes by name. The numbers are what
// IsamErrorCode holds and what messages and files show, so they never change.
#pragma once

#include <cstdint>

namespace isamerr {
// The fileblock object layer; the application supplies their texts.
constexpr int32_t RetriesExhausted = 8100; // a busy or locked call was retried for the whole budget
constexpr int32_t RecordChangedElsewhere = 8101;
constexpr int32_t RecordDeletedElsewhere = 8102;
constexpr int32_t UndoFailed = 8103; // undoing a failed transaction failed too
constexpr int32_t NoMemoryForCopy = 8108;

// 9500 + the Windows error number of a failure the engine does not name.
constexpr int32_t OsErrorFirst = 9500;
constexpr int32_t OsErrorLast = 9899;

constexpr int32_t InvalidPath = 9900;
constexpr int32_t TooManyOpenFiles = 9901;
constexpr int32_t FileNotFound = 9903;
constexpr int32_t InvalidHandle = 9904;
constexpr int32_t InvalidAccess = 9908;

constexpr int32_t TooFewPageBuffers = 10000; // fewer than 8 obtained
// A save-mode step failed and was rolled back; 10005-10009 are never raised.
constexpr int32_t SaveModeWriteRecord = 10001; // add or put
constexpr int32_t SaveModeDeleteRecord = 10002;
constexpr int32_t SaveModeAddKey = 10003;
constexpr int32_t SaveModeDeleteKey = 10004;
constexpr int32_t SaveModeIoLast = 10009;
constexpr int32_t NeedsReindex = 10010; // open marker set, or the index file did not open
constexpr int32_t BadRecordLength = 10020;
constexpr int32_t NoMemoryForKeys = 10030;
constexpr int32_t NoMemoryForWorkBuffer = 10040;
constexpr int32_t BadKeyCount = 10050;
constexpr int32_t BadKeyLength = 10055; // create: 0 or above 40
constexpr int32_t TooManyKeys = 10060;  // open: the data header gives more than 100
constexpr int32_t ReadOnlyFileblock = 10065;
constexpr int32_t ReadError = 10070;
constexpr int32_t WriteError = 10075;
constexpr int32_t FileblockNotOpen = 10080;
constexpr int32_t NoMemoryOnCreate = 10090;
constexpr int32_t NoMemoryOnOpen = 10100;
constexpr int32_t DriveNotReady = 10110; // never raised
constexpr int32_t BadPageSize = 10120;   // gives no whole key length
constexpr int32_t BadMaxKeyLength = 10121;
constexpr int32_t TooManyItemsPerPage = 10122;
constexpr int32_t KeyTooLong = 10125; // add key: longer than the index's key length
constexpr int32_t WriteRecordZero = 10130;
constexpr int32_t BadRecordToDelete = 10135; // record 0, or beyond the highest
constexpr int32_t UndefinedOsFailure = 10140;
constexpr int32_t NoHandlesForFlush = 10150;
constexpr int32_t CloseFailed = 10160;
constexpr int32_t BadKeyNumber = 10164;
constexpr int32_t Damaged = 10170; // a free chain, page or header that cannot be right
constexpr int32_t RepairFailed = 10180;
// 10190-10192 are never raised.
constexpr int32_t ExtendHandlesNeedsDos33 = 10190;
constexpr int32_t NoMemoryForHandleTable = 10191;
constexpr int32_t HandleTableInitFailed = 10192;

// 10200-10299 are all "not found".
constexpr int32_t KeyNotFound = 10200;
constexpr int32_t RecordLocked = 10205; // never raised
constexpr int32_t NoKeyAtOrAbove = 10210;
constexpr int32_t ReindexDataInconsistent = 10215;
constexpr int32_t KeyToDeleteNotFound = 10220;
constexpr int32_t DuplicateKey = 10230;
constexpr int32_t NoLargerKey = 10240;  // never raised
constexpr int32_t NoSmallerKey = 10245; // never raised
constexpr int32_t NoNextKey = 10250;
constexpr int32_t NoPositionForNext = 10255;
constexpr int32_t NoPrevKey = 10260;
constexpr int32_t NoPositionForPrev = 10265;
constexpr int32_t NoKeyAndReference = 10270;
constexpr int32_t NoReference = 10275;     // never raised
constexpr int32_t IndexEmpty = 10280;      // never raised
constexpr int32_t IndexEmptyOther = 10285; // never raised
constexpr int32_t NotFoundLast = 10299;

constexpr int32_t NoWorkstationSlot = 10306;
constexpr int32_t BadNetworkType = 10310;
constexpr int32_t NetworkExitFailed = 10315; // never raised
constexpr int32_t CloseUnlockFailed = 10322;
constexpr int32_t CloseRecordUnlockFailed = 10323;
constexpr int32_t WriteLockFailed = 10330;
constexpr int32_t ReadLockFailed = 10332;
constexpr int32_t RecordLockFailed = 10335;   // never raised
constexpr int32_t RecordLockNoMemory = 10337; // never raised
constexpr int32_t UnlockFailed = 10340;
constexpr int32_t SlotUnlockFailed = 10341; // the workstation slot or the call's read lock
constexpr int32_t OpenRegionUnlockFailed = 10342;
constexpr int32_t RecordUnlockFailed = 10345; // never raised
constexpr int32_t LockPreventsOpen = 10355;
constexpr int32_t NoMemoryForNetworkPart = 10356;
constexpr int32_t RepairNeedsExclusiveUse = 10360;
constexpr int32_t LockPreventsOther = 10390;  // never raised
constexpr int32_t LockPreventsAccess = 10397; // an undefined failure in network or read-only mode
constexpr int32_t NotWriteLocked = 10398;
constexpr int32_t HeldElsewhere = 10399; // the call's read lock, or a rename another workstation prevents
constexpr int32_t DataFileNotFound = 10410;
constexpr int32_t NoMemoryForBuffers = 10411;
constexpr int32_t RecordSectionTooLong = 10412;
constexpr int32_t RecordTooLong = 10415;
constexpr int32_t PositionInvalid = 10420; // never raised
constexpr int32_t ScaleInvalid = 10425;    // never raised
constexpr int32_t NoRepairReadOnly = 10430;
constexpr int32_t TreePageTooLarge = 10435; // never raised
constexpr int32_t NoDialogFileReadOnly = 10440;
constexpr int32_t InvalidFileblock = 10445;
constexpr int32_t RecursiveCall = 10446; // never raised
constexpr int32_t AlreadyInitialized = 10450;
constexpr int32_t TooFewPageBuffersAsked = 10451;
constexpr int32_t NotInitialized = 10455;
constexpr int32_t ReorganizeAborted = 10460;
constexpr int32_t DataAndSaveFile = 10465;
constexpr int32_t SaveFileWithoutData = 10467;
constexpr int32_t KeyBuildFailed = 10470;
constexpr int32_t ConvertFailed = 10475;
constexpr int32_t NoNetOpen = 10480; // never raised
} // namespace isamerr

// What IsamErrorClass returns.
namespace isamclass {
constexpr int None = 0;
constexpr int NotFound = 1;
constexpr int Busy = 2; // worth retrying
constexpr int SaveModeIo = 3;
constexpr int Fatal = 4;
} // namespace isamclass
