// What the name browser and the offspring browser share: a list that shows
// one page of a long sequence and slides it over the sequence, fetching one
// neighbour at a time. The page buttons, Page Up and Page Down, Up on the
// first line, Down on the last and the wheel slide it; a double click and F10
// press OK; the copy key copies the selected line.
#pragma once

#include "app/common/form_dialog.h"
#include "app/record_editor/sliding_window.h"

#include <optional>

class ProgramSettings;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class BrowseListDialog : public FormDialog {
    Q_OBJECT

public:
    ~BrowseListDialog() override;

protected:
    // The controls of the form file.
    struct Controls {
        QListWidget* list;
        QPushButton* pageUp;
        QPushButton* pageDown;
        QPushButton* ok;
        QPushButton* cancel;
        QPushButton* help;
    };

    BrowseListDialog(ProgramSettings& options, QWidget* owner);
    // After the form file is set up: connects the controls and takes the
    // form's defaults.
    void Bind(const Controls& controls);

    enum class BrowseResult { Empty, Chosen, Cancelled };
    // Counts the sequence. When it holds entries, fills the first page from
    // `start` and shows the form; Chosen when it was closed with OK on a line.
    BrowseResult Browse(BrowseSequence& sequence, const BrowseEntry& start);
    // The selected line; its data (Qt::UserRole) is the entry's identifier.
    QListWidgetItem* SelectedItem() const;

    void FormActivate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The lines of the list's height in the form's font.
    int PageSize();
    void ShowPage();
    void PageUpBtnClick();
    void PageDnBtnClick();
    // Up on the first line or Down on the last slides the page (a negative
    // step goes up); a wheel turn does the same for each notch.
    void StepLine(int step);
    void CopySelectedLine();
    bool KeyDown(QObject* watched, const QKeyEvent& key);

    ProgramSettings& options_;
    Controls controls_{};
    std::optional<SlidingWindow> window_;
    int wheelDelta_ = 0; // of a turn not yet a whole notch
};
