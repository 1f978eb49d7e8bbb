/*
 * Lets the user line up the titles and medical headings of a sequential set with those of the data
 * set, and writes the outcome into the caller's SequentialImportChoices. SetUpImport lends the
 * dialog its settings and choices and runs it modally. FormActivate then builds mapping_ from the
 * title file, OrdDone swaps rows in it, and StartBtnClick turns it into the choices. The four
 * table models read settings_ and mapping_ through callbacks, so a change to either is followed by
 * Refresh().
 */
#include "app/exchange/import_sequential_files_dlg.h"

#include "app/common/cell_edit_delegate.h"
#include "app/common/form_clicks.h"
#include "app/common/form_defaults.h"
#include "app/common/form_fields.h"
#include "app/common/radio_group.h"
#include "app/common/setup_table_model.h"
#include "app/common/setup_table_view.h"
#include "exchange/sequential/sequential_import.h"
#include "exchange/sequential/sequential_title_setup.h"
#include "model/breed_settings.h"
#include "reports/qt_text.h"
#include "ui_import_sequential_files_dlg.h"

#include <QHeaderView>

namespace {

constexpr int kHeadingShown = 20; // characters of a data set's heading in its table

// The "Ord" text counts from 1 while rows count from 0; OrdDone takes the 1 off again.
QString RowNumber(int row)
{
    return QString::number(row + 1);
}

// The index of `group` as a mapping update: its items are in that order.
MappingUpdate Update(const QWidget& group)
{
    return static_cast<MappingUpdate>(RadioGroupIndex(group));
}

} // namespace

TImportSequentialFilesDlg::TImportSequentialFilesDlg(ProgramSettings& options, QWidget* owner)
    : FormDialog(owner), ui_(std::make_unique<Ui::ImportSequentialFilesDlg>()), options_(options)
{
    // This has to come first: CreateTables and the connections below use the widgets that setupUi
    // creates.
    ui_->setupUi(this);
    CreateTables();
    ConnectHelpButton(ui_->HelpBtn);
    ConnectHelpPanel(ui_->AssistPanel, ui_->HelpBtn);
    ConnectLabelsAndFields(this);
    Exits().AddQuietControl(ui_->CancelBtn);
    connect(ui_->StartBtn, &QPushButton::clicked, this, Guard([this] { StartBtnClick(); }));
    connect(ui_->CancelBtn, &QPushButton::clicked, this, &TImportSequentialFilesDlg::reject);
}

// Defined here because the unique_ptr needs the complete Ui class to delete it, and the header
// only declares that class.
TImportSequentialFilesDlg::~TImportSequentialFilesDlg() = default;

void TImportSequentialFilesDlg::CreateTables()
{
    // Wraps a getter of the breed settings as a column callback. The settings number titles and
    // headings from 1, so row 0 reads entry 1. Outside SetUpImport settings_ is null and the cells
    // are blank, which lets the models exist from the constructor on.
    const auto ours = [this](auto read) {
        return
            [this, read](int row) { return settings_ != nullptr ? FromCp1252(read(*settings_, row + 1)) : QString(); };
    };
    titleDataModel_ = new SetupTableModel(
        kBreedTitles,
        {{QStringLiteral("Ord"), RowNumber},
         {QStringLiteral("Abr"),
          ours([](const BreedSettings& settings, int title) { return settings.GetTitleAbbr(title); })},
         {QStringLiteral("Title"),
          ours([](const BreedSettings& settings, int title) { return settings.GetTitleName(title); })}},
        this);
    titleSeqModel_ = new SetupTableModel(
        kBreedTitles,
        {{QStringLiteral("Ord"), RowNumber, 2},
         {QStringLiteral("Abr"), [this](int row) { return FromCp1252(mapping_.titles.at(row).abbr); }},
         {QStringLiteral("Name"), [this](int row) { return FromCp1252(mapping_.titles.at(row).name); }}},
        this);
    medDataModel_ =
        new SetupTableModel(kMedicalHeadings,
                            {{QStringLiteral("Ord"), RowNumber},
                             {QStringLiteral("Information Title"), ours([](const BreedSettings& settings, int heading) {
                                  // Cuts long headings to kHeadingShown characters for display
                                  // only; a shorter or empty heading comes through whole.
                                  return settings.GetMedHeading(heading).substr(0, kHeadingShown);
                              })}},
                            this);
    medSeqModel_ = new SetupTableModel(kMedicalHeadings,
                                       {{QStringLiteral("Ord"), RowNumber, 1},
                                        {QStringLiteral("Information Title"),
                                         [this](int row) { return FromCp1252(mapping_.headings.at(row).heading); }}},
                                       this);
    for (const auto& [table, model] : {std::pair{ui_->TitleDataTable, titleDataModel_},
                                       {ui_->TitleSeqTable, titleSeqModel_},
                                       {ui_->MedDataTable, medDataModel_},
                                       {ui_->MedSeqTable, medSeqModel_}}) {
        table->setModel(model);
        table->verticalHeader()->hide();
        table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
        table->horizontalHeader()->setStretchLastSection(true);
    }
    // Only the set's two tables get the delegate that calls OrdDone; the data set's own order is
    // fixed here. Each delegate captures its table, so that OrdDone can tell which rows to
    // exchange.
    for (QTableView* table : {ui_->TitleSeqTable, ui_->MedSeqTable}) {
        table->setItemDelegate(new CellEditDelegate(
            [this, table](const QModelIndex& cell, const QString& text) { OrdDone(table, cell, text); }, table));
    }
}

// `settings` and `choices` are borrowed, not owned: the pointers are set before exec() because
// FormActivate and StartBtnClick need them, and dropped afterwards so that nothing reaches the
// caller's objects later. After Cancel the result is false and StartBtnClick has not written to
// `choices`.
bool TImportSequentialFilesDlg::SetUpImport(const BreedSettings& settings, const std::string& titleFile,
                                            SequentialImportChoices& choices)
{
    settings_ = &settings;
    titleFile_ = titleFile;
    choices_ = &choices;
    const bool started = exec() == QDialog::Accepted;
    choices_ = nullptr;
    settings_ = nullptr;
    return started;
}

void TImportSequentialFilesDlg::FormActivate()
{
    ApplyFormDefaults(this);
    for (QTableView* table : {ui_->TitleDataTable, ui_->TitleSeqTable, ui_->MedDataTable, ui_->MedSeqTable})
        ShowTableFont(table);
    ShowAllRows(ui_->MedDataTable);
    ShowAllRows(ui_->MedSeqTable);
    // Both update choices and "Simulate" go back to their starting state at each activation, so a
    // choice from an earlier run does not carry over.
    SetRadioGroupIndex(*ui_->TitleUpdate, static_cast<int>(MappingUpdate::None));
    SetRadioGroupIndex(*ui_->MedTitleUpdate, static_cast<int>(MappingUpdate::None));
    ui_->Simulate->setChecked(false);
    // Every showing lines the rows up afresh from the title file.
    if (settings_ != nullptr)
        mapping_ = SetUpMapping(ReadTitleSetup(ReadTitleSetupLines(titleFile_)), *settings_);
    // The models hold callbacks, not the rows, so they are told to refresh once mapping_ has been
    // rebuilt.
    for (SetupTableModel* model : {titleDataModel_, titleSeqModel_, medDataModel_, medSeqModel_})
        model->Refresh();
    ApplyEnterKeyOption(options_, ui_->StartBtn);
    ui_->StartBtn->setFocus();
}

// The row whose "Ord" cell was edited to n changes places with row n.
void TImportSequentialFilesDlg::OrdDone(QTableView* table, const QModelIndex& cell, const QString& text)
{
    bool number = false;
    // Typing "3" in the first row gives other = 2, so rows 0 and 2 change places. Text that is no
    // number makes toInt return 0 and clear `number`.
    const int other = text.trimmed().toInt(&number) - 1;
    const int rows = table->model()->rowCount();
    // A number outside 1 to the row count, or the row's own number, leaves the mapping as it was.
    // This check keeps the index passed to the exchange functions within the table.
    if (!number || other < 0 || other >= rows || other == cell.row())
        return;
    // The delegate sits on two tables only, so any table other than TitleSeqTable is MedSeqTable.
    if (table == ui_->TitleSeqTable) {
        ExchangeTitleRows(mapping_, cell.row(), other);
        titleSeqModel_->Refresh();
    } else {
        ExchangeInfoRows(mapping_, cell.row(), other);
        medSeqModel_->Refresh();
    }
}

void TImportSequentialFilesDlg::StartBtnClick()
{
    // Both pointers are set only while SetUpImport is running, so there is nowhere to put the
    // choices outside it.
    if (choices_ == nullptr || settings_ == nullptr)
        return;
    // The choices must be written before accept(), because SetUpImport drops its pointer to them
    // once exec() returns.
    ChooseMapping(mapping_, Update(*ui_->TitleUpdate), Update(*ui_->MedTitleUpdate), *settings_, *choices_);
    choices_->simulate = ui_->Simulate->isChecked();
    choices_->ignoreMinorDifferences = ui_->IgnoreDifference->isChecked();
    accept();
}
