// A data set the user may read but not write is read-only to this program,
// so that opening it offers read-only mode. Root may write any file, so the
// files are met by a child process that has become another user ("nobody");
// a run that is not root cannot make files of another user and skips.
#include "app/main_window/read_only_files.h"
#include "tests/engine/engine_test_support.h"
#include "tests/model/data_set_files_fixture.h"

#include <grp.h>
#include <unistd.h>

namespace {

constexpr uid_t kNobody = 65534;
constexpr int kNoOtherUser = 77;

using ForeignDataSet = ClosedDataSetFiles;

TEST_F(ForeignDataSet, AnotherUsersFilesAreReadOnlyAndOpenReadOnly)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make files that belong to another user";
    namespace fs = std::filesystem;
    fs::permissions(folder.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
    const std::vector<std::string> files = DataSetFiles(PathOf("Beagle"));
    for (const std::string& path : files)
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                  fs::perms::others_read);

    const int result = engine_test::InChild([&] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0 ||
            !fs::exists(files[kSettingsFile]))
            return kNoOtherUser;
        if (FirstReadOnlyFile(PathOf("Beagle")) != files[kSettingsFile])
            return 1;
        if (ClearReadOnlyFiles(PathOf("Beagle")).size() != files.size())
            return 2;
        const auto beagle = Breed_File::Init(PathOf("Beagle"), true, true);
        if (!beagle || beagle->Get_Animal_PermID("Rex") <= 0)
            return 3;
        return 0;
    });

    if (result == kNoOtherUser)
        GTEST_SKIP() << "the child could not act as another user";
    EXPECT_EQ(result, 0) << "1: not read-only, 2: its mark could be cleared, 3: it does not open read-only";
    // Root may write them: only a missing owner-write bit stops it.
    EXPECT_EQ(FirstReadOnlyFile(PathOf("Beagle")), "");
    fs::permissions(files[kIndexFile], fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_EQ(FirstReadOnlyFile(PathOf("Beagle")), files[kIndexFile]);
}

} // namespace
