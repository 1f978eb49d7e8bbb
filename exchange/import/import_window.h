// What the import protocol shows and asks around a reader. The program hands
// the backup window, the report viewer and its message boxes; tests a script.
//
// Texts are Windows-1252, paths the file system's bytes.
#pragma once

#include <string>
#include <string_view>

class ImportWindow {
public:
    virtual ~ImportWindow() = default;

    // The open data set into the archive; true when the archive holds it.
    // A failure has been shown (unless the user stopped the backup).
    virtual bool BackupDataSet(const std::string& archiveName) = 0;
    // The data set `dataSet` (its path without extension) put back from the
    // archive without a question or Cancel; true when it is as it was.
    virtual bool RestoreDataSet(const std::string& archiveName, const std::string& dataSet) = 0;

    // "Unable to make data set backup." + "Proceed anyway?": true for Yes.
    virtual bool ProceedWithoutBackup() = 0;
    // Another workstation has the data set open, so the backup could not be
    // put back: a simulation is refused, saying why.
    virtual void ShowSimulationRefused() = 0;
    // The same before an import: No at the end would not undo it. True to
    // import all the same.
    virtual bool ProceedWithoutUndo() = 0;
    // "Unable to make data set backup, can't proceed."
    virtual void ShowBackupRequired() = 0;
    // The report file, not empty, under `caption` + `fileName`.
    virtual void ViewReport(const std::string& reportName, std::string_view caption, std::string_view fileName) = 0;
    // The import's question: true for Yes.
    virtual bool KeepAdditions(std::string_view question, int helpContext) = 0;
    // "Unable to restore data set." + "Original data set now saved in archive:"
    // + the archive, and the folder of `dataSet` (its path without
    // extension), where "Open Other Backup Not Shown" restores it.
    virtual void ShowRestoreFailed(const std::string& archiveName, const std::string& dataSet) = 0;
};
