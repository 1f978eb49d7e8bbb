// Variable-length records in sections of 256 bytes: 250 data bytes in a
// head, 249 in each continuation section.
#include "engine/error_codes.h"
#include "index_fixture.h"

#include "engine/file_faults.h"
#include "engine/fileblock_headers.h"
#include "engine/isam.h"
#include "engine/variable_records.h"

#include <numeric>

namespace {

// Section n starts at byte n * 256. Its last six bytes are the used count at 250 and the next
// section's number at 252; a continuation also gives up byte 0 for its mark, hence 249 data bytes.
constexpr int32_t kVariableSection = 256;

// One section as decoded from the data file. A next of 0 ends the chain.
struct StoredSection {
    int32_t number;
    bool head;
    uint16_t used;
    int32_t next;
    bool operator==(const StoredSection&) const = default;
};

// Lets a failed comparison of chains print sections in readable form; it sits in the namespace of
// StoredSection so that the test library finds it by argument lookup.
std::ostream& operator<<(std::ostream& out, const StoredSection& s)
{
    return out << "{" << s.number << (s.head ? " head" : "") << " used " << s.used << " next " << s.next << "}";
}

// A record that begins with its in-use mark, then counts up.
std::vector<uint8_t> Record(int32_t length, uint8_t seed = 0)
{
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    // The factor 7 is odd, so the pattern repeats only after 256 bytes. Sections follow each other
    // by 249 or 250 bytes, so swapped neighbours would not read back equal.
    for (size_t i = 4; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + seed);
    // Four zero bytes at the start mark a head as in use. The minimum keeps records of 0 or 3
    // bytes within their buffer.
    std::fill_n(bytes.begin(), std::min<size_t>(4, bytes.size()), 0);
    return bytes;
}

class VariableRecordsTest : public IndexFixture {
protected:
    void SetUp() override { Make({}, kVariableSection); }

    void TearDown() override
    {
        // Injected faults end before the base class tears down, so that its work on the files is
        // not made to fail.
        ClearFileFaultPlan();
        IndexFixture::TearDown();
    }

    int32_t AddRecord(const std::vector<uint8_t>& bytes)
    {
        int32_t number = 0;
        AddVariableRecord(fb, number, bytes.data(), static_cast<int32_t>(bytes.size()));
        EXPECT_TRUE(IsamOkFlag) << IsamErrorCode;
        return number;
    }

    // The length passed to the engine is the capacity on the way in and the delivered bytes on the
    // way out. A failure returns an empty vector, just as an empty record does, so a caller that
    // must tell them apart looks at the status.
    std::vector<uint8_t> ReadRecord(int32_t number, int32_t capacity = kMaxVariableRecordLength)
    {
        std::vector<uint8_t> bytes(static_cast<size_t>(capacity));
        int32_t length = capacity;
        GetVariableRecord(fb, number, bytes.data(), length);
        bytes.resize(static_cast<size_t>(IsamOkFlag ? length : 0));
        return bytes;
    }

    // Reads the file itself and not through the engine, so a link that still waits in memory does
    // not show here.
    std::vector<uint8_t> SectionBytes(int32_t number) const
    {
        return ReadFileBytes("DAT", int64_t{number} * kVariableSection, kVariableSection);
    }

    std::vector<StoredSection> Chain(int32_t head) const
    {
        std::vector<StoredSection> chain;
        // The bound ends the walk on a chain that loops. It has to stay above the section count of
        // the longest record, because one test takes the last section of such a chain.
        for (int32_t number = head; number != 0 && chain.size() < 300;) {
            const std::vector<uint8_t> bytes = SectionBytes(number);
            chain.push_back({number, DecodeFixed32(bytes.data()) == 0, DecodeFixed16(bytes.data() + 250),
                             DecodeSigned32(bytes.data() + 252)});
            number = chain.back().next;
        }
        return chain;
    }

    // Changes bytes of a section behind the engine's back; the offset counts from the start of the
    // section.
    void Patch(int32_t section, int64_t offset, const std::vector<uint8_t>& bytes) const
    {
        WriteFileBytes("DAT", int64_t{section} * kVariableSection + offset, bytes);
    }
};

TEST_F(VariableRecordsTest, RecordsAreChainsWrittenTailFirst)
{
    // The cases share one file, so the numbers run on. 500 bytes are 250 + 249 + 1: the last byte
    // goes to section 1, the middle to 2, the head to 3. 251 bytes then take 4 and 5, and 250
    // bytes fit in head 6 alone.
    const struct {
        int32_t length;
        std::vector<StoredSection> chain;
    } cases[] = {
        {500, {{3, true, 250, 2}, {2, false, 249, 1}, {1, false, 1, 0}}},
        {251, {{5, true, 250, 4}, {4, false, 1, 0}}},
        {250, {{6, true, 250, 0}}},
    };
    for (const auto& c : cases) {
        const std::vector<uint8_t> record = Record(c.length);
        const int32_t number = AddRecord(record);
        EXPECT_EQ(number, c.chain.front().number);
        EXPECT_EQ(Chain(number), c.chain) << c.length;
        EXPECT_EQ(GetVariableRecordLength(fb, number), c.length);
        EXPECT_EQ(ReadRecord(number), record);
    }
    EXPECT_EQ(SectionBytes(2)[0], 1) << "continuation mark";
    // Section 1 holds its mark in byte 0 and the one remaining data byte in byte 1, so the zeros
    // are expected from byte 2 on.
    const std::vector<uint8_t> last = SectionBytes(1);
    EXPECT_EQ(last[0], 1);
    EXPECT_TRUE(std::all_of(last.begin() + 2, last.begin() + 250, [](uint8_t b) { return b == 0; }))
        << "bytes after the used ones are zeros";
}

// With nothing free the sections lie at the end of the file, laid out as
// the one-by-one add lays them out, and go out in one write; a free
// section is still taken first.
TEST_F(VariableRecordsTest, ARecordAddedAtTheEndIsOneWriteAndAFailedOneTakesNoNumber)
{
    const int32_t small = AddRecord(Record(10));
    // An empty plan injects no fault, but setting it starts the operation counts anew, which the
    // exact counts below rely on.
    SetFileFaultPlan({});
    const std::vector<uint8_t> record = Record(500);
    EXPECT_EQ(AddRecord(record), 4);
    EXPECT_EQ(GetFileOpCounts().writes, 1);
    EXPECT_EQ(Chain(4), (std::vector<StoredSection>{{4, true, 250, 3}, {3, false, 249, 2}, {2, false, 1, 0}}));

    // The add needs sections 5 to 7. Its only write fails, the caller's number stays 0, and the
    // next add ends at 7 again and not at 10.
    SetFileFaultPlan({.failWrite = 1});
    int32_t failed = 0;
    AddVariableRecord(fb, failed, record.data(), static_cast<int32_t>(record.size()));
    EXPECT_FALSE(IsamOkFlag);
    EXPECT_EQ(failed, 0);
    ClearFileFaultPlan();
    EXPECT_EQ(AddRecord(record), 7) << "the failed add gave its numbers back";
    EXPECT_EQ(ReadRecord(7), record);

    DeleteVariableRecord(fb, small);
    ASSERT_TRUE(IsamOkFlag);
    // 251 bytes need two sections. The tail is placed first and takes the freed section 1; the
    // head then finds nothing free and becomes section 8 at the end.
    const std::vector<uint8_t> twoSections = Record(251, 9);
    EXPECT_EQ(AddRecord(twoSections), 8);
    EXPECT_EQ(Chain(8), (std::vector<StoredSection>{{8, true, 250, small}, {small, false, 1, 0}}));
    EXPECT_EQ(ReadRecord(8), twoSections);
}

// A rewrite frees its old tail with the link kept in memory: the next
// rewrite takes that section and writes it whole, so the link is never
// written. Reads see a waiting link; the header's write puts it on the disk
// first, and the file then opens with the chain whole.
TEST_F(VariableRecordsTest, AFreedSectionsLinkWaitsForTheNextAddOrTheHeader)
{
    // 300 bytes are 250 in the head and 50 in one continuation, so the records are 2 -> 1 and 4 ->
    // 3.
    const int32_t first = AddRecord(Record(300));
    const int32_t second = AddRecord(Record(300, 1));
    ASSERT_EQ(Chain(first), (std::vector<StoredSection>{{2, true, 250, 1}, {1, false, 50, 0}}));

    SetFileFaultPlan({});
    const std::vector<uint8_t> changed = Record(300, 2);
    // Nothing is free yet, so the new tail goes to section 5 at the end of the file. Only after
    // head 2 points to it is section 1 freed.
    PutVariableRecord(fb, first, changed.data(), 300);
    ASSERT_TRUE(IsamOkFlag) << IsamErrorCode;
    EXPECT_EQ(GetFileOpCounts().writes, 2) << "the new tail and the head";
    EXPECT_EQ(SectionBytes(1)[0], 1) << "the old tail's link waits";
    std::vector<uint8_t> held(kVariableSection);
    // The file still shows the continuation mark in section 1, while the engine answers with the
    // link -1, the end of the free chain.
    ASSERT_TRUE(GetDataRecord(*fb, 1, held.data()));
    EXPECT_EQ(DecodeSigned32(held.data()), -1) << "a read sees the waiting link";

    SetFileFaultPlan({});
    const std::vector<uint8_t> again = Record(300, 3);
    // The new tail takes section 1 whole, which makes its waiting link needless, and section 3
    // becomes the free section whose link now waits.
    PutVariableRecord(fb, second, again.data(), 300);
    ASSERT_TRUE(IsamOkFlag) << IsamErrorCode;
    EXPECT_EQ(GetFileOpCounts().writes, 2) << "the freed section taken whole, and the head";
    EXPECT_EQ(Chain(second), (std::vector<StoredSection>{{4, true, 250, 1}, {1, false, 50, 0}}));
    EXPECT_EQ(ReadRecord(first), changed);
    EXPECT_EQ(ReadRecord(second), again);

    SetFileFaultPlan({});
    // The header names the first free section, so the link in that section has to be on the disk
    // before it. With the order reversed, a stop between the two writes would leave a header
    // leading to a section without its link.
    ASSERT_TRUE(WriteDataHeader(*fb));
    EXPECT_EQ(GetFileOpCounts().writes, 2) << "the link of section 3, then the header";
    EXPECT_EQ(DecodeSigned32(SectionBytes(3).data()), -1);
    ClearFileFaultPlan();
    Close();
    Open();
    EXPECT_EQ(AddRecord(Record(10)), 3) << "the chain on the disk is whole";
}

TEST_F(VariableRecordsTest, RecordsOfEveryLengthReadBack)
{
    // Lengths around each border: 3 and 4 for the in-use mark, 250 for a full head, 499 = 250 +
    // 249 for two full sections and 748 for three. One byte more than a full chain starts another
    // section.
    for (int32_t length : {0, 3, 4, 249, 250, 251, 499, 500, 748, 749, 12345, kMaxVariableRecordLength}) {
        const std::vector<uint8_t> record = Record(length, static_cast<uint8_t>(length));
        const int32_t number = AddRecord(record);
        EXPECT_EQ(GetVariableRecordLength(fb, number), length);
        EXPECT_EQ(ReadRecord(number), record) << length;
    }
    int32_t number = 0;
    const std::vector<uint8_t> tooLong = Record(kMaxVariableRecordLength + 1);
    AddVariableRecord(fb, number, tooLong.data(), kMaxVariableRecordLength + 1);
    EXPECT_EQ(IsamErrorCode, isamerr::RecordTooLong);
    EXPECT_EQ(number, 0);
}

TEST_F(VariableRecordsTest, ReadStopsAtTheCapacity)
{
    const std::vector<uint8_t> record = Record(500);
    const int32_t number = AddRecord(record);
    // A capacity below the length is no error: the read succeeds with the first bytes. 260 stops
    // ten bytes into the second section, and 600 still delivers 500.
    for (int32_t capacity : {0, 100, 250, 260, 499, 500, 600}) {
        const size_t delivered = static_cast<size_t>(std::min(capacity, 500));
        EXPECT_EQ(ReadRecord(number, capacity), std::vector<uint8_t>(record.begin(), record.begin() + delivered))
            << capacity;
    }
}

TEST_F(VariableRecordsTest, RewriteKeepsTheNumberAndFreesTheOldTail)
{
    // The chain is 3 -> 2 -> 1. The shorter record fits in its head, and each freed section goes
    // to the front of the free chain, so section 1, freed last, comes first.
    const int32_t number = AddRecord(Record(500));
    const std::vector<uint8_t> shorter = Record(100, 9);
    PutVariableRecord(fb, number, shorter.data(), 100);
    ASSERT_TRUE(IsamOkFlag) << IsamErrorCode;
    EXPECT_EQ(ReadRecord(number), shorter);
    EXPECT_EQ(fb->keys[0].numberFree, 2);
    EXPECT_EQ(fb->keys[0].firstFree, 1) << "freed in chain order: 2, then 1";

    // 800 bytes are 250 + 249 + 249 + 52. The head stays in place, two of the three continuations
    // use up the free sections, and the third comes from the end of the file.
    const std::vector<uint8_t> longer = Record(800, 3);
    PutVariableRecord(fb, number, longer.data(), 800);
    ASSERT_TRUE(IsamOkFlag) << IsamErrorCode;
    EXPECT_EQ(ReadRecord(number), longer);
    EXPECT_EQ(Chain(number).size(), 4u);
    EXPECT_EQ(fb->keys[0].numberFree, 0);
}

TEST_F(VariableRecordsTest, DeleteFreesEverySectionOnce)
{
    const int32_t number = AddRecord(Record(500));
    DeleteVariableRecord(fb, number);
    ASSERT_TRUE(IsamOkFlag) << IsamErrorCode;
    EXPECT_EQ(fb->keys[0].numberFree, 3);
    // The head is no longer in use: a second delete or a rewrite would free
    // or overwrite sections of the free chain.
    DeleteVariableRecord(fb, number);
    // A freed head carries a free-chain link where an in-use head has four zeros, and that is how
    // both calls recognise it.
    EXPECT_EQ(IsamErrorCode, isamerr::Damaged);
    const std::vector<uint8_t> record = Record(10);
    PutVariableRecord(fb, number, record.data(), 10);
    EXPECT_EQ(IsamErrorCode, isamerr::Damaged);
    EXPECT_EQ(fb->keys[0].numberFree, 3);
    // The free chain gives back the section freed last. Delete freed 3, 2, 1, so the add takes 1
    // and 2 for the tail and 3 for the head.
    EXPECT_EQ(AddRecord(Record(500)), 3) << "the three sections are taken again, the head last";
    EXPECT_EQ(fb->keys[0].numberFree, 0);
}

// A rewrite whose freeing of the old tail fails leaves the record readable
// with its new contents: the head was put in place first.
TEST_F(VariableRecordsTest, FailedRewriteNeverLeavesTheHeadOnFreedSections)
{
    const int32_t number = AddRecord(Record(500));
    const std::vector<uint8_t> shorter = Record(100, 5);
    // 1: the head; 2: the link of section 2, which waits until section 3 is freed.
    SetFileFaultPlan(FileFaultPlan{.failWrite = 2});
    PutVariableRecord(fb, number, shorter.data(), 100);
    EXPECT_FALSE(IsamOkFlag);
    ClearFileFaultPlan();
    EXPECT_EQ(ReadRecord(number), shorter);
    // One of the two old continuations reached the free chain before the failure. The record is
    // now a single section, so deleting it adds just one more.
    EXPECT_EQ(fb->keys[0].numberFree, 1);
    DeleteVariableRecord(fb, number);
    EXPECT_TRUE(IsamOkFlag);
    EXPECT_EQ(fb->keys[0].numberFree, 2);
}

// One patch to a stored chain: the bytes go to the given offset of the given section.
struct SectionDamage {
    const char* name;
    int32_t section;
    int64_t offset;
    std::vector<uint8_t> bytes;
    bool readable; // reading need not look at it
};

// Each case runs on a newly made file, so the sections named in the table are the ones the record
// really takes.
class SectionDamageTest : public VariableRecordsTest, public ::testing::WithParamInterface<SectionDamage> {};

// The record is sections 3 (head), 2 and 1.
TEST_P(SectionDamageTest, GivesConsistencyErrorAndFreesNothing)
{
    const int32_t number = AddRecord(Record(500));
    ASSERT_EQ(number, 3);
    Patch(GetParam().section, GetParam().offset, GetParam().bytes);
    if (!GetParam().readable) {
        std::vector<uint8_t> buffer(kMaxVariableRecordLength);
        int32_t length = kMaxVariableRecordLength;
        GetVariableRecord(fb, number, buffer.data(), length);
        EXPECT_EQ(IsamErrorCode, isamerr::Damaged) << "read";
        GetVariableRecordLength(fb, number);
        EXPECT_EQ(IsamErrorCode, isamerr::Damaged) << "length";
    }
    // Delete has to check the whole chain before it frees anything; freeing while walking would
    // leave a count above 0 when the damage lies in a later section. It also looks at the
    // continuation mark that a read may pass over.
    DeleteVariableRecord(fb, number);
    EXPECT_EQ(IsamErrorCode, isamerr::Damaged) << "delete";
    EXPECT_EQ(fb->keys[0].numberFree, 0);
}

// The used counts are one above the room: 251 in a head, 250 in a continuation. Section 4 is the
// first number past the file's three sections, and -1 ends a free chain but is no valid next
// section of a record.
INSTANTIATE_TEST_SUITE_P(Cases, SectionDamageTest,
                         ::testing::Values(SectionDamage{"HeadUsedAboveItsRoom", 3, 250, {251, 0}, false},
                                           SectionDamage{"ContinuationUsedAboveItsRoom", 2, 250, {250, 0}, false},
                                           SectionDamage{"ChainLoopsBackToTheHead", 1, 252, Int32Bytes(3), false},
                                           SectionDamage{"ChainLoopsOnItself", 2, 252, Int32Bytes(2), false},
                                           SectionDamage{"ChainRunsPastTheFile", 2, 252, Int32Bytes(4), false},
                                           SectionDamage{"NegativeNextSection", 3, 252, Int32Bytes(-1), false},
                                           SectionDamage{"ContinuationWithoutItsMark", 1, 0, {0}, true}),
                         NameOfCase());

TEST_F(VariableRecordsTest, LongLoopIsNoticedToo)
{
    // 40 sections; the last one leads back to the tenth.
    const int32_t number = AddRecord(Record(250 + 39 * 249));
    // The loop runs from the tenth section to the fortieth and never touches the head, so
    // comparing each next number with the head alone would miss it.
    const std::vector<StoredSection> chain = Chain(number);
    ASSERT_EQ(chain.size(), 40u);
    Patch(chain.back().number, 252, Int32Bytes(chain[9].number));
    Patch(chain.back().number, 250, {1, 0});
    GetVariableRecordLength(fb, number);
    EXPECT_EQ(IsamErrorCode, isamerr::Damaged);
}

TEST_F(VariableRecordsTest, ChainLongerThanARecordCanBeGivesTooLong)
{
    const int32_t number = AddRecord(Record(kMaxVariableRecordLength));
    const StoredSection last = Chain(number).back();
    ASSERT_LT(last.used, 249);
    // Links and marks stay valid and 249 is an allowed count, so no single section is wrong. Only
    // the sum over the chain exceeds the maximum, which is why the code differs from that of
    // damage.
    Patch(last.number, 250, {249, 0});
    GetVariableRecordLength(fb, number);
    EXPECT_EQ(IsamErrorCode, isamerr::RecordTooLong);
}

TEST_F(VariableRecordsTest, WorkBufferGrowsOnlyAfterTheEngineStarted)
{
    EnsureVariableRecordBuffer(4096);
    EXPECT_TRUE(IsamOkFlag);
    UnloadIsamEngine();
    // The same size was accepted a moment ago; the refusal comes from the unloaded engine and not
    // from the size.
    EnsureVariableRecordBuffer(4096);
    EXPECT_EQ(IsamErrorCode, isamerr::NotInitialized);
    // Unloading ended the use of the fileblock, so the pointer is dropped before the teardown
    // could work with it.
    fb = nullptr;
}

} // namespace
