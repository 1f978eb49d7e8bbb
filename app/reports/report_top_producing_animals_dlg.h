// The top-producing sires or dams: the dialog asks for the minimum number of
// qualifying offspring, the titles and clearances that qualify, whether the
// offspring are listed and the layout. Its OK builds the report while the
// dialog stays open, with a percentage meter, and its Cancel stops the
// build; the viewer opens once the dialog has closed with OK.
#pragma once

#include "app/common/event_pump.h"
#include "app/reports/report_options_dialog.h"
#include "app/reports/restriction_boxes.h"
#include "reports/top_producers.h"

#include <QString>

#include <memory>

namespace Ui {
class ReportTopProducingAnimalsDlg;
}

class TReportTopProducingAnimalsDlg : public ReportOptionsDialog, private TopProducerProgress {
    Q_OBJECT

public:
    TReportTopProducingAnimalsDlg(ProgramSettings& options, QWidget* owner);
    ~TReportTopProducingAnimalsDlg() override;

    // Kind 0 the sires, 1 the dams; any other kind does nothing.
    void ShowTopProducers(int kind);
    TopProducerOptions ChosenOptions() const;

protected:
    void FormActivate() override;
    void LoadSettings() override;
    void SaveSettings() override;
    void hideEvent(QHideEvent* event) override;

private:
    void OKBtnClick();
    // "&OK" is enabled while a box is ticked.
    void SelectionChanged();
    bool Advanced(int64_t position, int64_t total) override;
    void Stored(TDog& producer) override;

    std::unique_ptr<Ui::ReportTopProducingAnimalsDlg> ui_;
    RestrictionBoxes boxes_;
    char sex_ = 0;
    QString reportFile_;
    EventPump pump_;
};
