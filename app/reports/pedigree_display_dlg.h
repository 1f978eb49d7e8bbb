// The pedigree window: the chart of one animal over the whole screen. The
// pointer resting on a name shows that animal's details and marks every box
// of it; a double click makes that ancestor the subject, a right click opens
// it in the record editor. From here the chart is printed, saved as a
// picture or a web page, or copied as a picture or a text tree.
//
// The window is created per use: ShowPedigree asks for subjects until the
// name dialog is left; ShowPedigreeOfName shows one named animal.
#pragma once

#include "app/common/form_dialog.h"
#include "app/reports/chart_painter.h"
#include "app/reports/growing_picture.h"
#include "reports/animal_name_results.h"
#include "reports/pedigree_chart.h"
#include "reports/pedigree_history.h"

#include <QPalette>

#include <memory>

namespace Ui {
class PedigreeDisplayDlg;
}

class QMenu;
class TDog;
class TGetNameForReportDlg;
class TPedigreePrinterDlg;
class TProgramOptionsDlg;

class TPedigreeDisplayDlg : public FormDialog {
    Q_OBJECT

public:
    // `allocate` makes the picture; out of resources it gives a null image.
    TPedigreeDisplayDlg(TProgramOptionsDlg& options, QWidget* owner, PictureAllocator allocate = AllocatePicture);
    ~TPedigreeDisplayDlg() override;

    // The main window's Pedigree: the name dialog, then the window for each
    // subject, until the name dialog is left. The history lasts for the call.
    void ShowPedigree();
    // The report viewer's jump: the animal of a titled name, without the
    // offspring list, the history or the double click.
    void ShowPedigreeOfName(const QString& name);
    // Shows the window modally for one subject, with a print dialog and a
    // subject record of its own.
    void ShowPedigreeFor(const AnimalNameResults& subject);

    // The subject shown, with the typed parents the chart uses.
    const AnimalNameResults& Subject() const { return subject_; }
    const std::vector<NameRectangle>& NameRectangles() const { return chart_.nameRectangles; }
    const PedigreeHistory& History() const { return history_; }
    // The picture as shown, notes included.
    QImage Picture() const { return picture_.Shown(); }
    bool Busy() const { return busy_; }

protected:
    void FormActivate() override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class BusyFlag;

    void DisplayPedigree();
    void LayOutPicture();
    void WriteNotes(int left);
    void SetScrollRange(int bottom);
    void ListHistory();

    void MouseMoved(QPoint point);
    int32_t HitTest(QPoint point) const;
    void HighlightAnimal(int32_t permID);
    void RedrawName(NameRectangle& rectangle, bool highlighted);
    void ShowHint(int32_t permID, QPoint point);
    void RestoreHints();

    void NewSubject(int32_t permID);
    void ClearTypedParents();
    void PictureDoubleClick();
    void PictureRightClick();
    void OffspringClick();
    void HistoryClick();
    void HistoryOkClick();
    void PrintClick();
    void HtmlClick();
    void CopyClick();
    void CopyGraphic();
    void CopyText(int tag);
    void BuildCopyMenu();

    std::unique_ptr<Ui::PedigreeDisplayDlg> ui_;
    TProgramOptionsDlg& options_;
    QMenu* copyMenu_ = nullptr;
    std::unique_ptr<TGetNameForReportDlg> names_;
    // Per subject shown: the print dialog and the subject's record.
    std::unique_ptr<TPedigreePrinterDlg> printer_;
    std::unique_ptr<TDog> subjectRecord_;

    AnimalNameResults subject_;
    PedigreeHistory history_;
    PedigreeChart chart_;
    ChartFaces faces_;
    GrowingPicture picture_;
    int clientHeight_ = 0; // of the picture's place in the window
    int32_t hoverPermID_ = 0;
    bool busy_ = false;
    bool navigation_ = true; // the offspring list, the history and the double click
    bool hintsChanged_ = false;
    QPalette savedHintPalette_;
};
