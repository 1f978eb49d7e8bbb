/*
 * Checks the copy of a data set that is written for the viewer into the user data folder. The
 * fixture points the global UserDataFolder at a scratch folder, adds animals with awkward parent
 * links and saves the settings; each test then runs WriteViewerCopy and looks at the result, the
 * files left in the folder and the report lines. Where the content matters, the copy is opened as
 * a data set of its own and compared with the source.
 */
#include "exchange/copy/viewer_copy.h"
#include "model/breed_file.h"
#include "model/common_routines.h"
#include "model/dog.h"
#include "model/setup_file.h"
#include "tests/exchange/animal_summary.h"
#include "tests/exchange/scripted_progress.h"
#include "tests/exchange/sequential_fixture.h"
#include "tests/model/file_bytes.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using namespace sequential_test;
using exchange_test::DataSetSummary;

// The fixture's data set, with an animal stored before its sire and one
// whose sire is an identifier no animal has, copied into a private user
// data folder.
class ViewerCopyTest : public SequentialTest {
protected:
    void SetUp() override
    {
        // The base class opens the data set that file points to, so it has to run first.
        SequentialTest::SetUp();
        early = Store("Early Pup");
        late = StoreWith("Late Sire", [](TDog& dog) { dog.SetSex('D'); });
        TDog pup(*file);
        // The pup was stored before its sire existed, so the link can only be added now. This
        // gives the child a lower identifier than its parent, an order the copy has to turn round.
        pup.RecallData(early);
        pup.SetSire(late);
        pup.StoreData();
        StoreWith("Lost Sire's Pup", [](TDog& dog) { dog.SetSire(999); });
        Write_Setup(*file);
    }

    ViewerCopyResult Copy(std::string_view contact = "", const std::string& stopUnder = "")
    {
        // Progress shown under the title stopUnder is answered with a cancel; the empty default
        // lets the copy run through.
        ScriptedProgress progress(stopUnder);
        return WriteViewerCopy(*file, contact, progress, report);
    }
    std::vector<std::string> UserFiles() const { return Names(userData.Path().string()); }
    std::string Base() const { return userData.File("ViewerData"); }

    // The copy opened as the viewer would, its settings under ".cfg".
    std::unique_ptr<Breed_File> OpenCopy(bool enciphered)
    {
        // A finished copy has its settings under ".ecf", while a data set is opened with ".cfg".
        // The extra file stays in the folder, so a test has to list UserFiles before it opens the
        // copy. Overwriting allows a second opening in the same test.
        std::filesystem::copy_file(Base() + ".ecf", Base() + ".cfg", std::filesystem::copy_options::overwrite_existing);
        std::unique_ptr<Breed_File> copy = Breed_File::Init(Base(), true, true);
        if (copy)
            copy->SetEncryption(enciphered);
        return copy;
    }

    // The order of these members matters. The folder must exist before its path is put into
    // UserDataFolder, and restore_ comes after the string it refers to, so it is destroyed first
    // and puts the old path back while that string is still alive.
    ScratchFolder userData;
    std::string savedUserData_ = std::exchange(UserDataFolder, userData.Path().string() + "/");
    struct Restore {
        std::string& saved;
        ~Restore() { UserDataFolder = saved; }
    } restore_{savedUserData_};
    int32_t early = 0;
    int32_t late = 0;
    std::vector<std::string> report;
};

TEST_F(ViewerCopyTest, TheDecipheredCopyHoldsEveryAnimalWithIdentifiersOfItsOwn)
{
    // Set beforehand to prove that storing animals in the copy does not clear the mark of unsaved
    // changes on the open data set.
    DataSetChanged = true;
    ASSERT_EQ(Copy(), ViewerCopyResult::Written);
    EXPECT_TRUE(DataSetChanged);
    EXPECT_TRUE(report.empty());
    EXPECT_EQ(UserFiles(), (std::vector<std::string>{"ViewerData.DAT", "ViewerData.IX", "ViewerData.ecf"}));
    std::unique_ptr<Breed_File> copy = OpenCopy(true);
    ASSERT_TRUE(copy);
    // A link to no animal is not carried over: the summaries name no sire.
    EXPECT_EQ(DataSetSummary(*copy, true), DataSetSummary(*file, true));
    TDog lost(*copy);
    ASSERT_TRUE(lost.RecallData("Lost Sire's Pup"));
    EXPECT_EQ(lost.GetSire(), 0);
    EXPECT_EQ(copy->GetBreedPictureName(), "(none)");

    // Parents first: the late sire was stored before the pup that names it.
    TDog dog(*copy);
    std::vector<std::string> order;
    // A missing identifier would show up as "-", so the comparison also proves that the numbers
    // run from 1 without gaps.
    for (int32_t identifier = 1; identifier <= copy->GetNumberOfIDs(); ++identifier)
        order.push_back(dog.RecallData(identifier) ? dog.GetName() : "-");
    EXPECT_EQ(order, (std::vector<std::string>{"Sire, the First", "Dam \"Lady\" Grey", "Daughter", "Plain Pup",
                                               "Late Sire", "Early Pup", "Lost Sire's Pup"}));

    // Stored bodies are scrambled; identifier, name and parents are not.
    CloseBreedFile(copy);
    std::unique_ptr<Breed_File> raw = OpenCopy(false);
    ASSERT_TRUE(raw);
    for (int32_t identifier = 1; identifier <= 7; ++identifier) {
        AnimalRecord scrambled{};
        RawRecord stored;
        // The record is read twice, first as its bytes are stored and then deciphered. Encryption
        // is switched off again afterwards so that the next round starts with the stored bytes.
        raw->ReadData(scrambled, stored, identifier);
        raw->SetEncryption(true);
        AnimalRecord clear{};
        raw->ReadData(clear, stored, identifier);
        raw->SetEncryption(false);
        EXPECT_EQ(ReadInt32(stored.data(), kRecordIdentifierOffset), identifier);
        EXPECT_EQ(ReadShortString(scrambled.data(), kAnimalNameOffset), order[static_cast<size_t>(identifier - 1)]);
        EXPECT_TRUE(std::equal(scrambled.begin(), scrambled.begin() + kAnimalBodyOffset, clear.begin()));
        EXPECT_FALSE(
            std::equal(scrambled.begin() + kAnimalBodyOffset, scrambled.end(), clear.begin() + kAnimalBodyOffset));
    }
}

TEST_F(ViewerCopyTest, ALinkTheCopyRefusesIsReported)
{
    const int32_t bella = StoreWith("Bella", [](TDog& dog) { dog.SetSex('B'); });
    // Bella is female but is entered as a sire. The copy is still written, without this link;
    // unlike a link to no animal, which is dropped silently, it gets a report line and counts in
    // the closing total.
    StoreWith("Bella's Son", [&](TDog& dog) { dog.SetSire(bella); });

    ASSERT_EQ(Copy(), ViewerCopyResult::Written);
    EXPECT_EQ(report, (std::vector<std::string>{"Bella's Son: its sire Bella is female, so the link was not copied.",
                                                "The data set was copied with 1 animals incomplete."}));
}

TEST_F(ViewerCopyTest, PictureAndContactTextGoBesideTheCopy)
{
    defaults.Write("breed.png", "PNG bytes");
    file->SetBreedPictureName("breed.png");
    Write_Setup(*file);
    ASSERT_EQ(Copy("Jane Breeder\nPhone 555"), ViewerCopyResult::Written);
    EXPECT_EQ(UserFiles(), (std::vector<std::string>{"ViewerData.DAT", "ViewerData.IX", "ViewerData.ecf",
                                                     "ViewerData.png", "ViewerData.txt"}));
    // The picture takes the copy's base name and keeps its own extension. Only the copy's settings
    // name the new file; those of the source still say breed.png.
    EXPECT_EQ(userData.Read("ViewerData.png"), "PNG bytes");
    // Line feeds become carriage return and line feed, and the last line gets an end as well.
    EXPECT_EQ(userData.Read("ViewerData.txt"), "Jane Breeder\r\nPhone 555\r\n");
    std::unique_ptr<Breed_File> copy = OpenCopy(true);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetBreedPictureName(), "ViewerData.png");
    EXPECT_EQ(file->GetBreedPictureName(), "breed.png");
}

TEST_F(ViewerCopyTest, FilesOfAnEarlierCopyGoAndOthersStay)
{
    // The first three go whatever the case of their letters. The .doc has the base name but an
    // extension the copy does not use, so it stays. No contact text is given, so a ViewerData.txt
    // in the list could only be the old one.
    for (const char* stale : {"ViewerData.txt", "ViewerData.JPG", "viewerdata.ECF", "ViewerData.doc", "Other.txt"})
        userData.Write(stale, "old");
    ASSERT_EQ(Copy(), ViewerCopyResult::Written);
    EXPECT_EQ(UserFiles(), (std::vector<std::string>{"Other.txt", "ViewerData.DAT", "ViewerData.IX", "ViewerData.doc",
                                                     "ViewerData.ecf"}));
}

TEST_F(ViewerCopyTest, CancelLeavesNoViewerFile)
{
    defaults.Write("breed.gif", "GIF");
    file->SetBreedPictureName("breed.gif");
    Write_Setup(*file);
    userData.Write("ViewerData.doc", "kept");
    // A picture and a contact text are both supplied, so neither may be left behind by a cancelled
    // copy.
    EXPECT_EQ(Copy("Contact", "View-File Copy Progress"), ViewerCopyResult::Cancelled);
    EXPECT_EQ(UserFiles(), std::vector<std::string>{"ViewerData.doc"});
}

TEST_F(ViewerCopyTest, FailedSettingsOrPictureCopyEndsTheCopy)
{
    // The settings name a picture that was never written to disk, so copying it has to fail. No
    // .DAT or .IX is left in the folder.
    file->SetBreedPictureName("missing.jpg");
    Write_Setup(*file);
    EXPECT_EQ(Copy(), ViewerCopyResult::PictureNotCopied);
    EXPECT_EQ(UserFiles(), std::vector<std::string>{"ViewerData.cfg"}); // the settings copied so far stay
}

TEST_F(ViewerCopyTest, TheViewerCopyItselfIsRefused)
{
    // Makes the open data set the very one a copy would be written to. The file pointer still
    // refers to the closed data set until it is set again below.
    CloseBreedFile(CurrentBreedFile);
    CurrentBreedFile = Breed_File::Init(Base(), false, false);
    ASSERT_TRUE(CurrentBreedFile);
    file = CurrentBreedFile.get();
    Store("Kept");
    Write_Setup(*file);
    const std::vector<std::string> before = UserFiles();
    EXPECT_EQ(Copy(), ViewerCopyResult::OpenDataSetIsCopy);
    // The refusal has to come before files of an earlier copy are removed, as those are now the
    // open data set.
    EXPECT_EQ(UserFiles(), before);
    EXPECT_EQ(file->GetNumberOfNames(), 1);
}

} // namespace
