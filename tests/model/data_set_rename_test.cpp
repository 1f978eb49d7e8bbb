#include "engine/file_faults.h"
#include "engine/file_io.h"
#include "model/data_set_rename.h"
#include "tests/model/data_set_files_fixture.h"

#include <unistd.h>

namespace {

using ClosedDataSetTest = ClosedDataSetFiles;

TEST_F(ClosedDataSetTest, FilesThatCannotBeMovedBackAreNamed)
{
    int moves = 0;
    ScopedDataSetFileActions failing(
        {.move = [&](const std::string& from,
                     const std::string& to) { return ++moves == 1 && IsamRenameFile(from, to); },
         .remove = IsamDeleteFile});

    const DataSetRenaming renaming = MoveDataSetFiles(PathOf("Beagle"), PathOf("Hound"));

    EXPECT_EQ(renaming.result, DataSetRenaming::Result::NotMoved);
    EXPECT_EQ(renaming.stranded, std::vector<std::string>({PathOf("Hound.cfg")}));
}

// The process stops where a store has journaled everything and starts to
// write the data header: its journal stays in the dialog file.
void DieBeforeTheDataHeader(FileEvent event, const std::string& name, int64_t position, int64_t length)
{
    if (event == FileEvent::Write && name.ends_with(".DAT") && position == 0 && length > 0)
        ::_exit(kFaultExitCode);
}

// "Hound" was deleted, but for its dialog file, while a store was under
// way. Renaming "Beagle" to "Hound" must not leave that journal to be
// replayed onto Beagle's files at their next open.
TEST_F(ClosedDataSetTest, AJournalLeftUnderTheNewNameGoesFirst)
{
    {
        const auto beagle = Open(false, PathOf("Beagle"));
        ASSERT_TRUE(beagle);
        for (int pup = 1; pup <= 12; ++pup) {
            TDog dog(*beagle);
            dog.SetName("Pup " + std::to_string(pup));
            ASSERT_EQ(dog.StoreData(), SaveDataResult::Stored);
        }
    }
    MakeDataSet("Hound", {"Ace"});
    const int exitCode = engine_test::InChild([&] {
        const auto hound = Open(false, PathOf("Hound"));
        SetFileEventWatcher(DieBeforeTheDataHeader);
        TDog dog(*hound);
        dog.SetName("Bolt");
        dog.StoreData();
        return 0;
    });
    ASSERT_EQ(exitCode, kFaultExitCode);
    for (const DataSetFileKind kind : {kSettingsFile, kDataFile, kIndexFile})
        std::filesystem::remove(DataSetFiles(PathOf("Hound"))[kind]);
    ASSERT_GT(folder.Read("Hound.DIA").size(), 1u) << "a journal is left";
    std::map<std::string, std::string> renamed;
    for (const auto& [fileName, bytes] : FilesOf("Beagle")) {
        if (!fileName.ends_with(".DIA"))
            renamed["Hound" + fileName.substr(fileName.find('.'))] = bytes;
    }

    EXPECT_EQ(MoveDataSetFiles(PathOf("Beagle"), PathOf("Hound")).result, DataSetRenaming::Result::Renamed);

    EXPECT_EQ(FilesOf("Hound"), renamed);
    const auto hound = Open(false, PathOf("Hound"));
    ASSERT_TRUE(hound);
    EXPECT_EQ(hound->GetNumberOfIDs(), 13);
    for (const char* animal : {"Rex", "Pup 1", "Pup 12"})
        EXPECT_GT(hound->Get_Animal_PermID(animal), 0) << animal;
    EXPECT_EQ(MessageTexts(), "");
}

// A workstation that has "Hound" open holds its dialog file, even where the
// other files are gone: nothing moves onto that name.
TEST_F(ClosedDataSetTest, ADialogFileHeldUnderTheNewNameKeepsTheOldName)
{
    MakeDataSet("Hound", {"Ace"});
    const engine_test::OtherProcess other([&] {
        UnloadIsamEngine();
        static std::unique_ptr<Breed_File> hound;
        hound = Open(false, PathOf("Hound"));
        return hound != nullptr;
    });
    ASSERT_TRUE(other.Held());
    for (const DataSetFileKind kind : {kSettingsFile, kDataFile, kIndexFile})
        std::filesystem::remove(DataSetFiles(PathOf("Hound"))[kind]);

    const DataSetRenaming renaming = MoveDataSetFiles(PathOf("Beagle"), PathOf("Hound"));

    EXPECT_EQ(renaming.result, DataSetRenaming::Result::InUse);
    EXPECT_EQ(renaming.file, DataSetFiles(PathOf("Hound"))[kDialogFile]);
    EXPECT_EQ(FilesOf("Beagle"), before);
}

} // namespace
