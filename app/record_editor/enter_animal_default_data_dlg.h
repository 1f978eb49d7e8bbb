// The entry-defaults form: the publication date of the stud-book issue or
// title gazette the next animals come from, or for other sources their
// reliability code. Whether the form closes by OK or by Cancel, what it
// holds then becomes the default.
#pragma once

#include "app/common/form_dialog.h"
#include "model/pub_date.h"

#include <cstdint>
#include <memory>

namespace Ui {
class EnterAnimalDefaultDataDlg;
}

class ProgramSettings;
class QAction;

class TEnterAnimalDefaultDataDlg : public FormDialog {
    Q_OBJECT

public:
    TEnterAnimalDefaultDataDlg(ProgramSettings& options, QWidget* owner);
    ~TEnterAnimalDefaultDataDlg() override;

    // Prepares the form for the defaults menu's `item` and shows it modally:
    // a date for "Stud Book" and the titles, a reliability code for "Other
    // Sources".
    void ShowDefaults(const QAction& item);

    PubDate DefaultDate() const { return defaultDate_; }
    uint8_t DefaultReliability() const { return defaultReliability_; }

protected:
    void FormActivate() override;
    void done(int result) override;

private:
    ExitVerdict DateFieldExit();

    std::unique_ptr<Ui::EnterAnimalDefaultDataDlg> ui_;
    ProgramSettings& options_;
    bool studBook_ = false;
    PubDate defaultDate_ = kPubDateNone;
    uint8_t defaultReliability_ = 0;
};
