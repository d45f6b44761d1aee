/*
 * Tests a progress bar that runs through several levels, each with a reward or none. The fixture
 * creates the element from a line of XML, gives it three levels of 100 points and reads the
 * results back from its labels and nodes. ShowProgress sets a state at once, while ShowChange
 * starts from a given state, reports claims through callbacks and returns a function that tells
 * when the display has finished. Time passes only through StepSeconds, so the tests can stop in
 * the middle of a count.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/loot/Reward.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/postgame/screens/LevelProgressElement.h"
#include "support/engine/UiStage.h"

namespace grix {
namespace {

using engine::FrameLoop::StepSeconds;

class MultiLevelProgress : public testing::Test {
protected:
    MultiLevelProgress()
        : element(stage.Get<LevelProgressElement>(stage.ShowXml(R"(<MultiLevelProgress name="Track"/>)").Name())) {
        // The middle level has nothing left to give.
        element.Init({std::make_shared<Reward>(), nullptr, std::make_shared<Reward>()}, {100, 100, 100});
    }

    // The figure on its own, without the goal that OnBar adds after the slash.
    std::string Number() const { return stage.Get<engine::Label>("Progress").Text(); }
    std::string OnBar() const {
        const Node& value =
            Required(stage.Find("ValuePlate").FindDescendant("Value"), "the bar's plate has its figure");
        return Required(value.GetComponent<engine::Label>(), "the bar's figure is a label").Text();
    }
    bool ShowsReward() const { return stage.Find("Reward").IsActive(); }
    bool ShowsClaimed() const { return stage.Find("Claimed").IsActive(); }
    // Counts every label under the node, including any that the layout brings along. The tests
    // therefore compare with a count taken beforehand.
    int PopUps() const { return static_cast<int>(stage.Find("Texts").GetComponentsInChildren<engine::Label>().size()); }

    // Must stay above element: members are initialized in the order of their declaration, and the
    // reference is taken from this stage.
    UiStage stage;
    LevelProgressElement& element;
    MultiLevelProgressionModel track{{100, 100, 100}};
};

TEST_F(MultiLevelProgress, ShowsTheTotalOrTheLevelsShareAndTheRewardOfTheLevel) {
    // The pair is the points within the level, then the level counted from 0. 40 on level 1 make
    // 100 + 40 = 140 in total, against the 200 at which level 1 ends. That level was given no
    // reward, so it shows as claimed.
    element.ShowProgress({40, 1}, track, "test");
    EXPECT_EQ(Number(), "140");
    EXPECT_EQ(OnBar(), "140/200");
    EXPECT_FALSE(ShowsReward());
    EXPECT_TRUE(ShowsClaimed());

    // From here the figures concern the level alone: 40 of its own 100, where the total would be
    // 240.
    element.showProgressionOnLevel = true;
    element.ShowProgress({40, 2}, track, "test");
    EXPECT_EQ(Number(), "40");
    EXPECT_EQ(OnBar(), "40/100");
    EXPECT_TRUE(ShowsReward());
    EXPECT_FALSE(ShowsClaimed());
}

TEST_F(MultiLevelProgress, CountsAGainLevelByLevelAndPausesBetweenThem) {
    element.ShowProgress({80, 0}, track, "test");
    const int labels = PopUps();
    int claims = 0;
    // 80 and 50 more cross a border: 20 fill level 0 and 30 go to level 1, 130 in total. The
    // progress is claimed during the call itself, before the bar has moved.
    auto done = element.ShowChange({{80, 0}, 50, false}, track, [&](const LevelProgression&) { ++claims; }, {}, "test");
    EXPECT_EQ(claims, 1);
    EXPECT_EQ(PopUps(), labels + 1) << "the gain pops up at the bar";
    EXPECT_FALSE(done());

    // The pop-up pause, then 20 at 50 a second fill the first level.
    StepSeconds(element.setup.timeBetweenProgressChangeTextPopupAndProgressChange + 0.45f);
    // 20 points at 50 a second take 0.4 seconds, and the 0.45 leaves a small margin. The bar now
    // rests on the full first level.
    EXPECT_EQ(Number(), "100");
    EXPECT_TRUE(ShowsReward()) << "the next level's reward waits for the pause between levels";
    StepSeconds(element.setup.timeBetweenLevels);
    EXPECT_TRUE(ShowsClaimed());
    EXPECT_FALSE(done());

    // The remaining 30 points need 0.6 seconds, well within these 2.
    StepSeconds(2);
    EXPECT_TRUE(done());
    EXPECT_EQ(Number(), "130");
    EXPECT_EQ(OnBar(), "130/200");
}

TEST_F(MultiLevelProgress, ALossJumpsAtOnceAndALevelUpRewardIsClaimedAtTheEnd) {
    element.ShowProgress({80, 0}, track, "test");
    int progressClaims = 0;
    int rewardClaims = 0;
    auto done = element.ShowChange(
        {{80, 0}, -3, true}, track, [&](const LevelProgression&) { ++progressClaims; },
        [&](const LevelProgression& claimed) {
            EXPECT_EQ(claimed.unclaimedProgress, -3);
            ++rewardClaims;
        },
        "test");
    // No time has passed since the call: 80 - 3 = 77 stands there at once, and both callbacks have
    // already run.
    EXPECT_EQ(Number(), "77");
    EXPECT_EQ(progressClaims, 1);
    EXPECT_EQ(rewardClaims, 1);
    EXPECT_FALSE(done()) << "busy for a frame";
    StepSeconds(0.1f);
    EXPECT_TRUE(done());

    // No change means nothing to wait for: the returned function is true right away, without the
    // busy frame of a loss, and empty callbacks are accepted.
    auto nothing = element.ShowChange({{77, 0}, 0, false}, track, {}, {}, "test");
    EXPECT_TRUE(nothing());
}

TEST_F(MultiLevelProgress, ItsPopUpsGoWhenItIsDisabled) {
    const int labels = PopUps();
    element.ShowTotalChange(5);
    EXPECT_EQ(PopUps(), labels + 1);
    // A change of 0 adds no label, so the count stays where the 5 left it.
    element.ShowTotalChange(0);
    EXPECT_EQ(PopUps(), labels + 1);
    element.GetNode().SetActive(false);
    // Switched on again before the count, so that the labels must really be gone and not just
    // hidden with their parent.
    element.GetNode().SetActive(true);
    StepSeconds(0.1f);
    EXPECT_EQ(PopUps(), labels);
}

}  // namespace
}  // namespace grix
