/*
 * Checks the percent calculation and the progress meter window. Work that runs in a loop reports a
 * position or a step; the call updates the percent, lets waiting events run if enough time has
 * passed, and returns false once the user has cancelled. The window's height follows the parts
 * shown in it. The meter can be given a clock function, so the interval is tested without real
 * waiting.
 */
#include "app/common/meter_percent.h"
#include "app/common/progress_meter.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <chrono>
#include <limits>

namespace {

using namespace std::chrono_literals;

TEST(MeterPercent, Table)
{
    struct Case {
        const char* name;
        std::int64_t position;
        std::int64_t total;
        int percent;
    };
    // With totals this large, a position times 100 no longer fits in 32 bits, so these cases need
    // 64-bit arithmetic.
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    for (const Case& c : {
             // A total of zero counts as finished, which also avoids a division by zero. Fractions
             // are cut off, so 199 of 200, or 99.5 percent, gives 99 and 100 appears only at the
             // total.
             Case{"no total", 5, 0, 100},
             Case{"no total, no position", 0, 0, 100},
             Case{"a quarter", 50, 200, 25},
             Case{"at the total", 200, 200, 100},
             Case{"past the total", 201, 200, 100},
             Case{"rounds down", 199, 200, 99},
             Case{"near 2^31", kMax - 1, kMax, 99},
             Case{"2^31 at half", kMax / 2, kMax, 49},
             Case{"negative position", -5, 100, 0},
         }) {
        EXPECT_EQ(MeterPercent(c.position, c.total), c.percent) << c.name;
    }
}

// A clock that moves only when a test changes it. The returned function holds a pointer to this
// object, so the object must outlive the meter that uses it.
struct FakeClock {
    std::chrono::steady_clock::time_point now{};
    EventPump::Clock Function()
    {
        return [this] { return now; };
    }
};

TEST(ProgressMeter, WindowGrowsPerMeterAndCancelButtonOnlyOnce)
{
    TProgressMeter meter(nullptr);
    // The empty window is 50 high, a meter adds 54 and the cancel button 46: 50 + 54 + 54 + 46 =
    // 204. Showing a part again, or hiding one that is not there, adds nothing.
    EXPECT_EQ(meter.WindowHeight(), 50);
    meter.ShowMeter1("Write Delimited File Progress");
    meter.ShowMeter1("again");
    EXPECT_EQ(meter.WindowHeight(), 104);
    meter.ShowCancel(false);
    EXPECT_EQ(meter.WindowHeight(), 104);
    meter.ShowMeter2("Records");
    meter.ShowCancel(true);
    meter.ShowCancel(true);
    EXPECT_EQ(meter.WindowHeight(), 204);
    EXPECT_EQ(meter.height(), 204);
    meter.ShowCancel(false);
    EXPECT_EQ(meter.WindowHeight(), 158);
}

TEST(ProgressMeter, AStatusLineTakesTheFirstMetersPlace)
{
    TProgressMeter meter(nullptr);
    meter.ShowCancel(true);
    EXPECT_TRUE(meter.ShowStatus1("(LZH) READ : 10 WRITTEN : 20"));
    EXPECT_TRUE(meter.isVisible());
    // The status line takes as much room as a meter, 50 + 46 + 54 = 150, and a second text reuses
    // the same line.
    EXPECT_EQ(meter.WindowHeight(), 150);
    EXPECT_TRUE(meter.ShowStatus1("done"));
    EXPECT_EQ(meter.WindowHeight(), 150);
    auto* caption = meter.findChild<QLabel*>("MeterCaption1");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), "done");
    EXPECT_FALSE(meter.findChild<QWidget*>("Meter1")->isVisible());
    meter.CancelBtnClick();
    EXPECT_FALSE(meter.ShowStatus1("stopped"));
}

TEST(ProgressMeter, PositionsDriveThePercentAndShowTheWindow)
{
    TProgressMeter meter(nullptr);
    meter.ShowMeter1("Progress");
    meter.SetMax1(200);
    // Setting up a meter does not show the window; the first position does.
    EXPECT_FALSE(meter.isVisible());
    EXPECT_TRUE(meter.SetPosition1(50));
    EXPECT_TRUE(meter.isVisible());
    // Centred on the screen, give or take the window frame.
    EXPECT_LE(
        (meter.geometry().center() - QGuiApplication::primaryScreen()->availableGeometry().center()).manhattanLength(),
        10);
    EXPECT_EQ(meter.Percent1(), 25);
    // 50 + 151 passes the total of 200. The position is kept as 201, and only the percent stops at
    // 100.
    EXPECT_TRUE(meter.StepBy1(151));
    EXPECT_EQ(meter.Position1(), 201);
    EXPECT_EQ(meter.Percent1(), 100);

    meter.SetMax2(0);
    meter.SetPosition2(3);
    EXPECT_EQ(meter.Percent2(), 100);

    meter.SetPosition1(std::numeric_limits<qint32>::max());
    // A step at the largest 32-bit value stays there; it does not wrap round to a negative
    // position.
    meter.Step1();
    EXPECT_EQ(meter.Position1(), std::numeric_limits<qint32>::max());
}

TEST(ProgressMeter, CancelIsStickyAndStepsStillAdvance)
{
    TProgressMeter meter(nullptr);
    meter.ShowMeter1("Progress");
    meter.SetMax1(10);
    meter.ShowCancel(true);
    EXPECT_TRUE(meter.Step1());
    QTest::mouseClick(meter.CancelButton(), Qt::LeftButton);
    // The result tells the caller to stop, yet the step still counts: the position goes from 1 to
    // 2, which is 20 percent of 10.
    EXPECT_FALSE(meter.Step1());
    EXPECT_EQ(meter.Position1(), 2);
    EXPECT_EQ(meter.Percent1(), 20);
    EXPECT_FALSE(meter.SetPosition1(5));
    EXPECT_TRUE(meter.Cancelled());
}

TEST(ProgressMeter, EventsRunAtMostOncePerInterval)
{
    FakeClock clock;
    TProgressMeter meter(nullptr, clock.Function());
    meter.SetMax1(100);
    meter.SetPosition1(1); // the first call always lets events run

    int ran = 0;
    // A queued call runs only when events are processed, so the counter shows whether the meter
    // let them run.
    const auto post = [&] {
        QMetaObject::invokeMethod(
            qApp, [&] { ++ran; }, Qt::QueuedConnection);
    };
    post();
    meter.Step1();
    // 49 ms after the last run is still too early; the 1 ms added below reaches the interval of 50
    // ms.
    clock.now += 49ms;
    meter.Step1();
    EXPECT_EQ(ran, 0);
    clock.now += 1ms;
    meter.Step1();
    EXPECT_EQ(ran, 1);
}

TEST(ProgressMeter, OtherWindowsTakeNoInputWhileItIsShown)
{
    QPushButton other("Start another operation");
    int clicks = 0;
    QObject::connect(&other, &QPushButton::clicked, [&] { ++clicks; });
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    // The click is sent to the native window and not straight to the button, since Qt blocks input
    // for a modal window on that path.
    const auto clickThroughTheWindowSystem = [&] {
        QTest::mouseClick(other.windowHandle(), Qt::LeftButton, {}, other.rect().center());
    };
    clickThroughTheWindowSystem();
    ASSERT_EQ(clicks, 1);
    {
        // The meter blocks the other window only while it exists; the end of this block lifts
        // that.
        TProgressMeter meter(&other);
        meter.ShowMeter1("Progress");
        meter.SetPosition1(1);
        clickThroughTheWindowSystem();
        EXPECT_EQ(clicks, 1);
    }
    clickThroughTheWindowSystem();
    EXPECT_EQ(clicks, 2);
}

} // namespace
