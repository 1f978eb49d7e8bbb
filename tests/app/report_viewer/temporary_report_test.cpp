/*
 * Runs ViewTemporaryReport against a temporary folder and checks what is left there afterwards.
 * The call does not return until the viewer is closed, so a watcher set up beforehand reads the
 * open dialog and then accepts it. The second test hands over a writer that throws or removes its
 * file, and counts dialogs and messages to show that none appeared.
 */
#include "app/common/message_boxes.h"
#include "app/report_viewer/report_viewer_dlg.h"
#include "app/report_viewer/temporary_report.h"
#include "app/settings/program_settings.h"
#include "model/common_routines.h"
#include "tests/app/support/dialog_script.h"
#include "tests/model/scoped_temp_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

namespace {

class TemporaryReport : public testing::Test {
protected:
    QStringList FilesInTempFolder() const { return QDir(dir_.path()).entryList(QDir::Files); }

    // Comes before the members whose initialisers read its path. Members are destroyed in reverse
    // order, so the folder outlives what points to it.
    QTemporaryDir dir_;
    ProgramSettings options_{{dir_.path(), dir_.path()}};

private:
    ScopedTempFolder tempFolder_{QFile::encodeName(dir_.path() + '/').toStdString()};
};

TEST_F(TemporaryReport, IsWrittenToAP32FileShownUnderItsCaptionAndDeleted)
{
    const QStringList lines = {"CH,GCH -->> GCHX", QString::fromUtf8("Ch. Andr\u00e9 du Bois")};
    QString caption;
    QStringList shown;
    QStringList filesWhileShown;
    // Accepting ends the modal call, so the caption, lines and files are copied out first.
    ModalWatch<TReportViewerDlg> viewerWatch([&](TReportViewerDlg& viewer) {
        caption = viewer.windowTitle();
        shown = viewer.Lines();
        filesWhileShown = FilesInTempFolder();
        viewer.accept();
    });
    ViewTemporaryReport(nullptr, options_, "Labrador Title Rules", lines);

    EXPECT_EQ(caption, "Labrador Title Rules");
    EXPECT_EQ(shown, lines);
    ASSERT_EQ(filesWhileShown.size(), 1);
    EXPECT_TRUE(filesWhileShown[0].startsWith("P32"));
    EXPECT_TRUE(FilesInTempFolder().isEmpty());
}

TEST_F(TemporaryReport, IsDeletedWhenWritingFailsAndShownOnlyWhileItExists)
{
    std::vector<MessageRequest> messages;
    ScopedMessageAnswerer answerer([&](const MessageRequest& request) {
        messages.push_back(request);
        return QDialogButtonBox::Ok;
    });
    int viewers = 0;
    ModalWatch<QDialog> viewerWatch([&](QDialog&) { ++viewers; });

    EXPECT_THROW(ViewTemporaryReport(nullptr, options_, "Statistics",
                                     [](const QString&) { throw std::runtime_error("Cannot write the report"); }),
                 std::runtime_error);
    EXPECT_TRUE(FilesInTempFolder().isEmpty());

    // A report cancelled on its progress window deletes its file.
    ViewTemporaryReport(nullptr, options_, "Search", [](const QString& fileName) { QFile::remove(fileName); });
    // The counts span both calls, the failed one and the cancelled one.
    EXPECT_EQ(viewers, 0);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(FilesInTempFolder().isEmpty());
}

} // namespace
