// Buffered record input and output for the whole-file passes (reorganise,
// rebuild, re-index): one read-ahead buffer over the file being read and one
// write-behind buffer over a new, empty fileblock, each of up to 32 KB. At
// most one of each exists at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct Fileblock;
struct IsamFile;

// Called after each record of a pass: index number (0 in the data pass),
// records read, records written or keys added, the record's length and the
// record. Clearing IsamOkFlag stops the pass (10460).
using IsamProgressHook = void (*)(int index, int32_t read, int32_t written, int32_t length, const uint8_t* record);
extern IsamProgressHook IsamReorganizeProgress;

// A read buffer for records of readLength bytes (1..16384); a write buffer
// over `target` when it has a record length of 1..16384 and no record yet.
void StartBuffering(int32_t readLength, Fileblock* target);
// Frees the read buffer; writes out and frees the write buffer.
bool EndBuffering();
void RewindReadBuffer();
// The size of the file a pass reads, asked once between the start of
// buffering and the next rewind: a pass never makes that file grow.
bool PassFileSize(IsamFile& file, int64_t& size);

// Reads through the read buffer when the range lies in or just after it.
bool BufferedRead(IsamFile& file, int64_t position, int32_t length, uint8_t* out);
bool BufferedAddFixed(Fileblock& target, const uint8_t* record);
// Lays the record out in consecutive sections, head first.
bool BufferedAddVariable(Fileblock& target, const uint8_t* record, int32_t length);
int32_t TargetRecordCount(Fileblock& target);

// Steps from `number` to the next head section and reads its chain into
// `buffer`. length 0: the end of the file. complete false: the record did not
// fit `capacity` (its length is in `length`; `number` stays one below the head
// so that it can be read again). A damaged or too long chain gives 10415 with
// `number` at the head, so that the caller can skip it.
bool ReadNextVariableRecord(IsamFile& file, int32_t sectionLength, int32_t& number, int32_t& length, bool& complete,
                            int32_t capacity, uint8_t* buffer);

// A record deleted during a pass is not seen by later passes.
void MarkRecordNotLive(int32_t number);

// Grows `buffer` to `size` bytes, shrinking the pass buffers while memory is
// short; 10411 when nothing is left to shrink.
bool AllocateRecordBuffer(std::vector<uint8_t>& buffer, size_t size);
