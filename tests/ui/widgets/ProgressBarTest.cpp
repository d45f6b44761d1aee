/*
 * Tests the bar that counts up to a needed amount and the bar that follows its value over time.
 * The first is set outright with SetProgress or animated with CountUp, and its text, fill, marker,
 * events and callbacks are compared with the amounts given. The second just has its fields written
 * and catches up while frames are stepped, so its speed is bracketed by reading it shortly before
 * and shortly after it should arrive. One test reads the drawn pixels to see that the fill really
 * covers the left share.
 */
#include <gtest/gtest.h>

#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "support/engine/Pixels.h"
#include "support/engine/UiStage.h"
#include "ui/widgets/popups/ToolTips.h"
#include "ui/widgets/progress/ProgressBar.h"
#include "ui/widgets/progress/ProgressBar2.h"

namespace grix {
namespace {

using engine::FrameLoop::StepSeconds;

struct FillEvents : Tracked {
    std::vector<std::string> raised;

    explicit FillEvents(ProgressBar2& bar) {
        // Makes a handler for each event that appends the event's name. The handlers hold this
        // object's address, so it must not be moved while it is subscribed.
        auto record = [this](const char* name) { return [this, name] { raised.emplace_back(name); }; };
        bar.onStartFill.Subscribe(this, record("startFill"));
        bar.onStopFill.Subscribe(this, record("stopFill"));
        bar.onStartFillWillFillUp.Subscribe(this, record("startWillFillUp"));
        bar.onDidFillUp.Subscribe(this, record("didFillUp"));
        bar.onStartCountWhenFilled.Subscribe(this, record("startWhenFilled"));
        bar.onStopCountWhenFilled.Subscribe(this, record("stopWhenFilled"));
    }
};

class FillBar : public testing::Test {
protected:
    FillBar() : bar(stage.Get<ProgressBar2>(stage.ShowXml(R"(<FillBar name="Bar" size="400 30"/>)").Name())) {}

    const std::string& Text() const { return stage.Get<engine::Label>("Value").Text(); }
    float Fill() const { return stage.Get<engine::UiImage>("Fill").FillAmount(); }

    UiStage stage;
    ProgressBar2& bar;
};

TEST_F(FillBar, WritesItsAmountsAndFillsToTheirShare) {
    bar.SetProgress(12, 50, true, false);
    // With the last flag false the needed amount is written too; with it true just the amount is,
    // as in the cases below. The trailing space stands before the suffix, which is still empty
    // here.
    EXPECT_EQ(Text(), "12/50 ");
    EXPECT_FLOAT_EQ(Fill(), 0.24f);
    bar.SetProgress(2.5f, 50, true, true);
    // Halves go to the even neighbour: 2.5 is written as 2, and 3.5 further down as 4.
    EXPECT_EQ(Text(), "2 ");
    bar.SetSuffix("pts");
    bar.SetProgress(3.5f, 50, true, true);
    EXPECT_EQ(Text(), "4 pts");

    // A need of zero gives no share to divide by. The bar then counts as full, or as empty when it
    // counts down.
    bar.SetProgress(20, 0, false, false);
    EXPECT_FLOAT_EQ(Fill(), 1);
    bar.coutnDownInsteadOfUp = true;
    bar.SetProgress(20, 0, false, false);
    EXPECT_FLOAT_EQ(Fill(), 0);
}

TEST_F(FillBar, MovesItsMarkerToTheEndOfTheFill) {
    Node& marker = stage.Find("Marker");
    const Rect rect = stage.Get<engine::UiImage>("Fill").GetRect().LocalRect();
    bar.SetProgress(25, 50, false, false);
    // 25 of 50 is half, so the marker belongs half the fill's width from its left edge.
    EXPECT_NEAR(marker.LocalPosition().x, rect.x + rect.width / 2, 0.01);
}

TEST_F(FillBar, RaisesItsEventsAsItCounts) {
    struct Case {
        int from, to;
        std::vector<std::string> raised;
        int completions;
    };
    // The need is 50 in all cases. From 30 to 60 the count crosses it and completes once; from 60
    // to 80 it was already past it, and from 10 to 20 it never gets there, so neither completes.
    const Case cases[] = {
        {30, 60, {"startWillFillUp", "didFillUp"}, 1},
        {60, 80, {"startWhenFilled", "stopWhenFilled"}, 0},
        {10, 20, {"startFill", "stopFill"}, 0},
    };
    for (const Case& c : cases) {
        // The recorder is made anew for each case, so its list holds that case's events alone.
        FillEvents events(bar);
        int completions = 0;
        bool done = false;
        // Set directly, so that a case starts from its own count and not from where the last one
        // ended.
        bar.currentCount = c.from;
        bar.CountUp(c.to, 50, 0.5f, 0, [&] { ++completions; }, [&] { done = true; });
        StepSeconds(1);
        EXPECT_TRUE(done);
        EXPECT_EQ(events.raised, c.raised) << c.from << " to " << c.to;
        EXPECT_EQ(completions, c.completions);
        EXPECT_EQ(bar.currentCount, c.to);
        EXPECT_EQ(Text(), fmt::format("{}/50 ", c.to));
    }
}

// A bar counted while its screen is covered cannot run its count: it shows the count's end when it comes back, and
// tells of the end at once.
TEST_F(FillBar, CountedWhileHiddenShowsTheEndWhenItComesBack) {
    bar.SetProgress(30, 50, true, false);
    bar.currentCount = 30;
    bar.GetNode().SetActive(false);
    int completions = 0;
    bool done = false;
    bar.CountUp(40, 50, 0.5f, 0, [&] { ++completions; }, [&] { done = true; });
    // No frame has been stepped since the call, so the callback must have run inside CountUp.
    EXPECT_TRUE(done);
    EXPECT_EQ(completions, 0);
    // This count starts from the 40 reached above and passes the need of 50. The empty last
    // callback is allowed.
    bar.CountUp(55, 50, 0.5f, 0, [&] { ++completions; }, {});
    EXPECT_EQ(completions, 1) << "the count past the need completes it";
    EXPECT_EQ(bar.currentCount, 55);
    bar.GetNode().SetActive(true);
    StepSeconds(0.1f);
    EXPECT_EQ(Text(), "55/50 ");
    // 55 of 50 is more than the whole, but the fill stops at 1 while the text keeps the true
    // amount.
    EXPECT_FLOAT_EQ(Fill(), 1);
}

TEST_F(FillBar, DrawsItsFillOnTheLeftShare) {
    // A quarter is filled, so the samples at 0.2 and 0.3 lie closely on either side of its edge.
    bar.SetProgress(1, 4, true, false);
    StepSeconds(0.1f);
    const Rect bounds = stage.ScreenRect("Bar");
    const engine::Image shot = Pixels::Capture();
    // The fill is gold, the empty track is not: compare red against blue along the bar.
    auto isGold = [&](float share) {
        const engine::Color32 pixel = shot.GetPixel(static_cast<int>(bounds.x + bounds.width * share),
                                                    static_cast<int>(bounds.y + bounds.height * 0.3f));
        return pixel.r > pixel.b + 80;
    };
    EXPECT_TRUE(isGold(0.05f));
    EXPECT_TRUE(isGold(0.2f));
    EXPECT_FALSE(isGold(0.3f));
    EXPECT_FALSE(isGold(0.9f));
}

TEST(FollowingBar, RisesTwiceAsFastAsItFalls) {
    UiStage stage;
    stage.ShowXml(R"(<ProgressBar with="Image" name="Health" size="200 20" progressBar="#Fill" text="#Text">
                       <Image name="Fill" fill="Horizontal"/><Label name="Text"/></ProgressBar>)");
    auto& bar = stage.Get<ProgressBar>("Health");
    auto& text = stage.Get<engine::Label>("Text");

    bar.maxProgress = 10;
    bar.progress = 10;
    // The whole rise takes between 0.45 and 0.55 seconds, the whole fall further down between 0.9
    // and 1.05, which is what makes it half as fast.
    StepSeconds(0.45f);
    EXPECT_LT(bar.GetFraction(), 1);
    StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(bar.GetFraction(), 1);
    EXPECT_EQ(text.Text(), "10");

    bar.progress = 0;
    StepSeconds(0.9f);
    EXPECT_GT(bar.GetFraction(), 0);
    StepSeconds(0.15f);
    EXPECT_FLOAT_EQ(bar.GetFraction(), 0);
    EXPECT_EQ(text.Text(), "0");

    // Without a maximum the bar rises to full and hides its number, though progress is still 0.
    bar.maxProgress = 0;
    StepSeconds(1);
    EXPECT_FLOAT_EQ(bar.GetFraction(), 1);
    EXPECT_FALSE(text.IsEnabled());
}

TEST(FollowingBar, ATapExplainsItInItsTooltipAtItsHeight) {
    UiStage stage;
    stage.ShowXml(R"(<Node><ProgressBar with="Image" name="Gold" size="200 20" anchor="center" progressBar="#Fill"
                       toolTipWidget="#Tip" stringTerm="items/currency_gold/name"><Image name="Fill"/></ProgressBar>
                       <ToolTip name="Tip" anchor="top" width="200"/></Node>)");
    auto& tip = stage.Get<ToolTipWidget>("Tip");
    Node& tipNode = stage.Find("Tip");
    const Vector3 before = tipNode.Position();
    EXPECT_TRUE(stage.Find("Gold").CallMethod("OnPlayerInteraction"));
    EXPECT_EQ(tip.text->Text(), "Gold");
    EXPECT_TRUE(tip.toolTipGroup->IsActive());
    // The tooltip takes over the bar's height and keeps its own horizontal place.
    EXPECT_EQ(tipNode.Position().x, before.x);
    EXPECT_EQ(tipNode.Position().y, stage.Find("Gold").Position().y);
}

}  // namespace
}  // namespace grix
