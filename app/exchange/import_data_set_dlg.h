// Reading another breed data set of this program into the open one from the
// main window: the choice of its settings file (never the open data set's,
// by whatever name), the dialog with the two breed names and "Ignore Minor
// Differences", and the import protocol around the reader. The source is
// open read-only for the run and closed in every ending.
#pragma once

#include "app/common/form_dialog.h"
#include "exchange/data_set_import/breed_setup_merge.h"

#include <memory>
#include <optional>
#include <string>

namespace Ui {
class ImportDataSetDlg;
}

class Breed_File;
class ProgramSettings;

// Help contexts of the data-set import.
inline constexpr int kHelpImportDataSet = 5700;
inline constexpr int kHelpAcceptDataSet = 1159;
inline constexpr int kHelpOpenDataSetChosen = 1161;
inline constexpr int kHelpTitlesLost = 1162;
inline constexpr int kHelpClearancesLost = 1163;

class TImportDataSetDlg : public FormDialog {
    Q_OBJECT

public:
    TImportDataSetDlg(ProgramSettings& options, QWidget* owner);
    ~TImportDataSetDlg() override;

    // Chooses the source, shows the dialog and, on OK, runs the import.
    void RunDataSetImport();
    // The set-up merge's question when `loss` finds no room: true for OK.
    bool MergeBreedSetupGoesOn(SetupLoss loss);
    // The reader inside the protocol.
    bool ImportDataSetRecords(Breed_File& dataSet, const std::string& reportName);

protected:
    void FormActivate() override;

private:
    // The source's path without extension, or none when the user cancelled.
    std::optional<std::string> ChooseSource();

    std::unique_ptr<Ui::ImportDataSetDlg> ui_;
    ProgramSettings& options_;
    std::unique_ptr<Breed_File> source_;
};
