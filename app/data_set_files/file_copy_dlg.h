// The copy of the open data set under a name the user chooses ("&Copy
// File"). The form itself is never shown: it carries the caption that the
// progress window and the report of what the copy left out take as their
// title, and owns the progress window.
#pragma once

#include <QDialog>
#include <QString>

#include <optional>

class Breed_File;
class ProgramSettings;

class TFileCopyDlg : public QDialog {
    Q_OBJECT

public:
    TFileCopyDlg(ProgramSettings& options, QWidget* owner);

    // Asks for the target in the save dialog, starting in `folder`, and copies
    // `source` there with the progress window and its Cancel button; a copy
    // that left animals or links out shows which in the report viewer.
    void CopyDataSet(Breed_File& source, const QString& folder);

private:
    // The target's path without extension; nothing when the user cancels.
    std::optional<QString> AskTarget(const Breed_File& source, const QString& folder);

    ProgramSettings& options_;
};
