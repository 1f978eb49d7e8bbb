/*
 * Runs the re-index and the rebuild on small data sets and checks what they leave behind. Store
 * writes records without any keys, the run under test builds the three indexes through
 * BuildTestKey, and Find opens the set afresh to look a key up. Outcomes are read from IsamOkFlag
 * and IsamErrorCode, the result counters, the .MSG log and the raw bytes of the files. Failing key
 * routines, hooks, planned write faults and a killed child process end runs halfway, to show that
 * a later open or rebuild copes with the remains.
 */
#include "engine/engine_state.h"
#include "engine/error_codes.h"
#include "engine/file_faults.h"
#include "engine/index_keys.h"
#include "engine/rebuild.h"
#include "engine/record_buffers.h"
#include "engine/variable_records.h"
#include "object_fixture.h"

#include <sys/wait.h>
#include <unistd.h>

namespace {

using engine_test::EngineTest;
using engine_test::MakeRecord;
using engine_test::ReadBytes;
using engine_test::TestIndexes;
using engine_test::TestSet;

// The engine takes a plain function here, so a temporary TestSet lends its key layout; its
// BuildKey reads nothing but the record.
void BuildTestKey(const uint8_t* record, int index, std::string& key)
{
    TestSet keys;
    keys.BuildKey(record, index, key);
}

std::string FileText(const std::string& name)
{
    const std::vector<uint8_t> bytes = ReadBytes(name);
    return {bytes.begin(), bytes.end()};
}

class ReIndex : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        name = folder / "records";
        CreateFileblock(name, 64, 3, TestIndexes());
        ASSERT_TRUE(IsamOkFlag);
    }

    // Stores records without keys, as a damaged or foreign set may hold them.
    std::vector<int32_t> Store(const std::vector<std::vector<uint8_t>>& records)
    {
        Fileblock* fb = nullptr;
        OpenFileblock(fb, name, false, false, false, false);
        std::vector<int32_t> numbers;
        for (const std::vector<uint8_t>& record : records) {
            int32_t number = 0;
            AddVariableRecord(fb, number, record.data(), static_cast<int32_t>(record.size()));
            EXPECT_TRUE(IsamOkFlag) << IsamErrorCode;
            numbers.push_back(number);
        }
        // Closed again before returning, because the runs under test need the set for themselves.
        CloseFileblock(fb);
        return numbers;
    }

    // Returns the record number, or 0 when the key is missing. 0 is free for this, as the file
    // header lies where record 0 would be.
    int32_t Find(int index, const std::string& key)
    {
        Fileblock* fb = nullptr;
        OpenFileblock(fb, name, false, false, false, false);
        int32_t reference = 0;
        FindKey(fb, index, reference, key);
        // The flag is read before the close, which is an engine call of its own and may set it
        // anew.
        const int32_t found = IsamOkFlag ? reference : 0;
        CloseFileblock(fb);
        return found;
    }

    // With deleteRecords set, a record whose key cannot be added is removed from the data file;
    // otherwise it only lacks that key.
    void Run(bool deleteRecords, ReIndexResult& result)
    {
        ReIndexFileblock(name, 3, TestIndexes(), result, deleteRecords, BuildTestKey, true);
    }

    std::string name;
};

TEST_F(ReIndex, ADuplicateIsLoggedAndItsRecordDeletedWhole)
{
    std::vector<std::vector<uint8_t>> records;
    // Records 3 and 15 share DUP in index 3, which takes no duplicates, while the common G is fine
    // in index 2. Record 15 has 600 bytes and so fills at least ten 64-byte sections, which a
    // deletion and its dump must cover completely.
    for (int i = 1; i <= 15; ++i)
        records.push_back(MakeRecord("N" + std::to_string(i), "G", i == 3 || i == 15 ? "DUP" : "C" + std::to_string(i),
                                     i == 15 ? 600 : 40));
    const std::vector<int32_t> numbers = Store(records);
    const int32_t duplicate = numbers[14];

    ReIndexResult result;
    Run(false, result);
    ASSERT_TRUE(IsamOkFlag) << IsamErrorCode;
    EXPECT_EQ(FileText(name + ".MSG"), "Key:<DUP> KeyNr: 3 Ref: " + std::to_string(duplicate) + " not added\r\n");
    EXPECT_TRUE(result.logWritten);
    EXPECT_EQ(result.keysNotAdded, 1);
    EXPECT_EQ(result.recordsDeleted, 0);
    // Without deletion the record stays, and so does its key in index 1.
    EXPECT_EQ(Find(1, "N15"), duplicate);

    Run(true, result);
    ASSERT_TRUE(IsamOkFlag) << IsamErrorCode;
    const std::string dump(records[14].begin(), records[14].end());
    EXPECT_EQ(FileText(name + ".MSG"), "Key:<DUP> KeyNr: 3 Ref: " + std::to_string(duplicate) +
                                           " not added\r\nData record deleted - Dump follows\r\n" + dump + "\r\n\r\n")
        << "the whole 600-byte record is in the dump";
    EXPECT_EQ(result.recordsDeleted, 1);
    EXPECT_EQ(Find(1, "N15"), 0) << "its key of index 1 is removed";
    // The earlier record with the same key keeps its entry.
    EXPECT_EQ(Find(3, "DUP"), numbers[2]);

    const std::vector<uint8_t> data = ReadBytes(name + ".DAT");
    EXPECT_EQ(data[16], 3);
    // Byte 20 holds the mark that makes an open ask for a re-index; a finished run leaves it at 0.
    EXPECT_EQ(data[20], 0);
    EXPECT_FALSE(std::filesystem::exists(name + ".DIA"));
}

TEST_F(ReIndex, EmptyKeysGetNoEntryUnlessAsked)
{
    Store({MakeRecord("A", "G", ""), MakeRecord("B", "G", "")});
    ReIndexResult result;
    Run(true, result);
    ASSERT_TRUE(IsamOkFlag) << IsamErrorCode;
    EXPECT_EQ(Find(3, ""), 0);
    EXPECT_FALSE(result.logWritten);
    EXPECT_FALSE(std::filesystem::exists(name + ".MSG"));

    // A global switch, so it is put back right after the run. Deletion is off this time: the first
    // empty key gets its entry and the second is only counted.
    ReIndexAddEmptyKeys = true;
    Run(false, result);
    ReIndexAddEmptyKeys = false;
    EXPECT_EQ(result.keysNotAdded, 1) << "the second empty key duplicates the first";
}

TEST_F(ReIndex, AnInconsistentDataFileIsRefused)
{
    Store({MakeRecord("A", "G", "C")});
    // Read before the run, to show that the refusal comes before the index file is touched.
    const std::vector<uint8_t> index = ReadBytes(name + ".IX");
    {
        // One extra byte, so that the file no longer consists of whole 64-byte sections. The block
        // closes the stream, which puts the byte in the file before the run.
        std::ofstream out(name + ".DAT", std::ios::binary | std::ios::app);
        out.put('x');
    }
    ReIndexResult result;
    Run(true, result);
    EXPECT_EQ(IsamErrorCode, isamerr::ReindexDataInconsistent);
    EXPECT_EQ(ReadBytes(name + ".IX"), index);
}

TEST_F(ReIndex, RefusedWhileAnotherWorkstationHasTheSetOpen)
{
    Store({MakeRecord("A", "G", "C")});
    const std::vector<uint8_t> index = ReadBytes(name + ".IX");
    const engine_test::OtherProcess other([&] { return OpenAsAnotherWorkstation(name); });
    ASSERT_TRUE(other.Held());
    // Read only once the other process holds the set, because its open may itself change the
    // dialog file.
    const std::vector<uint8_t> dialog = ReadBytes(name + ".DIA");
    ReIndexResult result;
    Run(true, result);
    EXPECT_EQ(IsamErrorCode, isamerr::UndefinedOsFailure);
    EXPECT_EQ(ReadBytes(name + ".IX"), index);
    EXPECT_EQ(ReadBytes(name + ".DIA"), dialog);
}

int32_t keysBuilt = 0;
// Builds the key as usual and reports failure only by clearing IsamOkFlag, the one way this
// routine has to stop the run.
void FailAtTheThirdKey(const uint8_t* record, int index, std::string& key)
{
    BuildTestKey(record, index, key);
    if (++keysBuilt == 3)
        IsamOkFlag = false;
}
// The hook asks for a stop in the same way, once the third record has been read.
void StopAtTheThirdRecord(int, int32_t read, int32_t, int32_t, const uint8_t*)
{
    if (read == 3)
        IsamOkFlag = false;
}

TEST_F(ReIndex, AFailingKeyRoutineOrAStoppingHookEndsTheRun)
{
    Store({MakeRecord("A", "G", "C"), MakeRecord("B", "G", "D"), MakeRecord("E", "G", "F")});
    keysBuilt = 0;
    ReIndexResult result;
    ReIndexFileblock(name, 3, TestIndexes(), result, true, FailAtTheThirdKey, true);
    EXPECT_EQ(IsamErrorCode, isamerr::KeyBuildFailed);

    IsamReorganizeProgress = StopAtTheThirdRecord;
    Run(true, result);
    // Taken out at once, or it would stop later runs as well.
    IsamReorganizeProgress = nullptr;
    EXPECT_EQ(IsamErrorCode, isamerr::ReorganizeAborted);
    // The data file is marked, so that the next open rebuilds instead of
    // using the indexes half built.
    Fileblock* fb = nullptr;
    OpenFileblock(fb, name, false, false, false, false);
    EXPECT_EQ(fb, nullptr);
    EXPECT_EQ(IsamErrorCode, isamerr::NeedsReindex);
    // Clears the mark by hand, only so that Find can open the unfinished set and look into it.
    engine_test::WriteBytes(name + ".DAT", 20, {0});
    // Keys are built index by index. The stop came in the pass for index 1, after the key of the
    // third record was added, so index 1 has B and E while index 2 is still empty.
    EXPECT_EQ(Find(1, "B"), 2) << "the keys built so far stay";
    EXPECT_EQ(Find(1, "E"), 3);
    EXPECT_EQ(Find(2, "G"), 0);
}

// A rebuild that fails leaves no fileblock open, and no data file that opens
// with its indexes gone or half built: the open reports 10010, so the data
// set is rebuilt again, and nothing is lost.
TEST_F(ReIndex, ARebuildFailingAtAnyWriteLeavesNothingOpenAndNoIndexHalfBuilt)
{
    Store({MakeRecord("A", "G", "C", 200), MakeRecord("B", "G", "D", 200), MakeRecord("E", "G", "F")});
    bool rebuilt = false;
    int64_t at = 1;
    // Each round lets the next later write fail and starts from what the previous failure left.
    // The loop ends with the first rebuild that needs fewer than at writes; the limit of 200 stops
    // a rebuild that never succeeds.
    for (; !rebuilt && at < 200; ++at) {
        SCOPED_TRACE("write " + std::to_string(at));
        FileFaultPlan plan;
        plan.failWrite = at;
        SetFileFaultPlan(plan);
        ReIndexResult result;
        RebuildVarFileblock(name, 64, 3, BuildTestKey, TestIndexes(), result);
        // Kept before the next engine calls can change the flag.
        rebuilt = IsamOkFlag;
        ClearFileFaultPlan();
        EXPECT_TRUE(Engine().openFileblocks.empty());
        Fileblock* fb = nullptr;
        OpenFileblock(fb, name, false, false, false, false);
        // The set must open exactly when the rebuild succeeded.
        EXPECT_EQ(fb != nullptr, rebuilt);
        if (!rebuilt) {
            EXPECT_EQ(IsamErrorCode, isamerr::NeedsReindex);
        }
        CloseFileblock(fb);
    }
    // at has moved one past the successful round, so a value above 10 means at least nine failed
    // rebuilds.
    EXPECT_GT(at, 10) << "the rebuild failed at several writes";
    EXPECT_TRUE(rebuilt);
    EXPECT_EQ(Find(1, "A"), 1);
    EXPECT_NE(Find(1, "B"), 0);
    EXPECT_NE(Find(1, "E"), 0);
}

TEST_F(ReIndex, RebuildLaysChainsOutHeadFirstAndDropsBrokenOnes)
{
    // The last four bytes of a 64-byte section hold the link to the next, which leaves at most 60
    // for data: 200 bytes take four sections.
    const std::vector<int32_t> numbers = Store({MakeRecord("A", "G", "CA", 200), MakeRecord("B", "G", "CB", 200),
                                                MakeRecord("C", "G", "CC", 200), MakeRecord("D", "G", "CD", 200)});
    {
        Fileblock* fb = nullptr;
        OpenFileblock(fb, name, false, false, false, false);
        // Gives the file free sections, which the rebuild must leave out.
        DeleteVariableRecord(fb, numbers[1]);
        CloseFileblock(fb);
    }
    // Break C's chain: its first continuation section loses its mark.
    std::vector<uint8_t> data = ReadBytes(name + ".DAT");
    // C's head section starts at its number times 64, and its link at byte 60 names the
    // continuation to damage.
    const int32_t next = engine_test::Int32At(data, static_cast<size_t>(numbers[2]) * 64 + 60);
    engine_test::WriteBytes(name + ".DAT", int64_t{next} * 64, {7});

    ReIndexResult result;
    RebuildVarFileblock(name, 64, 3, BuildTestKey, TestIndexes(), result);
    ASSERT_TRUE(IsamOkFlag) << IsamErrorCode;
    data = ReadBytes(name + ".DAT");
    EXPECT_EQ(engine_test::Int32At(data, 0), -1) << "no free records";
    EXPECT_EQ(engine_test::Int32At(data, 8), 8) << "A and D, four sections each";
    // The survivors close up: A takes sections 1 to 4 and D 5 to 8. Within A the links run 1 to 2,
    // 2 to 3, 3 to 4, and the 0 in section 4 ends the chain.
    for (const int32_t head : {1, 5}) {
        for (int32_t s = head; s < head + 3; ++s)
            EXPECT_EQ(engine_test::Int32At(data, static_cast<size_t>(s) * 64 + 60), s + 1) << s;
        EXPECT_EQ(engine_test::Int32At(data, static_cast<size_t>(head + 3) * 64 + 60), 0);
    }
    EXPECT_EQ(Find(1, "A"), 1);
    EXPECT_EQ(Find(1, "D"), 5);
    EXPECT_EQ(Find(1, "C"), 0);
}

TEST_F(ReIndex, ARebuildKilledHalfwayIsFinishedByTheNext)
{
    std::vector<std::vector<uint8_t>> records;
    // Lengths run from 100 to 697 bytes, so the chains differ in their number of sections.
    for (int i = 0; i < 200; ++i)
        records.push_back(MakeRecord("N" + std::to_string(i), "G", "C" + std::to_string(i), 100 + i * 3));
    Store(records);
    // The rebuild dies in a child process, so that no cleanup code runs and the parent finds the
    // files as a crash leaves them.
    const pid_t child = ::fork();
    if (child == 0) {
        SetFileFaultPlan({.exitAtWrite = 5}); // inside the copy, after its first block
        ReIndexResult result;
        RebuildVarFileblock(name, 64, 3, BuildTestKey, TestIndexes(), result);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Shows that the planned exit was reached; a child that finished its rebuild would return 0.
    ASSERT_EQ(WEXITSTATUS(status), kFaultExitCode);
    ASSERT_TRUE(std::filesystem::exists(name + ".SAV"));
    ASSERT_TRUE(std::filesystem::exists(name + ".DAT")) << "the partial copy";

    ReIndexResult result;
    // The .DAT is only part of a copy now, so this run has to work from the .SAV; starting from
    // the .DAT would lose records.
    RebuildVarFileblock(name, 64, 3, BuildTestKey, TestIndexes(), result);
    ASSERT_TRUE(IsamOkFlag) << IsamErrorCode;
    EXPECT_FALSE(std::filesystem::exists(name + ".SAV"));
    Fileblock* fb = nullptr;
    OpenFileblock(fb, name, false, false, false, false);
    EXPECT_EQ(KeysInIndex(fb, 1), 200);
    // Counting keys is not enough: each record is fetched through index 1 and compared byte for
    // byte, with length coming back as the record's own length.
    for (const std::vector<uint8_t>& record : records) {
        std::string key;
        BuildTestKey(record.data(), 1, key);
        int32_t reference = 0;
        FindKey(fb, 1, reference, key);
        std::vector<uint8_t> back(65520);
        int32_t length = 65520;
        GetVariableRecord(fb, reference, back.data(), length);
        EXPECT_EQ(std::vector<uint8_t>(back.begin(), back.begin() + length), record) << key;
    }
    CloseFileblock(fb);
}

} // namespace
