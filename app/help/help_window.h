// The help window: shows the page of a help context. F1 shows the page of
// the focused control's context (the nearest one up its parents).
#pragma once

#include <QWidget>

#include <memory>

class QApplication;
class QTextBrowser;

namespace Ui {
class HelpWindow;
}

class HelpWindow : public QWidget {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* parent = nullptr);
    ~HelpWindow() override;

    void ShowPage(int context);
    QTextBrowser* Browser() const;

private:
    std::unique_ptr<Ui::HelpWindow> ui_;
};

// Shows the page of `context` (0: the contents) in the one help window, kept
// usable above the modal window that asked for it.
void ShowHelp(int context, QWidget* asker);

// The open help window, if any.
HelpWindow* CurrentHelpWindow();

// Controls and windows carry their context in the property "helpContext"
// (set here or in the form file).
void SetHelpContext(QWidget* widget, int context);
int HelpContextFor(const QWidget* widget);

// Lets F1 show the help of the focused control, program-wide; once, however
// often it is called.
void InstallHelpKey(QApplication& application);
