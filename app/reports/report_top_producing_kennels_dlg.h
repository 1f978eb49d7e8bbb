// The top-producing kennels: the words of the animal names, the kennel tree
// picked from them (kept in the data set's ".knl" file) and the counts of
// titled animals per kennel, shown in the word list's place. The dialog
// writes no report file.
#pragma once

#include "app/common/form_dialog.h"
#include "reports/kennel_tree.h"

#include <memory>
#include <string>
#include <vector>

class QListWidgetItem;
class QTreeWidgetItem;

namespace Ui {
class ReportTopProducingKennelsDlg;
}

class TReportTopProducingKennelsDlg : public FormDialog {
    Q_OBJECT

public:
    explicit TReportTopProducingKennelsDlg(QWidget* owner);
    ~TReportTopProducingKennelsDlg() override;

    void RunTopKennelsReport();

    // The tree as nodes in tree order.
    KennelNodes TreeNodes() const;

protected:
    void FormActivate() override;
    void hideEvent(QHideEvent* event) override;

private:
    void GetNamesBtnClick();
    void SaveNamesBtnClick();
    void BuildNamesBtnClick();
    void BuildListBtnClick();
    void WordListDblClick(QListWidgetItem* item);
    void KennelTreeDblClick();
    void ShowTree(const KennelNodes& nodes);
    void ShowList(const std::vector<std::string>& lines);
    std::string KennelFile() const;

    std::unique_ptr<Ui::ReportTopProducingKennelsDlg> ui_;
    std::vector<std::string> words_;
};
