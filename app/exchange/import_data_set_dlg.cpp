/*
 * Takes the user from the choice of a source data set to its import into the open one.
 * RunDataSetImport gets the path from ChooseSource, opens the source, shows the dialog and hands
 * ImportDataSetRecords to the import protocol as its reader. source_ links these steps: it must be
 * open before the dialog shows, because FormActivate reads its breed name, and stay open until the
 * protocol returns. Questions raised during the merge come back through MergeBreedSetupGoesOn.
 */
#include "app/exchange/import_data_set_dlg.h"

#include "app/common/common_dialogs.h"
#include "app/common/form_clicks.h"
#include "app/common/form_defaults.h"
#include "app/common/message_boxes.h"
#include "app/exchange/exchange_progress_window.h"
#include "app/exchange/import_protocol_window.h"
#include "app/settings/program_settings.h"
#include "exchange/data_set_import/data_set_import.h"
#include "model/breed_file.h"
#include "model/common_routines.h"
#include "model/data_set_file_names.h"
#include "reports/qt_text.h"
#include "ui_import_data_set_dlg.h"

#include <QFileInfo>
#include <QScopeGuard>

namespace {

// Only OK counts as consent; any other answer returned, such as Cancel, gives false.
bool AskGoOn(QWidget* owner, const QString& text, int helpContext)
{
    return ShowMessage(owner, {.kind = MessageKind::Error,
                               .text = text,
                               .buttons = QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help,
                               .helpContext = helpContext}) == QDialogButtonBox::Ok;
}

} // namespace

TImportDataSetDlg::TImportDataSetDlg(ProgramSettings& options, QWidget* owner)
    : FormDialog(owner), ui_(std::make_unique<Ui::ImportDataSetDlg>()), options_(options)
{
    ui_->setupUi(this);
    ConnectHelpButton(ui_->HelpBtn);
    connect(ui_->OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TImportDataSetDlg::~TImportDataSetDlg() = default;

void TImportDataSetDlg::FormActivate()
{
    ApplyFormDefaults(this);
    ui_->CurrentBreedName->setText(QStringLiteral("Current Breed Name: ") +
                                   FromCp1252(CurrentBreedFile ? CurrentBreedFile->GetBreedFullName() : std::string()));
    ui_->ImportBreedName->setText(QStringLiteral("Import Breed Name: ") +
                                  FromCp1252(source_ ? source_->GetBreedFullName() : std::string()));
}

// Repeats the file question until the user picks another data set or gives up, either there or at
// the warning. CurrentBreedFile is used unchecked here, so the caller has to make sure that a data
// set is open.
std::optional<std::string> TImportDataSetDlg::ChooseSource()
{
    // This dialog is not on screen yet, so the questions belong to its parent.
    QWidget* owner = parentWidget();
    for (;;) {
        const std::optional<QString> chosen = AskFileName(owner, {.mode = FileRequest::Mode::Open,
                                                                  .caption = QStringLiteral("Open Breed Data Set"),
                                                                  .folder = PathText(UserDataFolder),
                                                                  .filter = QStringLiteral("Breed Files (*.cfg *.CFG)"),
                                                                  .defaultSuffix = QStringLiteral("CFG"),
                                                                  .helpContext = 2001});
        if (!chosen)
            return std::nullopt;
        const QFileInfo info(*chosen);
        // completeBaseName cuts at the last dot only: "data/my.breed.cfg" becomes "data/my.breed".
        const std::string source = PathBytes(info.path() + QLatin1Char('/') + info.completeBaseName());
        // By file identity: a link, a relative path or another letter case
        // reaches the open data set as well, whose lock the import holds.
        if (!IsSameDataSet(CurrentBreedFile->GetBreedFileName(), source))
            return source;
        if (!AskGoOn(owner, QStringLiteral("Can't use the open Breed Data Set,\nSelect a different one."),
                     kHelpOpenDataSetChosen))
            return std::nullopt;
    }
}

void TImportDataSetDlg::RunDataSetImport()
{
    if (!CurrentBreedFile || !CurrentBreedFile->IsOpen())
        return;
    setWindowTitle(QStringLiteral("Read Breed Data Set into ") + FromCp1252(CurrentBreedFile->GetBreedFullName()) +
                   QStringLiteral(" data set"));
    const std::optional<std::string> chosen = ChooseSource();
    if (!chosen)
        return;
    // Set up before the source is opened, so that every later return, and an exception too, passes
    // through the closing.
    const auto closeSource = qScopeGuard([this] { CloseBreedFile(source_); });
    source_ = Breed_File::InitLockedReader(*chosen);
    // A source that could not be opened ends the run without showing the dialog.
    if (!source_ || exec() != QDialog::Accepted)
        return;
    // The reader works on source_ and on the dialog's controls, which both outlive the protocol
    // call although the dialog has already closed.
    const ImportRequest request{
        .reader = [this](Breed_File& dataSet,
                         const std::string& reportName) { return ImportDataSetRecords(dataSet, reportName); },
        .reportCaption = "Errors while reading Breed Data Set from ",
        .question = "Accept Additions from Breed Data Set and continue?",
        .helpContext = kHelpAcceptDataSet,
        .fileName = source_->GetBreedFileName()};
    RunImportProtocol(parentWidget(), options_, request);
}

bool TImportDataSetDlg::MergeBreedSetupGoesOn(SetupLoss loss)
{
    // Any loss other than Titles gets the clearance question, so a new SetupLoss value would need
    // a case of its own.
    return loss == SetupLoss::Titles
               ? AskGoOn(parentWidget(),
                         QStringLiteral("Some title information will be lost,\nnot enough room for titles."),
                         kHelpTitlesLost)
               : AskGoOn(parentWidget(),
                         QStringLiteral(
                             "Some Clearance information will be lost,\nnot enough room for Medical Clearances."),
                         kHelpClearancesLost);
}

bool TImportDataSetDlg::ImportDataSetRecords(Breed_File& dataSet, const std::string& reportName)
{
    const DataSetImportChoices choices{.ignoreMinorDifferences = ui_->IgnoreDifference->isChecked(),
                                       .customization = options_.CustomizationCode()};
    // Lives until the import returns, and carries the caption that RunDataSetImport gave the
    // dialog.
    ExchangeProgressWindow progress(parentWidget(), windowTitle());
    // The leading :: is needed: without it the name would find this member function instead of the
    // exchange core's.
    return ::ImportDataSetRecords(
        dataSet, *source_, reportName, choices, [this](SetupLoss loss) { return MergeBreedSetupGoesOn(loss); },
        progress);
}
