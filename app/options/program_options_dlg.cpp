/*
 * Keeps the program's settings in memory for the dialog's whole life and lets the user edit them.
 * The flow is a loop: LoadSettings fills settings_ from the store, FormActivate copies it into
 * controls and working members, and OK copies these back, applies and saves. Cancel reads the
 * store again instead. Fonts, colors and the customization code wait in members until OK, while
 * the country menu waits in its list widget. Pages are numbered from 1 and tabs from 0, and the
 * conversions between them assume that the tabs stand in page order.
 */
#include "app/options/program_options_dlg.h"

#include "app/common/common_dialogs.h"
#include "app/common/form_clicks.h"
#include "app/common/form_defaults.h"
#include "app/common/form_fields.h"
#include "app/common/message_boxes.h"
#include "app/common/radio_group.h"
#include "app/common/restore_objects.h"
#include "app/common/save_program_settings.h"
#include "app/common/settings_globals.h"
#include "app/help/help_window.h"
#include "app/options/country_list.h"
#include "app/options/option_folders.h"
#include "app/settings/customization_code.h"
#include "app/settings/font_style_text.h"
#include "model/color_ref.h"
#include "model/customization_flags.h"
#include "ui_program_options_dlg.h"

#include <QDir>
#include <QMouseEvent>

#include <cmath>
#include <vector>

namespace {

// A page's help context is this base plus 100 for each page number. Numbers start at 1, so the
// first page has 28200 and the second 28300.
constexpr int kNotebookHelpBase = 28100;
constexpr int kHelpContextsPerPage = 100;

// Page 1 is tab 0. Hidden tabs keep their index in a QTabWidget, so this holds whatever pages are
// visible.
int TabIndex(OptionsPage page)
{
    return static_cast<int>(page) - 1;
}

// The settings that a check box, a number field or a text field holds as it is.
struct CheckSetting {
    QCheckBox* box;
    const char* section;
    const char* name;
};
struct NumberSetting {
    QSpinBox* field;
    const char* section;
    const char* name;
};
struct TextSetting {
    QLineEdit* edit;
    const char* section;
    const char* name;
};

// FillControls and StoreControls both go through this table, so a check box is read from and
// written to the same key. A new one needs a line here and nothing in either method.
std::vector<CheckSetting> CheckSettings(const Ui::ProgramOptionsDlg& ui)
{
    return {{ui.ExitOnCR, "Options", "Exit on CR"},
            {ui.SaveCurrent, "Options", "Save Settings"},
            {ui.SaveRegardless, "Options", "Save Always"},
            {ui.AutoBackupCheck, "Options", "Auto Backup Files"},
            {ui.TitleEntryOrder, "Options", "Title Entry Order"},
            {ui.HelpHints, "Help", "Help Hints"},
            {ui.TitleButtons, "Help", "Button Titles"}};
}

// QSpinBox limits a value to its own range. A setting outside that range is shown at the nearest
// limit, and OK then stores the limit.
std::vector<NumberSetting> NumberSettings(const Ui::ProgramOptionsDlg& ui)
{
    return {{ui.EpochField, "Dates", "Epoch"},
            {ui.COIGenerations, "Options", "COI Generations"},
            {ui.ScreenGenerations, "Options", "Display Generations"},
            {ui.BackupCount, "Options", "Backup File Count"}};
}

// The backup and report folders are left out because OKBtnClick has to complete them with
// FolderFromField before they are stored.
std::vector<TextSetting> TextSettings(const Ui::ProgramOptionsDlg& ui)
{
    return {{ui.MainPicturenameEdit, "Options", "Picture Name"},
            {ui.HeaderFileNameEdit, kCustomizationSection, "Header File Name"},
            {ui.DelimitedFileNameEdit, kCustomizationSection, "Delimited File Name"}};
}

QColor ColorFromSetting(int colorRef)
{
    const RgbColor rgb = RgbFromColorRef(colorRef);
    return {rgb.red, rgb.green, rgb.blue};
}

// QColor gives its components as int, but within 0 to 255, so the casts lose nothing. Transparency
// is not kept.
int ColorSetting(const QColor& color)
{
    return ColorRefFromRgb(
        {static_cast<uint8_t>(color.red()), static_cast<uint8_t>(color.green()), static_cast<uint8_t>(color.blue())});
}

// The screen font keeps italic and nothing else of a style.
QFont ScreenFontChoice(QFont font)
{
    font.setBold(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

} // namespace

// `store` and `legacyFileName` are moved into members because the settings are loaded again on
// Cancel and saved on OK and at destruction, long after the constructor has returned.
TProgramOptionsDlg::TProgramOptionsDlg(QWidget* owner, SettingsOpener store, std::string legacyFileName)
    : FormDialog(owner), ui_(std::make_unique<Ui::ProgramOptionsDlg>()), store_(std::move(store)),
      legacyFileName_(std::move(legacyFileName)), settings_(StartFoldersFromGlobals())
{
    ui_->setupUi(this);
    ConnectLabelsAndFields(this);
    // Mouse events of a list arrive at its viewport, not at the list itself, so the filters for
    // the two lists are installed there.
    ui_->OptionsNoteBook->tabBar()->installEventFilter(this);
    ui_->AllCountriesList->viewport()->installEventFilter(this);
    ui_->ActiveCountriesList->viewport()->installEventFilter(this);

    connect(ui_->OKBtn, &QPushButton::clicked, this, Guard([this] { OKBtnClick(); }));
    connect(ui_->CancelBtn, &QPushButton::clicked, this, &TProgramOptionsDlg::reject);
    ConnectHelpButton(ui_->HelpBtn);
    connect(ui_->OptionsNoteBook, &QTabWidget::currentChanged, this,
            Guard([this](int index) { OptionsNoteBookPageChange(index); }));
    Exits().AddQuietControl(ui_->CancelBtn);
    // Leaving the code field is accepted whatever it holds; Custom1Exit just takes over the code
    // and updates the pages that depend on it.
    Exits().Watch(ui_->Custom1, [this](QWidget*) {
        Custom1Exit();
        return ExitVerdict::Accepted;
    });

    connect(ui_->MainPicturenameBrowse, &QToolButton::clicked, this, Guard([this] { BrowseForPicture(); }));
    // The button's tool tip serves as the caption of the folder dialog.
    connect(ui_->ReportDirectoryBrowse, &QToolButton::clicked, this,
            Guard([this] { BrowseForFolder(ui_->ReportDirectoryEdit, ui_->ReportDirectoryBrowse->toolTip()); }));
    connect(ui_->BackupDirectoryBrowse, &QToolButton::clicked, this,
            Guard([this] { BrowseForFolder(ui_->BackupDirectoryEdit, ui_->BackupDirectoryBrowse->toolTip()); }));
    connect(ui_->HeaderFileNameBrowse, &QToolButton::clicked, this,
            Guard([this] { BrowseForFile(ui_->HeaderFileNameEdit, ui_->HeaderFileNameLabel->text()); }));
    connect(ui_->DelimitedFileNameBrowse, &QToolButton::clicked, this,
            Guard([this] { BrowseForFile(ui_->DelimitedFileNameEdit, ui_->DelimitedFileNameLabel->text()); }));

    connect(ui_->ScreenFontBtn, &QPushButton::clicked, this, Guard([this] { ScreenFontBtnClick(); }));
    // The font member is passed by reference, so one handler serves both report fonts and changes
    // the right one.
    connect(ui_->ScreenReportBtn, &QPushButton::clicked, this,
            Guard([this] { ReportFontBtnClick(reportScreenFont_, true, ui_->ScreenReportBtn); }));
    connect(ui_->PrinterReportBtn, &QPushButton::clicked, this,
            Guard([this] { ReportFontBtnClick(reportPrinterFont_, false, ui_->PrinterReportBtn); }));
    connect(ui_->PedigreeHeadingBtn, &QPushButton::clicked, this,
            Guard([this] { PedigreeFontBtnClick(pedigreeHeadFont_, pedigreeHeadColor_, ui_->PedigreeHeadingBtn); }));
    connect(ui_->PedigreeBodyBtn, &QPushButton::clicked, this,
            Guard([this] { PedigreeFontBtnClick(pedigreeBodyFont_, pedigreeBodyColor_, ui_->PedigreeBodyBtn); }));

    connect(ui_->AddBtn, &QPushButton::clicked, this, Guard([this] { AddBtnClick(); }));
    connect(ui_->AllCountriesList, &QListWidget::itemDoubleClicked, this, Guard([this] { AddBtnClick(); }));
    connect(ui_->RemoveBtn, &QPushButton::clicked, this, Guard([this] { RemoveBtnClick(); }));
    connect(ui_->ActiveCountriesList, &QListWidget::itemDoubleClicked, this, Guard([this] { RemoveBtnClick(); }));
    connect(ui_->MoveUpBtn, &QPushButton::clicked, this, Guard([this] { MoveBtnClick(-1); }));
    connect(ui_->MoveDownBtn, &QPushButton::clicked, this, Guard([this] { MoveBtnClick(1); }));
    connect(ui_->NotListedBtn, &QPushButton::clicked, this, Guard([this] { NotListedBtnClick(); }));
    for (QListWidget* list : {ui_->AllCountriesList, ui_->ActiveCountriesList}) {
        // What the buttons allow depends on both selections and both text fields, so a change in
        // any of the four works out all the states again.
        connect(list, &QListWidget::itemSelectionChanged, this, Guard([this] { UpdateCountryButtons(); }));
    }
    for (QLineEdit* field : {ui_->CountryName, ui_->CountryAbbrev}) {
        connect(field, &QLineEdit::textChanged, this, Guard([this] { UpdateCountryButtons(); }));
    }

    // FormCreate
    RunGuarded(this, [this] {
        // Settings come first, because the wording is chosen from the customization code they
        // hold.
        LoadSettings();
        SetSexWording();
    });
}

// Saves settings_ as it stands at the end of the dialog's life, in addition to the save on OK. It
// runs guarded because an exception that left a destructor would end the program.
TProgramOptionsDlg::~TProgramOptionsDlg()
{
    // FormDestroy
    RunGuarded(this, [this] { SaveProgramSettings(this, settings_, store_); });
}

void TProgramOptionsDlg::LoadSettings()
{
    // Every value starts from its default, so that one the store lacks does not
    // keep what this run made of it.
    settings_.ResetToDefaults();
    // Failures do not stop the load: failed sections and a legacy error are reported, and whatever
    // settings_ then holds is still applied to the globals below.
    const SettingsLoadResult result = LoadProgramSettings(settings_, store_, legacyFileName_);
    for (const QString& section : result.failedSections)
        ReportRegistryWriteFailure(this, section);
    if (!result.legacyError.isEmpty())
        ShowMessage(this, {.kind = MessageKind::Error, .text = result.legacyError});
    ApplySettingsToGlobals(settings_);
}

// The :: is needed to reach the free function; the bare name would find this method, which takes
// no argument.
void TProgramOptionsDlg::SetSexWording()
{
    ::SetSexWording(settings_.CustomizationCode());
}

void TProgramOptionsDlg::ShowOptions()
{
    const quint64 code = settings_.CustomizationCode();
    // Visibility follows the stored code whenever the options are opened. A Customization page
    // that was revealed by the mouse, but given no code, is hidden again here.
    SetPageVisible(OptionsPage::Customization, code != 0);
    SetPageVisible(OptionsPage::CertificateFile, FlagsContain(kCustomDelimitedFile, code));
    // The dialog remembers its last page. If that page lies beyond Countries and Customization is
    // hidden, the dialog opens on Settings instead.
    if (!PageVisible(OptionsPage::Customization) && CurrentPage() > OptionsPage::Countries) {
        SetCurrentPage(OptionsPage::Settings);
    }
    exec();
}

void TProgramOptionsDlg::FormActivate()
{
    // Filling comes first: the captions below are built from the font members that FillControls
    // copies out of settings_.
    FillControls();
    ApplyFormDefaults(this);
    RefreshFontCaptions();
    // Set here as well as on a page change, since currentChanged is not emitted when the dialog
    // opens on the page it already had.
    SetHelpContext(ui_->OptionsNoteBook, kNotebookHelpBase + kHelpContextsPerPage * static_cast<int>(CurrentPage()));
    UpdateCountryButtons();
    ui_->OKBtn->setFocus();
    ApplyEnterKeyOption(settings_, ui_->OKBtn);
}

// Copies settings_ into controls and working members and overwrites what they held. Apart from the
// folders and the code, which OKBtnClick stores itself, each value read here has its counterpart
// in StoreControls; one added here alone would be shown but not saved.
void TProgramOptionsDlg::FillControls()
{
    for (const CheckSetting& check : CheckSettings(*ui_))
        check.box->setChecked(settings_.Bool(check.section, check.name));
    for (const NumberSetting& number : NumberSettings(*ui_)) {
        number.field->setValue(settings_.Int(number.section, number.name));
    }
    for (const TextSetting& text : TextSettings(*ui_))
        text.edit->setText(settings_.Text(text.section, text.name));
    ui_->BackupDirectoryEdit->setText(settings_.Text("Options", "Backup Directory"));
    ui_->ReportDirectoryEdit->setText(settings_.Text("Options", "Report Directory"));
    SetRadioGroupIndex(*ui_->TextCaseChange, settings_.Int("Options", "Name Capitalization"));
    SetRadioGroupIndex(*ui_->PedigreeColors, settings_.Int("Options", "Display Pedigree Colors"));
    // Stored in milliseconds and shown in seconds: 2500 becomes 2.5.
    ui_->HintDelay->setValue(settings_.Int("Help", "Help Delay") / 1000.0);

    // The font buttons change these copies, not settings_, so Cancel has no font to undo there.
    screenFont_ = settings_.Font(kScreenFont);
    ui_->ScreenFontBtn->setFont(screenFont_);
    reportScreenFont_ = settings_.Font(kReportScreenFont);
    reportPrinterFont_ = settings_.Font(kReportPrinterFont);
    pedigreeHeadFont_ = settings_.Font(kPedigreeHeadFont);
    pedigreeBodyFont_ = settings_.Font(kPedigreeBodyFont);
    pedigreeHeadColor_ = ColorFromSetting(settings_.Int("Pedigree", "Head Font Color"));
    pedigreeBodyColor_ = ColorFromSetting(settings_.Int("Pedigree", "Body Font Color"));

    // -1 selects nothing. The list of all countries is not filled here but when its page is first
    // shown.
    ShowMenuCountries(settings_.List("Country Abbreviations", "Name "), -1);
    ui_->CountryName->clear();
    ui_->CountryAbbrev->clear();

    // code_ is the code being edited. It can differ from the one in settings_ between leaving the
    // field and pressing OK.
    code_ = settings_.CustomizationCode();
    ui_->Custom1->setText(CustomizationCodeText(code_));
    ListCustomizations();
}

// Writes the controls back into memory only; OKBtnClick does the saving. The two folders and the
// customization code are not included, since they need converting first.
void TProgramOptionsDlg::StoreControls()
{
    for (const CheckSetting& check : CheckSettings(*ui_))
        settings_.SetBool(check.section, check.name, check.box->isChecked());
    for (const NumberSetting& number : NumberSettings(*ui_)) {
        settings_.SetInt(number.section, number.name, number.field->value());
    }
    for (const TextSetting& text : TextSettings(*ui_))
        settings_.SetText(text.section, text.name, text.edit->text());
    settings_.SetInt("Options", "Name Capitalization", RadioGroupIndex(*ui_->TextCaseChange));
    settings_.SetInt("Options", "Display Pedigree Colors", RadioGroupIndex(*ui_->PedigreeColors));
    // Rounds because the product may fall just short of the whole number: 1.005 * 1000 comes out
    // slightly below 1005, and a plain cast would store 1004.
    settings_.SetInt("Help", "Help Delay", static_cast<int>(std::lround(ui_->HintDelay->value() * 1000)));

    settings_.SetFont(kScreenFont, screenFont_);
    settings_.SetFont(kReportScreenFont, reportScreenFont_);
    settings_.SetFont(kReportPrinterFont, reportPrinterFont_);
    settings_.SetFont(kPedigreeHeadFont, pedigreeHeadFont_);
    settings_.SetFont(kPedigreeBodyFont, pedigreeBodyFont_);
    settings_.SetInt("Pedigree", "Head Font Color", ColorSetting(pedigreeHeadColor_));
    settings_.SetInt("Pedigree", "Body Font Color", ColorSetting(pedigreeBodyColor_));

    // Takes the list widget's entries in their present order, which is the order of the menu.
    settings_.SetList("Country Abbreviations", "Name ", MenuCountries());
}

void TProgramOptionsDlg::OKBtnClick()
{
    // The focused field may hold input that has not been completed. If it cannot be completed,
    // nothing is stored and the dialog stays open.
    if (!Exits().CompleteFocusedField(ui_->OKBtn))
        return;
    StoreControls();
    for (const auto& [edit, name] : {std::pair{ui_->BackupDirectoryEdit, "Backup Directory"},
                                     std::pair{ui_->ReportDirectoryEdit, "Report Directory"}}) {
        const QString folder = FolderFromField(edit->text());
        // The completed path goes back into the field too, so field and setting show the same
        // text.
        edit->setText(folder);
        settings_.SetText("Options", name, folder);
        // mkpath also creates missing parent folders. An empty text means no folder is set, and
        // nothing is created for it.
        if (!folder.isEmpty())
            QDir().mkpath(folder);
    }

    // Read from the field again, so that the stored code matches what is displayed even if
    // Custom1Exit did not run last. From here on it goes through the same conversion to text that
    // FillControls uses.
    code_ = ReadCustomizationCode(ui_->Custom1->displayText());
    settings_.SetText(kCustomizationSection, "Custom 1", CustomizationDigits(CustomizationCodeText(code_)));
    settings_.SetBool(kCustomizationSection, "p-1", code_ != 0);
    // Must be asked before the page is hidden: QTabWidget moves to another tab when its current
    // one disappears, and the answer would then be lost.
    const bool customizationWasCurrent = CurrentPage() == OptionsPage::Customization;
    SetPageVisible(OptionsPage::Customization, code_ != 0);
    if (code_ == 0 && customizationWasCurrent)
        SetCurrentPage(OptionsPage::Settings);

    // All values are in settings_ by now, including folders and code. The calls from here on read
    // them from there, so a new setting has to be stored above this line.
    ApplyImmediateSettings(settings_);
    SaveProgramSettings(this, settings_, store_);
    SetSexWording();
    // Comes last, so an exception in the steps above leaves the dialog open.
    accept();
}

// Reading the store again drops unsaved changes in settings_ and also puts the globals back in
// line with it.
void TProgramOptionsDlg::CancelBtnClick()
{
    LoadSettings();
}

// Overridden instead of handling the Cancel button's click alone, because Escape and closing the
// window also end a QDialog through reject(). The reload runs in its own guard, apart from the
// base class call that closes the dialog.
void TProgramOptionsDlg::reject()
{
    RunGuarded(this, [this] { CancelBtnClick(); });
    FormDialog::reject();
}

// The reverse of TabIndex: tab 0 is page 1.
OptionsPage TProgramOptionsDlg::CurrentPage() const
{
    return static_cast<OptionsPage>(ui_->OptionsNoteBook->currentIndex() + 1);
}

void TProgramOptionsDlg::SetCurrentPage(OptionsPage page)
{
    ui_->OptionsNoteBook->setCurrentIndex(TabIndex(page));
}

bool TProgramOptionsDlg::PageVisible(OptionsPage page) const
{
    return ui_->OptionsNoteBook->isTabVisible(TabIndex(page));
}

bool TProgramOptionsDlg::PageEnabled(OptionsPage page) const
{
    return ui_->OptionsNoteBook->isTabEnabled(TabIndex(page));
}

void TProgramOptionsDlg::SetPageVisible(OptionsPage page, bool visible)
{
    ui_->OptionsNoteBook->setTabVisible(TabIndex(page), visible);
}

// Works on enabling alone, so a hidden page stays hidden. The restriction lasts until
// EnableAllPages is called, also across closing the dialog, so the two calls belong together.
void TProgramOptionsDlg::EnableOnlyPage(OptionsPage page)
{
    for (int index = 0; index < ui_->OptionsNoteBook->count(); ++index) {
        ui_->OptionsNoteBook->setTabEnabled(index, index == TabIndex(page));
    }
    // Comes after the loop, when the page is certain to be enabled; disabling tabs can also make
    // QTabWidget change the current one.
    SetCurrentPage(page);
}

void TProgramOptionsDlg::EnableAllPages()
{
    for (int index = 0; index < ui_->OptionsNoteBook->count(); ++index)
        ui_->OptionsNoteBook->setTabEnabled(index, true);
}

// `index` is the new tab. It is converted to a page number first, since help contexts and page
// comparisons count from 1.
void TProgramOptionsDlg::OptionsNoteBookPageChange(int index)
{
    const auto page = static_cast<OptionsPage>(index + 1);
    SetHelpContext(ui_->OptionsNoteBook, kNotebookHelpBase + kHelpContextsPerPage * static_cast<int>(page));
    // The country file is read on the first visit to the page and then kept. If it gave no
    // entries, the count is still 0 and the next visit reads it again.
    if (page == OptionsPage::Countries && ui_->AllCountriesList->count() == 0) {
        TmtCursorRestore cursor;
        QGuiApplication::changeOverrideCursor(Qt::WaitCursor);
        LoadCountryList();
    }
    // Shows the list for code_, which may be newer than the one in settings_.
    if (page == OptionsPage::Customization)
        ListCustomizations();
}

bool TProgramOptionsDlg::eventFilter(QObject* watched, QEvent* event)
{
    // The release counts, not the press, and it needs Ctrl with the right button. The event is not
    // swallowed, so the tab bar still handles it.
    if (watched == ui_->OptionsNoteBook->tabBar() && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton && mouse->modifiers().testFlag(Qt::ControlModifier)) {
            // Called from inside Qt's event delivery and not through a guarded connection, so it
            // needs a guard of its own.
            RunGuarded(this, [this] { OptionsNoteBookMouseUp(); });
        }
    }
    // A click in either country list lets go of the other's selection.
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == ui_->AllCountriesList->viewport())
            ui_->ActiveCountriesList->clearSelection();
        if (watched == ui_->ActiveCountriesList->viewport())
            ui_->AllCountriesList->clearSelection();
    }
    // The filter just watches: both kinds of event go on to the base class and, unless that stops
    // them, to their widget.
    return FormDialog::eventFilter(watched, event);
}

// Reveals the Customization page, but only while the HelpLevel page is current. This is how a
// first code can be entered. The page stays visible after OK only if the code is not zero.
void TProgramOptionsDlg::OptionsNoteBookMouseUp()
{
    if (CurrentPage() == OptionsPage::HelpLevel)
        SetPageVisible(OptionsPage::Customization, true);
}

void TProgramOptionsDlg::Custom1Exit()
{
    // Changes the working copy alone; settings_ gets the code on OK. The list and the
    // CertificateFile page follow at once, so the user sees the effect before deciding.
    code_ = ReadCustomizationCode(ui_->Custom1->displayText());
    ListCustomizations();
    SetPageVisible(OptionsPage::CertificateFile, FlagsContain(kCustomDelimitedFile, code_));
}

void TProgramOptionsDlg::ListCustomizations()
{
    ui_->CustomizationList->clear();
    // The :: calls the free function of the same name, which turns the code into the lines to
    // show.
    ui_->CustomizationList->addItems(::ListCustomizations(code_));
}

// Gives, for example, "Screen Font:", a line break and then "Sans 10 pt." with the style text
// after it. The font handlers take the first line as the caption of their dialog, so `label` must
// not contain a line break.
void TProgramOptionsDlg::ShowFontCaption(QPushButton* button, const QString& label, const QFont& font)
{
    button->setText(label + '\n' + font.family() + ' ' + QString::number(font.pointSize()) + QStringLiteral(" pt.") +
                    EncodeFontStyle({font.bold(), font.italic()}));
}

void TProgramOptionsDlg::RefreshFontCaptions()
{
    ShowFontCaption(ui_->ScreenFontBtn, QStringLiteral("Screen Font:"), screenFont_);
    ShowFontCaption(ui_->ScreenReportBtn, QStringLiteral("Report Font (Screen)"), reportScreenFont_);
    ShowFontCaption(ui_->PrinterReportBtn, QStringLiteral("Report Font (Printer)"), reportPrinterFont_);
    ShowFontCaption(ui_->PedigreeHeadingBtn, QStringLiteral("Pedigree Heading Font (Printer)"), pedigreeHeadFont_);
    ShowFontCaption(ui_->PedigreeBodyBtn, QStringLiteral("Pedigree Body Font (Printer)"), pedigreeBodyFont_);
}

void TProgramOptionsDlg::ScreenFontBtnClick()
{
    if (const auto chosen = AskFont(this, {.caption = QStringLiteral("Screen Font"), .font = screenFont_})) {
        // The choice is reduced to what a screen font may keep before it is stored or shown, so
        // the caption built below describes the font that is really used.
        screenFont_ = ScreenFontChoice(*chosen);
        ui_->ScreenFontBtn->setFont(screenFont_);
    }
    RefreshFontCaptions();
}

// `font` refers to the member behind the button and is left alone when the user cancels.
// `fixedPitchOnly` limits the choice for the screen report font but not for the printer's.
void TProgramOptionsDlg::ReportFontBtnClick(QFont& font, bool fixedPitchOnly, QPushButton* button)
{
    if (const auto chosen = AskFont(
            this, {.caption = button->text().section('\n', 0, 0), .font = font, .fixedPitchOnly = fixedPitchOnly})) {
        font = *chosen;
    }
    RefreshFontCaptions();
}

void TProgramOptionsDlg::PedigreeFontBtnClick(QFont& font, QColor& color, QPushButton* button)
{
    const QString caption = button->text().section('\n', 0, 0);
    if (const auto chosen = AskFont(this, {.caption = caption, .font = font})) {
        font = *chosen;
        // The color is asked for only after a font was chosen. Cancelling here keeps the new font
        // with the old color; cancelling the font dialog leaves both as they were.
        if (const auto chosenColor = AskColor(this, {.caption = caption, .color = color}))
            color = *chosenColor;
    }
    RefreshFontCaptions();
}

void TProgramOptionsDlg::BrowseForPicture()
{
    const auto file = AskFileName(this, {.mode = FileRequest::Mode::Open,
                                         .caption = QStringLiteral("Browse for Picture"),
                                         .fileName = ui_->MainPicturenameEdit->text(),
                                         .filter = PictureFileFilter()});
    if (file)
        ui_->MainPicturenameEdit->setText(*file);
}

void TProgramOptionsDlg::BrowseForFolder(QLineEdit* field, const QString& caption)
{
    // The chosen folder goes into the field as it is; its trailing separator is added on OK.
    // Cancelling keeps the field's text.
    if (const auto folder = AskFolder(this, {.caption = caption, .folder = field->text().trimmed()})) {
        field->setText(*folder);
    }
}

void TProgramOptionsDlg::BrowseForFile(QLineEdit* field, const QString& caption)
{
    if (const auto file = AskFileName(this, {.mode = FileRequest::Mode::Open,
                                             .caption = caption,
                                             .fileName = field->text(),
                                             .filter = QStringLiteral("All files (*)")})) {
        field->setText(*file);
    }
}

// The list widget itself is the working copy of the menu. The handlers take the entries out with
// this method, change the list and put it back with ShowMenuCountries.
QStringList TProgramOptionsDlg::MenuCountries() const
{
    QStringList countries;
    for (int row = 0; row < ui_->ActiveCountriesList->count(); ++row)
        countries << ui_->ActiveCountriesList->item(row)->text();
    return countries;
}

// Refilling drops the old selection, so a caller that wants one has to name the row. A row outside
// the new list selects nothing.
void TProgramOptionsDlg::ShowMenuCountries(const QStringList& countries, int selectedRow)
{
    ui_->ActiveCountriesList->clear();
    ui_->ActiveCountriesList->addItems(countries);
    if (selectedRow >= 0 && selectedRow < countries.size())
        ui_->ActiveCountriesList->setCurrentRow(selectedRow);
    // Called directly because the states also depend on the number of entries, which can change
    // without a selection signal.
    UpdateCountryButtons();
}

// Asks for selected items and not for the current row: clearSelection() leaves a current item
// behind, and Remove would then act on an entry that no longer looks selected.
int TProgramOptionsDlg::SelectedMenuRow() const
{
    const QList<QListWidgetItem*> selected = ui_->ActiveCountriesList->selectedItems();
    return selected.isEmpty() ? -1 : ui_->ActiveCountriesList->row(selected.constFirst());
}

void TProgramOptionsDlg::LoadCountryList()
{
    ui_->AllCountriesList->clear();
    ui_->AllCountriesList->addItems(ReadCountryList(CountryListFileName()));
}

void TProgramOptionsDlg::UpdateCountryButtons()
{
    // Gathers the state of the widgets and leaves the rules to CountryButtons, so a changed rule
    // belongs there and not here.
    const CountryButtonStates states =
        CountryButtons({.allSelected = static_cast<int>(ui_->AllCountriesList->selectedItems().size()),
                        .menuRow = SelectedMenuRow(),
                        .menuCount = ui_->ActiveCountriesList->count(),
                        .name = ui_->CountryName->text(),
                        .abbreviation = ui_->CountryAbbrev->text()});
    ui_->AddBtn->setEnabled(states.add);
    ui_->RemoveBtn->setEnabled(states.remove);
    ui_->MoveUpBtn->setEnabled(states.up);
    ui_->MoveDownBtn->setEnabled(states.down);
    ui_->NotListedBtn->setEnabled(states.addUnlisted);
}

void TProgramOptionsDlg::AddBtnClick()
{
    // The current item is the one clicked last, and a double-click arrives here too.
    // AddMenuCountry ignores a country the menu already has.
    if (const QListWidgetItem* current = ui_->AllCountriesList->currentItem()) {
        QStringList countries = MenuCountries();
        AddMenuCountry(countries, current->text());
        ShowMenuCountries(countries, -1);
    }
    // Both selections are dropped, which disables Add, Remove and the move buttons until the user
    // picks an entry again.
    ui_->AllCountriesList->clearSelection();
    ui_->ActiveCountriesList->clearSelection();
    UpdateCountryButtons();
}

void TProgramOptionsDlg::RemoveBtnClick()
{
    const int row = SelectedMenuRow();
    if (row < 0)
        return;
    QStringList countries = MenuCountries();
    countries.removeAt(row);
    // Nothing is selected afterwards, so pressing Remove again cannot delete the neighbour that
    // moved up.
    ShowMenuCountries(countries, -1);
}

void TProgramOptionsDlg::MoveBtnClick(int step)
{
    const int row = SelectedMenuRow();
    if (row < 0)
        return;
    QStringList countries = MenuCountries();
    const int moved = MoveMenuCountry(countries, row, step);
    // The entry is selected at its new row, so repeated presses carry the same one along: from row
    // 2 with step -1 to row 1, then to row 0. At the end of the list it keeps its row and its
    // selection.
    ShowMenuCountries(countries, moved);
}

void TProgramOptionsDlg::NotListedBtnClick()
{
    const QString name = ui_->CountryName->text();
    const QString abbreviation = ui_->CountryAbbrev->text();
    // The button's state follows the same rule. Checked again here because a name with a comma
    // would be split in the wrong place when the menu is built.
    if (!CanAddUnlistedCountry(name, abbreviation))
        return;
    QStringList countries = MenuCountries();
    // "Utopia" and "UT" become "Utopia, UT", the form that SplitCountryEntry takes apart again.
    countries << UnlistedCountryEntry(name, abbreviation);
    ShowMenuCountries(countries, -1);
    // Clearing the fields also disables the button through their textChanged signal.
    ui_->CountryName->clear();
    ui_->CountryAbbrev->clear();
}
