// The rename of the open data set ("Re&name File"): the user types a new
// name for the data set's files in their folder. The caller closes the data
// set before and opens it under the name left in NewName afterwards.
#pragma once

#include "app/common/form_dialog.h"

#include <QString>

#include <memory>
#include <optional>

namespace Ui {
class FileRenameDlg;
}

class TFileRenameDlg : public FormDialog {
    Q_OBJECT

public:
    explicit TFileRenameDlg(QWidget* owner);
    ~TFileRenameDlg() override;

    // The data set's full path without extension.
    void SetOldName(const QString& oldName) { oldName_ = oldName; }
    // The name the data set has now: the new one, or the old one when
    // nothing was moved.
    const QString& NewName() const { return newName_; }

    // Shows the form modally and moves the files to the name typed, all of
    // them or none; tells the user when they stay.
    void RenameDataSet();

protected:
    void FormActivate() override;

private:
    void NewFNameChange();
    void OKBtnClick();
    // Why the typed name cannot be taken, or nothing.
    std::optional<QString> NewNameProblem(const QString& text) const;
    QString PathFor(const QString& text) const;
    void Rename(const QString& newName);

    std::unique_ptr<Ui::FileRenameDlg> ui_;
    QString oldName_;
    QString folder_;
    QString newName_;
};
