/*
 * Writes a sample animal through a layout of one column at a time and compares the line with the
 * expected text. Because each case has its own layout and writer, a failure names the header
 * concerned and no other column can shift the result. The animals and the open file come from the
 * fixture; the tables hold plain values, which are delimited just before the comparison. The last
 * test takes the other path: a record that is refused, with the caller's line left as it was.
 */
#include "exchange/delimited/delimited_record_writer.h"
#include "model/comma_text.h"
#include "tests/exchange/delimited_fixture.h"

using namespace delimited_test;

namespace {

// The value is the plain text before any quoting, so a case may hold commas and double quotes as
// they stand.
struct ValueCase {
    std::string header;
    std::string value;
};

} // namespace

class DelimitedValuesTest : public DelimitedTest {
protected:
    // Each column written alone for `animal`.
    void ExpectValues(int32_t animal, const std::vector<ValueCase>& cases)
    {
        for (const ValueCase& c : cases) {
            DelimitedLayout layout;
            layout.fields = {c.header};
            DelimitedRecordWriter writer(*file, layout, CurrentHeaderMasks());
            std::string line;
            // A refused record ends ExpectValues here, so the cases after it are not tried; a
            // wrong value below is noted and the loop goes on.
            ASSERT_TRUE(writer.WriteDelimitedRecord(animal, line)) << c.header;
            // The expected value goes through the delimiting helper with the comma and double
            // quote given here. A description with a comma and quotes therefore needs no escaping
            // of its own in the table.
            EXPECT_EQ(line, DelimitedText({c.value}, ',', '"')) << c.header;
        }
    }
};

TEST_F(DelimitedValuesTest, AnAnimalWithEveryFieldFilled)
{
    // In the birth date the month fills nine places, then a space, then the day in two: "May" is
    // followed by eight spaces and "5". The publication and title dates with a month name are not
    // padded: "May 1990".
    ExpectValues(daughter, {
                               {"Breed Name", "Beagle Hound"},
                               {"Animal Internal ID Number", std::to_string(daughter)},
                               {"Animal Name", "Main Street Lady"},
                               {"Animal Titled Name", "FC Main Street Lady CH"},
                               {"Before Printing Titles", "FC"},
                               {"After Printing Titles", "CH"},
                               {"Under Printing Titles", ""},
                               {"Sex (M/F)", "F"},
                               {"Sex (D/B)", "B"},
                               {"Birth (MM/DD/YYYY)", "05/05/1995"},
                               {"Birth (nnnnnnnnn dd, yyyy)", "May        5, 1995"},
                               {"Birth (yyyymmdd)", "19950505"},
                               {"Death (MM/DD/YYYY)", "02/01/2005"},
                               {"Death (yyyymmdd)", "20050201"},
                               {"Cause of Death", "Old age"},
                               {"Registering Body", "AKC"},
                               {"Registration #", "HN1"},
                               {"Alternate Registering Body", "CKC"},
                               {"Alternate Registration #", "C-77"},
                               {"Original Country", "GB"},
                               {"Original Registration #", "KC9"},
                               {"Publication Date (MM/YYYY)", "1996"}, // the year alone
                               {"Publication Date (yyyymm)", "1996"},
                               {"Description", "Tri, \"lemon\" ears"},
                               {"Microchip", "985"},
                               {"DNA Identification", "V1"},
                               {"Sire's Internal ID Number", std::to_string(sire)},
                               {"Sire's Name", "Sire One"},
                               {"Sire's Titled Name", "Sire One CH"},
                               {"Sire's Registering Body", "AKC"},
                               {"Sire's Registration #", "HM123456"},
                               {"Sire's Publication Date (MM/YYYY)", "05/1990"},
                               {"Sire's Publication Date (nnnnnnnnn yyyy)", "May 1990"},
                               {"Sire's Publication Date (yyyymm)", "199005"},
                               {"Dam's Name", "Dam Two"},
                               {"Dam's Publication Date (MM/YYYY)", ""},
                               {"Breeder", "Ann Smith/Bob Jones"}, // lines 1 and 3
                               {"Owner", "Carol"},
                               {"Hips", "OFA-G"},
                               {"Eyes", "CERF"},
                               {"FC Date (MM/YYYY)", "04/2001"},
                               {"FC Date (nnnnnnnnn yyyy)", "April 2001"},
                               {"FC Date (yyyymm)", "200104"},
                               {"Empty Field", ""},
                           });
}

// Both states must give an empty column in all three formats; a mark that stands for "held" or
// "none" must not be formatted as if it were a month.
TEST_F(DelimitedValuesTest, TitlesHeldWithoutADateOrNotAtAllHaveNoDate)
{
    // Title 1 (CH) is held without a date; title 3 (TD) is not held.
    ExpectValues(daughter, {
                               {"CH Date (MM/YYYY)", ""},
                               {"CH Date (nnnnnnnnn yyyy)", ""},
                               {"CH Date (yyyymm)", ""},
                               {"TD Date (MM/YYYY)", ""},
                               {"TD Date (nnnnnnnnn yyyy)", ""},
                               {"TD Date (yyyymm)", ""},
                           });
}

// A link to a missing record and no link at all end the same way: the parent's own columns are
// empty, yet the registering body is still written.
TEST_F(DelimitedValuesTest, AnUnknownParentHasOnlyItsRegisteringBody)
{
    // The orphan's sire record is gone; it has no dam.
    const std::vector<ValueCase> empty = {
        {"Sire's Internal ID Number", ""},
        {"Sire's Name", ""},
        {"Sire's Titled Name", ""},
        {"Sire's Registering Body", "AKC"},
        {"Sire's Registration #", ""},
        {"Sire's Publication Date (MM/YYYY)", ""},
        {"Sire's Publication Date (nnnnnnnnn yyyy)", ""},
        {"Sire's Publication Date (yyyymm)", ""},
        {"Dam's Internal ID Number", ""},
        {"Dam's Name", ""},
        {"Dam's Registering Body", "AKC"},
        {"Dam's Publication Date (yyyymm)", ""},
        {"Sex (M/F)", ""},
        {"Sex (D/B)", " "}, // the unknown letter
    };
    // The two sex columns differ for an unknown sex: M/F gives nothing, D/B gives one space.
    ExpectValues(orphan, empty);
}

TEST_F(DelimitedValuesTest, AnAnimalWithoutANameWritesNoLine)
{
    DelimitedRecordWriter writer(*file, Offered(), CurrentHeaderMasks());
    // The line starts with text so that a writer that clears or partly fills it before refusing
    // the record would be caught by the last check.
    std::string line = "kept";
    EXPECT_FALSE(writer.WriteDelimitedRecord(gone, line));
    EXPECT_FALSE(writer.WriteDelimitedRecord(orphan + 1, line)); // never handed out
    EXPECT_EQ(line, "kept");
}
