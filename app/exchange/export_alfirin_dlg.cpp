/*
 * Connects the export options on the form with the program settings and with the export core.
 * Activation fills the texts and lists that depend on the data set and then loads the stored
 * choices into the controls. From there Choices is the one reading of the controls as an
 * AlfirinSettings value, used by the export and, for the custom data fields, by saving.
 * RunAlfirinExport goes from the dialog to the file name and on to the writing, and stops with
 * false at the first refusal.
 */
#include "app/exchange/export_alfirin_dlg.h"

#include "app/common/common_dialogs.h"
#include "app/common/form_clicks.h"
#include "app/common/form_defaults.h"
#include "app/common/form_fields.h"
#include "app/common/radio_group.h"
#include "app/common/save_settings_hint.h"
#include "app/exchange/exchange_progress_window.h"
#include "app/settings/program_settings.h"
#include "exchange/alfirin/alfirin_export.h"
#include "model/breed_file.h"
#include "model/common_routines.h"
#include "reports/qt_text.h"
#include "ui_export_alfirin_dlg.h"

#include <QComboBox>

#include <array>

namespace {

constexpr char kSection[] = "Alfirin";
constexpr char kWordSize[] = "WordSize";
// The position in this array ties a settings value to a list: entry 0 belongs to CustomData1 and
// entry 3 to CustomData4. LoadSettings and Choices keep the same order.
constexpr std::array<const char*, kAlfirinExtraFields> kDataValues = {"Data 1", "Data 2", "Data 3", "Data 4"};

// Each radio group and each check box with the settings value it keeps.
struct ControlValue {
    // Must equal the widget's object name in the form, because findChild looks it up at run time
    // and its result is used without a null test.
    const char* control;
    const char* value;
};
constexpr ControlValue kRadioGroups[] = {
    {"SortType", "Sort"}, {"ExportType", "Export"}, {"DateFormat", "Date"}, {"RegNoFormat", "RegNo"}};
// The second name is the key in the stored settings and need not match the control, as with
// UseDual and "AddAlternate". Renaming a key would cut users off from the value they saved.
constexpr ControlValue kCheckBoxes[] = {{"UseAKC", "AddAKC"},
                                        {"UseOriginal", "AddOriginal"},
                                        {"UseDual", "AddAlternate"},
                                        {"NoApostrophe", "NoApostrophy"}};

} // namespace

TExportAlfirinDlg::TExportAlfirinDlg(ProgramSettings& options, Breed_File& file, QWidget* owner)
    : FormDialog(owner), ui_(std::make_unique<Ui::ExportAlfirinDlg>()), options_(options), file_(file)
{
    ui_->setupUi(this);
    AddRangeToHint(ui_->WordSize);
    ConnectHelpButton(ui_->HelpBtn);
    ConnectLabelsAndFields(this);
    connect(ui_->OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui_->SettingsBtn, &QPushButton::clicked, this, Guard([this] { SettingsBtnClick(); }));
}

TExportAlfirinDlg::~TExportAlfirinDlg() = default;

void TExportAlfirinDlg::FormActivate()
{
    ApplyFormDefaults(this);
    ApplyEnterKeyOption(options_, ui_->OKBtn);
    setWindowTitle(QStringLiteral("Export Data in Alfrn Format from ") + FromCp1252(file_.GetBreedFullName()) +
                   QStringLiteral(" data set"));
    ui_->UseAKC->setText(QStringLiteral("Use ") + FromCp1252(file_.GetThisKennelClub()) + QStringLiteral(" Number"));
    ui_->DateFormat0->setText(QStringLiteral("Short Date ") + FromCp1252(ShortDateMask));
    ui_->DateFormat1->setText(QStringLiteral("Long Date ") + FromCp1252(LongDateMask));
    ui_->UseDual->setVisible(file_.IsDualReg());
    // "(none)" takes index 0, so the index of every other entry is its medical heading number,
    // starting at 1. The settings and customData store that index directly.
    QStringList headings{QStringLiteral("(none)")};
    for (int heading = 1; heading <= kMedicalHeadings; ++heading)
        headings << FromCp1252(file_.GetMedHeading(heading));
    for (QComboBox* list : {ui_->CustomData1, ui_->CustomData2, ui_->CustomData3, ui_->CustomData4}) {
        // The form can be activated more than once; without clearing, the headings would be
        // appended again.
        list->clear();
        list->addItems(headings);
    }
    SetSaveHint(*ui_->SettingsBtn, options_);
    // Comes after the lists are filled, since the stored indexes are checked against the number of
    // items.
    LoadSettings();
}

void TExportAlfirinDlg::LoadSettings()
{
    for (const ControlValue& radio : kRadioGroups)
        SetRadioGroupIndex(*findChild<QWidget*>(radio.control), options_.Int(kSection, radio.value));
    for (const ControlValue& check : kCheckBoxes)
        findChild<QCheckBox*>(check.control)->setChecked(options_.Bool(kSection, check.value));
    ui_->WordSize->setValue(options_.Int(kSection, kWordSize));
    const std::array<QComboBox*, kAlfirinExtraFields> lists = {ui_->CustomData1, ui_->CustomData2, ui_->CustomData3,
                                                               ui_->CustomData4};
    for (std::size_t field = 0; field < lists.size(); ++field) {
        const int item = options_.Int(kSection, kDataValues[field]);
        // A stored index that does not fit the list falls back to "(none)". With 5 items, 4 is
        // kept while 5 and -1 become 0.
        lists[field]->setCurrentIndex(item >= 0 && item < lists[field]->count() ? item : 0);
    }
}

// Mirrors LoadSettings through the same tables, so a control added to a table is both loaded and
// saved. It takes the current state of the controls and leaves the dialog open.
void TExportAlfirinDlg::SettingsBtnClick()
{
    for (const ControlValue& radio : kRadioGroups)
        options_.SetInt(kSection, radio.value, RadioGroupIndex(*findChild<QWidget*>(radio.control)));
    for (const ControlValue& check : kCheckBoxes)
        options_.SetBool(kSection, check.value, findChild<QCheckBox*>(check.control)->isChecked());
    options_.SetInt(kSection, kWordSize, ui_->WordSize->value());
    const AlfirinSettings choices = Choices();
    for (std::size_t field = 0; field < kDataValues.size(); ++field)
        options_.SetInt(kSection, kDataValues[field], choices.customData[field]);
}

AlfirinSettings TExportAlfirinDlg::Choices() const
{
    AlfirinSettings choices;
    // The casts take the button's index in its group as the enumerator's value, so the order of
    // the buttons and the enumeration must change together.
    choices.sortType = static_cast<AlfirinSort>(RadioGroupIndex(*ui_->SortType));
    choices.exportType = static_cast<AlfirinHost>(RadioGroupIndex(*ui_->ExportType));
    choices.dateFormat = static_cast<AlfirinDateFormat>(RadioGroupIndex(*ui_->DateFormat));
    choices.regNoFormat = static_cast<AlfirinRegNoFormat>(RadioGroupIndex(*ui_->RegNoFormat));
    choices.useAKC = ui_->UseAKC->isChecked();
    choices.useOriginal = ui_->UseOriginal->isChecked();
    choices.useDual = ui_->UseDual->isChecked();
    choices.noApostrophe = ui_->NoApostrophe->isChecked();
    choices.wordSize = ui_->WordSize->value();
    choices.customData = {ui_->CustomData1->currentIndex(), ui_->CustomData2->currentIndex(),
                          ui_->CustomData3->currentIndex(), ui_->CustomData4->currentIndex()};
    return choices;
}

bool TExportAlfirinDlg::RunAlfirinExport()
{
    if (exec() != QDialog::Accepted)
        return false;
    // The controls keep their state after exec returns, so the choices can still be read from the
    // closed dialog.
    const AlfirinSettings choices = Choices();
    QWidget* owner = parentWidget();
    const std::optional<QString> chosen =
        AskFileName(owner, {.mode = FileRequest::Mode::Save,
                            .folder = PathText(UserDataFolder),
                            .filter = QStringLiteral("Alfirin Database (*.dbw *.brw *.bxw *.ixw *.kxw)")});
    // Cancelling the file dialog gives the same false as cancelling the options, and nothing has
    // been written at this point.
    if (!chosen)
        return false;
    ExchangeProgressWindow progress(owner, windowTitle());
    // The one chosen name is turned into the names of the whole set before the core is called.
    return WriteAlfirinFiles(file_, choices, AlfirinFileNames(PathBytes(*chosen)), progress);
}
