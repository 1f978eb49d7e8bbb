/*
 * Tests the packing of fixed-size records, in which a string gives up its unused bytes and other
 * fields are copied whole. A format text is parsed into a FieldFormat, which then drives
 * CompressRecord and DecompressRecord. Both report failure through their result and leave the
 * reason in PackError and PackErrorPosition, which a test has to read before the next call.
 * Buffers are filled with a known byte beforehand, so that a refused call can be seen to have
 * written nothing.
 */
#include "model/record_packing.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using Bytes = std::vector<uint8_t>;

// A record of the format whose strings hold `length(field)` characters
// (at most the field's size) and whose other bytes count up.
template <class Length>
Bytes MakeRecord(const FieldFormat& format, Length length)
{
    // A string field takes one byte for its length and then its full size, so S3 occupies 4 bytes.
    Bytes record;
    uint8_t counter = 1;
    for (const FieldFormat::Field& field : format.Fields()) {
        if (!field.isString) {
            for (int i = 0; i < field.size; ++i)
                record.push_back(counter++);
            continue;
        }
        const size_t used = std::min<size_t>(length(field), field.size);
        record.push_back(static_cast<uint8_t>(used));
        // Bytes past the used length are zero. Packing drops them and they cannot be restored, so
        // the round trip compares equal because of these zeros.
        for (size_t i = 0; i < field.size; ++i)
            record.push_back(i < used ? static_cast<uint8_t>('A' + i % 26) : 0);
    }
    return record;
}

Bytes Pack(const FieldFormat& format, const Bytes& record)
{
    // Somewhat larger than the record, then cut to the size CompressRecord returns; a refused
    // record would give an empty result.
    Bytes packed(format.UnpackedSize() + 16, 0xEE);
    packed.resize(static_cast<size_t>(CompressRecord(format, record, packed)));
    return packed;
}

} // namespace

TEST(RecordPacking, TheAnimalRecordFormat)
{
    // Fills the global RecordFormat, so it has to run before the text is used.
    BuildRecordFormat();
    EXPECT_EQ(RecordFormat, "ls20cll[64i]s5s20[25s6]s6s20s30s50[4s50][4s50][6s15][4s50]b[30s65]s50s50s255");
    const FieldFormat format(RecordFormat);
    EXPECT_EQ(format.Error(), kPackOk);
    EXPECT_EQ(format.UnpackedSize(), 3521u);

    const Bytes empty = MakeRecord(format, [](const auto&) { return 0; });
    // What remains with every string empty: 142 bytes of other fields and one length byte for each
    // of the 83 strings.
    EXPECT_EQ(Pack(format, empty).size(), 225u);
    const Bytes full = MakeRecord(format, [](const auto& field) { return field.size; });
    // With full strings there is nothing to leave out, and the packed record equals the original.
    EXPECT_EQ(Pack(format, full).size(), 3521u);
    EXPECT_EQ(Pack(format, full), full);
}

TEST(RecordPacking, UnpackingRestoresTheRecord)
{
    BuildRecordFormat();
    const FieldFormat format(RecordFormat);
    // A fixed seed, so a failing round can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        // The added 1 lets the length reach the full field size, and 0 is possible too.
        const Bytes record = MakeRecord(format, [&](const auto& field) { return random() % (field.size + 1u); });
        const Bytes packed = Pack(format, record);
        Bytes unpacked(format.UnpackedSize(), 0);
        ASSERT_TRUE(DecompressRecord(format, packed, unpacked));
        EXPECT_EQ(unpacked, record);
    }
}

TEST(RecordPacking, FormatsThatDescribeTheSameLayout)
{
    struct Case {
        const char* a;
        const char* b;
        size_t unpackedSize;
    };
    // Letter case and commas do not matter. A missing number means 255, both for a string and for
    // a group, so "[L]" is 255 * 4 = 1020 bytes. A group count of 0 works as 1, and a number
    // without a letter is a run of raw bytes.
    const Case cases[] = {
        {"S", "s255", 256},
        {"[L]", "[255l]", 1020},
        {"L,L", "LL", 8},
        {"[0L]", "[1L]", 4},
        {"bcIWlPr", "1,1,2,2,4,4,8", 22}, // raw runs
        {"[2[3B]S2]", "BBBS2BBBS2", 12},
        {"R", "8", 8},
    };
    for (const Case& c : cases) {
        const FieldFormat a(c.a);
        const FieldFormat b(c.b);
        EXPECT_EQ(a.Error(), kPackOk) << c.a;
        EXPECT_EQ(b.Error(), kPackOk) << c.b;
        EXPECT_EQ(a.UnpackedSize(), c.unpackedSize) << c.a;
        EXPECT_EQ(b.UnpackedSize(), c.unpackedSize) << c.b;
    }
    // A full string of 255 characters packs into all of its 256 bytes.
    const FieldFormat s255("S255");
    // 255 is the largest length a single byte can hold.
    const Bytes full = MakeRecord(s255, [](const auto&) { return 255; });
    EXPECT_EQ(Pack(s255, full), full);
}

TEST(RecordPacking, FormatErrorsCopyNothing)
{
    struct Case {
        const char* format;
        int32_t error;
        int32_t position;
    };
    // Positions count from 1, and 0 means that no place is named. For a number that is too large,
    // the position is that of the item it belongs to: in "LS256" the S at 2.
    const Case cases[] = {
        {"LxL", kPackBadCharacter, 2},
        {"L[2L", kPackOpenGroup, 0},
        {"Lx[2L", kPackOpenGroup, 2}, // the earlier bad character keeps its position
        {"", kPackFormatRefused, 0},
        {"LL]", kPackFormatRefused, 3},
        {"LS256", kPackFormatRefused, 2},
        {"[300L]", kPackFormatRefused, 1},
        {"L999999999999", kPackFormatRefused, 2},
    };
    for (const Case& c : cases) {
        const FieldFormat format(c.format);
        Bytes record(64, 0x11);
        Bytes packed(64, 0xEE);
        // The record and the output hold different fillings, so a copy in either direction would
        // show.
        EXPECT_EQ(CompressRecord(format, record, packed), 0) << c.format;
        EXPECT_EQ(PackError, c.error) << c.format;
        EXPECT_EQ(PackErrorPosition, c.position) << c.format;
        EXPECT_EQ(packed, Bytes(64, 0xEE)) << c.format;
        EXPECT_FALSE(DecompressRecord(format, packed, record)) << c.format;
        EXPECT_EQ(record, Bytes(64, 0x11)) << c.format;
    }
    EXPECT_EQ(FieldFormat(std::string(256, 'B')).Error(), kPackFormatRefused);
    EXPECT_EQ(FieldFormat(std::string(101, 'B')).Error(), kPackFormatRefused);
    // The longest row of single fields tried here that is accepted; one more is refused, and so is
    // nesting 101 groups deep.
    EXPECT_EQ(FieldFormat(std::string(100, 'B')).Error(), kPackOk);
    EXPECT_EQ(FieldFormat(std::string(101, '[') + "B" + std::string(101, ']')).Error(), kPackFormatRefused);
    // Three nested counts of 255 over a 256-byte string come to more than four billion bytes.
    EXPECT_EQ(FieldFormat("[255[255[255S]]]").Error(), kPackFormatRefused); // far too large
    // Groups without content add nothing, so the B alone counts, and the 255 * 255 * 255 rounds
    // need not be walked.
    EXPECT_EQ(FieldFormat("[255[255[255]]]B").UnpackedSize(), 1u);          // empty groups end at once
}

TEST(RecordPacking, DamagedRecordsAreRefusedBeforeAnythingIsWritten)
{
    const FieldFormat format("LS3S2");
    // 4 bytes of number, then 4 for S3 and 3 for S2. Packing drops the one unused byte of each
    // string, so 11 bytes become 9.
    const Bytes good = {1, 2, 3, 4, 2, 'a', 'b', 0, 1, 'x', 0};
    const Bytes packed = Pack(format, good);
    ASSERT_EQ(packed, (Bytes{1, 2, 3, 4, 2, 'a', 'b', 1, 'x'}));

    struct Case {
        const char* name;
        Bytes packed;
        int32_t position;
    };
    // The position names the start of the field that fails, or the first byte beyond what was
    // expected. The twelve zeros would fill the fields after 6 bytes, yet 12 is reported and not
    // 7: more bytes than the 11 of the record are refused as such.
    const Case cases[] = {
        {"length byte above the field", {1, 2, 3, 4, 4, 'a', 'b', 'c', 'd', 0}, 5},
        {"string runs past the end", {1, 2, 3, 4, 2, 'a', 'b', 2, 'x'}, 8},
        {"ends inside a number", {1, 2}, 1},
        {"ends before a length byte", {1, 2, 3, 4, 2, 'a', 'b'}, 8},
        {"longer than the record", Bytes(12, 0), 12},
        {"a byte after the last field", {1, 2, 3, 4, 2, 'a', 'b', 1, 'x', 0}, 10},
    };
    for (const Case& c : cases) {
        Bytes record(good.size(), 0x55);
        EXPECT_FALSE(DecompressRecord(format, c.packed, record)) << c.name;
        EXPECT_EQ(PackError, kPackDamaged) << c.name;
        EXPECT_EQ(PackErrorPosition, c.position) << c.name;
        EXPECT_EQ(record, Bytes(good.size(), 0x55)) << c.name;
    }

    // One byte short of the unpacked size, so a sound packed record is refused too.
    Bytes small(good.size() - 1, 0x55);
    EXPECT_FALSE(DecompressRecord(format, packed, small));
    EXPECT_EQ(PackError, kPackDamaged);

    Bytes bad = good;
    // The length byte is checked when packing as well; 4 characters in an S3 would reach into the
    // next field.
    bad[4] = 3 + 1; // above S3 in the record itself
    Bytes out(16, 0xEE);
    EXPECT_EQ(CompressRecord(format, bad, out), 0);
    EXPECT_EQ(PackError, kPackDamaged);
    EXPECT_EQ(PackErrorPosition, 5);
    EXPECT_EQ(out, Bytes(16, 0xEE));

    // The packed record needs 9 bytes. No part of it is written when it does not fit whole.
    Bytes tooSmall(5, 0xEE); // no room for the packed record
    EXPECT_EQ(CompressRecord(format, good, tooSmall), 0);
    EXPECT_EQ(tooSmall, Bytes(5, 0xEE));
}
