// The automatic rebuild after a file read error: refused, with nothing
// written, while another workstation has the data set open, and never
// leaving the set half open when the rebuild fails.
#include "tests/model/breed_file_fixture.h"

#include "engine/coding.h"
#include "engine/file_faults.h"
#include "engine/status.h"

#include <sys/wait.h>
#include <unistd.h>

using namespace breed_test;

namespace {

// Bytes of a row of the index file (the six index slots), and where the
// identifier index's slot lies in it.
constexpr int64_t kIndexRowBytes = 2 * (6 + 62 * 48) + 4 * (6 + 62 * 14);
constexpr int64_t kIdentifierSlot = kIndexRowBytes - (6 + 62 * 14);

const char kRefused[] = "The data set is damaged and must be rebuilt, but other workstations have it open.\n"
                        "When they have closed it, rebuild it with \"Reindex the Data Set\" in Data Maintenance.";
const char kStaysOpen[] = "The data set could not be rebuilt. It stays open as it was.";
const char kClosed[] = "The data set could not be rebuilt and has been closed. Open it again to rebuild it.";

std::string PupName(int32_t identifier)
{
    return "Pup " + std::to_string(identifier);
}

// Another workstation in a process of its own, holding the data set open
// from its construction to its destruction.
class SecondWorkstation {
public:
    explicit SecondWorkstation(const std::string& dataSet)
    {
        int ready[2];
        int release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0)
            throw std::runtime_error("pipe");
        child_ = ::fork();
        if (child_ == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            UnloadIsamEngine();
            const auto file = Breed_File::Init(dataSet, false, true);
            const char state = file ? 'y' : 'n';
            char go = 0;
            if (::write(ready[1], &state, 1) != 1 || ::read(release[0], &go, 1) != 1)
                ::_exit(2);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        release_ = release[1];
        char state = 0;
        opened_ = ::read(ready[0], &state, 1) == 1 && state == 'y';
        ::close(ready[0]);
    }
    ~SecondWorkstation()
    {
        ::close(release_);
        int status = 0;
        ::waitpid(child_, &status, 0);
    }
    bool Opened() const { return opened_; }

private:
    pid_t child_ = -1;
    int release_ = -1;
    bool opened_ = false;
};

class BreedFileRebuild : public BreedFileTest {
protected:
    void SetUp() override
    {
        BreedFileTest::SetUp();
        savedClosedHandler_ = SetDataSetClosedHandler([this](Breed_File&) { ++closedReports; });
    }
    void TearDown() override
    {
        SetDataSetClosedHandler(savedClosedHandler_);
        BreedFileTest::TearDown();
    }

    void MakeDataSet(const std::string& dataSet, int32_t animals)
    {
        const auto file = Open(false, dataSet);
        for (int32_t i = 1; i <= animals; ++i)
            Add(*file, Animal(PupName(i)));
    }
    void ExpectEveryAnimal(Breed_File& file, int32_t animals)
    {
        for (int32_t i = 1; i <= animals; ++i)
            EXPECT_EQ(NameOf(Read(file, i)), PupName(i)) << i;
    }

    int closedReports = 0;

private:
    DataSetClosedHandler savedClosedHandler_;
};

TEST_F(BreedFileRebuild, ADamagedSetAnotherWorkstationHoldsStaysOpenUntouchedAndSaysSoOnce)
{
    constexpr int32_t kAnimals = 150;
    MakeDataSet(name, kAnimals);
    UnloadIsamEngine();
    // The identifier index's last page is cut off; its root and first leaves stay.
    const std::string index = folder.Read("Beagle.IX");
    const int32_t root =
        static_cast<int32_t>(DecodeFixed32(reinterpret_cast<const uint8_t*>(index.data()) + kIdentifierSlot + 16));
    const int32_t highest =
        static_cast<int32_t>(DecodeFixed32(reinterpret_cast<const uint8_t*>(index.data()) + kIdentifierSlot + 8));
    ASSERT_LT(root, highest);
    std::filesystem::resize_file(folder.File("Beagle.IX"), static_cast<uintmax_t>(highest) * kIndexRowBytes);

    const SecondWorkstation other(name);
    ASSERT_TRUE(other.Opened());
    const auto file = Open();
    ASSERT_TRUE(file) << MessageTexts();
    const auto before = Snapshot(folder);

    int failed = 0;
    for (int32_t identifier = 1; identifier <= kAnimals; ++identifier) {
        const AnimalRecord animal = Read(*file, identifier);
        if (IsamOkFlag) {
            EXPECT_EQ(NameOf(animal), PupName(identifier));
        } else {
            EXPECT_EQ(IsamErrorCode, isamerr::ReadError);
            ++failed;
        }
    }
    EXPECT_GT(failed, 0);
    EXPECT_LT(failed, kAnimals);
    EXPECT_EQ(MessageTexts(), std::string(kRefused) + "|");
    EXPECT_TRUE(file->IsOpen());
    EXPECT_EQ(NameOf(Read(*file, 1)), PupName(1)) << "still usable";
    EXPECT_EQ(programEnds, 0);
    EXPECT_EQ(closedReports, 0);
    EXPECT_EQ(Snapshot(folder), before) << "nothing was written";
}

// The rebuild meets a failing write at each place in turn; afterwards the
// set is open again with every animal, or closed as a whole, and opening it
// again rebuilds it with every animal.
TEST_F(BreedFileRebuild, ARebuildFailingAtAnyWriteLeavesTheSetReopenedOrClosedNeverHalf)
{
    constexpr int32_t kAnimals = 4;
    bool rebuilt = false;
    int closedSets = 0;
    for (int64_t at = 1; !rebuilt && at < 400; ++at) {
        SCOPED_TRACE("write " + std::to_string(at));
        const std::string dataSet = folder.File("Set" + std::to_string(at));
        MakeDataSet(dataSet, kAnimals);
        std::filesystem::resize_file(dataSet + ".IX", kIndexRowBytes); // the headers, no pages
        const auto file = Open(false, dataSet);
        ASSERT_TRUE(file) << MessageTexts();
        messages.clear();
        closedReports = 0;

        FileFaultPlan plan;
        plan.failWrite = at;
        SetFileFaultPlan(plan);
        Read(*file, 2); // meets the cut index: the automatic rebuild runs
        const int32_t code = IsamErrorCode;
        ClearFileFaultPlan();
        EXPECT_EQ(code, isamerr::ReadError) << "the failing call keeps its own status";
        EXPECT_EQ(programEnds, 0);

        if (file->IsOpen()) {
            rebuilt = messages.empty();
            if (!rebuilt) {
                ASSERT_EQ(messages.size(), 1u);
                EXPECT_TRUE(messages[0].text == kRefused || messages[0].text.ends_with(kStaysOpen)) << messages[0].text;
            }
            // A read that meets the damage fails, and the rebuild it starts
            // (now without a fault) makes the next reads work.
            Read(*file, 1);
            ExpectEveryAnimal(*file, kAnimals);
            EXPECT_EQ(closedReports, 0);
            continue;
        }
        ++closedSets;
        EXPECT_EQ(file->GetBreedFileName(), "");
        EXPECT_EQ(file->Handle(), nullptr);
        EXPECT_EQ(closedReports, 1);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].text.starts_with("Isam Error: ")) << messages[0].text;
        EXPECT_TRUE(messages[0].text.ends_with(kClosed)) << messages[0].text;
        messages.clear();
        EXPECT_EQ(file->Get_Animal_PermID(PupName(1)), 0);
        EXPECT_EQ(IsamErrorCode, isamerr::FileblockNotOpen);
        EXPECT_TRUE(messages.empty()) << "a closed set fails quietly";
        EXPECT_THROW(Write_Setup(*file), ModelError);
        const auto again = Open(false, dataSet);
        ASSERT_TRUE(again) << MessageTexts();
        ExpectEveryAnimal(*again, kAnimals);
    }
    EXPECT_TRUE(rebuilt);
    EXPECT_GT(closedSets, 0);
}

} // namespace
