/*
 * Runs the progress window without a loop of its own: the caller's position and step calls drive
 * it. Each of them goes through Update, which sets the meter, and ShowAndPump, which shows the
 * window if needed and pumps events, so that a click on Cancel can arrive. The result tells the
 * caller whether to go on. The window grows by a fixed height as meters and the Cancel button are
 * added.
 */
#include "app/common/progress_meter.h"

#include "app/common/meter_percent.h"
#include "ui_progress_meter.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <limits>

namespace {

constexpr int kCaptionAboveMeter = 16;
constexpr int kCancelMargin = 10;

qint32 Advance(qint32 position, qint32 count)
{
    // Adding in 64 bits and clamping makes the position stop at the limit: 2147483647 plus 1 stays
    // 2147483647 and does not wrap to a negative number.
    const qint64 sum = qint64{position} + count;
    return static_cast<qint32>(
        std::clamp<qint64>(sum, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

} // namespace

TProgressMeter::TProgressMeter(QWidget* owner, EventPump::Clock clock)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::ProgressMeter>()), pump_(std::move(clock))
{
    ui_->setupUi(this);
    setWindowModality(Qt::ApplicationModal);
    // Everything starts hidden, because the hidden state of a caption or of the button also
    // records that its height is not yet part of the window.
    for (QWidget* widget : {static_cast<QWidget*>(ui_->MeterCaption1), static_cast<QWidget*>(ui_->Meter1),
                            static_cast<QWidget*>(ui_->MeterCaption2), static_cast<QWidget*>(ui_->Meter2),
                            static_cast<QWidget*>(ui_->CancelBtn)}) {
        widget->hide();
    }
    connect(ui_->CancelBtn, &QPushButton::clicked, this, &TProgressMeter::CancelBtnClick);
    SetWindowHeight(kTitleHeight);
}

TProgressMeter::~TProgressMeter() = default;

void TProgressMeter::SetTitle(const QString& title)
{
    setWindowTitle(title);
}

void TProgressMeter::ShowMeter1(const QString& caption)
{
    ShowMeter(ui_->MeterCaption1, ui_->Meter1, caption);
}

void TProgressMeter::ShowMeter2(const QString& caption)
{
    ShowMeter(ui_->MeterCaption2, ui_->Meter2, caption);
}

void TProgressMeter::ShowMeter(QLabel* caption, QProgressBar* meter, const QString& text)
{
    // The height is added only the first time, so later calls just change the text. With both
    // meters and Cancel it goes from 50 to 104, 158 and 204.
    if (caption->isHidden())
        SetWindowHeight(height_ + kMeterHeight);
    // ShowStatus1 may have moved the caption down to the meter's own place, so it is put back
    // above the meter each time.
    caption->move(caption->x(), meter->y() - kCaptionAboveMeter);
    caption->setText(text);
    caption->show();
    meter->show();
}

bool TProgressMeter::ShowStatus1(const QString& text)
{
    // The status line uses the same row as the first meter, so the row's height is added only if
    // neither has been shown yet.
    if (ui_->MeterCaption1->isHidden())
        SetWindowHeight(height_ + kMeterHeight);
    ui_->Meter1->hide();
    ui_->MeterCaption1->move(ui_->MeterCaption1->x(), ui_->Meter1->y());
    ui_->MeterCaption1->setText(text);
    ui_->MeterCaption1->show();
    return ShowAndPump(ShowWhen::NotActive);
}

void TProgressMeter::ShowCancel(bool show)
{
    // True only when the state changes: showing a hidden button or hiding a shown one. A repeated
    // call leaves the height alone. isHidden also works while the window itself is not shown yet.
    if (show == ui_->CancelBtn->isHidden())
        SetWindowHeight(height_ + (show ? kCancelHeight : -kCancelHeight));
    ui_->CancelBtn->setVisible(show);
}

void TProgressMeter::SetWindowHeight(int height)
{
    height_ = height;
    setFixedSize(width(), height);
    // The button is held at the lower right corner, so it has to move with every change of height.
    ui_->CancelBtn->move(width() - ui_->CancelBtn->width() - kCancelMargin,
                         height - ui_->CancelBtn->height() - kCancelMargin);
}

bool TProgressMeter::SetPosition1(qint32 position)
{
    position1_ = position;
    return Update(ui_->Meter1, position1_, max1_, ShowWhen::NotActive);
}

bool TProgressMeter::Step1()
{
    return StepBy1(1);
}

bool TProgressMeter::StepBy1(qint32 count)
{
    position1_ = Advance(position1_, count);
    // A step only shows a hidden window, whereas SetPosition1 also raises one that is not active.
    return Update(ui_->Meter1, position1_, max1_, ShowWhen::Hidden);
}

bool TProgressMeter::SetPosition2(qint32 position)
{
    position2_ = position;
    return Update(ui_->Meter2, position2_, max2_, ShowWhen::Hidden);
}

bool TProgressMeter::Update(QProgressBar* meter, qint32 position, qint32 max, ShowWhen when)
{
    // Without a total the maximum is 0 and MeterPercent gives 100, so set the maximum before the
    // first position.
    meter->setValue(MeterPercent(position, max));
    return ShowAndPump(when);
}

bool TProgressMeter::ShowAndPump(ShowWhen when)
{
    // The window first appears here, with the first position, step or status call, and a window
    // hidden in between comes back the same way.
    if (isHidden()) {
        CentreOnScreen();
        show();
        raise();
        activateWindow();
    } else if (when == ShowWhen::NotActive && !isActiveWindow()) {
        // Brought back to the front, but the focus is not taken from another
        // program the user switched to: this runs once per item.
        raise();
    }
    return !Cancelled();
}

void TProgressMeter::CentreOnScreen()
{
    // The owner's screen is used, so the window opens where the user is working; without an owner
    // it is the primary screen.
    const QScreen* screen = parentWidget() != nullptr ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    QRect frame = geometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

bool TProgressMeter::Cancelled()
{
    // Pumping comes first, so a Cancel click that is waiting counts in this very call. Once set,
    // the flag stays set for the life of the window.
    pump_.Pump();
    return cancelled_;
}

int TProgressMeter::Percent1() const
{
    return ui_->Meter1->value();
}

int TProgressMeter::Percent2() const
{
    return ui_->Meter2->value();
}

QAbstractButton* TProgressMeter::CancelButton() const
{
    return ui_->CancelBtn;
}
