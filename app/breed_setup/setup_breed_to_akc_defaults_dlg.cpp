/*
 * Offers title groups as a check list, shows how many titles the ticked groups hold, and enables
 * OK only while that total fits. LoadTitleDefaults creates setup_, on which both the running total
 * and the final Apply depend. Ticks travel as one bool per list row, so the list has to keep the
 * order of the groups.
 */
#include "app/breed_setup/setup_breed_to_akc_defaults_dlg.h"

#include "app/common/form_clicks.h"
#include "app/common/form_defaults.h"
#include "model/breed_file.h"
#include "model/setup_file.h"
#include "reports/qt_text.h"
#include "ui_setup_breed_to_akc_defaults_dlg.h"

#include <QSignalBlocker>

TSetupBreedToAKCDefaultsDlg::TSetupBreedToAKCDefaultsDlg(QWidget* owner)
    : FormDialog(owner), ui_(std::make_unique<Ui::SetupBreedToAKCDefaultsDlg>())
{
    ui_->setupUi(this);
    ConnectHelpButton(ui_->HelpBtn);
    ConnectHelpPanel(ui_->AssistPanel, ui_->HelpBtn);
    connect(ui_->TitleType, &QListWidget::itemChanged, this, Guard([this] { TitleTypeClick(); }));
    connect(ui_->OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TSetupBreedToAKCDefaultsDlg::~TSetupBreedToAKCDefaultsDlg() = default;

void TSetupBreedToAKCDefaultsDlg::ApplyTitleDefaults(Breed_File& file)
{
    ui_->Label1->setText(QStringLiteral("Maximum of %1 titles allowed.").arg(kBreedTitles));
    // The list is filled with signals blocked, so the starting total is shown by hand. This also
    // removes a red total left from an earlier run.
    ShowTotal(0);
    LoadTitleDefaults();
    if (exec() == QDialog::Accepted) {
        RunGuarded(this, [&] {
            // Apply has to come first, because Write_Setup takes the settings from `file`.
            setup_->Apply(Ticked(), file);
            Write_Setup(file);
        });
    } else {
        file.SetThisKennelClub("");
    }
    setup_.reset();
    ui_->TitleType->clear();
}

void TSetupBreedToAKCDefaultsDlg::LoadTitleDefaults()
{
    setup_.emplace(ReadProgramTitleDefaults());
    // Each setCheckState would emit itemChanged and have TitleTypeClick count a half-filled list.
    const QSignalBlocker quiet(ui_->TitleType);
    ui_->TitleType->clear();
    for (const TitleGroupRow& group : setup_->Groups()) {
        auto* item = new QListWidgetItem(FromCp1252(group.text), ui_->TitleType);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void TSetupBreedToAKCDefaultsDlg::FormActivate()
{
    ApplyFormDefaults(this);
    ui_->AssistPanel->setFont(font());
}

std::vector<bool> TSetupBreedToAKCDefaultsDlg::Ticked() const
{
    // Position i stands for group i: three rows with only the second ticked give false, true,
    // false.
    std::vector<bool> ticked;
    for (int row = 0; row < ui_->TitleType->count(); ++row) {
        ticked.push_back(ui_->TitleType->item(row)->checkState() == Qt::Checked);
    }
    return ticked;
}

void TSetupBreedToAKCDefaultsDlg::ShowTotal(int total)
{
    ui_->Label2->setText(QStringLiteral("Title Groups selected contain %1 titles.").arg(total));
    const bool fits = InitialTitleSetup::TotalFits(total);
    QPalette colours = ui_->Label2->palette();
    // The normal colour is taken from the dialog, since the label's own palette may still hold the
    // red of the previous call.
    colours.setColor(QPalette::WindowText, fits ? palette().color(QPalette::WindowText) : QColor(Qt::red));
    ui_->Label2->setPalette(colours);
    ui_->OKBtn->setEnabled(fits);
}

void TSetupBreedToAKCDefaultsDlg::TitleTypeClick()
{
    if (setup_)
        ShowTotal(setup_->Total(Ticked()));
}
