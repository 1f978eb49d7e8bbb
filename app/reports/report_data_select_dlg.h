// The data selector: the user picks the data items a report prints for each
// animal it lists and, for reports that allow it, for that animal's sire and
// dam. The choices are the two masks of report_data_items.h.
#pragma once

#include "app/common/form_dialog.h"

#include <cstdint>
#include <memory>

namespace Ui {
class ReportDataSelectDlg;
}

class ProgramSettings;

class TReportDataSelectDlg : public FormDialog {
    Q_OBJECT

public:
    TReportDataSelectDlg(ProgramSettings& options, QWidget* owner);
    ~TReportDataSelectDlg() override;

    // Shows the selector captioned "Select Data Items for " + `title`, ticked
    // from the masks. However it closes, the masks are rebuilt from the boxes
    // (the name always set). True when "&Save Settings" was pressed, for the
    // caller to keep the masks in its settings.
    bool SelectDataItems(const QString& title, uint32_t& animalMask, bool allowParents, uint32_t& parentMask);

protected:
    void FormActivate() override;
    void done(int result) override;

private:
    void LoadMasks(uint32_t animalMask, uint32_t parentMask);
    void StoreMasks();
    // Ticks or clears the boxes of the two panels; ticking takes enabled ones only.
    void SetPanelBoxes(bool ticked);

    std::unique_ptr<Ui::ReportDataSelectDlg> ui_;
    ProgramSettings& options_;
    uint32_t animalMask_ = 0;
    uint32_t parentMask_ = 0;
    bool save_ = false;
};
