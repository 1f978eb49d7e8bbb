// The password of a sequential file archive. Writing asks for it twice;
// reading (ask only) once. The password is the archive's traditional ZIP
// encryption: it keeps casual readers out, not a determined attacker.
#pragma once

#include "app/common/form_dialog.h"

#include <memory>
#include <string>

namespace Ui {
class SequentialFilePasswordDlg;
}

class TSequentialFilePasswordDlg : public FormDialog {
    Q_OBJECT

public:
    static constexpr int kAskOnlyHeight = 128;
    static constexpr int kConfirmingHeight = 176;

    explicit TSequentialFilePasswordDlg(QWidget* owner);
    ~TSequentialFilePasswordDlg() override;

    // The password (Windows-1252, blanks trimmed) after OK, else empty. An
    // empty password means none.
    std::string GetPassword(bool askOnly);

private:
    void OKBtnClick();
    void CancelBtnClick();
    QString Entered() const;

    std::unique_ptr<Ui::SequentialFilePasswordDlg> ui_;
    bool confirming_ = true;
};
