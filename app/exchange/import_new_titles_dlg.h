// The import of the kennel club's list of newly awarded titles, from the
// main window's "Read AKC New Titles": every animal with its sire and dam,
// the animal given its new title with the date typed in the dialog.
#pragma once

#include "app/exchange/kennel_list_import_dlg.h"

class TImportNewTitlesDlg : public KennelListImportDlg {
    Q_OBJECT

public:
    TImportNewTitlesDlg(ProgramSettings& options, QWidget* owner);

    void RunNewTitleImport() { RunImport(); }
    bool ReadNewTitleFile(Breed_File& dataSet, const std::string& reportName)
    {
        return ReadListFile(dataSet, reportName);
    }
};
