/*
 * Lists the sequential sets of a ZIP archive in a modal window and unpacks the chosen one.
 * SelectSequentialFile fills the list and waits in exec; the OK handler runs inside that wait,
 * asks for a password if needed, extracts and stores the base that is returned once the window
 * closes. During extraction the progress callback pumps events, so a Cancel click can set the flag
 * that the callback reports back. An ending without a successful extraction leaves the base empty.
 */
#include "app/exchange/sequential_file_unzip_dlg.h"

#include "app/common/form_clicks.h"
#include "app/common/message_boxes.h"
#include "app/exchange/read_sequential_files.h"
#include "app/exchange/sequential_file_password_dlg.h"
#include "exchange/sequential/sequential_archive.h"
#include "reports/qt_text.h"
#include "ui_sequential_file_unzip_dlg.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// Whole percent from 0 to 100: 50 of 200 gives 25. A total of zero gives 0 instead of a division
// by zero, and a count beyond the total is capped at 100.
int UnzipPercent(uint64_t done, uint64_t total)
{
    return total == 0 ? 0 : static_cast<int>(std::min<uint64_t>(100, done * 100 / total));
}

// Looks for an encrypted member named as the set, ".da" and exactly one more character: for set
// "ABC", "ABC.da1" counts but "ABC.dat1" does not. Upper and lower case must match.
bool NeedsPassword(const ZipArchive& archive, const std::string& set)
{
    const std::string prefix = set + ".da";
    return std::ranges::any_of(archive.Members(), [&](const ZipMember& member) {
        return member.encrypted && member.name.size() == prefix.size() + 1 && member.name.starts_with(prefix);
    });
}

} // namespace

TSequentialFileUnZipDlg::TSequentialFileUnZipDlg(QWidget* owner)
    : FormDialog(owner), ui_(std::make_unique<Ui::SequentialFileUnZipDlg>())
{
    ui_->setupUi(this);
    ConnectHelpButton(ui_->HelpBtn);
    connect(ui_->OKBtn, &QPushButton::clicked, this, Guard([this] { OKBtnClick(); }));
    connect(ui_->CancelBtn, &QPushButton::clicked, this, [this] { reject(); });
    connect(ui_->ListBox1, &QListWidget::itemDoubleClicked, this, Guard([this] { OKBtnClick(); }));
}

TSequentialFileUnZipDlg::~TSequentialFileUnZipDlg() = default;

std::string TSequentialFileUnZipDlg::SelectSequentialFile(const std::string& archivePath, const std::string& folder)
{
    // Results of an earlier run go first, so neither the early return below nor an unreadable
    // archive can hand back an old base or old sets.
    base_.clear();
    sets_.clear();
    cancelled_ = false;
    folder_ = folder;
    ui_->ListBox1->clear();
    if (archivePath.empty())
        return {};
    const QString shown = QFile::decodeName(QByteArray::fromStdString(archivePath));
    archive_.emplace(archivePath);
    if (!archive_->Read().Done()) {
        // The message takes a row of the list while sets_ stays empty; OKBtnClick relies on that
        // to tell a message from a set.
        ui_->ListBox1->addItem(shown + QStringLiteral(" is not a valid archive."));
    } else {
        sets_ = SequentialSetsIn(*archive_);
        for (const std::string& set : sets_)
            ui_->ListBox1->addItem(FromCp1252(set));
        if (sets_.empty())
            ui_->ListBox1->addItem(shown + QStringLiteral(" has no Sequential Files."));
        else
            ui_->ListBox1->setCurrentRow(0);
    }
    // An extraction hides these parts, so they must be shown again when the same window is used
    // for another archive.
    for (QWidget* shownPart : {static_cast<QWidget*>(ui_->ListPanel), static_cast<QWidget*>(ui_->OKBtn),
                               static_cast<QWidget*>(ui_->HelpBtn)})
        shownPart->show();
    ui_->MeterPanel->hide();
    setWindowTitle(QStringLiteral("Extract From ") + QFileInfo(shown).completeBaseName());
    exec();
    archive_.reset();
    return base_;
}

void TSequentialFileUnZipDlg::OKBtnClick()
{
    const int row = ui_->ListBox1->currentRow();
    // Nothing is selected, or the row is only a message: OK then closes the window with the base
    // still empty.
    if (row < 0 || static_cast<size_t>(row) >= sets_.size()) {
        accept();
        return;
    }
    const std::string set = sets_[static_cast<size_t>(row)];
    std::string password;
    if (NeedsPassword(*archive_, set)) {
        password = TSequentialFilePasswordDlg(this).GetPassword(true);
        // An empty password counts as giving up, and nothing is unpacked.
        if (password.empty()) {
            QDialog::reject();
            return;
        }
    }
    for (QWidget* hidden : {static_cast<QWidget*>(ui_->ListPanel), static_cast<QWidget*>(ui_->OKBtn),
                            static_cast<QWidget*>(ui_->HelpBtn)})
        hidden->hide();
    setWindowTitle(QStringLiteral("Extract ") + FromCp1252(set) + QStringLiteral(" Sequential Files"));
    ui_->Progress_Monitor1->setValue(0);
    ui_->Progress_Monitor2->setValue(0);
    ui_->MeterPanel->show();
    // From here until the extractor returns, reject() only records the cancel and the window stays
    // open.
    extracting_ = true;
    std::string base;
    const ZipResult result = ExtractSequentialSet(
        *archive_, set, password, folder_, [this](const ZipProgress& progress) { return ExtractProgress(progress); },
        base);
    extracting_ = false;
    if (result.Done()) {
        base_ = base;
        accept();
        return;
    }
    // A wrong password is reported with its own help page. Other failures show the extractor's
    // message, unless the user cancelled or the extraction was stopped.
    if (result.outcome == ZipOutcome::WrongPassword) {
        ShowMessage(this, {.kind = MessageKind::Error,
                           .text = QStringLiteral("Incorrect password"),
                           .buttons = QDialogButtonBox::Ok | QDialogButtonBox::Help,
                           .helpContext = kHelpIncorrectPassword});
    } else if (!cancelled_ && result.outcome != ZipOutcome::Stopped) {
        ShowMessage(this, {.kind = MessageKind::Error, .text = FromCp1252(result.message)});
    }
    QDialog::reject();
}

// The flag is read after the pump because a waiting Cancel click is delivered there; the same call
// can then already return false.
bool TSequentialFileUnZipDlg::ExtractProgress(const ZipProgress& progress)
{
    ui_->Progress_Monitor1->setValue(UnzipPercent(progress.memberDone, progress.memberSize));
    ui_->Progress_Monitor2->setValue(UnzipPercent(progress.allDone, progress.allSize));
    pump_.Pump();
    return !cancelled_;
}

void TSequentialFileUnZipDlg::reject()
{
    // Closing is left to OKBtnClick, which ends the dialog once the extractor has returned.
    if (extracting_) {
        cancelled_ = true;
        return;
    }
    QDialog::reject();
}
