// The animal name dialog: every pedigree and every report about one animal
// asks for its subject here. The subject is looked up by name and its
// recorded sire and dam are shown; for a parent it lacks (or a subject not in
// the data set) the user may type one, so that a planned litter gets its
// pedigree too. The dialog never changes the data set.
#pragma once

#include "app/common/form_dialog.h"
#include "reports/animal_name_results.h"

#include <memory>

namespace Ui {
class GetNameForReportDlg;
}

class ProgramSettings;
class QLineEdit;
class TDog;

class TGetNameForReportDlg : public FormDialog {
    Q_OBJECT

public:
    TGetNameForReportDlg(ProgramSettings& options, QWidget* owner);
    ~TGetNameForReportDlg() override;

    // Shows the dialog captioned "Animal Name for " + `reportName`; true
    // after "&OK", false after "E&xit", Esc or the close box (and after a
    // failure, which the application's handler was told of).
    bool GetReportAnimal(const QString& reportName);
    // The subject as the last showing left it, until the next one.
    const AnimalNameResults& Results() const { return results_; }

    void ClearForm();

protected:
    void FormActivate() override;
    void changeEvent(QEvent* event) override;
    void done(int result) override;

private:
    // The results are read from the three records, never from the fields:
    // each time the dialog closes or another window (the browser) opens over it.
    void ComputeResults();
    ExitVerdict NameFieldExit(QWidget* next);
    ExitVerdict ParentFieldExit(bool sire, QWidget* next);
    // Shows the panel of a parent the subject lacks, with an empty field and
    // record; loads and hides a recorded one.
    void ShowParent(bool sire);
    // The focus moves to the control after `field`.
    void FocusAfter(QLineEdit* field);
    void UpdateBrowseButtons(QWidget* now);

    std::unique_ptr<Ui::GetNameForReportDlg> ui_;
    ProgramSettings& options_;
    // The subject, its sire and its dam, while GetReportAnimal runs.
    std::unique_ptr<TDog> animal_;
    std::unique_ptr<TDog> sire_;
    std::unique_ptr<TDog> dam_;
    AnimalNameResults results_;
    QMetaObject::Connection focusWatch_;
};
