// The data maintenance dialog: the operations that check and repair the whole
// open data set. Five searches for animals entered twice show each pair they
// find in the duplicates viewer as soon as its second animal is reached. The
// report of inconsistencies, the purge of orphans and the new pass through
// the set-up's rules walk every animal while the dialog is hidden; the
// re-index rebuilds the data set's files.
#pragma once

#include "app/common/form_dialog.h"
#include "model/animal_walk.h"
#include "reports/duplicate_keys.h"

#include <functional>
#include <memory>
#include <string>

namespace Ui {
class DataMaintenanceDlg;
}

class ReportFileSink;
class TProgramOptionsDlg;

// The file the report of inconsistencies is written to, or what a test puts
// in its place.
using ReportSinkOpener = std::function<std::unique_ptr<ReportFileSink>(const std::string& path)>;

class TDataMaintenanceDlg : public FormDialog {
    Q_OBJECT

public:
    // `options` is the program's one options dialog, which the record editor
    // of the duplicates viewer takes. `openReport` in place of the report's file
    // is for tests.
    TDataMaintenanceDlg(TProgramOptionsDlg& options, QWidget* owner, ReportSinkOpener openReport = {});
    ~TDataMaintenanceDlg() override;

    // Shows the dialog modally on the open data set, until Exit.
    void ShowMaintenance();
    // Every operation's button but "Apply New Defaults to Existing Records",
    // and Exit.
    void EnableButtons(bool enable);

protected:
    void FormActivate() override;

private:
    void SearchForDuplicates(DuplicateSearch search);
    void ErrorCheckBtnClick();
    void OrphanBtnClick();
    void ReIndexBtnClick();
    void BulkEditBtnClick();
    // The frame of the walks: the busy cursor, the progress window with
    // Cancel, the dialog hidden meanwhile and shown again however `walk` ends.
    void RunWalk(const char* caption, const std::function<void(const WalkProgress&)>& walk);

    std::unique_ptr<Ui::DataMaintenanceDlg> ui_;
    TProgramOptionsDlg& options_;
    ReportSinkOpener openReport_;
};
