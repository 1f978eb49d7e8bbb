/*
 * Translates the data header and the index headers between their bytes on disk and the
 * KeyDescriptors in memory, and judges whether the numbers read are plausible. The AsIs readers
 * and LoadIndexHeader deliver what the file holds unchecked; ReadDataHeader and ReadIndexHeader
 * decode into a copy and replace the live descriptor only when it passes. Writes clear
 * headerChanged, by which WriteChangedIndexHeaders picks the headers still to be written.
 * MarkChange ties the fileblock's changed flag to the marker byte in the data header.
 */
#include "engine/fileblock_headers.h"

#include "engine/coding.h"
#include "engine/fileblock.h"
#include "engine/free_chain.h"
#include "engine/status.h"

namespace {

bool Damaged()
{
    SetIsamError(isamerr::Damaged);
    return false;
}

bool NumbersSound(const KeyDescriptor& d)
{
    // Record and page numbers in use start at 1, so at most `highest` of them can be free.
    return d.highest >= 0 && d.highest < INT32_MAX && d.numberFree >= 0 && d.numberFree <= d.highest;
}

// Decodes index `index`'s header into `into`, a copy of its descriptor or the descriptor itself.
bool DecodeStoredIndexHeader(Fileblock& fb, int index, KeyDescriptor& into)
{
    uint8_t bytes[kIndexHeaderSize];
    if (!IsamReadAt(fb.index, fb.keys[index].slotOffset, kIndexHeaderSize, bytes))
        return false;
    // Only the stored fields change; key length, slot offset and cursor keep the values they had
    // in `into`.
    DecodeIndexHeader(bytes, into);
    into.headerChanged = false;
    return true;
}

} // namespace

void EncodeDataHeader(const KeyDescriptor& data, uint8_t numberOfKeys, uint8_t openMarker, uint8_t* out)
{
    EncodeFixed32(out, static_cast<uint32_t>(data.firstFree));
    EncodeFixed32(out + 4, static_cast<uint32_t>(data.numberFree));
    EncodeFixed32(out + 8, static_cast<uint32_t>(data.highest));
    EncodeFixed32(out + 12, static_cast<uint32_t>(data.size));
    EncodeFixed32(out + 16, numberOfKeys);
    out[20] = openMarker;
}

void DecodeDataHeader(const uint8_t* in, KeyDescriptor& data, uint8_t& numberOfKeys)
{
    data.firstFree = DecodeSigned32(in);
    data.numberFree = DecodeSigned32(in + 4);
    data.highest = DecodeSigned32(in + 8);
    data.size = DecodeSigned32(in + 12);
    numberOfKeys = in[16];
}

void EncodeIndexHeader(const KeyDescriptor& index, uint8_t* out)
{
    EncodeFixed32(out, static_cast<uint32_t>(index.firstFree));
    EncodeFixed32(out + 4, static_cast<uint32_t>(index.numberFree));
    EncodeFixed32(out + 8, static_cast<uint32_t>(index.highest));
    EncodeFixed32(out + 12, static_cast<uint32_t>(index.size));
    EncodeFixed32(out + 16, static_cast<uint32_t>(index.root));
    out[20] = index.allowDuplicates;
    out[21] = 0;
    EncodeFixed32(out + 22, static_cast<uint32_t>(index.keyCount));
    EncodeFixed16(out + 26, index.itemsPerPage);
}

void DecodeIndexHeader(const uint8_t* in, KeyDescriptor& index)
{
    index.firstFree = DecodeSigned32(in);
    index.numberFree = DecodeSigned32(in + 4);
    index.highest = DecodeSigned32(in + 8);
    index.size = DecodeSigned32(in + 12);
    index.root = DecodeSigned32(in + 16);
    index.allowDuplicates = in[20];
    index.keyCount = DecodeSigned32(in + 22);
    const uint16_t items = DecodeFixed16(in + 26);
    index.itemsPerPage = items == 0 ? kMaxItemsPerPage : items;
}

bool DataHeaderSound(const KeyDescriptor& data)
{
    return NumbersSound(data) && data.size >= kMinRecordLength;
}

bool IndexHeaderSound(const KeyDescriptor& index)
{
    return NumbersSound(index) && index.keyCount >= 0 && index.keyCount < INT32_MAX;
}

int32_t DataHeaderFault(const KeyDescriptor& data, uint8_t numberOfKeys)
{
    // Tested before soundness, so a header wrong in both ways gives TooManyKeys.
    if (numberOfKeys > kMaxKeys)
        return isamerr::TooManyKeys;
    // A header the engine could never have written: the file is damaged.
    return DataHeaderSound(data) ? 0 : isamerr::NeedsReindex;
}

bool DataFileFitsHeader(IsamFile& data, int64_t size, const KeyDescriptor& header)
{
    const int32_t length = header.size;
    // Record 0 counts as one: 1100 bytes at length 100 are 11 records, so `highest` must be 10.
    // The length test comes first because it guards the division.
    if (length <= 0 || size % length != 0 || size / length - 1 != header.highest)
        return false;
    if (header.firstFree == -1)
        return true;
    uint8_t link[4] = {};
    // A record in use begins with 0, so a zero link means the chain points at a live record. The
    // range test comes before the read and keeps its position among the counted records.
    return header.firstFree >= 1 && header.firstFree <= header.highest &&
           IsamReadAt(data, int64_t{header.firstFree} * length, 4, link) && DecodeFixed32(link) != 0;
}

bool ReadDataHeaderAsIs(Fileblock& fb, KeyDescriptor& data, uint8_t& numberOfKeys)
{
    uint8_t bytes[kDataHeaderSize];
    if (!IsamReadAt(fb.data, 0, kDataHeaderSize, bytes))
        return false;
    DecodeDataHeader(bytes, data, numberOfKeys);
    return true;
}

bool ReadIndexHeaderAsIs(Fileblock& fb, int index, KeyDescriptor& header)
{
    header = fb.keys[index];
    return DecodeStoredIndexHeader(fb, index, header);
}

bool ReadDataHeader(Fileblock& fb)
{
    // The copy starts from keys[0] to carry the fields the file does not hold, and replaces it
    // only after the checks.
    KeyDescriptor read = fb.keys[0];
    uint8_t ignoredKeys = 0;
    if (!ReadDataHeaderAsIs(fb, read, ignoredKeys))
        return false;
    if (read.size != fb.keys[0].size || !DataHeaderSound(read))
        return Damaged();
    read.headerChanged = false;
    fb.keys[0] = read;
    // The free chain is now the file's: a link waiting for the old one is void.
    fb.pendingLink = {};
    return true;
}

bool WriteDataHeader(Fileblock& fb)
{
    // The header may name the record whose link waits.
    if (!WritePendingLink(fb))
        return false;
    uint8_t bytes[kDataHeaderSize];
    EncodeDataHeader(fb.keys[0], fb.numberOfKeys, 0, bytes);
    if (!IsamWriteAt(fb.data, 0, kDataHeaderSize, bytes))
        return false;
    fb.keys[0].headerChanged = false;
    fb.keys[0].headerWritten = true;
    return true;
}

bool WriteOpenMarker(Fileblock& fb, uint8_t marker)
{
    return IsamWriteAt(fb.data, kOpenMarkerOffset, 1, &marker);
}

bool LoadIndexHeader(Fileblock& fb, int index)
{
    // Decodes straight into the live descriptor: at the open there is no earlier geometry to
    // compare with.
    return DecodeStoredIndexHeader(fb, index, fb.keys[index]);
}

bool ReadIndexHeader(Fileblock& fb, int index)
{
    const KeyDescriptor& d = fb.keys[index];
    KeyDescriptor read = d;
    if (!DecodeStoredIndexHeader(fb, index, read))
        return false;
    // PagePosition relies on rowSize and slotOffset, which follow from the page sizes, so
    // accepting a changed size would misplace reads and writes.
    if (read.size != d.size || read.itemsPerPage != d.itemsPerPage || !IndexHeaderSound(read))
        return Damaged();
    fb.keys[index] = read;
    return true;
}

bool WriteIndexHeader(Fileblock& fb, int index)
{
    uint8_t bytes[kIndexHeaderSize];
    EncodeIndexHeader(fb.keys[index], bytes);
    if (!IsamWriteAt(fb.index, fb.keys[index].slotOffset, kIndexHeaderSize, bytes))
        return false;
    fb.keys[index].headerChanged = false;
    fb.keys[index].headerWritten = true;
    return true;
}

bool WriteChangedIndexHeaders(Fileblock& fb)
{
    // Starts at 1, as entry 0 is the data file. A failure stops the loop; headers already written
    // have their flag cleared, so a later call writes only the rest.
    for (int k = 1; k <= fb.numberOfKeys; ++k)
        if (fb.keys[k].headerChanged && !WriteIndexHeader(fb, k))
            return false;
    return true;
}

bool MarkChange(Fileblock& fb)
{
    // Once the flag is set, further calls return without touching the disk.
    if (fb.changed)
        return true;
    fb.changed = true;
    return fb.saveMode || WriteOpenMarker(fb, 1);
}
