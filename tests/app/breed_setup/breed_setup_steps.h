// Steps the tests of the breed set-up dialogs share: building a rule in the
// rules dialog, watching the report viewer, and a data set "Beagle" with a
// kennel-club defaults file of the test's own.
#pragma once

#include "app/breed_setup/setup_breed_to_akc_defaults_dlg.h"
#include "app/common/message_boxes.h"
#include "app/report_viewer/report_viewer_dlg.h"
#include "app/settings/program_settings.h"
#include "model/common_routines.h"
#include "tests/app/breed_setup/title_defaults_file.h"
#include "tests/app/support/dialog_script.h"
#include "tests/model/breed_file_fixture.h"
#include "tests/model/scoped_temp_folder.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>
#include <string>
#include <vector>

// The first two titles of `box` checked, shown as GCHX: a rule ready to add.
inline void FillCompleteRule(QWidget& dialog, const char* box = "AfterTitleBox",
                             const QString& name = "Grand Champion X")
{
    auto* titles = Find<QListWidget>(dialog, box);
    titles->item(0)->setCheckState(Qt::Checked);
    titles->item(1)->setCheckState(Qt::Checked);
    Find<QLineEdit>(dialog, "DisplayAbbr")->setText("GCHX");
    Find<QLineEdit>(dialog, "DisplayName")->setText(name);
    Find<QComboBox>(dialog, "DisplayPlace")->setCurrentText("After");
}

// The breed set-up of a data set, with a kennel-club defaults file of the
// test's own in the program folder.
class BreedSetupOnADataSet : public breed_test::BreedFileTest {
protected:
    void WriteDefaults(const DefaultsFile& file) const
    {
        file.WriteTo(QString::fromStdString(defaults.File("DefTitle_v4.sup")));
    }
    std::string Cfg() const { return folder.Read("Beagle.cfg"); }

    // Runs the initial configuration with the rows `ticked` ticked, then
    // presses `button`; the script may look at the dialog before.
    void RunInitialConfiguration(Breed_File& file, const std::vector<int>& ticked, const char* button,
                                 const std::function<void(QWidget&)>& look = {})
    {
        TSetupBreedToAKCDefaultsDlg dialog(nullptr);
        const auto ran = WhenShown(dialog, [&] {
            for (const int row : ticked)
                ToggleRow(Find<QListWidget>(dialog, "TitleType"), row);
            if (look)
                look(dialog);
            QTest::mouseClick(Find<QPushButton>(dialog, button), Qt::LeftButton);
        });
        dialog.ApplyTitleDefaults(file);
        EXPECT_TRUE(*ran);
    }

    QTemporaryDir dir_;
    ProgramSettings options_{{dir_.path(), dir_.path()}};
    // Any box the test does not expect fails it instead of waiting.
    ScopedMessageAnswerer unexpectedBoxes_{[](const MessageRequest& request) {
        ADD_FAILURE() << request.text.toStdString();
        return QDialogButtonBox::Cancel;
    }};

private:
    ScopedTempFolder tempFolder_{QFile::encodeName(dir_.path() + '/').toStdString()};
};

// Conformation CH and GCH shown before the name, Obedience CD and CDX after
// it, Agility NA, in file order CH, CD, GCH, NA, CDX.
inline DefaultsFile SmallDefaults()
{
    DefaultsFile file;
    file.groups = {"Conformation", "Obedience", "Agility"};
    file.titles = {{"Conformation", "CH", "Before"},
                   {"Obedience", "CD"},
                   {"Conformation", "GCH", "Before"},
                   {"Agility", "NA"},
                   {"Obedience", "CDX"}};
    return file;
}

// Notes the viewer's caption and lines when a report is shown, and closes it.
class ViewerWatch {
public:
    QString caption;
    QStringList lines;

private:
    ModalWatch<TReportViewerDlg> watch_{[this](TReportViewerDlg& viewer) {
        caption = viewer.windowTitle();
        lines = viewer.Lines();
        viewer.accept();
    }};
};
