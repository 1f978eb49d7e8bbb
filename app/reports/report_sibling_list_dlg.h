// The sibling list's dialog: the layout of the report, and the data items
// of "Selected Data". Its entry runs the report loop for one subject after
// another.
#pragma once

#include "app/reports/report_options_dialog.h"
#include "reports/animal_name_results.h"

#include <memory>

namespace Ui {
class ReportSiblingListDlg;
}

class TReportSiblingListDlg : public ReportOptionsDialog {
    Q_OBJECT

public:
    TReportSiblingListDlg(ProgramSettings& options, QWidget* owner);
    ~TReportSiblingListDlg() override;

    void RunSiblingReport();

protected:
    void LoadSettings() override {}
    void SaveSettings() override {}

private:
    bool RunForSubject(const AnimalNameResults& subject);

    std::unique_ptr<Ui::ReportSiblingListDlg> ui_;
};
