// The default descriptions dialog: the list of ready-made animal
// descriptions that the record editor offers. It edits the descriptions of
// a set-up draft, and only its OK changes the draft.
#pragma once

#include "app/breed_setup/descriptions_editor.h"
#include "app/common/form_dialog.h"

#include <memory>
#include <optional>

namespace Ui {
class SetupBreedDescriptionsDlg;
}

class BreedSetupDraft;

class TSetupBreedDescriptionsDlg : public FormDialog {
    Q_OBJECT

public:
    explicit TSetupBreedDescriptionsDlg(QWidget* owner);
    ~TSetupBreedDescriptionsDlg() override;

    // Shows the descriptions of `draft` modally; true when the dialog ended
    // with OK and OK changed the list.
    bool EditDescriptions(BreedSetupDraft& draft);

protected:
    void FormActivate() override;

private:
    void ShowList();
    void AddBtnClick();
    void DelBtnClick();
    void OKBtnClick();

    std::unique_ptr<Ui::SetupBreedDescriptionsDlg> ui_;
    BreedSetupDraft* draft_ = nullptr;
    std::optional<DescriptionsEditor> editor_;
    bool changed_ = false;
};
