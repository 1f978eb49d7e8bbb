// Packing an animal record for storage: every field at its full width except
// the short strings, which keep their length byte and the characters in use.
// Integers stay in the record's own little-endian byte order; the bytes of a
// field are copied, never reinterpreted.
#pragma once

#include "model/field_format.h"

#include <cstdint>
#include <span>
#include <string>

// Status of the last CompressRecord or DecompressRecord: a PackErrorCode and
// its 1-based position (in the format for format errors, in the record or the
// packed bytes for kPackDamaged).
extern int32_t PackError;
extern int32_t PackErrorPosition;

// The format of the animal record from its revision date on (3,521 bytes);
// set by BuildRecordFormat.
extern std::string RecordFormat;
void BuildRecordFormat();

enum class PackDirection { Compress, Decompress };

// Copies the fields from `source` to `destination` in the given direction
// and returns the bytes written, or sets PackError and returns 0. A failure
// leaves the destination as it was: a string whose length byte is above its
// field's size, a source shorter than its fields or a destination without
// room changes nothing.
size_t RunRecordFormat(const FieldFormat& format, PackDirection direction, std::span<const uint8_t> source,
                       std::span<uint8_t> destination);

// The packed length, 0 on an error. `record` must hold the whole record.
int32_t CompressRecord(const FieldFormat& format, std::span<const uint8_t> record, std::span<uint8_t> packed);

// `packed` is exactly what was read; a byte after its last field is damage. Character places after a string's used
// ones keep what `record` held: the caller clears the record first. True on
// success; on false the record is unchanged.
bool DecompressRecord(const FieldFormat& format, std::span<const uint8_t> packed, std::span<uint8_t> record);
