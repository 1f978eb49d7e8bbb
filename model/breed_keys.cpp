/*
 * Describes the six indexes to the engine and derives a record's key for one of them, so that the
 * key lengths declared here and the keys built below must agree.
 */
#include "model/breed_keys.h"

#include "model/breed_record.h"
#include "model/name_keys.h"

void InitIsamIndDescr(IsamIndDescr& description)
{
    description = {};
    // Index numbers start at 1 and the array at 0, so index 3 fills element 2. The pair is key
    // length, then 1 where duplicates are allowed.
    description[NameRecordNameIndex - 1] = {39, 0};
    description[NameRecordAnimalIndex - 1] = {5, 1};
    description[AnimalNameIndex - 1] = {39, 0};
    description[SireIndex - 1] = {5, 1};
    description[DamIndex - 1] = {5, 1};
    description[AnimalIdentifierIndex - 1] = {5, 0};
}

std::string BuildBreedKey(const uint8_t* record, int index, int32_t indexVersion)
{
    // The version must be the data set's own, or the name key will not match those stored.
    const auto nameKey = [&] { return String_To_KeyStr(ReadShortString(record, kRecordNameOffset), indexVersion); };
    const auto numberKey = [&](size_t offset) { return Number_To_KeyStr(ReadInt32(record, offset)); };
    switch (RecordKind(record)) {
    case NameRecordKind:
        if (index == NameRecordNameIndex)
            return nameKey();
        if (index == NameRecordAnimalIndex)
            return numberKey(kRecordIdentifierOffset);
        break;
    case AnimalRecordKind:
        if (index == AnimalNameIndex)
            return nameKey();
        if (index == SireIndex)
            return numberKey(kRecordSireOffset);
        if (index == DamIndex)
            return numberKey(kRecordDamOffset);
        if (index == AnimalIdentifierIndex)
            return numberKey(kRecordIdentifierOffset);
        break;
    default:
        break;
    }
    return {};
}
