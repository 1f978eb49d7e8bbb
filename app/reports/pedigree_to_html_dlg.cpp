/*
 * Lets the user pick a template and an output file, checks both, and has the subject's pedigree
 * written from the one into the other. The two labels are the only store for the chosen paths: the
 * file questions fill them, and OKBtnClick and SettingsBtnClick read them back. The subject is
 * borrowed for the time the dialog runs, so it has to be set through SavePedigreeAsHTML before OK
 * can work.
 */
#include "app/reports/pedigree_to_html_dlg.h"

#include "app/common/common_dialogs.h"
#include "app/common/exception_guard.h"
#include "app/common/form_clicks.h"
#include "app/common/form_defaults.h"
#include "app/common/message_boxes.h"
#include "app/common/save_settings_hint.h"
#include "app/reports/pedigree_print_settings.h"
#include "app/settings/program_settings.h"
#include "model/common_routines.h"
#include "model/dog.h"
#include "model/text_encoding.h"
#include "reports/html_template.h"
#include "reports/qt_text.h"
#include "ui_pedigree_to_html_dlg.h"

#include <QFileInfo>

#include <stdexcept>

namespace {

// The value's name in the "Pedigree" section, read at each activation and written only by
// SettingsBtnClick.
constexpr char kTemplateValue[] = "HTML Template";

QString TemplateFilter()
{
    return QStringLiteral("HTML Templates (*.htm *.html);;PHP Templates (*.php);;*.* (*)");
}

QString OutputFilter()
{
    return QStringLiteral("HTML Documents (*.htm *.html);;PHP Documents (*.php);;*.* (*)");
}

void ShowError(QWidget* owner, const char* text, int helpContext)
{
    ShowMessage(owner, {.kind = MessageKind::Error,
                        .text = QString::fromLatin1(text),
                        .buttons = QDialogButtonBox::Ok | QDialogButtonBox::Help,
                        .helpContext = helpContext});
}

} // namespace

TPedigreeToHTMLDlg::TPedigreeToHTMLDlg(ProgramSettings& options, QWidget* owner)
    : FormDialog(owner), ui_(std::make_unique<Ui::PedigreeToHTMLDlg>()), options_(options)
{
    ui_->setupUi(this);
    ConnectHelpButton(ui_->HelpBtn);
    connect(ui_->TemplateBtn, &QPushButton::clicked, this, Guard([this] { TemplateBtnClick(); }));
    connect(ui_->OutputBtn, &QPushButton::clicked, this, Guard([this] { OutputBtnClick(); }));
    connect(ui_->OKBtn, &QPushButton::clicked, this, Guard([this] { OKBtnClick(); }));
    connect(ui_->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui_->SettingsBtn, &QPushButton::clicked, this, Guard([this] { SettingsBtnClick(); }));
}

TPedigreeToHTMLDlg::~TPedigreeToHTMLDlg() = default;

void TPedigreeToHTMLDlg::SavePedigreeAsHTML(TDog* subject)
{
    if (subject == nullptr)
        return;
    // Not owned: the caller's subject must outlive exec(), during which OKBtnClick dereferences
    // this pointer. It is cleared afterwards so that it does not outlast the call.
    subject_ = subject;
    setWindowTitle(FromCp1252(subject->GetNameAndTitle()));
    exec();
    subject_ = nullptr;
}

void TPedigreeToHTMLDlg::FormActivate()
{
    ApplyFormDefaults(this);
    SetSaveHint(*ui_->SettingsBtn, options_);
    // Replaces a template picked in an earlier showing but not saved as a setting.
    ui_->TemplateLabel->setText(options_.Text(kPedigreeSection, kTemplateValue));
    ui_->OutputBtn->setFocus();
}

void TPedigreeToHTMLDlg::TemplateBtnClick()
{
    const QString current = ui_->TemplateLabel->text();
    // The label may hold the marker for no file instead of a path; the marker must not be offered
    // as a file name.
    const auto chosen = AskFileName(this, {.mode = FileRequest::Mode::Open,
                                           .folder = PathText(TemplatesFolder),
                                           .fileName = current == QLatin1String(kNoFileChosen) ? QString() : current,
                                           .filter = TemplateFilter(),
                                           .defaultSuffix = QStringLiteral("htm")});
    if (chosen)
        ui_->TemplateLabel->setText(*chosen);
}

void TPedigreeToHTMLDlg::OutputBtnClick()
{
    const auto chosen = AskFileName(this, {.mode = FileRequest::Mode::Save,
                                           .folder = PathText(ReportsFolder),
                                           .filter = OutputFilter(),
                                           .defaultSuffix = QStringLiteral("htm")});
    // Cancelling empties the output name, and OK then refuses to go on; cancelling the template
    // question, by contrast, keeps the earlier template.
    ui_->OutputLabel->setText(chosen.value_or(QString()));
}

// Tests the output name first and then the template. Each failed test puts the focus on the button
// that can mend it and leaves the dialog open.
void TPedigreeToHTMLDlg::OKBtnClick()
{
    const QString output = ui_->OutputLabel->text();
    const QString page = ui_->TemplateLabel->text();
    if (output.isEmpty()) {
        ShowError(this, "No output file named.", 1127);
        ui_->OutputBtn->setFocus();
        return;
    }
    if (page == QLatin1String(kNoFileChosen) || !QFileInfo(page).isFile()) {
        ShowError(this, "No template file named.", 1157);
        ui_->TemplateBtn->setFocus();
        return;
    }
    HtmlPedigree pedigree(*subject_);
    // If this throws, accept() below is not reached and the dialog stays open.
    WritePedigreeHtml(PathBytes(page), PathBytes(output), pedigree);
    // The page stands; a placeholder whose number was not an integer is told.
    if (pedigree.ConversionErrors() > 0) {
        // Thrown inside its own guard so that the application's exception handler shows the text
        // while this method carries on to accept().
        RunGuarded(this, [&] {
            std::string message = Cp1252ToUtf8(pedigree.FirstConversionError());
            // Only the first error is quoted and the rest are counted: three errors add " (and 2
            // more in the template)", a single one adds nothing.
            if (pedigree.ConversionErrors() > 1)
                message += " (and " + std::to_string(pedigree.ConversionErrors() - 1) + " more in the template)";
            throw std::runtime_error(message);
        });
    }
    accept();
}

void TPedigreeToHTMLDlg::SettingsBtnClick()
{
    // Stores the label's text unchecked, so the marker for no file can be stored as well;
    // OKBtnClick tests the path when it is used.
    options_.SetText(kPedigreeSection, kTemplateValue, ui_->TemplateLabel->text());
}
