// The protocol every import runs around its reader, so that an import the
// user does not keep leaves the data set as it was: a backup of the open data
// set, the reader on the data set opened with the engine's save mode off, its
// report in the viewer, the data set opened again as usual, the import's
// question, and a quiet restore of the backup when the user answers No, the
// run is a simulation or the reader did not complete.
//
// Each step opens the data set anew (CurrentBreedFile then holds a new
// object): the reader is handed the data set as the backup reopened it, and
// works on that one alone.
#pragma once

#include <functional>
#include <string>

class Breed_File;
class ImportWindow;

// Reads the import's input into `dataSet`, writing its report into the file
// it is given (an empty file there already); true when it reached the end
// of its input without being cancelled. It drives its own progress window;
// an exception counts as not completed.
using ImportReader = std::function<bool(Breed_File& dataSet, const std::string& reportName)>;

struct ImportRequest {
    ImportReader reader;
    std::string reportCaption; // the chosen file's name follows it
    std::string question;      // asked before the additions are kept
    int helpContext = 0;       // the question's
    std::string fileName;      // the chosen file
    bool simulate = false;     // report only: the data set is always restored
};

// The report is a new "P32…" file in TempFolder; the backup is the archive of
// the same name with ".zip" in BackupFolder, where it stays, and the user is
// told so, when the restore fails. Both files go in every other ending.
//
// A failed backup asks whether to go on without one (a simulation does not
// go on), and then nothing is restored. Before the backup, a data set that
// another workstation has open refuses a simulation and asks before an
// import, since the restore would be refused (one that opens it later still
// leaves the archive, as a failed restore does). Nothing happens without an
// open data set. An exception of the reader or the viewer is raised again
// once the data set is restored.
void RunImportProtocol(const ImportRequest& request, ImportWindow& window);
