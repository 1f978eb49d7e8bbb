// Re-index: throws a closed fileblock's index file away and builds every
// index anew from the data file, with the caller's routine building each
// record's keys. A key that duplicates one of an index without duplicates
// is written to the log (the data file's name with the extension MSG) and,
// when asked, its record is deleted.
//
// Log lines (CR LF):
//   Key:<key> KeyNr: <index> Ref: <record> not added
//   Data record deleted - Dump follows       (when deleting)
//   <the whole record as raw bytes> CR LF, then an empty line
#pragma once

#include "engine/fileblock.h"

#include <cstdint>
#include <string>

// Fills `key` (at most 40 bytes are kept); reports failure by clearing IsamOkFlag.
using IsamBuildKey = void (*)(const uint8_t* record, int index, std::string& key);

// When false, a record whose built key is empty gets no entry in that index.
extern bool ReIndexAddEmptyKeys;

struct ReIndexResult {
    bool logWritten = false;
    int32_t keysNotAdded = 0;   // duplicates of a unique index, logged
    int32_t recordsDeleted = 0; // their records, when deleting was asked
};

void ReIndexFileblock(const std::string& name, int numberOfKeys, const IsamIndDescr& description, ReIndexResult& result,
                      bool deleteRecords, IsamBuildKey buildKey, bool variableRecords);
