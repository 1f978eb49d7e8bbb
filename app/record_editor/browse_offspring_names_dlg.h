// The offspring browser: picks one of an animal's offspring.
#pragma once

#include "app/record_editor/browse_list_dialog.h"

#include <cstdint>
#include <memory>

namespace Ui {
class BrowseOffspringNamesDlg;
}

class TBrowseOffspringNamesDlg : public BrowseListDialog {
    Q_OBJECT

public:
    TBrowseOffspringNamesDlg(ProgramSettings& options, QWidget* owner);
    ~TBrowseOffspringNamesDlg() override;

    // Shows the offspring of animal `identifier` in the open data set; the
    // identifier of the child chosen with OK, and otherwise `identifier`
    // itself. An animal without offspring is told so and shows no list.
    int32_t SelectOffspring(int32_t identifier);

private:
    std::unique_ptr<Ui::BrowseOffspringNamesDlg> ui_;
};
