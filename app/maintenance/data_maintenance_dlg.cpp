#include "app/maintenance/data_maintenance_dlg.h"

#include "app/common/form_clicks.h"
#include "app/common/form_defaults.h"
#include "app/common/form_fields.h"
#include "app/common/progress_meter.h"
#include "app/common/restore_objects.h"
#include "app/maintenance/data_view_duplicates_dlg.h"
#include "app/maintenance/duplicate_scanner.h"
#include "model/breed_file.h"
#include "reports/qt_text.h"
#include "ui_data_maintenance_dlg.h"

namespace {

constexpr int kIgnoreLength = 20;

}  // namespace

TDataMaintenanceDlg::TDataMaintenanceDlg(TProgramOptionsDlg& options, QWidget* owner)
    : FormDialog(owner), ui_(std::make_unique<Ui::DataMaintenanceDlg>()), options_(options) {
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
    connect(button, &QPushButton::clicked, this, Guard([this, search] { SearchForDuplicates(search); }));
  }
  connect(ui_->ExitBtn, &QPushButton::clicked, this, &QDialog::accept);
  ConnectHelpButton(ui_->HelpBtn);
}

TDataMaintenanceDlg::~TDataMaintenanceDlg() = default;

void TDataMaintenanceDlg::ShowMaintenance() {
  setWindowTitle(QStringLiteral("Maintain ") + FromCp1252(CurrentBreedFile->GetBreedFullName()) +
                 QStringLiteral(" data set"));
  exec();
}

void TDataMaintenanceDlg::EnableButtons(bool enable) {
  for (QPushButton* button : {ui_->ExitBtn, ui_->NameAndParentsBtn, ui_->NameBtn, ui_->RegNoBtn, ui_->OCountryBtn,
                              ui_->DualRegBtn}) {
    button->setEnabled(enable);
  }
}

void TDataMaintenanceDlg::FormActivate() {
  ApplyFormDefaults(this);
  ui_->RemoveLabel->hide();
  ui_->IgnoreField->setMaxLength(kIgnoreLength);
  ui_->IgnoreField->setText(QStringLiteral("NOT REG."));
  EnableButtons(true);
}

void TDataMaintenanceDlg::SearchForDuplicates(DuplicateSearch search) {
  const std::string ignore = ToCp1252(ui_->IgnoreField->text());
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
        if (!viewer.ReconcilePair(first, second)) return PairAnswer::Stop;
        return viewer.FirstGone() ? PairAnswer::SecondTakesKey : PairAnswer::Next;
      },
      [&meter](int32_t identifier) { return meter.SetPosition1(identifier); });
}
