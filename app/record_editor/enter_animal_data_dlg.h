// The record editor: the main way the animals of the open data set are
// entered and changed. It shows one animal with its sire and dam: the name
// at the top, six pages of fields, a hint panel and a row of buttons. The
// animal is loaded when the name field is left, and stored with both parents.
//
// In entering mode the user works through a stream of animals, each saved
// before the next is named. In single-animal mode the editor opens on one
// given animal, and Save stores it and closes the editor.
//
// The editor lives for one call of an entry routine: the caller creates it
// (the open data set must be current), calls one routine and frees it.
#pragma once

#include "app/common/form_dialog.h"
#include "app/record_editor/animal_entry_checks.h"
#include "app/record_editor/animal_form_data.h"
#include "app/record_editor/entry_defaults.h"
#include "app/record_editor/litter_memory.h"
#include "app/record_editor/remembered_names.h"

#include <QPointer>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Ui {
class EnterAnimalDataDlg;
}

class ColouredTabBar;
class EditKeysMenu;
class TEnterAnimalDefaultDataDlg;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class TDog;
class TProgramOptionsDlg;

class TEnterAnimalDataDlg : public FormDialog {
    Q_OBJECT

public:
    // FormCreate: lays out the fields the breed's settings ask for.
    TEnterAnimalDataDlg(TProgramOptionsDlg& options, QWidget* owner);
    ~TEnterAnimalDataDlg() override;

    // Shows the editor modally on the open data set: in entering mode, or on
    // the animal EditAnimalByID names.
    void EnterAnimals();
    // Single-animal mode on `identifier`; an identifier that no animal has
    // opens the editor empty, still in single-animal mode.
    void EditAnimalByID(int32_t identifier);
    // Single-animal mode on the animal a titled name stands for; when there is
    // none, a message says so.
    void EditAnimalByName(const QString& name);

    // True when the form differs from the loaded records; the sex letter takes
    // no part.
    bool IsFormChanged();
    // Stores the sire, the dam and the animal from the form. A parent's name
    // not yet taken goes through its field's exit first, and a refusal there
    // stores nothing. When the data set refuses a record the user is told and
    // nothing more is stored; the form and the remembered names stay as they
    // were. True when all were stored.
    bool SaveAnimalRecord();
    // Empties the form; in single-animal mode the animal to edit is loaded again.
    void ClearAnimalForm();
    // Green for the pages that hold data, cyan for the page shown.
    void ColourEntryTabs();
    void ClearLitterMemory();
    // "Clear Defaults" checked, every other defaults item not.
    void ResetDefaultsMenu();

    const LitterMemory& Littermates() const { return litterMemory_; }
    const RememberedNames& Remembered() const { return remembered_; }
    ColouredTabBar* EntryTabs() const;
    QMenu* DefaultsMenu() const { return defaultsMenu_; }
    bool LittermateMode() const { return littermateMode_; }

protected:
    void FormActivate() override;
    // Closing asks to save a named animal whose form was changed.
    void done(int result) override;

private:
    struct TaggedField {
        int tag;
        QLabel* label;
        QLineEdit* field;
    };

    // FormCreate
    void SetUpFixedFields();
    void CreateCountryFields();
    void CreatePersonLines();
    void CreateTitleFields();
    void CreateClearanceFields();
    void BuildDefaultsMenu();
    void BuildCountryMenus();
    void ConnectHandlers();

    // Loading
    ExitVerdict A_NameExit(QWidget* next);
    // The name exit of an animal already loaded: only the new name is checked.
    ExitVerdict CheckNewName();
    void ShowLoadedAnimal();
    void ShowParents();
    void ShowParent(const ParentFormData& parent, QLineEdit* name, QLineEdit* registration, QLineEdit* publication);
    void EnableParentFields(const QLineEdit* name, QLineEdit* registration, QLineEdit* publication);
    ExitVerdict ParentNameExit(bool sire);
    // The right-click menus and their prompt for the field entered, or for
    // none (the form was cleared or loaded under the field).
    void FieldAfterEnter(const QWidget* field);
    void UpdatePopupMenus(bool animalNamed);
    void ShowCountryMenu(QLineEdit* field, const QPoint& at);
    void ConnectEditKeysMenu();
    void ResetPrefillColours();

    // The checks of what is typed
    void ConnectChecks();
    void A_SexChange(const QString& typed);
    // The stud-book publication fields and the title fields.
    ExitVerdict ShortDateFieldExit(QLineEdit* field);
    // The birth and death dates.
    ExitVerdict DateFieldExit(QLineEdit* field);
    void WarnParentAge(const TDog& parent);
    STDate BornDate() const;
    // The animal's stud-book publication, then its title fields.
    std::vector<PublishedField> PublishedFields() const;
    // Shows the box of a check that failed; true when the field takes the focus back.
    bool ShowEntryCheck(const EntryCheck& check);
    // The future question; true for Yes.
    bool AcceptFutureDate();
    void Add_AliasBtnClick();
    ExitVerdict A_NewAliasNameExit();
    void Del_AliasBtnClick();
    void ShowAliasButtons();

    // Entry defaults and littermates, applied at each load
    EntryDefaults ChosenDefaults() const;
    void MenuBtnClick(QAction* item);
    void ShowEntryDefaults();
    void PrefillLittermate();
    void DrawPrefilled(QWidget* field);
    // The remembered parent with identifier `identifier` becomes the animal's
    // parent; false when no animal has it.
    bool LinkRememberedParent(std::unique_ptr<TDog>& parent, int32_t identifier);

    // The buttons that save first and then go on (ButtonClick)
    // Completes the focused field, saves and clears; false when the field or
    // the data set refused, and then nothing else happens.
    bool SaveFirst(QPushButton* button);
    void LoadNext(QPushButton* button, NextAnimal next);
    void LitterBtnClick();
    void CSVBtnClick();
    void PhotoBrowseClick();

    // Saving and closing
    // A record with the form's title and clearance fields, their texts empty.
    AnimalFormData EmptyForm() const;
    AnimalFormData ReadForm() const;
    void ShowAnimalFields(const AnimalFormData& form);
    // The unknown letter shows as an empty field, ready for a letter.
    void ShowSexLetter(char letter);
    bool StoreRecord(TDog& dog);
    // A parent's name typed but not taken: its exit has not run, or refused it.
    bool ParentNamePending(const QLineEdit* name, const TDog& parent) const;
    bool ParentNamePending() const;
    void SaveBtnClick();

    bool SingleAnimalMode() const { return identifierToEdit_ > 0; }
    bool IsNewAnimal() const;
    bool IsSaveButton(const QWidget* control) const;
    // Every entry field: text, date and number fields, the description and the notes editor.
    std::vector<QWidget*> EntryFields() const;
    // The entry field `control` is or belongs to (the editor inside a number
    // or combo box); none for another control.
    QWidget* EntryFieldOf(QWidget* control) const;
    // The origin country and the 25 foreign-country fields.
    std::vector<QLineEdit*> CountryMenuFields() const;
    bool IsCountryMenuField(const QWidget* control) const;

    std::unique_ptr<Ui::EnterAnimalDataDlg> ui_;
    TProgramOptionsDlg& options_;
    QMenu* countryMenu_ = nullptr;
    QMenu* defaultsMenu_ = nullptr;
    EditKeysMenu* editKeysMenu_ = nullptr;
    std::vector<QAction*> defaultsItems_; // "Stud Book", the titles, "Other Sources", "Clear Defaults"
    std::vector<TaggedField> titles_;
    std::vector<TaggedField> clearances_;
    std::array<QLineEdit*, kForeignCountryFields> countryFields_{};
    std::array<QLineEdit*, kPersonLines> breederFields_{};
    std::array<QLineEdit*, kPersonLines> ownerFields_{};
    std::array<QLineEdit*, kPersonLines> commentFields_{};
    QPointer<QLineEdit> countryMenuField_; // the field the country menu was opened on

    std::unique_ptr<TDog> animal_;
    std::unique_ptr<TDog> sire_;
    std::unique_ptr<TDog> dam_;
    std::unique_ptr<TEnterAnimalDefaultDataDlg> defaultsForm_; // lives for one run
    bool aliasesChanged_ = false;
    bool onFile_ = false;
    bool littermateMode_ = false;
    LitterMemory litterMemory_;
    int32_t identifierToEdit_ = 0;
    RememberedNames remembered_;
};
