/*
 * Runs the life of the main window around one shared data set, CurrentBreedFile. Opening passes
 * from the name check through OpenDataSet, which closes the old data set and loads or creates the
 * new one, to FinishOpening, which brings folder, caption, actions and picture in line with the
 * outcome, also after a failure. Activations refresh that same view and pick up files changed on
 * disk. The flags activated_, activating_ and opening_ keep these paths from running into each
 * other while dialogs hand activation back and forth.
 */
#include "app/main_window/main_window.h"

#include "app/breed_setup/setup_breed_definition_dlg.h"
#include "app/breed_setup/setup_breed_to_akc_defaults_dlg.h"
#include "app/common/exception_guard.h"
#include "app/common/form_defaults.h"
#include "app/common/message_boxes.h"
#include "app/data_set_files/data_set_file_messages.h"
#include "app/data_set_files/data_set_name.h"
#include "app/data_set_files/new_data_set_files.h"
#include "app/help/help_window.h"
#include "app/main_window/breed_picture.h"
#include "app/main_window/picture_view.h"
#include "app/main_window/read_only_files.h"
#include "app/main_window/update_notice.h"
#include "app/options/program_options_dlg.h"
#include "app/report_viewer/report_jumps.h"
#include "app/settings/customization_code.h"
#include "engine/file_names.h"
#include "model/breed_file.h"
#include "model/breed_messages.h"
#include "model/common_routines.h"
#include "model/customization_flags.h"
#include "model/setup_file.h"
#include "reports/qt_text.h"
#include "ui_main_window.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QShowEvent>
#include <QTimer>
#include <QToolTip>

#include <filesystem>

namespace {

constexpr int kMainWindowHelp = 2000;
constexpr int kReadOnlyFilesHelp = 1156;
constexpr char kGeometryKey[] = "Main_Window/Geometry";
// Wait between attempts to drop a closed data set while a dialog or an opening still needs it.
constexpr int kClosedDataSetRetryMs = 200;

// The tool tip palette belongs to the whole application, so this colours the hints of other
// windows too.
void SetHintColor()
{
    QPalette hints = QToolTip::palette();
    hints.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0x00));
    QToolTip::setPalette(hints);
}

} // namespace

// setupUi comes first because the later steps use the widgets it makes. The handlers installed
// here capture this window, which is why the destructor takes them out again.
TMain_Window::TMain_Window(SettingsOpener store) : ui_(std::make_unique<Ui::MainWindow>()), store_(std::move(store))
{
    // FormCreate
    ui_->setupUi(this);
    ui_->ButtonPanel->hide();
    // Lets eventFilter see the panel's resizes and move the exit button along.
    ui_->ButtonPanel->installEventFilter(this);
    SetApplicationExceptionHandler(
        [this](QWidget* sender, const QString& message) { HandleApplicationException(sender, message); });
    // The model calls this while it may still be working inside the file, so the drop waits for
    // the event loop. A closed file other than the current one is ignored.
    SetDataSetClosedHandler([this](Breed_File& file) {
        if (&file == CurrentBreedFile.get())
            QTimer::singleShot(0, this, [this] { DropClosedDataSet(); });
    });
    InstallReportJumps();
    InstallHelpKey(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    SetHelpContext(this, kMainWindowHelp);
    SetHintColor();
    SetWindowColor(QApplication::palette().color(QPalette::Button));
    BuildActions();
    RunGuarded(this, [this] {
        const std::unique_ptr<QSettings> settings = store_();
        lastUsed_.Load(*settings);
        // With no stored geometry the byte array is empty, restoreGeometry returns false and the
        // window keeps its designed size.
        restoreGeometry(settings->value(QString::fromLatin1(kGeometryKey)).toByteArray());
    });
    ShowRecentFiles();
    // The starting folder until FinishOpening sets one that fits the data set.
    dataSetFolder_ = PathText(UserDataFolder);
    UpdateAboutCustomization();
}

TMain_Window::~TMain_Window()
{
    // FormDestroy
    RunGuarded(this, [this] {
        // The work is guarded because an exception leaving a destructor would end the program. The
        // data set is closed before the settings are written.
        CloseBreedFile(CurrentBreedFile);
        const std::unique_ptr<QSettings> settings = store_();
        lastUsed_.Save(*settings);
        settings->setValue(QString::fromLatin1(kGeometryKey), saveGeometry());
    });
    // These are cleared last, so errors and closings during the shutdown above still find their
    // handlers, and no later call reaches a destroyed window.
    SetApplicationExceptionHandler({});
    SetDataSetClosedHandler({});
    SetReportJumps({});
}

// The customization code comes from the options, so the about text is worked out again once they
// are known.
void TMain_Window::SetProgramOptions(TProgramOptionsDlg* options)
{
    options_ = options;
    UpdateAboutCustomization();
}

quint64 TMain_Window::CustomizationCode() const
{
    // Before SetProgramOptions the code is 0, which means no customization.
    return options_ != nullptr ? options_->Settings().CustomizationCode() : 0;
}

void TMain_Window::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Qt sends ActivationChange on losing activation as well; isActiveWindow lets just the gain
    // through.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        RunGuarded(this, [this] { FormActivate(); });
}

void TMain_Window::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The first activation opens the most recent data set, also where the
    // window system does not activate a window that is shown.
    if (!activated_ && !event->spontaneous()) {
        QTimer::singleShot(0, this, [this] {
            // Tested again because a real activation may have arrived between the show event and
            // this timer.
            if (!activated_)
                RunGuarded(this, [this] { FormActivate(); });
        });
    }
}

// Has three outcomes: the first activation opens the most recent data set, a later one with a data
// set open refreshes it, and one that comes during an opening or with nothing open updates just
// the general parts.
void TMain_Window::FormActivate()
{
    // A message box shown from below gives activation back when it closes, which would start this
    // method again inside itself.
    if (activating_)
        return;
    activating_ = true;
    const auto done = qScopeGuard([this] { activating_ = false; });

    // A data set being opened or set up stays as it is until that is done.
    const bool refreshDataSet = activated_ && !opening_ && CurrentBreedFile;
    ui_->ButtonPanel->hide();
    UpdateAboutCustomization();
    ApplyFormDefaults(this);
    // Read before the caption is built, so a breed name changed on disk shows at once.
    if (refreshDataSet)
        ReadChangedSettings();
    UpdateActionStates();
    lastUsed_.DropMissing();
    ShowRecentFiles();
    if (refreshDataSet) {
        ShowDataSetCaption();
        ShowBreedPicture();
        AnnounceUpdateFile();
    } else if (!activated_ && !opening_) {
        // Set before the opening, so a data set that fails to open is not tried again on the next
        // activation.
        activated_ = true;
        if (!lastUsed_.Items().isEmpty())
            OpenBreedDataSet(lastUsed_.First());
    }
}

// True means refused. The second check runs just when the first finds nothing, so at most one
// message appears.
bool TMain_Window::RefuseDataSetName(const QString& fileName)
{
    std::optional<QString> problem = DataSetNameProblem(fileName);
    if (!problem)
        problem = SettingsFileProblem(fileName);
    if (problem)
        ShowMessage(this, {.kind = MessageKind::Error, .text = *problem, .helpContext = kOpenHelp});
    return problem.has_value();
}

bool TMain_Window::OpenBreedDataSet(const QString& fileName)
{
    if (RefuseDataSetName(fileName))
        return false;
    // While this is set, activations leave the half-open data set alone and DropClosedDataSet puts
    // off its work.
    opening_ = true;
    try {
        OpenDataSet(SettingsFileName(fileName));
    } catch (...) {
        // Also needed on failure: the old data set may be closed by now, and the window must show
        // that before the caller gets the exception.
        FinishOpening();
        throw;
    }
    FinishOpening();
    // Judged by the pointer, because a cancelled set-up closes the data set again without an
    // exception.
    return CurrentBreedFile != nullptr;
}

// Leaves the result in CurrentBreedFile and ReadOnlyDataSet; the window itself is brought up to
// date by FinishOpening, so call it through OpenBreedDataSet.
void TMain_Window::OpenDataSet(const QString& settingsFile)
{
    CloseBreedFile(CurrentBreedFile);
    openSettingsFile_ = settingsFile;
    const std::string dataSetPath = PathBytes(DataSetPath(settingsFile));
    // An empty settings file is a data set still to be set up.
    const bool exists = SetupFileStateOf(dataSetPath) == SetupFileState::Settings;
    ReadOnlyDataSet = FlagsContain(kCustomReadOnly, CustomizationCode());
    // The answer can turn read-only on but cannot lift it when the customization flag has already
    // set it.
    if (exists && !AllowChanges(dataSetPath))
        ReadOnlyDataSet = true;

    // Taken before Init, which may create files, so that RemoveMade can tell new files from those
    // already there.
    const NewDataSetFiles before(dataSetPath);
    CurrentBreedFile = Breed_File::Init(dataSetPath, ReadOnlyDataSet, true);
    if (!CurrentBreedFile)
        return;
    CurrentBreedFile->SetEncryption(false);
    if (exists)
        return;

    // A new data set whose set-up is cancelled, or fails, leaves nothing behind.
    bool kept = false;
    // Declared after kept and before, so it runs while both still exist. The data set is closed
    // first because its files are to be removed next.
    const auto dropUnlessKept = qScopeGuard([&] {
        if (kept)
            return;
        CloseBreedFile(CurrentBreedFile);
        before.RemoveMade();
    });
    // An exception here leaves kept false, so the guard cleans up just as for a cancelled set-up.
    kept = newDataSetSetup_ ? newDataSetSetup_(this, *CurrentBreedFile) : SetUpNewDataSet(*CurrentBreedFile);
}

bool TMain_Window::AllowChanges(const std::string& dataSetPath)
{
    if (FirstReadOnlyFile(dataSetPath).empty())
        return true;
    const MessageAnswer answer =
        ShowMessage(this, {.kind = MessageKind::Confirmation,
                           .text = QStringLiteral("Some files are set to read only.\n"
                                                  "Click Yes to allow changes to be made to your data,\n"
                                                  "otherwise click No to continue in read only mode."),
                           .buttons = QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Help,
                           .helpContext = kReadOnlyFilesHelp});
    // Closing the box or another answer than Yes counts as No.
    if (answer != QDialogButtonBox::Yes)
        return false;
    // One file that stays read-only is enough to open the whole data set in read-only mode.
    const std::vector<std::string> stuck = ClearReadOnlyFiles(dataSetPath);
    if (stuck.empty())
        return true;
    ShowMessage(this, {.kind = MessageKind::Warning,
                       .text = QStringLiteral("These files could not be set to allow changes:\n") + PathLines(stuck) +
                               QStringLiteral("\nThe data set is opened in read only mode."),
                       .buttons = QDialogButtonBox::Ok | QDialogButtonBox::Help,
                       .helpContext = kReadOnlyFilesHelp});
    return false;
}

// Needs SetProgramOptions to have been called, since the definition dialog takes its settings from
// options_. The title defaults go in before that dialog opens, and its result alone decides
// whether the data set stays.
bool TMain_Window::SetUpNewDataSet(Breed_File& file)
{
    TSetupBreedToAKCDefaultsDlg titles(this);
    titles.ApplyTitleDefaults(file);
    TSetupBreedDefinitionDlg definition(options_->Settings(), this);
    return definition.EditBreedDefinition(file);
}

// Ends an opening that worked, failed or was cancelled, and also the dropping of a closed data
// set; CurrentBreedFile decides which state the window takes.
void TMain_Window::FinishOpening()
{
    opening_ = false;
    if (CurrentBreedFile) {
        dataSetFolder_ = QFileInfo(openSettingsFile_).absolutePath();
        // Resolved the same way as in ReadChangedSettings, so both stamps describe the same file.
        settingsStamp_ = StampOf(ResolveFileName(PathBytes(openSettingsFile_)));
    } else {
        dataSetFolder_ = BreedDataFolder();
        openSettingsFile_.clear();
        settingsStamp_.reset();
    }
    ShowDataSetCaption();
    UpdateActionStates();
    if (CurrentBreedFile) {
        ShowBreedPicture();
        AnnounceUpdateFile();
    } else {
        HideBreedPicture();
    }
}

// Leaves caption, picture and action states untouched; DropClosedDataSet calls FinishOpening
// afterwards for those.
void TMain_Window::CloseOpenDataSet()
{
    CloseBreedFile(CurrentBreedFile);
    openSettingsFile_.clear();
    settingsStamp_.reset();
}

void TMain_Window::DropClosedDataSet()
{
    // Tested again because the timer runs later, when the data set may already be gone or another
    // one open.
    if (!CurrentBreedFile || CurrentBreedFile->IsOpen())
        return;
    // A dialog still open may hold the data set; it is dropped after.
    if (QApplication::activeModalWidget() != nullptr || opening_) {
        QTimer::singleShot(kClosedDataSetRetryMs, this, [this] { DropClosedDataSet(); });
        return;
    }
    RunGuarded(this, [this] {
        CloseOpenDataSet();
        FinishOpening();
    });
}

void TMain_Window::ShowDataSetCaption()
{
    if (CurrentBreedFile) {
        setWindowTitle(PedigreeCaption(FromCp1252(CurrentBreedFile->GetBreedFullName()),
                                       PathText(CurrentBreedFile->GetBreedFileName()), ReadOnlyDataSet));
    } else {
        // With a read-only flag left set and nothing open, the title reads "Pedigree - Read Only".
        setWindowTitle(QStringLiteral("Pedigree") + (ReadOnlyDataSet ? QStringLiteral(" - Read Only") : QString()));
    }
}

void TMain_Window::ReadChangedSettings()
{
    const std::optional<FileStamp> stamp = StampOf(ResolveFileName(PathBytes(openSettingsFile_)));
    // A settings file that is gone is not read: that would reset every setting.
    if (!stamp || stamp == settingsStamp_)
        return;
    // Stored before reading, so a write that lands during the read gives a different stamp and is
    // picked up on the next activation.
    settingsStamp_ = stamp;
    Read_Setup(*CurrentBreedFile);
}

void TMain_Window::AnnounceUpdateFile()
{
    if (!CurrentBreedFile || FlagsContain(kCustomUpdateFlagFile, CustomizationCode()))
        return;
    const std::string& dataSetPath = CurrentBreedFile->GetBreedFileName();
    const std::string updateFile = UpdateFileName(dataSetPath);
    const std::optional<FileStamp> stamp = StampOf(updateFile);
    // Name and stamp must both match to stay silent: a remembered file that is written anew has a
    // new stamp and is announced again.
    if (!stamp || (updateFile == announcedUpdateFile_ && stamp == announcedUpdateStamp_))
        return;
    const std::optional<QString> notice = UpdateNotice(dataSetPath);
    if (!notice)
        return;
    // Deleted before the notice shows, so that an activation while it shows
    // does not announce it again; one that cannot be deleted is remembered.
    std::error_code notDeleted;
    // The error_code form reports a failed deletion instead of throwing, so the notice still
    // appears.
    std::filesystem::remove(updateFile, notDeleted);
    announcedUpdateFile_ = notDeleted ? updateFile : std::string();
    announcedUpdateStamp_ = stamp;
    ShowPlainMessage(this, *notice);
}

// Loads just when the chosen path differs from the last one shown, which keeps repeated
// activations cheap. A picture replaced under the same name is therefore not noticed while it is
// showing.
void TMain_Window::ShowBreedPicture()
{
    const QString optionsPicture =
        options_ != nullptr ? options_->Settings().Text("Options", "Picture Name") : QString();
    const QString breedPicture = CurrentBreedFile ? FromCp1252(CurrentBreedFile->GetBreedPictureName()) : QString();
    const QString file = ChooseBreedPicture(optionsPicture, breedPicture, PathText(ProgramFolder));
    if (file.isEmpty()) {
        HideBreedPicture();
    } else if (file != lastShownPicture_) {
        const BreedPictureImage picture = LoadBreedPicture(file, screen()->size());
        ui_->BreedPicture->SetPicture(picture.image);
        SetWindowColor(picture.color);
        ui_->BreedPicture->show();
    }
    // Stored after loading, so a load that throws is tried again next time.
    lastShownPicture_ = file;
}

void TMain_Window::HideBreedPicture()
{
    SetWindowColor(QApplication::palette().color(QPalette::Button));
    ui_->BreedPicture->hide();
    // Forgetting the name makes the next ShowBreedPicture load the file again, even if it is the
    // same one.
    lastShownPicture_.clear();
}

// Changes one role in a copy of the client area's palette, so its other colours stay as they are.
void TMain_Window::SetWindowColor(const QColor& color)
{
    QPalette palette = ui_->ClientArea->palette();
    palette.setColor(QPalette::Window, color);
    ui_->ClientArea->setPalette(palette);
}

QColor TMain_Window::WindowColor() const
{
    return ui_->ClientArea->palette().color(QPalette::Window);
}

void TMain_Window::UpdateAboutCustomization()
{
    // Cleared first, so a code that has become 0 leaves no old text behind.
    about1_.Modifications.clear();
    const quint64 code = CustomizationCode();
    if (code != 0)
        about1_.Modifications = QStringLiteral("  C:") + CustomizationCodeText(code);
}

void TMain_Window::HandleApplicationException(QWidget* sender, const QString& message)
{
    // Without a sender the main window owns the message.
    ShowMessage(sender != nullptr ? sender : this, {.kind = MessageKind::Error, .text = message});
    UpdateActionStates();
}

void TMain_Window::LastUsedClick(const QString& itemText)
{
    OpenAndPutFirst(itemText);
}

// A refused or cancelled opening leaves the list and its order unchanged.
void TMain_Window::OpenAndPutFirst(const QString& fileName)
{
    if (!OpenBreedDataSet(fileName))
        return;
    lastUsed_.Add(fileName);
    ShowRecentFiles();
}

QWidget* TMain_Window::ButtonPanel() const
{
    return ui_->ButtonPanel;
}

TPictureView* TMain_Window::Picture() const
{
    return ui_->BreedPicture;
}

bool TMain_Window::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui_->ButtonPanel && event->type() == QEvent::Resize)
        PlaceExitButton();
    // The resize is observed, not consumed: the panel still gets the event unless the base class
    // filters it.
    return QMainWindow::eventFilter(watched, event);
}
