// The statistics, breeding diversity and custom inquiry run as the user runs
// them: the dialog, the build under its meter, the viewer or the message.
#include "app/common/progress_meter.h"
#include "app/report_viewer/report_viewer_dlg.h"
#include "app/reports/report_breeding_diversity_dlg.h"
#include "app/reports/report_custom_inquiry_dlg.h"
#include "app/reports/report_statistics_dlg.h"
#include "app/settings/program_settings.h"
#include "tests/app/common/recorded_message_boxes.h"
#include "tests/app/reports/report_temp_folder.h"
#include "tests/app/support/dialog_script.h"
#include "tests/app/support/settings_fixture.h"
#include "tests/model/scoped_temp_folder.h"
#include "tests/reports/animal_table_fixture.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <filesystem>

using namespace reports_test;

namespace {

// Runs three report dialogs over one small table of six animals and checks what the user would
// see. The fixture stores the table and supplies the settings, the recorded message boxes and the
// temporary folder. A dialog blocks its caller while it is open, so the user's part is queued or
// watched for before the run starts. Viewers are noted and closed as they open, and their captions
// and lines are checked once the run has returned.
void PressButton(const QWidget& dialog, const char* button)
{
    QTest::mouseClick(Find<QPushButton>(dialog, button), Qt::LeftButton);
}

// Notes and closes every viewer while it lives.
class Viewers {
public:
    // Caption and lines are read before accept(), which closes the viewer and lets the waiting
    // report go on.
    Viewers()
        : watch_([this](TReportViewerDlg& viewer) {
              captions << viewer.windowTitle();
              lines.push_back(viewer.Lines());
              viewer.accept();
          })
    {
    }
    QStringList captions;
    std::vector<QStringList> lines;

private:
    // Declared after the lists it fills, so they exist before the watch starts and are destroyed
    // after it.
    ModalWatch<TReportViewerDlg> watch_;
};

// Presses Cancel of the statistics once its count has begun: the click is
// queued behind the count, which lets window events run as it goes.
class CancelStatisticsCount : public QObject {
public:
    // On the application, the filter sees the show event of a dialog that does not exist yet when
    // the filter is made.
    CancelStatisticsCount() { qApp->installEventFilter(this); }
    ~CancelStatisticsCount() override { qApp->removeEventFilter(this); }
    bool pressed = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = qobject_cast<TReportStatisticsDlg*>(watched);
        if (dialog != nullptr && event->type() == QEvent::Show) {
            // The filter runs before the dialog handles its own show event. A single queued click
            // would thus come ahead of whatever the dialog queues while it is shown; queuing again
            // from the first call puts the click behind that. With the dialog as context, a call
            // still pending is dropped if the dialog is destroyed.
            QMetaObject::invokeMethod(
                dialog,
                [this, dialog] {
                    QMetaObject::invokeMethod(
                        dialog,
                        [this, dialog] {
                            Find<QPushButton>(*dialog, "CancelBtn")->click();
                            pressed = true;
                        },
                        Qt::QueuedConnection);
                },
                Qt::QueuedConnection);
        }
        // False passes the event on, so that the dialog is shown as usual.
        return false;
    }
};

} // namespace

class StatisticsReports : public AnimalTableTest, protected RecordedMessageBoxes, protected ReportTempFolder {
protected:
    void SetUp() override
    {
        AnimalTableTest::SetUp();
        file->SetBreedFullName("Briard");
        // Ancestor sires both Son and Daughter by two unrelated dams, and these two are the
        // parents of Inbred Bitch. The tests rely on that: 2 dogs and 4 bitches, two births in
        // 2001, and one animal inbred on Ancestor.
        StoreTable({
            {.name = "Ancestor", .sex = 'D', .akc = "S1"},
            {.name = "Dam One", .sex = 'B', .akc = "D1"},
            {.name = "Dam Two", .sex = 'B', .akc = "D2"},
            {.name = "Son", .sex = 'D', .sire = "Ancestor", .dam = "Dam One", .akc = "P1", .born = "02/02/2001"},
            {.name = "Daughter", .sex = 'B', .sire = "Ancestor", .dam = "Dam Two", .akc = "P2", .born = "03/03/2001"},
            {.name = "Inbred Bitch", .sex = 'B', .sire = "Son", .dam = "Daughter", .akc = "P3", .born = "04/04/2003"},
        });
    }
};

TEST_F(StatisticsReports, StatisticsCountOnceShownAndCancelShowsNothing)
{
    {
        // The inner block ends this watch before the second one begins, so the later empty list
        // speaks for the cancelled run alone.
        Viewers viewers;
        TReportStatisticsDlg(options, nullptr).ShowStatistics();
        ASSERT_EQ(viewers.captions, QStringList{"Statistics for Briard data set"});
        EXPECT_EQ(viewers.lines[0].first(), "Briard data set contains 6 animals.");
        EXPECT_TRUE(viewers.lines[0].contains("2 are dogs - 4 are bitches."))
            << viewers.lines[0].join('\n').toStdString();
    }
    Viewers viewers;
    CancelStatisticsCount cancel;
    TReportStatisticsDlg(options, nullptr).ShowStatistics();
    // Shows that the click took place, so the empty list below is the result of Cancel.
    EXPECT_TRUE(cancel.pressed);
    EXPECT_TRUE(viewers.captions.isEmpty());
    EXPECT_TRUE(FilesInTempFolder().isEmpty());
}

// The year limits bound each other as they are left; OK builds the report,
// shown under the caption with the years.
TEST_F(StatisticsReports, BreedingDiversityYearsBoundEachOther)
{
    Viewers viewers;
    TReportBreedingDiversityDlg dialog(options, nullptr);
    auto* start = Find<QSpinBox>(dialog, "StartYear");
    auto* end = Find<QSpinBox>(dialog, "EndYear");
    EXPECT_EQ(end->value(), end->maximum());
    EXPECT_TRUE(start->toolTip().startsWith("Starting Year (1882-")) << start->toolTip().toStdString();
    bool ran = false;
    // Queued now and run by the dialog's own event loop, since the call below returns only when
    // the dialog is done. `ran` stays false if the script was never reached.
    QTimer::singleShot(0, &dialog, [&] {
        ran = BecomesActive(dialog);
        Retype(start, "2001");
        // Typing alone does not move the other limit; Tab makes the field lose the focus, which
        // does.
        QTest::keyClick(start, Qt::Key_Tab);
        Settle();
        EXPECT_EQ(end->minimum(), 2001);
        EXPECT_EQ(end->toolTip(), QString("Ending Year (2001-%1)").arg(end->maximum()));
        Retype(end, "2003");
        QTest::keyClick(end, Qt::Key_Tab);
        Settle();
        EXPECT_EQ(start->maximum(), 2003);
        PressButton(dialog, "OKBtn");
    });
    dialog.RunBreedingDiversityReport(0);
    EXPECT_TRUE(ran);
    ASSERT_EQ(viewers.captions, QStringList{"Breeding Diversity for Briard popular sires between 2001 and 2003"});
    // Son and Daughter are the two births of 2001 and both are by Ancestor: 2 of 2 is 100.00%.
    EXPECT_EQ(viewers.lines[0].mid(0, 3), (QStringList{"Year: 2001   Total Births: 2", " 100.00%  [2]  Ancestor", ""}));
    EXPECT_TRUE(FilesInTempFolder().isEmpty());
}

TEST_F(StatisticsReports, ReturnInTheBreedingDiversityDialogIsOK)
{
    Viewers viewers;
    TReportBreedingDiversityDlg dialog(options, nullptr);
    bool ran = false;
    QTimer::singleShot(0, &dialog, [&] {
        ran = BecomesActive(dialog);
        auto* start = Find<QSpinBox>(dialog, "StartYear");
        Retype(start, "2003");
        QTest::keyClick(start, Qt::Key_Return);
        // Should Return fail to close the dialog, this ends it, and the test fails on the viewer
        // count instead of hanging.
        if (dialog.isVisible())
            dialog.reject();
    });
    dialog.RunBreedingDiversityReport(1);
    EXPECT_TRUE(ran);
    ASSERT_EQ(viewers.captions.size(), 1);
    // The end year was left alone, so the caption is compared only as far as the year typed here.
    EXPECT_TRUE(viewers.captions[0].startsWith("Breeding Diversity for Briard popular dams between 2003 and "));
}

// An unknown ancestor is refused; a known one lists its inbred daughters,
// and the second panel's Go runs the first panel's inquiry.
TEST_F(StatisticsReports, CustomInquiry)
{
    Viewers viewers;
    TReportCustomInquiryDlg dialog(options, nullptr);
    bool ran = false;
    QTimer::singleShot(0, &dialog, [&] {
        ran = BecomesActive(dialog);
        auto* field = Find<QLineEdit>(dialog, "Inq1NameField");
        QTest::keyClicks(field, "Nobody");
        PressButton(dialog, "Inquiry1Btn");
        // Typed in lower case; the field is expected to take the stored spelling, "Ancestor", once
        // the inquiry has found the animal.
        Retype(field, "ancestor");
        QTest::mouseClick(Find<QRadioButton>(dialog, "Inq1FemaleBtn"), Qt::LeftButton);
        PressButton(dialog, "Inquiry2Btn");
        EXPECT_EQ(field->text(), "Ancestor");
        // Son is by Ancestor but his parents share no ancestor, so the inquiry for males finds
        // nobody and answers with the second message box.
        QTest::mouseClick(Find<QRadioButton>(dialog, "Inq1MaleBtn"), Qt::LeftButton);
        PressButton(dialog, "Inquiry1Btn");
        PressButton(dialog, "ExitBtn");
    });
    dialog.RunCustomInquiry();
    EXPECT_TRUE(ran);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "Animal in not data set.");
    EXPECT_EQ(boxes[0].helpContext, 1112);
    EXPECT_EQ(boxes[1].text, "No dogs are inbred on Ancestor");
    ASSERT_EQ(viewers.captions, QStringList{"Bitches inbred on Ancestor"});
    // Ancestor is one step behind Son and one behind Daughter, so Wright's formula gives
    // (1/2)^(1+1+1) = 0.125, shown as 12.5000.
    EXPECT_EQ(viewers.lines[0].first(), "COI = 12.5000  Inbred Bitch  -  born: 04/04/2003");
    EXPECT_TRUE(FilesInTempFolder().isEmpty());
}
