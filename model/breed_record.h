// The three kinds of record a breed data set holds, each one variable-length
// engine record. Little-endian; a string[50] is a length byte and 50 places.
//
//   offset  size  header (kind 0)        name (kind 1)       animal (kind 2)
//    0      4     engine status: 0 while the record is in use
//    4      4     last identifier        its animal's        the animal's
//                 handed out             identifier          identifier
//    8      1     kind 0                 kind 1              kind 2
//    9      51    header text            alias name          registered name
//   60      4     index version          -                   sire (0 unknown)
//   64      4     format version (4)     -                   dam (0 unknown)
//   68      4     -                      -                   packed length n
//   72      n     -                      -                   packed body
//
// Stored lengths: header 68, name record 60, animal record 72 + n with n in
// 0..3521; a record of any other kind has length 0. The packed body is the
// animal record from its revision date on, packed with RecordFormat and
// scrambled with the key stream when the data set is enciphered.
//
// In memory an animal is an AnimalRecord: its name as a string[50] at 0, sire
// at 51, dam at 55, and from 59 the 3,521 bytes that RecordFormat describes,
// beginning with the revision date.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

enum BreedRecordKind : uint8_t { HeaderRecordKind = 0, NameRecordKind = 1, AnimalRecordKind = 2 };

constexpr size_t kAnimalBodySize = 3521;
constexpr size_t kRecordNameLength = 50;

constexpr size_t kRecordIdentifierOffset = 4;
constexpr size_t kRecordKindOffset = 8;
constexpr size_t kRecordNameOffset = 9;
constexpr size_t kRecordSireOffset = 60;
constexpr size_t kRecordDamOffset = 64;
constexpr size_t kPackedLengthOffset = 68;
constexpr size_t kPackedBodyOffset = 72;
constexpr size_t kRawRecordSize = kPackedBodyOffset + kAnimalBodySize; // 3,593

constexpr int32_t kHeaderRecordLength = 68;
constexpr int32_t kNameRecordLength = 60;

using RawRecord = std::array<uint8_t, kRawRecordSize>;

constexpr size_t kAnimalNameOffset = 0;
constexpr size_t kAnimalSireOffset = 51;
constexpr size_t kAnimalDamOffset = 55;
constexpr size_t kAnimalBodyOffset = 59;
constexpr size_t kAnimalRecordSize = kAnimalBodyOffset + kAnimalBodySize; // 3,580

using AnimalRecord = std::array<uint8_t, kAnimalRecordSize>;

// Zeroes the whole buffer and sets its kind.
void ClearDataRecord(RawRecord& record, uint8_t kind);

// The stored length of a record by its kind; 0 for an unknown kind or an
// animal record whose packed length is out of range.
int32_t RecLen(const uint8_t* record);

inline uint8_t RecordKind(const uint8_t* record)
{
    return record[kRecordKindOffset];
}
int32_t ReadInt32(const uint8_t* record, size_t offset);
void WriteInt32(uint8_t* record, size_t offset, int32_t value);

// A string[50] at `offset`; a length byte above 50 reads as 50.
std::string ReadShortString(const uint8_t* record, size_t offset);
// Cut to 50 characters; the places after them are zeroed.
void WriteShortString(uint8_t* record, size_t offset, std::string_view text);
