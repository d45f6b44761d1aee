/*
 * Runs a score bar over a lane of three tiers and checks it at rest, while a growth plays, and
 * when the growth may not play or is cut short. The bar reads and stores scores through callbacks
 * bound to the fixture's members, so a test changes the score by assigning a member. ShowLane
 * comes first, then CountupScoreIfChanged with a semaphore that the bar holds while it plays.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "content/loot/Reward.h"
#include "engine/assets/Assets.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "progress/events/LiveEventProgressionData.h"
#include "support/engine/UiStage.h"
#include "support/logic/TestPlayer.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/progress/ProgressBar2.h"
#include "ui/widgets/progress/PvpTournamentProgressBar.h"
#include "ui/widgets/progress/ScoreRewardProgressBar.h"
#include "ui/widgets/rewards/RewardContainer.h"
#include "ui/widgets/utils/ViewSemaphore.h"

namespace grix {
namespace {

using engine::FrameLoop::StepSeconds;

/// One lane of tiers of 100, 200 and 300 points, each paying gold, under the bar of the template.
class ScoreRewardProgressBarTest : public testing::Test {
protected:
    // The bar is found on the stage while members are being initialised, so stage must stay
    // declared before bar.
    ScoreRewardProgressBarTest()
        : bar(*stage.Show("ui/widgets/score_reward_progress_bar.xml").GetComponent<ScoreRewardProgressBar>()) {
        test.Bind();
        ScoreRewardsProgressionData& lane = liveEvent->scoreRewardLanes.emplace_back();
        int total = 0;
        for (const int score : {100, 200, 300}) {
            // The totals run 100, 300, 600. Each tier pays gold equal to its own score, so the
            // amount on show tells which tier's reward it is.
            total += score;
            ScoreRewardTier& tier = lane.tiers.emplace_back();
            tier.score = score;
            tier.totalScore = total;
            tier.reward = Reward::CreateFromItemAmounts({{&test.gold, score}});
        }
        reference.menuSetup = &Required(engine::Assets::Load<MenuSetup>("ui/menu_setup.json"));
    }

    void ShowLane(int lastSeen) {
        lastSeenScore = lastSeen;
        // The callbacks capture the fixture and not the values, so a score assigned after this
        // call is what the bar reads next.
        bar.Setup(
            liveEvent, 0, reference, [this] { return lastSeenScore; }, [this] { return score; },
            [this](int seen) { lastSeenScore = seen; }, [this] { ++focused; }, "ui/rewards_header", {}, "Test", false);
    }

    ProgressBar2& Bar() const { return *bar.progressBar->progressBar; }
    std::string Text() const { return std::string(Bar().progressText->Text()); }
    float Fill() const { return Bar().progressImage->FillAmount(); }
    /// The gold of the reward at the bar's end; 0 for an empty slot.
    int ShownReward() const {
        // The amount is parsed with std::stoi, which throws on text that does not start with a
        // number. A container without an icon counts as an empty slot.
        auto* container = bar.progressBar->nextChestHolder->GetComponentInChildren<RewardContainer>();
        return container != nullptr && container->GetItemIcon() != nullptr
                   ? std::stoi(std::string(container->GetItemIcon()->GetAmountText()->amountText->Text()))
                   : 0;
    }

    TestPlayer test;
    UiStage stage;
    ScoreRewardProgressBar& bar;
    std::shared_ptr<LiveEventProgressionData> liveEvent = std::make_shared<LiveEventProgressionData>();
    MenuReference reference;
    int lastSeenScore = 0;
    int score = 0;
    int focused = 0;
};

TEST_F(ScoreRewardProgressBarTest, AtRestShowsTheTierOfTheLastSeenScore) {
    const struct {
        int lastSeen;
        float fill;
        const char* text;
        // A score of 150 lies in the second tier: (150 - 100) / 200 fills 0.25, and the text
        // counts in totals, 150 of 300. From 600 on no tier is left, so the slot is empty and the
        // fill stays at 1, while the text still goes up to 700.
        int reward;
    } cases[] = {{150, 0.25f, "150/300", 200}, {600, 1, "600/600", 0}, {700, 1, "700/600", 0}};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastSeen);
        score = c.lastSeen;

        ShowLane(c.lastSeen);
        engine::FrameLoop::Step();

        EXPECT_FLOAT_EQ(Fill(), c.fill);
        // Only the part before the first space is compared; without a space, substr takes the
        // whole text.
        EXPECT_EQ(Text().substr(0, Text().find(' ')), c.text);
        EXPECT_EQ(ShownReward(), c.reward);
    }
}

TEST_F(ScoreRewardProgressBarTest, AScoreNeverSeenIsTakenAsSeen) {
    score = 250;
    ViewSemaphore semaphore;

    // A last seen score of -1 stands for never seen: the current 250 is stored at once, nothing is
    // focused and the semaphore stays free.
    ShowLane(-1);
    bar.CountupScoreIfChanged(semaphore, {});

    EXPECT_EQ(lastSeenScore, 250);
    EXPECT_EQ(focused, 0);
    EXPECT_TRUE(semaphore.Lock());
}

TEST_F(ScoreRewardProgressBarTest, AGrowthPlaysTierByTierUnderTheSemaphore) {
    score = 50;
    ShowLane(50);
    // The score is raised only after the lane is shown, so the bar starts from 50 and finds a
    // difference to play.
    score = 350;
    ViewSemaphore semaphore;

    bar.CountupScoreIfChanged(semaphore, {});

    EXPECT_EQ(focused, 1);
    EXPECT_EQ(lastSeenScore, 350) << "stored before the growth plays";
    EXPECT_FALSE(semaphore.Lock());
    // 50 to 100 takes 0.5 s, 100 to 300 is capped at 1.5 s, 300 to 350 takes 0.5 s.
    StepSeconds(0.6f);
    EXPECT_EQ(ShownReward(), 300) << "the third tier's reward once the first is passed";
    StepSeconds(1.5f);
    StepSeconds(0.6f);
    EXPECT_EQ(Text().substr(0, Text().find(' ')), "350/600");
    EXPECT_TRUE(semaphore.IsLocked()) << "held half a second longer";
    // The extra half second is counted by the semaphore's own Update: 0.4 s leaves it locked, and
    // 0.4 + 0.2 = 0.6 s is past it.
    semaphore.Update(0.4f);
    EXPECT_TRUE(semaphore.IsLocked());
    semaphore.Update(0.2f);
    EXPECT_FALSE(semaphore.IsLocked());
}

TEST_F(ScoreRewardProgressBarTest, ATakenSemaphorePlaysNothingAndKeepsTheOldScore) {
    score = 50;
    ShowLane(50);
    score = 350;
    ViewSemaphore semaphore;
    ASSERT_TRUE(semaphore.Lock());

    bar.CountupScoreIfChanged(semaphore, {});

    EXPECT_EQ(focused, 0);
    // The old score is kept, so the difference is still there for a later call to play.
    EXPECT_EQ(lastSeenScore, 50);
}

TEST_F(ScoreRewardProgressBarTest, ABarHiddenDuringItsGrowthLetsGoOfTheSemaphore) {
    score = 50;
    ShowLane(50);
    score = 350;
    ViewSemaphore semaphore;
    bar.CountupScoreIfChanged(semaphore, {});

    bar.GetNode().SetActive(false);

    // The lock is free at once, without any Update; otherwise a bar hidden midway would keep every
    // other user of the semaphore waiting.
    EXPECT_TRUE(semaphore.Lock());
}

}  // namespace
}  // namespace grix
