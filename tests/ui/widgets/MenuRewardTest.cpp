/*
 * Checks the timing and the node count of the reward fly-in, from ShowReward to the clearing of
 * its icons. The fixture swaps the template's setup and timings for its own, which the reward
 * reads through pointers, so a test can change a value and see it take effect at once.
 */
#include <gtest/gtest.h>

#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "support/engine/UiStage.h"
#include "ui/widgets/animation/MenuReward.h"

namespace grix {
namespace {

using engine::FrameLoop::StepSeconds;

/// A fly-in on a stage, from the top bar's template, with timings that a test sets.
class MenuRewardTest : public testing::Test {
protected:
    MenuRewardTest() : reward(*stage.Show("ui/topbar/reward.xml").GetComponent<MenuReward>()) {
        // The blueprints are copied out of the template's setup first, since reward.setup is
        // pointed at the fixture's own below.
        setup.effectBlueprint = reward.setup->effectBlueprint;
        setup.rewardIconBlueprint = reward.setup->rewardIconBlueprint;
        setup.rewardTextBlueprint = reward.setup->rewardTextBlueprint;
        setup.iconCount = 5;
        animation.spawnDuration = 0.3f;
        animation.timeBetweenSpawn = 0.05f;
        animation.moveDelay = 0.2f;
        animation.moveDuration = 0.5f;
        animation.timeBetweenMove = 0.1f;
        reward.setup = &setup;
        reward.animation = &animation;
    }

    int Shown() const { return reward.iconContainer->ChildCount(); }

    UiStage stage;
    MenuReward& reward;
    MenuRewardSetup setup;
    MenuRewardAnimationSetup animation;
};

TEST_F(MenuRewardTest, TellsItsOwnerWhenAndHowLongToCountUp) {
    // With the fixture's timings this is 0.3 + 5 * 0.05 + 0.2 + 0.5.
    EXPECT_FLOAT_EQ(reward.GetCountupDelay(), 1.25f);
    // Five icons arriving 0.1 apart give 0.5.
    EXPECT_FLOAT_EQ(reward.GetCountupDuration(), 0.5f);
    animation.timeBetweenMove = 0;
    // Without a gap between the moves the product is zero, and a small positive duration is
    // returned in its place.
    EXPECT_FLOAT_EQ(reward.GetCountupDuration(), 0.01f);
}

TEST_F(MenuRewardTest, StartsTheCountUpOnceTheIconsHaveFlownAndThenClearsUp) {
    bool countingUp = false;
    reward.ShowReward(Vector3(0), "", 100, 0, [&] { countingUp = true; });
    EXPECT_TRUE(reward.IsShowingReward());
    EXPECT_EQ(Shown(), 5) << "the effect and four icons, and no text";

    // The two steps end 0.2 before and 0.2 after the delay of 1.25, so the callback has to fall
    // between them.
    StepSeconds(reward.GetCountupDelay() - 0.2f);
    EXPECT_FALSE(countingUp);
    StepSeconds(0.4f);
    EXPECT_TRUE(countingUp);

    StepSeconds(5);
    EXPECT_FALSE(reward.IsShowingReward());
    EXPECT_EQ(Shown(), 0);
}

TEST_F(MenuRewardTest, ALoneIconIsTheEffectAndKeepsItsSize) {
    setup.iconCount = 1;
    reward.ShowReward(Vector3(0), "XP + 5", 5, 0);
    ASSERT_EQ(Shown(), 2) << "the effect and the text";
    const Vector3 scale = reward.iconContainer->Children().front()->LocalScale();

    // The whole spawn time passes, so a scale animation on the effect would show here.
    StepSeconds(animation.spawnDuration);
    EXPECT_EQ(reward.iconContainer->Children().front()->LocalScale(), scale);
}

}  // namespace
}  // namespace grix
