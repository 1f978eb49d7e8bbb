/*
 * Runs CheckDataInconsistencies over animals stored by a fixture and checks the text it writes to
 * a sink, one repair it makes to the stored data and two ways it can end early. The first test
 * stores a long series of cases and compares the whole report with a golden file. The other two
 * store a pair of animals with the same fault and stop the check, once through a progress callback
 * that returns false and once through a sink that fails; both expect the line of the first animal
 * alone.
 */
#include "reports/inconsistency_report.h"
#include "tests/model/file_bytes.h"
#include "tests/model/maintenance_fixture.h"
#include "tests/reports/full_sink.h"

#include <filesystem>

namespace maintenance_test {
namespace {

class InconsistencyReport : public MaintenanceData {
protected:
    // The animals of the report's cases, in this order of identifiers.
    void StoreCases()
    {
        // The two sires share a birth date, so litters by them differ in the sire alone.
        const int32_t alpha = Born("Sire Alpha", 'D', Day(2010, 1, 1));
        const int32_t bravo = Born("Sire Bravo", 'D', Day(2010, 1, 1));

        // The pups of this dam are born 149 days apart and those of Dam Far 150, so the two cases
        // lie on neighbouring days of the gap between litters.
        const int32_t close = Born("Dam Close", 'B', Day(2012, 1, 1));
        Born("Close Pup One", 'D', Day(2020, 1, 1), alpha, close);
        Born("Close Pup Two", 'B', Day(2020, 1, 1) + 149, alpha, close);

        const int32_t far = Born("Dam Far", 'B', Day(2012, 1, 1));
        Born("Far Pup One", 'D', Day(2020, 1, 1), alpha, far);
        Born("Far Pup Two", 'D', Day(2020, 1, 1) + 150, alpha, far);

        // One day only: no lines, though the sires differ.
        const int32_t oneDay = Born("Dam Oneday", 'B', Day(2012, 1, 1));
        Born("Oneday Pup One", 'D', Day(2019, 3, 1), alpha, oneDay);
        Born("Oneday Pup Two", 'D', Day(2019, 3, 1), bravo, oneDay);

        // Unlike the dam above, this one also has a pup on another day, 2021-06-01; on 2019-03-01
        // her pups name alpha, bravo and no sire (0).
        const int32_t sires = Born("Dam Sires", 'B', Day(2012, 1, 1));
        Born("Sires Pup One", 'D', Day(2019, 3, 1), alpha, sires);
        Born("Sires Pup Two", 'D', Day(2019, 3, 1), bravo, sires);
        Born("Sires Pup Three", 'D', Day(2021, 6, 1), alpha, sires);
        Born("Sires Pup Four", 'D', Day(2019, 3, 1), 0, sires);

        blankDam = Animal("Dam Blank");
        Animal("Blank Pup", [&](TDog& dog) { dog.SetDam(blankDam); });

        // Stored as 'D' but used as a sire and as a dam; the letter must still be 'D' after the
        // check.
        const int32_t both = Animal("Both Ways", [](TDog& dog) { dog.SetSex('D'); });
        Animal("Both Child A", [&](TDog& dog) { dog.SetSire(both); });
        Animal("Both Child B", [&](TDog& dog) { dog.SetDam(both); });

        DiedBeforeBirth("Early Death");

        // The sire is born a year after the child, the dam on the same day as the child.
        const int32_t youngSire = Born("Young Sire", 'D', Day(2018, 1, 1));
        const int32_t youngDam = Born("Young Dam", 'B', Day(2017, 1, 1));
        Born("Old Child", 'D', Day(2017, 1, 1), youngSire, youngDam);

        Animal("Title Year", [](TDog& dog) {
            dog.SetBirthDate(Day(2016, 5, 10));
            dog.SetTitleDate(1, Published(2016, 0));
        });
        Animal("Title Early", [](TDog& dog) {
            dog.SetBirthDate(Day(2016, 5, 10));
            dog.SetTitleDate(1, Published(2016, 4));
            dog.SetTitleDate(2, Published(2015, 0));
        });
        Animal("Title After Death", [](TDog& dog) {
            dog.SetBirthDate(Day(2010, 1, 1));
            dog.SetDeathDate(Day(2012, 6, 15));
            dog.SetTitleDate(0, Published(2012, 6));
            dog.SetTitleDate(3, Published(2013, 4));
        });

        // A sire entered after its offspring, and one that is not in the data set.
        const int32_t early = Born("Pup Before Sire", 'D', Day(2017, 1, 1));
        // The pup has to be stored first to get the lower identifier, so its parents can only be
        // set afterwards, by recalling the record and storing it again.
        const int32_t late = Born("Late Sire", 'D', Day(2019, 1, 1));
        TDog pup = Recalled(early);
        pup.SetSire(late);
        pup.SetDam(9999);
        pup.StoreData();
    }

    // The default callback lets the check run to its end. The sink is local, so its text is lost
    // if the check throws; the test of a failing sink therefore calls the check itself.
    std::string Report(const WalkProgress& progress = [](int32_t) { return true; })
    {
        MemoryLineSink report;
        CheckDataInconsistencies(*file, report, progress);
        return report.Text();
    }

    int32_t blankDam = 0;
};

std::string Golden(const std::string& name)
{
    return FileBytes(std::filesystem::path(STIRPEX_GOLDEN_DIR) / name);
}

TEST_F(InconsistencyReport, ListsEachKindOfImplausibleDataAsTheGoldenFileHasIt)
{
    StoreCases();
    // The report must run before the animals are recalled below, because the check itself changes
    // the stored sex.
    EXPECT_EQ(Report(), Golden("inconsistencies.txt"));
    EXPECT_EQ(Recalled(blankDam).GetSex(), 'B') << "the dam's unknown letter is repaired";
    EXPECT_EQ(Recalled(file->Get_Animal_PermID("Both Ways")).GetSex(), 'D');
}

TEST_F(InconsistencyReport, CancelEndsTheCheckWithTheAnimalsChecked)
{
    DiedBeforeBirth("Early Death");
    DiedBeforeBirth("Late Death");
    std::vector<int32_t> heard;
    // The callback refuses at the first animal, yet that animal's line is in the report: a cancel
    // keeps what was found for the animal just checked.
    EXPECT_EQ(Report([&](int32_t identifier) {
                  heard.push_back(identifier);
                  return false;
              }),
              DiedBeforeBirthLine("Early Death") + "\n");
    EXPECT_EQ(heard, std::vector<int32_t>({1}));
}

TEST_F(InconsistencyReport, ASinkThatFailsStopsTheCheckWithWhatWasWritten)
{
    DiedBeforeBirth("Early Death");
    DiedBeforeBirth("Late Death");
    Full<MemoryLineSink> full(1);
    EXPECT_THROW(CheckDataInconsistencies(*file, full, [](int32_t) { return true; }), ReportWriteError);
    EXPECT_EQ(full.Text(), DiedBeforeBirthLine("Early Death") + "\n");
}

} // namespace
} // namespace maintenance_test
