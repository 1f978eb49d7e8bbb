#include "app/delete_animal/conflict_printing.h"
#include "app/delete_animal/conflict_rows.h"
#include "app/delete_animal/delete_animal_errors_dlg.h"
#include "model/breed_file.h"
#include "model/common_routines.h"
#include "model/dog.h"
#include "tests/app/support/dialog_script.h"
#include "tests/model/date_settings.h"
#include "tests/model/dog_fixture.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <ostream>

inline void PrintTo(const ConflictRow& row, std::ostream* out) {
  *out << '{' << row.item << " | " << row.deleted << " | " << row.replacement << (row.serious ? " | serious" : "")
       << '}';
}

namespace {

using namespace breed_test;

constexpr uint32_t kMinorMask = kConflictName | kConflictSex | kConflictTitles | kConflictClearance |
                                kConflictCountries | kConflictNotations | kConflictBreeder | kConflictComments;

class ConflictTableTest : public DogTest {
 protected:
  void SetUp() override {
    DogTest::SetUp();
    SetTitles({{"CH"}, {"GRCHAMPN"}, {"FCH"}});
    SetHeadings({"Hips"});
    file->SetThisKennelClub("AKC");
    deleted = std::make_unique<TDog>(*file);
    replacement = std::make_unique<TDog>(*file);
  }
  void TearDown() override {
    SelectSexWords(false);
    deleted.reset();
    replacement.reset();
    DogTest::TearDown();
  }

  // Two records that differ in the entries the minor mask names.
  void FillMinorDifferences(char deletedSex) {
    for (TDog* dog : {deleted.get(), replacement.get()}) {
      dog->SetBreeder(1, dog == deleted.get() ? "Ann" : "ANN");  // equal to the merge
      dog->SetTitleDate(3, 11000);
    }
    deleted->SetName("Rex");
    replacement->SetName("Rex of Arden");
    deleted->SetSex(deletedSex);
    replacement->SetSex(deletedSex == 'D' ? 'B' : 'D');
    deleted->SetTitleDate(1, 11003);
    replacement->SetTitleDate(1, 11005);
    deleted->SetTitleDate(2, 12001);
    replacement->SetTitleDate(2, 12002);
    replacement->SetTitleDate(3, 1);  // held without a date: no row
    deleted->SetClearance(1, "OFA Good");
    replacement->SetClearance(1, "OFA Fair");
    replacement->SetClearance(2, "CERF");  // held by one only: no row
    deleted->SetBreeder(2, "Ann Smith");
    replacement->SetBreeder(2, "A. Jones");
  }

  ScopedDateSettings dates{LocaleWith("M/d/yyyy", "MMMM d, yyyy", '/')};
  std::unique_ptr<TDog> deleted;
  std::unique_ptr<TDog> replacement;
};

std::vector<ConflictRow> MinorRows(const char* deletedWord, const char* replacementWord) {
  return {
      {"Name", "Rex", "Rex of Arden", false},
      {"Sex", deletedWord, replacementWord, true},
      {"Title - CH", "03/1990", "05/1990", false},
      {"Title - GRCHAMPN", "01/2000", "02/2000", false},
      {"Clearance - Hips", "OFA Good", "OFA Fair", false},
      {"Foreign Titles", "Too many total Foreign Titles", "Only 25 Foreign Titles available.", false},
      {"Notes", "Too many total Notation Lines", "Only 30 Notation Lines available.", false},
      {"Breeder line 2", "Ann Smith", "A. Jones", false},
      {"Comment", "Too many total Comment Lines", "Only 4 Comment Lines available.", false},
  };
}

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
  void NewPage() override { texts.push_back({-1, -1, QStringLiteral("new page")}); }
  void TextOut(int x, int top, const QString& text) override { texts.push_back({x, top, text}); }

  int pageHeight = 10000;
  std::vector<Text> texts;
};

void PrintTo(const RecordingCanvas::Text& text, std::ostream* out) {
  *out << text.x << ',' << text.top << ' ' << text.text.toStdString();
}

QByteArray Utf16BigEndian(const QString& text) {
  QByteArray bytes;
  for (const QChar c : text) bytes.append(static_cast<char>(c.unicode() >> 8)).append(static_cast<char>(c.unicode()));
  return bytes;
}

TEST_F(ConflictTableTest, MinorDifferencesGiveTheirRowsInOrderWithTheSexWordsOfTheOptions) {
  const struct {
    const char* name;
    bool maleAndFemale;
    char deletedSex;
    const char* deletedWord;
    const char* replacementWord;
  } cases[] = {
      {"dog and bitch", false, 'D', "dog", "bitch"},
      {"male and female", true, 'D', "male", "female"},
      {"a female to delete", false, 'B', "bitch", "dog"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SelectSexWords(c.maleAndFemale);
    FillMinorDifferences(c.deletedSex);
    EXPECT_EQ(ConflictRows(*deleted, *replacement, kMinorMask), MinorRows(c.deletedWord, c.replacementWord));
  }
}

TEST_F(ConflictTableTest, SingleValueRowsNameTheKennelClubAndTheParents) {
  TDog sire(*file);
  sire.SetName("Sire One");
  sire.StoreData();
  deleted->SetSire(sire.GetPermID());
  deleted->SetAKC("SR1");
  replacement->SetAKC("SR2");
  deleted->SetTitleDate(0, 1);
  replacement->SetTitleDate(0, 13504);
  deleted->SetBirthDate(EncodeDayNumber(15, 3, 2015, 0));
  replacement->SetDeathDate(EncodeDayNumber(1, 2, 2020, 0));
  deleted->SetOtherBody("CKC");
  replacement->SetDescription("Black");
  const uint32_t mask = kConflictAKC | kConflictStudBook | kConflictDescription | kConflictBirthDate |
                        kConflictDeathDate | kConflictOtherBody | kConflictSire | kConflictDam;

  const std::vector<ConflictRow> expected = {
      {"AKC #", "SR1", "SR2", true},
      {"Published", "- Yes -", "04/2015", true},
      {"Description", "", "Black", false},
      {"Born", "03/15/2015", "", true},
      {"Died", "", "02/01/2020", false},
      {"Dual Reg.", "CKC", "", true},
      {"Sire", "Sire One", "", true},
      {"Dam", "", "", true},
  };
  EXPECT_EQ(ConflictRows(*deleted, *replacement, mask), expected);
}

TEST_F(ConflictTableTest, SeriousConflictsShowTheLabelInPlaceOfTheCheckBox) {
  FillMinorDifferences('D');
  file->SetBreedFullName("Briard");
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
      if (c.tick && ignore->isVisible()) QTest::mouseClick(ignore, Qt::LeftButton, {}, QPoint(5, 5));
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

TEST(ConflictPrinting, ThreeColumnsFromTheTopOfThePage) {
  const std::vector<ConflictRow> rows = {
      ConflictHeading(), {"Name", "Rex", "Rex of Arden"}, {"Breeder line 2", "Ann", "A. Jones"}};
  RecordingCanvas canvas;
  PrintConflictRows(rows, canvas);

  // w1: "Breeder line 2" (140); w2: "Record to be Deleted" (200).
  const std::vector<RecordingCanvas::Text> expected = {
      {200, 100, "Item"},           {360, 100, "Record to be Deleted"}, {580, 100, "Replacement Record"},
      {200, 110, "Name"},           {360, 110, "Rex"},                  {580, 110, "Rex of Arden"},
      {200, 120, "Breeder line 2"}, {360, 120, "Ann"},                  {580, 120, "A. Jones"},
  };
  EXPECT_EQ(canvas.texts, expected);

  // A line that would pass the foot of the page starts the next one.
  canvas.texts.clear();
  canvas.pageHeight = 125;
  PrintConflictRows(rows, canvas);
  ASSERT_EQ(canvas.texts.size(), 10u);
  EXPECT_EQ(canvas.texts[6].text, "new page");
  EXPECT_EQ(canvas.texts[7], (RecordingCanvas::Text{200, 100, "Breeder line 2"}));
}

TEST(ConflictPrinting, APdfPrinterGetsTheJobTitle) {
  QTemporaryDir dir;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath("conflicts.pdf"));
  {
    PrinterConflictCanvas canvas(printer, QFont("DejaVu Sans", 10));
    EXPECT_GT(canvas.TextWidth("Record to be Deleted"), canvas.TextWidth("Item"));
    EXPECT_GT(canvas.PageHeight(), 100);
    PrintConflictRows({ConflictHeading()}, canvas);
  }
  QFile pdf(dir.filePath("conflicts.pdf"));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.readAll().contains(Utf16BigEndian("Delete Name Error Differences")));
  EXPECT_EQ(printer.docName(), "Delete Name Error Differences");
}

}  // namespace
