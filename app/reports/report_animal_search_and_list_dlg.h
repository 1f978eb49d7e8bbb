// The database search: the dialog chooses one criterion (a text in a field,
// a date range, titles or clearances, a missing item), the output and the
// order; OK searches the data set into a report shown under the search's
// title, or hands the selection to the sequential export. The dialog comes
// back after each search until "E&xit".
#pragma once

#include "app/common/form_dialog.h"
#include "app/reports/restriction_boxes.h"
#include "app/reports/sequential_files_handoff.h"
#include "reports/database_search.h"
#include "reports/search_criteria.h"

#include <QString>

#include <memory>
#include <string>

namespace Ui {
class ReportAnimalSearchAndListDlg;
}

class ProgramSettings;
class QLineEdit;
class QMenu;
class TProgramOptionsDlg;

class TReportAnimalSearchAndListDlg : public FormDialog {
    Q_OBJECT

public:
    // The data set must be open: the form is built from its titles,
    // clearances and dual registrations. `today` gives the month up to which
    // an open publication search runs.
    TReportAnimalSearchAndListDlg(TProgramOptionsDlg& options, QWidget* owner,
                                  std::function<STDate()> today = TodayDayNumber);
    ~TReportAnimalSearchAndListDlg() override;

    void ShowSearch();

    // Where "Sequential Files" goes; the sequential export unless changed.
    void SetSequentialFilesHandoff(SequentialFilesHandoff handoff) { handoff_ = std::move(handoff); }

    // The criterion chosen, -1 when none is.
    int SearchKind() const { return kind_; }
    // The dialog's values as SetSearchCriteria reads them.
    SearchDialogValues DialogValues() const;

protected:
    void FormActivate() override;

private:
    void SearchFieldClick();
    void SetUpTextKind(int kind);
    void ShowPublicationPanel(const char* label, const char* fromHint, const char* toHint);
    void WhatDataClick();
    void TextChanged(const QString& text);
    void AnyClick();
    void CaseClick();
    void SelectInfoClick();
    void BoxClick();
    void SelectDataClick();
    void SaveSettingsClick();
    void OKBtnClick();
    void ShowCountryMenu(const QPoint& at);
    void BuildCountryMenu();
    // The exits of the date fields.
    bool BirthDatesInOrder() const;
    ExitVerdict BirthFieldExit(QLineEdit* field, QWidget* next);
    ExitVerdict PublicationFieldExit(QLineEdit* field, QWidget* next);
    // The criterion whose button `next` is, -1 for another control.
    int CriterionButton(const QWidget* next) const;
    // Runs the search, or the hand-off, for the criterion of the last OK.
    void Search(const QString& fileName);

    std::unique_ptr<Ui::ReportAnimalSearchAndListDlg> ui_;
    TProgramOptionsDlg& optionsDialog_;
    ProgramSettings& options_;
    std::function<STDate()> today_;
    SequentialFilesHandoff handoff_;
    RestrictionBoxes boxes_;
    std::unique_ptr<QMenu> countryMenu_;
    int kind_ = -1;
    uint32_t outputMask_ = 0x1;
    uint32_t animalMask_ = 0;
    uint32_t parentMask_ = 0;
    std::string title_;
    // The criterion of the last OK, with the switches it was set with.
    DatabaseSearchOptions search_;
};
