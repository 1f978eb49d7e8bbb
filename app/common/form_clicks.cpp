/*
 * Turns mouse clicks into actions by two routes. A help button uses its own clicked signal, while
 * a plain panel, which has none, gets an event filter that recognises the click. ConnectHelpPanel
 * joins the two, so a click on the panel ends in the same ShowHelp call as the button.
 */
#include "app/common/form_clicks.h"

#include "app/help/help_window.h"

#include <QAbstractButton>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>

#include <functional>
#include <utility>

namespace {

// Runs its action on a left click released over the widget it watches.
class ClickWatch : public QObject {
public:
    // The widget becomes the parent of the watcher, which therefore lives exactly as long as the
    // widget needs it.
    ClickWatch(QWidget* widget, std::function<void()> action) : QObject(widget), action_(std::move(action))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const auto* widget = static_cast<QWidget*>(watched);
            // Qt sends the release to the widget that took the press, even outside its area. The
            // rect test drops a press that was dragged off the panel.
            if (mouse->button() == Qt::LeftButton && widget->rect().contains(mouse->position().toPoint()))
                action_();
        }
        return false;
    }

private:
    std::function<void()> action_;
};

} // namespace

void ConnectHelpButton(QAbstractButton* helpButton)
{
    QObject::connect(helpButton, &QAbstractButton::clicked, helpButton,
                     [helpButton] { ShowHelp(HelpContextFor(helpButton), helpButton->window()); });
}

void ConnectPanelClick(QWidget* panel, std::function<void()> action)
{
    new ClickWatch(panel, std::move(action));
}

void ConnectHelpPanel(QWidget* panel, QAbstractButton* helpButton)
{
    // QPointer turns null when the button is destroyed, so the panel may outlive it.
    ConnectPanelClick(panel, [button = QPointer<QAbstractButton>(helpButton)] {
        if (button != nullptr)
            button->click();
    });
}
