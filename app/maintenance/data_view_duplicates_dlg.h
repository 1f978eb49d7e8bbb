// The duplicates viewer: two animals that a duplicate search took for one dog
// entered twice, side by side. The user may edit either, replace one by the
// other (the delete dialog on the pair), go on to the next pair or stop the
// search. The fields show the records and are never stored back.
#pragma once

#include "app/common/form_dialog.h"

#include <cstdint>
#include <memory>

namespace Ui {
class DataViewDuplicatesDlg;
}

class TDog;
class TProgramOptionsDlg;

class TDataViewDuplicatesDlg : public FormDialog {
    Q_OBJECT

public:
    TDataViewDuplicatesDlg(TProgramOptionsDlg& options, QWidget* owner);
    ~TDataViewDuplicatesDlg() override;

    // Shows the pair modally; true when the search is to go on ("&Next
    // Duplicate", also after a replacement), false for "&Cancel". A pair of
    // which either animal no longer loads is not shown, and the search goes on.
    bool ReconcilePair(int32_t first, int32_t second);
    // The first animal of the last pair is gone: it did not load, or it was
    // replaced by the second.
    bool FirstGone() const { return firstGone_; }

private:
    // FormShow: both panels from the animals, and the replace buttons.
    void ShowPair(const TDog& first, const TDog& second);
    void EditAnimal(int32_t identifier);
    void Replace(int32_t deleteID, int32_t replacementID);

    std::unique_ptr<Ui::DataViewDuplicatesDlg> ui_;
    TProgramOptionsDlg& options_;
    int32_t first_ = 0;
    int32_t second_ = 0;
    bool firstGone_ = false;
};
