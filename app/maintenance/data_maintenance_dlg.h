// The data maintenance dialog: the operations that check and repair the whole
// open data set. Five searches for animals entered twice show each pair they
// find in the duplicates viewer as soon as its second animal is reached.
#pragma once

#include "app/common/form_dialog.h"
#include "app/maintenance/duplicate_keys.h"

#include <memory>

namespace Ui {
class DataMaintenanceDlg;
}

class TProgramOptionsDlg;

class TDataMaintenanceDlg : public FormDialog {
  Q_OBJECT

 public:
  // `options` is the program's one options dialog, which the record editor
  // of the duplicates viewer takes.
  TDataMaintenanceDlg(TProgramOptionsDlg& options, QWidget* owner);
  ~TDataMaintenanceDlg() override;

  // Shows the dialog modally on the open data set.
  void ShowMaintenance();
  // Every operation's button and Exit, while none runs.
  void EnableButtons(bool enable);

 protected:
  void FormActivate() override;

 private:
  void SearchForDuplicates(DuplicateSearch search);

  std::unique_ptr<Ui::DataMaintenanceDlg> ui_;
  TProgramOptionsDlg& options_;
};
