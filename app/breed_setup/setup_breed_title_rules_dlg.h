// The title display rules dialog: the user checks two or more titles, names
// the abbreviation they are shown as, and adds the rule; a new abbreviation
// becomes a phantom title. It edits the rules and phantom titles of a set-up
// draft, and only its OK changes the draft.
#pragma once

#include "app/breed_setup/title_rules_editor.h"
#include "app/common/form_dialog.h"

#include <memory>
#include <optional>

namespace Ui {
class SetupBreedTitleRulesDlg;
}

class BreedSetupDraft;
class ProgramSettings;
class QListWidget;
class QListWidgetItem;

class TSetupBreedTitleRulesDlg : public FormDialog {
    Q_OBJECT

public:
    TSetupBreedTitleRulesDlg(ProgramSettings& options, QWidget* owner);
    ~TSetupBreedTitleRulesDlg() override;

    // Shows the rules and phantom titles of `draft` modally; true when the
    // dialog ended with OK and OK changed the draft.
    bool EditTitleRules(BreedSetupDraft& draft);

protected:
    void FormActivate() override;

private:
    QListWidget* Box(RuleBox box) const;
    void ShowRows();
    void ShowRules();
    RuleResultFields Result() const;
    void BoxItemChanged(RuleBox box, QListWidgetItem* item);

    void RuleChanged();
    void CheckAddBtn();
    void DisplayAbbrExit();
    void AddRuleBtnClick();
    void DeleteBtnClick();
    void OKBtnClick();
    void PrintBtnClick();
    void TitleBoxDblClick(RuleBox box);
    void RuleListClick();

    std::unique_ptr<Ui::SetupBreedTitleRulesDlg> ui_;
    ProgramSettings& options_;
    BreedSetupDraft* draft_ = nullptr;
    std::optional<TitleRulesEditor> editor_;
    bool changed_ = false;
};
