// The engine's public calls on fileblocks. Every call reports through the
// engine status (status.h); none raises.
#pragma once

#include "engine/fileblock.h"
#include "engine/status.h"

#include <cstdint>
#include <string>

// Engine lifecycle (engine_state.h has the queries).
int32_t InitIsamEngine(uint8_t networkType, int32_t pageBuffers);
void ExitIsamEngine();
void CloseAllFileblocks();
// The end of the engine's life in the process: closes everything, frees the
// page cache and the region table, and leaves the engine uninitialised.
void UnloadIsamEngine();

// Creates the files; the fileblock is not left open.
void CreateFileblock(const std::string& name, int32_t recordLength, int numberOfKeys, const IsamIndDescr& description);
void OpenFileblock(Fileblock*& fb, const std::string& name, bool readOnly, bool readOnlyNoLocks, bool saveMode,
                   bool network);
void CloseFileblock(Fileblock*& fb);
// Closes a fileblock that failed to close, writing nothing more, so that no
// failure leaves it open: for the rebuild and the re-index, whose files are
// thrown away or marked for a rebuild after a failure. The status is kept.
void DiscardFileblock(Fileblock*& fb);
// The create with the files named one by one (the re-index makes an index
// file beside a data file of another extension).
bool CreateFileblockFiles(const std::string& dataName, const std::string& indexName, const std::string& dialogName,
                          int32_t recordLength, int numberOfKeys, const IsamIndDescr& description);
// Deletes the index, dialog and data files; only the data file's deletion is reported.
void DeleteFileblock(const std::string& name);

int32_t FileRecordCount(Fileblock* fb); // highest record number + 1
int IndexCount(Fileblock* fb);
int32_t RecordLength(Fileblock* fb);
void DeleteRecord(Fileblock* fb, int32_t number);

// A unit of change in save mode: what the writing calls between the two
// change reaches the files together when the outermost unit ends, or none
// of it does (a failure rolls all of it back, and so does the repair after a
// crash). Units nest; in network mode they need the write lock (10398).
// Outside save mode they do nothing.
void BeginJournalUnit(Fileblock* fb);
void EndJournalUnit(Fileblock* fb);
// Puts back at once what the open unit changed, as a failure would, for a
// caller that finds the unit cannot complete; its further writing calls
// fail until the outermost unit ends. Outside save mode, or outside a unit,
// nothing can be put back and nothing happens.
void AbandonJournalUnit(Fileblock* fb);

// Fixed-length record operations under the public calls (no call guard).
bool AddDataRecord(Fileblock& fb, int32_t& number, const void* record);
// Adds `count` records, held one after another at `records`, as AddDataRecord
// would one by one, when no free record is left to take: they take the
// numbers after the highest one and reach the file in one write. Check
// HasFreeDataRecord first.
bool AppendDataRecords(Fileblock& fb, int32_t count, const uint8_t* records);
bool HasFreeDataRecord(const Fileblock& fb);
bool PutDataRecord(Fileblock& fb, int32_t number, const void* record);
bool GetDataRecord(Fileblock& fb, int32_t number, void* record);
bool DeleteDataRecord(Fileblock& fb, int32_t number);
