/*
 * Checks the progress widgets by showing them on a UiStage, driving their public calls and reading
 * the result back from nodes found by name. The SegmentedBar fixture turns the children under a
 * node into pairs of name and share of the track, so expected places don't depend on pixels. The
 * counting tests step frames by hand and record the events raised, since their order matters as
 * much as the final text. The sliced bar, the phase and the follower build their own stages from
 * markup.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/time/TimeManager.h"
#include "engine/device/DeviceClock.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "support/engine/UiStage.h"
#include "ui/widgets/progress/SegmentedProgressBar.h"
#include "ui/widgets/utils/TimeStringUtil.h"

namespace grix {
namespace {

using engine::FrameLoop::StepSeconds;

// stage has to stay declared above bar: members are initialised in that order, and bar is bound to
// a component that lives on the stage.
class SegmentedBar : public testing::Test {
protected:
    // The name of the node that ShowXml returns is what finds the component again, so the markup
    // needs no name of its own.
    SegmentedBar() : bar(stage.Get<SegmentedProgressBar>(stage.ShowXml(R"(<SegmentedBar size="600 30"/>)").Name())) {
        StepSeconds(0.02f);
    }

    // The rectangle of the Fill image is the measure for every share and marker position below,
    // not the 600 given as the bar's size.
    const Rect Track() const { return stage.Get<engine::UiImage>("Fill").GetRect().LocalRect(); }
    /// Where along the track each child of `root` sits, as a share of its width, with its name.
    std::vector<std::pair<std::string, float>> Placed(std::string_view root) const {
        std::vector<std::pair<std::string, float>> placed;
        for (Node* child : stage.Find(root).Children()) {
            // On a track that starts at -300 and is 600 wide, a child at -200 gives (-200 + 300) /
            // 600, a share of one sixth.
            placed.emplace_back(child->Name(), (child->LocalPosition().x - Track().x) / Track().width);
        }
        return placed;
    }
    static void ExpectPlaced(const std::vector<std::pair<std::string, float>>& placed,
                             const std::vector<std::pair<std::string, float>>& expected) {
        // A failed ASSERT leaves only this helper, not the test that called it. It has to come
        // first, as the loop indexes both lists by the size of placed.
        ASSERT_EQ(placed.size(), expected.size());
        for (size_t i = 0; i < placed.size(); ++i) {
            EXPECT_EQ(placed[i].first, expected[i].first) << i;
            EXPECT_NEAR(placed[i].second, expected[i].second, 1e-4) << i;
        }
    }
    const std::string& Text() const { return stage.Get<engine::Label>("Value").Text(); }

    UiStage stage;
    SegmentedProgressBar& bar;
};

TEST_F(SegmentedBar, DividesSegmentsOfGivenSizesAndMarksThoseNotYetReached) {
    // Dividers stand at the running sums 10 and 30 of a total of 60. The end of the last segment
    // gets none.
    bar.Init(std::vector{10, 20, 30});
    ExpectPlaced(Placed("Dividers"), {{"Divider", 10 / 60.f}, {"Divider", 30 / 60.f}});

    // 15 lies in the segment from 10 to 30, so only the one from 30 to 60 is still unreached, and
    // its mark sits at its middle, 45.
    bar.SetProgressIfNecessary(15, 60, true);
    ExpectPlaced(Placed("Dividers"), {{"Divider", 10 / 60.f}, {"Divider", 30 / 60.f}, {"EmptySegment", 45 / 60.f}});
    EXPECT_EQ(Text(), "15/60");

    // At 5 the middle segment is unreached too and gets a mark at 20. The mark at 45 is kept and
    // the new one is added behind it, so the children are in order of creation, not of place.
    bar.SetProgressIfNecessary(5, 60, false);
    ExpectPlaced(
        Placed("Dividers"),
        {{"Divider", 10 / 60.f}, {"Divider", 30 / 60.f}, {"EmptySegment", 45 / 60.f}, {"EmptySegment", 20 / 60.f}});
    // In the same order of creation, 1 belongs to the segment that starts at the second divider
    // and 0 to the one that starts at the first.
    EXPECT_EQ(bar.EmptySegmentsSpawnedAtDeltas(), (std::vector{1, 0}));

    // Initialising again rebuilds every divider, even when the count of children would happen to fit.
    bar.Init(std::vector{30, 30, 30, 30, 30, 30});
    // Six segments of 30 make 180, with five inner borders a sixth apart. The marks for unreached
    // segments are gone along with the old dividers.
    ExpectPlaced(
        Placed("Dividers"),
        {{"Divider", 1 / 6.f}, {"Divider", 2 / 6.f}, {"Divider", 3 / 6.f}, {"Divider", 4 / 6.f}, {"Divider", 5 / 6.f}});
    EXPECT_TRUE(bar.EmptySegmentsSpawnedAtDeltas().empty());
}

// A screen shown again sets the same segments: its dividers stay, so that the tree under the screen is unchanged.
TEST_F(SegmentedBar, KeepsItsDividersForTheSameSegments) {
    bar.Init(std::vector{10, 20, 30});
    // This is a copy of the node pointers, so the comparison after the second Init is of identity:
    // new nodes at the same places would not pass for the old ones.
    const std::vector<Node*> made = stage.Find("Dividers").Children();

    bar.Init(std::vector{10, 20, 30});
    EXPECT_EQ(stage.Find("Dividers").Children(), made);
    ExpectPlaced(Placed("Dividers"), {{"Divider", 10 / 60.f}, {"Divider", 30 / 60.f}});

    // The same sizes in another order have the same count and the same total, yet their borders
    // are at 30 and 50, so neither number may decide whether the dividers are kept.
    bar.Init(std::vector{30, 20, 10});
    ExpectPlaced(Placed("Dividers"), {{"Divider", 30 / 60.f}, {"Divider", 50 / 60.f}});

    // Equal segments in between, as many dividers as the same segments would have: those are made anew.
    bar.Init(2);
    // Equal segments must make the bar forget the sizes it was given before, or the next call
    // would take its dividers for the ones already there.
    bar.Init(std::vector{30, 20, 10});
    ExpectPlaced(Placed("Dividers"), {{"Divider", 30 / 60.f}, {"Divider", 50 / 60.f}});
}

// A popup sets its bar before the layout has given it its width: the dividers follow the width it then gets, where
// they stayed where the first width put them and ran out past the bar's end.
TEST_F(SegmentedBar, PlacesItsDividersAgainWhenTheBarGetsAnotherWidth) {
    bar.Init(4);
    bar.SetProgressIfNecessary(1, 4, true);
    // Halves the width of the bar without another Init, so whatever moves the dividers has to
    // happen within the frame stepped next.
    bar.GetNode().GetRect().SetSizeDelta({300, 30});
    StepSeconds(0.02f);
    // The shares below are taken from the current track, so it must have its new width before they
    // mean anything.
    ASSERT_LT(Track().width, 300.f);
    // Equal segments start with an InvisibleDivider at 0, so there are as many children as
    // segments. Progress 1 of 4 adds no EmptySegment here, unlike segments of given sizes.
    ExpectPlaced(Placed("Dividers"),
                 {{"InvisibleDivider", 0}, {"Divider", 0.25f}, {"Divider", 0.5f}, {"Divider", 0.75f}});
}

TEST_F(SegmentedBar, DividesEqualSegmentsWithLargeDividersAndAlternatingStretches) {
    // Set before Init on purpose: this preview would fill Blink to 2/5, and the check below shows
    // that Init takes it back to 0.
    bar.SetNextProgress(2, 5);
    bar.Init(4);
    ExpectPlaced(Placed("Dividers"),
                 {{"InvisibleDivider", 0}, {"Divider", 0.25f}, {"Divider", 0.5f}, {"Divider", 0.75f}});
    EXPECT_FLOAT_EQ(stage.Get<engine::UiImage>("Blink").FillAmount(), 0);

    // The list names borders counted in segments: 2 of 4 is the share 0.5, where a LargeDivider
    // takes the place of the plain one.
    bar.InitWithLargeDividers(4, {2});
    ExpectPlaced(Placed("Dividers"),
                 {{"InvisibleDivider", 0}, {"Divider", 0.25f}, {"LargeDivider", 0.5f}, {"Divider", 0.75f}});

    struct Case {
        std::vector<int> steps;
        std::vector<std::pair<float, float>> stretches;
    };
    // A stretch begins at the second step and at every other one after it, and ends at the step
    // that follows or else at 10. So 2, 4, 7, 9 gives 4 to 7 and 9 to 10, and nothing is drawn for
    // 0 to 2.
    const Case cases[] = {
        {{2, 4, 7}, {{4, 7}}},
        {{2, 4, 7, 9}, {{4, 7}, {9, 10}}},
        {{2, 4}, {{4, 10}}},
    };
    for (const Case& c : cases) {
        bar.InitWithLargeSegments(10, c.steps);
        const std::vector<Node*> backgrounds = stage.Find("Backgrounds").Children();
        // The loop reads c.stretches by the index of a background, so a surplus background must
        // end the test here.
        ASSERT_EQ(backgrounds.size(), c.stretches.size());
        for (size_t i = 0; i < backgrounds.size(); ++i) {
            const auto [from, to] = c.stretches[i];
            // A background's position is its left edge, so it is compared with the start of the
            // stretch and not with its middle.
            EXPECT_NEAR((backgrounds[i]->LocalPosition().x - Track().x) / Track().width, from / 10, 1e-4);
            // The stretch from 4 to 7 covers three of ten segments, which is 0.3 of the track.
            EXPECT_NEAR(backgrounds[i]->GetRect().SizeDelta().x, (to - from) / 10 * Track().width, 1e-3);
        }
        EXPECT_EQ(Placed("Dividers").size(), 10u);
    }
}

TEST_F(SegmentedBar, FillsPreviewsAndPlacesFromEitherEnd) {
    bar.SetProgress(15, 60, true);
    EXPECT_FLOAT_EQ(stage.Get<engine::UiImage>("Fill").FillAmount(), 0.25f);
    EXPECT_NEAR(stage.Find("Marker").LocalPosition().x, Track().x + Track().width / 4, 1e-3);
    // The text drops the fraction instead of rounding it up: 2.5 shows as 2.
    bar.SetProgress(2.5f, 60, true);
    EXPECT_EQ(Text(), "2/60");

    // 5.4 of 5 would be 1.08, and the preview is held at a full bar.
    bar.SetNextProgress(5.4f, 5);
    EXPECT_FLOAT_EQ(stage.Get<engine::UiImage>("Blink").FillAmount(), 1);
    bar.SetNextProgress(2, 5);
    EXPECT_FLOAT_EQ(stage.Get<engine::UiImage>("Blink").FillAmount(), 0.4f);

    // With the image filling from its other end, a quarter of progress is a fill amount of 1 -
    // 0.25.
    stage.Get<engine::UiImage>("Fill").SetFill(engine::FillMethod::Horizontal, true);
    bar.SetProgress(15, 60, false);
    EXPECT_FLOAT_EQ(stage.Get<engine::UiImage>("Fill").FillAmount(), 0.75f);

    // Counting down puts zero progress at the far end of the track. The fill direction changed
    // above is still in force here.
    bar.countDownInsteadOfUp = true;
    bar.SetProgress(0, 60, false);
    EXPECT_NEAR(stage.Find("Marker").LocalPosition().x, Track().x + Track().width, 1e-3);

    // Gives the bar dividers first, as the check that none are left would otherwise prove nothing.
    bar.Init(4);
    bar.SetUnknownProgress();
    EXPECT_EQ(Text(), "?/?");
    EXPECT_FLOAT_EQ(stage.Get<engine::UiImage>("Fill").FillAmount(), 1);
    EXPECT_TRUE(Placed("Dividers").empty());
}

TEST_F(SegmentedBar, CountsWithinALevelOnTheWholeBar) {
    struct Case {
        int from, to;
        std::vector<std::string> raised;
        int completions;
    };
    // The value 50 passed to CountUp decides the events: 30 to 60 crosses it and fills up once, 60
    // to 80 starts beyond it and raises nothing, and 10 to 20 stays below. A count from 20 to 20
    // still raises its start and its stop.
    const Case cases[] = {
        {30, 60, {"startWillFillUp", "didFillUp"}, 1},
        {60, 80, {}, 0},
        {10, 20, {"startFill", "stopFill"}, 0},
        {20, 20, {"startFill", "stopFill"}, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> raised;
        // The handlers write to this pass's raised by reference. The listener is declared after it
        // and so is destroyed before it, and each pass needs a listener of its own.
        Tracked listener;
        bar.onStartFill.Subscribe(&listener, [&] { raised.emplace_back("startFill"); });
        bar.onStopFill.Subscribe(&listener, [&] { raised.emplace_back("stopFill"); });
        bar.onStartFillWillFillUp.Subscribe(&listener, [&] { raised.emplace_back("startWillFillUp"); });
        bar.onDidFillUp.Subscribe(&listener, [&] { raised.emplace_back("didFillUp"); });
        int completions = 0;
        bool done = false;
        bar.CountUp(c.from, c.to, 50, 100, 200, [&] { ++completions; }, [&] { done = true; }, 0.5f, 0, true);
        // One second outlasts the 0.5 given to CountUp, so the count has ended and its callbacks
        // have run before the locals they refer to go away.
        StepSeconds(1);
        EXPECT_TRUE(done) << c.from << " to " << c.to;
        EXPECT_EQ(raised, c.raised) << c.from << " to " << c.to;
        EXPECT_EQ(completions, c.completions);
        // The 100 is added to the value counted: 30 to 60 ends as 160/200.
        EXPECT_EQ(Text(), std::to_string(100 + c.to) + "/200");
    }
}

TEST_F(SegmentedBar, CountsOnceAtATimeAndTheValueGivenLastStands) {
    enum class Then { CountsAgain, SetsAtOnce, ShowsUnknown };
    for (const Then then : {Then::CountsAgain, Then::SetsAtOnce, Then::ShowsUnknown}) {
        SCOPED_TRACE(static_cast<int>(then));
        // Takes the bar back to a known start, as the pass before left it at another value or at
        // unknown.
        bar.SetProgress(0, 200, true);
        std::vector<std::string> raised;
        Tracked listener;
        bar.onStartFill.Subscribe(&listener, [&] { raised.emplace_back("startFill"); });
        bar.onStopFill.Subscribe(&listener, [&] { raised.emplace_back("stopFill"); });
        bool firstDone = false;
        bar.CountUp(0, 100, 150, 0, 200, {}, [&] { firstDone = true; }, 1, 0, true);
        StepSeconds(0.4f);
        const std::string midway = Text();
        // Proves that the first count is really under way. Were it not started or already over,
        // the rest would test no interruption.
        ASSERT_NE(midway, "0/200");
        ASSERT_NE(midway, "100/200");

        bool secondDone = false;
        std::string expected;
        switch (then) {
            case Then::CountsAgain:
                // Counts downwards while the first count was rising towards 100, so a single frame
                // written by the first one would break the falling order checked below.
                bar.CountUp(30, 10, 150, 0, 200, {}, [&] { secondDone = true; }, 1, 0, true);
                expected = "10/200";
                break;
            case Then::SetsAtOnce:
                bar.SetProgress(150, 200, true);
                expected = "150/200";
                break;
            case Then::ShowsUnknown:
                bar.SetUnknownProgress();
                expected = "?/?";
                break;
        }
        // The count that was cut short writes nothing more: no frame goes back to its values.
        std::vector<std::string> shown;
        for (int frame = 0; frame < 90; ++frame) {
            engine::FrameLoop::Step();
            // Keeps a text only when it differs from the last one kept. The test for empty has to
            // come first, as back() needs an element.
            if (shown.empty() || shown.back() != Text()) {
                shown.push_back(Text());
            }
        }
        EXPECT_EQ(Text(), expected);
        // A count cut short never reports that it is done, so a caller waiting for that callback
        // must not rely on it after giving the bar another value.
        EXPECT_FALSE(firstDone);
        EXPECT_EQ(secondDone, then == Then::CountsAgain);
        EXPECT_FALSE(bar.IsCounting());
        if (then == Then::CountsAgain) {
            for (size_t i = 1; i < shown.size(); ++i) {
                // stoi stops at the slash, so 27/200 is read as 27.
                EXPECT_LT(std::stoi(shown[i]), std::stoi(shown[i - 1])) << shown[i - 1] << " then " << shown[i];
            }
            // The interruption itself raises stopFill for the first count before the second one
            // starts, so starts and stops stay paired.
            EXPECT_EQ(raised, (std::vector<std::string>{"startFill", "stopFill", "startFill", "stopFill"}));
        } else {
            // The new value shows from the first frame on and nothing else ever appears. The
            // stopFill below comes from the cut, with no new start after it.
            EXPECT_EQ(shown, std::vector<std::string>{expected});
            EXPECT_EQ(raised, (std::vector<std::string>{"startFill", "stopFill"}));
        }
    }
}

TEST(SlicedBar, FillsItsCapsInProportionToTheirWidths) {
    UiStage stage;
    stage.ShowXml(R"(<SlicedProgressBar with="Row" name="Bar" size="100 20" leftImage="#L" middleImage="#M"
                       rightImage="#R"><Image name="L" width="10"/><Image name="M" width="80"/>
                       <Image name="R" width="10"/></SlicedProgressBar>)");
    // The fill is shared out by the widths of the three images, so they get a frame of layout
    // first.
    StepSeconds(0.02f);
    auto& bar = stage.Get<SlicedProgressBar>("Bar");
    const auto fills = [&] {
        return std::vector{stage.Get<engine::UiImage>("L").FillAmount(), stage.Get<engine::UiImage>("M").FillAmount(),
                           stage.Get<engine::UiImage>("R").FillAmount()};
    };
    // Half of 100 is 50: the left cap takes its 10, the middle gets 40 of 80, and nothing remains
    // for the right cap.
    bar.SetFill(0.5f);
    EXPECT_EQ(fills(), (std::vector{1.f, 0.5f, 0.f}));
    // Of 95, the left and middle images take 90, which leaves 5 of the right cap's 10.
    bar.SetFill(0.95f);
    EXPECT_EQ(fills()[0], 1);
    EXPECT_EQ(fills()[1], 1);
    EXPECT_NEAR(fills()[2], 0.5f, 1e-5);
}

TEST(ProgressBarPhase, NamesThePhaseAndCountsDownToItsOpening) {
    UiStage stage;
    stage.ShowXml(R"(<ProgressBarPhase name="Phase" lockedGroup="#Locked" unlockNextGroup="#Next" header="#Header"
                       unlockText="#Unlock" spinner="#Spinner" chestViewHolder="#Chest"
                       lastChestViewHolder="#LastChest"><Node name="Locked"/><Node name="Next"/>
                       <Label name="Header"/><Label name="Unlock"/><Node name="Spinner" active="false"/>
                       <BlueprintPlaceholderUtil name="Chest"/><BlueprintPlaceholderUtil name="LastChest"/>
                       </ProgressBarPhase>)");
    auto& phase = stage.Get<ProgressBarPhase>("Phase");
    engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
    // Device and server time are made equal, so the time left is exactly the three hours from
    // 12:00 to 15:00.
    TimeManager::SetServerTime(engine::DeviceClock::UtcNow(), engine::DeviceClock::UtcNow());

    // The index counts from 0 and the header from 1.
    phase.Setup(0, ProgressBarPhase::PhaseState::OpensNext, DateTime(2030, 5, 1, 15, 0, 0), false);
    EXPECT_EQ(stage.Get<engine::Label>("Header").Text(), "Phase 1");
    EXPECT_FALSE(stage.Find("Locked").IsActive());
    EXPECT_TRUE(stage.Find("Next").IsActive());
    EXPECT_FALSE(stage.Find("Spinner").IsActive());
    EXPECT_TRUE(stage.Find("Chest").IsActive());
    EXPECT_FALSE(stage.Find("LastChest").IsActive()) << "an empty holder would stand under the phase's chest";
    const std::string threeHours = stage.Get<engine::Label>("Unlock").Text();
    // Only the digit is looked for, which leaves the wording of the time free to change.
    EXPECT_NE(threeHours.find('3'), std::string::npos) << threeHours;

    // The same phase is set up a second time with the opposite of nearly everything, so each node
    // has to be switched both ways. The opening at 11:00 is already past, and the text shows zero
    // time left, not a negative one.
    phase.Setup(2, ProgressBarPhase::PhaseState::Closed, DateTime(2030, 5, 1, 11, 0, 0), true);
    EXPECT_EQ(stage.Get<engine::Label>("Header").Text(), "Phase 3");
    EXPECT_TRUE(stage.Find("Locked").IsActive());
    EXPECT_TRUE(stage.Find("Spinner").IsActive());
    EXPECT_FALSE(stage.Find("Chest").IsActive());
    EXPECT_TRUE(stage.Find("LastChest").IsActive());
    EXPECT_EQ(stage.Get<engine::Label>("Unlock").Text(), TimeStringUtil::GetPrimaryTimeLeft(TimeSpan::Zero()));
}

TEST(FollowProgress, FollowsTheBarAndStopsAtItsEnd) {
    UiStage stage;
    stage.ShowXml(R"(<FollowProgress name="Follow" size="300 40" progressBarRect="#Bar" movingArrow="#Arrow"
                       movingContent="#Content"><Node name="Bar" size="200 10"><Node name="Start" at="-100 0"/>
                       <Node name="End" at="100 0"/></Node><Node name="Arrow" size="10 10"/>
                       <Node name="Content" size="40 20"/></FollowProgress>)");
    StepSeconds(0.02f);
    auto& follow = stage.Get<FollowProgress>("Follow");
    const float start = stage.Find("Start").Position().x;
    const float end = stage.Find("End").Position().x;
    // Taken before any update, since the follower may move its nodes along x only.
    const float y = stage.Find("Arrow").Position().y;

    struct Case {
        float completion, x;
    };
    // Completion is capped at the end but not at the start: 1.3 stops at End, while -0.2 goes a
    // fifth of the length before Start.
    for (const Case& c : {Case{0.5f, 0.5f}, Case{1.3f, 1}, Case{-0.2f, -0.2f}}) {
        follow.UpdatePosition(c.completion);
        EXPECT_NEAR(stage.Find("Arrow").Position().x, start + c.x * (end - start), 1e-3) << c.completion;
        EXPECT_NEAR(stage.Find("Content").Position().x, start + c.x * (end - start), 1e-3) << c.completion;
        EXPECT_FLOAT_EQ(stage.Find("Arrow").Position().y, y);
    }
}

}  // namespace
}  // namespace grix
