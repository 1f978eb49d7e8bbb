#include "model/stored_data_file.h"

#include "engine/coding.h"
#include "engine/file_io.h"
#include "engine/fileblock.h"
#include "engine/fileblock_headers.h"
#include "engine/fileblock_names.h"
#include "engine/record_buffers.h"
#include "engine/status.h"
#include "engine/variable_records.h"
#include "model/breed_header.h"

namespace {

// Record 1 of the data file, read in sections of `sectionLength` bytes, when
// it is a breed data set's header record.
bool ReadStoredHeaderRecord(IsamFile& file, int32_t sectionLength, RawRecord& record)
{
    if (sectionLength < kMinRecordLength || sectionLength > kMaxVariableRecordLength)
        return false;
    // Record 1 must head its chain (its first 32-bit value 0); otherwise the
    // reader would search the whole file for the next head.
    uint8_t status[4] = {};
    if (!IsamReadAt(file, sectionLength, 4, status) || DecodeFixed32(status) != 0)
        return false;
    // Outside a pass the size the pass reader keeps is asked afresh: another
    // file may have had this handle before.
    RewindReadBuffer();
    int32_t number = 0;
    int32_t length = 0;
    bool complete = false;
    const bool read = ReadNextVariableRecord(file, sectionLength, number, length, complete,
                                             static_cast<int32_t>(record.size()), record.data());
    RewindReadBuffer();
    return read && number == 1 && complete && IsBreedHeader(record.data(), length);
}

std::string DamageOfOpenDataFile(IsamFile& file)
{
    int64_t size = 0;
    uint8_t bytes[kDataHeaderSize];
    if (!IsamFileSize(file, size) || !IsamReadAt(file, 0, kDataHeaderSize, bytes))
        return "its header cannot be read";
    KeyDescriptor header;
    uint8_t numberOfKeys = 0;
    DecodeDataHeader(bytes, header, numberOfKeys);
    if (DataHeaderFault(header, numberOfKeys) != 0)
        return "its header is damaged";
    const bool changing = bytes[kOpenMarkerOffset] != 0;
    if (changing ? size / header.size <= header.highest : !DataFileFitsHeader(file, size, header))
        return "its header does not fit the file: " + std::to_string(header.highest) + " records of " +
               std::to_string(header.size) + " bytes counted in " + std::to_string(size) + " bytes";
    RawRecord record{};
    if (!ReadStoredHeaderRecord(file, header.size, record))
        return "its first record is not the header of a data set";
    return {};
}

} // namespace

std::string StoredDataFileDamage(const std::string& dataFile)
{
    const SavedIsamStatus status;
    IsamFile file;
    file.name = dataFile;
    std::string damage = "it cannot be opened";
    if (IsamOpenFile(file, true, true)) {
        damage = DamageOfOpenDataFile(file);
        IsamCloseFile(file);
    }
    status.Restore();
    return damage;
}

int32_t StoredIndexVersion(const std::string& dataSetName, int32_t fallback)
{
    const SavedIsamStatus status;

    int32_t version = fallback;
    IsamFile file;
    file.name = WithExtension(SplitFileblockName(dataSetName).dataBase, kDataExtension);
    uint8_t header[kDataHeaderSize];
    if (IsamOpenFile(file, true, true)) {
        RawRecord record{};
        if (IsamReadAt(file, 0, kDataHeaderSize, header) &&
            ReadStoredHeaderRecord(file, static_cast<int32_t>(DecodeFixed32(header + 12)), record))
            version = ReadInt32(record.data(), kRecordSireOffset);
        IsamCloseFile(file);
    }

    status.Restore();
    return version;
}
