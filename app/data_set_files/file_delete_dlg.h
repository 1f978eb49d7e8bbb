// The deletion of a data set's files ("&Delete File"), once the user has
// typed "YES". The caller closes the data set before and opens it again
// when nothing was deleted.
#pragma once

#include "app/common/form_dialog.h"

#include <QString>

#include <memory>

namespace Ui {
class FileDeleteDlg;
}

class TFileDeleteDlg : public FormDialog {
    Q_OBJECT

public:
    explicit TFileDeleteDlg(QWidget* owner);
    ~TFileDeleteDlg() override;

    // `dataSetPath` is the data set's full path without extension. True when
    // its files were deleted; the files that could not be are named to the
    // user.
    bool ConfirmAndDeleteDataSet(const QString& dataSetPath);

protected:
    void FormActivate() override;

private:
    bool DeleteDataSet();

    std::unique_ptr<Ui::FileDeleteDlg> ui_;
    QString name_;
};
