// Drives the report windows of a test as the user does: presses their
// buttons, answers each window as it comes and cancels progress windows.
#pragma once

#include "app/common/progress_meter.h"
#include "app/report_viewer/report_viewer_dlg.h"
#include "app/reports/get_name_for_report_dlg.h"
#include "tests/app/support/dialog_script.h"

#include <QPushButton>

#include <functional>
#include <vector>

inline void Press(const QWidget& dialog, const char* button)
{
    QTest::mouseClick(Find<QPushButton>(dialog, button), Qt::LeftButton);
}

// Answers the dialogs of a report loop as they come: each name dialog by
// `name` (told how many came before), the report's dialog by `report`, each
// viewer by noting what it shows. A dialog of the loop left open is
// cancelled, so that nothing waits for a person.
class LoopScript {
public:
    LoopScript()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
        timer_.start(5);
    }

    std::function<void(TGetNameForReportDlg&, int)> name;
    std::function<void(QDialog&)> report = [](QDialog& dialog) { Press(dialog, "OKBtn"); };

    int names = 0;
    QStringList reportCaptions; // of the report's dialog as it asked
    QStringList viewerCaptions;
    std::vector<QStringList> viewerLines;
    std::vector<QStringList> filesWhileShown;
    std::function<QStringList()> listFiles = [] { return QStringList(); };

private:
    void Tick()
    {
        if (busy_)
            return;
        const QPointer<QDialog> dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || qobject_cast<TProgressMeter*>(dialog) != nullptr)
            return;
        busy_ = true;
        if (auto* viewer = qobject_cast<TReportViewerDlg*>(dialog)) {
            viewerCaptions << viewer->windowTitle();
            viewerLines.push_back(viewer->Lines());
            filesWhileShown.push_back(listFiles());
            viewer->accept();
        } else if (BecomesActive(*dialog)) {
            if (auto* nameDialog = qobject_cast<TGetNameForReportDlg*>(dialog)) {
                name(*nameDialog, names++);
            } else {
                reportCaptions << dialog->windowTitle();
                report(*dialog);
            }
        }
        busy_ = false;
        if (dialog != nullptr && dialog->isVisible() && dialog == QApplication::activeModalWidget())
            dialog->reject();
    }

    QTimer timer_;
    bool busy_ = false;
};

// Presses Cancel on the progress window the moment it is shown, or on
// `dialog` the moment its status panel is (a report built while its dialog
// stays open).
class CancelWhenShown : public QObject {
public:
    explicit CancelWhenShown(QWidget* dialog = nullptr) : dialog_(dialog) { qApp->installEventFilter(this); }
    ~CancelWhenShown() override { qApp->removeEventFilter(this); }
    int pressed = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        if (auto* meter = qobject_cast<TProgressMeter*>(watched)) {
            meter->CancelButton()->click();
            ++pressed;
        } else if (dialog_ != nullptr && watched->objectName() == "StatusPanel") {
            Press(*dialog_, "CancelBtn");
            ++pressed;
        }
        return false;
    }

private:
    QWidget* dialog_;
};
