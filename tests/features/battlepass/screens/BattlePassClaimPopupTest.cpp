/*
 * Drives the popup that offers an ended season's unclaimed rewards, from QuestPopups showing it to
 * the claim reaching the player's gold and the season being marked as claimed. The fixture builds
 * a progression, adds the season, then builds the menus on that progression. Frames are stepped by
 * hand: Step moves the screens on by a frame, and Wait also updates the view lock so that it can
 * count down. PressClaim runs a claim to its outcome. The tests steer the result through the back
 * end's scripted answers and through who holds the lock.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/loot/Reward.h"
#include "content/quests/QuestObjectiveConfigs.h"
#include "engine/device/DeviceClock.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "features/battlepass/screens/BattlePassClaimPopup.h"
#include "features/quests/screens/QuestPopups.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progress/scores/ScorePoolsProgressionData.h"
#include "progress/scores/ScoreRewardsProgressionData.h"
#include "progression/UserProgression.h"
#include "support/client/MenuStack.h"
#include "support/engine/TestInput.h"
#include "support/logic/EndedSeason.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/buttons/OnlineButton.h"
#include "ui/widgets/utils/ViewSemaphore.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;

const DateTime kNow(2030, 5, 1, 12, 0, 0);

/// A season that ended an hour ago, whose free and VIP lanes each hold two claimable tiers of 50 gold; the back end
/// answers each lane's claim with the 100 gold of its two tiers.
class BattlePassClaimPopupTest : public testing::Test {
protected:
    BattlePassClaimPopupTest() {
        engine::DeviceClock::Set(kNow);
        progression.Test().settings.SetAlwaysReportOnline(true);
        progression.services.backEnd.SetResponseData(
            "CLAIM_ALL_SCORE_TIER_REWARDS", R"({"rewardResults":[{"otherItems":[{"itemId":"gold","amount":100}]}]})");
        progression.Make();
        season->started = true;
        AddEndedSeason(progression, season, kNow);
        // The claim buttons follow the connection.
        menus =
            std::make_unique<TestMenus>(*progression.progression,
                                        MenuRootServices{.gameEventService = &progression.progression->gameEventService,
                                                         .userProgression = progression.progression.get()},
                                        &progression.Test().settings);
        questPopups.Init(menus->Menus().menuReference);
    }

    BattlePassClaimPopup& Popup() { return Required(menus->Menus().GetBattlePassClaimPopup()); }
    ViewSemaphore& Semaphore() { return menus->Menus().viewSemaphore; }
    int Gold() { return progression.Player().items.GetAmountOf(&progression.Test().gold); }
    /// Steps the frames for `seconds`, counting the lock down as the popups controller does.
    void Wait(float seconds) {
        // The loop adds up frame deltas, so it runs whole frames until at least `seconds` have
        // passed.
        for (float waited = 0; waited < seconds; waited += engine::Time::Delta()) {
            Step();
            Semaphore().Update(engine::Time::Delta());
        }
    }
    void PressClaim() {
        Required(Popup().claimButton->button.Get()).onClick();
        // A claim ends in one of two ways: refused in part, the popup stays open and its button
        // works again; complete, the popup closes. Waiting for one of them alone would miss the
        // other outcome.
        ASSERT_TRUE(progression.services.Run(
            [&] { return Popup().claimButton->button->IsInteractable() || !Popup().IsOpen(); }));
        Step();
    }

    // Members are destroyed in reverse order, so the menus go before the progression that they
    // refer to.
    TestProgression progression;
    std::unique_ptr<TestMenus> menus;
    QuestPopups questPopups;
    std::shared_ptr<LiveEventProgressionData> season = std::make_shared<LiveEventProgressionData>();
};

TEST_F(BattlePassClaimPopupTest, ALaneThatFailsKeepsTheSeasonOpenAndARetryClaimsTheRestOnce) {
    questPopups.ShowBattlePassEndedPopup("pass", false);
    Step();
    ASSERT_TRUE(Popup().IsOpen());
    EXPECT_TRUE(Semaphore().IsLocked());
    EXPECT_EQ(Popup().Rewards().size(), 4u) << "two tiers on each lane, the VIP lane open to everyone here";
    EXPECT_TRUE(Popup().claimButton->GetNode().IsActive());
    const int before = Gold();
    progression.services.backEnd.SetFailureWhere("CLAIM_ALL_SCORE_TIER_REWARDS", R"("vip")", "NOT_ALLOWED");

    PressClaim();

    // The scripted 100 covers both tiers of one lane, so one successful claim adds 100, not 200.
    EXPECT_EQ(Gold(), before + 100) << "what the free lane granted arrives";
    EXPECT_TRUE(Popup().IsOpen());
    EXPECT_TRUE(Required(Popup().failureText.Get()).GetNode().IsActive());
    EXPECT_FALSE(season->claimed) << "the season stays open to claim what is left";
    EXPECT_EQ(Popup().Rewards().size(), 2u) << "only the VIP lane's tiers are left";
    EXPECT_TRUE(Popup().claimButton->button->IsInteractable());
    EXPECT_EQ(progression.services.backEnd.TimesApplied("CLAIM_LIVE_EVENT"), 0);

    progression.services.backEnd.ClearFailure("CLAIM_ALL_SCORE_TIER_REWARDS");
    PressClaim();
    // Stepping alone would not count the lock down; Wait updates the semaphore, and two seconds
    // leave time for the claim to be presented.
    Wait(2);

    // The total includes the first press: 100 from the free lane plus 100 from the VIP lane. A
    // second claim of the free lane would show as 300.
    EXPECT_EQ(Gold(), before + 200) << "the VIP lane's rewards, once";
    EXPECT_TRUE(season->claimed);
    EXPECT_FALSE(Popup().IsOpen());
    EXPECT_FALSE(Semaphore().IsLocked()) << "freed a moment after the claim was presented";

    // A claimed season is not offered again.
    questPopups.ShowBattlePassEndedPopup("pass", false);
    Step();
    EXPECT_FALSE(Popup().IsOpen());
}

TEST_F(BattlePassClaimPopupTest, AQuestWhosePointsPassEveryTierShowsTheLastTierToo) {
    // 150 points have reached the first tier; a completed quest's 100 more pass the second, the last.
    season->scorePoolId = "pass_pool";
    // Points that a reward gives under battle_points go to pass_pool, which is how the quest's 100
    // reach the season's score: 150 + 100 = 250.
    season->scorePools.insert_or_assign("battle_points", "pass_pool");
    progression.Player().scorePools.ContributeScore(150, "pass_pool", "quests");
    for (ScoreRewardsProgressionData& lane : season->scoreRewardLanes) {
        // AddEndedSeason has already made tiers claimable, so the lanes are cleared and worked out
        // anew from 150 points, which leaves one claimable tier on each.
        lane.claimableRewards.reset();
        lane.ScoreUpdated(0, 150);
    }
    QuestConfig& quest = progression.Content().Add(progression.Content().quests, "quest_pass_win");
    auto hundredPoints = std::make_shared<Reward>();
    hundredPoints->points.insert_or_assign("battle_points", 100);
    // A threshold of 0 is met with no progress, so the quest counts as completed once it has been
    // started.
    quest.rewardTiers = {RewardTier{.threshold = 0, .reward = hundredPoints}};
    auto instance = std::make_shared<QuestInstanceConfig>();
    instance->questId = quest.id;
    instance->questStateId = quest.id;
    instance->config = progression.Content().quests.at(quest.id);
    instance->progress = std::make_shared<QuestProgressionData>();
    // Started two days back, while the season was still running; it ended an hour before kNow.
    instance->progress->Start(kNow - TimeSpan::FromDays(2));
    // The quests are optional and have to be created before one can be inserted.
    season->quests.emplace();
    season->quests->quests.insert_or_assign(quest.id, instance);

    questPopups.ShowBattlePassEndedPopup("pass", false);
    Step();
    ASSERT_TRUE(Popup().IsOpen());

    EXPECT_EQ(Popup().CurrentEventTierAfterClaim(), 1) << "the last tier";
    const std::vector<std::shared_ptr<const Reward>>& rewards = Popup().Rewards();
    ASSERT_EQ(rewards.size(), 5u) << "the quest's reward, and on each lane the first tier waiting and the last reached";
    const std::shared_ptr<const Reward> lastTier = season->scoreRewardLanes.front().GetRewardOnTier(1);
    // The count compares shared pointers, so it looks for the same Reward object, and a tier
    // listed both as waiting and as newly reached would count 2.
    EXPECT_EQ(std::ranges::count(rewards, lastTier), 1);
    EXPECT_EQ(std::ranges::count(rewards, season->scoreRewardLanes.back().GetRewardOnTier(1)), 1);
}

TEST_F(BattlePassClaimPopupTest, LeavingByTheBackKeyFreesTheLockAndClaimsNothing) {
    questPopups.ShowBattlePassEndedPopup("pass", false);
    Step();
    ASSERT_TRUE(Popup().IsOpen());
    ASSERT_TRUE(Semaphore().IsLocked());

    TestInput::PressKey(engine::KeyCode::Escape);
    Step();
    EXPECT_FALSE(Popup().IsOpen());
    // Closing the popup and freeing the lock are separate steps: the lock is looked at after the
    // semaphore has been updated for a second.
    Wait(1);

    EXPECT_FALSE(Semaphore().IsLocked()) << "later popups and toasts may show";
    EXPECT_FALSE(season->claimed);
    EXPECT_TRUE(progression.SentTypes().empty());
    EXPECT_TRUE(questPopups.WasDismissed("pass"));
    questPopups.ShowBattlePassEndedPopup("pass", false);
    Step();
    EXPECT_FALSE(Popup().IsOpen()) << "not offered again until the next start";
}

TEST_F(BattlePassClaimPopupTest, TheDebugShowIgnoresTheLockAndItsClaimOnlyCloses) {
    // The test itself holds the lock, so a normal show, with false as the second argument, cannot
    // take it and opens nothing.
    ASSERT_TRUE(Semaphore().Lock());
    questPopups.ShowBattlePassEndedPopup("pass", false);
    Step();
    EXPECT_FALSE(Popup().IsOpen()) << "the lock is held";

    questPopups.ShowBattlePassEndedPopup("pass", true);
    Step();
    ASSERT_TRUE(Popup().IsOpen());
    // Not PressClaim, which runs the services: here the popup has to close within one frame, with
    // no answer to wait for.
    Required(Popup().claimButton->button.Get()).onClick();
    Step();

    EXPECT_FALSE(Popup().IsOpen());
    EXPECT_TRUE(Semaphore().IsLocked()) << "neither taken nor freed";
    EXPECT_FALSE(season->claimed);
    Semaphore().Release();
}

}  // namespace
}  // namespace grix
