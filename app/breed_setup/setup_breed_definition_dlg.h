// The breed definition of the open data set: the breed's name, country and
// kennel club, its 63 titles and six clearance headings, the foreign-title
// display, how names sort, the photo folder and the breed picture. From it
// the title display rules and the default descriptions are edited.
//
// Every edit, the sub-dialogs' included, goes into a set-up draft taken when
// the dialog opens; nothing is lost when another window takes the focus.
// Only OK applies the draft to the data set and writes its settings file;
// any other way out drops it.
#pragma once

#include "app/breed_setup/breed_setup_draft.h"
#include "app/common/form_dialog.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ui {
class SetupBreedDefinitionDlg;
}

class Breed_File;
class ProgramSettings;
class QTableView;
class SetupTableModel;
enum class AbbreviationQuestion;

class TSetupBreedDefinitionDlg : public FormDialog {
    Q_OBJECT

public:
    TSetupBreedDefinitionDlg(ProgramSettings& options, QWidget* owner);
    ~TSetupBreedDefinitionDlg() override;

    // Reads the settings file of `file` again and shows its breed set-up
    // modally; true when the dialog ended with OK, which applied the edits to
    // `file` and wrote its settings file.
    bool EditBreedDefinition(Breed_File& file);

protected:
    void FormActivate() override;
    // Escape presses Cancel.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // A cell edit that ended as the focus left its table: the table's exit
    // stores it, knowing where the focus went.
    struct PendingCell {
        QTableView* table;
        int row;
        int column;
        QString text;
    };

    void CreateTables();
    void ShowSettings();
    void LoadForeignDisplayItems();
    void SaveForeignDisplayItems() const;
    void SortForeignDisplayItems();
    int SortTypeValue() const;

    void CellDone(QTableView* table, const QModelIndex& cell, const QString& text);
    ExitVerdict TableExit(QWidget* next);
    bool TitleTableDoneEdit(const PendingCell& cell);
    bool AskAbbreviation(AbbreviationQuestion question, std::string_view rule);
    void EndCellEdits();
    void ClickOKLater();

    ExitVerdict ForeignLinkExit();
    void ForeignDisplayValueExit();
    void PhotoDirectoryBrowseClick();
    void PictureBtnClick();
    void RuleBtnClick();
    void DescrBtnClick();
    void TitleViewBtnClick();
    void InformationViewBtnClick();
    void ViewList(const std::vector<std::string>& lines);
    void OKBtnClick();
    void StoreTopLevelFields();
    bool SaveSetup();
    void RemoveUnusedTitles(const std::vector<int>& titles);
    void CancelBtnClick();

    std::unique_ptr<Ui::SetupBreedDefinitionDlg> ui_;
    ProgramSettings& options_;
    SetupTableModel* titleModel_ = nullptr;
    SetupTableModel* medHeadModel_ = nullptr;
    Breed_File* file_ = nullptr;
    std::optional<BreedSetupDraft> draft_;
    std::vector<std::string> openingAbbrs_;
    bool rulesChanged_ = false;
    bool descriptionsChanged_ = false;
    bool selectBreedName_ = false; // until the breed's name takes the focus
    std::optional<PendingCell> pendingCell_;
    int boxesShown_ = 0;
    int okClicks_ = 0;
};
