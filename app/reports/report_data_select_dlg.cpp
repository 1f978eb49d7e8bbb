/*
 * Turns two bit masks into ticked boxes and back again, with one table tying each item's bit to
 * its boxes on the form. SelectDataItems loads the masks into the boxes, runs the dialog modally
 * and hands back the masks that done() collected as it closed. Activation adjusts what is visible
 * to the open data set and the settings, and clears the save flag that the settings button raises.
 */
#include "app/reports/report_data_select_dlg.h"

#include "app/common/form_clicks.h"
#include "app/common/form_defaults.h"
#include "app/common/save_settings_hint.h"
#include "app/settings/customization_code.h"
#include "app/settings/program_settings.h"
#include "model/breed_file.h"
#include "model/customization_flags.h"
#include "reports/report_data_items.h"
#include "ui_report_data_select_dlg.h"

namespace {

// The boxes of one item: the animal's, and the parents' where they have it.
struct ItemBoxes {
    uint32_t bit;
    const char* animalBox;
    const char* parentBox;
};

// Sex, parents and COI have no parent box. The name and the compressed layout have no row here:
// StoreMasks sets the first unconditionally and both methods treat the second by itself.
constexpr ItemBoxes kItemBoxes[] = {
    {kItemRegistration, "Sel_Reg", "PSel_Reg"},
    {kItemSex, "Sel_Sex", nullptr},
    {kItemBirthDate, "Sel_BirthDate", "PSel_BirthDate"},
    {kItemPublished, "Sel_Published", "PSel_Published"},
    {kItemDeathDate, "Sel_DeathDate", "PSel_DeathDate"},
    {kItemDeathCause, "Sel_DeathCause", "PSel_DeathCause"},
    {kItemMicroChip, "Sel_MicroChip", "PSel_MicroChip"},
    {kItemDNAIdent, "Sel_DNAIdent", "PSel_DNAIdent"},
    {kItemDualReg, "Sel_DualReg", "PSel_DualReg"},
    {kItemParents, "Sel_Parents", nullptr},
    {kItemTitles, "Sel_Titles", "PSel_Titles"},
    {kItemClearances, "Sel_Clearances", "PSel_Clearances"},
    {kItemImportData, "Sel_ImportData", "PSel_ImportData"},
    {kItemDescription, "Sel_Description", "PSel_Description"},
    {kItemBreeder, "Sel_Breeder", "PSel_Breeder"},
    {kItemOwner, "Sel_Owner", "PSel_Owner"},
    {kItemNotes, "Sel_Notes", "PSel_Notes"},
    {kItemCOI, "Sel_COI", nullptr},
};

QCheckBox* Box(const QWidget& form, const char* name)
{
    return name != nullptr ? form.findChild<QCheckBox*>(QString::fromLatin1(name)) : nullptr;
}

} // namespace

TReportDataSelectDlg::TReportDataSelectDlg(ProgramSettings& options, QWidget* owner)
    : FormDialog(owner), ui_(std::make_unique<Ui::ReportDataSelectDlg>()), options_(options)
{
    ui_->setupUi(this);
    ConnectHelpButton(ui_->HelpBtn);
    connect(ui_->Sel_Parents, &QCheckBox::toggled, ui_->ParentPanel, &QWidget::setVisible);
    connect(ui_->AllBtn, &QPushButton::clicked, this, Guard([this] { SetPanelBoxes(true); }));
    connect(ui_->NoneBtn, &QPushButton::clicked, this, Guard([this] { SetPanelBoxes(false); }));
    // Only notes the wish to save; SelectDataItems returns it, even if the dialog is then
    // cancelled.
    connect(ui_->SettingsBtn, &QPushButton::clicked, this, [this] { save_ = true; });
    connect(ui_->OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TReportDataSelectDlg::~TReportDataSelectDlg() = default;

bool TReportDataSelectDlg::SelectDataItems(const QString& title, uint32_t& animalMask, bool allowParents,
                                           uint32_t& parentMask)
{
    setWindowTitle(QStringLiteral("Select Data Items for ") + title);
    const bool published = !FlagsContain(kCustomNoDogBitchWording, options_.CustomizationCode());
    // Hiding a box leaves its tick alone, and StoreMasks reads hidden boxes too, so an item that
    // is not offered keeps the bit it came in with.
    ui_->Sel_Published->setVisible(published);
    ui_->PSel_Published->setVisible(published);
    LoadMasks(animalMask, parentMask);
    if (!allowParents)
        ui_->Sel_Parents->setChecked(false);
    ui_->Sel_Parents->setEnabled(allowParents);
    exec();
    // Both members were filled by done() before exec() returned, after Cancel as well as after OK.
    animalMask = animalMask_;
    parentMask = parentMask_;
    return save_;
}

void TReportDataSelectDlg::FormActivate()
{
    ApplyFormDefaults(this);
    SetSaveHint(*ui_->SettingsBtn, options_);
    const bool dualReg = CurrentBreedFile && CurrentBreedFile->IsDualReg();
    ui_->Sel_DualReg->setVisible(dualReg);
    ui_->PSel_DualReg->setVisible(dualReg);
    // The toggled signal comes only with a change of state, so the panel has to be matched to the
    // box once here.
    ui_->ParentPanel->setVisible(ui_->Sel_Parents->isChecked());
    ui_->Sel_COI->setText(QString::number(options_.Int("Options", "COI Generations")) +
                          QStringLiteral(" Generation COI"));
    save_ = false;
}

void TReportDataSelectDlg::done(int result)
{
    // Collected whatever the result is, since the caller takes the masks back in every case.
    StoreMasks();
    FormDialog::done(result);
}

void TReportDataSelectDlg::LoadMasks(uint32_t animalMask, uint32_t parentMask)
{
    for (const ItemBoxes& item : kItemBoxes) {
        // Not checked for null, unlike the parent's: each animalBox name in the table must match a
        // check box of the form.
        Box(*this, item.animalBox)->setChecked((animalMask & item.bit) != 0);
        if (QCheckBox* parent = Box(*this, item.parentBox))
            parent->setChecked((parentMask & item.bit) != 0);
    }
    ui_->CompressReport->setChecked((animalMask & kItemCompressed) != 0);
}

// Rebuilds both masks from nothing, so a bit without a box is dropped. With only Sel_Sex and
// CompressReport ticked, the animal mask becomes name, sex and compressed, and the parent mask
// name and compressed.
void TReportDataSelectDlg::StoreMasks()
{
    animalMask_ = kItemName;
    parentMask_ = kItemName;
    for (const ItemBoxes& item : kItemBoxes) {
        if (Box(*this, item.animalBox)->isChecked())
            animalMask_ |= item.bit;
        if (const QCheckBox* parent = Box(*this, item.parentBox); parent != nullptr && parent->isChecked())
            parentMask_ |= item.bit;
    }
    if (ui_->CompressReport->isChecked()) {
        animalMask_ |= kItemCompressed;
        parentMask_ |= kItemCompressed;
    }
}

void TReportDataSelectDlg::SetPanelBoxes(bool ticked)
{
    for (QCheckBox* box : ui_->AnimalPanel->findChildren<QCheckBox*>()) {
        // Ticking passes over disabled boxes, as Sel_Parents is when parents are not allowed;
        // clearing takes them all.
        if (!ticked || box->isEnabled())
            box->setChecked(ticked);
    }
}
