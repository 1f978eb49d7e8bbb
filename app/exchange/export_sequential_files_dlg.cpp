/*
 * Carries the export's choices from the settings to the controls and from there to the exchange
 * core. StartBtnClick settles the focused field, asks for password and target, and lets
 * WriteAllFiles run the whole export inside the click handler, with this window as its progress
 * receiver. The progress calls pump events, so a Cancel click still arrives during the write.
 * reject() then only sets cancelled_, which the next progress call returns as false to the core.
 * StartBtnClick closes the window once the write has returned.
 */
#include "app/exchange/export_sequential_files_dlg.h"

#include "app/common/common_dialogs.h"
#include "app/common/date_field.h"
#include "app/common/form_clicks.h"
#include "app/common/form_defaults.h"
#include "app/common/form_fields.h"
#include "app/common/message_boxes.h"
#include "app/common/radio_group.h"
#include "app/common/restore_objects.h"
#include "app/common/save_settings_hint.h"
#include "app/exchange/open_data_set.h"
#include "app/exchange/sequential_file_password_dlg.h"
#include "app/settings/customization_code.h"
#include "app/settings/program_settings.h"
#include "model/breed_file.h"
#include "model/common_routines.h"
#include "model/customization_flags.h"
#include "reports/qt_text.h"
#include "ui_export_sequential_files_dlg.h"

#include <array>

namespace {

constexpr char kSequentialSection[] = "Sequential";
constexpr char kDate[] = "Date";
constexpr int kArchiveFailedHelp = 1128;
constexpr int kSaveDialogHelp = 3407;

// The check boxes with the settings value each keeps.
struct SequentialCheckValue {
    // The object name that findChild looks up, so it must be that of a check box in the form.
    const char* control;
    const char* value;
};
// LoadSettings and SettingsBtnClick both walk this table, so a row added here is loaded and saved
// alike. Choices() reads its boxes directly and needs its own line.
constexpr std::array<SequentialCheckValue, 4> kSequentialCheckBoxes = {{{"MicroChipCheckBox", "Microchip"},
                                                                        {"MakeZip", "Archive"},
                                                                        {"CommentsCheckBox", "Comments"},
                                                                        {"AddPassword", "Password"}}};

// What an emptied revision date becomes: 1 January 1980.
const STDate kEmptiedRevisionDate = EncodeDayNumber(1, 1, 1980, 0);

// A date that decodes to year 0 gives an empty text instead of a formatted one.
QString DateText(STDate date)
{
    DateParts parts;
    DecodeDayNumber(date, parts.day, parts.month, parts.year);
    if (parts.year == 0)
        return {};
    return FromCp1252(FormatDateByMask(parts, ShortDateMask, SystemDateLocale, false));
}

// kNoDate for an empty field; nothing for a text that is no date.
std::optional<STDate> FieldDate(const QLineEdit* field)
{
    const QString text = DateFieldText(field);
    if (text.isEmpty())
        return kNoDate;
    DateParts parts;
    if (!ReadDateByMask(ToCp1252(text), ShortDateMask, SystemDateLocale, parts))
        return std::nullopt;
    const STDate date = EncodeDayNumber(parts.day, parts.month, parts.year, 0);
    // A typed date that encodes to kNoDate is refused as well, since callers take that value for
    // an empty field.
    if (date == kNoDate)
        return std::nullopt;
    return date;
}

// Whole percent, rounded down: 1 of 3 gives 33. A total of 0 gives 0 instead of a division by
// zero, and the 64-bit product keeps large counts from overflowing.
int Percent(uint64_t done, uint64_t total)
{
    return total == 0 ? 0 : static_cast<int>(done * 100 / total);
}

} // namespace

TExportSequentialFilesDlg::TExportSequentialFilesDlg(ProgramSettings& options, QWidget* owner)
    : FormDialog(owner), ui_(std::make_unique<Ui::ExportSequentialFilesDlg>()), options_(options)
{
    ui_->setupUi(this);
    ConnectHelpButton(ui_->HelpBtn);
    ConnectLabelsAndFields(this);
    Exits().Watch(ui_->RevDate, [this](QWidget*) { return RevDateExit(); });
    Exits().AddQuietControl(ui_->CancelBtn);
    // toggled comes only when the state changes, so FormActivate sets the enabled state once more
    // after loading.
    connect(ui_->MakeZip, &QCheckBox::toggled, ui_->AddPassword, &QWidget::setEnabled);
    connect(ui_->StartBtn, &QPushButton::clicked, this, Guard([this] { StartBtnClick(); }));
    connect(ui_->SettingsBtn, &QPushButton::clicked, this, Guard([this] { SettingsBtnClick(); }));
    connect(ui_->CancelBtn, &QPushButton::clicked, this, &TExportSequentialFilesDlg::reject);
}

TExportSequentialFilesDlg::~TExportSequentialFilesDlg() = default;

void TExportSequentialFilesDlg::WriteSequentialFiles(bool fromSearch, bool anyInformation,
                                                     const SearchCriterion& criterion)
{
    setWindowTitle(DataSetCaption("Write Sequential Files from "));
    // Outside a search the criterion is reset, so that one kept from an earlier search does not
    // filter this export.
    criterion_ = fromSearch ? criterion : SearchCriterion{};
    anyInformation_ = anyInformation;
    exec();
}

void TExportSequentialFilesDlg::FormActivate()
{
    ApplyFormDefaults(this);
    SetSaveHint(*ui_->SettingsBtn, options_);
    SetDatePictureMask(ui_->RevDate, ShortDateMask);
    // Has to come before AddPassword is enabled or disabled below, because that follows the loaded
    // state of MakeZip.
    LoadSettings();
    ApplyEnterKeyOption(options_, ui_->StartBtn);
    // StartBtnClick hides these controls and shows the progress panels. Putting all back here lets
    // the same window be shown again, with its meters at zero.
    for (QWidget* button : {ui_->HelpBtn, ui_->StartBtn, ui_->SettingsBtn, ui_->CancelBtn})
        button->show();
    for (QProgressBar* meter : {ui_->Progress_Monitor, ui_->Archive_Monitor, ui_->Archive_Monitor2})
        meter->setValue(0);
    ui_->ProgressPanel->hide();
    ui_->ArchivePanel->hide();
    ui_->InputPanel->show();
    ui_->AddPassword->setEnabled(ui_->MakeZip->isChecked());
    ui_->RevDate->setFocus();
}

void TExportSequentialFilesDlg::LoadSettings()
{
    SetRadioGroupIndex(*ui_->SortType, options_.Int(kSequentialSection, "Sort"));
    ui_->RevDate->setText(DateText(options_.Int(kSequentialSection, kDate)));
    for (const SequentialCheckValue& check : kSequentialCheckBoxes)
        findChild<QCheckBox*>(check.control)->setChecked(options_.Bool(kSequentialSection, check.value));
}

void TExportSequentialFilesDlg::SettingsBtnClick()
{
    // When the focused field does not complete, none of the values is stored, so the section is
    // never half updated by a refused date.
    if (!Exits().CompleteFocusedField(ui_->SettingsBtn))
        return;
    options_.SetInt(kSequentialSection, "Sort", RadioGroupIndex(*ui_->SortType));
    options_.SetInt(kSequentialSection, kDate, FieldDate(ui_->RevDate).value_or(kNoDate));
    for (const SequentialCheckValue& check : kSequentialCheckBoxes)
        options_.SetBool(kSequentialSection, check.value, findChild<QCheckBox*>(check.control)->isChecked());
}

// A text that is no date is refused with a warning. An empty field is accepted, but its text is
// replaced by the fixed date, so the user sees the limit that will apply.
ExitVerdict TExportSequentialFilesDlg::RevDateExit()
{
    const std::optional<STDate> date = FieldDate(ui_->RevDate);
    if (!date) {
        ShowMessage(this, {.kind = MessageKind::Warning,
                           .text = DateFieldText(ui_->RevDate).trimmed() + QStringLiteral(" is not a valid date.")});
        return ExitVerdict::Refused;
    }
    if (*date == kNoDate)
        ui_->RevDate->setText(DateText(kEmptiedRevisionDate));
    return ExitVerdict::Accepted;
}

// Reads the controls at the moment of the call. The password and the update flag line are not
// among them; WriteAllFiles adds both.
SequentialExportChoices TExportSequentialFilesDlg::Choices() const
{
    SequentialExportChoices choices;
    // The cast relies on the radio buttons standing in the order of WalkOrder's values, as does
    // the "Sort" setting, which stores the same index.
    choices.order = static_cast<WalkOrder>(RadioGroupIndex(*ui_->SortType));
    choices.earliestRevision = FieldDate(ui_->RevDate).value_or(kNoDate);
    choices.records.microchip = ui_->MicroChipCheckBox->isChecked();
    choices.records.comments = ui_->CommentsCheckBox->isChecked();
    choices.criterion = criterion_;
    choices.anyInformation = anyInformation_;
    choices.archive = ui_->MakeZip->isChecked();
    return choices;
}

void TExportSequentialFilesDlg::StartBtnClick()
{
    // The date field may still hold the focus, for instance when Enter triggers the button, so its
    // check is completed before anything is asked or written.
    if (!Exits().CompleteFocusedField(ui_->StartBtn))
        return;
    const bool archive = ui_->MakeZip->isChecked();
    std::string password;
    // AddPassword can stay checked while it is disabled, so MakeZip has to be tested too.
    if (archive && ui_->AddPassword->isChecked()) {
        TSequentialFilePasswordDlg asker(this);
        password = asker.GetPassword(false);
    }
    // An archive saved under a bare name gets ".zip": as "x.DA1" the import
    // would take it for a loose set.
    const std::optional<QString> target =
        AskFileName(this, {.mode = FileRequest::Mode::Save,
                           .caption = archive ? QStringLiteral("Save Sequential File Archive")
                                              : QStringLiteral("Save Sequential Files"),
                           .folder = PathText(UserDataFolder),
                           .filter = archive ? QStringLiteral("Compressed Files (*.ZIP *.zip)")
                                             : QStringLiteral("Sequential Files (*.DA1 *.da1)"),
                           .defaultSuffix = archive ? QStringLiteral("zip") : QStringLiteral("DA1"),
                           .helpContext = kSaveDialogHelp});
    if (target) {
        // Cancel stays visible, as it has to stop the running export. Hiding the input panel keeps
        // the choices from being changed meanwhile.
        for (QWidget* hidden :
             std::initializer_list<QWidget*>{ui_->HelpBtn, ui_->StartBtn, ui_->SettingsBtn, ui_->InputPanel})
            hidden->hide();
        ui_->ProgressPanel->show();
        ui_->ArchivePanel->setVisible(archive);
        WriteAllFiles(PathBytes(*target), std::move(password));
        // During the write reject() only noted the wish to stop, so the window is closed here,
        // after the core has let go of it.
        if (cancelled_) {
            QDialog::reject();
            return;
        }
    }
    // Reached after a finished write, after an archive failure already reported, and when no
    // target was chosen.
    accept();
}

void TExportSequentialFilesDlg::WriteAllFiles(const std::string& target, std::string password)
{
    TmtCursorRestore cursor;
    QGuiApplication::changeOverrideCursor(Qt::WaitCursor);
    SequentialExportChoices choices = Choices();
    choices.password = std::move(password);
    // Only a loose set under a customization code with this flag gets the line, which holds
    // today's date in the long mask. In other cases it keeps its default.
    if (!choices.archive && FlagsContain(kCustomUpdateFlagFile, options_.CustomizationCode())) {
        DateParts today;
        DecodeDayNumber(TodayDayNumber(), today.day, today.month, today.year);
        choices.updateFlagLine = FormatDateByMask(today, LongDateMask, SystemDateLocale, true);
    }
    // Set before the core is called, so that a Cancel from the first pumped event counts as a
    // stop. cancelled_ is cleared because a value left from an earlier run would end this one at
    // its first progress call.
    writing_ = true;
    cancelled_ = false;
    SequentialExportOutcome outcome = SequentialExportOutcome::Cancelled;
    try {
        // Loose records report through the ExchangeProgress base of this object, the packing
        // through the lambda. Both return false after Cancel.
        outcome = WriteSequentialSet(OpenDataSet(), target, choices, *this,
                                     [this](const ZipProgress& progress) { return ArchiveProgress(progress); });
    } catch (...) {
        // Without this reset a failed export would leave a window that cannot be closed, since
        // reject() would go on merely setting cancelled_.
        writing_ = false;
        throw;
    }
    writing_ = false;
    if (outcome == SequentialExportOutcome::ArchiveFailed)
        ShowMessage(this, {.kind = MessageKind::Error,
                           .text = QString::fromLatin1(kArchiveFailedMessage),
                           .buttons = QDialogButtonBox::Ok | QDialogButtonBox::Help,
                           .helpContext = kArchiveFailedHelp});
}

// Escape and the title bar's close button come through here as well, so neither can close the
// window while the core still reports to it.
void TExportSequentialFilesDlg::reject()
{
    if (writing_) {
        cancelled_ = true;
        return;
    }
    QDialog::reject();
}

void TExportSequentialFilesDlg::ShowMeter1(std::string_view, int32_t total)
{
    total_ = total;
}

// This window has no meter for the second level of progress.
void TExportSequentialFilesDlg::ShowMeter2(std::string_view, int32_t) {}

// With a total of 250, position 50 shows 20 percent. Negative numbers are raised to 0 before the
// cast, which would otherwise turn them into huge unsigned ones. The events are pumped before
// cancelled_ is read, so a click waiting in the queue takes effect at once.
bool TExportSequentialFilesDlg::SetPosition1(int32_t position)
{
    ui_->Progress_Monitor->setValue(
        Percent(static_cast<uint64_t>(std::max(position, 0)), static_cast<uint64_t>(std::max(total_, 0))));
    pump_.Pump();
    return !cancelled_;
}

bool TExportSequentialFilesDlg::SetPosition2(int32_t)
{
    return !cancelled_;
}

// The first meter follows the current member, the second the whole archive: 30 of 60 and 30 of 120
// show 50 and 25 percent.
bool TExportSequentialFilesDlg::ArchiveProgress(const ZipProgress& progress)
{
    ui_->Archive_Monitor->setValue(Percent(progress.memberDone, progress.memberSize));
    ui_->Archive_Monitor2->setValue(Percent(progress.allDone, progress.allSize));
    pump_.Pump();
    return !cancelled_;
}
