// Backups taken while another workstation, in a process of its own, stores
// animals: each one restores to a data set whose files agree with each other.
#include "engine/btree_check.h"
#include "engine/wait_source.h"
#include "tests/engine/engine_test_support.h"
#include "tests/exchange/backup_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace backup_test;

constexpr int kBackups = 10;

std::string PupName(int store)
{
    return "Loop Pup " + std::to_string(store);
}

std::string AliasName(int store)
{
    return "Loop Alias " + std::to_string(store);
}

// The other workstation: its own engine, the data set opened by it.
bool OpenAsOtherWorkstation(const std::string& dataSet)
{
    SetIsamSleepFunction(nullptr);
    CurrentBreedFile = Breed_File::Init(dataSet, false, true);
    return CurrentBreedFile != nullptr;
}

class BackupConsistencyTest : public BackupTest {
protected:
    void SetUp() override
    {
        BackupTest::SetUp();
        Store("Glenmoor Piper");
        // The other workstation starts with no engine of this process.
        CloseBreedFile(CurrentBreedFile);
        UnloadIsamEngine();
    }

    // The data set lies whole: the engine opens it as it is, every index
    // keeps its invariants, and the stores it holds are 1 to n, each with
    // its animal and its alias. The number of stores, or -1.
    int WholeStores(const std::string& dataSet)
    {
        Fileblock* fb = nullptr;
        OpenFileblock(fb, dataSet, true, true, false, true);
        if (!fb)
            return -1;
        std::string faults;
        for (int index = 1; index <= 6; ++index)
            faults += CheckIndexInvariants(*fb, index);
        CloseFileblock(fb);
        EXPECT_EQ(faults, "") << dataSet;

        const auto file = Breed_File::Init(dataSet, true, false);
        if (!file || file->Get_Animal_PermID("Glenmoor Piper") <= 0)
            return -1;
        int stores = 0;
        while (file->Get_Animal_PermID(PupName(stores + 1)) > 0) {
            ++stores;
            EXPECT_EQ(file->Get_Animal_PermID(AliasName(stores)), file->Get_Animal_PermID(PupName(stores))) << stores;
        }
        EXPECT_EQ(file->Get_Animal_PermID(AliasName(stores + 1)), 0) << "an alias without its animal";
        EXPECT_EQ(file->Get_Animal_PermID(PupName(stores + 2)), 0) << "a store left out";
        return stores;
    }
};

TEST_F(BackupConsistencyTest, EveryBackupHoldsWholeStoresWhileAnotherWorkstationStores)
{
    std::vector<std::string> archives;
    {
        int stores = 0;
        engine_test::OtherProcess other([&] { return OpenAsOtherWorkstation(name); },
                                        [&] {
                                            // A user storing fast; a store that waited too long
                                            // is tried again.
                                            ::usleep(20'000);
                                            TDog dog(*CurrentBreedFile);
                                            dog.SetName(PupName(stores + 1));
                                            dog.AddAlias(AliasName(stores + 1));
                                            if (dog.StoreData() == SaveDataResult::Stored)
                                                ++stores;
                                        });
        ASSERT_TRUE(other.Held());
        SetIsamSleepFunction(nullptr);
        CurrentBreedFile = Open();
        ASSERT_TRUE(CurrentBreedFile);
        for (int backup = 0; backup < kBackups; ++backup) {
            archives.push_back(Path("Backup/B" + std::to_string(backup) + ".zip"));
            ASSERT_TRUE(BackupDataSet(archives.back(), BackupTag(), kMoment, window)) << backup << MessageTexts();
        }
    }
    EXPECT_TRUE(window.failures.empty());
    EXPECT_TRUE(messages.empty()) << MessageTexts();

    int previous = 0;
    for (int backup = 0; backup < kBackups; ++backup) {
        SCOPED_TRACE(archives[backup]);
        const std::string target = Path("Check" + std::to_string(backup) + "/Collies");
        std::filesystem::create_directory(Path("Check" + std::to_string(backup)));
        ASSERT_TRUE(RestoreDataSet(archives[backup], target, true, window));
        const int stores = WholeStores(target);
        EXPECT_GE(stores, previous);
        previous = stores;
    }
    EXPECT_GT(previous, 0) << "the other workstation stored nothing while the backups ran";
    EXPECT_TRUE(messages.empty()) << MessageTexts();
}

TEST_F(BackupConsistencyTest, WhileAnotherWorkstationHoldsTheWriteLockNothingIsWritten)
{
    // The other workstation takes the write lock once this one has the data
    // set open (an open waits while the write lock is held).
    const std::string lockNow = Path("lock now");
    const std::string locked = Path("locked");
    engine_test::OtherProcess other([&] { return OpenAsOtherWorkstation(name); },
                                    [&] {
                                        if (std::filesystem::exists(lockNow) && !std::filesystem::exists(locked) &&
                                            CurrentBreedFile->Lock())
                                            folder.Write("locked", "");
                                    });
    ASSERT_TRUE(other.Held());
    CurrentBreedFile = Open();
    ASSERT_TRUE(CurrentBreedFile);
    folder.Write("lock now", "");
    for (int wait = 0; wait < 10000 && !std::filesystem::exists(locked); ++wait)
        ::usleep(1000);
    ASSERT_TRUE(std::filesystem::exists(locked));

    EXPECT_FALSE(Backup());
    EXPECT_TRUE(Names("Backup").empty());
    EXPECT_TRUE(Names("Temp").empty());
    EXPECT_FALSE(messages.empty()) << "the engine tells why";
}

} // namespace
