/*
 * Asks for a file, a folder, a font, a colour or print settings, either through Qt's dialogs or
 * through answers installed in their place. Each question first looks in one slot shared by the
 * whole program; when that holds answers, their result is returned and no dialog is made.
 * Otherwise the dialog is set up from the request and run modally, and a cancel becomes an empty
 * result, or false for printing.
 */
#include "app/common/common_dialogs.h"

#include "app/help/help_window.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QPrintDialog>
#include <QPrinter>

#include <utility>

namespace {

// A static inside a function is made on first use, so the slot is ready whatever the order in
// which other statics are built.
std::optional<CommonDialogAnswers>& InstalledAnswers()
{
    static std::optional<CommonDialogAnswers> answers;
    return answers;
}

// The installed answer to one kind of question; `cancelled` when the
// answers leave that kind out.
template <typename Result, typename Answer, typename... Arguments>
std::optional<Result> Answered(Answer CommonDialogAnswers::*kind, Result cancelled, Arguments&&... arguments)
{
    // An empty return means that no answers are installed and the dialog must be shown. A
    // cancelled question returns a filled optional that holds `cancelled`, so the two cases stay
    // apart.
    const std::optional<CommonDialogAnswers>& answers = InstalledAnswers();
    if (!answers)
        return std::nullopt;
    const Answer& answer = (*answers).*kind;
    return answer ? answer(std::forward<Arguments>(arguments)...) : cancelled;
}

} // namespace

QString PictureFileFilter()
{
    return QStringLiteral(
        "All (*.jpg, *.jpeg;*.bmp;*.png) (*.jpg *.jpeg *.bmp *.png);;"
        "JPEG files (*.jpg;*.jpeg) (*.jpg *.jpeg);;Bitmaps (*.bmp) (*.bmp);;PNG files (*.png) (*.png)");
}

std::optional<QString> AskFileName(QWidget* parent, const FileRequest& request)
{
    // The result is an optional within an optional: the outer one tells whether answers are
    // installed, the inner one holds the name. A cancel passes this test, and *answer is then
    // empty.
    if (auto answer = Answered(&CommonDialogAnswers::fileName, std::optional<QString>(), request))
        return *answer;
    QFileDialog dialog(parent, request.caption, request.folder, request.filter);
    if (request.mode == FileRequest::Mode::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // ExistingFile makes the dialog refuse a name that does not exist, while AnyFile lets
        // OpenOrNew return one.
        dialog.setFileMode(request.mode == FileRequest::Mode::Open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    }
    dialog.setDefaultSuffix(request.defaultSuffix);
    SetHelpContext(&dialog, request.helpContext);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> AskFolder(QWidget* parent, const FolderRequest& request)
{
    if (auto answer = Answered(&CommonDialogAnswers::folder, std::optional<QString>(), request))
        return *answer;
    const QString folder = QFileDialog::getExistingDirectory(parent, request.caption, request.folder);
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}

std::optional<QFont> AskFont(QWidget* parent, const FontRequest& request)
{
    if (auto answer = Answered(&CommonDialogAnswers::font, std::optional<QFont>(), request))
        return *answer;
    QFontDialog dialog(request.font, parent);
    dialog.setWindowTitle(request.caption);
    dialog.setOption(QFontDialog::MonospacedFonts, request.fixedPitchOnly);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedFont();
}

std::optional<QColor> AskColor(QWidget* parent, const ColorRequest& request)
{
    if (auto answer = Answered(&CommonDialogAnswers::color, std::optional<QColor>(), request))
        return *answer;
    // getColor reports a cancel as an invalid colour.
    const QColor color = QColorDialog::getColor(request.color, parent, request.caption);
    if (!color.isValid())
        return std::nullopt;
    return color;
}

bool AskPrintSettings(QWidget* parent, QPrinter& printer, const PrintRequest& request)
{
    // The printer is forwarded by reference, so an installed answer changes the caller's printer
    // as the dialog would.
    if (auto answer = Answered(&CommonDialogAnswers::print, false, printer, request))
        return *answer;
    QPrintDialog dialog(&printer, parent);
    SetHelpContext(&dialog, request.helpContext);
    // Pages count from 1, so 0 can stand for no range. With 1 and 12 the dialog offers pages 1 to
    // 12.
    const bool offersRange = request.firstPage > 0;
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, offersRange);
    if (offersRange)
        dialog.setMinMax(request.firstPage, request.lastPage);
    return dialog.exec() == QDialog::Accepted;
}

ScopedCommonDialogAnswers::ScopedCommonDialogAnswers(CommonDialogAnswers answers)
    : ScopedOverride(InstalledAnswers(), std::move(answers))
{
}
