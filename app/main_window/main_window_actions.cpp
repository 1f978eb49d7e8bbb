// The main window's actions: the menus and the button panel built from the
// action table, the rule that says which actions are available, and the
// handlers of the actions the window runs itself.
#include "app/main_window/main_window.h"

#include "app/breed_setup/setup_breed_definition_dlg.h"
#include "app/common/common_dialogs.h"
#include "app/common/exception_guard.h"
#include "app/common/message_boxes.h"
#include "app/common/printer_line_width.h"
#include "app/common/program_printer.h"
#include "app/data_set_files/breed_file_requests.h"
#include "app/data_set_files/data_set_name.h"
#include "app/delete_animal/delete_animal_data_dlg.h"
#include "app/exchange/data_encryption_dlg.h"
#include "app/exchange/export_alfirin_dlg.h"
#include "app/exchange/export_delimited_dlg.h"
#include "app/exchange/export_ospx_file_dlg.h"
#include "app/exchange/export_sequential_files_dlg.h"
#include "app/exchange/import_data_set_dlg.h"
#include "app/exchange/import_delimited_dlg.h"
#include "app/exchange/import_new_titles_dlg.h"
#include "app/exchange/import_stud_book_dlg.h"
#include "app/exchange/read_sequential_files.h"
#include "app/help/help_window.h"
#include "app/main_window/automatic_backup.h"
#include "app/maintenance/data_maintenance_dlg.h"
#include "app/options/program_options_dlg.h"
#include "app/record_editor/enter_animal_data_dlg.h"
#include "app/report_viewer/report_jumps.h"
#include "app/report_viewer/report_viewer_dlg.h"
#include "app/reports/line_breeding_dlg.h"
#include "app/reports/pedigree_display_dlg.h"
#include "app/reports/report_animal_search_and_list_dlg.h"
#include "app/reports/report_breeding_diversity_dlg.h"
#include "app/reports/report_custom_inquiry_dlg.h"
#include "app/reports/report_descendant_list_dlg.h"
#include "app/reports/report_sibling_list_dlg.h"
#include "app/reports/report_statistics_dlg.h"
#include "app/reports/report_top_producing_animals_dlg.h"
#include "app/reports/report_top_producing_kennels_dlg.h"
#include "app/settings/customization_code.h"
#include "model/breed_file.h"
#include "model/common_routines.h"
#include "model/customization_flags.h"
#include "model/folder_path.h"
#include "reports/qt_text.h"
#include "ui_main_window.h"

#include <QDir>
#include <QMenu>
#include <QToolButton>

#include <algorithm>
#include <vector>

namespace {

// The height also fixes the button size: each button is a square two pixels smaller, so 56 with
// titles and 36 without. PlaceMainButton recognises the titled panel by comparing against the
// first value, so the two must stay different.
constexpr int kPanelHeightWithTitles = 58;
constexpr int kPanelHeightWithoutTitles = 38;
constexpr int kPrinterSetupHelp = 2002;
constexpr int kContentsHelp = 0;
constexpr int kQuickStartHelp = 1;
constexpr char kExitButton[] = "ExitBtn";
constexpr char kNotFinished[] = "Not Finished";

// Describes a menu that the form does not contain. MenuFor creates it the first time an action
// asks for it.
struct SubmenuDef {
    MainMenu menu;
    MainMenu parent;
    const char* title;
    int helpContext;
    bool needsAnimals; // shown only when the data set holds animals
};

// UpdateActionStates looks up the menu of every row and uses it without a null test, so each row
// needs at least one action in the action table to bring its menu into being. The order of first
// use there, not the order here, decides where a submenu appears.
constexpr SubmenuDef kSubmenus[] = {
    {MainMenu::Export, MainMenu::Edit, "E&xport (Write)", 0, false},
    {MainMenu::Import, MainMenu::Edit, "&Import (Read)", 0, false},
    {MainMenu::BreedingDiversity, MainMenu::Report, "&Breeding Diversity", 0, true},
    {MainMenu::TopProducing, MainMenu::Report, "&Top Producing", 3800, true},
};

// Removes every ampersand, so "E&xport" becomes "Export"; a tool tip would show the mark as text.
QString WithoutAccelerator(QString caption)
{
    return caption.remove('&');
}

} // namespace

// The order matters. The form's menus go into menus_ first, because MenuFor falls back on them as
// parents; the actions come next, and the buttons last, because each button looks its action up by
// name. Neither lookup is tested for null, so every button row must name a button of the panel and
// an action of the table.
void TMain_Window::BuildActions()
{
    menus_ = {{MainMenu::File, ui_->FileMenu},
              {MainMenu::Edit, ui_->EditMenu},
              {MainMenu::Report, ui_->ReportMenu},
              {MainMenu::Options, ui_->OptionsMenu},
              {MainMenu::Help, ui_->HelpMenu}};
    SetHelpContext(ui_->FileMenu, kOpenHelp);
    for (const MainActionDef& def : MainActions())
        AddAction(def);
    for (const MainButtonDef& def : MainButtons()) {
        QToolButton* button = Button(QString::fromLatin1(def.button));
        QAction* action = Action(QString::fromLatin1(def.action));
        button->setIcon(style()->standardIcon(def.glyph));
        button->setIconSize(QSize(24, 24));
        button->setToolTip(WithoutAccelerator(action->text()));
        // The click goes through the action, so a button and its menu entry run the same guarded
        // handler.
        connect(button, &QToolButton::clicked, action, &QAction::trigger);
    }
}

void TMain_Window::InstallReportJumps()
{
    // Both callbacks read options_ when a jump is made, not when they are installed, so the
    // options may be set later than this call but must exist by the first jump. They also hold the
    // window's address, and so may not be called after it is destroyed. Each dialog gets the
    // caller's widget as its parent instead of the main window.
    SetReportJumps({.editAnimal =
                        [this](QWidget* owner, const QString& name) {
                            TEnterAnimalDataDlg editor(*options_, owner);
                            editor.EditAnimalByName(name);
                        },
                    .showPedigree =
                        [this](QWidget* owner, const QString& name) {
                            TPedigreeDisplayDlg pedigree(*options_, owner);
                            pedigree.ShowPedigreeOfName(name);
                        }});
}

// Finds a menu or makes it on demand. For Export the map has no entry at first, so the function
// calls itself for the parent Edit, which BuildActions has stored, and appends the submenu there.
// A menu that is neither stored nor in kSubmenus gives null, which AddAction does not expect.
QMenu* TMain_Window::MenuFor(MainMenu menu)
{
    if (const auto found = menus_.find(menu); found != menus_.end())
        return found->second;
    for (const SubmenuDef& submenu : kSubmenus) {
        if (submenu.menu != menu)
            continue;
        QMenu* made = MenuFor(submenu.parent)->addMenu(QString::fromLatin1(submenu.title));
        if (submenu.helpContext != 0)
            SetHelpContext(made, submenu.helpContext);
        // Storing the new menu makes the next request end at the lookup above; otherwise every
        // action would get a submenu of its own.
        menus_[menu] = made;
        return made;
    }
    return nullptr;
}

// The object name is the key by which buttons, UpdateActionStates and ShowRecentFiles find the
// action again, so names in the table must be unique: a repeated one would replace the earlier
// entry in actions_.
void TMain_Window::AddAction(const MainActionDef& def)
{
    auto* action = new QAction(QString::fromLatin1(def.caption), this);
    action->setObjectName(QString::fromLatin1(def.name));
    action->setProperty("category", QString::fromLatin1(def.category));
    action->setProperty("helpContext", def.helpContext);
    // The member pointer is copied into the lambda, so the connection does not depend on the table
    // row that def refers to.
    connect(action, &QAction::triggered, this, Guarded(this, [this, target = def.target] { (this->*target)(); }));
    MenuFor(def.menu)->addAction(action);
    actions_[action->objectName()] = action;
}

QAction* TMain_Window::Action(const QString& name) const
{
    const auto found = actions_.find(name);
    return found != actions_.end() ? found->second : nullptr;
}

QToolButton* TMain_Window::Button(const QString& name) const
{
    return ui_->ButtonPanel->findChild<QToolButton*>(name, Qt::FindDirectChildrenOnly);
}

QMenu* TMain_Window::Menu(MainMenu menu) const
{
    const auto found = menus_.find(menu);
    return found != menus_.end() ? found->second : nullptr;
}

// Rebuilds the block of recent files in the File menu from nothing, so it can be called after any
// change to the list. The result reads: separator, numbered entries, separator, Exit.
void TMain_Window::ShowRecentFiles()
{
    // An entry may be the action whose trigger runs this.
    for (QAction* action : recentActions_) {
        ui_->FileMenu->removeAction(action);
        // The entry leaves the menu at once, but the object lives until the event loop takes over
        // again, so a handler it started can still return through it.
        action->deleteLater();
    }
    recentActions_.clear();
    const QStringList& items = lastUsed_.Items();
    // An empty list leaves out both separators too, so no stray lines stand above Exit.
    if (items.isEmpty())
        return;
    QAction* exit = Action(QStringLiteral("ActionExit"));
    const auto addBeforeExit = [this, exit](QAction* action) {
        // Each action is inserted directly before Exit, hence the calls below must come in the
        // order in which the entries are to be read.
        ui_->FileMenu->insertAction(exit, action);
        recentActions_.push_back(action);
    };
    const auto separator = [this] {
        auto* action = new QAction(this);
        action->setSeparator(true);
        return action;
    };
    addBeforeExit(separator());
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString item = items[i];
        // The number is filled in first and the file name last, so a percent sign in the name is
        // not taken for a placeholder. The first entry "/d/a" becomes "&1 /d/a", with 1 as its
        // accelerator key.
        auto* action = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(item), this);
        action->setData(item);
        // The handler keeps its own copy of the name, because the list may have changed order by
        // the time of the click.
        connect(action, &QAction::triggered, this, Guarded(this, [this, item] { LastUsedClick(item); }));
        addBeforeExit(action);
    }
    addBeforeExit(separator());
}

// The read-only flag is taken even when no data set is open, while the other members then keep
// their defaults. Note the negation: akc is true as long as IsAKCChanged answers false.
DataSetState TMain_Window::CurrentState() const
{
    DataSetState state;
    state.readOnly = ReadOnlyDataSet;
    if (CurrentBreedFile) {
        state.open = true;
        state.hasAnimals = CurrentBreedFile->GetNumberOfNames() > 0;
        state.akc = !CurrentBreedFile->IsAKCChanged();
    }
    return state;
}

int TMain_Window::PanelHeight() const
{
    // The window is built before it receives its options, so a null pointer is an expected state
    // here and counts as titles shown.
    const bool titles = options_ == nullptr || options_->Settings().Bool("Help", "Button Titles");
    return titles ? kPanelHeightWithTitles : kPanelHeightWithoutTitles;
}

// Brings menus and panel into line with the open data set; handlers that may change it call this
// afterwards. The three stages depend on each other: submenus look at the visibility of their
// actions, and buttons copy the state of theirs, so the actions must be settled first.
void TMain_Window::UpdateActionStates()
{
    const DataSetState state = CurrentState();
    for (const MainActionDef& def : MainActions()) {
        // These actions are left exactly as they are, so a state set elsewhere survives this pass.
        if (def.rule == ActionRule::Untouched)
            continue;
        QAction* action = Action(QString::fromLatin1(def.name));
        const bool enabled = RuleAllows(def.rule, state);
        action->setEnabled(enabled);
        action->setVisible(enabled);
    }
    // Qt shows an empty submenu: one without a visible entry is hidden too.
    for (const SubmenuDef& submenu : kSubmenus) {
        QMenu* menu = Menu(submenu.menu);
        const QList<QAction*> entries = menu->actions();
        const bool anyEntry =
            std::any_of(entries.begin(), entries.end(), [](const QAction* entry) { return entry->isVisible(); });
        // With a data set that holds no animals, Top Producing stays hidden even if one of its
        // entries is visible.
        menu->menuAction()->setVisible(anyEntry && (!submenu.needsAnimals || state.hasAnimals));
    }
    // Hiding Edit also takes away Export and Import, which hang below it.
    Menu(MainMenu::Edit)->menuAction()->setVisible(!state.readOnly);

    panelHeight_ = PanelHeight();
    ui_->ButtonPanel->setFixedHeight(panelHeight_);
    // PlaceMainButton moves this edge on by one button width per visible button, so each layout
    // has to begin again at zero.
    buttonLeft_ = 0;
    const std::vector<MainButtonDef>& buttons = MainButtons();
    // The last button is held back: the minimum width is worked out from the room the others take.
    // Writing i + 1 on the left keeps the unsigned comparison correct for an empty table, although
    // back() below still needs at least one row.
    for (std::size_t i = 0; i + 1 < buttons.size(); ++i)
        PlaceMainButton(buttons[i]);
    // Ten visible titled buttons take 560 pixels, which gives a minimum of 58 + 560 + 10 = 628 by
    // 138. The first term leaves room for the button at the right edge.
    setMinimumSize(panelHeight_ + buttonLeft_ + 10, panelHeight_ + 80);
    PlaceMainButton(buttons.back());
    ui_->ButtonPanel->show();
}

// Relies on panelHeight_ and buttonLeft_ as UpdateActionStates has set them, and on the action's
// state being final.
void TMain_Window::PlaceMainButton(const MainButtonDef& def)
{
    QToolButton* button = Button(QString::fromLatin1(def.button));
    const QAction* action = Action(QString::fromLatin1(def.action));
    button->setEnabled(action->isEnabled());
    button->setVisible(action->isVisible());

    const int size = panelHeight_ - 2;
    const bool titles = panelHeight_ == kPanelHeightWithTitles;
    button->resize(size, size);
    button->setText(titles ? QString::fromLatin1(def.caption) : QString());
    button->setToolButtonStyle(titles ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    // Only a visible button other than Exit uses up a place in the row, so a hidden one leaves no
    // gap. The hidden ones are parked at the right edge together with Exit.
    if (action->isVisible() && button->objectName() != QLatin1String(kExitButton)) {
        button->move(buttonLeft_, 1);
        buttonLeft_ += size;
    } else {
        button->move(ui_->ButtonPanel->width() - size, 1);
    }
}

// Quit stays at the right edge when the window changes its width.
void TMain_Window::PlaceExitButton()
{
    QToolButton* exit = Button(QString::fromLatin1(kExitButton));
    // Uses the width that PlaceMainButton gave the button, and changes only its position.
    exit->move(ui_->ButtonPanel->width() - exit->width(), 1);
}

void TMain_Window::ActionOpenExecute()
{
    if (dataSetFolder_.isEmpty())
        dataSetFolder_ = BreedDataFolder();
    // Only the default folder is created when absent; mkpath does nothing if it is there already.
    // Any other folder is used as it stands.
    if (dataSetFolder_ == BreedDataFolder())
        QDir().mkpath(dataSetFolder_);
    const FileRequest request = OpenPedigreeFileRequest(dataSetFolder_);
    // A name that does not exist is offered for creation; No asks again.
    for (;;) {
        const std::optional<QString> chosen = AskFileName(this, request);
        // Cancelling the dialog or having the name refused ends the action before anything is
        // opened, so the current data set stays.
        if (!chosen || RefuseDataSetName(*chosen))
            return;
        const QString fileName = SettingsFileName(*chosen);
        if (!SettingsFileExists(fileName)) {
            const MessageAnswer create = ShowMessage(
                this, {.kind = MessageKind::Confirmation,
                       .text = fileName + QStringLiteral("\nThis file does not exist.\nDo you want to create it?"),
                       .buttons = QDialogButtonBox::Yes | QDialogButtonBox::No,
                       .helpContext = kOpenHelp});
            if (create != QDialogButtonBox::Yes)
                continue;
        }
        // Reached with an existing file, or with a missing one after the user has answered Yes.
        OpenAndPutFirst(fileName);
        return;
    }
}

void TMain_Window::ActionPrinterSetupExecute()
{
    // The line width depends on the printer settings, so it is worked out again once the dialog
    // reports success.
    if (AskPrintSettings(this, ProgramPrinter(), {.helpContext = kPrinterSetupHelp}))
        SetPrinterLineWidth();
}

void TMain_Window::ActionExitExecute()
{
    // The backup has to run before close(), while the data set is still open. It needs both a
    // change in this session and the option switched on.
    if (DataSetChanged && AutoBackupFiles)
        RunAutomaticBackup(this);
    close();
}

void TMain_Window::ActionEditExecute()
{
    TEnterAnimalDataDlg editor(*options_, this);
    editor.EnterAnimals();
    // Entering the first animal changes hasAnimals, on which the report submenus depend, so the
    // states are worked out again.
    UpdateActionStates();
}

void TMain_Window::ActionDeleteExecute()
{
    TDeleteAnimalDataDlg deleter(options_->Settings(), this);
    deleter.DeleteAnimal();
    UpdateActionStates();
}

void TMain_Window::ActionMaintainExecute()
{
    TDataMaintenanceDlg maintenance(*options_, this);
    maintenance.ShowMaintenance();
    UpdateActionStates();
}

void TMain_Window::ActionPedigreeExecute()
{
    TPedigreeDisplayDlg pedigree(*options_, this);
    pedigree.ShowPedigree();
    UpdateActionStates();
}

void TMain_Window::ActionBreedOptionsExecute()
{
    TSetupBreedDefinitionDlg definition(options_->Settings(), this);
    // Dereferences CurrentBreedFile, so the action may run only while a data set is open; the same
    // holds for ActionWriteAlfirinExecute.
    definition.EditBreedDefinition(*CurrentBreedFile);
    ShowBreedPicture();
}

void TMain_Window::ActionWriteAlfirinExecute()
{
    TExportAlfirinDlg exporter(options_->Settings(), *CurrentBreedFile, this);
    exporter.RunAlfirinExport();
}

void TMain_Window::ActionDelimitedWriteExecute()
{
    TExportDelimitedDlg exporter(options_->Settings(), this);
    exporter.WriteDelimitedDataSet();
}

void TMain_Window::ActionDelimitedReadExecute()
{
    TImportDelimitedDlg importer(options_->Settings(), this);
    importer.RunDelimitedImport();
    UpdateActionStates();
}

void TMain_Window::ActionSeqWriteExecute()
{
    TExportSequentialFilesDlg exporter(options_->Settings(), this);
    exporter.WriteSequentialFiles(false, true);
}

void TMain_Window::ActionSeqReadExecute()
{
    ReadSequentialFiles(this, options_->Settings());
    UpdateActionStates();
}

void TMain_Window::ActionOPSXWriteExecute()
{
    TExportOSPXFileDlg exporter(this);
    ShowPlainMessage(this, QString::fromLatin1(kNotFinished));
    exporter.WriteOSPXFile();
}

void TMain_Window::ActionOPSXReadExecute()
{
    ShowPlainMessage(this, QString::fromLatin1(kNotFinished));
}

void TMain_Window::ActionTarvexReadExecute()
{
    TImportDataSetDlg importer(options_->Settings(), this);
    importer.RunDataSetImport();
    UpdateActionStates();
}

void TMain_Window::ActionEncryptExecute()
{
    TDataEncryptionDlg copier(options_->Settings(), this);
    copier.RunViewerCopy();
}

void TMain_Window::ActionStudBookReadExecute()
{
    TImportStudBookDlg importer(options_->Settings(), this);
    importer.RunStudBookImport();
    UpdateActionStates();
}

void TMain_Window::ActionNewTitleReadExecute()
{
    TImportNewTitlesDlg importer(options_->Settings(), this);
    importer.RunNewTitleImport();
    UpdateActionStates();
}

void TMain_Window::ActionLineBreedingExecute()
{
    TLineBreedingDlg report(options_->Settings(), this);
    report.ShowLineBreeding();
}

void TMain_Window::ActionDescendantExecute()
{
    TReportDescendantListDlg report(options_->Settings(), this);
    report.ShowDescendants();
}

void TMain_Window::ActionSiblingListExecute()
{
    TReportSiblingListDlg report(options_->Settings(), this);
    report.RunSiblingReport();
}

void TMain_Window::ActionTopSiresExecute()
{
    TReportTopProducingAnimalsDlg report(options_->Settings(), this);
    // The argument is all that separates this report from the one of ActionTopDamsExecute, which
    // passes 1. The two breeding diversity handlers differ in the same way.
    report.ShowTopProducers(0);
}

void TMain_Window::ActionTopDamsExecute()
{
    TReportTopProducingAnimalsDlg report(options_->Settings(), this);
    report.ShowTopProducers(1);
}

void TMain_Window::ActionTopKennelsExecute()
{
    ShowPlainMessage(this, QString::fromLatin1(kNotFinished));
    TReportTopProducingKennelsDlg report(this);
    report.RunTopKennelsReport();
}

void TMain_Window::ActionDataListingExecute()
{
    TReportAnimalSearchAndListDlg report(*options_, this);
    report.ShowSearch();
}

void TMain_Window::ActionStatisticsExecute()
{
    TReportStatisticsDlg report(options_->Settings(), this);
    report.ShowStatistics();
}

void TMain_Window::ActionPopularSiresExecute()
{
    TReportBreedingDiversityDlg report(options_->Settings(), this);
    report.RunBreedingDiversityReport(0);
}

void TMain_Window::ActionPopularDamsExecute()
{
    TReportBreedingDiversityDlg report(options_->Settings(), this);
    report.RunBreedingDiversityReport(1);
}

void TMain_Window::ActionCustomInquiryExecute()
{
    TReportCustomInquiryDlg report(options_->Settings(), this);
    report.RunCustomInquiry();
}

void TMain_Window::ActionProgramOptionsExecute()
{
    // Read before the dialog opens, since afterwards only the new setting can be seen.
    const bool readOnlyBefore = FlagsContain(kCustomReadOnly, CustomizationCode());
    options_->ShowOptions();
    // The read-only switch of the options takes effect on the open data set
    // at once; animals stored before still call for the backup on exit.
    if (CurrentBreedFile && FlagsContain(kCustomReadOnly, CustomizationCode()) != readOnlyBefore) {
        // Opening the data set again can overwrite the global flag, so its value is kept and
        // merged back. If it was true and reopening leaves it false, it ends up true; if reopening
        // fails and no data set is open, it becomes false.
        const bool changed = DataSetChanged;
        OpenBreedDataSet(openSettingsFile_);
        DataSetChanged = CurrentBreedFile && (changed || DataSetChanged);
        return;
    }
    UpdateActionStates();
    ShowBreedPicture();
}

void TMain_Window::ActionHelpContentsExecute()
{
    ShowHelp(kContentsHelp, this);
}

void TMain_Window::ActionQuickStartExecute()
{
    ShowHelp(kQuickStartHelp, this);
}

void TMain_Window::ActionWhatsNewExecute()
{
    TReportViewerDlg viewer(options_->Settings(), this);
    viewer.ViewReport(PathText(JoinFolderAndName(DocsFolder, "WhatsNew.txt")), QStringLiteral("What's New in TARVEX"));
}

void TMain_Window::ActionAboutTarvexExecute()
{
    // Refreshed at every call, because the customization may have changed since the box was last
    // shown.
    UpdateAboutCustomization();
    about1_.Execute(this);
}
