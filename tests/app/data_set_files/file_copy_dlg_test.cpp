/*
 * Runs the copy of an open data set from start to finish, with real files in a scratch folder and
 * scripted answers in place of the user. CopyWithAnswers feeds target names to the save dialog and
 * logs each request, while message boxes land in boxes. A test prepares animals and obstacles on
 * disk first, then installs any watcher for a modal window, and then calls CopyWithAnswers, which
 * returns once the copying is over. The checks look at the requests, the boxes and the files left
 * on disk.
 */
#include "app/common/common_dialogs.h"
#include "app/common/progress_meter.h"
#include "app/data_set_files/file_copy_dlg.h"
#include "app/report_viewer/report_viewer_dlg.h"
#include "app/settings/program_settings.h"
#include "reports/qt_text.h"
#include "tests/app/common/recorded_message_boxes.h"
#include "tests/app/support/dialog_script.h"
#include "tests/app/support/settings_fixture.h"
#include "tests/model/data_set_files_fixture.h"
#include "tests/model/scoped_temp_folder.h"
#include "tests/model/scratch_folder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>

#include <filesystem>

namespace {

class FileCopyDialogTest : public DataSetFilesTest, protected RecordedMessageBoxes {
protected:
    // Runs the copy; the save dialog answers with the names in turn, then cancels.
    void CopyWithAnswers(std::vector<std::string> names)
    {
        // A request is logged before the supply of names is looked at, so the closing cancel
        // counts too: four refused names give five requests. The lambda refers to the local names,
        // so answers has to end with this call.
        ScopedCommonDialogAnswers answers({.fileName = [&](const FileRequest& request) -> std::optional<QString> {
            requests.push_back(request);
            if (names.empty())
                return std::nullopt;
            const QString chosen = PathText(names.front());
            names.erase(names.begin());
            return chosen;
        }});
        TFileCopyDlg copy(options, nullptr);
        copy.CopyDataSet(*file, PathText(folder.Path().string()));
    }

    // Animals refer to each other by record number, so a test that passes a sire must know the
    // order of storing.
    void StoreDog(const std::string& animal, char sex = ' ', int32_t sire = 0)
    {
        TDog dog(*file);
        dog.SetName(animal);
        dog.SetSex(sex);
        dog.SetSire(sire);
        dog.StoreData();
    }

    std::vector<FileRequest> requests;
    ScratchFolder temp;
    // Reads temp.Path() while it is built, so it has to stay declared after temp: members are
    // initialised in the order of their declaration.
    ScopedTempFolder tempFolder{temp.Path().string() + "/"}; // of the report
    ProgramSettings options{SettingsFixture::Folders()};
};

TEST_F(FileCopyDialogTest, TheOpenDataSetIsNoTargetByAnyName)
{
    StoreDog("Rex");
    std::filesystem::create_directory_symlink(folder.Path(), PathOf("linked"));
    const std::map<std::string, std::string> before = FilesOf("Beagle");
    const std::string relative =
        std::filesystem::relative(PathOf("Beagle.cfg"), std::filesystem::current_path()).string();

    // Four spellings of one file: the plain path, other letter case, a path relative to the
    // working directory and one through a symbolic link back to the folder. Comparing the strings
    // would miss the last three.
    CopyWithAnswers({PathOf("Beagle.cfg"), PathOf("beagle.CFG"), relative, PathOf("linked/Beagle.cfg")});

    ASSERT_EQ(requests.size(), 5u);
    EXPECT_EQ(requests[0].mode, FileRequest::Mode::Save);
    EXPECT_EQ(requests[0].caption, "Copy Breed Dataset");
    EXPECT_EQ(requests[0].folder, PathText(folder.Path().string()));
    EXPECT_TRUE(requests[0].fileName.isEmpty());
    EXPECT_EQ(requests[0].helpContext, 2004);
    ASSERT_EQ(boxes.size(), 4u);
    for (const MessageRequest& box : boxes)
        EXPECT_EQ(box.text, "Can't make source and destination the same file.");
    EXPECT_EQ(FilesOf("Beagle"), before);
    EXPECT_EQ(file->GetNumberOfNames(), 1);
}

TEST_F(FileCopyDialogTest, ANameThatWouldReachAnotherDataSetIsAskedAgain)
{
    // Without its .cfg the name still has a full stop in it. The refusal leads to a second
    // request, which finds no name left and cancels.
    CopyWithAnswers({PathOf("Copy.of.cfg")});

    EXPECT_EQ(requests.size(), 2u);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains("full stop or a semicolon"));
    EXPECT_TRUE(FilesOf("Copy").empty());
}

TEST_F(FileCopyDialogTest, TheProgressWindowShowsTheCopyAndItsCancelStopsIt)
{
    file->SetBreedFullName(std::string(100, 'B'));
    // Enough animals that the copy is still going when the window shows.
    for (int animal = 0; animal < 300; ++animal)
        StoreDog("Dog " + std::to_string(animal));
    QString title;
    QString meterCaption;
    int percent = -1;
    // Has to exist before the copy starts, because CopyWithAnswers does not return until the meter
    // has closed. The script reads percent after cancelling, so a value under 100 shows that the
    // copy was cut short.
    NextModal<TProgressMeter> meter([&](TProgressMeter& window) {
        title = window.windowTitle();
        meterCaption = window.findChild<QLabel*>("MeterCaption1")->text();
        EXPECT_TRUE(window.CancelButton()->isVisible());
        window.CancelBtnClick();
        percent = window.Percent1();
    });

    CopyWithAnswers({PathOf("Copy")});

    EXPECT_TRUE(meter.ran);
    EXPECT_EQ(title, "Copy File from " + QString(100, 'B') + " data set");
    EXPECT_EQ(meterCaption, "File Copy Progress");
    EXPECT_LT(percent, 100);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(FilesOf("Copy").empty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(FileCopyDialogTest, WhatTheCopyLeftOutShowsInTheReportViewer)
{
    StoreDog("Bella", 'B');
    // Sire 1 is Bella, the first record stored in this data set. Her sex contradicts the link, so
    // Pup is copied without it and counts as the 1 incomplete animal.
    StoreDog("Pup", 'D', 1);
    QString caption;
    QString text;
    NextModal<TReportViewerDlg> viewer([&](TReportViewerDlg& dialog) {
        caption = dialog.windowTitle();
        text = dialog.Viewer()->toPlainText();
    });

    CopyWithAnswers({PathOf("Copy")});

    EXPECT_TRUE(viewer.ran);
    EXPECT_EQ(caption, "Copy File from Beagle data set");
    EXPECT_TRUE(text.contains("Pup: its sire Bella is female, so the link was not copied.\n"
                              "The data set was copied with 1 animals incomplete."))
        << text.toStdString();
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(FilesOf("Copy").empty());
}

TEST_F(FileCopyDialogTest, AFailedSettingsCopyIsReported)
{
    StoreDog("Rex");
    // A folder that already bears the target's name makes writing the settings file fail, whatever
    // space the disk has.
    std::filesystem::create_directory(PathOf("Copy.cfg"));

    CopyWithAnswers({PathOf("Copy.cfg")});

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Config file copy failed.  Check disk free space and try again.");
    EXPECT_TRUE(FilesOf("Copy").empty());
}

TEST_F(FileCopyDialogTest, ATargetHeldByAnotherWorkstationIsReported)
{
    MakeDataSet("Copy", {"Old One"});
    // Taken before the other workstation opens the set, so the comparison at the end covers
    // anything the refused copy might have touched.
    const std::map<std::string, std::string> before = FilesOf("Copy");
    OtherWorkstation other(PathOf("Copy"));
    ASSERT_TRUE(other.Holds());

    CopyWithAnswers({PathOf("Copy.cfg")});

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains("open on another workstation"));
    EXPECT_TRUE(boxes[0].text.contains(PathText(DataSetFiles(PathOf("Copy"))[kDataFile])));
    EXPECT_EQ(FilesOf("Copy"), before);
}

} // namespace
