/*
 * Fills the print dialog from the stored settings at each activation and hands the controls'
 * values back as one PedigreePrintOptions. Three choices have no control that holds them and live
 * in members instead: the bit masks per generation, the border colour and the logo name. The mask
 * check boxes show one generation at a time, so the radio group decides which mask a click
 * changes. Enabling and visibility are worked out from the controls' present state by two update
 * functions, which run after loading and again when a box they depend on changes.
 */
#include "app/reports/pedigree_printer_dlg.h"

#include "app/common/common_dialogs.h"
#include "app/common/form_clicks.h"
#include "app/common/form_defaults.h"
#include "app/common/form_fields.h"
#include "app/common/message_boxes.h"
#include "app/common/printer_line_width.h"
#include "app/common/program_printer.h"
#include "app/common/radio_group.h"
#include "app/common/save_settings_hint.h"
#include "app/reports/pedigree_print_settings.h"
#include "app/settings/program_settings.h"
#include "model/breed_file.h"
#include "model/color_ref.h"
#include "model/common_routines.h"
#include "model/customization_flags.h"
#include "reports/qt_text.h"
#include "ui_pedigree_printer_dlg.h"

#include <QFileInfo>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>

#include <cmath>

namespace {

// Customization bit: pedigrees may be saved for year-book publishing.
constexpr quint64 kCustomYearbook = 0x20;
// Feeds only the hints of the two picture size fields; no size is computed from it here.
constexpr int kPrinterPictureDots = 300;

// Each check box with its bit of the level masks; some serve the main
// animal's heading only.
struct MaskBox {
    // The check box's object name in the form. It is looked up at run time, so a rename in the
    // form must be repeated here; the compiler does not check it.
    const char* name;
    uint16_t bit;
    // Such a box is hidden while a generation other than the main animal is chosen.
    bool mainOnly;
};
constexpr MaskBox kMaskBoxes[] = {
    {"UnderChk", kMaskUnderTitles, false},  {"RegChk", kMaskRegNumber, false},
    {"PublChk", kMaskPublished, false},     {"BirthChk", kMaskBirth, false},
    {"DeathChk", kMaskDeath, false},        {"DescrChk", kMaskDescription, false},
    {"ClearChk", kMaskClearances, false},   {"AltRegChk", kMaskAltRegistration, false},
    {"BreederChk", kMaskBreeder, true},     {"OwnerChk", kMaskOwner, true},
    {"BreedNameChk", kMaskBreedName, true}, {"MicroChipChk", kMaskMicroChip, false},
    {"DNAIdentChk", kMaskDNAIdent, false},  {"TitleDateChk", kMaskTitleDates, true},
};

// Rounds instead of truncating, because a decimal fraction may fall just below its true value:
// 0.29 * 100 gives 28.999..., which a plain cast would turn into 28, while lround gives 29.
// LoadSettings does the reverse with its divisions by 100.0.
int Hundredths(double value)
{
    return static_cast<int>(std::lround(value * 100));
}

QColor PrinterColorOf(int32_t colorRef)
{
    const RgbColor rgb = RgbFromColorRef(colorRef);
    return QColor(rgb.red, rgb.green, rgb.blue);
}

// The inverse of PrinterColorOf. QColor gives components from 0 to 255, so the casts lose nothing;
// an alpha value is dropped.
int32_t ColorRefOf(const QColor& color)
{
    return ColorRefFromRgb(
        {static_cast<uint8_t>(color.red()), static_cast<uint8_t>(color.green()), static_cast<uint8_t>(color.blue())});
}

} // namespace

TPedigreePrinterDlg::TPedigreePrinterDlg(ProgramSettings& options, Breed_File& file, QWidget* owner)
    : FormDialog(owner), ui_(std::make_unique<Ui::PedigreePrinterDlg>()), options_(options), file_(file)
{
    // Creates the widgets, so it has to come before everything below that reaches through ui_.
    ui_->setupUi(this);
    AddRangeToLabel(ui_->MaximumGenerations);
    AddRangeToHint(ui_->Copies);
    ui_->FileWidth->setToolTip(QStringLiteral("normally at %1 dpi.").arg(kPrinterPictureDots));
    ui_->FileHeight->setToolTip(QStringLiteral("normally at %1 dpi.").arg(kPrinterPictureDots));
    ui_->YearBook->setToolTip(QStringList{
        QStringLiteral("Save pedigree as a graphic file with"), QStringLiteral("the animal's name as the file name."),
        QStringLiteral("The titled name, sex, birth date and"), QStringLiteral("published date are on the title line.")}
                                  .join(QLatin1Char('\n')));
    ConnectHelpButton(ui_->HelpBtn);
    ConnectLabelsAndFields(this);

    // The chosen generation is read before the rebuild deletes the buttons that hold it, so the
    // choice survives a new count where it still exists.
    connect(ui_->MaximumGenerations, &QSpinBox::valueChanged, this,
            Guard([this] { RebuildConfigureDisplay(ChosenGeneration()); }));
    for (const MaskBox& entry : kMaskBoxes) {
        auto* box = findChild<QCheckBox*>(QString::fromLatin1(entry.name));
        // The clicked signal comes from the user and not from setChecked. ShowChosenMask can
        // therefore set the boxes for another generation without writing back into a mask.
        connect(box, &QCheckBox::clicked, this, Guard([this, box, bit = entry.bit] { MaskBoxClick(box, bit); }));
    }
    // Unlike the mask boxes these use toggled, which setChecked also sends when the state changes,
    // so the dependent controls follow changes made by code too.
    for (QCheckBox* box : {ui_->Annotated, ui_->Border, ui_->HeadingCB, ui_->PrintLogo, ui_->Certification})
        connect(box, &QCheckBox::toggled, this, Guard([this] { UpdateDependentControls(); }));
    connect(ui_->FilePrint, &QCheckBox::clicked, this, Guard([this] { FileBoxClick(ui_->FilePrint, ui_->YearBook); }));
    connect(ui_->YearBook, &QCheckBox::clicked, this, Guard([this] { FileBoxClick(ui_->YearBook, ui_->FilePrint); }));
    connect(ui_->BorderColorBtn, &QPushButton::clicked, this, Guard([this] { BorderColorBtnClick(); }));
    connect(ui_->HeadFontBtn, &QPushButton::clicked, this, Guard([this] {
                FontBtnClick(kPedigreeHeadFont, "Head Font Color", QStringLiteral("Pedigree Heading Font (Printer)"));
            }));
    connect(ui_->BodyFontBtn, &QPushButton::clicked, this, Guard([this] {
                FontBtnClick(kPedigreeBodyFont, "Body Font Color", QStringLiteral("Pedigree Body Font (Printer)"));
            }));
    connect(ui_->PrinterBtn, &QPushButton::clicked, this, Guard([this] { PrinterBtnClick(); }));
    connect(ui_->LogoBtn, &QPushButton::clicked, this, Guard([this] { LogoBtnClick(); }));
    connect(ui_->OKBtn, &QPushButton::clicked, this, Guard([this] { OKBtnClick(); }));
    connect(ui_->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui_->SettingsBtn, &QPushButton::clicked, this, Guard([this] { SettingsBtnClick(); }));
}

TPedigreePrinterDlg::~TPedigreePrinterDlg() = default;

bool TPedigreePrinterDlg::GetPrintOptions()
{
    return exec() == QDialog::Accepted;
}

void TPedigreePrinterDlg::FormActivate()
{
    ApplyFormDefaults(this);
    SetSaveHint(*ui_->SettingsBtn, options_);
    LoadSettings();
    ApplyEnterKeyOption(options_, ui_->OKBtn);
    ui_->AltRegChk->setVisible(file_.IsDualReg());
    ui_->YearBook->setVisible(FlagsContain(kCustomYearbook, options_.CustomizationCode()));
    // The number of copies and the two file boxes belong to a single run: each showing starts them
    // afresh, whatever the previous one left.
    ui_->Copies->setValue(1);
    ui_->FilePrint->setChecked(false);
    ui_->YearBook->setChecked(false);
    // The setChecked calls above send no clicked signal, so FileBoxClick has not run and the
    // enabling must be brought up to date here.
    UpdateFileControls();
    // Needed although the boxes are connected: toggled is not sent for a box that loading left in
    // the state it already had.
    UpdateDependentControls();
    // Measures the texts in the fields, so it has to follow LoadSettings.
    FitCertificationFields();
    ui_->MaximumGenerations->setFocus();
}

// Copies the stored choices into the controls and the three members. The masks must be in place
// before the generation list is built, because building it shows the mask of the chosen entry.
void TPedigreePrinterDlg::LoadSettings()
{
    const PedigreePrintOptions stored = LoadPedigreePrintOptions(options_);
    masks_ = stored.levelMasks;
    borderColor_ = stored.borderColor;
    logoName_ = stored.logoName;
    {
        // The count's own signal would rebuild the list before the masks are in.
        const QSignalBlocker quiet(ui_->MaximumGenerations);
        ui_->MaximumGenerations->setValue(stored.generations);
    }
    // The blocked signal did not build the list, so it is built here, starting on the main animal.
    RebuildConfigureDisplay(0);
    SetRadioGroupIndex(*ui_->Orientation, stored.landscape ? 1 : 0);
    ui_->Annotated->setChecked(stored.annotated);
    ui_->PagePause->setChecked(stored.pagePause);
    ui_->RedTitles->setChecked(stored.titlesInColor);
    ui_->BoldTitles->setChecked(stored.boldTitles);
    ui_->Border->setChecked(stored.printBorder);
    ui_->HeadingCB->setChecked(stored.printHeading);
    ui_->ExcludeMain->setChecked(stored.excludeMain);
    ui_->HorizontalShift->setValue(stored.horizontalShift);
    ui_->VerticalShift->setValue(stored.verticalShift);
    // Margin and picture sizes are stored as whole hundredths: 25 is shown as 0.25, and
    // PrintOptions turns it back into 25.
    ui_->Margin->setValue(stored.margin / 100.0);
    ui_->PrintLogo->setChecked(stored.useLogo);
    ui_->CurrentLogo->setText(PathText(logoName_));
    ui_->Watermark->setChecked(stored.watermark);
    ui_->FileWidth->setValue(stored.pictureWidth / 100.0);
    ui_->FileHeight->setValue(stored.pictureHeight / 100.0);
    ui_->AdjustFontSize->setChecked(stored.adjustFontSize);
    ui_->Certification->setChecked(stored.certification);
    // The stored lines are code page 1252 bytes; PrintOptions converts the edited text back the
    // same way.
    ui_->Certify_1->setText(FromCp1252(stored.certify1));
    ui_->Certify_2->setText(FromCp1252(stored.certify2));
}

// Replaces the radio buttons with one for the main animal and one for each generation, so a count
// of 4 gives five buttons. A button's position in the group is its generation number, and
// ChosenGeneration and masks_ rely on that.
void TPedigreePrinterDlg::RebuildConfigureDisplay(int chosen)
{
    QWidget& group = *ui_->RadioGroup1;
    // Deleted at once and not with deleteLater: a deleted widget leaves its parent and layout
    // immediately, so the old buttons are gone before the new ones are added.
    for (QRadioButton* button : RadioGroupButtons(group))
        delete button;
    const int generations = ui_->MaximumGenerations->value();
    for (int item = 0; item <= generations; ++item) {
        auto* button = new QRadioButton(
            item == 0 ? QStringLiteral("The Main Animal") : QStringLiteral("Generation %1").arg(item), &group);
        group.layout()->addWidget(button);
        // A change of choice toggles two buttons, one off and one on; only the one going on needs
        // to show its mask.
        connect(button, &QRadioButton::toggled, this, Guard([this](bool on) {
                    if (on)
                        ShowChosenMask();
                }));
    }
    // A choice beyond the new count falls back to the last generation: with generation 5 chosen
    // and the count lowered to 3, min(5, 3) selects generation 3.
    SetRadioGroupIndex(group, std::min(chosen, generations));
    ShowChosenMask();
}

int TPedigreePrinterDlg::ChosenGeneration() const
{
    return RadioGroupIndex(*ui_->RadioGroup1);
}

void TPedigreePrinterDlg::ShowChosenMask()
{
    const int generation = ChosenGeneration();
    const QList<QRadioButton*> items = RadioGroupButtons(*ui_->RadioGroup1);
    const QString chosen = generation < items.size() ? items[generation]->text() : QString();
    ui_->GenerationLabel->setText(QStringLiteral("Print the following for ") + chosen);
    // The radio index is used directly as the mask index, so the largest count the spin box allows
    // must stay below the number of entries in LevelMasks.
    const uint16_t mask = masks_[static_cast<std::size_t>(generation)];
    for (const MaskBox& entry : kMaskBoxes) {
        auto* box = findChild<QCheckBox*>(QString::fromLatin1(entry.name));
        box->setChecked((mask & entry.bit) != 0);
        // Visibility is touched for the main-only boxes alone. AltRegChk is in the table too, but
        // FormActivate shows or hides it by the file's dual registration, and setting every box
        // here would undo that.
        if (entry.mainOnly)
            box->setVisible(generation == 0);
    }
}

void TPedigreePrinterDlg::MaskBoxClick(QCheckBox* box, uint16_t bit)
{
    uint16_t& mask = masks_[static_cast<std::size_t>(ChosenGeneration())];
    // Changes one bit and leaves the others: with bit 0x04, ticking turns 0x13 into 0x17 and
    // unticking turns it back into 0x13. The arithmetic is done in int, hence the cast to 16 bits.
    mask = static_cast<uint16_t>(box->isChecked() ? mask | bit : mask & ~bit);
}

void TPedigreePrinterDlg::FileBoxClick(QCheckBox* clicked, QCheckBox* other)
{
    // Keeps at most one file box ticked. Unticking the other sends no clicked signal, so this
    // handler does not call itself again.
    if (clicked->isChecked())
        other->setChecked(false);
    UpdateFileControls();
}

void TPedigreePrinterDlg::UpdateFileControls()
{
    ui_->FilePrint->setEnabled(!ui_->YearBook->isChecked());
    ui_->YearBook->setEnabled(!ui_->FilePrint->isChecked());
    const bool toFile = ui_->FilePrint->isChecked() || ui_->YearBook->isChecked();
    for (QWidget* printOnly : std::initializer_list<QWidget*>{ui_->Copies, ui_->Orientation, ui_->HorizontalShift,
                                                              ui_->VerticalShift, ui_->Annotated, ui_->PagePause})
        printOnly->setEnabled(!toFile);
    // The picture size matters only for a file, so these two are enabled exactly when the printer
    // controls above are not. Disabled fields keep their values.
    ui_->FileWidth->setEnabled(toFile);
    ui_->FileHeight->setEnabled(toFile);
}

void TPedigreePrinterDlg::FitCertificationFields()
{
    for (QLineEdit* field : {ui_->Certify_1, ui_->Certify_2}) {
        // The text's width and what the field's frame and margins take.
        QStyleOptionFrame frame;
        frame.initFrom(field);
        const QSize text(field->fontMetrics().horizontalAdvance(field->text()) +
                             field->fontMetrics().averageCharWidth(),
                         field->fontMetrics().height());
        // The text's width, one average character to spare, the style's frame and the field's own
        // margins. With a text of 200 pixels, an average character of 7, a frame taking 10 and no
        // margins, the minimum is 217.
        field->setMinimumWidth(style()->sizeFromContents(QStyle::CT_LineEdit, &frame, text, field).width() +
                               field->textMargins().left() + field->textMargins().right());
    }
}

void TPedigreePrinterDlg::UpdateDependentControls()
{
    // PagePause is shown or hidden here but enabled in UpdateFileControls, so the two functions do
    // not overwrite each other and may run in either order.
    ui_->PagePause->setVisible(ui_->Annotated->isChecked());
    ui_->BorderColorBtn->setEnabled(ui_->Border->isChecked());
    ui_->HeadFontBtn->setEnabled(ui_->HeadingCB->isChecked());
    ui_->ExcludeMain->setEnabled(ui_->HeadingCB->isChecked());
    ui_->LogoBtn->setEnabled(ui_->PrintLogo->isChecked());
    ui_->Watermark->setEnabled(ui_->PrintLogo->isChecked());
    ui_->Certify_1->setEnabled(ui_->Certification->isChecked());
    ui_->Certify_2->setEnabled(ui_->Certification->isChecked());
}

void TPedigreePrinterDlg::BorderColorBtnClick()
{
    // Only the member changes; the colour reaches the settings through SettingsBtnClick. A
    // cancelled question leaves it as it was.
    if (const auto chosen =
            AskColor(this, {.caption = QStringLiteral("Border Color"), .color = PrinterColorOf(borderColor_)}))
        borderColor_ = ColorRefOf(*chosen);
}

// Asks for the font and then for its colour. The font is stored before the second question, so
// cancelling the colour keeps the new font with the old colour, while cancelling the font skips
// both.
void TPedigreePrinterDlg::FontBtnClick(const FontSetting& font, const char* colorValue, const QString& caption)
{
    const auto chosen = AskFont(this, {.caption = caption, .font = options_.Font(font)});
    if (!chosen)
        return;
    options_.SetFont(font, *chosen);
    if (const auto color =
            AskColor(this, {.caption = caption, .color = PrinterColorOf(options_.Int(kPedigreeSection, colorValue))}))
        options_.SetInt(kPedigreeSection, colorValue, ColorRefOf(*color));
}

void TPedigreePrinterDlg::PrinterBtnClick()
{
    if (AskPrintSettings(this, ProgramPrinter(), {.helpContext = 3110}))
        SetPrinterLineWidth();
}

void TPedigreePrinterDlg::LogoBtnClick()
{
    // Without a logo the question opens in the user's data folder with no name filled in;
    // otherwise it starts from the present file, whose path already gives the folder.
    const bool none = logoName_ == kNoFileChosen;
    const auto chosen = AskFileName(this, {.mode = FileRequest::Mode::Open,
                                           .folder = none ? PathText(UserDataFolder) : QString(),
                                           .fileName = none ? QString() : PathText(logoName_),
                                           .filter = PictureFileFilter(),
                                           .defaultSuffix = QStringLiteral("bmp")});
    if (!chosen)
        return;
    logoName_ = PathBytes(*chosen);
    ui_->CurrentLogo->setText(*chosen);
}

void TPedigreePrinterDlg::OKBtnClick()
{
    // Asks only when a logo is wanted and its path is not an existing file; any answer but Yes
    // keeps the dialog open. After Yes useLogo stays set, and RunLogo, finding no file, gives the
    // page no logo.
    if (ui_->PrintLogo->isChecked() && !QFileInfo(PathText(logoName_)).isFile() &&
        ShowMessage(this, {.kind = MessageKind::Error,
                           .text = QStringLiteral("The logo file does not exist,\ncontinue printing pedigree?"),
                           .buttons = QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Help,
                           .helpContext = 1153}) != QDialogButtonBox::Yes)
        return;
    accept();
}

void TPedigreePrinterDlg::SettingsBtnClick()
{
    StorePedigreePrintOptions(options_, PrintOptions());
}

// Values of disabled and hidden controls are copied as well, so a reader has to test the governing
// flag first: excludeMain can be true while printHeading is false.
PedigreePrintOptions TPedigreePrinterDlg::PrintOptions() const
{
    PedigreePrintOptions options;
    options.generations = ui_->MaximumGenerations->value();
    options.landscape = RadioGroupIndex(*ui_->Orientation) == 1;
    options.annotated = ui_->Annotated->isChecked();
    options.pagePause = ui_->PagePause->isChecked();
    options.titlesInColor = ui_->RedTitles->isChecked();
    options.boldTitles = ui_->BoldTitles->isChecked();
    options.printBorder = ui_->Border->isChecked();
    options.borderColor = borderColor_;
    options.printHeading = ui_->HeadingCB->isChecked();
    options.excludeMain = ui_->ExcludeMain->isChecked();
    options.levelMasks = masks_;
    options.margin = Hundredths(ui_->Margin->value());
    options.horizontalShift = ui_->HorizontalShift->value();
    options.verticalShift = ui_->VerticalShift->value();
    options.useLogo = ui_->PrintLogo->isChecked();
    options.logoName = logoName_;
    options.watermark = ui_->Watermark->isChecked();
    options.yearbook = ui_->YearBook->isChecked();
    options.filePrint = ui_->FilePrint->isChecked();
    options.pictureHeight = Hundredths(ui_->FileHeight->value());
    options.pictureWidth = Hundredths(ui_->FileWidth->value());
    options.adjustFontSize = ui_->AdjustFontSize->isChecked();
    options.certification = ui_->Certification->isChecked();
    options.certify1 = ToCp1252(ui_->Certify_1->text());
    options.certify2 = ToCp1252(ui_->Certify_2->text());
    options.copies = ui_->Copies->value();
    return options;
}
