// The import of the kennel club's stud book, from the main window's "Read
// AKC Stud Book": every registered animal with its sire and dam, each given
// the publication date typed in the dialog (or the date of a stud-book
// volume typed as "V" and its number).
#pragma once

#include "app/exchange/kennel_list_import_dlg.h"

class TImportStudBookDlg : public KennelListImportDlg {
    Q_OBJECT

public:
    TImportStudBookDlg(ProgramSettings& options, QWidget* owner);

    void RunStudBookImport() { RunImport(); }
    bool ReadStudBookFile(Breed_File& dataSet, const std::string& reportName)
    {
        return ReadListFile(dataSet, reportName);
    }
};
