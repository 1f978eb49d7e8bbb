// The descendant list's dialog: depth, sex, the titles and clearances that
// restrict the list, the other parent, "first only" and the layout. Its OK
// builds the report while the dialog stays open, showing the counts, and
// its Cancel stops the build; the viewer opens once it has closed. A list
// that grows very long asks whether to go on; when the user declines, the
// dialog stays open for a shorter choice.
#pragma once

#include "app/common/event_pump.h"
#include "app/reports/report_options_dialog.h"
#include "app/reports/restriction_boxes.h"
#include "reports/animal_name_results.h"
#include "reports/descendant_list.h"

#include <QString>

#include <memory>
#include <utility>

namespace Ui {
class ReportDescendantListDlg;
}

class TReportDescendantListDlg : public ReportOptionsDialog, private DescendantProgress {
    Q_OBJECT

public:
    TReportDescendantListDlg(ProgramSettings& options, QWidget* owner);
    ~TReportDescendantListDlg() override;

    void ShowDescendants();
    DescendantListOptions ChosenOptions() const;
    // The lengths at which a long listing asks whether to go on (tests lower
    // them).
    void SetLongListingQuestion(int64_t askAtLines, int64_t askAgainEvery);

protected:
    void FormActivate() override;
    void LoadSettings() override;
    void SaveSettings() override;
    void hideEvent(QHideEvent* event) override;

private:
    bool RunForSubject(const AnimalNameResults& subject);
    void OKBtnClick();
    bool Counted(int32_t total, int32_t different, int64_t lines) override;
    bool GoOn(int64_t lines) override;
    void ShowCounts(int32_t total, int32_t different, int64_t lines);
    // One box per title with an abbreviation, four to a row, then one per
    // clearance with a heading, two to a row.
    void BuildRestrictionBoxes();

    std::unique_ptr<Ui::ReportDescendantListDlg> ui_;
    RestrictionBoxes boxes_;
    // The run in hand: its subject and the file the build writes.
    const AnimalNameResults* subject_ = nullptr;
    QString reportFile_;
    EventPump pump_;
    // The total and different counts last told, for the question.
    std::pair<int32_t, int32_t> counts_;
    int64_t askAtLines_ = DescendantListOptions{}.askAtLines;
    int64_t askAgainEvery_ = DescendantListOptions{}.askAgainEvery;
};
