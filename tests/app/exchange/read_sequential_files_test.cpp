#include "app/exchange/read_sequential_files.h"

#include "app/common/common_dialogs.h"
#include "app/common/report_viewer_dlg.h"
#include "app/exchange/sequential_file_password_dlg.h"
#include "app/exchange/sequential_file_unzip_dlg.h"
#include "app/settings/program_settings.h"
#include "exchange/sequential_export.h"
#include "tests/app/common/recorded_message_boxes.h"
#include "tests/app/support/dialog_script.h"
#include "tests/app/support/settings_fixture.h"
#include "tests/exchange/backup_fixture.h"
#include "tests/exchange/scripted_progress.h"
#include "tests/model/scoped_temp_folder.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <filesystem>
#include <fstream>

namespace {

// A data set without "New Pup", and the set "pups" holding it beside it,
// loose and packed with a password.
class ReadSequentialFilesTest : public backup_test::BackupTest, protected RecordedMessageBoxes {
 protected:
  void SetUp() override {
    BackupTest::SetUp();
    ReportsFolder = Path("Data/");
    Store("Old Dam");
    const std::map<std::string, std::string> plain = SetFiles();
    Store("New Pup");
    for (const bool archive : {false, true}) {
      SequentialExportChoices choices;
      choices.records = {true, true};
      choices.archive = archive;
      choices.password = archive ? "secret" : "";
      ScriptedProgress progress;
      ASSERT_EQ(WriteSequentialSet(*CurrentBreedFile, Path(archive ? "Data/pups.zip" : "Data/pups.da1"), choices,
                                   progress, {}),
                SequentialExportOutcome::Written);
    }
    CurrentBreedFile.reset();
    for (const auto& [file, bytes] : plain) std::ofstream(Path("Data/" + file), std::ios::binary) << bytes;
    CurrentBreedFile = Open();
    ASSERT_FALSE(Holds("New Pup"));
    before = SetFiles();
  }

  // Runs the import on `chosen` with the report viewer closed at once.
  void Read(const std::string& chosen) {
    ScopedCommonDialogAnswers files({.fileName = [&](const FileRequest& request) -> std::optional<QString> {
      asked = request;
      return QString::fromStdString(chosen);
    }});
    NextModal<TReportViewerDlg> viewer([](TReportViewerDlg&) {});
    ReadSequentialFiles(nullptr, options);
  }

  // One text for all boxes, so that a failure shows them.
  std::string Texts() const {
    QStringList texts;
    for (const MessageRequest& box : boxes) texts << box.text;
    return texts.join("|").toStdString();
  }

  void TearDown() override {
    ReportsFolder = savedReports_;
    BackupTest::TearDown();
  }

  ScopedTempFolder temp{Path("Temp/")};
  ProgramSettings options{SettingsFixture::Folders()};
  std::map<std::string, std::string> before;
  FileRequest asked;

 private:
  std::string savedReports_ = ReportsFolder;
};

TEST_F(ReadSequentialFilesTest, ALooseSetIsReadAndKeptOnlyOnYesAndStaysWhereItIs) {
  for (const auto reply : {QDialogButtonBox::No, QDialogButtonBox::Yes}) {
    SCOPED_TRACE(reply);
    answer = [reply](const MessageRequest&) { return reply; };
    Read(Path("Data/pups.da1"));
    EXPECT_EQ(asked.caption, "Read Sequential Files");
    EXPECT_EQ(asked.helpContext, 3301);
    EXPECT_EQ(Holds("New Pup"), reply == QDialogButtonBox::Yes);
    ASSERT_FALSE(boxes.empty()) << Texts();
    EXPECT_EQ(boxes.back().text, "Accept Sequential File Additions and continue?");
    EXPECT_EQ(boxes.back().helpContext, 1149);
    if (reply == QDialogButtonBox::No) {
      EXPECT_EQ(SetFiles(), before);
    }
  }
  for (const char* extension : {"da0", "da1", "da3", "da4"})
    EXPECT_TRUE(std::filesystem::exists(Path(std::string("Data/pups.") + extension))) << extension;
  EXPECT_TRUE(Names("Temp").empty());
}

TEST_F(ReadSequentialFilesTest, AnArchiveAsksItsPasswordAndLeavesNothingBehind) {
  for (const auto& [password, imported] : {std::pair{"wrong", false}, std::pair{"secret", true}}) {
    SCOPED_TRACE(password);
    boxes.clear();
    QString caption;
    NextModal<TSequentialFileUnZipDlg> unzip([&](TSequentialFileUnZipDlg& dialog) {
      caption = dialog.windowTitle();
      Find<QPushButton>(dialog, "OKBtn")->click();
    });
    NextModal<TSequentialFilePasswordDlg> ask([password](TSequentialFilePasswordDlg& dialog) {
      Retype(Find<QLineEdit>(dialog, "Password"), password);
      Find<QPushButton>(dialog, "OKBtn")->click();
    });
    Read(Path("Data/pups.zip"));
    EXPECT_TRUE(unzip.ran);
    EXPECT_EQ(caption, "Extract From pups");
    EXPECT_TRUE(ask.ran);
    EXPECT_EQ(Holds("New Pup"), imported) << Texts();
    if (!imported) {
      ASSERT_FALSE(boxes.empty());
      EXPECT_EQ(boxes[0].text, "Incorrect password");
      EXPECT_EQ(boxes[0].helpContext, 1120);
      EXPECT_EQ(SetFiles(), before);
    }
    EXPECT_TRUE(Names("Temp").empty());
  }
}

TEST_F(ReadSequentialFilesTest, WithoutATitleFileOrASetNothingIsRead) {
  std::filesystem::remove(Path("Data/pups.da0"));
  std::ofstream(Path("Data/noise.zip")) << "not an archive";
  std::ofstream(Path("Data/notes.txt")) << "no set here";
  const std::vector<std::string> notes{Path("Data/notes.txt")};
  ASSERT_TRUE(ZipArchive(Path("Data/empty.zip")).Write(notes, "", "", {}).Done());
  Read(Path("Data/pups.da1"));
  // An archive without a set says so in the list; OK then gives no set, and
  // the title file has no name.
  QStringList listed;
  for (const char* chosen : {"Data/noise.zip", "Data/empty.zip"}) {
    NextModal<TSequentialFileUnZipDlg> unzip([&](TSequentialFileUnZipDlg& dialog) {
      auto* list = Find<QListWidget>(dialog, "ListBox1");
      for (int row = 0; row < list->count(); ++row) listed << list->item(row)->text();
      Find<QPushButton>(dialog, "OKBtn")->click();
    });
    Read(Path(chosen));
    EXPECT_TRUE(unzip.ran);
  }
  EXPECT_EQ(listed, QStringList({QString::fromStdString(Path("Data/noise.zip")) + " is not a valid archive.",
                                 QString::fromStdString(Path("Data/empty.zip")) + " has no Sequential Files."}));
  const QString noTitles = "The sequential data file %1.da0 is missing.\nThis file is required to determine the "
                           "sequence of titles in the imported data.";
  EXPECT_EQ(Texts(), QStringList({noTitles.arg(QString::fromStdString(Path("Data/pups"))), noTitles.arg(""),
                                  noTitles.arg("")})
                         .join("|")
                         .toStdString());
  EXPECT_EQ(boxes.front().helpContext, 1144);
  EXPECT_EQ(SetFiles(), before);
  EXPECT_TRUE(Names("Temp").empty());
}

}  // namespace
