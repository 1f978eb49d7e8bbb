/*
 * Checks the engine's file functions on real files in a private folder: how names are matched,
 * which codes a failure leaves, who may open, rename or delete a file in use, and what short or
 * failing transfers do. A call answers true or false and leaves the cause in process-wide status
 * variables. Tests therefore clear the status between expected failures, so that a code they read
 * belongs to the call just made. Fault plans are process-wide too and count operations from the
 * moment they are set.
 */
#include "engine/error_codes.h"
#include "engine/file_io.h"

#include "engine/file_faults.h"
#include "engine/os_error.h"
#include "engine_test_support.h"

#include <sys/wait.h>
#include <unistd.h>

namespace {

using engine_test::ReadBytes;
using engine_test::TempFolder;

// Needs only a folder and a clean status; unlike EngineTest it starts no engine.
class FileIo : public ::testing::Test {
protected:
    void SetUp() override { ClearIsamStatus(); }
    // A plan left standing would strike the file operations of the next test in this process.
    void TearDown() override { ClearFileFaultPlan(); }

    // Leaves a closed file of `size` zero bytes, so no open of its own can disturb a share mode
    // test. The default of 16 is the size that ShareModesAreEnforcedInOneProcess later expects to
    // find untouched.
    std::string MakeFile(const std::string& leaf, int64_t size = 16)
    {
        IsamFile file;
        file.name = folder / leaf;
        EXPECT_TRUE(IsamCreateFile(file));
        EXPECT_TRUE(IsamWriteZeros(file, 0, size));
        EXPECT_TRUE(IsamCloseFile(file));
        return file.name;
    }

    TempFolder folder;
};

TEST_F(FileIo, NamesIgnoreLetterCase)
{
    MakeFile("X.DAT");
    IsamFile file;
    file.name = folder / "x.dat";
    ASSERT_TRUE(IsamOpenFile(file, true, false));
    // Opening by another spelling rewrites file.name to the spelling on disk, here from x.dat to
    // X.DAT.
    EXPECT_EQ(file.name, folder / "X.DAT");
    EXPECT_TRUE(IsamCloseFile(file));
    EXPECT_TRUE(IsamFileExists(folder / "x.DaT"));
    EXPECT_TRUE(IsamRenameFile(folder / "x.dat", folder / "Y.SAV"));
    EXPECT_TRUE(IsamDeleteFile(folder / "y.sav"));
}

TEST_F(FileIo, OpenErrorsByCause)
{
    struct Case {
        std::string name;
        int32_t code;
    } cases[] = {
        {folder / "missing.dat", isamerr::FileNotFound},
        {folder / "no-such-folder/x.dat", isamerr::InvalidPath},
        {folder / std::string(300, 'n'), isamerr::InvalidPath},               // a name no folder can hold
        {folder.path() + "/" + std::string(5000, 'a'), isamerr::InvalidPath}, // longer than any path; never cut short
    };
    for (const Case& c : cases) {
        ClearIsamStatus();
        IsamFile file;
        file.name = c.name;
        EXPECT_FALSE(IsamOpenFile(file, true, false));
        EXPECT_EQ(IsamErrorCode, c.code) << c.name.substr(0, 80);
        // The function code names the operation, not the cause, so it is the same for all four
        // names.
        EXPECT_EQ(IsamOsFunction, 0x6C00);
    }
    ClearIsamStatus();
    EXPECT_FALSE(IsamDeleteFile(folder / "missing.dat"));
    EXPECT_EQ(IsamErrorCode, isamerr::FileNotFound);
}

TEST_F(FileIo, ShareModesAreEnforcedInOneProcess)
{
    const std::string name = MakeFile("set.DAT");
    IsamFile shared;
    shared.name = name;
    ASSERT_TRUE(IsamOpenFile(shared, true, false));

    IsamFile another;
    another.name = name;
    EXPECT_TRUE(IsamOpenFile(another, true, true)) << "two shared opens agree";
    EXPECT_TRUE(IsamCloseFile(another));

    IsamFile exclusive;
    exclusive.name = name;
    EXPECT_FALSE(IsamOpenFile(exclusive, false, false));
    // The general code says only that the system refused; the sharing conflict itself shows in
    // IsamOsError.
    EXPECT_EQ(IsamErrorCode, isamerr::UndefinedOsFailure);
    EXPECT_EQ(IsamOsError, oserr::SharingViolation);

    ClearIsamStatus();
    EXPECT_FALSE(IsamRenameFile(name, folder / "set.SAV"));
    EXPECT_EQ(IsamOsError, oserr::SharingViolation);
    ClearIsamStatus();
    EXPECT_FALSE(IsamDeleteFile(name));
    ClearIsamStatus();
    IsamFile create;
    create.name = name;
    EXPECT_FALSE(IsamCreateFile(create)) << "no truncation under another open";
    EXPECT_EQ(ReadBytes(name).size(), 16u);

    // Once the last open is closed the delete goes through, which also shows that the refused
    // open, rename, delete and create left no claim on the file.
    ASSERT_TRUE(IsamCloseFile(shared));
    ClearIsamStatus();
    EXPECT_TRUE(IsamDeleteFile(name));
}

TEST_F(FileIo, ShareModesHoldAcrossProcesses)
{
    const std::string name = MakeFile("other.DAT");
    int ready[2];
    int done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    // The child opens the file and reports over `ready`, then holds it until a byte comes over
    // `done`. It keeps its own copy of the write end of `done`, so closing the parent's end would
    // not wake it; a byte has to be written.
    const pid_t child = ::fork();
    if (child == 0) {
        IsamFile file;
        file.name = name;
        const char ok = IsamOpenFile(file, true, true) ? 'y' : 'n';
        (void)!::write(ready[1], &ok, 1);
        char wait;
        (void)!::read(done[0], &wait, 1);
        ::_exit(0);
    }
    char ok = 0;
    // Blocks until the child has tried its open, so the refusals below cannot run ahead of it.
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');
    IsamFile exclusive;
    exclusive.name = name;
    EXPECT_FALSE(IsamOpenFile(exclusive, false, false));
    ClearIsamStatus();
    EXPECT_FALSE(IsamRenameFile(name, folder / "other.SAV"));
    ClearIsamStatus();
    EXPECT_FALSE(IsamDeleteFile(name));

    (void)!::write(done[1], "x", 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The child never closes the file itself; waiting for its exit first makes sure that its hold
    // has ended with the process.
    ClearIsamStatus();
    EXPECT_TRUE(IsamDeleteFile(name)) << "free once the other process is gone";
    for (const int fd : {ready[0], ready[1], done[0], done[1]})
        ::close(fd);
}

TEST_F(FileIo, ReadsAndWritesReportShortTransfers)
{
    IsamFile file;
    file.name = folder / "rw.DAT";
    ASSERT_TRUE(IsamCreateFile(file));
    const char text[] = "pedigree";
    ASSERT_TRUE(IsamWriteAt(file, 4, 8, text));
    char back[8];
    ASSERT_TRUE(IsamReadAt(file, 4, 8, back));
    EXPECT_EQ(std::string(back, 8), "pedigree");
    // The file ends at 4 + 8 = 12, so a read of 8 bytes from offset 8 finds only 4 and counts as a
    // failure.
    EXPECT_FALSE(IsamReadAt(file, 8, 8, back));
    EXPECT_EQ(IsamErrorCode, isamerr::ReadError);

    ClearIsamStatus();
    ASSERT_TRUE(IsamWriteAt(file, 6, 0, nullptr)) << "a write of length 0 truncates";
    int64_t size = 0;
    ASSERT_TRUE(IsamFileSize(file, size));
    EXPECT_EQ(size, 6);
    IsamCloseFile(file);
}

TEST_F(FileIo, InjectedFaults)
{
    IsamFile file;
    file.name = folder / "faults.DAT";
    ASSERT_TRUE(IsamCreateFile(file));
    char byte = 1;

    // Counting starts here: the first write passes and the second fails, whatever was written
    // while creating the file.
    SetFileFaultPlan({.failWrite = 2});
    EXPECT_TRUE(IsamWriteAt(file, 0, 1, &byte));
    EXPECT_FALSE(IsamWriteAt(file, 1, 1, &byte));
    EXPECT_EQ(IsamErrorCode, isamerr::UndefinedOsFailure);
    EXPECT_EQ(IsamOsFunction, 0x4000);

    ClearIsamStatus();
    SetFileFaultPlan({.shortWrite = 1});
    EXPECT_FALSE(IsamWriteAt(file, 0, 4, "abcd"));
    // A write that stores too few bytes has a code of its own, apart from one the system refuses.
    EXPECT_EQ(IsamErrorCode, isamerr::WriteError);

    ClearIsamStatus();
    // With a system error given in the plan, the engine translates it to its own code instead of
    // the general one.
    SetFileFaultPlan({.failRead = 1, .osError = oserr::InvalidHandle});
    EXPECT_FALSE(IsamReadAt(file, 0, 1, &byte));
    EXPECT_EQ(IsamErrorCode, isamerr::InvalidHandle);
    EXPECT_EQ(IsamOsFunction, 0x3F00);

    ClearIsamStatus();
    SetFileFaultPlan({.failFlush = 1});
    EXPECT_FALSE(IsamFlushFile(file, false));
    EXPECT_EQ(IsamOsFunction, 0x6800);
    IsamCloseFile(file);
}

TEST_F(FileIo, ZerosAreWrittenInOneWriteWhenMemoryAllows)
{
    IsamFile file;
    file.name = folder / "zeros.DAT";
    ASSERT_TRUE(IsamCreateFile(file));
    for (const int64_t count : {int64_t{1024}, int64_t{2500}}) {
        // Even an empty plan sets the counters back; without it the second pass would count 2
        // writes.
        SetFileFaultPlan({});
        ASSERT_TRUE(IsamWriteZeros(file, 0, count));
        EXPECT_EQ(GetFileOpCounts().writes, 1) << count;
    }
    int64_t size = 0;
    IsamFileSize(file, size);
    // Both passes start at offset 0, so the size is 2500 and not 1024 + 2500.
    EXPECT_EQ(size, 2500);
    IsamCloseFile(file);
}

TEST_F(FileIo, CopyRefusesAnExistingTarget)
{
    const std::string source = MakeFile("a.DAT", 3000);
    const std::string target = MakeFile("b.SAV", 5);
    EXPECT_FALSE(IsamCopyFile(source, target, false));
    EXPECT_EQ(IsamErrorCode, isamerr::WriteError);
    EXPECT_EQ(ReadBytes(target).size(), 5u);

    ClearIsamStatus();
    ASSERT_TRUE(IsamCopyFile(source, folder / "c.SAV", true));
    EXPECT_EQ(ReadBytes(folder / "c.SAV").size(), 3000u);
    // With the last argument true the copy removes its source, which makes it a move.
    EXPECT_FALSE(IsamFileExists(source));
}

} // namespace
