// Every change of a save-mode fileblock, stopped at each single write: a
// child process dies right before that write, the parent reopens the set
// (which replays the journal) and checks that it holds exactly the records
// and keys of before the change or of after it, that both free chains are
// sound and that every key points at a live record that carries it.
//
// Units of several calls are also made to fail at each write in the
// process, and must be rolled back whole.
//
// Each change also runs once whole under a watcher of the file writes: no
// page, record or header already in a file may be overwritten while the
// journal that protects it has not reached the disk, and the journal is not
// emptied while what it protects has not reached the disk.
#include "engine/btree_check.h"
#include "engine/file_faults.h"
#include "engine/network_locks.h"
#include "engine/variable_records.h"
#include "index_fixture.h"
#include "object_fixture.h"

#include <sys/stat.h>

#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <tuple>

namespace {

constexpr int32_t kSection = 64;
constexpr uint16_t kItemsPerPage = 4;

using engine_test::MakeRecord;

// The key of an index as the record carries it ("?" when the record is cut short).
std::string KeyOf(const std::vector<uint8_t>& record, int index)
{
    size_t end = 6;
    for (int k = 1; k <= index; ++k) {
        if (end >= record.size())
            return "?";
        end += 1 + record[end];
    }
    if (end > record.size())
        return "?";
    engine_test::TestSet keys;
    std::string key;
    keys.BuildKey(record.data(), index, key);
    return key;
}

struct Contents {
    std::map<int32_t, std::vector<uint8_t>> records;      // head section -> record
    std::set<std::tuple<int, std::string, int32_t>> keys; // index, key, reference
    bool operator==(const Contents&) const = default;
};

// Checks the write-ahead rule on the writes a change makes, and that the
// commit comes only after the files it protects were flushed.
struct WriteAheadWatch {
    static inline bool journalPending = false;
    static inline bool journalOpen = false;        // the journal holds images of this operation
    static inline std::set<std::string> unflushed; // files written under the open journal
    static inline std::string violation;

    static std::string Extension(const std::string& name) { return name.substr(name.rfind('.') + 1); }

    static void Violation(const std::string& what)
    {
        if (violation.empty())
            violation = what;
    }

    static void Watch(FileEvent event, const std::string& name, int64_t position, int64_t length)
    {
        const std::string extension = Extension(name);
        if (extension == "DIA") {
            // Appending to the journal leaves it pending until a flush, or
            // until the commit empties it.
            if (event == FileEvent::Flush) {
                journalPending = false;
            } else if (length == 0) {
                if (journalOpen && !unflushed.empty())
                    Violation("journal emptied before the flush of " + *unflushed.begin());
                journalPending = journalOpen = false;
                unflushed.clear();
            } else if (position >= 1) {
                journalPending = journalOpen = true;
            }
            return;
        }
        if (event == FileEvent::Flush) {
            unflushed.erase(extension);
            return;
        }
        struct stat st {};
        const bool overwrites = ::stat(name.c_str(), &st) == 0 && position < st.st_size;
        if (journalPending && overwrites)
            Violation(extension + " written at " + std::to_string(position) + " before the journal's flush");
        if (journalOpen)
            unflushed.insert(extension);
    }
};

enum class Mode { SingleUser, Network };

class SaveModeCrash : public IndexFixture, public ::testing::WithParamInterface<Mode> {
protected:
    struct Step {
        const char* what;
        std::function<void(Fileblock*)> change;
        bool unit = false; // several calls in one unit: also made to fail at each write
    };

    bool Network() const { return GetParam() == Mode::Network; }

    Fileblock* OpenForChange() const
    {
        Fileblock* f = nullptr;
        OpenFileblock(f, name, false, false, true, Network());
        if (f && Network())
            LockFileblock(f);
        return f;
    }

    void CloseAfterChange(Fileblock*& f) const
    {
        if (Network())
            UnlockFileblock(f);
        CloseFileblock(f);
    }

    // Reopens the set (repairing it) and reads what it holds; the first fault found, or "".
    std::string ReadContents(Contents& contents) const
    {
        contents = {};
        Fileblock* f = nullptr;
        OpenFileblock(f, name, false, false, true, Network());
        if (!f)
            return "open failed with " + std::to_string(IsamErrorCode);
        const std::string fault = ReadOpen(*f, contents);
        CloseFileblock(f);
        return fault;
    }

    // The header of the data file (0) or of an index as the files hold it.
    KeyDescriptor StoredHeader(int file) const
    {
        KeyDescriptor d;
        if (file == 0) {
            uint8_t keys = 0;
            DecodeDataHeader(ReadFileBytes("DAT", 0, kDataHeaderSize).data(), d, keys);
            return d;
        }
        int64_t slot = 0;
        for (int k = 1; k < file; ++k)
            slot += 6 + kItemsPerPage * (shapes[static_cast<size_t>(k - 1)].keyLength + 9);
        DecodeIndexHeader(ReadFileBytes("IX", slot, kIndexHeaderSize).data(), d);
        return d;
    }

    static std::string ReadOpen(Fileblock& f, Contents& contents)
    {
        const KeyDescriptor d = f.keys[0];
        std::vector<uint8_t> section(kSection);
        const auto read = [&](int32_t number) { return GetDataRecord(f, number, section.data()); };
        std::set<int32_t> freeRecords;
        for (int32_t r = d.firstFree; r != -1; r = DecodeSigned32(section.data()))
            if (r < 1 || r > d.highest || !freeRecords.insert(r).second || !read(r))
                return "the free chain of records is broken at " + std::to_string(r);
        if (static_cast<int32_t>(freeRecords.size()) != d.numberFree)
            return "the header counts " + std::to_string(d.numberFree) + " free records, the chain " +
                   std::to_string(freeRecords.size());
        std::set<int32_t> reached;
        for (int32_t head = 1; head <= d.highest; ++head) {
            if (freeRecords.count(head) || !read(head) || DecodeFixed32(section.data()) != 0)
                continue;
            std::vector<uint8_t>& record = contents.records[head];
            for (int32_t s = head; s != 0; s = DecodeSigned32(section.data() + kSection - 4)) {
                const bool isHead = s == head;
                if (s < 1 || s > d.highest || freeRecords.count(s) || !reached.insert(s).second || !read(s) ||
                    (!isHead && section[0] != 1))
                    return "the chain of record " + std::to_string(head) + " is broken at " + std::to_string(s);
                const uint16_t used = DecodeFixed16(section.data() + kSection - 6);
                const int offset = isHead ? 0 : 1;
                if (used > kSection - 6 - offset)
                    return "section " + std::to_string(s) + " claims " + std::to_string(used) + " bytes";
                record.insert(record.end(), section.begin() + offset, section.begin() + offset + used);
            }
        }
        // What is neither free nor part of a record may only be a section
        // that an interrupted add left behind.
        for (int32_t r = 1; r <= d.highest; ++r)
            if (!freeRecords.count(r) && !reached.count(r) && (!read(r) || section[0] != 1))
                return "record " + std::to_string(r) + " is neither free nor in use";
        for (int index = 1; index <= f.numberOfKeys; ++index) {
            const std::string fault = CheckIndexInvariants(f, index);
            if (!fault.empty())
                return "index " + std::to_string(index) + ": " + fault;
            int32_t reference = 0;
            std::string key;
            for (SearchKey(&f, index, reference, key); IsamOkFlag; NextKey(&f, index, reference, key)) {
                const auto record = contents.records.find(reference);
                if (record == contents.records.end() || KeyOf(record->second, index) != key)
                    return "key " + key + " of index " + std::to_string(index) + " points at " +
                           std::to_string(reference) + ", which does not carry it";
                contents.keys.emplace(index, key, reference);
            }
        }
        return "";
    }

    // Runs the step whole (watched), then once for each of its writes with
    // the process stopped there. Returns the number of crash points tried.
    int TryEveryWrite(const Step& step)
    {
        SCOPED_TRACE(step.what);
        const engine_test::SetFilesSnapshot before(name);
        Contents was;
        EXPECT_EQ(ReadContents(was), "");
        before.Restore();

        WriteAheadWatch::journalPending = WriteAheadWatch::journalOpen = false;
        WriteAheadWatch::unflushed.clear();
        WriteAheadWatch::violation.clear();
        SetFileEventWatcher(WriteAheadWatch::Watch);
        Fileblock* f = OpenForChange();
        step.change(f);
        const bool done = IsamOkFlag;
        CloseAfterChange(f);
        SetFileEventWatcher(nullptr);
        EXPECT_TRUE(done) << IsamErrorCode;
        EXPECT_EQ(WriteAheadWatch::violation, "");
        Contents now;
        EXPECT_EQ(ReadContents(now), "");
        EXPECT_NE(now, was) << "the step changes nothing";
        const engine_test::SetFilesSnapshot after(name);

        int points = 0;
        for (int write = 1;; ++write) {
            before.Restore();
            const int exitCode = engine_test::InChild([&] {
                Fileblock* c = OpenForChange();
                SetFileFaultPlan({.exitAtWrite = write});
                step.change(c);
                return IsamOkFlag ? 0 : 1;
            });
            const bool crashed = exitCode == kFaultExitCode;
            EXPECT_TRUE(crashed || exitCode == 0) << "write " << write;
            Contents found;
            EXPECT_EQ(ReadContents(found), "") << "write " << write;
            EXPECT_TRUE(found == was || found == now) << "write " << write << " left neither before nor after";
            if (!crashed) {
                EXPECT_EQ(found, now);
                break;
            }
            ++points;
            if (::testing::Test::HasFailure())
                break;
        }
        if (step.unit && !::testing::Test::HasFailure())
            FailEachWrite(step, before, was, now);
        after.Restore();
        return points;
    }

    // A unit whose write fails anywhere is rolled back whole, refuses the
    // rest of its calls, and leaves the fileblock fit for the same change.
    void FailEachWrite(const Step& step, const engine_test::SetFilesSnapshot& before, const Contents& was,
                       const Contents& now)
    {
        for (int write = 1;; ++write) {
            before.Restore();
            Fileblock* f = OpenForChange();
            SetFileFaultPlan({.failWrite = write});
            step.change(f);
            const bool failed = GetFileOpCounts().writes >= write;
            ClearFileFaultPlan();
            if (!failed) {
                CloseAfterChange(f);
                break;
            }
            Contents found;
            ASSERT_EQ(ReadOpen(*f, found), "") << "write " << write;
            EXPECT_EQ(found, was) << "write " << write << " failed, the unit was not undone";
            step.change(f);
            EXPECT_TRUE(IsamOkFlag) << "write " << write << ": the change again, " << IsamErrorCode;
            CloseAfterChange(f);
            EXPECT_EQ(ReadContents(found), "");
            EXPECT_EQ(found, now) << "write " << write;
            if (::testing::Test::HasFailure())
                return;
        }
    }
};

TEST_P(SaveModeCrash, EveryWriteOfEveryChangeLeavesBeforeOrAfter)
{
    // The processes stop, not the machine: flushes to a disk would add
    // nothing but time.
    if (std::filesystem::is_directory("/dev/shm"))
        folderRoot = "/dev/shm";
    // Four items a page: a few dozen keys make trees of several levels.
    Make({{8, false}, {6, true}, {6, false}}, kSection, 200, Network() ? 2 : 0);
    SetItemsPerPage(kItemsPerPage);
    const auto store = [&](const std::vector<uint8_t>& record) {
        int32_t number = 0;
        AddVariableRecord(fb, number, record.data(), static_cast<int32_t>(record.size()));
        EXPECT_TRUE(IsamOkFlag);
        return number;
    };
    std::map<std::string, int32_t> numbers;
    for (int i = 0; i < 40; ++i) {
        const std::string key = "N" + std::to_string(i);
        const std::string group = "G" + std::to_string(i % 5);
        numbers[key] = store(MakeRecord(key, group, "", 60 + (i * 37) % 200));
        Add(1, numbers[key], key);
        Add(2, numbers[key], group);
    }
    // Index 3 grows to two levels and shrinks back to nothing, leaving its
    // pages on the free chain; the changes below add five tags again (the
    // fifth splits the root: two pages from the free chain in one change)
    // and take them away (merging and freeing pages).
    std::vector<std::string> tags;
    for (int i = 0; i < 25; ++i) {
        tags.push_back("T" + std::to_string(10 + i));
        numbers[tags.back()] = store(MakeRecord("M" + std::to_string(i), "G9", tags.back(), 40));
        Add(3, numbers[tags.back()], tags.back());
    }
    for (const std::string& tag : tags)
        Delete(3, numbers[tag], tag);
    tags.resize(5);
    // Free records for the changes to take.
    for (const int i : {0, 8, 24}) {
        const std::string key = "N" + std::to_string(i);
        Delete(1, numbers[key], key);
        Delete(2, numbers[key], "G" + std::to_string(i % 5));
        DeleteVariableRecord(fb, numbers[key]);
        ASSERT_TRUE(IsamOkFlag);
    }
    ASSERT_EQ(fb->keys[0].numberFree, 8);
    ASSERT_GE(fb->keys[3].numberFree, 2);
    Close();

    int32_t first = 0;
    int32_t second = 0;
    const std::vector<uint8_t> firstRecord = MakeRecord("N100", "G1", "", 200);
    const std::vector<uint8_t> shorterRecord = MakeRecord("N100", "G1", "", 100);
    const std::vector<uint8_t> secondRecord = MakeRecord("N17a", "G2", "", 400);
    const auto size = [](const std::vector<uint8_t>& r) { return static_cast<int32_t>(r.size()); };
    const int32_t victim = numbers["N17"];
    std::vector<Step> steps = {
        {"add a record from the free chain",
         [&](Fileblock* f) { AddVariableRecord(f, first, firstRecord.data(), size(firstRecord)); }},
        {"add its unique key", [&](Fileblock* f) { AddKey(f, 1, first, "N100"); }},
        {"add its duplicate key", [&](Fileblock* f) { AddKey(f, 2, first, "G1"); }},
        {"add a record longer than the free chain",
         [&](Fileblock* f) { AddVariableRecord(f, second, secondRecord.data(), size(secondRecord)); }},
        {"add another unique key", [&](Fileblock* f) { AddKey(f, 1, second, "N17a"); }},
        {"add another duplicate key", [&](Fileblock* f) { AddKey(f, 2, second, "G2"); }},
        {"rewrite a record shorter", [&](Fileblock* f) { PutVariableRecord(f, first, shorterRecord.data(), 100); }},
        {"delete a unique key", [&](Fileblock* f) { DeleteKey(f, 1, victim, "N17"); }},
        {"delete a duplicate key", [&](Fileblock* f) { DeleteKey(f, 2, victim, "G2"); }},
        {"delete a record", [&](Fileblock* f) { DeleteVariableRecord(f, victim); }},
        {"delete the unique key of a long record", [&](Fileblock* f) { DeleteKey(f, 1, second, "N17a"); }},
        {"delete its duplicate key", [&](Fileblock* f) { DeleteKey(f, 2, second, "G2"); }},
        {"delete a long record", [&](Fileblock* f) { DeleteVariableRecord(f, second); }},
    };
    for (const std::string& tag : tags)
        steps.push_back({"add a tag", [&, tag](Fileblock* f) { AddKey(f, 3, numbers[tag], tag); }});
    for (const std::string& tag : tags)
        steps.push_back({"delete a tag", [&, tag](Fileblock* f) { DeleteKey(f, 3, numbers[tag], tag); }});

    // Units of several calls, as the object layer makes them: a record with
    // its keys, a rename, a delete, and a delete whose sections the next add
    // of the same unit takes again.
    int32_t stored = 0;
    const std::vector<uint8_t> storedRecord = MakeRecord("N200", "G3", "T90", 300);
    const std::vector<uint8_t> renamedRecord = MakeRecord("N201", "G3", "T90", 450);
    const std::vector<uint8_t> successor = MakeRecord("N202", "G4", "", 120);
    const auto unit = [](Fileblock* f, const std::function<void()>& calls) {
        BeginJournalUnit(f);
        calls();
        EndJournalUnit(f);
    };
    steps.push_back({"store a record with its keys",
                     [&](Fileblock* f) {
                         unit(f, [&] {
                             AddVariableRecord(f, stored, storedRecord.data(), size(storedRecord));
                             AddKey(f, 1, stored, "N200");
                             AddKey(f, 2, stored, "G3");
                             AddKey(f, 3, stored, "T90");
                         });
                     },
                     true});
    steps.push_back({"rename it",
                     [&](Fileblock* f) {
                         unit(f, [&] {
                             DeleteKey(f, 1, stored, "N200");
                             AddKey(f, 1, stored, "N201");
                             PutVariableRecord(f, stored, renamedRecord.data(), size(renamedRecord));
                         });
                     },
                     true});
    steps.push_back({"delete it and store another in its sections",
                     [&](Fileblock* f) {
                         unit(f, [&] {
                             DeleteKey(f, 1, stored, "N201");
                             DeleteKey(f, 2, stored, "G3");
                             DeleteKey(f, 3, stored, "T90");
                             DeleteVariableRecord(f, stored);
                             int32_t next = 0;
                             AddVariableRecord(f, next, successor.data(), size(successor));
                             AddKey(f, 1, next, "N202");
                             AddKey(f, 2, next, "G4");
                         });
                     },
                     true});

    int crashPoints = 0;
    bool appended = false;
    int mostPagesFromChain = 0;
    int mostPagesFreed = 0;
    for (const Step& step : steps) {
        const KeyDescriptor recordsBefore = StoredHeader(0);
        const KeyDescriptor pagesBefore = StoredHeader(3);
        crashPoints += TryEveryWrite(step);
        if (HasFailure())
            break;
        const KeyDescriptor recordsAfter = StoredHeader(0);
        const KeyDescriptor pagesAfter = StoredHeader(3);
        appended = appended || (recordsBefore.numberFree > 0 && recordsAfter.highest > recordsBefore.highest);
        mostPagesFromChain = std::max(mostPagesFromChain, pagesBefore.numberFree - pagesAfter.numberFree);
        mostPagesFreed = std::max(mostPagesFreed, pagesAfter.numberFree - pagesBefore.numberFree);
    }
    if (HasFailure())
        return;
    // The changes reach what matters: a record that empties the free chain
    // and goes on appending, a change that takes two pages from the free
    // chain, a merge that frees pages.
    EXPECT_TRUE(appended);
    EXPECT_GE(mostPagesFromChain, 2);
    EXPECT_GE(mostPagesFreed, 1);
    std::cout << "crash points tried: " << crashPoints << "\n";
}

INSTANTIATE_TEST_SUITE_P(Modes, SaveModeCrash, ::testing::Values(Mode::SingleUser, Mode::Network),
                         [](const ::testing::TestParamInfo<Mode>& param) {
                             return param.param == Mode::Network ? "Network" : "SingleUser";
                         });

} // namespace
