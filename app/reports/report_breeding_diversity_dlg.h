// The breeding-diversity report's dialog: the range of birth years (each
// limit bounding the other), the minimum share and the domestic-only
// choice. It keeps no settings.
#pragma once

#include "app/common/form_dialog.h"
#include "reports/breeding_diversity.h"

#include <memory>

class ProgramSettings;

namespace Ui {
class ReportBreedingDiversityDlg;
}

class TReportBreedingDiversityDlg : public FormDialog {
    Q_OBJECT

public:
    TReportBreedingDiversityDlg(ProgramSettings& options, QWidget* owner);
    ~TReportBreedingDiversityDlg() override;

    // Mode 0 for sires, 1 for dams; any other mode does nothing.
    void RunBreedingDiversityReport(int mode);

protected:
    void FormActivate() override;

private:
    ExitVerdict StartYearExit();
    ExitVerdict EndYearExit();
    BreedingDiversityOptions ChosenOptions(DiversityParent parent) const;

    std::unique_ptr<Ui::ReportBreedingDiversityDlg> ui_;
    ProgramSettings& options_;
};
