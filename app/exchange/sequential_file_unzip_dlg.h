// The window that lists the sequential sets of a ZIP archive and unpacks the
// chosen one, with a meter for the member and one for the archive; Cancel
// stops the unpacking.
#pragma once

#include "app/common/event_pump.h"
#include "app/common/form_dialog.h"
#include "exchange/zip/zip_archive.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ui {
class SequentialFileUnZipDlg;
}

class TSequentialFileUnZipDlg : public FormDialog {
    Q_OBJECT

public:
    explicit TSequentialFileUnZipDlg(QWidget* owner);
    ~TSequentialFileUnZipDlg() override;

    // Unpacks the chosen set of the archive into `folder` (a private one,
    // ending with a separator); the set's base there, or empty.
    std::string SelectSequentialFile(const std::string& archivePath, const std::string& folder);

    // While the set is unpacked this is Cancel: it stops the unpacking.
    void reject() override;

private:
    void OKBtnClick();
    bool ExtractProgress(const ZipProgress& progress);

    std::unique_ptr<Ui::SequentialFileUnZipDlg> ui_;
    std::optional<ZipArchive> archive_;
    std::vector<std::string> sets_;
    std::string folder_;
    std::string base_;
    EventPump pump_;
    bool extracting_ = false;
    bool cancelled_ = false;
};
