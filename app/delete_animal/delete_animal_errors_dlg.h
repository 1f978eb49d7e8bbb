// The conflict table: the differences between the animal to delete and its
// replacement, side by side. Serious ones can only be read; minor ones may
// be ignored with "Ignore these errors". Print puts the table on the
// program's printer.
#pragma once

#include "app/common/form_dialog.h"
#include "model/conflict_rows.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Ui {
class DeleteAnimalErrorsDlg;
}

class TDog;

class TDeleteAnimalErrorsDlg : public FormDialog {
    Q_OBJECT

public:
    explicit TDeleteAnimalErrorsDlg(QWidget* owner);
    ~TDeleteAnimalErrorsDlg() override;

    // Fills and shows the table; true when the user ticked "Ignore these
    // errors", which serious conflicts never offer.
    bool ShowConflicts(const TDog& deleted, const TDog& replacement, uint32_t mask);

protected:
    void FormActivate() override;

private:
    void PrintBtnClick();

    std::unique_ptr<Ui::DeleteAnimalErrorsDlg> ui_;
    std::vector<ConflictRow> rows_; // the heading first
};
