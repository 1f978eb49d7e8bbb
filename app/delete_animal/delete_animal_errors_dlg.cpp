/*
 * Builds the conflict rows once per call of ShowConflicts and uses them twice: shortened in the
 * table on the screen, and whole in rows_ for printing. The mask decides whether the user gets a
 * choice at all, since one serious conflict hides the tick box. ShowConflicts fills rows_ before
 * it opens the dialog, so Print finds them ready.
 */
#include "app/delete_animal/delete_animal_errors_dlg.h"

#include "app/common/form_clicks.h"
#include "app/common/form_defaults.h"
#include "app/common/program_printer.h"
#include "app/delete_animal/conflict_printing.h"
#include "model/breed_file.h"
#include "model/dog.h"
#include "reports/qt_text.h"
#include "ui_delete_animal_errors_dlg.h"

#include <QHeaderView>

namespace {

// Longest cell text in characters; a value of 60 shows its first 50 in the table but is printed
// from the uncut row.
constexpr qsizetype kCellLength = 50;

} // namespace

TDeleteAnimalErrorsDlg::TDeleteAnimalErrorsDlg(QWidget* owner)
    : FormDialog(owner), ui_(std::make_unique<Ui::DeleteAnimalErrorsDlg>())
{
    ui_->setupUi(this);
    const ConflictRow heading = ConflictHeading();
    ui_->CompareTable->setHorizontalHeaderLabels(
        {FromCp1252(heading.item), FromCp1252(heading.deleted), FromCp1252(heading.replacement)});
    // Fixed only stops the user's dragging; resizeColumnsToContents in ShowConflicts still sets
    // the widths.
    for (QHeaderView* header : {ui_->CompareTable->horizontalHeader(), ui_->CompareTable->verticalHeader()}) {
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setSectionsMovable(false);
    }
    ConnectHelpButton(ui_->HelpBtn);
    connect(ui_->OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->PrintBtn, &QPushButton::clicked, this, Guard([this] { PrintBtnClick(); }));
}

TDeleteAnimalErrorsDlg::~TDeleteAnimalErrorsDlg() = default;

void TDeleteAnimalErrorsDlg::FormActivate()
{
    ApplyFormDefaults(this);
    QFont bold = font();
    bold.setBold(true);
    ui_->CompareTable->horizontalHeader()->setFont(bold);
}

bool TDeleteAnimalErrorsDlg::ShowConflicts(const TDog& deleted, const TDog& replacement, uint32_t mask)
{
    setWindowTitle(QStringLiteral("Problem Deleting Animal from ") + FromCp1252(deleted.DataSet().GetBreedFullName()) +
                   QStringLiteral(" data set"));
    rows_ = {ConflictHeading()};
    const std::vector<ConflictRow> conflicts = ConflictRows(deleted, replacement, mask);
    rows_.insert(rows_.end(), conflicts.begin(), conflicts.end());

    QTableWidget* table = ui_->CompareTable;
    table->setRowCount(static_cast<int>(conflicts.size()));
    for (int row = 0; row < table->rowCount(); ++row) {
        const ConflictRow& conflict = conflicts[static_cast<std::size_t>(row)];
        int column = 0;
        for (const std::string* text : {&conflict.item, &conflict.deleted, &conflict.replacement}) {
            // The table owns the items and deletes those they replace.
            table->setItem(row, column++, new QTableWidgetItem(FromCp1252(*text).left(kCellLength)));
        }
    }
    table->resizeColumnsToContents();

    // One serious bit is enough, whatever minor ones stand beside it: the result is then false.
    const bool serious = (mask & kSeriousConflicts) != 0;
    ui_->EliminateLabel->setVisible(serious);
    ui_->IgnoreCheck->setVisible(!serious);
    // A tick from an earlier showing must not accept these conflicts.
    ui_->IgnoreCheck->setChecked(false);
    exec();
    return !serious && ui_->IgnoreCheck->isChecked();
}

void TDeleteAnimalErrorsDlg::PrintBtnClick()
{
    if (!AskMissingPrintFile(this))
        return;
    PrinterConflictCanvas canvas(font());
    PrintConflictRows(rows_, canvas);
    // Reached only when the drawing did not throw; otherwise the unfinished job is abandoned with
    // the canvas.
    canvas.End();
}
