/*
 * Holds the application-wide hint switch and delay, which an event filter and a proxy style read
 * whenever Qt asks. SetApplicationHints stores both values and then installs the two objects once,
 * so later calls take effect through the shared values alone.
 */
#include "app/common/application_hints.h"

#include <QApplication>
#include <QEvent>
#include <QProxyStyle>

namespace {

bool showHints = true;
int hintPause = 1500;

// Hints wait for the chosen pause instead of the style's own.
class HintPauseStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return hintPause;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Swallows the request for a hint while hints are off.
class HintSwitch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return event->type() == QEvent::ToolTip && !showHints ? true : QObject::eventFilter(watched, event);
    }
};

void InstallOnce()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // The filter belongs to qApp, so the application object must exist before the first call.
    qApp->installEventFilter(new HintSwitch(qApp));
    // The current style is wrapped by name, not by pointer, because setStyle takes ownership of
    // the new style and may delete the old one.
    QApplication::setStyle(new HintPauseStyle(QApplication::style()->name()));
}

} // namespace

void SetApplicationHints(bool show, int pauseMilliseconds)
{
    showHints = show;
    // A negative pause becomes 0, so -5 means no wait.
    hintPause = pauseMilliseconds < 0 ? 0 : pauseMilliseconds;
    InstallOnce();
}

bool ApplicationHintsShown()
{
    return showHints;
}
