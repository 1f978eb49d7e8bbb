/*
 * Lets the user pick a backup and works out the path its data set is restored to. rows_ and the
 * two lists are kept in step, so one row number serves all three. OKBtnClick ends the choice: it
 * stores the path in target_ and accepts, and SelectBackup hands the file and target_ to its
 * caller. OpenOtherClick reaches the same end for a file from elsewhere: RowOfChosenFile
 * classifies it, AddRow lists and selects it, and OKBtnClick takes it from there.
 */
#include "app/exchange/backup_find_files_dlg.h"

#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "app/common/common_dialogs.h"
#include "app/common/form_clicks.h"
#include "app/common/form_defaults.h"
#include "app/common/message_boxes.h"
#include "exchange/backup/backup_names.h"
#include "exchange/zip/zip_archive.h"
#include "model/folder_path.h"
#include "model/text_basics.h"
#include "reports/qt_text.h"
#include "ui_backup_find_files_dlg.h"

namespace {

constexpr int kRestoreFromHelp = 1116;
constexpr int kForeignArchiveHelp = 1118;

// Serves boxes with OK and boxes with Yes; any other answer, such as No or Cancel, counts as a
// refusal.
bool Confirmed(QWidget* parent, const QString& text, QDialogButtonBox::StandardButtons buttons, int helpContext)
{
    const MessageAnswer answer = ShowMessage(
        parent, {.kind = MessageKind::Confirmation, .text = text, .buttons = buttons, .helpContext = helpContext});
    return answer == QDialogButtonBox::Ok || answer == QDialogButtonBox::Yes;
}

} // namespace

TBackupFindFilesDlg::TBackupFindFilesDlg(QWidget* owner)
    : FormDialog(owner), ui_(std::make_unique<Ui::BackupFindFilesDlg>())
{
    ui_->setupUi(this);
    ConnectHelpButton(ui_->HelpBtn);
    // Row i of one list belongs to row i of the other, and they scroll as one.
    connect(ui_->FileList, &QListWidget::currentRowChanged, ui_->BackupList,
            qOverload<int>(&QListWidget::setCurrentRow));
    // The links run both ways without looping, because setting a row or scroll value that is
    // already current emits no signal.
    connect(ui_->BackupList, &QListWidget::currentRowChanged, ui_->FileList,
            qOverload<int>(&QListWidget::setCurrentRow));
    connect(ui_->FileList->verticalScrollBar(), &QScrollBar::valueChanged, ui_->BackupList->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(ui_->BackupList->verticalScrollBar(), &QScrollBar::valueChanged, ui_->FileList->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(ui_->OpenOther, &QPushButton::clicked, this, Guard([this] { OpenOtherClick(); }));
    connect(ui_->OKBtn, &QPushButton::clicked, this, Guard([this] { OKBtnClick(); }));
    connect(ui_->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TBackupFindFilesDlg::~TBackupFindFilesDlg() = default;

void TBackupFindFilesDlg::SelectBackup(const std::string& tag, const std::string& backupFolder,
                                       std::string& archiveName, std::string& target)
{
    tag_ = tag;
    backupFolder_ = backupFolder;
    target_.clear();
    rows_ = ListBackups(tag, backupFolder);
    FillLists();
    // Read before the lists are emptied below. It is -1 when the dialog was cancelled, and both
    // results are then empty, which callers must take as no choice.
    const int row = exec() == QDialog::Accepted ? ui_->BackupList->currentRow() : -1;
    archiveName = row >= 0 ? rows_[static_cast<size_t>(row)].file : std::string();
    target = row >= 0 ? target_ : std::string();
    rows_.clear();
    FillLists();
}

void TBackupFindFilesDlg::FormActivate()
{
    ApplyFormDefaults(this);
    // Comes after the form defaults, since it measures texts in the fonts then in force.
    WidenForTexts();
    ui_->FileList->scrollToTop();
    ui_->BackupList->scrollToTop();
    // Set at each opening, because a foreign archive in RowOfChosenFile clears it.
    ui_->OriginalDir->setChecked(true);
}

// In the form's own font: the buttons' captions whole, and each list as
// wide as its longest row (the time stamps tell the backups apart), within
// the screen.
void TBackupFindFilesDlg::WidenForTexts()
{
    const auto textWidth = [](const QListWidget& list, const QLabel& heading) {
        // The heading's width is the least a list gets. A text of 300 with a frame of 1 and a
        // scroll bar of 16 asks for 300 + 2 + 16 = 318.
        int widest = heading.sizeHint().width();
        for (int row = 0; row < list.count(); ++row)
            widest =
                std::max(widest, list.fontMetrics().horizontalAdvance(list.item(row)->text()) + 2 * list.frameWidth() +
                                     list.style()->pixelMetric(QStyle::PM_ScrollBarExtent));
        return widest;
    };
    const int files = textWidth(*ui_->FileList, *ui_->Label1);
    const int sets = textWidth(*ui_->BackupList, *ui_->Label2);
    const QMargins margins = layout()->contentsMargins();
    const int buttons = ui_->buttonPanel->minimumSize().width() + margins.left() + margins.right();
    setMinimumWidth(std::max(minimumWidth(), buttons));
    // With lists of 400 and 450, a handle of 5 and margins of 9 on each side, the window wants
    // 873, unless it or the buttons are wider already; a screen 800 wide cuts that to 800.
    int wanted = std::max(
        {width(), buttons, files + sets + ui_->OvcSplitter1->handleWidth() + margins.left() + margins.right()});
    if (const QScreen* shown = screen())
        wanted = std::min(wanted, shown->availableGeometry().width());
    resize(wanted, height());
    // QSplitter shares out the width it has in the ratio of these numbers when they do not add up
    // to it.
    ui_->OvcSplitter1->setSizes({files, sets});
}

void TBackupFindFilesDlg::FillLists()
{
    ui_->FileList->clear();
    ui_->BackupList->clear();
    for (const BackupRow& row : rows_) {
        ui_->FileList->addItem(PathText(row.file));
        ui_->BackupList->addItem(PathText(row.text));
    }
}

// Goes before the first row whose text sorts after it, and so behind equal ones: b between A and C
// gets index 1.
void TBackupFindFilesDlg::AddRow(BackupRow row)
{
    const auto place = std::find_if(rows_.begin(), rows_.end(), [&](const BackupRow& other) {
        return CompareTextIgnoringCase(other.text, row.text) > 0;
    });
    // Kept as a number because the insert below invalidates place; the lists are filled first,
    // while row still holds its texts.
    const int index = static_cast<int>(place - rows_.begin());
    ui_->FileList->insertItem(index, PathText(row.file));
    ui_->BackupList->insertItem(index, PathText(row.text));
    rows_.insert(place, std::move(row));
    ui_->BackupList->setCurrentRow(index);
}

void TBackupFindFilesDlg::OKBtnClick()
{
    const int row = ui_->BackupList->currentRow();
    if (row < 0)
        return;
    const std::string& target = rows_[static_cast<size_t>(row)].target;
    const std::string name(FileNamePart(target));
    if (ui_->OriginalDir->isChecked()) {
        target_ = target;
    } else {
        const std::optional<QString> folder = AskFolder(
            this, {.caption = QStringLiteral("Select Directory to Restore ") + PathText(name) + QStringLiteral(" to"),
                   .folder = PathText(FolderPart(target))});
        // Giving up the folder cancels the whole selection, not just this step.
        if (!folder) {
            reject();
            return;
        }
        // A target of /data/Beagle and a chosen folder /tmp give /tmp/Beagle: the folder changes,
        // the data set's name stays.
        target_ = WithTrailingSeparator(PathBytes(*folder)) + name;
    }
    accept();
}

void TBackupFindFilesDlg::OpenOtherClick()
{
    const std::optional<QString> chosen = AskFileName(
        this, {.mode = FileRequest::Mode::Open,
               .folder = PathText(backupFolder_),
               .filter = QStringLiteral("All Tarvex Backups (*.ZIP *.zip *.BC? *.bc?);;Archive Files (*.ZIP *.zip);;"
                                        "Old Archive Files (*.BC? *.bc?)"),
               .defaultSuffix = QStringLiteral("ZIP")});
    if (!chosen)
        return;
    std::optional<BackupRow> row = RowOfChosenFile(PathBytes(*chosen));
    if (!row)
        return;
    // The new row must be current before OKBtnClick runs, as that is the row it takes.
    AddRow(std::move(*row));
    OKBtnClick();
}

std::optional<BackupRow> TBackupFindFilesDlg::RowOfChosenFile(const std::string& file)
{
    const auto restoreFrom = [this](BackupRow row) -> std::optional<BackupRow> {
        if (!Confirmed(this, QStringLiteral("Restore Data Set from ") + PathText(row.text),
                       QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, kRestoreFromHelp))
            return std::nullopt;
        return row;
    };
    // Judged by the name alone, before any attempt to read the file as a ZIP archive.
    if (IsOldStyleName(file))
        return restoreFrom(OldStyleRow(file));
    if (!IsZipName(file))
        return std::nullopt;
    ZipArchive archive(file);
    archive.Read();
    // Here the tag must stand in its own letter case.
    if (std::optional<std::string> recorded = TextAfterTag(archive.Comment(), tag_, false))
        return restoreFrom(TaggedRow(std::move(*recorded), file));
    // The backup an import made goes back where it came from.
    if (std::optional<BackupRow> row = UntaggedBackupRow(archive, file))
        return restoreFrom(std::move(*row));
    // Neither the tag nor an import's backup row told where this archive came from, so OKBtnClick
    // is made to ask for a folder.
    ui_->OriginalDir->setChecked(false);
    const bool anyway =
        Confirmed(this,
                  QStringLiteral("File: ") + PathText(file) +
                      QStringLiteral(" might not be\na valid backup set.  Continue anyway?"),
                  QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Help, kForeignArchiveHelp);
    if (!anyway)
        return std::nullopt;
    return ForeignRow(file);
}
