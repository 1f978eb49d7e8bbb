/*
 * Finds an animal through the identifier index and takes both parents from the start of its
 * record. The engine reports through IsamOkFlag and IsamErrorCode, which are tested right after
 * each call.
 */
#include "model/parent_links.h"

#include "engine/status.h"
#include "model/breed_keys.h"
#include "model/name_keys.h"

ParentRead ReadParentLinks(Breed_File& file, int32_t identifier, ParentLinks& links)
{
    if (identifier <= 0)
        return ParentRead::NoSuchAnimal;
    int32_t reference = 0;
    file.FindKey(AnimalIdentifierIndex, reference, Number_To_KeyStr(identifier));
    if (!IsamOkFlag)
        return IsamErrorCode == isamerr::KeyNotFound ? ParentRead::NoSuchAnimal : ParentRead::Failed;
    // The identifier index holds animal records only: anything else under
    // the key is damage, not a missing animal.
    uint8_t record[kPackedLengthOffset] = {};
    int32_t length = kPackedLengthOffset;
    file.GetRecord(reference, record, length);
    // The identifier stored in the record must match too: an index entry leading to another
    // animal's record gives Failed, not that animal's parents.
    if (!IsamOkFlag || length != static_cast<int32_t>(kPackedLengthOffset) || RecordKind(record) != AnimalRecordKind ||
        ReadInt32(record, kRecordIdentifierOffset) != identifier)
        return ParentRead::Failed;
    links = {ReadInt32(record, kRecordSireOffset), ReadInt32(record, kRecordDamOffset)};
    return ParentRead::Loaded;
}
