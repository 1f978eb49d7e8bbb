#include "engine/file_io.h"
#include "model/data_set_rename.h"
#include "tests/model/data_set_files_fixture.h"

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

} // namespace
