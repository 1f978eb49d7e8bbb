// The custom inquiry: the descendants of one sex of a named ancestor that
// are inbred on it, with the ancestor's share of their coefficients. The
// dialog stays open for one inquiry after another; the second panel's "Go"
// runs the first panel's inquiry.
#pragma once

#include "app/common/form_dialog.h"

#include <memory>

class ProgramSettings;
class QLineEdit;

namespace Ui {
class ReportCustomInquiryDlg;
}

class TReportCustomInquiryDlg : public FormDialog {
    Q_OBJECT

public:
    TReportCustomInquiryDlg(ProgramSettings& options, QWidget* owner);
    ~TReportCustomInquiryDlg() override;

    void RunCustomInquiry();

    void Inquiry1BtnClick();

protected:
    void FormActivate() override;

private:
    void UpdateBrowseButtons(QWidget* now);

    std::unique_ptr<Ui::ReportCustomInquiryDlg> ui_;
    ProgramSettings& options_;
    QMetaObject::Connection focusWatch_;
};
