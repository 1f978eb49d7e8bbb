// The delete dialog: the user names the animal to delete and, optionally, a
// replacement (typically the same dog entered twice). Leaving the
// replacement field checks it against the animal to delete and shows their
// differences; Confirm deletes, handing the offspring, aliases and data to
// an accepted replacement. Opened empty from the main window, or on a given
// pair by the data maintenance, which closes it after one deletion.
#pragma once

#include "app/common/form_dialog.h"
#include "model/animal_replacement.h"

#include <cstdint>
#include <memory>

namespace Ui {
class DeleteAnimalDataDlg;
}

class ProgramSettings;

class TDeleteAnimalDataDlg : public FormDialog {
    Q_OBJECT

public:
    TDeleteAnimalDataDlg(ProgramSettings& options, QWidget* owner);
    ~TDeleteAnimalDataDlg() override;

    // Deletes animals of the open data set, one after another.
    void DeleteAnimal();
    // Opened on the pair; refused with a message, deleting nothing, when
    // either animal is not in the data set.
    void DeleteAndReplace(int32_t deleteID, int32_t replacementID);

protected:
    void FormActivate() override;

private:
    void ConnectHandlers();
    void Run();
    void ResetDeleteForm();
    ExitVerdict NameFieldExit(QWidget* next);
    ExitVerdict ReplaceFieldExit(QWidget* next);
    // Tells the user what the check found; true when the replacement was accepted.
    bool AnswerReplacementCheck(ReplacementCheck verdict);
    void ShowAcceptedReplacement();
    void ConfirmClick();
    void SetConfirmHint();
    // Exit, Clear and Help: leaving a field towards them checks nothing.
    bool IsQuietControl(const QWidget* control) const;
    void Warn(const char* text, int helpContext);

    std::unique_ptr<Ui::DeleteAnimalDataDlg> ui_;
    ProgramSettings& options_;
    std::unique_ptr<AnimalReplacement> replacement_;
    bool preset_ = false;
    int32_t presetAnimal_ = 0;
    int32_t presetReplacement_ = 0;
};
