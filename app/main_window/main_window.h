// The program's one long-lived window: it opens and creates breed data sets
// (with the read-only prompt and the set-up of a new data set), shows the
// data set in its caption and the breed picture, keeps the recent data sets,
// offers the program's actions through menus and a button panel, and shuts
// the program down.
//
// Each activation refreshes the window and looks at the open data set again
// without closing it: the breed settings are read again when the settings
// file changed on disk, an update file that appeared is announced, and the
// caption follows the breed's name. Only the first activation opens a data
// set, the most recent one.
#pragma once

#include "app/help/about_box.h"
#include "app/main_window/file_stamp.h"
#include "app/main_window/main_actions.h"
#include "app/main_window/recent_files.h"
#include "app/settings/registry_settings.h"

#include <QMainWindow>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ui {
class MainWindow;
}

class Breed_File;
class QMenu;
class QToolButton;
class TPictureView;
class TProgramOptionsDlg;

class TMain_Window : public QMainWindow {
    Q_OBJECT

public:
    // FormCreate: the exception handler, the help layer, the hint colour, the
    // recent data sets from `store`.
    explicit TMain_Window(SettingsOpener store = ProgramRegistry());
    // FormDestroy: closes the data set and keeps the window's state and the
    // recent data sets.
    ~TMain_Window() override;

    // The program options, created once after the window and kept by it.
    void SetProgramOptions(TProgramOptionsDlg* options);
    TProgramOptionsDlg* ProgramOptions() const { return options_; }

    // The set-up of a new data set, true when it is to stay open. Tests put
    // their own in place of the dialogs; an empty one brings the dialogs back.
    using NewDataSetSetup = std::function<bool(QWidget* owner, Breed_File& file)>;
    void SetNewDataSetSetup(NewDataSetSetup setup) { newDataSetSetup_ = std::move(setup); }

    // Opens, or creates, the data set whose settings file is `fileName`;
    // true when a data set is open afterwards. A name no data set can carry is
    // refused with a message and false, and the open data set stays open.
    bool OpenBreedDataSet(const QString& fileName);

    void FormActivate();
    void UpdateActionStates();
    void ShowBreedPicture();
    void UpdateAboutCustomization();
    // Shows the exception, then recomputes the action states.
    void HandleApplicationException(QWidget* sender, const QString& message);
    void LastUsedClick(const QString& itemText);

    void ActionOpenExecute();
    void ActionBackupExecute();
    void ActionRestoreExecute();
    void ActionCopyExecute();
    void ActionEncryptExecute();
    void ActionRenameFileExecute();
    void ActionDeleteFileExecute();
    void ActionPrinterSetupExecute();
    void ActionExitExecute();
    void ActionEditExecute();
    void ActionDeleteExecute();
    void ActionMaintainExecute();
    void ActionPedigreeExecute();
    void ActionBreedOptionsExecute();
    void ActionWriteAlfirinExecute();
    void ActionDelimitedWriteExecute();
    void ActionDelimitedReadExecute();
    void ActionSeqWriteExecute();
    void ActionOPSXWriteExecute();
    void ActionSeqReadExecute();
    void ActionTarvexReadExecute();
    void ActionOPSXReadExecute();
    void ActionStudBookReadExecute();
    void ActionNewTitleReadExecute();
    void ActionLineBreedingExecute();
    void ActionDescendantExecute();
    void ActionSiblingListExecute();
    void ActionTopSiresExecute();
    void ActionTopDamsExecute();
    void ActionTopKennelsExecute();
    void ActionDataListingExecute();
    void ActionStatisticsExecute();
    void ActionPopularSiresExecute();
    void ActionPopularDamsExecute();
    void ActionCustomInquiryExecute();
    void ActionProgramOptionsExecute();
    void ActionHelpContentsExecute();
    void ActionQuickStartExecute();
    void ActionWhatsNewExecute();
    void ActionAboutTarvexExecute();

    QAction* Action(const QString& name) const;
    QToolButton* Button(const QString& name) const;
    QMenu* Menu(MainMenu menu) const;
    QWidget* ButtonPanel() const;
    TPictureView* Picture() const;
    // The colour around the picture.
    QColor WindowColor() const;
    const RecentFiles& LastUsed() const { return lastUsed_; }
    TAboutBox& About1() { return about1_; }
    const QString& DataSetFolder() const { return dataSetFolder_; }

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The open dialog, its questions and the File menu.
    static constexpr int kOpenHelp = 2001;

    void BuildActions();
    // The report viewer's jumps to the record editor and the pedigree window.
    void InstallReportJumps();
    void ShowRecentFiles();
    void PlaceMainButton(const MainButtonDef& def);
    int PanelHeight() const;
    DataSetState CurrentState() const;

    // Opens the data set and, once it is open, puts it at the top of the
    // recent data sets.
    void OpenAndPutFirst(const QString& fileName);
    // A message and true when `fileName` cannot name a data set, or names a
    // file that is no data set's.
    bool RefuseDataSetName(const QString& fileName);
    void OpenDataSet(const QString& settingsFile);
    void FinishOpening();
    // Closes the data set for its files to be moved or deleted, and forgets
    // its settings file, so that no activation reads settings that are gone.
    void CloseOpenDataSet();
    // The model closed the open data set on its own (a rebuild that failed):
    // once no dialog is using it, it is dropped and the window shows no data
    // set open.
    void DropClosedDataSet();
    // The read-only prompt; false when the data set is to open read-only.
    bool AllowChanges(const std::string& dataSetPath);
    // The initial title configuration, then the breed definition, whose OK
    // keeps the new data set open.
    bool SetUpNewDataSet(Breed_File& file);
    void ShowDataSetCaption();
    void AnnounceUpdateFile();
    void ReadChangedSettings();
    // The window as with no data set: no picture, the button-face colour.
    void HideBreedPicture();
    void SetWindowColor(const QColor& color);
    QMenu* MenuFor(MainMenu menu);
    void AddAction(const MainActionDef& def);
    void PlaceExitButton();
    quint64 CustomizationCode() const;

    std::unique_ptr<Ui::MainWindow> ui_;
    SettingsOpener store_;
    TProgramOptionsDlg* options_ = nullptr;
    TAboutBox about1_;
    RecentFiles lastUsed_;
    NewDataSetSetup newDataSetSetup_;

    std::map<QString, QAction*> actions_;
    std::map<MainMenu, QMenu*> menus_;
    std::vector<QAction*> recentActions_;

    QString dataSetFolder_;
    QString lastShownPicture_;
    // The open data set's settings file, and how it stood when it was read.
    QString openSettingsFile_;
    std::optional<FileStamp> settingsStamp_;
    // An update file announced but not deleted is not announced again.
    std::string announcedUpdateFile_;
    std::optional<FileStamp> announcedUpdateStamp_;

    int panelHeight_ = 0;
    int buttonLeft_ = 0; // running left position of UpdateActionStates
    bool activated_ = false;
    bool activating_ = false;
    bool opening_ = false;
};
