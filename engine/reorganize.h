// Reorganising a closed fileblock: its data file is renamed to the save file
// and copied record by record into a new data file, converting, dropping
// deleted records and leftovers, and laying each variable-length record's
// sections out in consecutive numbers. The indexes are built afterwards by
// the re-index. An interrupted pass leaves the save file, from which the
// next pass starts again.
#pragma once

#include <cstdint>
#include <string>

// Converts one record; false drops it. Clearing IsamOkFlag fails the pass (10475).
using IsamConvertRecord = bool (*)(const uint8_t* oldRecord, uint8_t* newRecord, int32_t& length);

// The rebuild's conversion: keeps a record whose first 32-bit value is 0.
bool KeepRecordsInUse(const uint8_t* oldRecord, uint8_t* newRecord, int32_t& length);

void ReorganizeDataPass(const std::string& name, int32_t newRecordLength, int32_t oldRecordLength,
                        IsamConvertRecord convert, int32_t sizeChange, bool variableRecords);
