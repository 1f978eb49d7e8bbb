/*
 * Builds the first record of a data set from the shared record layout and recognises it again by
 * length, kind and text.
 */
#include "model/breed_header.h"

#include "engine/coding.h"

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
    // The two version numbers sit in the slots that an animal record uses for sire and dam.
    WriteInt32(record.data(), kRecordSireOffset, indexVersion);
    WriteInt32(record.data(), kRecordDamOffset, kBreedFormatVersion);
}

bool IsBreedHeader(const uint8_t* record, int32_t length)
{
    // The length is tested first, so a shorter record is rejected before its bytes are read.
    return length >= kHeaderRecordLength && RecordKind(record) == HeaderRecordKind &&
           record[kRecordNameOffset] == BreedHeaderText().size() &&
           ReadShortString(record, kRecordNameOffset) == BreedHeaderText();
}
