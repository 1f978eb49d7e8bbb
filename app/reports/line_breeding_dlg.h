// The line-breeding report's dialog: the generations of the list and of the
// coefficient of inbreeding, the smallest contribution listed, the order,
// the layout and the full COI report. Its entry runs the report loop for
// one subject after another.
#pragma once

#include "app/reports/report_options_dialog.h"
#include "reports/animal_name_results.h"
#include "reports/line_breeding_list.h"

#include <memory>

namespace Ui {
class LineBreedingDlg;
}

class TLineBreedingDlg : public ReportOptionsDialog {
    Q_OBJECT

public:
    TLineBreedingDlg(ProgramSettings& options, QWidget* owner);
    ~TLineBreedingDlg() override;

    void ShowLineBreeding();
    LineBreedingOptions ChosenOptions() const;

protected:
    void FormActivate() override;
    void LoadSettings() override;
    void SaveSettings() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The dialog, then the report and its viewer; false when the dialog was cancelled.
    bool RunForSubject(const AnimalNameResults& subject);
    // True when the report is to be shown.
    bool BuildLineBreedingList(const AnimalNameResults& subject, ReportTarget& target);
    // The warning when the coefficient's generations reach 20.
    void CheckCoiGenerations();

    std::unique_ptr<Ui::LineBreedingDlg> ui_;
    int rememberedCoiGenerations_ = 0;
};
