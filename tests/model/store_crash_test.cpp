// Storing an animal stopped at every single write: a child process stores
// it through TDog and dies right before that write; the parent reopens the
// data set (which repairs it) and checks that every record in use has
// exactly its keys in every index, that every alias belongs to a stored
// animal, that the data set holds the records of before the store or of
// after it, and that a re-index alone and a full rebuild both give the same
// animals. Single-user and in network mode. A replacement of an animal (its
// deletion and the replacement's store) is one such change. Also: a store
// interrupted on one workstation is repaired by the next lock of another,
// which then sees the animal as it was.
#include "tests/engine/engine_test_support.h"
#include "tests/model/breed_file_fixture.h"

#include "engine/file_faults.h"
#include "engine/fileblock_headers.h"
#include "engine/reindex.h"
#include "model/animal_replacement.h"
#include "model/breed_keys.h"
#include "model/dog.h"

#include <functional>
#include <iostream>
#include <set>
#include <tuple>

using namespace breed_test;

namespace {

enum class Mode { SingleUser, Network };

// What a data set holds, whatever the record numbers: each record's bytes
// after its engine status (the keys are checked against them).
struct Contents {
    std::multiset<std::string> records;
    bool operator==(const Contents&) const = default;
};

std::string KeyOfRecord(const uint8_t* record, int index)
{
    return BuildBreedKey(record, index, 1);
}

void BuildKeyOfVersionOne(const uint8_t* record, int index, std::string& key)
{
    key = KeyOfRecord(record, index);
}

// Every head section of the data file, read whole.
std::map<int32_t, std::vector<uint8_t>> RecordsInUse(Breed_File& file)
{
    std::map<int32_t, std::vector<uint8_t>> records;
    Fileblock& fb = *file.Handle();
    std::vector<uint8_t> section(static_cast<size_t>(fb.RecordLength()));
    for (int32_t number = 1; number <= fb.keys[0].highest; ++number) {
        if (!GetDataRecord(fb, number, section.data()) || ReadInt32(section.data(), 0) != 0)
            continue;
        std::vector<uint8_t> record(kRawRecordSize, 0);
        int32_t length = static_cast<int32_t>(record.size());
        file.GetRecord(number, record.data(), length);
        record.resize(static_cast<size_t>(length));
        records[number] = record;
    }
    return records;
}

// Reads an open data set and checks its keys against its records; the
// first fault found, or "".
std::string ReadOpenSet(Breed_File& file, Contents& contents)
{
    contents = {};
    const auto records = RecordsInUse(file);
    std::set<std::tuple<int, std::string, int32_t>> wanted;
    std::set<int32_t> animals;
    for (const auto& [number, record] : records) {
        if (record.size() < kRecordNameOffset || RecLen(record.data()) != static_cast<int32_t>(record.size()))
            return "record " + std::to_string(number) + " is cut short";
        contents.records.insert(std::string(record.begin() + 4, record.end()));
        if (RecordKind(record.data()) == AnimalRecordKind)
            animals.insert(ReadInt32(record.data(), kRecordIdentifierOffset));
        for (int index = 1; index <= kBreedIndexes; ++index) {
            const std::string key = KeyOfRecord(record.data(), index);
            if (!key.empty())
                wanted.emplace(index, key, number);
        }
    }
    std::set<std::tuple<int, std::string, int32_t>> found;
    for (int index = 1; index <= kBreedIndexes; ++index) {
        int32_t reference = 0;
        std::string key;
        for (file.SearchKey(index, reference, key); IsamOkFlag; file.NextKey(index, reference, key))
            found.emplace(index, key, reference);
    }
    for (const auto& key : wanted)
        if (!found.count(key))
            return "record " + std::to_string(std::get<2>(key)) + " lacks its key " + std::get<1>(key) + " in index " +
                   std::to_string(std::get<0>(key));
    for (const auto& key : found)
        if (!wanted.count(key))
            return "key " + std::get<1>(key) + " of index " + std::to_string(std::get<0>(key)) + " points at " +
                   std::to_string(std::get<2>(key)) + ", which does not carry it";
    for (const auto& [number, record] : records)
        if (RecordKind(record.data()) == NameRecordKind &&
            !animals.count(ReadInt32(record.data(), kRecordIdentifierOffset)))
            return "the alias " + ReadShortString(record.data(), kRecordNameOffset) + " belongs to no animal";
    return "";
}

struct Scenario {
    const char* name;
    std::function<void(Breed_File&)> store;
};

int32_t IdentifierOf(Breed_File& file, const std::string& name)
{
    return file.Get_Animal_PermID(name);
}

const Scenario kScenarios[] = {
    {"NewAnimalWithTwoAliases",
     [](Breed_File& file) {
         TDog dog(file);
         dog.SetName("Newcomer of Orchard");
         dog.SetSire(IdentifierOf(file, "Max"));
         dog.SetDam(IdentifierOf(file, "Bella"));
         dog.AddAlias("Newcomer Alias A");
         dog.AddAlias("Newcomer Alias B");
         dog.StoreData();
     }},
    {"RenameOfAnAnimalWithOffspring",
     [](Breed_File& file) {
         TDog dog(file);
         dog.RecallData("Max");
         dog.SetName("Max of Orchard");
         dog.StoreData();
     }},
    {"ChangeOfSire",
     [](Breed_File& file) {
         TDog dog(file);
         dog.RecallData("Pup One");
         dog.SetSire(IdentifierOf(file, "Duke"));
         dog.StoreData();
     }},
    {"DeleteWithAliases",
     [](Breed_File& file) {
         TDog dog(file);
         dog.RecallData("Rex");
         dog.DeleteData();
     }},
    // Rex has no offspring: the deletion and the replacement's store, which
    // takes over the aliases, are the whole change.
    {"ReplacementTakingOverTheAliases",
     [](Breed_File& file) {
         AnimalReplacement replacing(file);
         replacing.FindAnimal("Rex");
         replacing.CheckReplacement("Rex Again");
         replacing.DeleteAnimal(true);
     }},
};

class StoreCrash : public BreedFileTest {
protected:
    void StartEngine(Mode mode)
    {
        UnloadIsamEngine();
        ASSERT_EQ(InitIsamEngine(mode == Mode::Network ? 2 : 0, 200), 200);
    }

    // A small data set whose indexes hold four keys a page, so that a store
    // splits and merges pages; a deleted animal leaves free sections.
    void MakeDataSet(Mode mode)
    {
        // The processes stop, not the machine: flushes to a disk would add
        // nothing but time.
        if (std::filesystem::is_directory("/dev/shm")) {
            shm_ = std::make_unique<engine_test::TempFolder>("/dev/shm");
            name = *shm_ / "Beagle";
        }
        StartEngine(mode);
        Open();
        SetFourKeysAPage();
        const auto file = Open();
        ASSERT_TRUE(file);
        const auto store = [&](const std::string& animal, const std::string& sire, const std::string& dam,
                               std::vector<std::string> aliases) {
            TDog dog(*file);
            dog.SetName(animal);
            dog.SetSire(sire.empty() ? 0 : file->Get_Animal_PermID(sire));
            dog.SetDam(dam.empty() ? 0 : file->Get_Animal_PermID(dam));
            for (const std::string& alias : aliases)
                dog.AddAlias(alias);
            ASSERT_EQ(dog.StoreData(), SaveDataResult::Stored) << animal;
        };
        store("Max", "", "", {"Maximilian"});
        store("Bella", "", "", {});
        store("Duke", "", "", {});
        store("Ghost", "", "", {"Ghost Alias"});
        for (const char* pup : {"Pup One", "Pup Two", "Pup Three", "Pup Four", "Pup Five", "Pup Six"})
            store(pup, "Max", "Bella", {});
        store("Rex", "Duke", "Bella", {"Rex Alias A", "Rex Alias B"});
        store("Rex Again", "Duke", "Bella", {});
        store("Zephyr", "Duke", "", {});
        TDog ghost(*file);
        ghost.RecallData("Ghost");
        ghost.DeleteData();
    }

    void SetFourKeysAPage()
    {
        IsamIndDescr description;
        InitIsamIndDescr(description);
        std::vector<uint8_t> row;
        for (int k = 0; k < kBreedIndexes; ++k) {
            KeyDescriptor d;
            d.itemsPerPage = 4;
            d.size = 6 + 4 * (description[static_cast<size_t>(k)].keyLength + 9);
            d.allowDuplicates = description[static_cast<size_t>(k)].allowDuplicates;
            const size_t offset = row.size();
            row.resize(offset + static_cast<size_t>(d.size), 0);
            EncodeIndexHeader(d, row.data() + offset);
        }
        std::ofstream(name + ".IX", std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(row.data()), static_cast<std::streamsize>(row.size()));
    }

    // Reopens the data set (repairing it) and reads it; then a re-index
    // alone and a full rebuild must each give the same. The first fault, or "".
    std::string CheckSet(Contents& contents)
    {
        {
            const auto file = Open();
            if (!file)
                return "the data set does not open: " + MessageTexts();
            const std::string fault = ReadOpenSet(*file, contents);
            if (!fault.empty())
                return fault;
        }
        IsamIndDescr description;
        InitIsamIndDescr(description);
        ReIndexResult result;
        const bool emptyKeys = ReIndexAddEmptyKeys;
        ReIndexAddEmptyKeys = false;
        ReIndexFileblock(name, kBreedIndexes, description, result, false, BuildKeyOfVersionOne, true);
        ReIndexAddEmptyKeys = emptyKeys;
        if (!IsamOkFlag || result.keysNotAdded != 0)
            return "the re-index fails with " + std::to_string(IsamErrorCode);
        const auto file = Open();
        Contents again;
        std::string fault = ReadOpenSet(*file, again);
        if (fault.empty() && again != contents)
            fault = "the re-index changes what the data set holds";
        file->Lock();
        file->RebuildAndReopen();
        file->Unlock();
        if (fault.empty() && !IsamOkFlag)
            fault = "the rebuild fails with " + std::to_string(IsamErrorCode);
        if (fault.empty())
            fault = ReadOpenSet(*file, again);
        if (fault.empty() && again != contents)
            fault = "the rebuild changes what the data set holds";
        return fault;
    }

    // Stores in a child process that dies right before write `stop` (in
    // network mode another workstation): its exit code, kFaultExitCode when
    // it died there.
    int StoreStoppedAt(const Scenario& scenario, int stop)
    {
        return engine_test::InChild([&] {
            const auto file = Open();
            if (!file)
                return 1;
            SetFileFaultPlan({.exitAtWrite = stop});
            scenario.store(*file);
            ClearFileFaultPlan();
            return 0;
        });
    }

    std::unique_ptr<engine_test::TempFolder> shm_;
};

class StoreCrashAtEveryWrite : public StoreCrash, public ::testing::WithParamInterface<std::tuple<Scenario, Mode>> {};

TEST_P(StoreCrashAtEveryWrite, LeavesTheAnimalWhollyBeforeOrAfter)
{
    const auto& [scenario, mode] = GetParam();
    MakeDataSet(mode);
    if (HasFatalFailure())
        return;
    const engine_test::SetFilesSnapshot before(name);
    Contents was;
    ASSERT_EQ(CheckSet(was), "");
    before.Restore();
    {
        const auto file = Open();
        scenario.store(*file);
    }
    Contents now;
    ASSERT_EQ(CheckSet(now), "");
    ASSERT_NE(now, was) << "the store changes nothing";

    int points = 0;
    for (int write = 1;; ++write) {
        before.Restore();
        const int exitCode = StoreStoppedAt(scenario, write);
        const bool crashed = exitCode == kFaultExitCode;
        ASSERT_TRUE(crashed || exitCode == 0) << "write " << write;
        Contents found;
        ASSERT_EQ(CheckSet(found), "") << "write " << write;
        if (!crashed) {
            EXPECT_EQ(found, now);
            break;
        }
        EXPECT_TRUE(found == was || found == now) << "write " << write << " left neither before nor after";
        ++points;
        if (HasFailure())
            break;
    }
    EXPECT_GT(points, 10);
    std::cout << "crash points tried: " << points << "\n";
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreCrashAtEveryWrite,
                         ::testing::Combine(::testing::ValuesIn(kScenarios),
                                            ::testing::Values(Mode::SingleUser, Mode::Network)),
                         [](const auto& testInfo) {
                             return std::string(std::get<0>(testInfo.param).name) +
                                    (std::get<1>(testInfo.param) == Mode::Network ? "Network" : "SingleUser");
                         });

// Workstation B dies in the middle of storing an animal while A has the data
// set open: A's next lock repairs the set, and A sees the animal as before.
TEST_F(StoreCrash, AnotherWorkstationRepairsAnInterruptedStoreAtItsNextLock)
{
    MakeDataSet(Mode::Network);
    if (HasFatalFailure())
        return;
    const Scenario& rename = kScenarios[1];
    int writes = 0;
    {
        const engine_test::SetFilesSnapshot before(name);
        const auto file = Open();
        SetFileFaultPlan({});
        rename.store(*file);
        writes = static_cast<int>(GetFileOpCounts().writes);
        ClearFileFaultPlan();
        file->Done();
        before.Restore();
    }
    ASSERT_GT(writes, 4);
    const auto a = Open();
    ASSERT_TRUE(a);
    // A has the pages of Max in its cache.
    const int32_t max = a->Get_Animal_PermID("Max");
    TDog seen(*a);
    ASSERT_TRUE(seen.RecallData(max));
    for (const int stop : {writes / 3, writes / 2, writes - 2}) {
        SCOPED_TRACE("B stops at write " + std::to_string(stop));
        const int exitCode = StoreStoppedAt(rename, stop);
        ASSERT_EQ(exitCode, kFaultExitCode);
        TDog dog(*a);
        EXPECT_TRUE(dog.RecallData(max));
        EXPECT_EQ(dog.GetName(), "Max");
        EXPECT_EQ(dog.GetAliasName(0), "Maximilian");
        EXPECT_EQ(a->Get_Animal_PermID("Max of Orchard"), 0);
        Contents contents;
        EXPECT_EQ(ReadOpenSet(*a, contents), "");
    }
    // A stores the change itself.
    rename.store(*a);
    EXPECT_EQ(a->Get_Animal_PermID("Max of Orchard"), max);
}

} // namespace
