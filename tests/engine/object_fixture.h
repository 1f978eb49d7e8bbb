// A variable-record fileblock object with three text keys, for the tests of
// the object layer, the re-index and the rebuild. A record is four zero
// bytes, its length (16-bit), three length-prefixed texts (the keys of
// indexes 1 to 3) and filler up to its length.
#pragma once

#include "engine/coding.h"
#include "engine/fileblock_object.h"
#include "engine/network_part.h"
#include "engine_test_support.h"

#include <cstring>

namespace engine_test {

inline std::vector<uint8_t> MakeRecord(const std::string& k1, const std::string& k2, const std::string& k3,
                                       size_t length = 40)
{
    std::vector<uint8_t> record(6, 0);
    for (const std::string* text : {&k1, &k2, &k3}) {
        record.push_back(static_cast<uint8_t>(text->size()));
        record.insert(record.end(), text->begin(), text->end());
    }
    while (record.size() < length)
        record.push_back(static_cast<uint8_t>('a' + record.size() % 26));
    EncodeFixed16(record.data() + 4, static_cast<uint16_t>(record.size()));
    return record;
}

class TestSet : public VarFileblockObject {
public:
    void BuildKey(const uint8_t* record, int index, std::string& key) override
    {
        size_t at = 6;
        for (int k = 1; k < index; ++k)
            at += 1 + record[at];
        key.assign(reinterpret_cast<const char*>(record + at + 1), record[at]);
    }
    bool EqualRec(const uint8_t* a, const uint8_t* b) override
    {
        return RecLen(a) == RecLen(b) && std::memcmp(a, b, static_cast<size_t>(RecLen(a))) == 0;
    }
    int32_t RecLen(const uint8_t* record) override { return DecodeFixed16(record + 4); }
    void HardError() override
    {
        ++hardErrors;
        lastHardErrorCode = IsamErrorCode;
        lockedAtHardError = Handle() && Handle()->net && Handle()->net->writeLocked;
    }

    int hardErrors = 0;
    int32_t lastHardErrorCode = 0;
    bool lockedAtHardError = false;
};

inline IsamIndDescr TestIndexes()
{
    IsamIndDescr d{};
    d[0] = {10, 0};
    d[1] = {10, 1};
    d[2] = {10, 0};
    return d;
}

} // namespace engine_test
