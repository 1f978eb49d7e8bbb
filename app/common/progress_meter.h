// The progress window that every long operation drives: a title, up to two
// meters with a caption line each, and an optional Cancel button. The work
// stays in the caller's loop; each position or step call updates the meter,
// shows the window, lets window events run and says whether to go on.
//
// While it is shown no other window of the program takes input: it is
// application-modal, but shown without a loop of its own.
#pragma once

#include "app/common/event_pump.h"

#include <QDialog>

#include <memory>

namespace Ui {
class ProgressMeter;
}

class QAbstractButton;
class QLabel;
class QProgressBar;

class TProgressMeter : public QDialog {
    Q_OBJECT

public:
    static constexpr int kTitleHeight = 50;
    static constexpr int kMeterHeight = 54;
    static constexpr int kCancelHeight = 46;

    explicit TProgressMeter(QWidget* owner, EventPump::Clock clock = {});
    ~TProgressMeter() override;

    void SetTitle(const QString& title);
    void ShowMeter1(const QString& caption);
    void ShowMeter2(const QString& caption);
    // The totals; 0 means none was given. The meters are not redrawn.
    void SetMax1(qint32 max) { max1_ = max; }
    void SetMax2(qint32 max) { max2_ = max; }
    void ShowCancel(bool show);
    // A line of text in the first meter's place, for work without a measure
    // of its own; shows the window and lets events run as a position call
    // does. False once Cancel was pressed.
    bool ShowStatus1(const QString& text);

    // Each returns false once Cancel was pressed.
    bool SetPosition1(qint32 position);
    bool Step1();
    bool StepBy1(qint32 count);
    bool SetPosition2(qint32 position);

    // Lets window events run, then tells whether Cancel was pressed.
    bool Cancelled();
    void CancelBtnClick() { cancelled_ = true; }

    qint32 Position1() const { return position1_; }
    qint32 Position2() const { return position2_; }
    int Percent1() const;
    int Percent2() const;
    int WindowHeight() const { return height_; }
    QAbstractButton* CancelButton() const;

private:
    enum class ShowWhen { NotActive, Hidden };

    void ShowMeter(QLabel* caption, QProgressBar* meter, const QString& text);
    bool Update(QProgressBar* meter, qint32 position, qint32 max, ShowWhen when);
    bool ShowAndPump(ShowWhen when);
    void SetWindowHeight(int height);
    void CentreOnScreen();

    std::unique_ptr<Ui::ProgressMeter> ui_;
    EventPump pump_;
    qint32 position1_ = 0;
    qint32 max1_ = 0;
    qint32 position2_ = 0;
    qint32 max2_ = 0;
    bool cancelled_ = false;
    int height_ = kTitleHeight;
};
