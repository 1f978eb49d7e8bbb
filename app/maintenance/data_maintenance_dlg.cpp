/*
 * Runs operations over the whole of CurrentBreedFile from the dialog's buttons. The duplicate
 * searches leave the dialog on screen and ask one viewer about the pairs as the scan calls back;
 * the walks go through RunWalk, which hides the dialog and shows it again. Hiding ends the modal
 * run, so ShowMaintenance starts it again while the dialog is visible. Cleanup hangs on scope
 * objects, and the order of their declarations decides the order in which progress window, dialog,
 * label and cursor are put right.
 */
#include "app/maintenance/data_maintenance_dlg.h"

#include "app/common/form_clicks.h"
#include "app/common/form_defaults.h"
#include "app/common/form_fields.h"
#include "app/common/message_boxes.h"
#include "app/common/progress_meter.h"
#include "app/common/restore_objects.h"
#include "app/maintenance/data_view_duplicates_dlg.h"
#include "app/options/program_options_dlg.h"
#include "app/report_viewer/temporary_report.h"
#include "app/settings/customization_code.h"
#include "model/breed_file.h"
#include "model/customization_flags.h"
#include "model/defaults_reapply.h"
#include "model/orphan_purge.h"
#include "reports/duplicate_scanner.h"
#include "reports/inconsistency_report.h"
#include "reports/qt_text.h"
#include "reports/report_file_sink.h"
#include "ui_data_maintenance_dlg.h"

#include <QScopeGuard>

#include <algorithm>
#include <exception>

namespace {

// The longest text, in characters, that the ignore field accepts.
constexpr int kIgnoreLength = 20;
constexpr int kPurgeQuestionHelp = 1154;

QString BreedTitle()
{
    return FromCp1252(CurrentBreedFile->GetBreedFullName());
}

} // namespace

// An empty `openReport` tests false, and a default that creates a real ReportFileSink takes its
// place, so openReport_ can be called without a check.
TDataMaintenanceDlg::TDataMaintenanceDlg(TProgramOptionsDlg& options, QWidget* owner, ReportSinkOpener openReport)
    : FormDialog(owner), ui_(std::make_unique<Ui::DataMaintenanceDlg>()), options_(options),
      openReport_(openReport ? std::move(openReport)
                             : [](const std::string& path) { return std::make_unique<ReportFileSink>(path); })
{
    ui_->setupUi(this);
    ConnectLabelsAndFields(this);
    const std::pair<QPushButton*, DuplicateSearch> searches[] = {
        {ui_->NameAndParentsBtn, DuplicateSearch::NameAndParents},
        {ui_->NameBtn, DuplicateSearch::Name},
        {ui_->RegNoBtn, DuplicateSearch::Registration},
        {ui_->OCountryBtn, DuplicateSearch::OriginCountry},
        {ui_->DualRegBtn, DuplicateSearch::DualRegistration},
    };
    for (const auto& [button, search] : searches) {
        // `search` is captured by value, because the loop variable and the local table are gone by
        // the time a button is clicked.
        connect(button, &QPushButton::clicked, this, Guard([this, search] { SearchForDuplicates(search); }));
    }
    connect(ui_->ErrorCheckBtn, &QPushButton::clicked, this, Guard([this] { ErrorCheckBtnClick(); }));
    connect(ui_->OrphanBtn, &QPushButton::clicked, this, Guard([this] { OrphanBtnClick(); }));
    connect(ui_->ReIndexBtn, &QPushButton::clicked, this, Guard([this] { ReIndexBtnClick(); }));
    connect(ui_->BulkEditBtn, &QPushButton::clicked, this, Guard([this] { BulkEditBtnClick(); }));
    connect(ui_->ExitBtn, &QPushButton::clicked, this, &QDialog::accept);
    ConnectHelpButton(ui_->HelpBtn);
}

TDataMaintenanceDlg::~TDataMaintenanceDlg() = default;

void TDataMaintenanceDlg::ShowMaintenance()
{
    // The title is set before the dialog runs because the searches and walks copy windowTitle() to
    // their progress window.
    setWindowTitle(QStringLiteral("Maintain ") + BreedTitle() + QStringLiteral(" data set"));
    exec();
    // A walk hides the dialog, which ends its modal run, and shows it again;
    // Exit and closing leave it hidden.
    while (isVisible())
        exec();
}

void TDataMaintenanceDlg::EnableButtons(bool enable)
{
    for (QPushButton* button :
         {ui_->ErrorCheckBtn, ui_->ReIndexBtn, ui_->OrphanBtn, ui_->ExitBtn, ui_->NameAndParentsBtn, ui_->NameBtn,
          ui_->RegNoBtn, ui_->OCountryBtn, ui_->DualRegBtn}) {
        button->setEnabled(enable);
    }
}

// Puts the dialog into its starting state: the count of an earlier purge disappears and the ignore
// text goes back to "NOT REG.". OrphanBtnClick depends on this order and shows its count after the
// dialog has returned.
void TDataMaintenanceDlg::FormActivate()
{
    ApplyFormDefaults(this);
    ui_->RemoveLabel->hide();
    ui_->IgnoreField->setMaxLength(kIgnoreLength);
    ui_->IgnoreField->setText(QStringLiteral("NOT REG."));
    EnableButtons(true);
}

void TDataMaintenanceDlg::SearchForDuplicates(DuplicateSearch search)
{
    // Converted before anything is opened: text that Windows-1252 cannot hold throws here, and no
    // scan starts.
    const std::string ignore = ToCp1252(ui_->IgnoreField->text());
    // One viewer serves the whole scan. ReconcilePair loads it anew for a pair, and FirstGone() is
    // valid for the pair shown last.
    TDataViewDuplicatesDlg viewer(options_, this);
    TmtCursorRestore cursor;
    QGuiApplication::changeOverrideCursor(Qt::WaitCursor);
    TProgressMeter meter(this);
    meter.SetTitle(windowTitle());
    meter.ShowMeter1(QString::fromLatin1(DuplicateMeterCaption(search)));
    meter.SetMax1(CurrentBreedFile->GetNumberOfIDs());
    meter.ShowCancel(true);
    ScanDuplicates(
        *CurrentBreedFile, search, ignore,
        [&viewer](int32_t first, int32_t second) {
            // The user works in the viewer: the normal cursor while it is shown.
            TmtCursorRestore working;
            QGuiApplication::changeOverrideCursor(Qt::ArrowCursor);
            if (!viewer.ReconcilePair(first, second))
                return PairAnswer::Stop;
            // Stop has been ruled out above. If the first animal is gone, the second has to stand
            // in for it under the same key, so that later animals with that key are compared with
            // a record that still exists; otherwise the first keeps its place.
            return viewer.FirstGone() ? PairAnswer::SecondTakesKey : PairAnswer::Next;
        },
        [&meter](int32_t identifier) { return meter.SetPosition1(identifier); });
}

// Locals are destroyed in reverse order: first the progress window closes, then the dialog is
// shown, and last the cursor is restored. This also holds when `walk` throws. The whole walk runs
// inside the click handler, so the dialog is visible again before exec() returns to
// ShowMaintenance, whose loop then carries on.
void TDataMaintenanceDlg::RunWalk(const char* caption, const std::function<void(const WalkProgress&)>& walk)
{
    TmtCursorRestore cursor;
    QGuiApplication::changeOverrideCursor(Qt::WaitCursor);
    hide();
    // From here on no path leaves the dialog hidden; without the guard an exception would end
    // ShowMaintenance's loop as if the user had chosen Exit.
    const auto showAgain = qScopeGuard([this] { show(); });
    TProgressMeter meter(this);
    meter.SetTitle(windowTitle());
    meter.ShowMeter1(QString::fromLatin1(caption));
    meter.SetMax1(CurrentBreedFile->GetNumberOfIDs());
    meter.ShowCancel(true);
    walk([&meter](int32_t identifier) { return meter.SetPosition1(identifier); });
}

// What was written is shown also after Cancel or a failure; the failure
// then reaches the exception handler.
void TDataMaintenanceDlg::ErrorCheckBtnClick()
{
    std::exception_ptr failure;
    ViewTemporaryReport(this, options_.Settings(),
                        QStringLiteral("Inconsistencies in ") + BreedTitle() + QStringLiteral(" dataset"),
                        [&](const QString& fileName) {
                            // Opened outside the try blocks: without a sink there is nothing
                            // written to show, so a failure here leaves the callback at once.
                            const std::unique_ptr<ReportFileSink> report = openReport_(PathBytes(fileName));
                            try {
                                RunWalk("Check for Data Inconsistencies", [&](const WalkProgress& progress) {
                                    CheckDataInconsistencies(*CurrentBreedFile, *report, progress);
                                });
                            } catch (...) {
                                // Kept instead of thrown, so that the callback returns normally
                                // and the part already written can be viewed.
                                failure = std::current_exception();
                            }
                            // Closing may fail as well, for instance while writing what is still
                            // buffered. The walk's own failure came first and takes precedence
                            // over this one.
                            try {
                                report->Close();
                            } catch (...) {
                                if (!failure)
                                    failure = std::current_exception();
                            }
                        });
    if (failure)
        std::rethrow_exception(failure);
}

void TDataMaintenanceDlg::OrphanBtnClick()
{
    const MessageAnswer answer =
        ShowMessage(this, {.kind = MessageKind::Confirmation,
                           .text = QStringLiteral("This operation is not reversible, continue?"),
                           .buttons = QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help,
                           .helpContext = kPurgeQuestionHelp});
    if (answer != QDialogButtonBox::Ok)
        return;
    // Read before the walk starts, so one value holds for the whole purge.
    const bool strip = FlagsContain(kCustomStripCommentsAndLitters, options_.Settings().CustomizationCode());
    // PurgeOrphans receives this variable itself, not a copy. The count is therefore right for the
    // part done, even when the walk is cancelled or throws.
    int32_t removed = 0;
    // After the dialog is back, whose showing hides the label.
    const auto count = qScopeGuard([&] {
        // One gives "1 Record Removed"; zero and higher counts take the plural, as in "0 Records
        // Removed".
        ui_->RemoveLabel->setText(QString::number(removed) + (removed == 1 ? QStringLiteral(" Record Removed")
                                                                           : QStringLiteral(" Records Removed")));
        ui_->RemoveLabel->show();
    });
    RunWalk("Remove Orphan Entries",
            [&](const WalkProgress& progress) { PurgeOrphans(*CurrentBreedFile, strip, removed, progress); });
}

void TDataMaintenanceDlg::ReIndexBtnClick()
{
    const MessageAnswer answer =
        ShowMessage(this, {.kind = MessageKind::Warning,
                           .text = QStringLiteral("Reorganizing the data set will recreate missing\n"
                                                  "or corrupted index files.  This process must\n"
                                                  "read the entire database and add index entries\n"
                                                  "for each record.  This must not be interrupted\n"
                                                  "and might take a long time."),
                           .buttons = QDialogButtonBox::Ok | QDialogButtonBox::Cancel});
    if (answer != QDialogButtonBox::Ok)
        return;
    // Exit is disabled with the other buttons, since the rebuild must not be interrupted. The
    // guard enables them again even if ReIndexDataSet throws.
    EnableButtons(false);
    const auto enable = qScopeGuard([this] { EnableButtons(true); });
    TmtCursorRestore cursor;
    QGuiApplication::changeOverrideCursor(Qt::WaitCursor);
    CurrentBreedFile->ReIndexDataSet();
    // A failed rebuild whose files no longer open closed the data set: nothing
    // is left to maintain, and the main window drops the set once this is gone.
    if (!CurrentBreedFile->IsOpen())
        reject();
}

void TDataMaintenanceDlg::BulkEditBtnClick()
{
    // The setting is a plain integer and may lie outside the enumeration. Clamping before the cast
    // turns a value below AsIs into AsIs and one above Proper into Proper.
    const auto nameCase =
        static_cast<TextCase>(std::clamp(options_.Settings().Int("Options", "Name Capitalization"),
                                         static_cast<int>(TextCase::AsIs), static_cast<int>(TextCase::Proper)));
    RunWalk("Apply Setup Changes",
            [&](const WalkProgress& progress) { ReapplyDefaults(*CurrentBreedFile, nameCase, progress); });
}
