// The record editor's controls: the fixed fields as the data set's kennel
// club and settings ask for them, the fields made for the breed's titles,
// medical headings and foreign countries, the breeder, owner and comment
// lines, and the right-click menus.
#include "app/common/date_field.h"
#include "app/common/form_fields.h"
#include "app/common/upper_case_field.h"
#include "app/options/country_name_menu.h"
#include "app/options/program_options_dlg.h"
#include "app/record_editor/edit_keys_menu.h"
#include "app/record_editor/enter_animal_data_dlg.h"
#include "app/record_editor/entry_defaults.h"
#include "app/record_editor/name_field_layout.h"
#include "model/breed_file.h"
#include "model/common_routines.h"
#include "model/text_basics.h"
#include "reports/qt_text.h"
#include "ui_enter_animal_data_dlg.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QTextEdit>

#include <algorithm>
#include <numeric>

namespace {

// Builds and wires the record editor's controls for the data set in CurrentBreedFile. Fields made
// at run time are kept in titles_, clearances_, countryFields_ and the breeder, owner and comment
// arrays, which the code that reads and shows the form goes through by position. The fields have
// to exist before the menus are set up: BuildDefaultsMenu makes one item for each entry of
// titles_, and ConnectEditKeysMenu finds the fields by searching the dialog's children. Which menu
// answers a right click is decided later by FieldAfterEnter and UpdatePopupMenus, which switch the
// controls' context menu policies whenever an animal becomes named or the form is cleared.
constexpr int kTitlesPerRow = 7;
constexpr int kClearancesPerRow = 2;
constexpr int kCountriesPerRow = 9;
constexpr int kTitleFieldLength = 11;
constexpr int kClearanceFieldLength = 15;
constexpr int kCountryFieldLength = 6;
constexpr int kPersonLineLength = 50;

// Dynamic property in which a title field carries its title number and a clearance field its
// heading number. The position in titles_ or clearances_ can't stand in for it, because blank
// titles and headings get no field.
const char* const kTagProperty = "tag";

// The parent owns the field, so nothing here deletes it. The caller still has to add it to a
// layout.
QLineEdit* NewField(QWidget* parent, const QString& name, int maxLength, const QString& hint)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setMaxLength(maxLength);
    field->setToolTip(hint);
    return field;
}

// Each field's place in the title grid and the tab order: its number among
// the title fields, or with the "Title Entry Order" option the place of its
// abbreviation in alphabetical order.
std::vector<int> TitlePlaces(const std::vector<std::string>& abbreviations, bool alphabetical)
{
    // order[place] holds the index of the field that belongs at that place. The stable sort leaves
    // equal abbreviations in title number order.
    std::vector<int> order(abbreviations.size());
    std::iota(order.begin(), order.end(), 0);
    if (alphabetical) {
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return CompareTextIgnoringCase(abbreviations[static_cast<std::size_t>(a)],
                                           abbreviations[static_cast<std::size_t>(b)]) < 0;
        });
    }
    // Turns the list round, from "which field is at this place" to "which place has this field".
    // With CH, AX, BD in alphabetical order, order is {1, 2, 0} and places becomes {2, 0, 1}: CH
    // goes last.
    std::vector<int> places(abbreviations.size());
    for (std::size_t place = 0; place < order.size(); ++place) {
        places[static_cast<std::size_t>(order[place])] = static_cast<int>(place);
    }
    return places;
}

void ChainTabOrder(const std::vector<QWidget*>& controls)
{
    // Starting at 1 and looking back makes an empty or one-element list do nothing; counting up to
    // size() - 1 would wrap round on an empty list.
    for (std::size_t i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls[i - 1], controls[i]);
}

// The control whose policy decides the right-click menu of an entry field:
// an editable combo box leaves it to its editor.
QWidget* MenuPolicyHolder(QWidget* field)
{
    // lineEdit() is null for a combo box that can't be edited, and the callers use the result
    // unchecked, so the combo boxes on this form have to stay editable.
    if (auto* combo = qobject_cast<QComboBox*>(field))
        return combo->lineEdit();
    return field;
}

} // namespace

void TEnterAnimalDataDlg::SetUpFixedFields()
{
    const Breed_File& breed = *CurrentBreedFile;
    LayoutNameField(ui_->A_Name, kRecordNameLength, ui_->NamePick, ui_->NewFlag);
    LayoutNameField(ui_->A_SireName, kRecordNameLength, ui_->SirePick, ui_->SireFlag);
    LayoutNameField(ui_->A_DamName, kRecordNameLength, ui_->DamPick, ui_->DamFlag);

    const QString club = FromCp1252(breed.GetThisKennelClub());
    // The flag reads the other way round: an "AKC" data set is one for which IsAKCChanged() is
    // false. It picks the shorter registration length and its own help page for the animal and
    // both parents alike.
    const bool akc = !breed.IsAKCChanged();
    ui_->A_Reg->setToolTip(club + QStringLiteral(" Registration #"));
    ui_->RegLabel->setText(club + QStringLiteral(" #"));
    for (QLineEdit* registration : {ui_->A_Reg, ui_->A_SireReg, ui_->A_DamReg}) {
        registration->setMaxLength(akc ? 11 : 20);
        registration->setProperty("helpContext", akc ? 2913 : 2917);
        MakeUpperCaseField(registration);
    }
    // Built from the hint and label set above, so those have to be filled in first.
    ui_->A_SireReg->setToolTip(QStringLiteral("Sire's ") + ui_->A_Reg->toolTip());
    ui_->A_DamReg->setToolTip(QStringLiteral("Dam's ") + ui_->A_Reg->toolTip());
    ui_->SireRegLabel->setText(ui_->RegLabel->text());
    ui_->DamRegLabel->setText(ui_->RegLabel->text());
    for (QLineEdit* upper : {ui_->A_Sex, ui_->A_AltRegNum, ui_->A_CountryRegNum})
        MakeUpperCaseField(upper);

    // The list is sorted for display, so a row in the combo box is not the description's index in
    // the breed file. ReadForm therefore takes the text and not the row.
    QStringList descriptions;
    for (int32_t index = 0; index < breed.GetDescriptionCount(); ++index) {
        descriptions << FromCp1252(breed.GetDescription(index));
    }
    descriptions.sort(Qt::CaseInsensitive);
    ui_->A_Description->addItems(descriptions);
    ui_->A_Description->lineEdit()->setMaxLength(30);

    SetDatePictureMask(ui_->A_Born, ShortDateMask);
    SetDatePictureMask(ui_->A_Died, ShortDateMask);

    // These controls are hidden, not removed: ShowAnimalFields and ReadForm still pass their text
    // through when the data set has no dual registration.
    const bool dualReg = breed.IsDualReg();
    for (QWidget* control : std::initializer_list<QWidget*>{ui_->A_AltRegName, ui_->AltRegNameLabel, ui_->A_AltRegNum,
                                                            ui_->AltRegNumLabel}) {
        control->setVisible(dualReg);
    }
    AddRangeToHint(ui_->A_DataReliability);
}

void TEnterAnimalDataDlg::CreateCountryFields()
{
    const Breed_File& breed = *CurrentBreedFile;
    // A number below 1 means that no title is chosen as the foreign one, so the panel gets the
    // general heading. Title numbers start at 1.
    const int32_t foreignTitle = breed.GetForeignTitle();
    ui_->ForeignPanel->setTitle(foreignTitle < 1
                                    ? QStringLiteral("Foreign Titles")
                                    : QStringLiteral("Foreign ") + FromCp1252(breed.GetTitleName(foreignTitle)));
    for (int country = 0; country < kForeignCountryFields; ++country) {
        QLineEdit* field = NewField(ui_->ForeignPanel, QStringLiteral("A_ForeignCountry%1").arg(country + 1),
                                    kCountryFieldLength, QStringLiteral("Abbreviation of Country Name"));
        // Fills the grid row by row. With nine in a row, country 10 (A_ForeignCountry11) lands in
        // row 1, column 1.
        ui_->ForeignGrid->addWidget(field, country / kCountriesPerRow, country % kCountriesPerRow);
        countryFields_[static_cast<std::size_t>(country)] = field;
    }
    ChainTabOrder({countryFields_.begin(), countryFields_.end()});
}

// One table drives the three groups, which differ only in the array they fill, the panel, the
// layout, the object name and the hint.
void TEnterAnimalDataDlg::CreatePersonLines()
{
    struct Lines {
        // A reference, so that the loop below fills the dialog's own array even through a constant
        // Lines. A copy would leave the members without their fields.
        std::array<QLineEdit*, kPersonLines>& fields;
        QGroupBox* panel;
        QLayout* layout;
        const char* name;
        const char* hint;
    };
    for (const Lines& lines :
         {Lines{breederFields_, ui_->BreederPanel, ui_->BreederLines, "A_Breeder", "Breeder's Name & Address"},
          Lines{ownerFields_, ui_->OwnerPanel, ui_->OwnerLines, "A_Owner", "Owner's Name & Address"},
          Lines{commentFields_, ui_->CommentPanel, ui_->CommentLines, "A_Comment",
                "Any non-printing comments on animal"}}) {
        for (int line = 0; line < kPersonLines; ++line) {
            QLineEdit* field = NewField(lines.panel, QString::fromLatin1(lines.name) + QString::number(line + 1),
                                        kPersonLineLength, QString::fromLatin1(lines.hint));
            lines.layout->addWidget(field);
            lines.fields[static_cast<std::size_t>(line)] = field;
        }
        ChainTabOrder({lines.fields.begin(), lines.fields.end()});
    }
}

// Needs titles_ filled by CreateTitleFields; called before it, the menu would have no title items.
void TEnterAnimalDataDlg::BuildDefaultsMenu()
{
    const auto addItem = [this](const QString& caption, int tag) {
        QAction* item = defaultsMenu_->addAction(caption);
        // The tag tells a chosen item apart from the others. Title items use their title number,
        // so the fixed tags have to stay clear of the range 1 to kBreedTitles.
        item->setData(tag);
        item->setCheckable(true);
        defaultsItems_.push_back(item);
    };
    addItem(QStringLiteral("Stud Book"), kStudBookTag);
    for (const TaggedField& title : titles_)
        addItem(FromCp1252(CurrentBreedFile->GetTitleName(title.tag)), title.tag);
    addItem(QStringLiteral("Other Sources"), kOtherSourcesTag);
    addItem(QStringLiteral("Clear Defaults"), kClearDefaultsTag);
    // Checks the item added last, "Clear Defaults", so the menu starts with no default chosen. An
    // item added after it would take the check mark instead.
    defaultsItems_.back()->setChecked(true);
}

void TEnterAnimalDataDlg::CreateTitleFields()
{
    const Breed_File& breed = *CurrentBreedFile;
    std::vector<std::string> titleAbbreviations;
    // Titles count from 1, and one without an abbreviation gets no field. If title 2 is blank,
    // titles_ holds titles 1 and 3 at positions 0 and 1.
    for (int title = 1; title <= kBreedTitles; ++title) {
        const std::string abbreviation = breed.GetTitleAbbr(title);
        if (abbreviation.empty())
            continue;
        QLineEdit* field = NewField(ui_->TitlesPage, QStringLiteral("A_Title%1").arg(title), kTitleFieldLength,
                                    QStringLiteral("Date of Publication of ") + FromCp1252(breed.GetTitleName(title)));
        field->setProperty(kTagProperty, title);
        auto* label = new QLabel(FromCp1252(abbreviation), ui_->TitlesPage);
        label->setObjectName(QStringLiteral("A_TitleLabel%1").arg(title));
        label->setAlignment(Qt::AlignCenter);
        label->setBuddy(field);
        // titles_ stays in title number order whatever the entry order option says. EmptyForm,
        // ReadForm and ShowAnimalFields pair fields with form entries by this position, so sorting
        // it later would mix up dates.
        titles_.push_back({title, label, field});
        titleAbbreviations.push_back(abbreviation);
    }

    // The places affect only the grid and the tab order.
    const std::vector<int> places = TitlePlaces(titleAbbreviations, TitleEntryOrderFlag);
    std::vector<QWidget*> tabOrder(titles_.size());
    for (std::size_t n = 0; n < titles_.size(); ++n) {
        const int place = places[n];
        // Each line of titles takes two grid rows, the label above its field. Place 9 gives 9 / 7
        // * 2 = 2, so the label is in row 2 and the field in row 3, both in column 2.
        const int row = place / kTitlesPerRow * 2;
        ui_->TitleGrid->addWidget(titles_[n].label, row, place % kTitlesPerRow);
        ui_->TitleGrid->addWidget(titles_[n].field, row + 1, place % kTitlesPerRow);
        // The places are a permutation of 0 to size - 1, so each slot is filled exactly once and
        // no null reaches ChainTabOrder.
        tabOrder[static_cast<std::size_t>(place)] = titles_[n].field;
    }
    ChainTabOrder(tabOrder);
}

void TEnterAnimalDataDlg::CreateClearanceFields()
{
    for (int heading = 1; heading <= kMedicalHeadings; ++heading) {
        const QString text = FromCp1252(CurrentBreedFile->GetMedHeading(heading));
        if (text.isEmpty())
            continue;
        QLineEdit* field = NewField(ui_->MedicalPanel, QStringLiteral("A_Clearance%1").arg(heading),
                                    kClearanceFieldLength, text + QStringLiteral(" Information"));
        field->setProperty(kTagProperty, heading);
        auto* label = new QLabel(text, ui_->MedicalPanel);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(field);
        // Counted before this field is added, so blank headings leave no hole in the grid. Place 3
        // gives row 1, with the label in column 2 and the field in column 3.
        const int place = static_cast<int>(clearances_.size());
        ui_->MedicalGrid->addWidget(label, place / kClearancesPerRow, place % kClearancesPerRow * 2);
        ui_->MedicalGrid->addWidget(field, place / kClearancesPerRow, place % kClearancesPerRow * 2 + 1);
        clearances_.push_back({heading, label, field});
    }
    std::vector<QWidget*> tabOrder;
    for (const TaggedField& clearance : clearances_)
        tabOrder.push_back(clearance.field);
    ChainTabOrder(tabOrder);
}

void TEnterAnimalDataDlg::BuildCountryMenus()
{
    // One menu serves the origin country and all foreign country fields. It is filled from the
    // settings, and its edit command runs this method again so that changed abbreviations appear
    // in it.
    BuildCountryMenu(
        *countryMenu_, options_.Settings().List("Country Abbreviations", "Name "),
        [this] {
            RunGuarded(this, [this] {
                EditCountryList(options_);
                BuildCountryMenus();
            });
        },
        [this](const QString& abbreviation) {
            // ShowCountryMenu sets the target field just before it opens the menu; until the first
            // time there may be none.
            if (countryMenuField_ != nullptr)
                countryMenuField_->setText(abbreviation);
        });
}

// Needs CreateCountryFields to have filled countryFields_.
std::vector<QLineEdit*> TEnterAnimalDataDlg::CountryMenuFields() const
{
    std::vector<QLineEdit*> fields{ui_->A_Country};
    fields.insert(fields.end(), countryFields_.begin(), countryFields_.end());
    return fields;
}

// A null control matches no field, so FieldAfterEnter can pass on whatever EntryFieldOf returned.
bool TEnterAnimalDataDlg::IsCountryMenuField(const QWidget* control) const
{
    const std::vector<QLineEdit*> fields = CountryMenuFields();
    return std::find(fields.begin(), fields.end(), control) != fields.end();
}

std::vector<QWidget*> TEnterAnimalDataDlg::EntryFields() const
{
    std::vector<QWidget*> fields;
    // findChildren also returns the line edits inside spin boxes and editable combo boxes.
    // EntryFieldOf maps those to the outer control, so they are dropped here and the outer control
    // is listed once, by the loops below.
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        if (EntryFieldOf(edit) == edit)
            fields.push_back(edit);
    }
    for (QComboBox* combo : findChildren<QComboBox*>())
        fields.push_back(combo);
    for (QAbstractSpinBox* spin : findChildren<QAbstractSpinBox*>())
        fields.push_back(spin);
    // The notes editor is neither a line edit, a combo box nor a spin box, so none of the searches
    // finds it.
    fields.push_back(ui_->A_MemoEditor);
    return fields;
}

// Turns the widget that has the focus into the field the user sees. Gives null for buttons, for
// other windows and for no widget at all.
QWidget* TEnterAnimalDataDlg::EntryFieldOf(QWidget* control) const
{
    if (control == nullptr || control->window() != this)
        return nullptr;
    // The parent is tested before the control itself: the editor inside a spin box or combo box is
    // a QLineEdit too and would otherwise be returned in its place.
    QWidget* parent = control->parentWidget();
    if (qobject_cast<QAbstractSpinBox*>(parent) != nullptr || qobject_cast<QComboBox*>(parent) != nullptr)
        return parent;
    if (qobject_cast<QLineEdit*>(control) != nullptr || qobject_cast<QComboBox*>(control) != nullptr ||
        qobject_cast<QAbstractSpinBox*>(control) != nullptr || control == ui_->A_MemoEditor) {
        return control;
    }
    return nullptr;
}

// Call it once, after all fields are made: a field created later would get no edit menu, and a
// second call would open the menu twice for one click. The signal is sent only under the custom
// policy that UpdatePopupMenus sets, so the connections can stay in place for good.
void TEnterAnimalDataDlg::ConnectEditKeysMenu()
{
    for (QWidget* field : EntryFields()) {
        if (IsCountryMenuField(field))
            continue;
        // The signal comes from the inner editor of a combo box, but the menu is told of the combo
        // box itself.
        QWidget* holder = MenuPolicyHolder(field);
        // The notes editor reports the place in its viewport.
        QWidget* origin = field == ui_->A_MemoEditor ? ui_->A_MemoEditor->viewport() : holder;
        connect(holder, &QWidget::customContextMenuRequested, this, Guard([this, field, origin](const QPoint& at) {
                    editKeysMenu_->PopUp(field, origin->mapToGlobal(at));
                }));
    }
}

void TEnterAnimalDataDlg::ShowCountryMenu(QLineEdit* field, const QPoint& at)
{
    // Set before exec, which returns only after the menu has closed: the chosen abbreviation is
    // written while it runs.
    countryMenuField_ = field;
    countryMenu_->exec(field->mapToGlobal(at));
}

// Once an animal is named, each field has its own menu: the country menu on
// the country fields, the edit commands on the others. Before that the
// fields have none, and the form offers the entry defaults in an "AKC" data
// set.
void TEnterAnimalDataDlg::UpdatePopupMenus(bool animalNamed)
{
    for (QWidget* field : EntryFields()) {
        // Under NoContextMenu Qt leaves the click to the parent widget, so before an animal is
        // named a right click on a field can reach the form's own defaults menu.
        MenuPolicyHolder(field)->setContextMenuPolicy(animalNamed ? Qt::CustomContextMenu : Qt::NoContextMenu);
    }
    const bool defaultsMenu = !animalNamed && !CurrentBreedFile->IsAKCChanged();
    setContextMenuPolicy(defaultsMenu ? Qt::CustomContextMenu : Qt::NoContextMenu);
}

void TEnterAnimalDataDlg::FieldAfterEnter(const QWidget* field)
{
    // Named means found on file or marked as new, so onFile_ and the new marker have to be up to
    // date before this is called.
    const bool animalNamed = onFile_ || IsNewAnimal();
    UpdatePopupMenus(animalNamed);
    if (animalNamed) {
        ui_->MenuPrompt->setText(IsCountryMenuField(field)
                                     ? QStringLiteral("Use right mouse button for Country Abbreviations")
                                     : QStringLiteral("Use right mouse button for edit commands"));
    } else if (CurrentBreedFile->IsAKCChanged()) {
        // Such a data set has no defaults menu, so there is nothing to announce.
        ui_->MenuPrompt->clear();
    } else {
        ui_->MenuPrompt->setText(QStringLiteral("Use right mouse button for data entry defaults"));
    }
}
