// The data set's statistics: the dialog shows its meter and Cancel while
// the count runs, which starts once the dialog is first shown and closes it
// when the report is written.
#pragma once

#include "app/common/form_dialog.h"

#include <QString>

#include <memory>

class ProgramSettings;

namespace Ui {
class ReportStatisticsDlg;
}

class TReportStatisticsDlg : public FormDialog {
    Q_OBJECT

public:
    TReportStatisticsDlg(ProgramSettings& options, QWidget* owner);
    ~TReportStatisticsDlg() override;

    void ShowStatistics();

protected:
    void FormActivate() override;

private:
    void CountStatistics();

    std::unique_ptr<Ui::ReportStatisticsDlg> ui_;
    ProgramSettings& options_;
    QString fileName_;
    bool started_ = false;
    bool cancelled_ = false;
};
