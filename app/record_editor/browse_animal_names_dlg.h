// The name browser: picks an animal's registered name from the name index of
// the open data set, starting at the text typed so far in a name field.
#pragma once

#include "app/record_editor/browse_list_dialog.h"

#include <memory>

namespace Ui {
class BrowseAnimalNamesDlg;
}

class QLineEdit;

class TBrowseAnimalNamesDlg : public BrowseListDialog {
    Q_OBJECT

public:
    TBrowseAnimalNamesDlg(ProgramSettings& options, QWidget* owner);
    ~TBrowseAnimalNamesDlg() override;

    // Opens on the first name at or after the field's text (its first 50
    // characters) in the open data set. When the form closes the field holds
    // the chosen name after OK, and the starting text otherwise. True after
    // OK; false without showing anything when the data set has no names.
    bool SelectName(QLineEdit* field);
    // The same over another sequence of names.
    bool SelectName(QLineEdit* field, BrowseSequence& names);

private:
    std::unique_ptr<Ui::BrowseAnimalNamesDlg> ui_;
};
