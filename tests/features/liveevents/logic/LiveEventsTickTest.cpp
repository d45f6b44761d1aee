/*
 * Drives the live-event logic tick by tick against a scripted loopback server and checks what it
 * starts, claims, refuses and sends. A test first scripts the server's answers where it needs
 * them, then makes the player's progression, adds events around a fixed clock and calls Update or
 * a claim method by hand. Results are read from the flags on the event record and from the queue
 * of requests that wait to go out. The server's answers arrive while the services are run, so a
 * test can look at the state before and after an answer.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "content/loot/ClaimableReward.h"
#include "engine/device/DeviceClock.h"
#include "features/liveevents/logic/LiveEventsProgression.h"
#include "progress/events/LiveEventEncounterProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/scores/ScoreRewardsProgressionData.h"
#include "progression/UserProgression.h"
#include "support/TestLog.h"
#include "support/engine/LoopbackServer.h"
#include "support/logic/TestPlayer.h"
#include "support/logic/TestProgression.h"

namespace grix {
namespace {

// Fixed, so that slots and scripted server times can be compared exactly: 1903867200000
// milliseconds since 1970, the startedOn of the first test, is this moment.
const DateTime kNow(2030, 5, 1, 12, 0, 0);

/// The whole facade over loopback; the tick is the live-event logic's frame update.
class LiveEventsTick : public testing::Test {
protected:
    // The clock is set before a test makes its progression, so that slots given relative to kNow
    // have begun or ended as the test means.
    LiveEventsTick() { engine::DeviceClock::Set(kNow); }

    // Puts the event into the player's list by hand and then runs OnLoad itself, once the fields
    // are filled in. Tests call it after Make, which builds the progression. The record is shared
    // with the list, so the returned pointer can still be read after the tick has dropped the
    // event.
    std::shared_ptr<LiveEventProgressionData> AddEvent(const std::string& id, LiveEventType type, TimeSlot slot) {
        auto liveEvent = std::make_shared<LiveEventProgressionData>();
        liveEvent->liveEventId = id;
        liveEvent->type = type;
        liveEvent->activeTimeSlot = slot;
        // Thirty days of sight keep an event that has already ended in the list, so that a test
        // sees the claim logic act on it and not its removal.
        liveEvent->visibleUntil = kNow + TimeSpan::FromDays(30);
        testProgression.Player().liveEvents.liveEvents.push_back(liveEvent);
        liveEvent->OnLoad(testProgression.Player());
        return liveEvent;
    }

    // Counts the requests of one type that still wait to be sent. A request leaves the count once
    // it has gone out: the first test reads 1 after two ticks and 0 after the server has answered.
    int Queued(const std::string& type) const {
        int queued = 0;
        for (const std::string& sent : testProgression.SentTypes()) {
            queued += sent == type ? 1 : 0;
        }
        return queued;
    }

    TestProgression testProgression;
};

TEST_F(LiveEventsTick, ASeasonWhoseSlotHasBegunIsStartedOnceWhenTheServerSaysSo) {
    testProgression.services.backEnd.SetResponseData("START_LIVE_EVENT_2",
                                                     R"({"status":"Started","startedOn":"1903867200000"})");
    UserProgression& progression = testProgression.Make();
    auto season =
        AddEvent("season", LiveEventType::Season, {kNow - TimeSpan::FromHours(1), kNow + TimeSpan::FromDays(3)});

    progression.liveEventsProgression->Update();
    // A second tick before the answer: starting is already set, so it must not queue another
    // request.
    progression.liveEventsProgression->Update();
    EXPECT_TRUE(season->starting);
    EXPECT_EQ(Queued("START_LIVE_EVENT_2"), 1) << "once, whatever the ticks";
    // Running the services delivers the answer, which is what sets started; until then the season
    // is just starting.
    ASSERT_TRUE(testProgression.services.Run([&] { return season->started; }));
    EXPECT_EQ(season->startedOn, kNow);
    // The earlier request has left the queue by now, so a count of 0 shows that a started season
    // asks for no further start.
    progression.liveEventsProgression->Update();
    EXPECT_EQ(Queued("START_LIVE_EVENT_2"), 0);
}

TEST_F(LiveEventsTick, ASeasonThatTheServerDoesNotStartIsDropped) {
    // The request succeeds, but its status is not Started. That takes the event out of the list,
    // whereas a failed request leaves it there to be tried again.
    testProgression.services.backEnd.SetResponseData("START_LIVE_EVENT_2", R"({"status":"Expired"})");
    UserProgression& progression = testProgression.Make();
    AddEvent("season", LiveEventType::Season, {kNow - TimeSpan::FromHours(1), kNow + TimeSpan::FromDays(3)});

    progression.liveEventsProgression->Update();
    ASSERT_TRUE(testProgression.services.Run([&] { return testProgression.Player().liveEvents.liveEvents.empty(); }));
}

TEST_F(LiveEventsTick, AnEventThatIsNotASeasonOrHasNotBegunIsNeverStarted) {
    UserProgression& progression = testProgression.Make();
    // Both events miss one condition for a start: this season begins in an hour, and the rainbow
    // event has begun but is of another type.
    auto later =
        AddEvent("later", LiveEventType::Season, {kNow + TimeSpan::FromHours(1), kNow + TimeSpan::FromDays(1)});
    auto rainbow =
        AddEvent("rainbow", LiveEventType::Rainbow, {kNow - TimeSpan::FromHours(1), kNow + TimeSpan::FromDays(1)});
    progression.liveEventsProgression->Update();
    EXPECT_FALSE(later->starting);
    EXPECT_FALSE(rainbow->starting);
    EXPECT_EQ(Queued("START_LIVE_EVENT_2"), 0);
}

TEST_F(LiveEventsTick, AStartThatFailsWaitsBeforeItIsSentAgain) {
    testProgression.services.backEnd.SetFailure("START_LIVE_EVENT_2", "not_allowed");
    UserProgression& progression = testProgression.Make();
    // Running through any server offset that the back end's answers teach the device meanwhile; the wait itself is
    // counted on the device's clock.
    auto season =
        AddEvent("season", LiveEventType::Season, {DateTime(2020, 1, 1, 0, 0, 0), DateTime(2040, 1, 1, 0, 0, 0)});
    // The refusal shows as starting going back to false. The season pointer is taken by reference,
    // so the condition reads its present state on every pass.
    const auto refused = [&] { return testProgression.services.Run([&] { return !season->starting; }); };

    progression.liveEventsProgression->Update();
    ASSERT_TRUE(refused());
    // The test does not move the clock here, so these ticks fall inside the wait and must leave
    // starting false.
    for (int frame = 0; frame < 3; ++frame) {
        progression.liveEventsProgression->Update();
        EXPECT_FALSE(season->starting) << "not sent again at once";
    }
    // A jump by the longest wait is enough whatever length the first retry has.
    engine::DeviceClock::Set(engine::DeviceClock::UtcNow() + LiveEventsProgression::kLongestStartRetry);
    progression.liveEventsProgression->Update();
    EXPECT_TRUE(season->starting) << "sent again once the wait is over";
}

TEST_F(LiveEventsTick, AnEndedEventWithCurrencyLeftIsRefusedWithOneLogAndClaimedOnceItIsSpent) {
    UserProgression& progression = testProgression.Make();
    auto season =
        AddEvent("season", LiveEventType::Season, {kNow - TimeSpan::FromDays(3), kNow - TimeSpan::FromHours(1)});
    // Marked started and given an empty set of quests, so that the 5 gems, used here as the
    // event's currency, are the one thing that stands in the way of the claim.
    season->started = true;
    season->quests.emplace();
    season->currencyItemId = testProgression.Test().gems.id;
    testProgression.Player().items.AddItem(&testProgression.Test().gems, 5);
    TestLog::ExpectError("event currency is not 0");

    // Counts log lines rather than refusals, since the refusal recurs at each tick and just its
    // logging is held to one.
    const auto refusals = [] {
        int count = 0;
        for (const std::string& line : TestLog::Lines(TestLog::Level::Error)) {
            count += line.find("event currency is not 0") != std::string::npos ? 1 : 0;
        }
        return count;
    };
    for (int frame = 0; frame < 3; ++frame) {
        progression.liveEventsProgression->Update();
    }
    EXPECT_EQ(refusals(), 1) << "refused every frame, logged once";
    EXPECT_FALSE(season->claimed);

    // With the currency at 0 the next tick claims. The flag is set as the request is queued,
    // before any answer has come.
    testProgression.Player().items.ConsumeAll(&testProgression.Test().gems);
    progression.liveEventsProgression->Update();
    EXPECT_TRUE(season->claimed);
    EXPECT_EQ(Queued("CLAIM_LIVE_EVENT"), 1);
}

// A rainbow rift brings quests, which make it an event to sweep as it ends; it ends with no claim of its own, so the
// tick asks for none and logs no refusal: it goes once it leaves sight.
TEST_F(LiveEventsTick, AnEndedRiftWithItsQuestsSettledIsNotClaimed) {
    UserProgression& progression = testProgression.Make();
    auto rift =
        AddEvent("rift", LiveEventType::Encounter, {kNow - TimeSpan::FromDays(2), kNow - TimeSpan::FromHours(1)});
    rift->quests.emplace();
    // Checked first, so that the missing claim below can't be put down to an event that the sweep
    // passes over anyway.
    ASSERT_TRUE(rift->IsAutoClaimable());

    progression.liveEventsProgression->Update();
    EXPECT_FALSE(rift->claimed);
    EXPECT_EQ(Queued("CLAIM_LIVE_EVENT"), 0);
    EXPECT_TRUE(TestLog::Lines(TestLog::Level::Error).empty());
}

TEST_F(LiveEventsTick, ATierClaimThatTheServerRefusesWaitsToBeClaimedAgain) {
    testProgression.services.backEnd.SetFailure("CLAIM_SCORE_TIER_REWARD", "not_allowed");
    UserProgression& progression = testProgression.Make();
    auto season =
        AddEvent("season", LiveEventType::Season, {kNow - TimeSpan::FromHours(1), kNow + TimeSpan::FromDays(3)});
    // Two tiers wait in the lane, with indices 0 and 1. The claim takes the first off at once,
    // which leaves one; the refusal has to put it back in front of tier 1, not at the end.
    ScoreRewardsProgressionData& lane = season->scoreRewardLanes.emplace_back();
    lane.scoreTierRewardId = "free";
    lane.claimableRewards = std::vector<ScoreReward>{{.scoreTierIndex = 0}, {.scoreTierIndex = 1}};

    // Both are captured by reference and written when the answer comes, so they have to stay alive
    // through the run below.
    bool answered = false;
    MaybeError refusal;
    progression.liveEventsProgression->scoreRewards.ClaimTierReward(
        *season, [&](const std::shared_ptr<RewardResult>&, const MaybeError& error) {
            answered = true;
            refusal = error;
        });
    EXPECT_EQ(season->scoreRewardLanes.front().claimableRewards->size(), 1u) << "taken off while it is claimed";
    ASSERT_TRUE(testProgression.services.Run([&] { return answered; }));
    EXPECT_TRUE(refusal.has_value()) << "the server's error reaches the caller";
    // The list is read from the lane again after the answer, and checked to exist before it is
    // dereferenced.
    ASSERT_TRUE(season->scoreRewardLanes.front().claimableRewards.has_value());
    const std::vector<ScoreReward>& waiting = *season->scoreRewardLanes.front().claimableRewards;
    ASSERT_EQ(waiting.size(), 2u);
    EXPECT_EQ(waiting.front().scoreTierIndex, 0) << "back in its place, first in tier order";
}

TEST_F(LiveEventsTick, AClientPropertyWithoutAValueIsKeptEmptyAndSentAsNull) {
    UserProgression& progression = testProgression.Make();
    auto season =
        AddEvent("season", LiveEventType::Season, {kNow - TimeSpan::FromHours(1), kNow + TimeSpan::FromDays(3)});
    // One property has a value and one has none. In the player's record the missing value is kept
    // as an empty string, while the request keeps the difference and carries null.
    progression.liveEventsProgression->SetLiveEventProperties(
        season.get(), OrderedMap<std::string, std::optional<std::string>>{{"Seen", "true"}, {"Picked", std::nullopt}});
    EXPECT_EQ(season->clientProperties["Picked"], "");
    // Waits until a request with the property event has reached the server; without one the loop
    // below would check nothing and still pass.
    ASSERT_TRUE(testProgression.services.Run([&] {
        for (const LoopbackServer::Request& request : testProgression.services.backEnd.Requests()) {
            if (request.body.find("SET_LIVE_EVENT_PROPERTY") != std::string::npos) {
                return true;
            }
        }
        return false;
    }));
    for (const LoopbackServer::Request& request : testProgression.services.backEnd.Requests()) {
        if (request.body.find("SET_LIVE_EVENT_PROPERTY") != std::string::npos) {
            // Compared as raw text, so the body has to hold the pair with no space after the
            // colon.
            EXPECT_NE(request.body.find(R"("Seen":"true")"), std::string::npos) << request.body;
            EXPECT_NE(request.body.find(R"("Picked":null)"), std::string::npos) << request.body;
        }
    }
}

TEST_F(LiveEventsTick, OnlyAnEncounterRewardThatIsWonAndNotYetClaimedIsSent) {
    UserProgression& progression = testProgression.Make();
    auto arena =
        AddEvent("arena", LiveEventType::Season, {kNow - TimeSpan::FromHours(1), kNow + TimeSpan::FromDays(3)});
    // Adds an encounter with a number of wins and a reward; the order of the calls gives the
    // indices 0 and 1 that are read at the end.
    const auto addBoss = [&arena](const std::string& rewardId, int wins, bool claimed) {
        auto boss = std::make_shared<LiveEventEncounterProgressionData>();
        boss->numCompleted = wins;
        boss->completeEncounterReward = ClaimableReward{.rewardId = rewardId, .claimed = claimed};
        arena->encounters.push_back(boss);
    };
    // One reward is won but already claimed, the other is unclaimed but not won, so both fail one
    // half of the condition.
    addBoss("taken", 1, true);
    addBoss("unbeaten", 0, false);
    TestLog::AllowErrors("No claimable reward");

    for (const std::string rewardId : {"taken", "unbeaten"}) {
        // Names the reward by its id alone, so whether it was won has to be looked up on the
        // event's encounters.
        const ClaimableReward asked{.rewardId = rewardId};
        MaybeError refusal;
        progression.liveEventsProgression->ClaimClaimableReward(
            "arena", &asked,
            [&refusal](const std::shared_ptr<RewardResult>&, const MaybeError& error) { refusal = error; });
        // Nothing runs the services in between, so the refusal has to come within the call itself.
        EXPECT_TRUE(refusal.has_value()) << rewardId;
    }
    // The refusals leave both flags as they were set up.
    EXPECT_TRUE(arena->encounters[0]->completeEncounterReward->claimed);
    EXPECT_FALSE(arena->encounters[1]->completeEncounterReward->claimed);
    EXPECT_EQ(Queued("CLAIM_REWARD"), 0);
}

}  // namespace
}  // namespace grix
