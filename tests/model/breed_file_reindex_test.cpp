/*
 * Reindexes an open data set through ReIndexDataSet, once with its index file gone and once with a
 * second process holding the set. The first must build a new index from the data file; the second
 * must be refused with the set still open, unlocked and its index unchanged.
 */
#include "engine/isam.h"
#include "tests/engine/engine_test_support.h"
#include "tests/model/breed_file_fixture.h"

#include <filesystem>

namespace breed_test {
namespace {

TEST_F(BreedFileTest, AReIndexRecreatesAnIndexFileDeletedWhileTheDataSetIsOpen)
{
    const auto file = Open();
    const int32_t rex = Add(*file, Animal("Smith's Rex"));
    const int32_t bess = Add(*file, Animal("Bess of Arden", rex));
    // Removing the name leaves the engine's open descriptor valid, so the set stays open without a
    // visible index file.
    ASSERT_TRUE(std::filesystem::remove(folder.File("Beagle.IX")));

    EXPECT_TRUE(file->ReIndexDataSet());

    EXPECT_TRUE(std::filesystem::exists(folder.File("Beagle.IX")));
    EXPECT_EQ(file->Get_Animal_PermID("Smith's Rex"), rex);
    EXPECT_EQ(file->Get_Animal_PermID("Bess of Arden"), bess);
    EXPECT_EQ(file->GetNumberOfNames(), 2);
    EXPECT_TRUE(messages.empty()) << MessageTexts();
}

// Nothing is closed: the refusal comes before the rebuild.
TEST_F(BreedFileTest, AReIndexIsRefusedWhileAnotherWorkstationHasTheDataSetOpen)
{
    const auto file = Open();
    const int32_t rex = Add(*file, Animal("Smith's Rex"));
    const std::string index = folder.Read("Beagle.IX");
    // release() gives up the pointer without destroying the file object, so the set is not closed
    // when the lambda returns.
    const engine_test::OtherProcess other([&] {
        UnloadIsamEngine();
        // Held open until the test ends.
        return Breed_File::Init(name, false, true).release() != nullptr;
    });
    ASSERT_TRUE(other.Held());

    EXPECT_FALSE(file->ReIndexDataSet());

    EXPECT_EQ(MessageTexts(), "The data set can only be reindexed while no other workstation has it open.|");
    ASSERT_NE(file->Handle(), nullptr);
    EXPECT_EQ(file->Get_Animal_PermID("Smith's Rex"), rex);
    EXPECT_EQ(folder.Read("Beagle.IX"), index);
    EXPECT_FALSE(file->IsLocked());
}

} // namespace
} // namespace breed_test
