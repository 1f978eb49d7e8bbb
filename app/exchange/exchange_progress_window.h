// The progress window of an export or import run as the exchange cores see
// it: the shared progress window under the dialog's title, with Cancel, and
// the wait cursor while it lasts.
#pragma once

#include "app/common/progress_meter.h"
#include "app/common/restore_objects.h"
#include "exchange/exchange_progress.h"

class ExchangeProgressWindow : public ExchangeProgress {
public:
    ExchangeProgressWindow(QWidget* owner, const QString& title);

    void ShowMeter1(std::string_view caption, int32_t total) override;
    void ShowMeter2(std::string_view caption, int32_t total) override;
    bool SetPosition1(int32_t position) override;
    bool SetPosition2(int32_t position) override;

private:
    TmtCursorRestore cursor_;
    TProgressMeter meter_;
};
