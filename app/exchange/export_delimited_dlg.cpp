/*
 * Lets the user pick and order columns and a delimiter, then writes either the whole data set or
 * one animal in that layout. The texts in the list of used fields are themselves the layout:
 * UsedLayout reads them back in list order together with the cached delimiter and quote. The whole
 * data set always goes through the dialog. For one animal, a header line already found supplies
 * the layout and the dialog is skipped; otherwise the dialog runs and its layout may be stored as
 * a header template.
 */
#include "app/exchange/export_delimited_dlg.h"

#include "app/common/common_dialogs.h"
#include "app/common/form_clicks.h"
#include "app/common/form_defaults.h"
#include "app/common/form_fields.h"
#include "app/common/radio_group.h"
#include "app/exchange/delimited_dialog_fields.h"
#include "app/exchange/exchange_progress_window.h"
#include "app/exchange/open_data_set.h"
#include "app/settings/program_settings.h"
#include "exchange/delimited/delimited_headers.h"
#include "model/breed_file.h"
#include "model/common_routines.h"
#include "reports/qt_text.h"
#include "ui_export_delimited_dlg.h"

namespace {

constexpr char kDelimitedFileName[] = "Delimited File Name";
constexpr char kHeaderFileName[] = "Header File Name";

} // namespace

TExportDelimitedDlg::TExportDelimitedDlg(ProgramSettings& options, QWidget* owner)
    : FormDialog(owner), ui_(std::make_unique<Ui::ExportDelimitedDlg>()), options_(options)
{
    ui_->setupUi(this);
    ConnectHelpButton(ui_->HelpBtn);
    ConnectLabelsAndFields(this);

    // The same kind of masks goes into the headings here and into the writing later, so the column
    // texts offered are the ones the writer is given.
    const HeaderMasks masks = CurrentHeaderMasks();
    Breed_File& file = OpenDataSet();
    for (const DelimitedColumn& column : OfferedColumns(file, masks))
        ui_->AvailableFields->addItem(FromCp1252(HeaderText(column, file, masks)));

    connect(ui_->AddBtn, &QPushButton::clicked, this, Guard([this] { AddBtnClick(); }));
    connect(ui_->RemoveBtn, &QPushButton::clicked, this, Guard([this] { RemoveBtnClick(); }));
    connect(ui_->MoveUpBtn, &QPushButton::clicked, this, Guard([this] { MoveBtnClick(-1); }));
    connect(ui_->MoveDownBtn, &QPushButton::clicked, this, Guard([this] { MoveBtnClick(1); }));
    connect(ui_->AvailableFields, &QListWidget::itemDoubleClicked, this, Guard([this] { AddBtnClick(); }));
    connect(ui_->UsedFields, &QListWidget::itemDoubleClicked, this, Guard([this] { RemoveBtnClick(); }));
    // Clicking one list clears the other's selection.
    connect(ui_->AvailableFields, &QListWidget::itemPressed, this, Guard([this] {
                ui_->UsedFields->clearSelection();
                UpdateButtons();
            }));
    connect(ui_->UsedFields, &QListWidget::itemPressed, this, Guard([this] {
                ui_->AvailableFields->clearSelection();
                UpdateButtons();
            }));
    // Catches selection changes made without the mouse, such as by keyboard, which itemPressed
    // does not report.
    for (QListWidget* list : {ui_->AvailableFields, ui_->UsedFields})
        connect(list, &QListWidget::itemSelectionChanged, this, Guard([this] { UpdateButtons(); }));
    // clicked and textEdited report user actions, not setChecked or setText. Filling the controls
    // from code therefore does not start DelimiterClick, and FormActivate has to call it.
    for (QRadioButton* button : RadioGroupButtons(*ui_->Delimiter))
        connect(button, &QRadioButton::clicked, this, Guard([this] { DelimiterClick(); }));
    for (QLineEdit* field : {ui_->OtherDelimiter, ui_->QuoteChar})
        connect(field, &QLineEdit::textEdited, this, Guard([this] { DelimiterClick(); }));
    connect(ui_->OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TExportDelimitedDlg::~TExportDelimitedDlg() = default;

void TExportDelimitedDlg::FormActivate()
{
    ApplyFormDefaults(this);
    ApplyEnterKeyOption(options_, ui_->OKBtn);
    ui_->QuoteChar->setText(QStringLiteral("\""));
    ui_->OtherDelimiter->setText(QStringLiteral("|"));
    // Only a dialog without a header line in hand is shown: it starts with commas.
    SetRadioGroupIndex(*ui_->Delimiter, static_cast<int>(DelimiterChoice::Comma));
    // Takes over the starting values set above. Without it delimiter_ and quote_ would not match
    // the controls if the user pressed OK at once.
    DelimiterClick();
    UpdateButtons();
}

void TExportDelimitedDlg::DelimiterClick()
{
    // Read whichever delimiter is chosen, so an emptied field shows its blank right away. The
    // result is passed on to DelimiterOf together with the choice.
    const char other = FieldCharacter(ui_->OtherDelimiter);
    quote_ = FieldCharacter(ui_->QuoteChar);
    delimiter_ = DelimiterOf(static_cast<DelimiterChoice>(RadioGroupIndex(*ui_->Delimiter)), other);
}

void TExportDelimitedDlg::AddBtnClick()
{
    // Uses the current item, not the selection: it stays current when the selection is cleared
    // below. A field already in use is not added twice.
    const QListWidgetItem* focused = ui_->AvailableFields->currentItem();
    if (focused != nullptr && ui_->UsedFields->findItems(focused->text(), Qt::MatchExactly).isEmpty())
        ui_->UsedFields->addItem(focused->text());
    ui_->AvailableFields->clearSelection();
    ui_->UsedFields->clearSelection();
    UpdateButtons();
}

void TExportDelimitedDlg::RemoveBtnClick()
{
    const QList<QListWidgetItem*> selected = ui_->UsedFields->selectedItems();
    // Deleting a QListWidgetItem also takes it out of its list, so no separate removal is needed.
    if (!selected.isEmpty())
        delete selected.front();
    UpdateButtons();
}

// Moves the selected field by step, -1 for up and 1 for down. In A, B, C, D, moving B down takes
// it from row 1, leaving A, C, D, and inserts it at row 2, giving A, C, B, D.
void TExportDelimitedDlg::MoveBtnClick(int step)
{
    QListWidget* used = ui_->UsedFields;
    const QList<QListWidgetItem*> selected = used->selectedItems();
    if (selected.isEmpty())
        return;
    const int row = used->row(selected.front());
    const int target = row + step;
    // A move beyond either end is ignored, so the item is never taken out without a place to go
    // back to.
    if (target < 0 || target >= used->count())
        return;
    // The moved field stays selected, so that it can be moved on.
    used->insertItem(target, used->takeItem(row));
    used->setCurrentRow(target);
    UpdateButtons();
}

void TExportDelimitedDlg::UpdateButtons()
{
    const QListWidget* used = ui_->UsedFields;
    const QList<QListWidgetItem*> selected = used->selectedItems();
    // -1 stands for no selection and switches off Remove and both Move buttons. With a single used
    // field, row 0 of 1, Remove is on while both moves are off.
    const int row = selected.isEmpty() ? -1 : used->row(selected.front());
    // OK needs at least one used field, as the layout would otherwise have no columns.
    ui_->OKBtn->setEnabled(used->count() > 0);
    ui_->AddBtn->setEnabled(!ui_->AvailableFields->selectedItems().isEmpty());
    ui_->RemoveBtn->setEnabled(row >= 0);
    ui_->MoveUpBtn->setEnabled(row > 0);
    ui_->MoveDownBtn->setEnabled(row >= 0 && row < used->count() - 1);
}

DelimitedLayout TExportDelimitedDlg::UsedLayout() const
{
    DelimitedLayout layout;
    // Row order is the column order of the output. The texts go back to Windows-1252, reversing
    // the conversion made when the list was filled.
    for (int row = 0; row < ui_->UsedFields->count(); ++row)
        layout.fields.push_back(ToCp1252(ui_->UsedFields->item(row)->text()));
    layout.delimiter = delimiter_;
    layout.quote = quote_;
    return layout;
}

void TExportDelimitedDlg::WriteDelimitedDataSet()
{
    setWindowTitle(DataSetCaption("Write Delimited File from "));
    // The save type applies to writing one animal, so it is hidden here and shown again by
    // WriteDelimitedAnimal.
    ui_->SaveType->hide();
    if (exec() != QDialog::Accepted)
        return;
    const std::optional<QString> target =
        AskFileName(this, {.mode = FileRequest::Mode::Save, .folder = PathText(UserDataFolder)});
    if (!target)
        return;
    ExchangeProgressWindow progress(parentWidget(), windowTitle());
    WriteDelimitedDataSetFile(OpenDataSet(), PathBytes(*target), UsedLayout(), CurrentHeaderMasks(), progress);
}

std::string TExportDelimitedDlg::AskAnimalTarget()
{
    const std::optional<QString> chosen = AskFileName(
        this,
        {.mode = FileRequest::Mode::OpenOrNew, .folder = PathText(UserDataFolder), .filter = DelimitedFileFilter()});
    if (!chosen)
        return {};
    // The choice is remembered as soon as it is made, so it stays in the settings even if the user
    // cancels a later dialog. An empty return value means that no file was chosen.
    options_.SetText(kCustomizationSection, kDelimitedFileName, *chosen);
    return PathBytes(*chosen);
}

void TExportDelimitedDlg::WriteDelimitedAnimal(int32_t identifier)
{
    setWindowTitle(DataSetCaption("Write Coma Delimited File from "));
    const std::string headerFile = PathBytes(options_.Text(kCustomizationSection, kHeaderFileName));
    // Both names come from the settings. The result carries the target, the text of a header line
    // if there is one, and the save type to propose.
    DelimitedAnimalTarget found =
        FindDelimitedAnimalTarget(SettingFileName(PathBytes(options_.Text(kCustomizationSection, kDelimitedFileName))),
                                  SettingFileName(headerFile));
    // A template without a target: the target is asked for first, and may
    // turn out to be a file with a header line of its own.
    if (found.target.empty() && !found.headerText.empty()) {
        const std::string target = AskAnimalTarget();
        if (target.empty())
            return;
        // Looked up again with the chosen file, so that header text and save type belong to this
        // target and not to the earlier search without one.
        found = FindDelimitedAnimalTarget(target, SettingFileName(headerFile));
    }
    DelimitedLayout layout;
    if (!found.headerText.empty()) {
        // A known header fixes the fields and their order, so the user is not asked and the
        // delimiter controls play no part.
        layout = LayoutOfHeader(found.headerText);
    } else {
        if (found.target.empty())
            found.target = AskAnimalTarget();
        // Reached with an empty target only when the user cancelled the file dialog; leaving here
        // means that neither the template nor the animal is written.
        if (found.target.empty())
            return;
        ui_->SaveType->show();
        // The proposed save type is preselected, and the user's final choice is read back after
        // OK.
        SetRadioGroupIndex(*ui_->SaveType, static_cast<int>(found.saveType));
        if (exec() != QDialog::Accepted)
            return;
        found.saveType = static_cast<DelimitedSaveType>(RadioGroupIndex(*ui_->SaveType));
        layout = UsedLayout();
        // With a header file configured, the layout just chosen is written there before the animal
        // itself; without one, it serves this export alone.
        if (!SettingFileName(headerFile).empty())
            WriteHeaderTemplate(SettingFileName(headerFile), layout);
    }
    WriteDelimitedAnimalFile(OpenDataSet(), identifier, found.target, layout, found.saveType, CurrentHeaderMasks());
}
