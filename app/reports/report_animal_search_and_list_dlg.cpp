/*
 * Runs the database search from one form, round after round: ShowSearch opens the dialog,
 * OKBtnClick freezes the choices into search_ and title_, and Search then writes the report or
 * hands the criterion to the sequential export. The index of the chosen criterion button, kept in
 * kind_, decides which panels show and what enables OK, so button order and search kinds must
 * agree. SearchFieldClick resets the form for a kind, and the smaller click handlers keep OK in
 * step with the input. Date fields are checked when they are left, and the order of the birth
 * dates again on OK.
 */
#include "app/reports/report_animal_search_and_list_dlg.h"

#include "app/common/date_field.h"
#include "app/common/form_clicks.h"
#include "app/common/form_defaults.h"
#include "app/common/form_fields.h"
#include "app/common/message_boxes.h"
#include "app/common/progress_meter.h"
#include "app/common/publication_field.h"
#include "app/common/radio_group.h"
#include "app/common/save_settings_hint.h"
#include "app/options/country_name_menu.h"
#include "app/options/program_options_dlg.h"
#include "app/record_editor/animal_entry_checks.h"
#include "app/record_editor/animal_form_data.h"
#include "app/report_viewer/temporary_report.h"
#include "app/reports/progress_meter_steps.h"
#include "app/reports/report_data_select_dlg.h"
#include "app/reports/report_file_writer.h"
#include "app/settings/customization_code.h"
#include "app/settings/program_settings.h"
#include "model/breed_file.h"
#include "model/common_routines.h"
#include "model/customization_flags.h"
#include "model/text_basics.h"
#include "reports/qt_text.h"
#include "reports/search_kinds.h"
#include "ui_report_animal_search_and_list_dlg.h"

#include <QCheckBox>
#include <QFile>
#include <QMenu>
#include <QRadioButton>

namespace {

constexpr char kSearchSection[] = "Search";
// Limits the part before " data set"; with those 9 characters the whole caption reaches 116 at
// most.
constexpr int kSearchCaptionLength = 107;
constexpr int kSearchTitleColumns = 4;
constexpr int kSearchTitleSpacing = 110;
constexpr int kSearchClearanceColumns = 2;
constexpr int kSearchClearanceSpacing = 220;
constexpr int kDualRegItems = 2;
constexpr int kSelectedDataOutput = SelectedDataOnAnimal;

// The chosen button of a radio group, -1 when none is.
int CheckedIndex(const QWidget& group)
{
    const QList<QRadioButton*> buttons = RadioGroupButtons(group);
    for (int index = 0; index < buttons.size(); ++index) {
        if (buttons[index]->isChecked())
            return index;
    }
    return -1;
}

// A stored choice beyond the group chooses nothing.
void SetCheckedIndex(QWidget& group, int index)
{
    const QList<QRadioButton*> buttons = RadioGroupButtons(group);
    if (index >= 0 && index < buttons.size()) {
        buttons[index]->setChecked(true);
        return;
    }
    // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
    // lifted around each change.
    for (QRadioButton* button : buttons) {
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
}

// Takes buttons from the end, so those left keep their indexes: 12 buttons less 2 leaves 0 to 11 -
// 2 = 9. A group with fewer than count buttons is simply emptied.
void RemoveLastButtons(QWidget& group, int count)
{
    QList<QRadioButton*> buttons = RadioGroupButtons(group);
    for (int which = 0; which < count && !buttons.isEmpty(); ++which)
        delete buttons.takeLast();
}

// This one customization flag takes the publication criterion away: its button loses its text, and
// SearchFieldClick neither shows its panel nor enables OK.
bool NoStudBook(const ProgramSettings& options)
{
    return FlagsContain(kCustomNoDogBitchWording, options.CustomizationCode());
}

// A publication field's date, kPubDateNone when it is empty or unreadable
// (its exit has refused an unreadable one).
PubDate PublicationOf(const QLineEdit* field)
{
    PubDate date = kPubDateNone;
    const std::string text = TrimmedText(field);
    // The constant is returned rather than date, so nothing a failed conversion may have left in
    // date gets out.
    if (!text.empty() && !ShortDateStr_To_PubDate(date, text))
        return kPubDateNone;
    return date;
}

} // namespace

// The criterion buttons and the title and clearance boxes are fitted here, once, to the breed file
// open now. Another breed file with other titles or registrations needs a new dialog.
TReportAnimalSearchAndListDlg::TReportAnimalSearchAndListDlg(TProgramOptionsDlg& options, QWidget* owner,
                                                             std::function<STDate()> today)
    : FormDialog(owner), ui_(std::make_unique<Ui::ReportAnimalSearchAndListDlg>()), optionsDialog_(options),
      options_(options.Settings()), today_(std::move(today)),
      handoff_([this](QWidget* window, const SearchCriterion& criterion, bool fromSearch, bool anyInformation) {
          WriteSequentialFilesFromSearch(window, options_, criterion, fromSearch, anyInformation);
      }),
      countryMenu_(std::make_unique<QMenu>(this))
{
    ui_->setupUi(this);
    const Breed_File& breed = *CurrentBreedFile;
    // This comes before the loops that connect the buttons, and it shortens both groups from the
    // end, so the indexes of the remaining choices, and the settings saved from them, still hold.
    if (!breed.IsDualReg()) {
        RemoveLastButtons(*ui_->SearchField, kDualRegItems);
        RemoveLastButtons(*ui_->MissingGroup, kDualRegItems);
    }
    SetDatePictureMask(ui_->Born1Field, ShortDateMask);
    SetDatePictureMask(ui_->Born2Field, ShortDateMask);
    ui_->SDate1Field->setMaxLength(11);
    ui_->SDate2Field->setMaxLength(11);
    BuildCountryMenu();
    const auto hint = [](const char* prefix) {
        return [prefix](const QString& name) { return QString::fromLatin1(prefix) + name; };
    };
    boxes_.Build(breed, {ui_->TitleBoxes, kSearchTitleColumns, kSearchTitleSpacing, hint("Include ")},
                 {ui_->MedicalBoxes, kSearchClearanceColumns, kSearchClearanceSpacing, hint("Include has ")});
    boxes_.OnClick(Guard([this] { BoxClick(); }));

    ConnectLabelsAndFields(this);
    ConnectHelpButton(ui_->HelpBtn);
    // clicked comes from the user's action and not from setChecked, which is why FormActivate
    // calls SearchFieldClick itself after restoring the saved criterion.
    for (QRadioButton* button : RadioGroupButtons(*ui_->SearchField))
        connect(button, &QRadioButton::clicked, this, Guard([this] { SearchFieldClick(); }));
    // toggled also fires when code checks a button, and for both the button going off and the one
    // going on. WhatDataClick may therefore run twice for one change, so it must depend on nothing
    // but the group's present state.
    for (QRadioButton* button : RadioGroupButtons(*ui_->WhatData))
        connect(button, &QRadioButton::toggled, this, Guard([this] { WhatDataClick(); }));
    // textEdited reports typing but not setText or clear. The handlers can empty the field without
    // setting off TextChanged, and code that fills it has to call TextChanged itself.
    connect(ui_->TextSearchField, &QLineEdit::textEdited, this,
            Guard([this](const QString& text) { TextChanged(text); }));
    // With clicked, the setChecked calls in TextChanged and CaseClick do not come back through
    // AnyClick, which would clear the text just typed.
    connect(ui_->AnyCheckBox, &QCheckBox::clicked, this, Guard([this] { AnyClick(); }));
    connect(ui_->SearchCase, &QCheckBox::clicked, this, Guard([this] { CaseClick(); }));
    connect(ui_->SelectInfoBtn, &QPushButton::clicked, this, Guard([this] { SelectInfoClick(); }));
    connect(ui_->SelBtn, &QPushButton::clicked, this, Guard([this] { SelectDataClick(); }));
    connect(ui_->SettingsBtn, &QPushButton::clicked, this, Guard([this] { SaveSettingsClick(); }));
    connect(ui_->OKBtn, &QPushButton::clicked, this, Guard([this] { OKBtnClick(); }));
    connect(ui_->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui_->TextSearchField, &QWidget::customContextMenuRequested, this,
            Guard([this](const QPoint& at) { ShowCountryMenu(at); }));
    Exits().AddQuietControl(ui_->CancelBtn);
    // Each pair of date fields shares one exit routine; the captured field tells it which of the
    // two is being left.
    for (QLineEdit* field : {ui_->Born1Field, ui_->Born2Field})
        Exits().Watch(field, [this, field](QWidget* next) { return BirthFieldExit(field, next); });
    for (QLineEdit* field : {ui_->SDate1Field, ui_->SDate2Field})
        Exits().Watch(field, [this, field](QWidget* next) { return PublicationFieldExit(field, next); });
}

TReportAnimalSearchAndListDlg::~TReportAnimalSearchAndListDlg() = default;

void TReportAnimalSearchAndListDlg::ShowSearch()
{
    setWindowTitle(
        (QStringLiteral("Search ") + FromCp1252(CurrentBreedFile->GetBreedFullName())).left(kSearchCaptionLength) +
        QStringLiteral(" data set"));
    // The button stays in its place even without a text, because the search kinds are button
    // indexes and removing it would shift those after it.
    RadioGroupButtons(*ui_->SearchField)[SearchPublication]->setText(
        NoStudBook(options_) ? QString() : QStringLiteral("Publication Date"));
    ClearFormFields(this);
    bool again = true;
    while (again) {
        // The title is passed as a function because title_ gets its value in OKBtnClick, which
        // runs inside the exec call below.
        ViewTemporaryReport(
            this, options_, [this] { return FromCp1252(title_); },
            [&](const QString& fileName) {
                // Any result but Accepted removes the temporary file, and again, now false, ends
                // the loop.
                again = exec() == QDialog::Accepted;
                if (again)
                    Search(fileName);
                else
                    QFile::remove(fileName);
            });
    }
}

// Works from search_ alone, the copy OKBtnClick made, and not from the widgets. ShowSearch
// therefore calls it just after an accepted exec.
void TReportAnimalSearchAndListDlg::Search(const QString& fileName)
{
    // The sequential export gets no use from the temporary report file, so the file is removed
    // before the hand-off.
    if (search_.output == SequentialFiles) {
        QFile::remove(fileName);
        handoff_(this, search_.criterion, true, search_.anyInformation);
        return;
    }
    // The meter is declared before progress, which keeps a reference to it, and both outlive the
    // writer function that uses them.
    TProgressMeter meter(this);
    ProgressMeterSteps progress(meter);
    // The meter's maximum is the data set's number of IDs. The result of SearchDataSet goes back
    // to WriteReportFile unchanged.
    WriteReportFile(options_, fileName, [&](ReportTarget& target) {
        progress.ShowMeter(ToCp1252(windowTitle()), "Search Progress", CurrentBreedFile->GetNumberOfIDs());
        return SearchDataSet(*CurrentBreedFile, search_, target, &progress);
    });
}

void TReportAnimalSearchAndListDlg::FormActivate()
{
    ApplyFormDefaults(this);
    SetSaveHint(*ui_->SettingsBtn, options_);
    ApplyEnterKeyOption(options_, ui_->OKBtn);
    // A saved criterion may lie beyond the group, as when the dual registration buttons have been
    // removed: with 12 buttons left, a stored 13 checks nothing and kind_ becomes -1.
    SetCheckedIndex(*ui_->SearchField, options_.Int(kSearchSection, "Index"));
    SetRadioGroupIndex(*ui_->MissingGroup, options_.Int(kSearchSection, "Missing"));
    SetRadioGroupIndex(*ui_->WhatData, options_.Int(kSearchSection, "Data"));
    SetRadioGroupIndex(*ui_->SortType, options_.Int(kSearchSection, "Sort"));
    // The settings hold the masks as signed numbers. The casts keep the bit pattern, so a mask
    // with its top bit set is stored as a negative number and comes back the same.
    animalMask_ = static_cast<uint32_t>(options_.Int(kSearchSection, "Animal Data"));
    parentMask_ = static_cast<uint32_t>(options_.Int(kSearchSection, "Parent Data"));
    // Both handlers are called by hand: toggled stays silent when the stored choice was already
    // checked, and clicked is not sent for setChecked. The criterion comes last because it sets
    // the panels and OK.
    WhatDataClick();
    SearchFieldClick();
}

// Starts each criterion from the same bare state: everything optional is hidden, the switches are
// off and OK is disabled. The switch below then shows what the kind needs, so nothing of the
// criterion before it remains.
void TReportAnimalSearchAndListDlg::SearchFieldClick()
{
    kind_ = CheckedIndex(*ui_->SearchField);
    for (QWidget* panel : std::initializer_list<QWidget*>{
             ui_->TextPanel, ui_->Label7, ui_->WholeWordCheckBox, ui_->AnyCheckBox, ui_->SearchCase, ui_->BornPanel,
             ui_->ShortDatePanel, ui_->TitleInfoLabel, ui_->TitleInfo, ui_->MedicalInfoLabel, ui_->MedicalInfo,
             ui_->SelectInfoBtn, ui_->MissingGroup})
        panel->hide();
    for (QCheckBox* box : {ui_->WholeWordCheckBox, ui_->AnyCheckBox, ui_->SearchCase})
        box->setChecked(false);
    // OK stays off unless the kind can run with no input, as the birth date search can; otherwise
    // the text and box handlers turn it on.
    ui_->OKBtn->setEnabled(false);
    // Undoes the custom policy SetUpTextKind sets for kinds that take a country; without this the
    // country menu would open for other texts too.
    ui_->TextSearchField->setContextMenuPolicy(Qt::DefaultContextMenu);
    // Besides the texts and widths, the layout gives the output mask that OKBtnClick later passes
    // on in search_.
    const SearchKindLayout layout = SearchKindLayoutOf(kind_, CurrentBreedFile->IsAKCChanged());
    outputMask_ = layout.outputMask;
    switch (kind_) {
    case SearchEveryAnimal:
    case SearchMissing:
        ui_->MissingGroup->setVisible(kind_ == SearchMissing);
        ui_->OKBtn->setEnabled(true);
        break;
    case SearchClearance:
        // The ticks go because OK was just disabled; a box left ticked from an earlier visit would
        // disagree with the button.
        for (QCheckBox* box : boxes_.ClearanceBoxes())
            box->setChecked(false);
        ui_->MedicalInfoLabel->show();
        ui_->MedicalInfo->show();
        ui_->SelectInfoBtn->show();
        break;
    case SearchBirthDate:
        ui_->BornPanel->show();
        ui_->Born1Field->setFocus();
        ui_->OKBtn->setEnabled(true);
        break;
    case SearchPublication:
        // Leaving here keeps the panel hidden and OK disabled, so the criterion can be chosen but
        // not run.
        if (NoStudBook(options_))
            break;
        ShowPublicationPanel("Published Between", "Published On or After", "Published On or Before");
        ui_->OKBtn->setEnabled(true);
        break;
    // The dates alone do not enable OK here. BoxClick does so once a title is ticked, and
    // SelectInfoClick can tick them all.
    case SearchTitleDate:
        for (QCheckBox* box : boxes_.TitleBoxes())
            box->setChecked(false);
        ui_->TitleInfoLabel->show();
        ui_->TitleInfo->show();
        ui_->SelectInfoBtn->show();
        ShowPublicationPanel("Titles Between", "Title Published On or After", "Title Published On or Before");
        break;
    default:
        // The remaining kinds are text searches if their layout has a label; one without a label
        // shows no panel and leaves OK disabled.
        if (layout.label != nullptr)
            SetUpTextKind(kind_);
        break;
    }
    // Clearing the text sends no textEdited, so an OK enabled above, for example for an open birth
    // date range, stays enabled.
    for (QLineEdit* field :
         {ui_->TextSearchField, ui_->Born1Field, ui_->Born2Field, ui_->SDate1Field, ui_->SDate2Field})
        field->clear();
}

// Fits the one shared text panel to a kind from its layout: label, length, width, hint and which
// of the three switches are offered. SearchFieldClick has hidden and unticked the switches before
// this runs.
void TReportAnimalSearchAndListDlg::SetUpTextKind(int kind)
{
    const SearchKindLayout layout = SearchKindLayoutOf(kind, CurrentBreedFile->IsAKCChanged());
    QString label = QString::fromLatin1(layout.label);
    // This kind's label ends with the name the data set gives its foreign title, so it can't come
    // from the fixed layout alone.
    if (kind == SearchForeignCountry)
        label += FromCp1252(CurrentBreedFile->GetTitleName(CurrentBreedFile->GetForeignTitle()));
    ui_->Label1->setText(label);
    QLineEdit* field = ui_->TextSearchField;
    field->setMaxLength(layout.maxLength);
    field->setFixedWidth(layout.width);
    field->setToolTip(QString::fromLatin1(layout.hint));
    ui_->WholeWordCheckBox->setVisible(layout.wholeWord);
    ui_->AnyCheckBox->setVisible(layout.anyInformation);
    ui_->SearchCase->setVisible(layout.caseSensitive);
    // With the custom policy a right click sends customContextMenuRequested, which opens the
    // country menu in place of the field's own edit menu.
    if (TakesCountry(kind)) {
        ui_->Label7->show();
        field->setContextMenuPolicy(Qt::CustomContextMenu);
    }
    ui_->TextPanel->show();
    field->setFocus();
}

// The publication and title date searches share this panel and its two fields and differ just in
// the wording passed in.
void TReportAnimalSearchAndListDlg::ShowPublicationPanel(const char* label, const char* fromHint, const char* toHint)
{
    ui_->Label5->setText(QString::fromLatin1(label));
    ui_->SDate1Field->setToolTip(QString::fromLatin1(fromHint));
    ui_->SDate2Field->setToolTip(QString::fromLatin1(toHint));
    ui_->ShortDatePanel->show();
}

void TReportAnimalSearchAndListDlg::WhatDataClick()
{
    const int output = RadioGroupIndex(*ui_->WhatData);
    // The data selection has a use for the selected-data output alone, and the sort order for
    // every output but the sequential files.
    ui_->SelBtn->setEnabled(output == kSelectedDataOutput);
    ui_->SortType->setEnabled(output != SequentialFiles);
}

// A text and "any information" exclude each other, so typing unticks the box. Two blanks untick it
// as well, yet leave OK disabled, because OK goes by the trimmed text.
void TReportAnimalSearchAndListDlg::TextChanged(const QString& text)
{
    if (!text.isEmpty())
        ui_->AnyCheckBox->setChecked(false);
    ui_->OKBtn->setEnabled(!text.trimmed().isEmpty());
}

// The mirror of TextChanged: ticking empties the text and drops case sensitivity, which means
// nothing without a text.
void TReportAnimalSearchAndListDlg::AnyClick()
{
    const bool ticked = ui_->AnyCheckBox->isChecked();
    if (ticked) {
        ui_->TextSearchField->clear();
        ui_->SearchCase->setChecked(false);
    }
    // Unticking can disable OK without looking at the text, since the text was cleared on ticking
    // and typing would have unticked the box already.
    ui_->OKBtn->setEnabled(ticked);
}

void TReportAnimalSearchAndListDlg::CaseClick()
{
    // Unticking changes nothing else; the text and OK stay as they are.
    if (!ui_->SearchCase->isChecked())
        return;
    ui_->AnyCheckBox->setChecked(false);
    // Without "Any information" only a text is something to search for.
    ui_->OKBtn->setEnabled(!ui_->TextSearchField->text().trimmed().isEmpty());
    if (ui_->TextSearchField->text().isEmpty())
        ui_->TextSearchField->setFocus();
}

// One button both ticks and unticks the whole list, and the first box decides: on, off, off
// becomes all off, while off, on, on becomes all on.
void TReportAnimalSearchAndListDlg::SelectInfoClick()
{
    // isVisibleTo asks whether the panel is shown within the dialog, so the answer does not depend
    // on the dialog itself being on screen.
    const QList<QCheckBox*>& boxes = ui_->TitleInfo->isVisibleTo(this) ? boxes_.TitleBoxes() : boxes_.ClearanceBoxes();
    if (boxes.isEmpty())
        return;
    const bool tick = !boxes.front()->isChecked();
    for (QCheckBox* box : boxes)
        box->setChecked(tick);
    // Brings OK into line with the new ticks: enabled after ticking all, disabled after unticking
    // them.
    BoxClick();
}

// One tick is enough: with one of three boxes ticked OK is enabled, and unticking that one
// disables it again. An empty list leaves it disabled.
void TReportAnimalSearchAndListDlg::BoxClick()
{
    const QList<QCheckBox*>& boxes = kind_ == SearchTitleDate ? boxes_.TitleBoxes() : boxes_.ClearanceBoxes();
    ui_->OKBtn->setEnabled(
        std::any_of(boxes.begin(), boxes.end(), [](const QCheckBox* box) { return box->isChecked(); }));
}

void TReportAnimalSearchAndListDlg::SelectDataClick()
{
    TReportDataSelectDlg selector(options_, this);
    // When the selector returns false, nothing is written to the settings. Otherwise both masks
    // are stored at once, without waiting for the Save Settings button.
    if (!selector.SelectDataItems(QStringLiteral("Search Database"), animalMask_, true, parentMask_))
        return;
    options_.SetInt(kSearchSection, "Animal Data", static_cast<int>(animalMask_));
    options_.SetInt(kSearchSection, "Parent Data", static_cast<int>(parentMask_));
}

void TReportAnimalSearchAndListDlg::SaveSettingsClick()
{
    // With no criterion chosen this stores -1, which SetCheckedIndex later reads as no choice. The
    // two data masks are missing here because SelectDataClick stores them.
    options_.SetInt(kSearchSection, "Index", kind_);
    options_.SetInt(kSearchSection, "Missing", RadioGroupIndex(*ui_->MissingGroup));
    options_.SetInt(kSearchSection, "Data", RadioGroupIndex(*ui_->WhatData));
    options_.SetInt(kSearchSection, "Sort", RadioGroupIndex(*ui_->SortType));
}

SearchDialogValues TReportAnimalSearchAndListDlg::DialogValues() const
{
    const Breed_File& breed = *CurrentBreedFile;
    // Texts are turned into CP1252 for the report core. Visibility is asked relative to the
    // dialog, so the values also hold while it is closed, and an empty publication field arrives
    // as kPubDateNone, meaning no limit.
    SearchDialogValues values{.kind = kind_,
                              .missing = RadioGroupIndex(*ui_->MissingGroup),
                              .text = ToCp1252(ui_->TextSearchField->text()),
                              .anyInformation = ui_->AnyCheckBox->isChecked(),
                              .caseSensitiveShown = ui_->SearchCase->isVisibleTo(this),
                              .caseSensitive = ui_->SearchCase->isChecked(),
                              .born1 = DateOfText(ToCp1252(DateFieldText(ui_->Born1Field))),
                              .born2 = DateOfText(ToCp1252(DateFieldText(ui_->Born2Field))),
                              .published1 = PublicationOf(ui_->SDate1Field),
                              .published2 = PublicationOf(ui_->SDate2Field),
                              .titles = boxes_.TickedTitles(),
                              .clearances = boxes_.TickedClearances(),
                              .foreignTitleName = breed.GetTitleName(breed.GetForeignTitle()),
                              .noStudBook = NoStudBook(options_)};
    // The headings are the texts of the ticked boxes, in the order the boxes stand.
    for (const QCheckBox* box : boxes_.ClearanceBoxes()) {
        if (box->isChecked())
            values.tickedClearanceHeadings.push_back(ToCp1252(box->text()));
    }
    return values;
}

// Checks the birth dates, turns the widgets into a criterion, copies everything Search needs and
// then closes the form. The copying must come before accept, because ShowSearch calls Search as
// soon as exec returns.
void TReportAnimalSearchAndListDlg::OKBtnClick()
{
    // The second date may have been typed before a later first one.
    if (kind_ == SearchBirthDate && !BirthDatesInOrder()) {
        ShowMessage(this, NotValidDate().box);
        ui_->Born2Field->setFocus();
        return;
    }
    const SearchSetting setting = SetSearchCriteria(DialogValues(), today_());
    // Puts the dates the criterion carries back into the fields, so that the form shows what was
    // searched.
    if (kind_ == SearchBirthDate) {
        ui_->Born1Field->setText(FromCp1252(DateText(setting.born1)));
        ui_->Born2Field->setText(FromCp1252(DateText(setting.born2)));
    }
    // An empty title keeps the one from the search before.
    if (!setting.title.empty())
        title_ = setting.title;
    search_ = {.criterion = setting.criterion,
               .anyInformation = ui_->AnyCheckBox->isChecked(),
               .wholeWord = ui_->WholeWordCheckBox->isChecked(),
               .sort = RadioGroupIndex(*ui_->SortType),
               .output = RadioGroupIndex(*ui_->WhatData),
               .outputMask = outputMask_,
               .animalMask = animalMask_,
               .parentMask = parentMask_};
    accept();
}

void TReportAnimalSearchAndListDlg::BuildCountryMenu()
{
    ::BuildCountryMenu(
        *countryMenu_, options_.List("Country Abbreviations", "Name "),
        [this] {
            // The menu calls this outside the Guard wrappers used for the buttons, hence
            // RunGuarded. After the list has been edited the menu is built anew from the settings.
            RunGuarded(this, [this] {
                EditCountryList(optionsDialog_);
                BuildCountryMenu();
            });
        },
        [this](const QString& abbreviation) {
            // The abbreviation goes in only while the text field has the focus, which
            // ShowCountryMenu gives it before opening the menu.
            if (!ui_->TextSearchField->hasFocus())
                return;
            ui_->TextSearchField->setText(abbreviation);
            // setText sends no textEdited, so TextChanged is called here to untick "any
            // information" and enable OK.
            TextChanged(abbreviation);
        });
}

void TReportAnimalSearchAndListDlg::ShowCountryMenu(const QPoint& at)
{
    ui_->TextSearchField->setFocus();
    // The signal gives the point in the field's own coordinates, while exec wants it in screen
    // coordinates.
    countryMenu_->exec(ui_->TextSearchField->mapToGlobal(at));
}

// Lets the date exits see where the focus is going. A null next matches no button and gives -1.
int TReportAnimalSearchAndListDlg::CriterionButton(const QWidget* next) const
{
    const QList<QRadioButton*> buttons = RadioGroupButtons(*ui_->SearchField);
    for (int index = 0; index < buttons.size(); ++index) {
        if (buttons[index] == next)
            return index;
    }
    return -1;
}

bool TReportAnimalSearchAndListDlg::BirthDatesInOrder() const
{
    const STDate from = DateOfText(ToCp1252(DateFieldText(ui_->Born1Field)));
    const STDate to = DateOfText(ToCp1252(DateFieldText(ui_->Born2Field)));
    // A missing date sets no limit, so the order counts only when both are present; equal dates
    // pass and give a range of one day.
    return from == kNoDate || to == kNoDate || to >= from;
}

// The first date, once left, is the lowest the second takes.
ExitVerdict TReportAnimalSearchAndListDlg::BirthFieldExit(QLineEdit* field, QWidget* next)
{
    // Cancel drops the input and a criterion button clears these fields through SearchFieldClick,
    // so a bad date must not hold the user back from either.
    if (next == ui_->CancelBtn || CriterionButton(next) >= 0)
        return ExitVerdict::Accepted;
    const DateEntry entry = ReadDateField(ToCp1252(DateFieldText(field)));
    // The order is tested on leaving the second field alone. Otherwise, changing a range to later
    // dates would be refused at the first field, before the second could follow.
    if (entry.error || (field == ui_->Born2Field && !BirthDatesInOrder())) {
        ShowMessage(this, NotValidDate().box);
        return ExitVerdict::Refused;
    }
    return ExitVerdict::Accepted;
}

ExitVerdict TReportAnimalSearchAndListDlg::PublicationFieldExit(QLineEdit* field, QWidget* next)
{
    const int criterion = CriterionButton(next);
    // Going to a criterion that does not use these fields skips the check; going to the
    // publication or title date button still runs it.
    if (next == ui_->CancelBtn || (criterion >= 0 && criterion != SearchPublication && criterion != SearchTitleDate))
        return ExitVerdict::Accepted;
    const std::string text = TrimmedText(field);
    if (text.empty())
        return ExitVerdict::Accepted;
    // The volume flag is passed for a publication search in a data set where IsAKCChanged is
    // false, and never for title dates.
    const bool volume = !CurrentBreedFile->IsAKCChanged() && kind_ == SearchPublication;
    const PublicationEntry entry = ReadPublicationField(text, volume);
    if (entry.error) {
        ShowMessage(this, entry.error->box);
        return ExitVerdict::Refused;
    }
    // Rewrites the accepted entry in the short form without a day. PublicationOf later reads the
    // field in that short date form, whatever form was typed.
    field->setText(FromCp1252(PubDate_To_String(entry.value, ShortDateMaskNoDay, false)));
    return ExitVerdict::Accepted;
}
