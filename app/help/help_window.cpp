#include "app/help/help_window.h"

#include "app/help/help_topics.h"
#include "ui_help_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTextBrowser>

namespace {

constexpr char kHelpContextProperty[] = "helpContext";

QPointer<HelpWindow>& OpenHelpWindow()
{
    static QPointer<HelpWindow> window;
    return window;
}

class HelpKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1) {
            return false;
        }
        // The first widget that receives the key answers it; taking the event
        // keeps it from travelling on up the parents.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr)
            return false;
        ShowHelp(HelpContextFor(widget), widget);
        return true;
    }
};

} // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window), ui_(std::make_unique<Ui::HelpWindow>())
{
    ui_->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
}

HelpWindow::~HelpWindow() = default;

void HelpWindow::ShowPage(int context)
{
    ui_->browser->setSource(HelpPageUrl(context));
}

QTextBrowser* HelpWindow::Browser() const
{
    return ui_->browser;
}

void ShowHelp(int context, QWidget* asker)
{
    // A window opened beside a modal one takes no input unless it belongs to it.
    QWidget* owner = QApplication::activeModalWidget();
    if (owner == nullptr && asker != nullptr)
        owner = asker->window();
    QPointer<HelpWindow>& window = OpenHelpWindow();
    // The open window moves to the new owner, in front of it. (Closing it
    // would only delete it later, after it had been shown again.)
    if (window != nullptr && window->parentWidget() != owner)
        window->setParent(owner, window->windowFlags());
    if (window == nullptr)
        window = new HelpWindow(owner);
    window->ShowPage(context);
    window->show();
    window->raise();
    window->activateWindow();
}

HelpWindow* CurrentHelpWindow()
{
    return OpenHelpWindow();
}

void SetHelpContext(QWidget* widget, int context)
{
    widget->setProperty(kHelpContextProperty, context);
}

int HelpContextFor(const QWidget* widget)
{
    for (; widget != nullptr; widget = widget->parentWidget()) {
        const int context = widget->property(kHelpContextProperty).toInt();
        if (context != 0)
            return context;
    }
    return 0;
}

void InstallHelpKey(QApplication& application)
{
    static const QString name = QStringLiteral("HelpKeyFilter");
    if (application.findChild<QObject*>(name, Qt::FindDirectChildrenOnly) != nullptr)
        return;
    auto* filter = new HelpKeyFilter(&application);
    filter->setObjectName(name);
    application.installEventFilter(filter);
}
