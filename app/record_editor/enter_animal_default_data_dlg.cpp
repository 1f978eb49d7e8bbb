/*
 * Asks in a modal form for one default for the animals entered next, a date or a reliability code.
 * ShowDefaults chooses the visible field from the menu item's tag and blocks in exec(); done()
 * then reads both fields, so the values are ready when ShowDefaults returns. studBook_ must be set
 * before exec(), because the date field's exit check depends on it.
 */
#include "app/record_editor/enter_animal_default_data_dlg.h"

#include "app/common/form_clicks.h"
#include "app/common/form_defaults.h"
#include "app/common/form_fields.h"
#include "app/common/message_boxes.h"
#include "app/record_editor/animal_entry_checks.h"
#include "app/record_editor/entry_defaults.h"
#include "model/breed_file.h"
#include "model/text_basics.h"
#include "reports/qt_text.h"
#include "ui_enter_animal_default_data_dlg.h"

#include <QAction>

TEnterAnimalDefaultDataDlg::TEnterAnimalDefaultDataDlg(ProgramSettings& options, QWidget* owner)
    : FormDialog(owner), ui_(std::make_unique<Ui::EnterAnimalDefaultDataDlg>()), options_(options)
{
    ui_->setupUi(this);
    AddRangeToHint(ui_->DataReliabField);
    ConnectHelpButton(ui_->HelpBtn);
    ConnectLabelsAndFields(this);
    Exits().Watch(ui_->DfltDateField, [this](QWidget*) { return DateFieldExit(); });
    Exits().AddQuietControl(ui_->CancelBtn);
    // OK accepts only when CompleteFocusedField returns true. Cancel goes straight to reject(),
    // which still ends in done().
    connect(ui_->OKBtn, &QPushButton::clicked, this, Guard([this] {
                if (Exits().CompleteFocusedField(ui_->OKBtn))
                    accept();
            }));
    connect(ui_->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TEnterAnimalDefaultDataDlg::~TEnterAnimalDefaultDataDlg() = default;

void TEnterAnimalDefaultDataDlg::ShowDefaults(const QAction& item)
{
    const int tag = item.data().toInt();
    studBook_ = tag == kStudBookTag;
    ui_->DfltDateFieldLabel1->setText(studBook_ ? QStringLiteral("Date of Stud Book for Entries:")
                                                : QStringLiteral("Date of Gazette for ") + item.text() +
                                                      QStringLiteral(" Entries:"));
    // done() reads both fields, the hidden one too, so a value left from an earlier showing must
    // go first.
    ClearFormFields(this);
    // The hidden reliability field stays 0: a date source gives no reliability of its own.
    const bool otherSources = tag == kOtherSourcesTag;
    for (QWidget* date : std::initializer_list<QWidget*>{ui_->DfltDateField, ui_->DfltDateFieldLabel1}) {
        date->setVisible(!otherSources);
    }
    for (QWidget* reliability : std::initializer_list<QWidget*>{ui_->DataReliabField, ui_->DataReliabFieldLabel}) {
        reliability->setVisible(otherSources);
    }
    exec();
}

void TEnterAnimalDefaultDataDlg::FormActivate()
{
    ApplyFormDefaults(this);
    ApplyEnterKeyOption(options_, ui_->OKBtn);
    // isHidden() tells whether the field itself was hidden, even if the window is not on screen
    // yet; isVisible() would also depend on the window.
    QWidget* first = ui_->DfltDateField->isHidden() ? static_cast<QWidget*>(ui_->DataReliabField) : ui_->DfltDateField;
    first->setFocus(Qt::OtherFocusReason);
}

ExitVerdict TEnterAnimalDefaultDataDlg::DateFieldExit()
{
    const std::string typed(TrimText(ToCp1252(ui_->DfltDateField->text())));
    if (typed.empty())
        return ExitVerdict::Accepted;
    // The flag is true only for a stud-book date in an AKC data set; gazette dates pass false.
    const PublicationEntry entry = ReadPublicationField(typed, studBook_ && !CurrentBreedFile->IsAKCChanged());
    // The field takes the reader's text even when the date is then refused.
    ui_->DfltDateField->setText(FromCp1252(entry.shown));
    if (!entry.error)
        return ExitVerdict::Accepted;
    ShowMessage(this, entry.error->box);
    return ExitVerdict::Refused;
}

// OK and Cancel alike. A date that cannot be read gives no date.
void TEnterAnimalDefaultDataDlg::done(int result)
{
    defaultReliability_ = static_cast<uint8_t>(ui_->DataReliabField->value());
    defaultDate_ = kPubDateNone;
    ShortDateStr_To_PubDate(defaultDate_, ToCp1252(ui_->DfltDateField->text()));
    // Both values are stored before the base call closes the dialog.
    FormDialog::done(result);
}
