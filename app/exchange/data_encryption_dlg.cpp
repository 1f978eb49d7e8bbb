/*
 * Collects the contact text for a viewer copy, then runs the copy and reports its outcome. While
 * the user types, each edit is either accepted into contact_ or undone from it; OK converts the
 * editor's text to Windows-1252 bytes in contactBytes_. RunViewerCopy starts the copy after the
 * dialog was accepted, and the messages that follow are parented to the dialog's owner, since the
 * dialog itself is closed by then.
 */
#include "app/exchange/data_encryption_dlg.h"

#include "app/common/form_clicks.h"
#include "app/common/form_defaults.h"
#include "app/common/message_boxes.h"
#include "app/exchange/exchange_progress_window.h"
#include "app/report_viewer/temporary_report.h"
#include "exchange/copy/viewer_copy.h"
#include "model/breed_file.h"
#include "model/text_encoding.h"
#include "reports/qt_text.h"
#include "ui_data_encryption_dlg.h"

#include <QFontDatabase>
#include <QPlainTextEdit>

#include <algorithm>

namespace {

QString Quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// An empty extension gives the bare base name, which the help text uses for the picture file.
QString CopyFile(const char* extension)
{
    return QString::fromLatin1(kViewerDataName) + QLatin1String(extension);
}

// Limits are tested on the editor's plain text, where paragraphs are separated by a single line
// feed. An empty text counts as one paragraph of length zero and passes.
bool WithinLimits(const QString& text)
{
    // The separators are not part of the pieces, so the length test below sees the characters of
    // the paragraph alone. "ab\ncd" gives two paragraphs of 2, and its size is reckoned as 5 + 2 *
    // 2 = 9.
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    if (paragraphs.size() > TDataEncryptionDlg::kContactParagraphs)
        return false;
    for (const QString& paragraph : paragraphs) {
        if (paragraph.size() > TDataEncryptionDlg::kContactParagraphLength)
            return false;
    }
    // Each paragraph is written with CR LF.
    return text.size() + 2 * paragraphs.size() <= TDataEncryptionDlg::kContactBytes;
}

void ShowError(QWidget* owner, const QString& text)
{
    ShowMessage(owner, {.kind = MessageKind::Error, .text = text, .buttons = QDialogButtonBox::Ok});
}

} // namespace

TDataEncryptionDlg::TDataEncryptionDlg(ProgramSettings& options, QWidget* owner)
    : FormDialog(owner), ui_(std::make_unique<Ui::DataEncryptionDlg>()), options_(options)
{
    ui_->setupUi(this);
    ConnectHelpButton(ui_->HelpBtn);
    ConnectHelpPanel(ui_->HelpPanel, ui_->HelpBtn);
    connect(ui_->OKBtn, &QPushButton::clicked, this, Guard([this] { OKBtnClick(); }));
    connect(ui_->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui_->ContactInformation, &QPlainTextEdit::textChanged, this, [this] { KeepContactWithinLimits(); });
    FormCreate();
}

TDataEncryptionDlg::~TDataEncryptionDlg() = default;

void TDataEncryptionDlg::FormCreate()
{
    const Breed_File* open = CurrentBreedFile.get();
    // Without an open data set the caption ends after "of" with an empty name instead of
    // dereferencing null.
    setWindowTitle(QStringLiteral("Make TARVEX Viewer Copy of ") + PathText(open ? open->GetBreedFileName() : ""));
    ui_->HelpPanel->setText(
        QStringLiteral("The viewer copy is a read-only copy of this data set for the separate viewer program, "
                       "written into the user data folder. Send its files to whoever is to view the data.\n") +
        QStringLiteral("The file names are: ") + Quoted(CopyFile(".ecf")) + QStringLiteral(", ") +
        Quoted(CopyFile(".dat")) + QStringLiteral(" and ") + Quoted(CopyFile(".ix")) + QStringLiteral(".\n") +
        QStringLiteral("If contact information is supplied it will be in the file named ") + Quoted(CopyFile(".txt")) +
        QStringLiteral(".\n") +
        QStringLiteral("If a breed picture has been defined it will be copied to a file named ") +
        Quoted(CopyFile("")) + QStringLiteral(" with the original extension.\n") +
        QStringLiteral("The animal records are scrambled against casual reading, not protected: names, parents "
                       "and aliases stay readable."));
}

void TDataEncryptionDlg::FormActivate()
{
    ApplyFormDefaults(this);
    // The contact text is shown in a fixed-pitch font at the owner's size. It is set after
    // ApplyFormDefaults so that the form's general defaults do not come last.
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (parentWidget() != nullptr)
        fixed.setPointSizeF(parentWidget()->font().pointSizeF());
    ui_->ContactInformation->setFont(fixed);
    ui_->HelpPanel->setFont(font());
}

// Runs on every text change. An accepted text becomes the new fallback, so contact_ is what the
// editor held just before a refused edit.
void TDataEncryptionDlg::KeepContactWithinLimits()
{
    QPlainTextEdit* editor = ui_->ContactInformation;
    const QString text = editor->toPlainText();
    if (WithinLimits(text)) {
        contact_ = text;
        return;
    }
    // The cursor goes back to where the refused characters began.
    const QSignalBlocker quiet(editor);
    // Shows how far the edit moved the cursor. With 10 characters and the cursor at 4, pasting 3
    // gives size 13 and cursor 7; excess is 3 and the cursor returns to 4. Replacing a selection
    // by shorter text makes excess negative, and the clamp then keeps the position inside the old
    // text.
    const qsizetype excess = text.size() - contact_.size();
    const qsizetype position = std::clamp<qsizetype>(editor->textCursor().position() - excess, 0, contact_.size());
    // setPlainText puts the cursor at the start, which is why the position is worked out before it
    // and set after it. The signal blocker keeps this call from entering the handler again.
    editor->setPlainText(contact_);
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(static_cast<int>(position));
    editor->setTextCursor(cursor);
}

void TDataEncryptionDlg::OKBtnClick()
{
    // A character without a Windows-1252 equivalent throws before contactBytes_ is assigned. The
    // dialog then stays open with the text intact, so the user can correct it.
    try {
        contactBytes_ = ToCp1252(ui_->ContactInformation->toPlainText());
    } catch (const TextEncodingError& error) {
        ShowError(this,
                  QStringLiteral("The contact information cannot be written: ") + QString::fromUtf8(error.what()));
        ui_->ContactInformation->setFocus();
        return;
    }
    accept();
}

void TDataEncryptionDlg::RunViewerCopy()
{
    if (exec() == QDialog::Accepted)
        WriteViewerCopy();
}

void TDataEncryptionDlg::WriteViewerCopy()
{
    if (!CurrentBreedFile)
        return;
    QWidget* owner = parentWidget();
    ViewerCopyResult result;
    std::vector<std::string> report;
    {
        // The inner scope destroys the progress window before any report or error message is
        // shown.
        ExchangeProgressWindow progress(owner, windowTitle());
        // The leading :: picks the free function; without it the name would find this member
        // function.
        result = ::WriteViewerCopy(*CurrentBreedFile, contactBytes_, progress, report);
    }
    switch (result) {
    case ViewerCopyResult::Written:
        if (!report.empty())
            ViewTemporaryReport(owner, options_, windowTitle(), FromCp1252(report));
        return;
    case ViewerCopyResult::Cancelled:
    case ViewerCopyResult::Failed:
        return;
    case ViewerCopyResult::OpenDataSetIsCopy:
        ShowError(owner, QStringLiteral("The open data set is the viewer copy itself.\n"
                                        "Open the data set to be copied and try again."));
        return;
    case ViewerCopyResult::SettingsNotCopied:
        ShowError(owner, QStringLiteral("Config file copy failed.  Check disk free space and try again."));
        return;
    case ViewerCopyResult::PictureNotCopied:
        ShowError(owner, QStringLiteral("Picture file copy failed.  Check disk free space and try again."));
        return;
    }
}
