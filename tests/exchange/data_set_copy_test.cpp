/*
 * Copies a data set into another beside it, then checks the copied animals, the report, the result
 * code and the files on disk. A test stores animals through `file`, calls CopyTo and opens the
 * result with OpenCopy; Animals turns its contents into lines that compare as text. The copy
 * numbers its animals anew, so the expected lines carry identifiers of the copy, not of the
 * source. The helpers share `file`: the data set it points to is both the one stored into and the
 * one copied.
 */
#include "exchange/copy/data_set_copy.h"
#include "model/data_set_file_names.h"
#include "model/dog_merge.h"
#include "tests/model/data_set_files_fixture.h"

#include <unistd.h>

#include <filesystem>
#include <functional>

namespace {

class DataSetCopyTest : public DataSetFilesTest {
protected:
    // A blank sex means unknown and a parent of 0 means none. Tests fill this by position, so the
    // order of the members matters: {"Second Pup", ' ', 0, both} needs its 0 to skip the sire and
    // reach the dam.
    struct Animal {
        std::string name;
        char sex = ' ';
        int32_t sire = 0;
        int32_t dam = 0;
        std::string registration = {};
        std::vector<std::string> aliases = {};
    };

    // Returns the new identifier so that later animals can name this one as a parent. The check is
    // EXPECT_GT because the ASSERT macros cannot be used in a function that returns a value.
    int32_t StoreDog(const Animal& animal)
    {
        TDog dog(*file);
        dog.SetName(animal.name);
        dog.SetSex(animal.sex);
        dog.SetSire(animal.sire);
        dog.SetDam(animal.dam);
        dog.SetAKC(animal.registration);
        for (const std::string& alias : animal.aliases)
            dog.AddAlias(alias);
        dog.StoreData();
        EXPECT_GT(dog.GetPermID(), 0) << animal.name;
        return dog.GetPermID();
    }

    // Serves links that cannot be given at first storage, because the sire is stored later or is
    // the animal itself. The record is recalled first so that StoreData keeps its other fields.
    void SetSire(int32_t animal, int32_t sire)
    {
        TDog dog(*file);
        ASSERT_TRUE(dog.RecallData(animal));
        dog.SetSire(sire);
        dog.StoreData();
    }

    DataSetCopyOutcome CopyTo(const std::string& target, const DataSetCopyHooks& hooks = {})
    {
        DataSetCopyOutcome outcome = MakeDataSetCopy(*file, PathOf(target), hooks);
        report = outcome.report;
        return outcome;
    }

    // The copy, opened read-only beside the open data set.
    std::unique_ptr<Breed_File> OpenCopy(const std::string& target = "Copy")
    {
        return Breed_File::Init(PathOf(target), true, true);
    }

    // Every animal of `copy` in identifier order: name, sex, sire, dam.
    static std::vector<std::string> Animals(Breed_File& copy)
    {
        std::vector<std::string> animals;
        TDog dog(copy);
        // Identifiers start at 1 and the last one counts, hence <=. One without a record is
        // skipped but not renumbered, so a gap would show in the next line's number.
        for (int32_t id = 1; id <= copy.GetNumberOfIDs(); ++id) {
            if (!dog.RecallData(id))
                continue;
            animals.push_back(std::to_string(id) + " " + dog.GetName() + " " + dog.GetSex() + " " +
                              std::to_string(dog.GetSire()) + " " + std::to_string(dog.GetDam()));
        }
        return animals;
    }

    std::vector<std::string> report; // of the last copy
};

// Five animals are stored and the third is deleted, so the copy has four identifiers without a
// gap: Pip becomes 3 and Max 4. Their parents stay 1 and 2 because Rex and Bella come before the
// deleted one.
TEST_F(DataSetCopyTest, AnimalsAreStoredAnewInTheOrderOfFirstStorage)
{
    const int32_t rex = StoreDog({"Rex", 'D', 0, 0, "RX100"});
    const int32_t bella = StoreDog({"Bella", 'B', 0, 0, "", {"Bella of the Vale", "Belle"}});
    const int32_t gone = StoreDog({"Gone"});
    StoreDog({"Pip", 'B', rex, bella, "PP1"});
    StoreDog({"Max", 'D', rex, bella});
    TDog deleted(*file);
    ASSERT_TRUE(deleted.RecallData(gone));
    deleted.DeleteData();

    ASSERT_EQ(CopyTo("Copy").result, DataSetCopyResult::Copied);

    const auto copy = OpenCopy();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetNumberOfIDs(), 4);
    EXPECT_EQ(Animals(*copy), std::vector<std::string>({"1 Rex D 0 0", "2 Bella B 0 0", "3 Pip B 1 2", "4 Max D 1 2"}));
    TDog dog(*copy);
    ASSERT_TRUE(dog.RecallData(std::string_view("Belle")));
    EXPECT_EQ(dog.GetName(), "Bella");
    EXPECT_EQ(dog.GetAliasCount(), 2);
    ASSERT_TRUE(dog.RecallData(3));
    EXPECT_EQ(dog.GetAKC(), "PP1");
    EXPECT_TRUE(report.empty());
    EXPECT_EQ(folder.Read("Copy.cfg"), folder.Read("Beagle.cfg"));
    // The dialog file of the copy is gone; the open data set keeps its own.
    EXPECT_FALSE(IsPresentFile(DataSetFiles(PathOf("Copy"))[kDialogFile]));
}

TEST_F(DataSetCopyTest, ASireWithALaterIdentifierIsCreatedFirstAndCompletedLater)
{
    // The links decide the copy's order. Pup is copied first and needs its sire, so Stud is stored
    // as 1 and Pup as 2; Dam of Stud follows as 3. Stud's own record then completes number 1 with
    // ST7 and dam 3 instead of adding a fourth animal.
    const int32_t pup = StoreDog({"Pup", 'B'});
    const int32_t dam = StoreDog({"Dam of Stud", 'B'});
    const int32_t stud = StoreDog({"Stud", 'D', 0, dam, "ST7"});
    SetSire(pup, stud);

    ASSERT_EQ(CopyTo("Copy").result, DataSetCopyResult::Copied);

    const auto copy = OpenCopy();
    ASSERT_TRUE(copy);
    EXPECT_EQ(Animals(*copy), std::vector<std::string>({"1 Stud D 0 3", "2 Pup B 1 0", "3 Dam of Stud B 0 0"}));
    TDog completed(*copy);
    ASSERT_TRUE(completed.RecallData(1));
    EXPECT_EQ(completed.GetAKC(), "ST7");
    EXPECT_TRUE(report.empty());
}

// One rule for parents: a parent not yet in the copy is stored there with
// its own sex, an animal's own record is copied whole with its own sex, and
// a link that contradicts the parent's sex is refused; the report names
// every animal and link left out.
TEST_F(DataSetCopyTest, ParentsKeepTheirOwnSexAndWhatIsLeftOutIsReported)
{
    const std::string oneIncomplete = "The data set was copied with 1 animals incomplete.";
    // Builds a check that runs later on the opened copy. It captures by value because the strings
    // passed in are gone by then.
    const auto registration = [](const std::string& animal, const std::string& akc, int32_t aliases) {
        return [=](Breed_File& copy) {
            TDog dog(copy);
            ASSERT_TRUE(dog.RecallData(std::string_view(animal)));
            EXPECT_EQ(dog.GetAKC(), akc);
            EXPECT_EQ(dog.GetAliasCount(), aliases);
        };
    };
    const struct {
        const char* name;
        std::function<void()> store;
        std::vector<std::string> copied; // identifier, name, sex, sire, dam
        std::vector<std::string> report;
        std::function<void(Breed_File& copy)> check;
    } cases[] = {
        {"AnAnimalNamingABitchAsSireLosesThatLinkAndTheBitchIsCopiedWhole",
         [&] {
             // A refused sire is not stored ahead of its child: Pup gets 1 and Bella waits for her
             // own turn as 2, where BL9 and her alias come along.
             const int32_t pup = StoreDog({"Pup", 'D'});
             const int32_t bella = StoreDog({"Bella", 'B', 0, 0, "BL9", {"Bella Alias"}});
             StoreDog({"Other", 'B', 0, 0, "OT1"});
             SetSire(pup, bella);
         },
         {"1 Pup D 0 0", "2 Bella B 0 0", "3 Other B 0 0"},
         {"Pup: its sire Bella is female, so the link was not copied.", oneIncomplete},
         registration("Bella", "BL9", 1)},
        {"ABitchCopiedFirstStaysABitchWhenNamedAsSire",
         [&] {
             const int32_t bella = StoreDog({"Bella", 'B', 0, 0, "BL9"});
             StoreDog({"Pup", 'D', bella});
         },
         {"1 Bella B 0 0", "2 Pup D 0 0"},
         {"Pup: its sire Bella is female, so the link was not copied.", oneIncomplete},
         registration("Bella", "BL9", 0)},
        {"AParentInBothRolesKeepsItsOwnSex",
         [&] {
             // A blank sex contradicts neither role, so Both serves as sire and as dam without a
             // line in the report, and stays blank in the copy.
             const int32_t both = StoreDog({"Both"});
             StoreDog({"First Pup", ' ', both});
             StoreDog({"Second Pup", ' ', 0, both});
             StoreDog({"Third Pup", ' ', both});
         },
         {"1 Both   0 0", "2 First Pup   1 0", "3 Second Pup   0 1", "4 Third Pup   1 0"},
         {},
         {}},
        {"AParentFirstStoredByNameIsCompletedByItsOwnRecord",
         [&] {
             const int32_t pup = StoreDog({"Pup", 'B'});
             const int32_t dam = StoreDog({"Dam", 'B', 0, 0, "DM1"});
             TDog dog(*file);
             ASSERT_TRUE(dog.RecallData(pup));
             dog.SetDam(dam);
             dog.StoreData();
         },
         {"1 Dam B 0 0", "2 Pup B 0 1"},
         {},
         registration("Dam", "DM1", 0)},
        {"AnAnimalThatIsItsOwnSireIsCopiedWithoutThatLink",
         [&] {
             const int32_t self = StoreDog({"Selfie", 'D'});
             SetSire(self, self);
         },
         {"1 Selfie D 0 0"},
         {"Selfie: it is its own sire, so the link was not copied.", oneIncomplete},
         {}},
        {"AnAnimalThatConflictsWithTheCopyIsLeftOut",
         [&] {
             // Belle is an alias of Bella and also another animal's name. Bella is copied first
             // and brings the alias with her, so the animal Belle finds the name taken and is left
             // out.
             StoreDog({"Bella", 'B', 0, 0, "BL9", {"Belle"}});
             StoreDog({"Belle", 'B', 0, 0, "BE1"});
         },
         {"1 Bella B 0 0"},
         {"Record error: Belle was not copied; it conflicts with Bella in the copy.", oneIncomplete},
         registration("Bella", "BL9", 1)},
    };
    Breed_File* const open = file;
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case copies a data set of its own.
        const std::unique_ptr<Breed_File> source =
            Breed_File::Init(PathOf("Source" + std::to_string(++round)), false, true);
        file = source.get();
        c.store();
        EXPECT_EQ(CopyTo("Copy").result, DataSetCopyResult::Copied);
        // Put back before the ASSERT below, which would leave the test at once. `source` is
        // destroyed at the end of the round, and `file` must not keep pointing to it.
        file = open;
        EXPECT_EQ(report, c.report);
        const auto copy = OpenCopy();
        ASSERT_TRUE(copy);
        EXPECT_EQ(Animals(*copy), c.copied);
        if (c.check)
            c.check(*copy);
    }
}

TEST_F(DataSetCopyTest, ALinkToNoAnimalIsNotCarriedIntoTheCopy)
{
    StoreDog({"First"});
    const int32_t second = StoreDog({"Second"});
    // Without an animal in the source, identifier 2 would name the orphan
    // itself in the copy, and 99 whatever the copy gives that number.
    StoreDog({"Orphan", 'D', 99, second});
    TDog deleted(*file);
    ASSERT_TRUE(deleted.RecallData(second));
    deleted.DeleteData();

    ASSERT_EQ(CopyTo("Copy").result, DataSetCopyResult::Copied);

    const auto copy = OpenCopy();
    ASSERT_TRUE(copy);
    EXPECT_EQ(Animals(*copy), std::vector<std::string>({"1 First   0 0", "2 Orphan D 0 0"}));
}

TEST_F(DataSetCopyTest, CancelRemovesThePartialCopy)
{
    for (int i = 0; i < 6; ++i)
        StoreDog({"Dog " + std::to_string(i)});
    int32_t last = 0;

    // The hook stops the copy by returning false. It agrees to 1 and 2 and refuses 3, so `last`
    // still being 3 shows that no later animal was visited, though six are stored.
    const DataSetCopyOutcome outcome = CopyTo("Copy", {.progress = [&](int32_t identifier) {
                                                  last = identifier;
                                                  return identifier < 3;
                                              }});

    EXPECT_EQ(outcome.result, DataSetCopyResult::Cancelled);
    EXPECT_EQ(last, 3);
    EXPECT_TRUE(FilesOf("Copy").empty());
}

TEST_F(DataSetCopyTest, ASettingsFileThatCannotBeWrittenStopsTheCopy)
{
    StoreDog({"Rex"});
    // A folder where the target's settings file would go: no user may write there.
    std::filesystem::create_directory(PathOf("Copy.cfg"));

    EXPECT_EQ(CopyTo("Copy").result, DataSetCopyResult::SettingsNotCopied);

    EXPECT_TRUE(FilesOf("Copy").empty());
    EXPECT_TRUE(std::filesystem::is_directory(PathOf("Copy.cfg")));
}

TEST_F(DataSetCopyTest, AnEarlierDataSetIsReplacedNotMergedInto)
{
    MakeDataSet("Copy", {"Old One", "Old Two"});
    StoreDog({"Rex"});
    // Makes sure there is an earlier data set to replace; otherwise the result below would prove
    // nothing.
    ASSERT_EQ(FilesOf("Copy").count("Copy.DAT"), 1u);

    ASSERT_EQ(CopyTo("Copy").result, DataSetCopyResult::Copied);

    const auto copy = OpenCopy();
    ASSERT_TRUE(copy);
    EXPECT_EQ(Animals(*copy), std::vector<std::string>({"1 Rex   0 0"}));
}

TEST_F(DataSetCopyTest, AnEarlierDataSetThatStaysStopsTheCopy)
{
    MakeDataSet("Copy", {"Old One"});
    StoreDog({"Rex"});
    const std::map<std::string, std::string> before = FilesOf("Copy");
    const std::string earlierData = DataSetFiles(PathOf("Copy"))[kDataFile];

    {
        // The inner block ends the other workstation's hold before the second half. A held target
        // is refused before any of its files change.
        OtherWorkstation other(PathOf("Copy"));
        ASSERT_TRUE(other.Holds());
        const DataSetCopyOutcome held = CopyTo("Copy");
        EXPECT_EQ(held.result, DataSetCopyResult::TargetInUse);
        EXPECT_EQ(held.files, std::vector<std::string>({earlierData}));
        EXPECT_EQ(FilesOf("Copy"), before);
    }

    // Plays a data file that cannot be deleted: its path yields false and is left alone, while
    // other files are really removed. That is why only Copy.DAT remains at the end.
    ScopedDataSetFileActions stuck({.move = {}, .remove = [&](const std::string& path) {
                                        return path != earlierData && std::filesystem::remove(path);
                                    }});
    const DataSetCopyOutcome kept = CopyTo("Copy");
    EXPECT_EQ(kept.result, DataSetCopyResult::TargetNotDeleted);
    EXPECT_EQ(kept.files, std::vector<std::string>({earlierData}));
    // Nothing was written: the earlier data file alone is left.
    EXPECT_EQ(FilesOf("Copy"), (std::map<std::string, std::string>{{"Copy.DAT", before.at("Copy.DAT")}}));
}

TEST_F(DataSetCopyTest, TheOpenDataSetKeepsItsChangedFlagAndItsFiles)
{
    StoreDog({"Rex"});
    // Both values are tried, since a copy that always cleared or always set the flag would pass
    // with one of them.
    for (const bool changed : {false, true}) {
        DataSetChanged = changed;
        ASSERT_EQ(CopyTo("Copy").result, DataSetCopyResult::Copied);
        EXPECT_EQ(DataSetChanged, changed);
        EXPECT_TRUE(CurrentBreedFile);
        TDog dog(*file);
        EXPECT_TRUE(dog.RecallData(std::string_view("Rex")));
    }
}

TEST_F(DataSetCopyTest, TheCopySortsItsNamesAsTheSourceDoes)
{
    // Set before the animal is stored, so that its name is indexed under version 0. The copy must
    // keep that version, under which the name is found without its apostrophes.
    ASSERT_TRUE(file->SetIndexVersion(0));
    StoreDog({"O'Brien's Rex"});

    ASSERT_EQ(CopyTo("Copy").result, DataSetCopyResult::Copied);

    const auto copy = OpenCopy();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetIndexVersion(), 0);
    EXPECT_EQ(copy->Get_Animal_PermID("OBriens Rex"), 1);
}

TEST_F(DataSetCopyTest, TheSameDataSetByAnyName)
{
    std::filesystem::create_directory(PathOf("elsewhere"));
    // `linked` leads back to the data set's own folder, so the same files get a second path.
    // Alias.cfg links the settings file alone, and that has to be enough for a match.
    std::filesystem::create_directory_symlink(folder.Path(), PathOf("elsewhere/linked"));
    std::filesystem::create_symlink(PathOf("Beagle.cfg"), PathOf("Alias.cfg"));
    const std::string relative = std::filesystem::relative(PathOf("Beagle"), std::filesystem::current_path()).string();
    const struct {
        std::string target;
        bool same;
    } cases[] = {
        {PathOf("Beagle"), true},
        {PathOf("BEAGLE"), true},
        {relative, true},
        {PathOf("elsewhere/linked/Beagle"), true},
        {PathOf("Alias"), true},
        {PathOf("Beagle2"), false},
        {PathOf("elsewhere/Beagle"), false},
    };
    // The two false cases guard against a loose comparison: Beagle2 merely starts with the same
    // name, and elsewhere/Beagle has the same name in another folder.
    for (const auto& test : cases)
        EXPECT_EQ(IsSameDataSet(PathOf("Beagle"), test.target), test.same) << test.target;
}

} // namespace
