/*
 * Builds the record editor's form, runs it modally and decides whether it may close. The
 * constructor creates the fields first and then connects the name exits, buttons, menus and keys
 * that load and save animals. Every entry routine ends up in EnterAnimals, which creates the
 * animal, its parents and the defaults form before exec and frees them afterwards, so handlers can
 * use them only during a run. Editing one animal takes the same path with identifierToEdit_ set.
 * On closing, done offers to save changes and keeps the editor open when saving is refused.
 */
#include "app/record_editor/enter_animal_data_dlg.h"

#include "app/common/coloured_tab_widget.h"
#include "app/common/common_dialogs.h"
#include "app/common/form_clicks.h"
#include "app/common/form_defaults.h"
#include "app/common/form_fields.h"
#include "app/common/message_boxes.h"
#include "app/options/program_options_dlg.h"
#include "app/record_editor/animal_name_lookup.h"
#include "app/record_editor/edit_keys_menu.h"
#include "app/record_editor/enter_animal_default_data_dlg.h"
#include "app/record_editor/name_field_browse.h"
#include "app/settings/customization_code.h"
#include "model/breed_file.h"
#include "model/customization_flags.h"
#include "model/dog.h"
#include "model/folder_path.h"
#include "reports/qt_text.h"
#include "ui_enter_animal_data_dlg.h"

#include <QApplication>
#include <QMenu>
#include <QScopeGuard>
#include <QShortcut>

namespace {

const QColor kPageWithData(0, 255, 0);
const QColor kCurrentPage(0, 255, 255);

} // namespace

TEnterAnimalDataDlg::TEnterAnimalDataDlg(TProgramOptionsDlg& options, QWidget* owner)
    : FormDialog(owner), ui_(std::make_unique<Ui::EnterAnimalDataDlg>()), options_(options)
{
    ui_->setupUi(this);
    // The country and defaults menus are children of the dialog, so Qt deletes them with it and
    // the raw pointers need no cleanup.
    countryMenu_ = new QMenu(this);
    defaultsMenu_ = new QMenu(this);
    editKeysMenu_ = new EditKeysMenu(this);
    // FormCreate
    RunGuarded(this, [this] {
        SetUpFixedFields();
        CreateCountryFields();
        CreatePersonLines();
        CreateTitleFields();
        BuildDefaultsMenu();
        CreateClearanceFields();
        setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; }"));
        BuildCountryMenus();
    });
    // The connecting comes after the fields and menu items are made: it loops once over lists such
    // as defaultsItems_ and titles_, and an item added later would stay unconnected.
    ConnectLabelsAndFields(this);
    ConnectHandlers();
    ConnectChecks();
    ConnectEditKeysMenu();
}

// Defined here because the header only forward-declares the form, the animal and the defaults
// dialog, and unique_ptr needs the complete types to delete them.
TEnterAnimalDataDlg::~TEnterAnimalDataDlg() = default;

ColouredTabBar* TEnterAnimalDataDlg::EntryTabs() const
{
    return ui_->EntryNotebook->ColouredTabs();
}

void TEnterAnimalDataDlg::ConnectHandlers()
{
    WatchNameField(Exits(), options_.Settings(), ui_->A_Name, ui_->NamePick,
                   [this](QWidget* next) { return A_NameExit(next); });
    WatchNameField(Exits(), options_.Settings(), ui_->A_SireName, ui_->SirePick,
                   [this](QWidget*) { return ParentNameExit(true); });
    WatchNameField(Exits(), options_.Settings(), ui_->A_DamName, ui_->DamPick,
                   [this](QWidget*) { return ParentNameExit(false); });
    Exits().AddQuietControl(ui_->ClearBtn);
    // textChanged also fires when the program sets the name, so the parent's other fields follow a
    // loaded or prefilled name as well as a typed one.
    connect(ui_->A_SireName, &QLineEdit::textChanged, this,
            Guard([this] { EnableParentFields(ui_->A_SireName, ui_->A_SireReg, ui_->A_SirePublDate); }));
    connect(ui_->A_DamName, &QLineEdit::textChanged, this,
            Guard([this] { EnableParentFields(ui_->A_DamName, ui_->A_DamReg, ui_->A_DamPublDate); }));
    // The signal covers the whole application. Moves into other windows, and focus changes outside
    // a run, when animal_ is null, are ignored.
    connect(qApp, &QApplication::focusChanged, this, Guard([this](QWidget*, QWidget* now) {
                if (animal_ == nullptr || now == nullptr || now->window() != this)
                    return;
                const bool names = CurrentBreedFile->GetNumberOfNames() > 0;
                if (now == ui_->A_Name)
                    ui_->NamePick->setEnabled(!onFile_ && names);
                if (now == ui_->A_SireName)
                    ui_->SirePick->setEnabled(names);
                if (now == ui_->A_DamName)
                    ui_->DamPick->setEnabled(names);
                if (QWidget* field = EntryFieldOf(now))
                    FieldAfterEnter(field);
            }));

    // accept ends in done, so leaving by this button also brings the question about unsaved
    // changes.
    connect(ui_->ExitBtn, &QPushButton::clicked, this, &QDialog::accept);
    // Clear drops the form without asking or saving, and the litter memory with it. SaveFirst
    // calls only ClearAnimalForm, as the next littermate still needs that memory.
    connect(ui_->ClearBtn, &QPushButton::clicked, this, Guard([this] {
                ClearAnimalForm();
                ClearLitterMemory();
            }));
    connect(ui_->SaveBtn, &QPushButton::clicked, this, Guard([this] { SaveBtnClick(); }));
    for (const auto& [button, next] :
         {std::pair{ui_->PreviousBtn, NextAnimal::Previous}, std::pair{ui_->SireBtn, NextAnimal::Sire},
          std::pair{ui_->DamBtn, NextAnimal::Dam}}) {
        connect(button, &QPushButton::clicked, this, Guard([this, button, next] { LoadNext(button, next); }));
    }
    connect(ui_->LitterBtn, &QPushButton::clicked, this, Guard([this] { LitterBtnClick(); }));
    connect(ui_->CSVBtn, &QPushButton::clicked, this, Guard([this] { CSVBtnClick(); }));
    for (QAction* item : defaultsItems_) {
        connect(item, &QAction::triggered, this, Guard([this, item] { MenuBtnClick(item); }));
    }
    ConnectHelpButton(ui_->HelpBtn);
    connect(ui_->A_PhotoBrowse, &QToolButton::clicked, this, Guard([this] { PhotoBrowseClick(); }));
    connect(ui_->EntryNotebook, &QTabWidget::currentChanged, this, Guard([this](int page) {
                // This finds every shortcut of the dialog, not just the four made below, so one
                // added elsewhere in the form is switched off on the notes page too.
                for (QShortcut* key : findChildren<QShortcut*>())
                    key->setEnabled(page != NotesPage);
                ColourEntryTabs();
            }));
    connect(this, &QWidget::customContextMenuRequested, this,
            Guard([this](const QPoint& at) { defaultsMenu_->exec(mapToGlobal(at)); }));
    for (QLineEdit* field : CountryMenuFields()) {
        connect(field, &QWidget::customContextMenuRequested, this,
                Guard([this, field](const QPoint& at) { ShowCountryMenu(field, at); }));
    }

    // The editor's keys; the notes page takes its keys itself.
    for (const auto& [key, button] : {std::pair{Qt::Key_F4, ui_->PreviousBtn}, std::pair{Qt::Key_F7, ui_->SireBtn},
                                      std::pair{Qt::Key_F8, ui_->DamBtn}, std::pair{Qt::Key_F10, ui_->SaveBtn}}) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        // A key goes through the button's click and so takes the same path: F10 ends in
        // SaveBtnClick, which completes the focused field before it saves.
        connect(shortcut, &QShortcut::activated, this, Guard([button] {
                    if (button->isEnabled())
                        button->click();
                }));
    }
}

void TEnterAnimalDataDlg::EnterAnimals()
{
    setWindowTitle(QStringLiteral("Enter Animals in ") + FromCp1252(CurrentBreedFile->GetBreedFullName()) +
                   QStringLiteral(" data set"));
    // The animal objects and the defaults form live for one run of the
    // editor, also one that fails.
    const auto freeAnimals = qScopeGuard([this] {
        defaultsForm_.reset();
        animal_.reset();
        sire_.reset();
        dam_.reset();
    });
    animal_ = std::make_unique<TDog>(*CurrentBreedFile);
    sire_ = std::make_unique<TDog>(*CurrentBreedFile);
    dam_ = std::make_unique<TDog>(*CurrentBreedFile);
    defaultsForm_ = std::make_unique<TEnterAnimalDefaultDataDlg>(options_.Settings(), this);
    ResetDefaultsMenu();
    exec();
}

void TEnterAnimalDataDlg::EditAnimalByID(int32_t identifier)
{
    // SingleAnimalMode tests for an identifier above 0, so this number is the mode itself. The
    // guard puts it back to 0 even when the run throws; otherwise a later EnterAnimals would still
    // be editing this animal.
    identifierToEdit_ = identifier;
    const auto endSingleAnimalMode = qScopeGuard([this] { identifierToEdit_ = 0; });
    EnterAnimals();
}

void TEnterAnimalDataDlg::EditAnimalByName(const QString& name)
{
    // The finder serves the lookup only. The editor gets the permanent identifier and loads the
    // animal into its own record.
    TDog finder(*CurrentBreedFile);
    const AnimalNameLookup lookup = FindAnimalByTitledName(finder, ToCp1252(name));
    if (lookup.found) {
        EditAnimalByID(finder.GetPermID());
        return;
    }
    ShowPlainMessage(this, FromCp1252(lookup.plainName) +
                               QStringLiteral(" is not in database.\n"
                                              "Please be certain that the complete name has been selected."));
}

void TEnterAnimalDataDlg::FormActivate()
{
    const quint64 code = options_.Settings().CustomizationCode();
    const bool maleFemale = FlagsContain(kCustomNoDogBitchWording, code);
    ui_->A_Sex->setToolTip(maleFemale ? QStringLiteral("Sex (M - F)") : QStringLiteral("Sex (D/M - B/F)"));
    ApplyFormDefaults(this);
    ApplyEnterKeyOption(options_.Settings(), nullptr);
    // Littermate mode and the last and previous names belong to one run, so they are emptied
    // before the form is first cleared.
    littermateMode_ = false;
    remembered_.last.clear();
    remembered_.previous.clear();
    ui_->CSVBtn->setVisible(FlagsContain(kCustomDelimitedFile, code));
    for (QWidget* control :
         std::initializer_list<QWidget*>{ui_->A_PublDate, ui_->PublDateLabel, ui_->A_SirePublDate,
                                         ui_->SirePublDateLabel, ui_->A_DamPublDate, ui_->DamPublDateLabel}) {
        control->setVisible(!maleFemale);
    }
    // In single-animal mode this loads the animal to edit. The buttons are disabled after it, so
    // whatever the load does to them does not last.
    ClearAnimalForm();
    if (SingleAnimalMode()) {
        for (QWidget* control : std::initializer_list<QWidget*>{ui_->NamePick, ui_->SireBtn, ui_->DamBtn,
                                                                ui_->PreviousBtn, ui_->LitterBtn, ui_->ClearBtn}) {
            control->setEnabled(false);
        }
        ui_->SaveBtn->setToolTip(QStringLiteral("Save Edits and Exit"));
    }
}

void TEnterAnimalDataDlg::done(int result)
{
    // The editor closes unless a wanted save fails. With no animal, no name or no change there is
    // no question, and any answer but Yes closes it without saving.
    bool close = true;
    RunGuarded(this, [&] {
        if (animal_ == nullptr || animal_->GetName().empty() || !(IsFormChanged() || ParentNamePending()))
            return;
        const MessageAnswer answer = ShowMessage(this, {.kind = MessageKind::Confirmation,
                                                        .text = QStringLiteral("Save current changes?"),
                                                        .buttons = QDialogButtonBox::Yes | QDialogButtonBox::No});
        if (answer != QDialogButtonBox::Yes)
            return;
        // The editor stays open when the field being left or the data set refuses.
        close = false;
        // close is already false here, so if the field's exit or the save throws, the assignment
        // is skipped and the editor stays open with what was typed.
        close = Exits().CompleteFocusedField(ui_->SaveBtn) && SaveAnimalRecord();
    });
    if (close)
        FormDialog::done(result);
}

void TEnterAnimalDataDlg::ColourEntryTabs()
{
    // The pages are judged by what the form shows now, saved or not. The aliases are kept in their
    // list, so their count is passed separately.
    const std::array<bool, kEntryPages> pages = PagesWithData(ReadForm(), ui_->AliasTable->count());
    ColouredTabBar* tabs = EntryTabs();
    for (int page = 0; page < kEntryPages; ++page) {
        tabs->SetTabColour(page,
                           pages[static_cast<std::size_t>(page)] ? kPageWithData : palette().color(QPalette::Button));
    }
    // Set after the loop so that it wins over the page's own colour: a current page with data is
    // first painted green and then cyan.
    tabs->SetTabColour(tabs->currentIndex(), kCurrentPage);
}

// Only the photo's name is stored, and it is looked for in the breed's photo
// folder: a picture elsewhere would never be found again.
void TEnterAnimalDataDlg::PhotoBrowseClick()
{
    const QString folder = FromCp1252(CurrentBreedFile->GetPhotoPath());
    const std::optional<QString> photo =
        AskFileName(this, {.caption = QStringLiteral("Browse for Photograph"),
                           .folder = folder,
                           .fileName = ui_->A_PhotoName->text(),
                           .filter = QStringLiteral("Pictures (*.jpg *.jpeg *.bmp *.png *.gif);;All Files (*)")});
    if (!photo)
        return;
    // A picture from another folder leaves the field as it was. With no photo folder set, the
    // message says so in place of the path.
    if (!IsFileInFolder(PathBytes(*photo), PathBytes(folder))) {
        ShowMessage(this,
                    {.kind = MessageKind::Warning,
                     .text = QStringLiteral("A photo is found by its name in the breed's photo folder:\n") +
                             (folder.isEmpty() ? QStringLiteral("(none is set in the breed definition)") : folder) +
                             QStringLiteral("\nCopy the picture there and choose it again.")});
        return;
    }
    ui_->A_PhotoName->setText(*photo);
}
