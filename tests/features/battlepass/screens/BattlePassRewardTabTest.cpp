/*
 * Checks the reward tab of a running season and the battle pass main tab: how rows follow the
 * score, how a claim takes and frees the view lock, and how the score header and badges catch up.
 * Season fills the season object, adds it to the player's events and brings the score pool and the
 * lanes to the same total; it comes before a tab is shown. A claim starts on a button press, goes
 * on while the services run and ends when the tab reports no claim sequence. Wait steps frames and
 * also updates the lock.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/store/StoreLayoutConfig.h"
#include "core/assets/AssetBundleReference.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/device/DeviceClock.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "features/battlepass/screens/BattlePassRewardTab.h"
#include "features/quests/screens/LiveEventQuestsHeaderWithScore.h"
#include "features/quests/screens/LiveEventQuestsMainTab.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventQuestsProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/scores/ScorePoolsProgressionData.h"
#include "progress/scores/ScoreRewardsProgressionData.h"
#include "progression/UserProgression.h"
#include "support/TestLog.h"
#include "support/client/MenuStack.h"
#include "support/client/SharedRedDots.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/buttons/OnlineButton.h"
#include "ui/widgets/reddots/RedDot.h"
#include "ui/widgets/tabs/TabButtonBar.h"
#include "ui/widgets/utils/ViewSemaphore.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using State = BattlePassRewardDisplayState;

const DateTime kNow(2030, 5, 1, 12, 0, 0);

/// A running season of four tiers of 100 points on a free and a VIP lane, open to everyone here, with `points` scored.
class BattlePassRewardTabTest : public testing::Test {
protected:
    BattlePassRewardTabTest() {
        engine::DeviceClock::Set(kNow);
        progression.Test().settings.SetAlwaysReportOnline(true);
        progression.Make();
        menus =
            std::make_unique<TestMenus>(*progression.progression,
                                        MenuRootServices{.gameEventService = &progression.progression->gameEventService,
                                                         .userProgression = progression.progression.get()},
                                        &progression.Test().settings);
        tab = RenderUtil::InstantiateBlueprint<BattlePassRewardTab>(
            AssetBundleBlueprintReference("ui/battlepass/battlepass_reward_tab.xml"), "Test", &menus->SafeCanvas());
        Required(tab, "the reward tab template")
            .Init(menus->Menus().menuReference, menus->Menus().viewSemaphore, "Test");
        tab->GetNode().SetActive(false);
    }

    /// The tab shown on a season of 140 points, with its first row scrolled into view; none without it.
    BattlePassRewardTierRow* ShowTheFirstRow() {
        // 140 points reach the first tier at 100 and leave 40 towards the second, so the first row
        // is the one that can be claimed.
        Season(140);
        tab->Show(false);
        Wait(0.1f);
        BattlePassRewardTierContainer* container = tab->GetContainer(0);
        if (container == nullptr) {
            return nullptr;
        }
        // The container is told by hand that it is visible, as no scroll position is set here, and
        // is then asked for its row.
        container->OnSetVisible(true);
        return container->GetElement();
    }

    void Season(int points) {
        season->liveEventId = "pass";
        season->type = LiveEventType::Season;
        season->started = true;
        season->activeTimeSlot = {kNow - TimeSpan::FromDays(3), kNow + TimeSpan::FromDays(3)};
        season->parameters["battlepass_event"] = "true";
        season->scorePoolId = "pass_points";
        season->quests = LiveEventQuestsProgressionData{};
        // The lanes are appended, so a second call on the same season object would give it four. A
        // test that needs another score makes a new object first.
        for (const char* id : {"free", "vip"}) {
            ScoreRewardsProgressionData& lane = season->scoreRewardLanes.emplace_back();
            lane.scoreTierRewardId = id;
            RewardConfigDto gold;
            gold.items["gold"] = LootItemDto{.min = 10};
            for (int tier = 0; tier < 4; ++tier) {
                // Each tier's score is its own span and not a running total: four spans of 100 are
                // reached at 100, 200, 300 and 400 points.
                lane.tiers.push_back({.score = 100, .rewardConfig = gold});
            }
        }
        ASSERT_TRUE(progression.Player().liveEvents.Add(season, nullptr));
        // The points go into the pool and then, as a change from 0 to the new total, to each lane.
        // Setting one without the other would leave the score and the claimable tiers at odds.
        progression.Player().scorePools.ContributeScore(points, "pass_points", "pass");
        for (ScoreRewardsProgressionData& lane : season->scoreRewardLanes) {
            lane.ScoreUpdated(0, points);
        }
    }

    std::vector<bool> Claimable() const {
        std::vector<bool> claimable;
        for (const auto& row : tab->Rows()) {
            claimable.push_back(row->isClaimable);
        }
        return claimable;
    }
    int Gold() { return progression.Player().items.GetAmountOf(&progression.Test().gold); }
    void Wait(float seconds) {
        for (float waited = 0; waited < seconds; waited += engine::Time::Delta()) {
            Step();
            menus->Menus().viewSemaphore.Update(engine::Time::Delta());
        }
    }

    TestProgression progression;
    std::unique_ptr<TestMenus> menus;
    BattlePassRewardTab* tab = nullptr;
    std::shared_ptr<LiveEventProgressionData> season = std::make_shared<LiveEventProgressionData>();
};

TEST_F(BattlePassRewardTabTest, TheRowsFollowTheScoreAndARunOfClaimableTiersIsBoxed) {
    struct Case {
        int points;
        std::vector<bool> claimable;
        bool boxed;
        std::vector<State> free;
    };
    // With 140 points the first tier has its 100 and the second is Active with 40 of its 100. One
    // claimable row gets no box; 250 points give two in a run, and the box appears.
    const std::vector<Case> cases = {
        {40, {false, false, false, false}, false, {State::Active, State::Normal, State::Normal, State::Normal}},
        {140, {true, false, false, false}, false, {State::Claimable, State::Active, State::Normal, State::Normal}},
        {250, {true, true, false, false}, true, {State::Claimable, State::Claimable, State::Active, State::Normal}},
        // Past the last tier: every tier reached, none in progress.
        {900, {true, true, true, true}, true, {State::Claimable, State::Claimable, State::Claimable, State::Claimable}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        // The previous case has to be cleared away: without the pool reset, 40 and then 140 points
        // would add up to 180, and the old season object would keep its lanes.
        progression.Player().liveEvents.RemoveLiveEvent("pass", false);
        progression.Player().scorePools.ResetScorePool("pass_points");
        season = std::make_shared<LiveEventProgressionData>();
        Season(c.points);
        tab->Show(false);
        Step();
        EXPECT_EQ(Claimable(), c.claimable);
        EXPECT_EQ(tab->ClaimAllBox() != nullptr, c.boxed);
        std::vector<State> free;
        for (const auto& row : tab->Rows()) {
            free.push_back(row->freeElementSetup.displayState);
        }
        EXPECT_EQ(free, c.free);
        // Only the first claimable row has a live claim button.
        for (size_t i = 0; i < tab->Rows().size(); ++i) {
            // Nothing has been claimed, so claimable rows start at row 0, and the first of them is
            // row 0 or none.
            EXPECT_EQ(tab->Rows()[i]->isFirstClaimable, i == 0 && c.claimable[0]);
        }
        tab->Hide();
    }
}

TEST_F(BattlePassRewardTabTest, ClaimAllTakesEveryBoxedTierOnceAndFreesTheLock) {
    Season(250);
    // The answer is given once for each lane's claim, so 20 gold covers a lane's two tiers and
    // both lanes give 2 × 20 = 40.
    progression.services.backEnd.SetResponseData(
        "CLAIM_ALL_SCORE_TIER_REWARDS", R"({"rewardResults":[{"otherItems":[{"itemId":"gold","amount":20}]}]})");
    tab->Show(false);
    Step();
    const int before = Gold();
    ASSERT_NE(tab->ClaimAllBox(), nullptr);

    Required(tab->ClaimAllBox()->claimButton->button.Get()).onClick();
    // Both checks come before the services run, so the press itself has to start the sequence and
    // take the lock.
    EXPECT_TRUE(tab->IsClaimSequenceRunning());
    EXPECT_TRUE(menus->Menus().viewSemaphore.IsLocked());
    ASSERT_TRUE(progression.services.Run([&] { return !tab->IsClaimSequenceRunning(); }));
    Wait(0.2f);

    EXPECT_EQ(Gold(), before + 40) << "both lanes' two tiers";
    EXPECT_EQ(tab->ClaimAllBox(), nullptr);
    EXPECT_FALSE(menus->Menus().viewSemaphore.IsLocked());
    for (const ScoreRewardsProgressionData& lane : season->scoreRewardLanes) {
        EXPECT_FALSE(lane.HasClaimableRewards()) << lane.scoreTierRewardId;
    }
}

TEST_F(BattlePassRewardTabTest, AClaimWhileTheLockIsHeldOrThatFailsLeavesTheRowsAsTheyWere) {
    BattlePassRewardTierRow* row = ShowTheFirstRow();
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->claimButton->button->IsInteractable());
    const int before = Gold();

    ASSERT_TRUE(menus->Menus().viewSemaphore.Lock());
    // The handler is called directly and not through the button, so it is the held lock that stops
    // the claim, not a disabled button.
    row->OnClaimButtonPressed();
    EXPECT_FALSE(tab->IsClaimSequenceRunning()) << "the lock is held by another";
    EXPECT_TRUE(progression.SentTypes().empty());
    // Given back before the next press, which would otherwise stop at the lock again and not reach
    // the scripted failure.
    menus->Menus().viewSemaphore.Release();

    // Unlike SetFailureWhere, this refuses the event type whatever its data, so neither lane's
    // reward arrives.
    progression.services.backEnd.SetFailure("CLAIM_ALL_SCORE_TIER_REWARDS", "NOT_ALLOWED");
    row->OnClaimButtonPressed();
    EXPECT_TRUE(tab->IsClaimSequenceRunning());
    // One frame passes before the button is looked at, with the services not yet run, so the claim
    // is still under way.
    Step();
    EXPECT_FALSE(row->claimButton->button->IsInteractable()) << "no second claim while one runs";
    ASSERT_TRUE(progression.services.Run([&] { return !tab->IsClaimSequenceRunning(); }));

    EXPECT_EQ(Gold(), before);
    EXPECT_FALSE(menus->Menus().viewSemaphore.IsLocked());
    EXPECT_TRUE(season->scoreRewardLanes[0].HasClaimableRewards()) << "a refused claim keeps the tier";
    EXPECT_TRUE(tab->Rows()[0]->isClaimable);
}

// A claim that the server refuses after its tab was left is told all the same, where only an open tab told it.
TEST_F(BattlePassRewardTabTest, AClaimRefusedAfterItsTabWasLeftIsTold) {
    BattlePassRewardTierRow* row = ShowTheFirstRow();
    ASSERT_NE(row, nullptr);
    progression.services.backEnd.SetFailure("CLAIM_ALL_SCORE_TIER_REWARDS", "NOT_ALLOWED");
    // The expected text is looked up by its key, so the test does not depend on the wording.
    const std::string told = "Notification: " + LocalizationUtil::GetString("notification/refused_reward_claim");
    row->OnClaimButtonPressed();
    ASSERT_FALSE(TestLog::Contains(told)) << "not answered before the tab is left";
    // Hidden before the services run, so the refusal arrives when the tab is no longer open.
    tab->Hide();

    EXPECT_TRUE(progression.services.Run([&] { return TestLog::Contains(told); })) << told;
    EXPECT_FALSE(menus->Menus().viewSemaphore.IsLocked());
}

TEST_F(BattlePassRewardTabTest, TheHeaderOfTheOpenPassCountsUpPointsThatAClaimGives) {
    Season(150);
    const StoreLayoutConfig noSubTabs;
    auto* main = RenderUtil::InstantiateBlueprint<LiveEventQuestsMainTab>(
        AssetBundleBlueprintReference("ui/battlepass/battlepass_main_tab.xml"), "Test", &menus->SafeCanvas());
    Required(main, "the battle pass tab template")
        .Init(menus->Menus().menuReference, nullptr, "Test", noSubTabs, nullptr);
    main->Show();
    // The tab must be done opening, unlocked and at rest on 150, before more points come;
    // otherwise the count from 150 to 210 could not be told from the opening.
    Wait(1);
    ASSERT_FALSE(main->IsLocked());
    LiveEventQuestsHeaderWithScore& header = Required(main->headerWithScore.Get());
    EXPECT_EQ(header.LastSeenScore(), 150);

    // As a claim of one of the pass's quests adds them, with the tab kept open.
    progression.Player().scorePools.ContributeScore(60, "pass_points", "quest");
    // The lanes are not told of these points here, so a header that moves is following the pool's
    // score: 150 + 60 = 210.
    Wait(4);
    EXPECT_EQ(header.LastSeenScore(), 210) << "the header follows the score without the tab being opened again";
    EXPECT_FALSE(menus->Menus().viewSemaphore.IsLocked()) << "and lets the view go after counting up";
}

TEST_F(BattlePassRewardTabTest, ATabShownAgainCountsItsSubTabsBadgesForThePassAsItIsNow) {
    const SharedRedDots redDots(progression);
    Season(50);
    StoreLayoutConfig subTabs;
    subTabs.tabs.push_back({.tabId = "pass_rewards", .name = "Rewards", .tabVisualId = "battlepass_rewards"});
    auto* main = RenderUtil::InstantiateBlueprint<LiveEventQuestsMainTab>(
        AssetBundleBlueprintReference("ui/battlepass/battlepass_main_tab.xml"), "Test", &menus->SafeCanvas());
    Required(main, "the battle pass tab template")
        .Init(menus->Menus().menuReference, nullptr, "Test", subTabs, nullptr);
    // Held through the hides and shows below, so the checks follow one badge and not a fresh one
    // for each visit.
    const RedDot& badge =
        Required(Required(Required(main->storeLayoutTabbedView.Get()).tabButtonBar->GetToggle(0)).redDot.Get());
    main->Show();
    Wait(1);
    EXPECT_FALSE(badge.IsShowingDot()) << "no tier is reached";

    // The tier is reached while the tab is hidden, as an earlier visit left it, with no one asking the badges.
    main->Hide();
    Wait(1);
    progression.Player().scorePools.ContributeScore(100, "pass_points", "quest");
    for (ScoreRewardsProgressionData& lane : season->scoreRewardLanes) {
        // 50 points before and 150 after: the change crosses the first tier at 100.
        lane.ScoreUpdated(50, 150);
    }
    main->Show();
    // No frame is stepped after Show, so the badge has to be counted within Show itself.
    ASSERT_TRUE(badge.IsShowingDot()) << "shown again, it counts as a tab made now would";
    EXPECT_TRUE(ShowsGreenDot(badge)) << "a reward to claim";

    // And claimed elsewhere while it is hidden: shown again, the badge goes.
    main->Hide();
    for (ScoreRewardsProgressionData& lane : season->scoreRewardLanes) {
        // Claim is repeated until it reports that nothing is left. It is called on the lane
        // itself, past the tab's own claim sequence.
        while (lane.Claim()) {
        }
    }
    main->Show();
    EXPECT_FALSE(badge.IsShowingDot());
}

}  // namespace
}  // namespace grix
