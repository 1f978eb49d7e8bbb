// The report viewer: shows a report text file, prints it with page headers,
// saves and copies it, and chooses the report printer font. It never changes
// the file; the caller deletes it afterwards.
#pragma once

#include "app/common/report_printing.h"

#include <QDialog>

#include <memory>

namespace Ui {
class ReportViewerDlg;
}

class ProgramSettings;
class QPlainTextEdit;
class QPrinter;

class TReportViewerDlg : public QDialog {
  Q_OBJECT

 public:
  TReportViewerDlg(ProgramSettings& options, QWidget* owner, QPrinter* printer = nullptr);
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

  // Prints on the printer as the print dialog left it (range, copies, collation).
  PrintOutcome PrintReport(ReportPageSink& sink, int linesPerPage);

  const QStringList& Lines() const { return lines_; }
  QPlainTextEdit* Viewer() const;
  bool Printing() const { return printing_; }
  QWidget* CancelPrintButton() const;

 protected:
  void wheelEvent(QWheelEvent* event) override;

 private:
  void SetPrinting(bool printing);

  std::unique_ptr<Ui::ReportViewerDlg> ui_;
  ProgramSettings& options_;
  QPrinter& printer_;
  QStringList lines_;
  bool printing_ = false;
  bool cancelPrint_ = false;
};
