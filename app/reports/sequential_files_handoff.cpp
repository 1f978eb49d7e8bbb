/*
 * Passes a search's criterion and flags to a sequential export dialog object that lives just for
 * this call.
 */
#include "app/reports/sequential_files_handoff.h"

#include "app/exchange/export_sequential_files_dlg.h"

void WriteSequentialFilesFromSearch(QWidget* owner, ProgramSettings& options, const SearchCriterion& criterion,
                                    bool fromSearch, bool anyInformation)
{
    TExportSequentialFilesDlg exporter(options, owner);
    exporter.WriteSequentialFiles(fromSearch, anyInformation, criterion);
}
