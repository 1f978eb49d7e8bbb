/*
 * Checks the link between a long calculation and its progress window. ProgressMeterSteps passes
 * the title, caption and steps to a TProgressMeter, and CalcInbreeding is given the steps object
 * so that a press of Cancel reaches it. To press at a known moment without a user, the pedigree
 * being read clicks the button itself.
 */
#include "app/reports/progress_meter_steps.h"
#include "reports/inbreeding_calculation.h"
#include "tests/reports/memory_pedigree.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>

namespace {

// A pedigree whose k-th read presses the progress window's Cancel, as a
// user would while the coefficient is worked out.
class CancellingPedigree : public reports_test::MemoryPedigree {
public:
    CancellingPedigree(TProgressMeter& meter, int pressAtRead) : meter_(meter), pressAtRead_(pressAtRead) {}
    ParentRead Parents(int32_t identifier, ParentLinks& links) override
    {
        // The count is raised before the comparison and so starts at 1: 3 presses just before the
        // third read is answered, and 0 doesn't press at all.
        if (++readCount_ == pressAtRead_)
            meter_.CancelButton()->click();
        return MemoryPedigree::Parents(identifier, links);
    }

private:
    TProgressMeter& meter_;
    int pressAtRead_;
    int readCount_ = 0;
};

// Full siblings mated for six generations: every level of the walk has
// ancestors to read.
void AddInbredLine(reports_test::MemoryPedigree& pedigree)
{
    for (int32_t generation = 0; generation < 6; ++generation) {
        // Generation 5 adds 51 and 52, the pair given to CalcInbreeding; older is then 40, so both
        // have 41 and 42 as parents.
        const int32_t sire = 10 * generation + 1;
        const int32_t dam = 10 * generation + 2;
        const int32_t older = generation == 0 ? 0 : 10 * (generation - 1);
        pedigree.Add(sire, older == 0 ? 0 : older + 1, older == 0 ? 0 : older + 2);
        pedigree.Add(dam, older == 0 ? 0 : older + 1, older == 0 ? 0 : older + 2);
    }
}

TEST(ProgressMeterSteps, TheMeterShowsTheCoreTitleAndCaption)
{
    TProgressMeter meter(nullptr);
    ProgressMeterSteps steps(meter);
    steps.ShowMeter("Line Breeding of Lonely", "Build Line Breeding List", 200);
    EXPECT_TRUE(meter.isVisible());
    EXPECT_EQ(meter.windowTitle(), "Line Breeding of Lonely");
    EXPECT_TRUE(meter.CancelButton()->isVisible());
    EXPECT_TRUE(steps.StepBy(50));
    // 50 steps of 200 make 25 percent.
    EXPECT_EQ(meter.Percent1(), 25);
}

TEST(ProgressMeterSteps, CancelPressedDuringTheWalkStopsTheCoefficientWithNoContributions)
{
    // The round with 0 is the comparison: the same pedigree, left alone, must yield contributions,
    // or their absence after Cancel would mean nothing.
    for (const int pressAt : {0, 3}) {
        SCOPED_TRACE(pressAt);
        TProgressMeter meter(nullptr);
        ProgressMeterSteps steps(meter);
        steps.ShowMeter("Line Breeding", "Build Line Breeding List", 1 << 15);
        CancellingPedigree pedigree(meter, pressAt);
        AddInbredLine(pedigree);
        InbreedingContributions contributions;
        const InbreedingResult result = CalcInbreeding(pedigree, {51, 52, {}, 15, &contributions, &steps});
        if (pressAt == 0) {
            EXPECT_EQ(result.status, InbreedingStatus::Ok);
            EXPECT_FALSE(contributions.empty());
        } else {
            EXPECT_EQ(result.status, InbreedingStatus::Cancelled);
            EXPECT_TRUE(contributions.empty());
        }
    }
}

} // namespace
