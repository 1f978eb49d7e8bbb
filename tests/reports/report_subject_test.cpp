// The header of a report about one subject animal, compared with the
// expected text.
#include "reports/report_data_items.h"
#include "reports/report_subject.h"
#include "tests/reports/golden_text.h"
#include "tests/reports/report_animals.h"
#include "tests/reports/subject_results.h"

using namespace reports_test;

// Each test starts with the stored data set, because the inherited SetUp fills the file before the
// test body runs.
class ReportSubjectTest : public ReportAnimalsTest {
protected:
    // The results of the name dialog for an animal of the data set.
    AnimalNameResults Found(const std::string& animal) { return FoundSubject(*file, ids.at(animal)); }

    // Writes all subjects through one TDog, one after the other, so a value left over from the
    // previous subject would show up in the next header. A mask of 0 asks for the traditional
    // header, other masks for the selected items.
    std::string Header(const std::vector<AnimalNameResults>& subjects, uint32_t mask)
    {
        MemoryLineSink lines;
        ReportTarget target{lines, 91, 12};
        TDog subject(*file);
        for (const AnimalNameResults& results : subjects)
            WriteReportSubject(subject, target, mask, results);
        return lines.Text();
    }
};

// Underscores stand for an unknown birth date, sex and registration number;
// sub-titles stand under the name.
TEST_F(ReportSubjectTest, TraditionalHeader)
{
    EXPECT_TRUE(MatchesGolden(Header({Found("Unknown Puppy"), Found("Tanglewood Midnight Sonata")}, 0),
                              "subject_traditional.txt"));
}

TEST_F(ReportSubjectTest, TypedSubjectAndParents)
{
    // Name and ID alternate for subject, sire and dam. A kTyped value in the ID's place marks a
    // name that was typed in and not picked from the file.
    const AnimalNameResults planned{"Planned Litter", kTypedSubject,    "Imported Stud",
                                    kTypedSire,       "Visiting Bitch", kTypedDam};
    // The same litter with a stored sire: name and ID are replaced together, so this header mixes
    // a recorded sire with a typed dam.
    AnimalNameResults withRecordedSire = planned;
    withRecordedSire.SireName = "Kingsmead Royal Flush";
    withRecordedSire.SirePermID = ids["Kingsmead Royal Flush"];
    EXPECT_TRUE(MatchesGolden(Header({planned, withRecordedSire}, 0) +
                                  Header({planned}, kItemName | kItemRegistration | kItemBirthDate),
                              "subject_typed.txt"));
}

TEST_F(ReportSubjectTest, SelectedDataHeader)
{
    const uint32_t mask = kItemName | kItemSex | kItemRegistration | kItemBirthDate | kItemTitles | kItemParents |
                          kItemOwner | kItemNotes | kItemCompressed;
    EXPECT_TRUE(MatchesGolden(Header({Found("Tanglewood Midnight Sonata")}, mask), "subject_selected.txt"));
}

// Uses its own TDog instead of Header, because it looks at the state the animal is in after the
// header is written.
TEST_F(ReportSubjectTest, TheSubjectIsLeftInTheAnimal)
{
    TDog subject(*file);
    MemoryLineSink lines;
    ReportTarget target{lines, 91, 12};
    WriteReportSubject(subject, target, 0,
                       {"Planned Litter", kTypedSubject, "", 0, "Briarwood Summer Rain", ids["Briarwood Summer Rain"]});
    EXPECT_EQ(subject.GetName(), "Planned Litter");
    // A typed subject ends up with ID 0, as does the sire left empty, while the dam keeps the ID
    // of her record.
    EXPECT_EQ(subject.GetPermID(), 0);
    EXPECT_EQ(subject.GetSire(), 0);
    EXPECT_EQ(subject.GetDam(), ids["Briarwood Summer Rain"]);
    // A second TDog looks the name up in the file, so the check does not depend on what the first
    // one holds in memory.
    TDog stored(*file);
    EXPECT_FALSE(stored.RecallData("Planned Litter")) << "nothing is stored";
}
