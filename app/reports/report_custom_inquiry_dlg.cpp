/*
 * Lists the animals of one sex that are inbred on a named ancestor. Inquiry1BtnClick looks the
 * name up, takes the sex from the buttons and writes the list through ViewTemporaryReport, while
 * the dialog stays open for the next inquiry. Apart from that, the form follows the application's
 * focus so that each browse button is enabled just while its name field is in use.
 */
#include "app/reports/report_custom_inquiry_dlg.h"

#include "app/common/form_clicks.h"
#include "app/common/form_defaults.h"
#include "app/common/message_boxes.h"
#include "app/common/progress_meter.h"
#include "app/record_editor/name_field_browse.h"
#include "app/record_editor/name_field_layout.h"
#include "app/report_viewer/temporary_report.h"
#include "app/reports/progress_meter_steps.h"
#include "app/reports/report_file_writer.h"
#include "model/breed_file.h"
#include "model/common_routines.h"
#include "model/dog.h"
#include "model/text_case.h"
#include "reports/inbred_descendants.h"
#include "reports/qt_text.h"
#include "ui_report_custom_inquiry_dlg.h"

#include <QApplication>

namespace {

constexpr int kInquiryNameLength = 50;
constexpr int kNotInDataSetHelp = 1112;

} // namespace

TReportCustomInquiryDlg::TReportCustomInquiryDlg(ProgramSettings& options, QWidget* owner)
    : FormDialog(owner), ui_(std::make_unique<Ui::ReportCustomInquiryDlg>()), options_(options)
{
    ui_->setupUi(this);
    LayoutNameField(ui_->Inq1NameField, kInquiryNameLength, ui_->Inq1NamePick, nullptr);
    LayoutNameField(ui_->Inq2NameField, kInquiryNameLength, ui_->Inq2NamePick, nullptr);
    ConnectHelpButton(ui_->HelpBtn);
    // Leaving a name field is accepted whatever it holds; the name is looked up when the inquiry
    // button is clicked.
    WatchNameField(Exits(), options_, ui_->Inq1NameField, ui_->Inq1NamePick,
                   [](QWidget*) { return ExitVerdict::Accepted; });
    WatchNameField(Exits(), options_, ui_->Inq2NameField, ui_->Inq2NamePick,
                   [](QWidget*) { return ExitVerdict::Accepted; });
    // This signal covers the whole application, so UpdateBrowseButtons has to sort out focus
    // changes in other windows itself.
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this,
                          Guard([this](QWidget*, QWidget* now) { UpdateBrowseButtons(now); }));
    connect(ui_->Inquiry1Btn, &QPushButton::clicked, this, Guard([this] { Inquiry1BtnClick(); }));
    connect(ui_->Inquiry2Btn, &QPushButton::clicked, this, Guard([this] { Inquiry1BtnClick(); }));
    connect(ui_->ExitBtn, &QPushButton::clicked, this, &QDialog::accept);
}

// The focus still moves while the widget base goes.
TReportCustomInquiryDlg::~TReportCustomInquiryDlg()
{
    // Qt would cut this connection by itself only in the QObject destructor, when ui_ is already
    // destroyed and UpdateBrowseButtons would still reach for it.
    disconnect(focusWatch_);
}

void TReportCustomInquiryDlg::RunCustomInquiry()
{
    exec();
}

void TReportCustomInquiryDlg::FormActivate()
{
    ApplyFormDefaults(this);
    ui_->Inq1NameField->setFocus(Qt::OtherFocusReason);
}

void TReportCustomInquiryDlg::UpdateBrowseButtons(QWidget* now)
{
    // now is null when the focus leaves the application. In that case, and for another window, the
    // buttons keep their state.
    if (now == nullptr || now->window() != this)
        return;
    // With no data set open, or one without names, there is nothing to browse and both buttons
    // stay disabled.
    const bool names = CurrentBreedFile && CurrentBreedFile->GetNumberOfNames() > 0;
    const std::pair<QLineEdit*, QPushButton*> pairs[] = {{ui_->Inq1NameField, ui_->Inq1NamePick},
                                                         {ui_->Inq2NameField, ui_->Inq2NamePick}};
    // A button keeps its state while it takes the focus from its field: the
    // field's exit opens the browser.
    for (const auto& [field, button] : pairs) {
        // When the focus goes from Inq1NameField to Inq1NamePick, that button is passed over and
        // stays enabled, while Inq2NamePick is disabled.
        if (now != button)
            button->setEnabled(names && now == field);
    }
}

void TReportCustomInquiryDlg::Inquiry1BtnClick()
{
    TDog ancestor(*CurrentBreedFile);
    // The lookup must succeed and also give a positive permanent ID, since the list is built from
    // that ID.
    if (!ancestor.RecallData(ToCp1252(ui_->Inq1NameField->text())) || ancestor.GetPermID() <= 0) {
        ShowMessage(this, {.kind = MessageKind::Warning,
                           .text = QStringLiteral("Animal in not data set."),
                           .buttons = QDialogButtonBox::Ok | QDialogButtonBox::Help,
                           .helpContext = kNotInDataSetHelp});
        ui_->Inq1NameField->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Shows the name as the data set holds it in place of what was typed.
    ui_->Inq1NameField->setText(FromCp1252(ancestor.GetName()));
    // The sex chosen here is that of the descendants to list, not of the ancestor. The word goes
    // into the texts and the letter to the search.
    const bool males = ui_->Inq1MaleBtn->isChecked();
    const std::string word = SexWords[males ? MalePlural : FemalePlural];
    const char letter = SexLetters[males ? MaleLetter : FemaleLetter];
    const std::string ancestorName = ancestor.GetNameAndTitle();
    const std::string caption = CapitalizeFirst(word) + " inbred on " + ancestorName;
    ViewTemporaryReport(parentWidget(), options_, FromCp1252(caption), [&](const QString& fileName) {
        WriteReportFile(options_, fileName, [&](ReportTarget& target) {
            TProgressMeter meter(this);
            ProgressMeterSteps progress(meter);
            const InbredDescendantsOutcome outcome =
                WriteInbredDescendants(*CurrentBreedFile, ancestor.GetPermID(), letter, target, progress, caption);
            // Takes the meter off the screen before one of the message boxes below opens.
            meter.hide();
            if (outcome.status == InbreedingStatus::Failed) {
                ShowMessage(this,
                            {.kind = MessageKind::Error,
                             .text = QStringLiteral("The Inbreeding Coefficient could not be calculated: the data set "
                                                    "could not be read, or there was not enough memory.\n"
                                                    "No list was made.")});
            } else if (outcome.status == InbreedingStatus::Ok && outcome.listed == 0) {
                ShowPlainMessage(this, FromCp1252("No " + word + " are inbred on " + ancestorName));
            }
            // True only when at least one animal was listed. A finished run with none gives false
            // after its message, and a status other than Ok or Failed gives false with no message.
            return outcome.status == InbreedingStatus::Ok && outcome.listed > 0;
        });
    });
    // Returns to the name, ready for another inquiry.
    ui_->Inq1NameField->setFocus(Qt::OtherFocusReason);
}
