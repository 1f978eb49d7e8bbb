#include "engine/error_codes.h"
#include "engine/fileblock_names.h"
#include "model/dog.h"
#include "tests/engine/engine_test_support.h"
#include "tests/model/breed_file_fixture.h"

#include <array>
#include <filesystem>
#include <functional>
#include <set>

#include <sys/wait.h>
#include <unistd.h>

using namespace breed_test;

namespace {

constexpr int kWorkstations = 3;
constexpr int kAnimalsEach = 100;

std::string PupName(int workstation, int i)
{
    return "Station " + std::to_string(workstation) + " Pup " + std::to_string(i);
}

// One workstation in a process of its own: opens the data set with its own
// engine and adds its animals; the exit code counts the failed stores.
int AddAnimals(const std::string& dataSet, int workstation, int startSignal)
{
    char go = 0;
    if (::read(startSignal, &go, 1) != 1)
        return 101;
    UnloadIsamEngine();
    SetIsamSleepFunction(nullptr);
    std::unique_ptr<Breed_File> file;
    for (int attempt = 0; attempt < 5 && !file; ++attempt)
        file = Breed_File::Init(dataSet, false, true);
    if (!file)
        return 100;
    int failed = 0;
    for (int i = 0; i < kAnimalsEach; ++i) {
        // A store that found the data set busy for too long is tried again,
        // as the user would.
        SaveDataResult result = SaveDataResult::Failed;
        int32_t identifier = 0;
        for (int attempt = 0; attempt < 5 && result != SaveDataResult::Stored; ++attempt) {
            AnimalRecord animal = Animal(PupName(workstation, i));
            RawRecord raw;
            ClearDataRecord(raw, AnimalRecordKind);
            result = file->SaveData(animal, raw, identifier);
            if (result != SaveDataResult::Stored && IsamErrorCode != isamerr::RetriesExhausted)
                break;
        }
        if (result != SaveDataResult::Stored || identifier <= 0)
            ++failed;
    }
    return failed;
}

} // namespace

TEST_F(BreedFileTest, WorkstationsAddingAtOnceGetDistinctIdentifiers)
{
    Open(); // creates the data set
    UnloadIsamEngine();

    // Both start when the parent says so, to add at the same time.
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> children;
    for (int w = 0; w < kWorkstations; ++w) {
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(AddAnimals(name, w, start[0]));
        children.push_back(child);
    }
    ASSERT_EQ(::write(start[1], "ggg", kWorkstations), kWorkstations);
    ::close(start[0]);
    ::close(start[1]);
    for (const pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "failed stores";
    }

    const auto file = Open();
    ASSERT_TRUE(file);
    constexpr int32_t total = kWorkstations * kAnimalsEach;
    EXPECT_GE(file->GetNumberOfIDs(), total);
    EXPECT_EQ(file->GetNumberOfNames(), total);
    std::set<int32_t> identifiers;
    for (int w = 0; w < kWorkstations; ++w) {
        for (int i = 0; i < kAnimalsEach; ++i) {
            const int32_t id = file->Get_Animal_PermID(PupName(w, i));
            EXPECT_GT(id, 0) << PupName(w, i);
            EXPECT_EQ(NameOf(Read(*file, id)), PupName(w, i));
            identifiers.insert(id);
        }
    }
    EXPECT_EQ(identifiers.size(), static_cast<size_t>(total));
}

namespace {

// Another workstation in a process of its own: 0 when it could take the
// write lock of the data set, 1 when it was kept out, 100 when it could not
// open it. It does not wait out the others' locks in real time.
int TakeWriteLock(const std::string& dataSet)
{
    UnloadIsamEngine();
    SetIsamSleepFunction(NoSleep);
    std::unique_ptr<Breed_File> file = Breed_File::Init(dataSet, false, true);
    if (!file)
        return 100;
    return file->Lock() && file->Unlock() ? 0 : 1;
}

// TakeWriteLock in a child forked now, which starts when told. A child forked
// while this process holds the data set open would share its open files, and
// its engine's exit would release their locks.
class WriterWhenTold {
public:
    explicit WriterWhenTold(const std::string& dataSet)
    {
        int go[2];
        if (::pipe(go) != 0)
            return;
        child_ = ::fork();
        if (child_ == 0) {
            ::close(go[1]);
            char told = 0;
            ::_exit(::read(go[0], &told, 1) == 1 ? TakeWriteLock(dataSet) : 101);
        }
        ::close(go[0]);
        go_ = go[1];
    }
    // Untold, the child ends without trying.
    ~WriterWhenTold() { Finish(); }
    // The child's exit code, or -1.
    int Run()
    {
        if (child_ <= 0 || ::write(go_, "g", 1) != 1)
            return -1;
        return Finish();
    }

private:
    int Finish()
    {
        if (go_ >= 0)
            ::close(go_);
        go_ = -1;
        int status = 0;
        if (child_ <= 0 || ::waitpid(child_, &status, 0) != child_)
            return -1;
        child_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    pid_t child_ = -1;
    int go_ = -1;
};

// The registration of animal `identifier` as the reader's data set reads it.
std::string ReadAkc(Breed_File& file, int32_t identifier)
{
    AnimalRecord animal{};
    RawRecord raw;
    file.ReadData(animal, raw, identifier);
    return AkcOf(animal);
}

// The data set opened by a workstation in a process of its own, with an
// engine of its own that waits out the others' locks in real time.
std::unique_ptr<Breed_File> OpenAsWorkstation(const std::string& dataSet, bool saveMode = true)
{
    UnloadIsamEngine();
    SetIsamSleepFunction(nullptr);
    return Breed_File::Init(dataSet, false, saveMode);
}

// One byte through a pipe between two workstations.
bool Tell(int pipe)
{
    return ::write(pipe, "s", 1) == 1;
}

bool Hear(int pipe)
{
    char signal = 0;
    return ::read(pipe, &signal, 1) == 1;
}

// A workstation that reads under its read lock, in two stretches: the other
// workstation's change, made between them, is not seen in the first (not
// even at its end, after the other has tried to store) and is seen in the
// second. The exit code names the first read that went wrong.
int ReadInTwoStretches(const std::string& dataSet, int32_t rex, const std::string& before, const std::string& after,
                       int toWriter, int fromWriter)
{
    const auto file = OpenAsWorkstation(dataSet);
    if (!file || !file->ReadLock())
        return 10;
    if (ReadAkc(*file, rex) != before || ReadAkc(*file, rex) != before)
        return 11;
    // The other workstation now stores, and waits for this lock.
    if (!Tell(toWriter))
        return 12;
    ::usleep(300 * 1000);
    if (ReadAkc(*file, rex) != before)
        return 13;
    if (!file->Unlock())
        return 14;
    if (!Hear(fromWriter))
        return 15;
    if (!file->ReadLock())
        return 16;
    const std::string seen = ReadAkc(*file, rex);
    file->Unlock();
    return seen == after ? 0 : 17;
}

// Rewrites the record in place: without save mode that changes no header.
int ChangeWhenTold(const std::string& dataSet, int32_t rex, bool saveMode, const std::string& after, int fromReader,
                   int toReader)
{
    const auto file = OpenAsWorkstation(dataSet, saveMode);
    if (!file || !Hear(fromReader))
        return 20;
    AnimalRecord animal{};
    RawRecord raw;
    file->ReadData(animal, raw, rex);
    SetAkc(animal, after);
    int32_t identifier = rex;
    if (file->SaveData(animal, raw, identifier) != SaveDataResult::Stored)
        return 21;
    return Tell(toReader) ? 0 : 22;
}

// A workstation that steps through a sire's offspring in two read stretches:
// the other workstation deletes the second child between them, and the step
// from the first child, in the second stretch, reaches the third.
int StepOffspringInTwoStretches(const std::string& dataSet, const std::array<int32_t, 4>& family, int toWriter,
                                int fromWriter)
{
    const auto file = OpenAsWorkstation(dataSet);
    if (!file || !file->ReadLock())
        return 30;
    TDog sire(*file);
    sire.RecallData(family[0]);
    if (sire.NextOffspring(OffspringFirst, 0) != family[1])
        return 31;
    if (!file->Unlock() || !Tell(toWriter))
        return 32;
    if (!Hear(fromWriter) || !file->ReadLock())
        return 33;
    const int32_t next = sire.NextOffspring(OffspringNext, family[1]);
    file->Unlock();
    return next == family[3] ? 0 : 34;
}

int DeleteWhenTold(const std::string& dataSet, int32_t identifier, int fromReader, int toReader)
{
    const auto file = OpenAsWorkstation(dataSet);
    if (!file || !Hear(fromReader))
        return 40;
    TDog gone(*file);
    if (!gone.RecallData(identifier) || !gone.DeleteData())
        return 41;
    return Tell(toReader) ? 0 : 42;
}

// A reader and a writer, each a workstation in a process of its own, that
// signal each other through two pipes: the reader tells the writer when to
// change, the writer tells the reader when it has. Each is given the end it
// tells the other through, then the end it hears the other on. Their exit
// codes: 0 when all went as expected.
using Workstation = std::function<int(int tell, int hear)>;

std::pair<int, int> RunReaderAndWriter(const Workstation& reader, const Workstation& writer)
{
    int toWriter[2];
    int toReader[2];
    if (::pipe(toWriter) != 0 || ::pipe(toReader) != 0)
        return {-1, -1};
    // Each side keeps only its own ends, so that a side that ends early
    // leaves the other an end of file instead of a wait without end.
    const pid_t readerProcess = ::fork();
    if (readerProcess == 0) {
        ::close(toWriter[0]);
        ::close(toReader[1]);
        ::_exit(reader(toWriter[1], toReader[0]));
    }
    const pid_t writerProcess = ::fork();
    if (writerProcess == 0) {
        ::close(toReader[0]);
        ::close(toWriter[1]);
        ::_exit(writer(toReader[1], toWriter[0]));
    }
    for (int fd : {toWriter[0], toWriter[1], toReader[0], toReader[1]})
        ::close(fd);
    const auto exitCode = [](pid_t child) {
        int status = 0;
        return ::waitpid(child, &status, 0) == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    const int readerCode = exitCode(readerProcess);
    return {readerCode, exitCode(writerProcess)};
}

} // namespace

TEST_F(BreedFileTest, ALockedReaderIsReadOnlyAndLeavesOthersTheirLocks)
{
    Open();
    UnloadIsamEngine();
    WriterWhenTold keptOut(name);
    WriterWhenTold afterwards(name);
    const std::unique_ptr<Breed_File> reader = Breed_File::InitLockedReader(name);
    ASSERT_TRUE(reader);
    EXPECT_TRUE(reader->IsReadOnly());
    ASSERT_TRUE(reader->ReadLock());
    EXPECT_EQ(keptOut.Run(), 1) << "a writer while the reader reads";
    ASSERT_TRUE(reader->Unlock());
    EXPECT_EQ(afterwards.Run(), 0) << "a writer beside the reader";
    EXPECT_FALSE(Breed_File::InitLockedReader(name + "Missing"));
    EXPECT_FALSE(std::filesystem::exists(WithExtension(name + "Missing", kDataExtension)))
        << "a missing data set is not created";
}

TEST_F(BreedFileTest, AChangeBetweenTwoReadStretchesIsSeenInTheSecond)
{
    int32_t rex = 0;
    {
        const auto file = Open();
        rex = Add(*file, Animal("Rex", 0, 0, "A-1"));
    }
    UnloadIsamEngine();
    struct Change {
        bool saveMode;
        const char* before;
        const char* after;
    };
    for (const Change& change : {Change{true, "A-1", "B-2"}, Change{false, "B-2", "C-3"}}) {
        const auto [reader, writer] = RunReaderAndWriter(
            [&](int tell, int hear) { return ReadInTwoStretches(name, rex, change.before, change.after, tell, hear); },
            [&](int tell, int hear) { return ChangeWhenTold(name, rex, change.saveMode, change.after, hear, tell); });
        EXPECT_EQ(reader, 0) << "save mode " << change.saveMode;
        EXPECT_EQ(writer, 0) << "save mode " << change.saveMode;
    }
    const auto file = Open();
    EXPECT_EQ(ReadAkc(*file, rex), "C-3");
}

TEST_F(BreedFileTest, AnOffspringStepSeesAChildDeletedElsewhereSinceTheLastOne)
{
    std::array<int32_t, 4> family{};
    {
        const auto file = Open();
        family[0] = Add(*file, Animal("Sire"));
        for (size_t child = 1; child < family.size(); ++child)
            family[child] = Add(*file, Animal("Pup " + std::to_string(child), family[0]));
    }
    UnloadIsamEngine();
    const auto [reader, writer] =
        RunReaderAndWriter([&](int tell, int hear) { return StepOffspringInTwoStretches(name, family, tell, hear); },
                           [&](int tell, int hear) { return DeleteWhenTold(name, family[2], hear, tell); });
    EXPECT_EQ(reader, 0);
    EXPECT_EQ(writer, 0);
}
