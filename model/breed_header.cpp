#include "model/breed_header.h"

#include "engine/coding.h"
#include "engine/file_io.h"
#include "engine/fileblock.h"
#include "engine/fileblock_names.h"
#include "engine/record_buffers.h"
#include "engine/status.h"
#include "engine/variable_records.h"

const std::string& BreedHeaderText()
{
    static const std::string text = std::string("Pedigree Data File - ver. ") + "4" + ".0" + '\x1A';
    return text;
}

void BuildHeaderRecord(RawRecord& record, int32_t counter, int32_t indexVersion)
{
    ClearDataRecord(record, HeaderRecordKind);
    WriteInt32(record.data(), kRecordIdentifierOffset, counter);
    WriteShortString(record.data(), kRecordNameOffset, BreedHeaderText());
    WriteInt32(record.data(), kRecordSireOffset, indexVersion);
    WriteInt32(record.data(), kRecordDamOffset, kBreedFormatVersion);
}

bool IsBreedHeader(const uint8_t* record, int32_t length)
{
    return length >= kHeaderRecordLength && RecordKind(record) == HeaderRecordKind &&
           record[kRecordNameOffset] == BreedHeaderText().size() &&
           ReadShortString(record, kRecordNameOffset) == BreedHeaderText();
}

int32_t StoredIndexVersion(const std::string& dataSetName, int32_t fallback)
{
    const SavedIsamStatus status;

    int32_t version = fallback;
    IsamFile file;
    file.name = WithExtension(SplitFileblockName(dataSetName).dataBase, kDataExtension);
    uint8_t header[kDataHeaderSize];
    if (IsamOpenFile(file, true, true)) {
        if (IsamReadAt(file, 0, kDataHeaderSize, header)) {
            const auto sectionLength = static_cast<int32_t>(DecodeFixed32(header + 12));
            RawRecord record{};
            int32_t number = 0;
            int32_t length = 0;
            bool complete = false;
            if (sectionLength >= kMinRecordLength && sectionLength <= kMaxVariableRecordLength &&
                ReadNextVariableRecord(file, sectionLength, number, length, complete,
                                       static_cast<int32_t>(record.size()), record.data()) &&
                number == 1 && IsBreedHeader(record.data(), length))
                version = ReadInt32(record.data(), kRecordSireOffset);
        }
        IsamCloseFile(file);
    }

    status.Restore();
    return version;
}
