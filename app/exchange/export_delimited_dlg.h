// The delimited export's dialog: the user composes the list of columns from
// the names the export offers, picks the delimiter and the quote character,
// and for one animal how the target is written. Its two entries write the
// whole data set (the main window) or one animal (the record editor's "CSV
// File" button) through the exchange core.
#pragma once

#include "app/common/form_dialog.h"
#include "exchange/delimited/delimited_export.h"
#include "exchange/delimited/delimited_layout.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Ui {
class ExportDelimitedDlg;
}

class ProgramSettings;

class TExportDelimitedDlg : public FormDialog {
    Q_OBJECT

public:
    // The offered columns are those of the open data set.
    TExportDelimitedDlg(ProgramSettings& options, QWidget* owner);
    ~TExportDelimitedDlg() override;

    // Every animal into a new file chosen after the dialog; a cancelled export
    // leaves no file.
    void WriteDelimitedDataSet();
    // Animal `identifier` into the file named by "Delimited File Name":
    // appended under the header line of a target that exists, or under that of
    // the "Header File Name" template in a new target. Only without either
    // header line is the dialog shown.
    void WriteDelimitedAnimal(int32_t identifier);

protected:
    void FormActivate() override;

private:
    // Asks for the single-animal target and keeps it as "Delimited File Name";
    // empty when the user cancels.
    std::string AskAnimalTarget();
    DelimitedLayout UsedLayout() const;

    void AddBtnClick();
    void RemoveBtnClick();
    void MoveBtnClick(int step);
    void DelimiterClick();
    void UpdateButtons();

    std::unique_ptr<Ui::ExportDelimitedDlg> ui_;
    ProgramSettings& options_;
    char delimiter_ = ',';
    char quote_ = '"';
};
