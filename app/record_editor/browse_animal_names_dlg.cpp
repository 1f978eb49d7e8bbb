/*
 * Fills a name field from a list: the field's text sets the starting place, the base dialog runs
 * the list, and the outcome is written back to the field.
 */
#include "app/record_editor/browse_animal_names_dlg.h"

#include "app/record_editor/name_sequence.h"
#include "model/breed_file.h"
#include "model/breed_record.h"
#include "reports/qt_text.h"
#include "ui_browse_animal_names_dlg.h"

#include <QLineEdit>

TBrowseAnimalNamesDlg::TBrowseAnimalNamesDlg(ProgramSettings& options, QWidget* owner)
    : BrowseListDialog(options, owner), ui_(std::make_unique<Ui::BrowseAnimalNamesDlg>())
{
    // Creates the controls, so it has to come before Bind.
    ui_->setupUi(this);
    Bind({ui_->NameList, ui_->PageUpBtn, ui_->PageDnBtn, ui_->OKBtn, ui_->CancelBtn, ui_->HelpBtn});
}

TBrowseAnimalNamesDlg::~TBrowseAnimalNamesDlg() = default;

bool TBrowseAnimalNamesDlg::SelectName(QLineEdit* field)
{
    if (!CurrentBreedFile)
        return false;
    NameSequence names(*CurrentBreedFile);
    return SelectName(field, names);
}

bool TBrowseAnimalNamesDlg::SelectName(QLineEdit* field, BrowseSequence& names)
{
    const QString startingText = field->text().left(static_cast<int>(kRecordNameLength));
    const BrowseResult result = Browse(names, {ToCp1252(startingText)});
    if (result == BrowseResult::Empty)
        return false;
    // After Cancel the field gets the shortened text, so a longer one loses its end. With an empty
    // sequence the field is left alone.
    field->setText(result == BrowseResult::Chosen ? SelectedItem()->text() : startingText);
    return result == BrowseResult::Chosen;
}
