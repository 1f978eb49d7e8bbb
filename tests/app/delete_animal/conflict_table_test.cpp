/*
 * Checks the table of differences between an animal to be deleted and its replacement, on screen
 * and on paper. The dialog tests pass a conflict mask to ShowConflicts and look at the widgets
 * while it is open; the mask decides the rows and whether the user may tick the differences away.
 * The printing tests run PrintConflictRows against a canvas that merely records positions, for the
 * exact layout, and against a real PDF printer, for the title. Fixed text sizes in the recording
 * canvas make each position predictable.
 */
#include "app/common/common_dialogs.h"
#include "app/delete_animal/conflict_printing.h"
#include "app/delete_animal/delete_animal_errors_dlg.h"
#include "tests/app/common/scoped_pdf_printer.h"
#include "tests/app/support/dialog_script.h"
#include "tests/model/conflict_rows_fixture.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <optional>
#include <ostream>

namespace {

using namespace conflict_test;

// Records what is drawn; every text is 10 units high and 10 units wide per character.
class RecordingCanvas : public ConflictPrintCanvas {
public:
    struct Text {
        int x;
        int top;
        QString text;
        bool operator==(const Text&) const = default;
    };

    int TextWidth(const QString& text) override { return 10 * static_cast<int>(text.size()); }
    int TextHeight(const QString&) override { return 10; }
    int PageHeight() override { return pageHeight; }
    // Recorded among the texts, with a position that no text has, so that the place of the page
    // break in the sequence can be checked.
    void NewPage() override { texts.push_back({-1, -1, QStringLiteral("new page")}); }
    void TextOut(int x, int top, const QString& text) override { texts.push_back({x, top, text}); }

    int pageHeight = 10000;
    std::vector<Text> texts;
};

// GoogleTest finds this through the argument's type and uses it to print readable entries when a
// comparison fails.
void PrintTo(const RecordingCanvas::Text& text, std::ostream* out)
{
    *out << text.x << ',' << text.top << ' ' << text.text.toStdString();
}

// A PDF may hold its title in this form, high byte first: "De" gives the bytes 00 44 00 65. The
// title is searched for as raw bytes, so the encoding must match exactly.
QByteArray Utf16BigEndian(const QString& text)
{
    QByteArray bytes;
    for (const QChar c : text)
        bytes.append(static_cast<char>(c.unicode() >> 8)).append(static_cast<char>(c.unicode()));
    return bytes;
}

TEST_F(ConflictTableTest, SeriousConflictsShowTheLabelInPlaceOfTheCheckBox)
{
    FillMinorDifferences('D');
    file->SetBreedFullName("Briard");
    // The sex bit is what makes the conflicts serious: with it the table has one row more, 9
    // instead of 8, and the tick box gives way to the label. The tick in the last case therefore
    // cannot take place.
    const struct {
        const char* name;
        uint32_t mask;
        bool tick;
        bool result;
    } cases[] = {
        {"minor, ticked", kMinorMask & ~kConflictSex, true, true},
        {"minor, not ticked", kMinorMask & ~kConflictSex, false, false},
        {"serious", kMinorMask, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TDeleteAnimalErrorsDlg table(nullptr);
        bool checkShown = false;
        bool labelShown = false;
        QStringList firstRow;
        const auto ran = WhenShown(table, [&] {
            auto* ignore = Find<QCheckBox>(table, "IgnoreCheck");
            checkShown = ignore->isVisible();
            labelShown = Find<QLabel>(table, "EliminateLabel")->isVisible();
            auto* grid = Find<QTableWidget>(table, "CompareTable");
            for (int column = 0; column < grid->columnCount(); ++column) {
                firstRow << grid->horizontalHeaderItem(column)->text() + '=' + grid->item(0, column)->text();
            }
            EXPECT_EQ(grid->rowCount(), c.mask == kMinorMask ? 9 : 8);
            // Clicks near the corner, where the box itself is drawn; the middle of a wide check
            // box can lie beyond the part that reacts.
            if (c.tick && ignore->isVisible())
                QTest::mouseClick(ignore, Qt::LeftButton, {}, QPoint(5, 5));
            QTest::mouseClick(Find<QPushButton>(table, "OKBtn"), Qt::LeftButton);
        });

        EXPECT_EQ(table.ShowConflicts(*deleted, *replacement, c.mask), c.result);

        EXPECT_TRUE(*ran);
        EXPECT_EQ(table.windowTitle(), "Problem Deleting Animal from Briard data set");
        EXPECT_EQ(checkShown, c.mask != kMinorMask);
        EXPECT_EQ(labelShown, c.mask == kMinorMask);
        EXPECT_EQ(firstRow, QStringList({"Item=Name", "Record to be Deleted=Rex", "Replacement Record=Rex of Arden"}));
    }
}

TEST(ConflictPrinting, ThreeColumnsFromTheTopOfThePage)
{
    const std::vector<ConflictRow> rows = {
        ConflictHeading(), {"Name", "Rex", "Rex of Arden"}, {"Breeder line 2", "Ann", "A. Jones"}};
    RecordingCanvas canvas;
    // The first column starts at 200 and each next one 20 beyond the widest text before it: 200 +
    // 140 + 20 = 360, then 360 + 200 + 20 = 580. Lines start at 100 and step by the text height of
    // 10.
    PrintConflictRows(rows, canvas);

    // w1: "Breeder line 2" (140); w2: "Record to be Deleted" (200).
    const std::vector<RecordingCanvas::Text> expected = {
        {200, 100, "Item"},
        {360, 100, "Record to be Deleted"},
        {580, 100, "Replacement Record"},
        {200, 110, "Name"},
        {360, 110, "Rex"},
        {580, 110, "Rex of Arden"},
        {200, 120, "Breeder line 2"},
        {360, 120, "Ann"},
        {580, 120, "A. Jones"},
    };
    EXPECT_EQ(canvas.texts, expected);

    // A line that would pass the foot of the page starts the next one.
    canvas.texts.clear();
    // Lines at 100 and 110 end by 120 and fit; the third would end at 130. So six texts are
    // followed by the page mark at index 6 and the last row's three, 10 in all, with no repeated
    // heading.
    canvas.pageHeight = 125;
    PrintConflictRows(rows, canvas);
    ASSERT_EQ(canvas.texts.size(), 10u);
    EXPECT_EQ(canvas.texts[6].text, "new page");
    EXPECT_EQ(canvas.texts[7], (RecordingCanvas::Text{200, 100, "Breeder line 2"}));
}

TEST(ConflictPrinting, APdfPrinterGetsTheJobTitle)
{
    QTemporaryDir dir;
    const ScopedPdfPrinter printer;
    ProgramPrinter().setOutputFileName(dir.filePath("conflicts.pdf"));
    {
        PrinterConflictCanvas canvas(QFont("DejaVu Sans", 10));
        EXPECT_GT(canvas.TextWidth("Record to be Deleted"), canvas.TextWidth("Item"));
        EXPECT_GT(canvas.PageHeight(), 100);
        PrintConflictRows({ConflictHeading()}, canvas);
        // Finishes the job, so that the file is complete when it is read below.
        canvas.End();
    }
    QFile pdf(dir.filePath("conflicts.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().contains(Utf16BigEndian("Delete Name Error Differences")));
    EXPECT_EQ(ProgramPrinter().docName(), "Delete Name Error Differences");
}

// Without a printer, Print asks for the PDF file first; cancelled, nothing
// is printed.
TEST_F(ConflictTableTest, PrintAsksForTheMissingPdfFileAndPrintsTheTable)
{
    FillMinorDifferences('D');
    QTemporaryDir dir;
    const ScopedPdfPrinter printer;
    std::optional<QString> answer;
    int asked = 0;
    ScopedCommonDialogAnswers answers({.print = [&](QPrinter& chosen, const PrintRequest&) {
        ++asked;
        if (answer)
            chosen.setOutputFileName(*answer);
        return answer.has_value();
    }});
    for (const char* pdfName : {"", "table.pdf"}) {
        SCOPED_TRACE(pdfName);
        // An empty entry means that the user cancels: answer has no value and the handler returns
        // false. The handler sees each change because it holds answer by reference.
        answer = *pdfName != '\0' ? std::optional<QString>(dir.filePath(pdfName)) : std::nullopt;
        TDeleteAnimalErrorsDlg table(nullptr);
        const auto ran = WhenShown(table, [&] {
            QTest::mouseClick(Find<QPushButton>(table, "PrintBtn"), Qt::LeftButton);
            QTest::mouseClick(Find<QPushButton>(table, "OKBtn"), Qt::LeftButton);
        });
        table.ShowConflicts(*deleted, *replacement, kMinorMask);
        EXPECT_TRUE(*ran);
    }
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(IsPdfFile(dir.filePath("table.pdf")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"table.pdf"});
}

} // namespace
