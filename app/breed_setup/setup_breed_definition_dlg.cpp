/*
 * Runs one modal edit of a breed definition on a draft copied from the data set. Table cells, the
 * picture and the sub-dialogs change the draft as the user works, while the other fields stay in
 * their widgets until OK collects them. Finished cell edits pass through a pending slot, so that
 * the table's exit can store them, ask questions and refuse the move. OK stores the fields, saves
 * draft and file together, and only then offers to clear data of eliminated titles. The draft
 * exists only during an edit, and slots that can run outside one test for it first.
 */
#include "app/breed_setup/setup_breed_definition_dlg.h"

#include "app/breed_setup/breed_field_lists.h"
#include "app/breed_setup/setup_breed_descriptions_dlg.h"
#include "app/breed_setup/setup_breed_title_rules_dlg.h"
#include "app/breed_setup/title_abbreviation_edit.h"
#include "app/common/cell_edit_delegate.h"
#include "app/common/common_dialogs.h"
#include "app/common/form_clicks.h"
#include "app/common/form_defaults.h"
#include "app/common/form_fields.h"
#include "app/common/message_boxes.h"
#include "app/common/progress_meter.h"
#include "app/common/setup_table_model.h"
#include "app/common/setup_table_view.h"
#include "app/report_viewer/temporary_report.h"
#include "app/settings/program_settings.h"
#include "model/breed_file.h"
#include "model/common_routines.h"
#include "model/eliminated_titles.h"
#include "model/setup_file.h"
#include "model/title_place.h"
#include "reports/qt_text.h"
#include "ui_setup_breed_definition_dlg.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>

#include <utility>

namespace {

// Loading and saving the offered texts share this section and key; changing either one loses the
// texts already remembered.
constexpr char kSettingsSection[] = "Breed Setup";
constexpr char kForeignDisplayItems[] = "ForeignDisplayValue.Items";
constexpr int kForeignDisplayLength = 8;
// Stands in the settings in place of a file name, so it has to be compared with before the name is
// used as a path.
constexpr char kNoPicture[] = "(none)";

// The order must match the column lists in CreateTables, since a cell's column number is compared
// with these values. The clearance table shares the first two.
enum TitleColumn { NumberColumn, NameColumn, AbbrColumn, PlaceColumn };

// Rows count from 0 and titles and headings from 1, so row 0 shows "1".
QString RowNumber(int row)
{
    return QString::number(row + 1);
}

QStringList ItemTexts(const QComboBox* list)
{
    QStringList items;
    for (int row = 0; row < list->count(); ++row)
        items << list->itemText(row);
    return items;
}

} // namespace

TSetupBreedDefinitionDlg::TSetupBreedDefinitionDlg(ProgramSettings& options, QWidget* owner)
    : FormDialog(owner), ui_(std::make_unique<Ui::SetupBreedDefinitionDlg>()), options_(options)
{
    ui_->setupUi(this);
    ui_->AssistLine1->setText(QStringLiteral("The chart on the left below contains spaces to enter up to ") +
                              QString::number(kBreedTitles) +
                              QStringLiteral(" titles or awards to be tracked.  Each title contains"));
    ui_->AssistLine3->setText(QStringLiteral("The chart on the right contains the names of up to ") +
                              QString::number(kMedicalHeadings) +
                              QStringLiteral(" types of data for maintaining health clearances."));
    ui_->ForeignDisplayValue->lineEdit()->setMaxLength(kForeignDisplayLength);
    SortForeignDisplayItems();
    AddRangeToHint(ui_->ForeignLink);
    AddRangeToHint(ui_->ForeignDisplayMax);
    CreateTables();

    ConnectHelpButton(ui_->HelpBtn);
    ConnectHelpPanel(ui_->AssistPanel, ui_->HelpBtn);
    ConnectLabelsAndFields(this);
    Exits().AddQuietControl(ui_->CancelBtn);
    Exits().Watch(ui_->ForeignLink, [this](QWidget*) { return ForeignLinkExit(); });
    Exits().Watch(ui_->ForeignDisplayValue, [this](QWidget*) {
        ForeignDisplayValueExit();
        return ExitVerdict::Accepted;
    });
    for (QTableView* table : {ui_->TitleTable, ui_->MedHeadTable}) {
        Exits().Watch(table, [this](QWidget* next) { return TableExit(next); });
    }
    // When the breed's name first takes the focus, typing replaces the name it
    // starts with (the data set's, for a new one): it is selected once the
    // entry's own clearing of the selection has run.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // The flag is tested and cleared only when the breed field is the one taking the focus.
        // Other focus changes leave it set, and later returns to the field keep the user's own
        // selection.
        if (now != ui_->BreedField || !std::exchange(selectBreedName_, false))
            return;
        QMetaObject::invokeMethod(ui_->BreedField, &QLineEdit::selectAll, Qt::QueuedConnection);
    });
    connect(ui_->PhotoDirectoryBrowse, &QToolButton::clicked, this, Guard([this] { PhotoDirectoryBrowseClick(); }));
    connect(ui_->PictureBtn, &QPushButton::clicked, this, Guard([this] { PictureBtnClick(); }));
    connect(ui_->RulesBtn, &QPushButton::clicked, this, Guard([this] { RuleBtnClick(); }));
    connect(ui_->DescrBtn, &QPushButton::clicked, this, Guard([this] { DescrBtnClick(); }));
    connect(ui_->TitleViewBtn, &QPushButton::clicked, this, Guard([this] { TitleViewBtnClick(); }));
    connect(ui_->InformationViewBtn, &QPushButton::clicked, this, Guard([this] { InformationViewBtnClick(); }));
    connect(ui_->OKBtn, &QPushButton::clicked, this, Guard([this] { OKBtnClick(); }));
    connect(ui_->CancelBtn, &QPushButton::clicked, this, Guard([this] { CancelBtnClick(); }));
}

TSetupBreedDefinitionDlg::~TSetupBreedDefinitionDlg() = default;

void TSetupBreedDefinitionDlg::CreateTables()
{
    // The models hold no texts of their own: each cell is read from the draft when the table asks
    // for it, with row 0 reading number 1. The lambda captures the dialog, not the draft, so the
    // same models serve one edit after another and show empty cells between them.
    const auto draftText = [this](auto read) {
        return [this, read](int row) { return draft_ ? FromCp1252(read(*draft_, row + 1)) : QString(); };
    };
    titleModel_ = new SetupTableModel(
        kBreedTitles,
        {{QStringLiteral("#"), RowNumber},
         {QStringLiteral("Full Title"),
          draftText([](const BreedSettings& draft, int title) { return draft.GetTitleName(title); }),
          static_cast<int>(kTitleNameLength)},
         {QStringLiteral("Abbreviation"),
          draftText([](const BreedSettings& draft, int title) { return draft.GetTitleAbbr(title); }),
          static_cast<int>(kTitleAbbrLength)},
         {QStringLiteral("Print Pos."),
          draftText([](const BreedSettings& draft, int title) { return TitlePlaceWords[draft.GetTitlePlace(title)]; }),
          0, FromCp1252(TitlePlaceWords)}},
        this);
    medHeadModel_ = new SetupTableModel(
        kMedicalHeadings,
        {{QStringLiteral("#"), RowNumber},
         {QStringLiteral("Information Title"),
          draftText([](const BreedSettings& draft, int heading) { return draft.GetMedHeading(heading); }),
          static_cast<int>(kMedicalHeadingLength)}},
        this);
    for (const auto& [table, model] : {std::pair{ui_->TitleTable, titleModel_}, {ui_->MedHeadTable, medHeadModel_}}) {
        table->setModel(model);
        // A view does not take ownership of its delegate; making the table its parent is what
        // deletes it. The captured table tells CellDone which of the two tables the edit came
        // from.
        table->setItemDelegate(new CellEditDelegate(
            [this, table = table](const QModelIndex& cell, const QString& text) { CellDone(table, cell, text); },
            table));
        table->verticalHeader()->hide();
        table->horizontalHeader()->setSectionResizeMode(NumberColumn, QHeaderView::ResizeToContents);
        table->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    }
}

// The settings are read from disk before the draft copies them, and the opening abbreviations are
// taken before any edit can change them. If a step fails, the dialog is not shown, but the
// clean-up below still runs.
bool TSetupBreedDefinitionDlg::EditBreedDefinition(Breed_File& file)
{
    const bool filled = RunGuarded(this, [&] {
        ClearFormFields(this);
        Read_Setup(file);
        file_ = &file;
        draft_.emplace(file);
        openingAbbrs_ = TitleAbbreviations(*draft_);
        rulesChanged_ = false;
        descriptionsChanged_ = false;
        LoadForeignDisplayItems();
        ShowSettings();
    });
    const bool accepted = filled && exec() == QDialog::Accepted;
    // Done after Cancel as well as OK: the offered texts belong to the program settings, not to
    // the draft.
    SaveForeignDisplayItems();
    pendingCell_.reset();
    // From here on the slots that test the draft do nothing, and the tables read as empty until
    // the next edit fills it again.
    draft_.reset();
    file_ = nullptr;
    return accepted;
}

void TSetupBreedDefinitionDlg::FormActivate()
{
    ApplyFormDefaults(this);
    ui_->AssistLine1->setFont(font());
    ApplyEnterKeyOption(options_, ui_->OKBtn);
    ShowTableFont(ui_->TitleTable);
    ShowTableFont(ui_->MedHeadTable);
    ShowAllRows(ui_->MedHeadTable);
    // Set before setFocus, because the focus change that call causes is what reads the flag.
    selectBreedName_ = true;
    ui_->BreedField->setFocus();
}

void TSetupBreedDefinitionDlg::keyPressEvent(QKeyEvent* event)
{
    // Goes through the button, so that Escape asks the same question about changed rules or
    // descriptions as Cancel does. Escape with a modifier key is left to the base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        ui_->CancelBtn->click();
        return;
    }
    FormDialog::keyPressEvent(event);
}

void TSetupBreedDefinitionDlg::ShowSettings()
{
    ui_->BreedField->setText(FromCp1252(draft_->GetBreedFullName()));
    ui_->CountryField->setText(FromCp1252(draft_->GetThisCountry()));
    ui_->KennelClubField->setText(FromCp1252(draft_->GetThisKennelClub()));
    ui_->DualRegister->setChecked(draft_->IsDualReg());
    ui_->IgnoreRepititions->setChecked(draft_->GetTitleRepititions());
    ui_->LitterSeparator->setChecked(draft_->GetLtterSeparator());
    (file_->GetIndexVersion() == 0 ? ui_->SortWithoutPunctuation : ui_->SortCompleteName)->setChecked(true);
    ui_->ForeignLink->setValue(draft_->GetForeignTitle());
    ui_->ForeignDisplayMax->setValue(draft_->GetForeignMax());
    ui_->ForeignDisplayValue->setCurrentText(FromCp1252(draft_->GetForeignDisplay()));
    ui_->PhotoDirectoryEdit->setText(FromCp1252(draft_->GetPhotoPath()));
    titleModel_->Refresh();
    medHeadModel_->Refresh();
}

// The reverse of the choice made in ShowSettings; both must agree on what 0 and 1 mean.
int TSetupBreedDefinitionDlg::SortTypeValue() const
{
    return ui_->SortWithoutPunctuation->isChecked() ? 0 : 1;
}

// The texts offered for "replace titles with" outlive the dialog only while
// "Keep Current Settings on Exit" is ticked.
void TSetupBreedDefinitionDlg::LoadForeignDisplayItems()
{
    if (!options_.SaveCurrent())
        return;
    // One text per line, as SaveForeignDisplayItems joins them. When nothing was stored the split
    // gives no items, and the list the form already has stays.
    const QStringList items = options_.Text(kSettingsSection, kForeignDisplayItems).split('\n', Qt::SkipEmptyParts);
    if (items.isEmpty())
        return;
    ui_->ForeignDisplayValue->clear();
    ui_->ForeignDisplayValue->addItems(items);
    SortForeignDisplayItems();
}

void TSetupBreedDefinitionDlg::SaveForeignDisplayItems() const
{
    if (!options_.SaveCurrent())
        return;
    options_.SetText(kSettingsSection, kForeignDisplayItems, ItemTexts(ui_->ForeignDisplayValue).join('\n'));
}

// The list is sorted without regard to letter case.
void TSetupBreedDefinitionDlg::SortForeignDisplayItems()
{
    QComboBox* list = ui_->ForeignDisplayValue;
    // Clearing the list and adding items also changes the text shown in the box, so it is kept
    // here and put back at the end. It need not be one of the items.
    const QString text = list->currentText();
    QStringList items = ItemTexts(list);
    items.sort(Qt::CaseInsensitive);
    list->clear();
    list->addItems(items);
    list->setCurrentText(text);
}

// Cell edits end inside a delegate, where no window may open, or as the
// focus leaves the table. Nothing is stored when Cancel takes the focus;
// an edit that left the table waits for the table's exit, which knows where
// the focus went; any other is finished at once.
void TSetupBreedDefinitionDlg::CellDone(QTableView* table, const QModelIndex& cell, const QString& text)
{
    QWidget* focus = QApplication::focusWidget();
    if (focus == ui_->CancelBtn || !draft_)
        return;
    // Row, column and text are copied because a model index is not meant to be kept beyond the
    // call that delivers it.
    pendingCell_ = PendingCell{table, cell.row(), cell.column(), text};
    // The focus is already on another field of this dialog, so the exit watch will call TableExit
    // with that field. With the focus still in the table, in another window or nowhere, no such
    // exit is relied on and the edit is finished below.
    if (focus != nullptr && focus->window() == this && !IsWithin(focus, table))
        return;
    RunGuarded(this, [this] { TableExit(nullptr); });
}

ExitVerdict TSetupBreedDefinitionDlg::TableExit(QWidget* next)
{
    if (!pendingCell_)
        return ExitVerdict::Accepted;
    // The slot is emptied before the edit is worked on. A message box opened further down moves
    // the focus, and a second call caused by that finds nothing pending instead of storing the
    // same cell twice.
    const PendingCell cell = *std::exchange(pendingCell_, std::nullopt);
    if (cell.table == ui_->MedHeadTable) {
        draft_->SetMedHeading(cell.row + 1, ToCp1252(cell.text));
        medHeadModel_->Refresh();
        return ExitVerdict::Accepted;
    }
    // Compared again after the edit: a count that went from 3 to 4 means a box was shown in
    // between.
    const int boxes = boxesShown_;
    const bool stored = TitleTableDoneEdit(cell);
    // Done for a refused edit too, so that the table shows what the draft holds and not the
    // rejected text.
    titleModel_->Refresh();
    if (!stored)
        return ExitVerdict::Refused;
    // A box swallowed the click that ended the edit on its way to OK.
    if (next == ui_->OKBtn && boxesShown_ != boxes)
        ClickOKLater();
    return ExitVerdict::Accepted;
}

// Stores one finished cell in the draft and tells whether it was accepted. Only the abbreviation
// column can refuse, since changing one can clash with another title, a rule or the foreign link.
bool TSetupBreedDefinitionDlg::TitleTableDoneEdit(const PendingCell& cell)
{
    const int title = cell.row + 1;
    switch (cell.column) {
    case NameColumn:
        draft_->SetUserTitleName(title, ToCp1252(cell.text));
        return true;
    case AbbrColumn:
        // The link is taken from the form, because the draft receives it only when OK stores the
        // fields; the draft may still hold the one from the opening.
        return EditTitleAbbr(
            *draft_, title, ToCp1252(cell.text), ui_->ForeignLink->value(),
            [this](AbbreviationQuestion question, std::string_view rule) { return AskAbbreviation(question, rule); });
    case PlaceColumn:
        draft_->SetUserTitlePlace(title, TitlePlaceFromWord(ToCp1252(cell.text)));
        return true;
    default:
        return true;
    }
}

// Shows the question EditTitleAbbr raises and hands back the answer. A duplicate is always
// answered false, erasing a rule depends on the user, and the notice about the foreign link is
// answered true because it leaves nothing to choose.
bool TSetupBreedDefinitionDlg::AskAbbreviation(AbbreviationQuestion question, std::string_view rule)
{
    // Counted for every kind of question, since TableExit needs to know only that some box opened.
    ++boxesShown_;
    switch (question) {
    case AbbreviationQuestion::Duplicate:
        ShowMessage(this, {.kind = MessageKind::Warning,
                           .text = QStringLiteral("Duplicate title abbreviations not allowed."),
                           .buttons = QDialogButtonBox::Ok | QDialogButtonBox::Help,
                           .helpContext = 1137});
        return false;
    case AbbreviationQuestion::EraseRule:
        return ShowMessage(this,
                           {.kind = MessageKind::Confirmation,
                            .text = QStringLiteral("Erasing this abbreviation makes the rule:\n\"") + FromCp1252(rule) +
                                    QStringLiteral("\" invalid.\n"
                                                   "Do you wish to continue with erasing this abbreviation\n"
                                                   "and deleting this rule?"),
                            .buttons = QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Help,
                            .helpContext = 1138}) == QDialogButtonBox::Yes;
    case AbbreviationQuestion::ForeignLinkErased:
        ShowMessage(this, {.kind = MessageKind::Warning,
                           .text = QStringLiteral("Deleting this title will eliminate the current\n"
                                                  "Foreign Title abbreviation.  You must assign\n"
                                                  "a new Link to Foreign Titles."),
                           .buttons = QDialogButtonBox::Ok | QDialogButtonBox::Help,
                           .helpContext = 1141});
        return true;
    }
    return false;
}

// A cell still being edited is finished before another window works on the
// draft: the focus goes back to its table, which ends the edit.
void TSetupBreedDefinitionDlg::EndCellEdits()
{
    for (QTableView* table : {ui_->TitleTable, ui_->MedHeadTable}) {
        QWidget* focus = focusWidget();
        // A table that has the focus itself has no open cell editor; only a widget inside it does.
        // Moving the focus to the table keeps it within the table, so CellDone stores the edit at
        // once instead of leaving it pending.
        if (focus != table && IsWithin(focus, table))
            table->setFocus();
    }
}

// The click is queued, so it comes after the focus change now being handled has finished. The
// count guards against pressing OK twice: if it was 2 when queued and is 3 when the call runs, the
// user's own click got through and this one is dropped. A dialog closed in the meantime is left
// alone as well.
void TSetupBreedDefinitionDlg::ClickOKLater()
{
    const int clicks = okClicks_;
    QMetaObject::invokeMethod(
        this,
        [this, clicks] {
            if (isVisible() && okClicks_ == clicks)
                ui_->OKBtn->click();
        },
        Qt::QueuedConnection);
}

ExitVerdict TSetupBreedDefinitionDlg::ForeignLinkExit()
{
    // The number on the form is checked against the draft's titles, so a title given an
    // abbreviation earlier in this same edit already counts.
    if (!draft_ || ForeignLinkInUse(*draft_, ui_->ForeignLink->value()))
        return ExitVerdict::Accepted;
    ShowMessage(this, {.kind = MessageKind::Warning,
                       .text = QStringLiteral("This domestic title is not in use.\nSelect another title."),
                       .buttons = QDialogButtonBox::Ok | QDialogButtonBox::Help,
                       .helpContext = 1142});
    return ExitVerdict::Refused;
}

void TSetupBreedDefinitionDlg::ForeignDisplayValueExit()
{
    const QString text = ui_->ForeignDisplayValue->currentText().trimmed();
    // MatchFixedString ignores letter case, so "ch" is not added when "CH" is in the list. Blank
    // text is allowed in the field but never joins the list.
    if (text.isEmpty() || ui_->ForeignDisplayValue->findText(text, Qt::MatchFixedString) >= 0)
        return;
    ui_->ForeignDisplayValue->addItem(text);
    SortForeignDisplayItems();
}

void TSetupBreedDefinitionDlg::PhotoDirectoryBrowseClick()
{
    // A cancelled choice gives no folder and leaves the field as it was. The folder reaches the
    // draft only when OK stores the fields.
    if (const auto folder = AskFolder(this, {.caption = QStringLiteral("Photo Directory"),
                                             .folder = ui_->PhotoDirectoryEdit->text().trimmed()})) {
        ui_->PhotoDirectoryEdit->setText(*folder);
    }
}

void TSetupBreedDefinitionDlg::PictureBtnClick()
{
    if (!draft_)
        return;
    const QString current = FromCp1252(draft_->GetBreedPictureName());
    FileRequest request{.mode = FileRequest::Mode::Open,
                        .caption = QStringLiteral("Select Main Screen Breed Picture"),
                        .filter = PictureFileFilter()};
    // The placeholder is no file name, so the file dialog opens in the user data folder instead of
    // preselecting it.
    if (current == QLatin1String(kNoPicture)) {
        request.folder = PathText(UserDataFolder);
    } else {
        request.fileName = current;
    }
    if (const auto chosen = AskFileName(this, request))
        draft_->SetBreedPictureName(ToCp1252(*chosen));
    // This runs after a cancelled choice too, so a stored name whose file is gone also becomes
    // "(none)".
    if (!QFileInfo::exists(FromCp1252(draft_->GetBreedPictureName())))
        draft_->SetBreedPictureName(kNoPicture);
}

void TSetupBreedDefinitionDlg::RuleBtnClick()
{
    if (!draft_)
        return;
    // The rules dialog works on the same draft, so a cell still open must be stored there first.
    EndCellEdits();
    TSetupBreedTitleRulesDlg rules(options_, this);
    if (rules.EditTitleRules(*draft_))
        rulesChanged_ = true;
}

void TSetupBreedDefinitionDlg::DescrBtnClick()
{
    if (!draft_)
        return;
    EndCellEdits();
    TSetupBreedDescriptionsDlg descriptions(this);
    if (descriptions.EditDescriptions(*draft_))
        descriptionsChanged_ = true;
}

void TSetupBreedDefinitionDlg::TitleViewBtnClick()
{
    if (draft_)
        ViewList(TitleListLines(*draft_));
}

void TSetupBreedDefinitionDlg::InformationViewBtnClick()
{
    if (draft_)
        ViewList(ClearanceListLines(*draft_));
}

void TSetupBreedDefinitionDlg::ViewList(const std::vector<std::string>& lines)
{
    ViewTemporaryReport(this, options_, ui_->BreedField->text() + QStringLiteral(" Titles & Awards"),
                        FromCp1252(lines));
}

void TSetupBreedDefinitionDlg::OKBtnClick()
{
    // Counted even when the click leads nowhere, so that a click queued by ClickOKLater knows this
    // one arrived.
    ++okClicks_;
    if (!draft_ || !isVisible() || !Exits().CompleteFocusedField(ui_->OKBtn))
        return;
    // Compares the abbreviations from the opening with the edited draft. The result is only a list
    // at this point; nothing in the animals' records is touched until the settings have been
    // saved.
    const std::vector<int> eliminated = EliminatedTitles(openingAbbrs_, *draft_, file_->GetNumberOfNames());
    StoreTopLevelFields();
    // After a failed save the dialog stays open with the draft intact, so the user can try again
    // or cancel.
    if (!SaveSetup())
        return;
    // No question is asked when no title was eliminated. Answering No keeps the animals' entries,
    // but the dialog still ends with OK, since the settings are already saved.
    if (!eliminated.empty() &&
        ShowMessage(this, {.kind = MessageKind::Confirmation,
                           .text = QStringLiteral("Some titles have been eliminated.  Should the\n"
                                                  "title entries in these fields be deleted for\n"
                                                  "the animals in the data set?"),
                           .buttons = QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Help,
                           .helpContext = 1136}) == QDialogButtonBox::Yes) {
        RemoveUnusedTitles(eliminated);
    }
    accept();
}

// Collects the fields that lived only in their widgets. Titles, headings, the picture name, rules
// and descriptions are in the draft by now, and the sort type goes straight to the data set in
// SaveSetup.
void TSetupBreedDefinitionDlg::StoreTopLevelFields()
{
    draft_->SetBreedFullName(ToCp1252(ui_->BreedField->text()));
    draft_->SetPhotoPath(ToCp1252(ui_->PhotoDirectoryEdit->text()));
    draft_->SetThisKennelClub(ToCp1252(ui_->KennelClubField->text()));
    draft_->SetThisCountry(ToCp1252(ui_->CountryField->text()));
    draft_->SetDualReg(ui_->DualRegister->isChecked());
    draft_->SetTitleRepititions(ui_->IgnoreRepititions->isChecked());
    draft_->SetLitterSeparator(ui_->LitterSeparator->isChecked());
    draft_->SetForeignTitle(ui_->ForeignLink->value());
    draft_->SetForeignDisplay(ToCp1252(ui_->ForeignDisplayValue->currentText()));
    draft_->SetForeignMax(ui_->ForeignDisplayMax->value());
}

// Applies the draft, the sort type and the settings file as one step. When
// any part fails, the data set's settings are read back from its file, so
// memory and file agree; the dialog keeps the draft.
bool TSetupBreedDefinitionDlg::SaveSetup()
{
    bool saved = false;
    RunGuarded(this, [&] {
        draft_->ApplyTo(*file_);
        // A refused sort type leaves before the settings file is written, so the file still holds
        // the old settings for the read-back below.
        if (!file_->SetIndexVersion(SortTypeValue()))
            return;
        Write_Setup(*file_);
        // Reached only when every step above went through; an early return or an exception leaves
        // it false.
        saved = true;
    });
    if (!saved)
        RunGuarded(this, [&] { Read_Setup(*file_); });
    return saved;
}

void TSetupBreedDefinitionDlg::RemoveUnusedTitles(const std::vector<int>& titles)
{
    TProgressMeter meter(this);
    meter.SetTitle(windowTitle());
    meter.ShowMeter1(QStringLiteral("Remove Unused Titles"));
    // The meter's range is the number of IDs because ClearTitleDates reports the identifier it has
    // come to, not a count of the titles.
    meter.SetMax1(file_->GetNumberOfIDs());
    ClearTitleDates(*file_, titles, [&meter](int32_t identifier) { meter.SetPosition1(identifier); });
}

void TSetupBreedDefinitionDlg::CancelBtnClick()
{
    // Only changes made in the two sub-dialogs lead to the question; edits in this window are
    // dropped without one.
    if (rulesChanged_ || descriptionsChanged_) {
        QString text = QStringLiteral("Are you certain that you want to cancel?");
        if (rulesChanged_)
            text.prepend(QStringLiteral("Title Rules have changed.\n"));
        // Each notice goes in front of the text so far, so with both changes the descriptions come
        // first, then the rules, then the question.
        if (descriptionsChanged_)
            text.prepend(QStringLiteral("Predefined Descriptions have changed.\n"));
        if (ShowMessage(this, {.kind = MessageKind::Confirmation,
                               .text = text,
                               .buttons = QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Help,
                               .helpContext = 1152}) != QDialogButtonBox::Yes) {
            return;
        }
    }
    reject();
}
