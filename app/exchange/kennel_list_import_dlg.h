// The dialog both imports of the kennel club's lists share: the publication
// date, "Ignore Minor Differences", the file choice before it, and the
// import protocol around the list's reader after it. The ignore list of
// titles lives as long as the dialog.
#pragma once

#include "app/common/form_dialog.h"
#include "exchange/kennel_list/kennel_list_import.h"

#include <memory>
#include <string>

namespace Ui {
class KennelListImportDlg;
}

class ProgramSettings;

// What tells the two imports apart.
struct KennelListImportTexts {
    KennelList list;
    const char* captionStart; // the breed's full name and " data set" follow
    const char* dateLabel;
    int helpContext;
    const char* filter; // Qt's form
    const char* defaultSuffix;
    const char* listName; // in "Errors while reading AKC <listName> data from "
    const char* question;
    int questionHelpContext;
    bool volumes; // the date field takes "V" and a stud-book volume
};

class KennelListImportDlg : public FormDialog {
    Q_OBJECT

public:
    KennelListImportDlg(ProgramSettings& options, QWidget* owner, const KennelListImportTexts& texts);
    ~KennelListImportDlg() override;

protected:
    // The whole import: the file, the dialog, the list's text, the protocol.
    void RunImport();
    // The reader of the protocol: the list read into the data set.
    bool ReadListFile(Breed_File& dataSet, const std::string& reportName);

    void FormActivate() override;

private:
    ExitVerdict DateEntryExit();
    void OKBtnClick();
    // The chosen file as Windows-1252 text; false when it cannot be read (the
    // user has been told).
    bool ReadListText(const QString& fileName);

    std::unique_ptr<Ui::KennelListImportDlg> ui_;
    ProgramSettings& options_;
    const KennelListImportTexts& texts_;
    KennelListChoices choices_;
    std::string text_;
};
