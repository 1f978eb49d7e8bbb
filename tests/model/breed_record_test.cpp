/*
 * Checks the stored form of breed records without opening a data set: raw buffers are filled field
 * by field, then the length, key and index descriptor functions are compared with literal tables.
 * The key stream is pinned at chosen positions and applied twice to a small buffer. The expected
 * values describe data already on disk, so a change that breaks them also affects existing data
 * sets.
 */
#include "model/breed_header.h"
#include "model/breed_keys.h"
#include "model/breed_record.h"
#include "model/key_stream.h"
#include "model/name_keys.h"

#include <gtest/gtest.h>

TEST(BreedRecord, StoredLengthsByKind)
{
    RawRecord r;
    const struct {
        uint8_t kind;
        int32_t packed;
        // An animal takes 72 bytes plus its packed part, so 225 gives 297. 3521 is the largest
        // packed length accepted; beyond it, or below zero, the length is 0, as for an unknown
        // kind. A name record stays at 60 even with 99 in that field.
        int32_t length;
    } cases[] = {{HeaderRecordKind, 0, 68},
                 {NameRecordKind, 99, 60},
                 {AnimalRecordKind, 0, 72},
                 {AnimalRecordKind, 225, 297},
                 {AnimalRecordKind, 3521, 3593},
                 {AnimalRecordKind, 3522, 0},
                 {AnimalRecordKind, -1, 0},
                 {3, 0, 0},
                 {255, 0, 0}};
    for (const auto& c : cases) {
        ClearDataRecord(r, c.kind);
        WriteInt32(r.data(), kPackedLengthOffset, c.packed);
        EXPECT_EQ(RecLen(r.data()), c.length) << int(c.kind) << " " << c.packed;
    }
}

TEST(BreedRecord, KeysByKindAndIndex)
{
    RawRecord name;
    ClearDataRecord(name, NameRecordKind);
    WriteInt32(name.data(), kRecordIdentifierOffset, 7);
    WriteShortString(name.data(), kRecordNameOffset, "Smith's Rex");
    RawRecord animal;
    ClearDataRecord(animal, AnimalRecordKind);
    WriteInt32(animal.data(), kRecordIdentifierOffset, 9);
    WriteShortString(animal.data(), kRecordNameOffset, "Smith's Rex");
    WriteInt32(animal.data(), kRecordSireOffset, 3);
    // An absent dam still gets a key, the one for number 0.
    WriteInt32(animal.data(), kRecordDamOffset, 0);
    RawRecord header;
    BuildHeaderRecord(header, 12, 1);

    const std::string nameKey1 = String_To_KeyStr("Smith's Rex", 1);
    // Spelled without the apostrophe because version 0 keys ignore it.
    const std::string nameKey0 = String_To_KeyStr("Smiths Rex", 0);
    for (int version : {0, 1}) {
        const std::string nameKey = version == 0 ? nameKey0 : nameKey1;
        const std::string expectedName[] = {nameKey, Number_To_KeyStr(7), "", "", "", ""};
        const std::string expectedAnimal[] = {
            "", "", nameKey, Number_To_KeyStr(3), Number_To_KeyStr(0), Number_To_KeyStr(9)};
        // Indexes count from 1, the expected arrays from 0.
        for (int index = 1; index <= kBreedIndexes; ++index) {
            EXPECT_EQ(BuildBreedKey(name.data(), index, version), expectedName[index - 1]) << index;
            EXPECT_EQ(BuildBreedKey(animal.data(), index, version), expectedAnimal[index - 1]) << index;
            EXPECT_EQ(BuildBreedKey(header.data(), index, version), "") << index;
        }
    }
    EXPECT_NE(nameKey0, nameKey1);

    IsamIndDescr d;
    InitIsamIndDescr(d);
    const uint8_t lengths[] = {39, 5, 39, 5, 5, 5};
    // Littermates share a sire and dam, so indexes 4 and 5 accept duplicates, while the animal
    // identifier in index 6 must be unique.
    const uint8_t duplicates[] = {0, 1, 0, 1, 1, 0};
    for (size_t k = 0; k < 6; ++k)
        EXPECT_TRUE(d[k].keyLength == lengths[k] && d[k].allowDuplicates == duplicates[k]) << k + 1;
    EXPECT_EQ(d[6].keyLength, 0);
}

TEST(BreedRecord, TheKeyStreamNeverChanges)
{
    // Enciphered data sets and the viewer program depend on these bytes.
    const KeyStream stream = BuildKeyStream();
    // Positions 41 and 42 straddle the wrap of the 42-character text. From 256 on, position / 256
    // is added too: 3520 takes character 34 and adds 13.
    const struct {
        size_t position;
        uint8_t key;
    } cases[] = {{0, ('S' + 0) ^ 0x5A},
                 {1, ('t' + 13) ^ 0x5A},
                 {41, static_cast<uint8_t>(('.' + 13 * 41) ^ 0x5A)},
                 {42, static_cast<uint8_t>(('S' + 13 * 42) ^ 0x5A)},
                 {256, static_cast<uint8_t>((kDataSetKeyText[256 % 42] + 13 * 256 + 1) ^ 0x5A)},
                 {3520, static_cast<uint8_t>((kDataSetKeyText[3520 % 42] + 13 * 3520 + 13) ^ 0x5A)}};
    for (const auto& c : cases)
        EXPECT_EQ(stream[c.position], c.key) << c.position;

    uint8_t bytes[5] = {1, 2, 3, 4, 5};
    ApplyKeyStream(stream, bytes, 5);
    EXPECT_NE(bytes[0], 1);
    // A second pass with the same stream undoes the first.
    ApplyKeyStream(stream, bytes, 5);
    EXPECT_EQ(bytes[4], 5);
}
