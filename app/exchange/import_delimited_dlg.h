// The delimited import's dialog: the user lines up the program's fields with
// the columns of a delimited file, ticks the columns to take, and says how
// the file separates and quotes its values and writes its dates. The import
// then runs through the import protocol.
#pragma once

#include "app/common/form_dialog.h"
#include "exchange/delimited/delimited_file_text.h"
#include "exchange/delimited/delimited_import.h"

#include <memory>
#include <optional>
#include <string>

namespace Ui {
class ImportDelimitedDlg;
}

class ProgramSettings;
class QListWidget;

// Help contexts of the delimited import's messages.
inline constexpr int kHelpAcceptDelimited = 1158;
inline constexpr int kHelpDelimitedDateFormat = 5204; // the date formats

class TImportDelimitedDlg : public FormDialog {
    Q_OBJECT

public:
    // The program fields are those of the open data set.
    TImportDelimitedDlg(ProgramSettings& options, QWidget* owner);
    ~TImportDelimitedDlg() override;

    // The whole import: the file choice, the dialog and the protocol. A file
    // with a character that Windows-1252 lacks is refused before anything
    // happens, with a message that names its line.
    void RunDelimitedImport();
    // The reader of the protocol: the chosen file into `dataSet` with
    // the dialog's choices; true when it was not cancelled.
    bool ReadDelimitedFile(Breed_File& dataSet, const std::string& reportName);

    // The choices the reader runs with.
    DelimitedImportChoices Choices() const;

protected:
    void FormActivate() override;

private:
    // Before accepting, the date columns that mostly do not read by the
    // chosen format are named; unless the user reads the file all the same,
    // the dialog stays for another choice.
    void OKBtnClick();
    void DelimiterClick();
    void MoveBtnClick(int step);
    void SelectRow(int row);
    void ScrollTo(int value);
    void PlaceSplitters();
    QListWidget* Lists(int index) const;

    std::unique_ptr<Ui::ImportDelimitedDlg> ui_;
    ProgramSettings& options_;
    std::string fileName_;
    std::string text_; // the file's, while the dialog shows
    DelimitedFileStart start_;
    char delimiter_ = ',';
    char quote_ = '"';
    char dateSeparator_ = '/';
    // What the lists were last split with; none before the first split.
    std::optional<char> splitDelimiter_;
    std::optional<char> splitQuote_;
    bool scrolling_ = false; // ScrollTo is moving the lists
};
