/*
 * Supplies the new title list's texts and settings to KennelListImportDlg, whose code does the
 * rest.
 */
#include "app/exchange/import_new_titles_dlg.h"

namespace {

// The base dialog keeps a reference to this struct, not a copy, so the struct must outlive the
// dialog; as a namespace-scope constant it does. With `volumes` false, the date field does not
// take a stud-book volume.
const KennelListImportTexts kNewTitleTexts{.list = KennelList::NewTitles,
                                           .captionStart = "Read AKC New Title File into ",
                                           .dateLabel = "New Title Date",
                                           .helpContext = 5100,
                                           .filter = "New Title Data (*.CSV *.csv);;Any File (*)",
                                           .defaultSuffix = "CSV",
                                           .listName = "New Title",
                                           .question = "Accept New Title Additions and continue?",
                                           .questionHelpContext = 1160,
                                           .volumes = false};

} // namespace

TImportNewTitlesDlg::TImportNewTitlesDlg(ProgramSettings& options, QWidget* owner)
    : KennelListImportDlg(options, owner, kNewTitleTexts)
{
}
