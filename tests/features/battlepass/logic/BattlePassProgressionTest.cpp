/*
 * Claims an ended battle pass season through the battle pass logic and checks what is sent, what
 * the answer holds and what stays claimable. The BattlePassSweep fixture fixes the clock, scripts
 * the back end's answer, builds the progression and then adds the season. Its Sweep method starts
 * a claim, notes the queued events, then runs the services until the callback fires. Events wait
 * in the queue until the services run, so a test looks at the queue before that. Further tests
 * cover a refused lane, a faulty network and the developers' grant of the VIP pass.
 */
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "base/JsonValue.h"
#include "engine/device/DeviceClock.h"
#include "features/battlepass/logic/BattlePassProgression.h"
#include "progress/events/LiveEventProductsProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progress/scores/ScoreRewardsProgressionData.h"
#include "progress/store/ProductProgressionData.h"
#include "progression/UserProgression.h"
#include "sdk/events/GameEvent.h"
#include "sdk/events/GameEventQueueProcesser.h"
#include "support/TestLog.h"
#include "support/logic/EndedSeason.h"
#include "support/logic/FaultyNetwork.h"
#include "support/logic/TestBackEnd.h"
#include "support/logic/TestProgression.h"

namespace grix {
namespace {

const DateTime kNow(2030, 5, 1, 12, 0, 0);

TEST(BattlePassProgressionTest, AnUnknownSeasonIsNeitherSweptNorClaimed) {
    engine::DeviceClock::Set(kNow);
    TestProgression testProgression;
    BattlePassProgression& battlePass = *testProgression.Make().battlePassProgression;

    // Nothing runs the services in this test, so the callback has to be called before
    // ClaimAllQuestsAndRewards returns.
    bool called = false;
    battlePass.ClaimAllQuestsAndRewards("pass_gone",
                                        [&](const std::optional<BattlePassProgression::RewardResults>& results, bool) {
                                            called = true;
                                            EXPECT_FALSE(results.has_value());
                                        });
    EXPECT_TRUE(called);

    battlePass.ClaimEvent("pass_gone");
    EXPECT_TRUE(testProgression.SentTypes().empty());
}

/// An ended season whose free and VIP lanes each hold two claimable tiers, over loopback.
class BattlePassSweep : public testing::Test {
protected:
    BattlePassSweep() {
        engine::DeviceClock::Set(kNow);
        // The same answer serves the claim of either lane, so a sweep of both lanes adds up to 50
        // + 50 = 100 gold, and a sweep of one lane to 50.
        testProgression.services.backEnd.SetResponseData(
            "CLAIM_ALL_SCORE_TIER_REWARDS", R"({"rewardResults":[{"otherItems":[{"itemId":"gold","amount":50}]}]})");
        testProgression.Make();
        AddEndedSeason(testProgression, season, kNow);
    }

    /// Sweeps the season and waits for its answer; `queued` gets the events that the sweep queued.
    std::optional<BattlePassProgression::RewardResults> Sweep(std::vector<std::string>& queued) {
        bool called = false;
        std::optional<BattlePassProgression::RewardResults> answer;
        testProgression.progression->battlePassProgression->ClaimAllQuestsAndRewards(
            "pass", [&](const std::optional<BattlePassProgression::RewardResults>& results, bool wasComplete) {
                called = true;
                answer = results;
                complete = wasComplete;
            });
        // Read between the call and the run: once the claims are answered, the queue no longer
        // shows what the sweep sent.
        queued = testProgression.SentTypes();
        // The VIP claim is the second of the two. When one lane is left, as in a retry, vipData
        // keeps its earlier text.
        if (queued.size() == 2) {
            vipData = testProgression.Sent().at(1)->eventData.text;
        }
        // The callback holds references to the locals above, so it has to be called before this
        // method returns.
        EXPECT_TRUE(testProgression.services.Run([&] { return called; }));
        return answer;
    }

    static int Gold(const BattlePassProgression::RewardResults& results) {
        int gold = 0;
        for (const auto& result : results) {
            gold += result->everything.CountItem("gold");
        }
        return gold;
    }

    TestProgression testProgression;
    std::string vipData;
    bool complete = false;
    // The tests read the lanes through this pointer after a claim, so it has to be the same object
    // that the progression works on.
    std::shared_ptr<LiveEventProgressionData> season = std::make_shared<LiveEventProgressionData>();
};

TEST_F(BattlePassSweep, EachLaneClaimsItsTiersOnceAndTheirRewardsReachTheInbox) {
    std::vector<std::string> queued;
    const std::optional<BattlePassProgression::RewardResults> results = Sweep(queued);

    ASSERT_TRUE(results.has_value());
    EXPECT_EQ(Gold(*results), 100);
    EXPECT_TRUE(complete);
    EXPECT_EQ(queued, (std::vector<std::string>{"CLAIM_ALL_SCORE_TIER_REWARDS", "CLAIM_ALL_SCORE_TIER_REWARDS"}));
    // Compared as parsed values, so spacing in the sent text plays no part. Tiers count from 0, so
    // toTier 1 takes in both of the lane's tiers.
    EXPECT_EQ(JsonValue::Parse(vipData),
              JsonValue::Parse(R"({"liveEventId":"pass","scoreTierRewardId":"vip","toTier":1})"));
    EXPECT_FALSE(testProgression.Player().inbox.GetRewardResultsWithContent(InboxOrder::Oldest).empty());
    for (const ScoreRewardsProgressionData& lane : season->scoreRewardLanes) {
        EXPECT_FALSE(lane.HasClaimableRewards()) << lane.scoreTierRewardId;
    }

    // Nothing is left to claim, so a second sweep sends nothing.
    ASSERT_TRUE(Sweep(queued).has_value());
    EXPECT_TRUE(queued.empty());
}

TEST_F(BattlePassSweep, ALaneThatFailsLeavesTheOtherLanesRewardsInTheSweepAndIsLogged) {
    // The failure applies to a claim whose data contains "vip" in quotes, so the free lane's claim
    // still succeeds.
    testProgression.services.backEnd.SetFailureWhere("CLAIM_ALL_SCORE_TIER_REWARDS", R"("vip")", "NOT_ALLOWED");

    std::vector<std::string> queued;
    const std::optional<BattlePassProgression::RewardResults> results = Sweep(queued);

    ASSERT_TRUE(results.has_value());
    EXPECT_EQ(queued.size(), 2u);
    EXPECT_EQ(Gold(*results), 50) << "the free lane's rewards";
    // One refused lane does not empty the answer: results still has a value, and this flag is what
    // tells a partial sweep from a full one.
    EXPECT_FALSE(complete);
    EXPECT_TRUE(TestLog::Contains("Failed to claim all unclaimed rewards"));

    // The failed lane keeps its tiers: a second sweep claims them, and only them.
    testProgression.services.backEnd.ClearFailure("CLAIM_ALL_SCORE_TIER_REWARDS");
    const std::optional<BattlePassProgression::RewardResults> retry = Sweep(queued);
    ASSERT_TRUE(retry.has_value());
    EXPECT_TRUE(complete);
    EXPECT_EQ(queued, std::vector<std::string>{"CLAIM_ALL_SCORE_TIER_REWARDS"});
    EXPECT_EQ(Gold(*retry), 50) << "the VIP lane's rewards";
}

TEST_F(BattlePassSweep, ALaneClaimThroughAFaultyNetworkIsAppliedAndHandedOutOnce) {
    GameEventQueueProcesser& queue = testProgression.services.client.Api().GetGameEventQueueProcessor();
    // Events left from the set-up go out before the faults are added, so that they do not meet
    // them.
    ASSERT_TRUE(testProgression.services.Run([&] { return queue.QueuedEvents().empty(); }));
    TestBackEnd& backEnd = testProgression.services.backEnd;
    AddEveryFault(backEnd);
    int answers = 0;
    std::optional<BattlePassProgression::RewardResults> claimed;
    testProgression.progression->battlePassProgression->ClaimAllClaimableRewards(
        *season, [&](const std::optional<BattlePassProgression::RewardResults>& results, const MaybeError& /*error*/) {
            answers++;
            claimed = results;
        });
    // An answer alone is not enough to stop on: with events still queued, a second call of the
    // callback could go unseen.
    const auto settled = [&] { return answers > 0 && queue.QueuedEvents().empty(); };
    ASSERT_TRUE(RunThroughFaults(testProgression.services, settled));

    EXPECT_EQ(answers, 1);
    ASSERT_TRUE(claimed.has_value());
    // A lane handed out twice would make this 150 or more.
    EXPECT_EQ(Gold(*claimed), 100) << "each lane handed out once";
    EXPECT_EQ(backEnd.TimesApplied("CLAIM_ALL_SCORE_TIER_REWARDS"), 2) << "one claim of each lane, applied once";
    // The inbox is summed apart from the answer, since a repeated delivery could double its
    // contents while the callback still reports 100.
    int inboxGold = 0;
    for (const auto& result : testProgression.Player().inbox.GetRewardResultsWithContent(InboxOrder::Oldest)) {
        inboxGold += result->everything.CountItem("gold");
    }
    EXPECT_EQ(inboxGold, 100);
}

TEST_F(BattlePassSweep, TheDevelopersGrantOfTheVipPassIsTakenAsTheBackEndAnswersIt) {
    BattlePassProgression& battlePass = *testProgression.progression->battlePassProgression;
    std::optional<bool> granted;
    // ASSERT_EQ returns from the lambda and not from the test, and it compiles here because the
    // lambda returns nothing.
    const auto grant = [&] {
        // Without the reset, the second grant would find the first one's false here and stop
        // waiting at once.
        granted.reset();
        battlePass.Cheat_GrantVipPass("pass", [&](bool held) { granted = held; });
        const std::vector<const GameEvent*> queued = testProgression.Sent();
        ASSERT_EQ(queued.size(), 1u);
        EXPECT_EQ(queued.at(0)->gameEventType, "CHEAT__GRANT_VIP_PASS");
        EXPECT_TRUE(queued.at(0)->cheatData.has_value());
        EXPECT_EQ(JsonValue::Parse(queued.at(0)->eventData.text), JsonValue::Parse(R"({"liveEventId":"pass"})"));
        EXPECT_TRUE(testProgression.services.Run([&] { return granted.has_value(); }));
    };

    testProgression.services.backEnd.SetFailureWhere("CHEAT__GRANT_VIP_PASS", R"("pass")", "NOT_ALLOWED");
    grant();
    // An empty optional is not equal to false, so this also fails if no answer came.
    EXPECT_EQ(granted, false);
    EXPECT_FALSE(season->products.has_value() && season->products->GetState("pass_vip") != nullptr);

    testProgression.services.backEnd.ClearFailure("CHEAT__GRANT_VIP_PASS");
    testProgression.services.backEnd.SetResponseData(
        "CHEAT__GRANT_VIP_PASS",
        R"({"productId":"pass_vip","purchasedOnce":true,"purchaseCooldown":{"numActivations":1,"numRestarts":0,)"
        R"("lastActivatedOn":"1903867200000"}})");
    grant();
    EXPECT_EQ(granted, true);
    ASSERT_TRUE(season->products.has_value());
    const ProductProgressionData* pass = season->products->GetState("pass_vip");
    ASSERT_NE(pass, nullptr);
    EXPECT_TRUE(pass->purchasedOnce);
    EXPECT_EQ(pass->GetNumActivations(), 1);
}

}  // namespace
}  // namespace grix
