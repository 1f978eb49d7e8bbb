// The report viewer: shows a report text file, prints it with page headers,
// saves and copies it, and chooses the report printer font. It never changes
// the file; the caller deletes it afterwards. A name selected in the text
// opens that animal's record or pedigree through the installed jumps
// (app/report_viewer/report_jumps.h).
#pragma once

#include "app/report_viewer/report_printing.h"

#include <QDialog>

#include <memory>

namespace Ui {
class ReportViewerDlg;
}

class ProgramSettings;
class QMenu;
class QPlainTextEdit;

class TReportViewerDlg : public QDialog {
    Q_OBJECT

public:
    TReportViewerDlg(ProgramSettings& options, QWidget* owner);
    ~TReportViewerDlg() override;

    // Shows the file modally under `caption`. An empty file shows nothing; a
    // missing one says so in a message box.
    void ViewReport(const QString& fileName, const QString& caption);
    // The part of ViewReport before the window is shown: false when there is
    // nothing to show.
    bool LoadReport(const QString& fileName, const QString& caption);

    void ActionPrintReportExecute();
    void ActionSaveReportExecute();
    void ActionFontExecute();
    void ActionCopyExecute();
    void ActionCancelExecute() { cancelPrint_ = true; }
    // Keeps the selection for the jumps; "&Edit Animal" and "Pe&digree" are
    // available when it names an animal of the open data set, titles aside.
    void OutputFileViewerMouseUp();
    void ActionEditExecute();
    void ActionPedigreeExecute();

    // Prints on the program's printer as the print dialog left it (range,
    // copies, collation).
    PrintOutcome PrintReport(ReportPageSink& sink, int linesPerPage);

    const QStringList& Lines() const { return lines_; }
    QPlainTextEdit* Viewer() const;
    bool Printing() const { return printing_; }
    QWidget* CancelPrintButton() const;
    // Offered on the text only while text is selected.
    QMenu* PopupMenu1() const { return popupMenu1_; }
    // The selection the jumps take, at most 255 characters.
    const QString& SelectedName() const { return selection_; }

protected:
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetPrinting(bool printing);
    void OutputFileViewerContextMenu(QPoint at);

    std::unique_ptr<Ui::ReportViewerDlg> ui_;
    ProgramSettings& options_;
    QStringList lines_;
    QMenu* popupMenu1_ = nullptr;
    QString selection_;
    bool printing_ = false;
    bool cancelPrint_ = false;
};
