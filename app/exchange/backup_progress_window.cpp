/*
 * Drives one shared progress meter for both kinds of job. The announcing call comes first and sets
 * up the caption and either two percentage meters or an empty status line; Meters or StatusLine
 * then reports progress, and its bool result is the meter's own answer, handed back to the caller.
 * Questions and failures appear as message boxes parented to the meter.
 */
#include "app/exchange/backup_progress_window.h"

#include <QGuiApplication>

#include "app/common/message_boxes.h"
#include "reports/qt_text.h"

namespace {

constexpr int kOverwriteHelp = 1151;
constexpr int kFailureHelp = 1117;

} // namespace

BackupProgressWindow::BackupProgressWindow(QWidget* owner, bool cancel) : meter_(owner)
{
    // Qt replaces the top of the override cursor stack here and does nothing when the stack is
    // empty, so a cursor must have been pushed before the constructor body runs.
    QGuiApplication::changeOverrideCursor(Qt::WaitCursor);
    meter_.SetTitle(QStringLiteral("Backup Data Files"));
    meter_.ShowCancel(cancel);
}

void BackupProgressWindow::ShowMeters(const QString& title)
{
    meter_.SetTitle(title);
    meter_.ShowMeter1(QStringLiteral("File  Progress"));
    meter_.ShowMeter2(QStringLiteral("Total Progress"));
    // Both ranges are 100 because Meters passes percentages, not byte or record counts.
    meter_.SetMax1(100);
    meter_.SetMax2(100);
}

void BackupProgressWindow::ShowBackup(std::string_view dataSetPath)
{
    ShowMeters(QStringLiteral("Backing up ") + PathText(dataSetPath));
}

void BackupProgressWindow::ShowRestore(std::string_view comment)
{
    ShowMeters(QStringLiteral("Restoring ") + FromCp1252(comment));
}

void BackupProgressWindow::ShowOldStyleRestore()
{
    meter_.ShowStatus1({});
}

bool BackupProgressWindow::Meters(std::string_view member, int memberPercent, int totalPercent)
{
    // The caption is rebuilt when the name changes, not at every percentage step.
    if (member != member_) {
        member_ = member;
        meter_.ShowMeter1(QStringLiteral("File ") + FromCp1252(member) + QStringLiteral(" Progress"));
    }
    // The first answer is kept in a variable so that meter 2 still moves when meter 1 returns
    // false; a plain && on the two calls would skip it.
    const bool goOn = meter_.SetPosition1(memberPercent);
    return meter_.SetPosition2(totalPercent) && goOn;
}

bool BackupProgressWindow::StatusLine(std::string_view line)
{
    return meter_.ShowStatus1(PathText(line));
}

bool BackupProgressWindow::ConfirmOverwrite(std::string_view file)
{
    return ShowMessage(&meter_,
                       {.kind = MessageKind::Warning,
                        .text = QStringLiteral("File ") + PathText(file) + QStringLiteral(" exists, overwrite?"),
                        .buttons = QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Help,
                        .helpContext = kOverwriteHelp}) == QDialogButtonBox::Yes;
}

void BackupProgressWindow::ShowFailure(std::string_view message)
{
    ShowMessage(&meter_, {.kind = MessageKind::Error,
                          .text = PathText(message),
                          .buttons = QDialogButtonBox::Ok | QDialogButtonBox::Help,
                          .helpContext = kFailureHelp});
}
