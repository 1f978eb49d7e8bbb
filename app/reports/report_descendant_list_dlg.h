// The descendant list's dialog: depth, sex, the titles and clearances that
// restrict the list, the other parent, "first only" and the layout. Its OK
// builds the report while the dialog stays open, showing the counts, and
// its Cancel stops the build; the viewer opens once it has closed.
#pragma once

#include "app/common/event_pump.h"
#include "app/reports/report_options_dialog.h"
#include "reports/animal_name_results.h"
#include "reports/descendant_list.h"

#include <QList>
#include <QString>

#include <memory>

namespace Ui {
class ReportDescendantListDlg;
}

class QCheckBox;

class TReportDescendantListDlg : public ReportOptionsDialog, private DescendantProgress {
  Q_OBJECT

 public:
  TReportDescendantListDlg(ProgramSettings& options, QWidget* owner);
  ~TReportDescendantListDlg() override;

  void ShowDescendants();
  DescendantListOptions ChosenOptions() const;

 public slots:
  // While the list is built, Cancel stops it and the dialog closes afterwards.
  void reject() override;

 protected:
  void FormActivate() override;
  void LoadSettings() override;
  void SaveSettings() override;
  void hideEvent(QHideEvent* event) override;

 private:
  bool RunForSubject(const AnimalNameResults& subject);
  void OKBtnClick();
  bool Counted(int32_t total, int32_t different) override;
  void ShowCounts(int32_t total, int32_t different);
  // One box per title with an abbreviation, four to a row, then one per
  // clearance with a heading, two to a row.
  void BuildRestrictionBoxes();
  void ShowInputs(bool show);

  std::unique_ptr<Ui::ReportDescendantListDlg> ui_;
  QList<QCheckBox*> titleBoxes_;
  QList<QCheckBox*> clearanceBoxes_;
  // The run in hand: its subject and the file the build writes.
  const AnimalNameResults* subject_ = nullptr;
  QString reportFile_;
  bool building_ = false;
  bool cancelRequested_ = false;
  EventPump pump_;
};
