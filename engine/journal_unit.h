// Units of change in save mode. Every change of a save-mode fileblock runs
// as a step of a unit; a step outside any unit is a unit of its own (the
// journaled operations of record and key). The steps of one unit share one
// journal: each page, header and data section is journaled before its
// first change in the unit, the pages and headers reach the files only
// when the outermost step ends, and then the journal is emptied once. A
// failure rolls the whole unit back by replaying the journal, and so does
// the repair after a crash: the files are as before the unit, or as after.
//
// A unit that holds more than a lone key or record add writes the unit
// mark first in its journal (journal.h), so that a program that knows only
// the journal of single operations refuses it whole instead of replaying
// part of it.
#pragma once

#include "engine/error_codes.h"

#include <cstdint>
#include <unordered_set>

struct Fileblock;
struct KeyDescriptor;

struct JournalUnit {
    int depth = 0;          // steps and explicit units open
    bool compound = false;  // the journal opens with the unit mark
    int32_t code = 0;       // the save-mode code a failure of the unit reports
    int32_t failedCode = 0; // rolled back: writing calls fail with it until the unit ends
    bool touchedData = false;
    bool touchedIndex = false;
    // What the unit journaled (file << 32 | number, the header as number
    // kNoLink), and the data sections it took, which need no image.
    std::unordered_set<uint64_t> journaled;
};

// A kind of step: the code its failure reports once rolled back, and
// whether a unit that it begins is more than one journaled operation.
struct UnitStep {
    int32_t failureCode;
    bool compound;
};
constexpr UnitStep kAddRecordStep{isamerr::SaveModeWriteRecord, false};
constexpr UnitStep kPutRecordStep{isamerr::SaveModeWriteRecord, true};
constexpr UnitStep kDeleteRecordStep{isamerr::SaveModeDeleteRecord, true};
constexpr UnitStep kAddKeyStep{isamerr::SaveModeAddKey, false};
constexpr UnitStep kDeleteKeyStep{isamerr::SaveModeDeleteKey, false};

// Outside save mode both do nothing (and Leave gives back `ok`).
void EnterUnitStep(Fileblock& fb, UnitStep step);
// Ends a step that succeeded (`ok`) or failed with the status set. The
// outermost step commits the unit. A key the b-tree refuses before it
// changes anything (missing, duplicate, too long) keeps its code and lets
// the unit go on. Any other failure rolls the unit back and reports the
// step's failure code (its own code when the unit had changed nothing yet);
// the unit's further writing calls fail with it until the unit ends.
// Returns the final outcome.
bool LeaveUnitStep(Fileblock& fb, UnitStep step, bool ok);
// Ends a unit left open by its caller (at an unlock or a close) as if it had
// been ended: its changes are committed.
bool FinishOpenUnit(Fileblock& fb);

bool JournaledInUnit(const Fileblock& fb, int file, int32_t number);
void NoteJournaled(Fileblock& fb, int file, int32_t number);
// The data file's header journaled before its first change in the unit,
// and again, with the link it overwrites, before each record taken from the
// free chain.
bool JournalDataHeader(Fileblock& fb, const KeyDescriptor& before, int32_t link);
// A section of the data file journaled before its first change in the unit,
// unless the unit took it (then it held nothing worth keeping).
bool JournalSectionOnce(Fileblock& fb, int32_t number);
