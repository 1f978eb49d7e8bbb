// The set-up window of the sequential import: the data set's titles and
// medical headings beside those of the set, lined up from the set's title
// file each time it is shown, with the set's rows reordered through their
// "Ord" cells. Start turns the rows into the reader's maps and, when an
// update is chosen, into a copy of the breed settings that the reader puts
// into the data set after the import's backup.
#pragma once

#include "app/common/form_dialog.h"
#include "exchange/sequential/sequential_title_mapping.h"

#include <memory>
#include <string>

namespace Ui {
class ImportSequentialFilesDlg;
}

class BreedSettings;
class ProgramSettings;
class QModelIndex;
class QTableView;
class SetupTableModel;
struct SequentialImportChoices;

class TImportSequentialFilesDlg : public FormDialog {
    Q_OBJECT

public:
    TImportSequentialFilesDlg(ProgramSettings& options, QWidget* owner);
    ~TImportSequentialFilesDlg() override;

    // Shows the set-up of the set whose title file is `titleFile` against
    // `settings`, the data set's; after Start, `choices` holds the maps, the settings to apply,
    // "Simulate" and "Ignore Minor Differences", and the result is true.
    bool SetUpImport(const BreedSettings& settings, const std::string& titleFile, SequentialImportChoices& choices);

protected:
    void FormActivate() override;

private:
    void CreateTables();
    void OrdDone(QTableView* table, const QModelIndex& cell, const QString& text);
    void StartBtnClick();

    std::unique_ptr<Ui::ImportSequentialFilesDlg> ui_;
    ProgramSettings& options_;
    const BreedSettings* settings_ = nullptr;
    std::string titleFile_;
    SequentialImportChoices* choices_ = nullptr;
    SequentialMapping mapping_;
    SetupTableModel* titleDataModel_ = nullptr;
    SetupTableModel* titleSeqModel_ = nullptr;
    SetupTableModel* medDataModel_ = nullptr;
    SetupTableModel* medSeqModel_ = nullptr;
};
