// Records of varying length, kept as chains of fixed-length sections in a
// fileblock whose record length is the section length (layout in
// variable_records.cpp). A record's number is its head section's number; its
// first four bytes are the in-use mark, a 32-bit 0. A record holds at most
// 65520 bytes.
#pragma once

#include <cstdint>

struct Fileblock;

constexpr int32_t kMaxVariableRecordLength = 65520;

// A record longer than 65520 bytes gives 10415.
void AddVariableRecord(Fileblock* fb, int32_t& number, const void* record, int32_t length);
// Replaces the contents of record `number`, which keeps its number.
void PutVariableRecord(Fileblock* fb, int32_t number, const void* record, int32_t length);
// Frees the head and every other section of the record.
void DeleteVariableRecord(Fileblock* fb, int32_t number);
// `length` is in: the buffer's capacity, out: the bytes delivered (the
// record's first bytes when it is longer).
void GetVariableRecord(Fileblock* fb, int32_t number, void* buffer, int32_t& length);
// A chain longer than 65520 bytes gives 10415.
int32_t GetVariableRecordLength(Fileblock* fb, int32_t number);

// Grows the process-wide work buffer through which every section passes to
// at least `size` bytes; it never shrinks. No memory gives 10040.
void EnsureVariableRecordBuffer(uint16_t size);
