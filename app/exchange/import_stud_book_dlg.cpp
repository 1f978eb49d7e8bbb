/*
 * Configures KennelListImportDlg for the stud book through one struct of texts and settings; the
 * dialog's behaviour is all in the base class.
 */
#include "app/exchange/import_stud_book_dlg.h"

namespace {

// The base class reads this by reference for the dialog's whole life, so it has to stay a static
// object. `volumes` lets the date field take a stud-book volume, but DateEntryExit still turns
// that off when the data set's IsAKCChanged() is true.
const KennelListImportTexts kStudBookTexts{.list = KennelList::StudBook,
                                           .captionStart = "Read AKC Stud Book File into ",
                                           .dateLabel = "Stud Book Date",
                                           .helpContext = 4900,
                                           .filter = "Stud Book Data (*.TXT *.txt);;Any File (*)",
                                           .defaultSuffix = "TXT",
                                           .listName = "Stud Book",
                                           .question = "Accept Stud Book Additions and continue?",
                                           .questionHelpContext = 1159,
                                           .volumes = true};

} // namespace

TImportStudBookDlg::TImportStudBookDlg(ProgramSettings& options, QWidget* owner)
    : KennelListImportDlg(options, owner, kStudBookTexts)
{
}
