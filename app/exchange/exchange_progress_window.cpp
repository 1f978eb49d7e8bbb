/*
 * Adapts the shared progress meter to the interface of the exchange cores: captions are converted
 * from Windows-1252, totals become the meters' maximums, and SetPosition answers go back
 * unchanged.
 */
#include "app/exchange/exchange_progress_window.h"

#include "reports/qt_text.h"

#include <QGuiApplication>

ExchangeProgressWindow::ExchangeProgressWindow(QWidget* owner, const QString& title) : meter_(owner)
{
    // Has an effect only if an override cursor is already set.
    QGuiApplication::changeOverrideCursor(Qt::WaitCursor);
    meter_.SetTitle(title);
    meter_.ShowCancel(true);
}

void ExchangeProgressWindow::ShowMeter1(std::string_view caption, int32_t total)
{
    meter_.ShowMeter1(FromCp1252(caption));
    meter_.SetMax1(total);
}

void ExchangeProgressWindow::ShowMeter2(std::string_view caption, int32_t total)
{
    meter_.ShowMeter2(FromCp1252(caption));
    meter_.SetMax2(total);
}

bool ExchangeProgressWindow::SetPosition1(int32_t position)
{
    return meter_.SetPosition1(position);
}

bool ExchangeProgressWindow::SetPosition2(int32_t position)
{
    return meter_.SetPosition2(position);
}
