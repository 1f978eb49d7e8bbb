// The one way dialog code asks for a file, a folder, a font, a colour or the
// print settings. Tests install answers in place of the dialogs, as they do
// for message boxes; a kind of question they leave unanswered is cancelled,
// so no test ever waits for a person.
#pragma once

#include "model/scoped_override.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <functional>
#include <optional>

class QPrinter;
class QWidget;

struct FileRequest {
    // OpenOrNew also takes a name that does not exist; the caller decides
    // what to make of it.
    enum class Mode { Open, OpenOrNew, Save };
    Mode mode = Mode::Open;
    QString caption = {};
    QString folder = {};        // where the dialog starts
    QString fileName = {};      // preselected name, in `folder` or with a path of its own
    QString filter = {};        // Qt's form: "Text Files (*.TXT);;All Files (*)"
    QString defaultSuffix = {}; // without the full stop
    int helpContext = 0;
};

struct FolderRequest {
    QString caption = {};
    QString folder = {};
};

struct FontRequest {
    QString caption = {};
    QFont font = {};
    bool fixedPitchOnly = false;
};

struct ColorRequest {
    QString caption = {};
    QColor color = {};
};

struct PrintRequest {
    // The page range the dialog offers; 0 offers no range.
    int firstPage = 0;
    int lastPage = 0;
    int helpContext = 0;
};

// The filter of the dialogs that choose a picture: JPEG, bitmap and PNG files.
QString PictureFileFilter();

// Each returns nothing when the user cancels. An open dialog accepts only a
// file that exists; a save dialog asks before it overwrites one.
std::optional<QString> AskFileName(QWidget* parent, const FileRequest& request);
std::optional<QString> AskFolder(QWidget* parent, const FolderRequest& request);
std::optional<QFont> AskFont(QWidget* parent, const FontRequest& request);
std::optional<QColor> AskColor(QWidget* parent, const ColorRequest& request);
// The print dialog sets up `printer`; true on OK.
bool AskPrintSettings(QWidget* parent, QPrinter& printer, const PrintRequest& request);

struct CommonDialogAnswers {
    std::function<std::optional<QString>(const FileRequest&)> fileName = {};
    std::function<std::optional<QString>(const FolderRequest&)> folder = {};
    std::function<std::optional<QFont>(const FontRequest&)> font = {};
    std::function<std::optional<QColor>(const ColorRequest&)> color = {};
    // Sets up the printer as the user would, then says whether OK was pressed.
    std::function<bool(QPrinter&, const PrintRequest&)> print = {};
};

// While it lives, every question is answered by `answers` instead of a dialog.
class ScopedCommonDialogAnswers : public ScopedOverride<std::optional<CommonDialogAnswers>> {
public:
    explicit ScopedCommonDialogAnswers(CommonDialogAnswers answers);
};
