/*
 * Sends reward schedule events to the back end and checks the outcome, the gold in the answer and
 * the state that is fetched afterwards. The claims depend on the hero's level, on the day and on
 * how many rewards were claimed before, so the tests raise the level first and then move the day
 * on, by the device clock, by an offset of the player or by cheats. The same claim is sent with
 * Plain where the rules of the day hold and with Cheat where they are passed over.
 */
#include <gmock/gmock.h>

#include "engine/device/DeviceClock.h"
#include "messages/responses/QuestResponses.h"
#include "server/HandlerTest.h"

namespace grix {
namespace {

using namespace servertest;

class RewardScheduleHandlersTest : public HandlerTest {
protected:
    /// The player's login period as the back end keeps it.
    RewardPeriodDto LoginPeriod() {
        // Each call fetches the state anew, so a change between two calls shows. A missing
        // schedule or period makes at() or value() throw, which gtest reports as a failure of the
        // test.
        const PlayerStateDto player = raw.State(login);
        return player.hero->dynamicRewardSchedules->rewardSchedules.at(0).period.value();
    }
};

int RewardGold(const EventResultDto& result) {
    // Adds up all gold entries of the reward, and gives 0 when it has none. An answer without a
    // reward result throws here instead of passing for 0 gold.
    const auto answer = FromJson<ClaimScheduledRewardResponseDto>(result.eventResponseData.text);
    int gold = 0;
    for (const ItemAmountDto& item : answer.rewardResult.value().otherItems) {
        gold += item.itemId == "currency_gold" ? item.amount : 0;
    }
    return gold;
}

TEST_F(RewardScheduleHandlersTest, TheLoginRewardIsClaimedOncePerDayInOrderOnceUnlocked) {
    const std::string login_schedule = R"({"rewardScheduleId":"daily_login_schedule"})";

    EXPECT_EQ(Outcome(Send(Plain("other", "GET_REWARD_SCHEDULE", R"({"rewardScheduleId":"weekly"})"))), "not_served");
    const EventResultDto got = Send(Plain("get", "GET_REWARD_SCHEDULE", login_schedule));
    ASSERT_EQ(Outcome(got), "SUCCESS");
    const auto schedule = FromJson<GetRewardScheduleResponseDto>(got.eventResponseData.text).rewardSchedule.value();
    ASSERT_TRUE(schedule.period.has_value());
    EXPECT_EQ(schedule.period->rewards.size(), 7u);

    // The refused claim uses nothing up: once the level is raised, the next claim still brings the
    // first day's 500.
    EXPECT_EQ(Outcome(Send(Plain("early", "CLAIM_SCHEDULED_REWARD_2", login_schedule))), "locked");
    ASSERT_EQ(Outcome(Send(Cheat("level", "CHEAT__SET_HERO_LEVEL", R"({"level":5,"experienceOnLevel":0})"))),
              "SUCCESS");
    const EventResultDto first = Send(Plain("day-1", "CLAIM_SCHEDULED_REWARD_2", login_schedule));
    ASSERT_EQ(Outcome(first), "SUCCESS");
    EXPECT_EQ(RewardGold(first), 500);
    EXPECT_EQ(Outcome(Send(Plain("day-1-again", "CLAIM_SCHEDULED_REWARD_2", login_schedule))), "not_allowed");

    // The day comes from the device clock here: setting it to 2 May opens the next slot, and the
    // second claim brings 1000, the next reward in order, not 500 again.
    engine::DeviceClock::Set(DateTime(2030, 5, 2, 12, 0, 0));
    const EventResultDto second = Send(Plain("day-2", "CLAIM_SCHEDULED_REWARD_2", login_schedule));
    ASSERT_EQ(Outcome(second), "SUCCESS");
    EXPECT_EQ(RewardGold(second), 1000);
    EXPECT_EQ(raw.State(login).hero->dynamicRewardSchedules->rewardSchedules.at(0).period->numClaimedRewards, 2);
}

TEST_F(RewardScheduleHandlersTest, ADevelopersTimeTravelMovesThePlayersDayOnAndOnlyThePlayersClock) {
    const std::string login_schedule = R"({"rewardScheduleId":"daily_login_schedule"})";
    ASSERT_EQ(Outcome(Send(Cheat("level", "CHEAT__SET_HERO_LEVEL", R"({"level":5,"experienceOnLevel":0})"))),
              "SUCCESS");
    ASSERT_EQ(Outcome(Send(Plain("day-1", "CLAIM_SCHEDULED_REWARD_2", login_schedule))), "SUCCESS");
    EXPECT_EQ(Outcome(Send(Plain("day-1-again", "CLAIM_SCHEDULED_REWARD_2", login_schedule))), "not_allowed");

    // Travel goes forward only: a negative offset is refused, while 86400 seconds, which is 24 *
    // 60 * 60 and so one whole day, is taken and opens the second reward.
    EXPECT_EQ(Outcome(Send(Cheat("back", "CHEAT__SET_DEBUG_DATA", R"({"offsetBySeconds":-60})"))), "bad_request");
    ASSERT_EQ(Outcome(Send(Cheat("travel", "CHEAT__SET_DEBUG_DATA", R"({"offsetBySeconds":86400})"))), "SUCCESS");
    const EventResultDto second = Send(Plain("day-2", "CLAIM_SCHEDULED_REWARD_2", login_schedule));
    ASSERT_EQ(Outcome(second), "SUCCESS");
    EXPECT_EQ(RewardGold(second), 1000);
    const PlayerStateDto player = raw.State(login);
    // The state's own time stays the back end's, from which the client works out its offset.
    EXPECT_EQ(player.timestamp, std::to_string(engine::DeviceClock::UtcNow().ToUnixMilliseconds()));
    // The offset is kept with the player, so the device clock, which the check above reads, isn't
    // moved by the travel.
    EXPECT_EQ(player.hero->debugData->offsetBySeconds, 86400);
}

// The client's cheat mode offers the next day's reward at once and its next-day cheat opens today's again: the back
// end follows both, so that a lit Claim is one that it grants.
TEST_F(RewardScheduleHandlersTest, TheDevelopersCheatsClaimTheNextDayAtOnceAndResetTheWeek) {
    const std::string login_schedule = R"({"rewardScheduleId":"daily_login_schedule"})";
    ASSERT_EQ(Outcome(Send(Cheat("level", "CHEAT__SET_HERO_LEVEL", R"({"level":5,"experienceOnLevel":0})"))),
              "SUCCESS");
    ASSERT_EQ(Outcome(Send(Plain("day-1", "CLAIM_SCHEDULED_REWARD_2", login_schedule))), "SUCCESS");
    EXPECT_EQ(Outcome(Send(Plain("day-1-again", "CLAIM_SCHEDULED_REWARD_2", login_schedule))), "not_allowed");

    EXPECT_EQ(LoginPeriod().numClaimedRewards, 1);
    // The claim just refused passes on the same day when it is sent as a cheat. It counts like any
    // other claim: the reward is the second day's 1000 and the count goes from 1 to 2.
    const EventResultDto forced = Send(Cheat("day-2-now", "CLAIM_SCHEDULED_REWARD_2", login_schedule));
    ASSERT_EQ(Outcome(forced), "SUCCESS");
    EXPECT_EQ(RewardGold(forced), 1000);
    EXPECT_EQ(FromJson<ClaimScheduledRewardResponseDto>(forced.eventResponseData.text).numClaimedRewards, 2);

    // The next day's cheat: the last claim put before today's slot.
    const std::string yesterday = std::to_string(std::stoll(LoginPeriod().startTime) - 86400000);
    // Nine claims are more than the seven rewards of the week, so the count is refused and the
    // period keeps its two claims.
    EXPECT_EQ(Outcome(Send(Cheat("bad", "CHEAT__SET_CLAIMED_SCHEDULED_REWARDS_2",
                                 R"({"rewardScheduleId":"daily_login_schedule","numClaimedRewards":9})"))),
              "bad_request");
    // Keeps the count at 2 and changes only the time of the last claim, given as text in Unix
    // milliseconds: the period's start less 86400000, a day before it. That frees today's slot, so
    // that the plain claim below is granted and makes the count 3.
    ASSERT_EQ(Outcome(Send(Cheat("next-day", "CHEAT__SET_CLAIMED_SCHEDULED_REWARDS_2",
                                 R"({"rewardScheduleId":"daily_login_schedule","numClaimedRewards":2,)"
                                 R"("lastClaimedOn":")" +
                                     yesterday + R"("})"))),
              "SUCCESS");
    const EventResultDto third = Send(Plain("day-3", "CLAIM_SCHEDULED_REWARD_2", login_schedule));
    ASSERT_EQ(Outcome(third), "SUCCESS");
    EXPECT_EQ(LoginPeriod().numClaimedRewards, 3);

    ASSERT_EQ(Outcome(Send(Cheat("reset", "CHEAT__RESET_REWARD_SCHEDULE_2", login_schedule))), "SUCCESS");
    const PlayerStateDto player = raw.State(login);
    // Refers into `player`, which is why the state is held in a local variable while the schedules
    // are looked at.
    const auto& fresh = player.hero->dynamicRewardSchedules->rewardSchedules;
    ASSERT_EQ(fresh.size(), 1u) << "the state hands out the week of the moment again";
    EXPECT_EQ(fresh[0].period.value().numClaimedRewards, 0);
    // The reset that has just succeeded as a cheat is refused when it is sent as a plain event, so
    // the event's name alone doesn't open it.
    EXPECT_EQ(Outcome(Send(Plain("cheat-off", "CHEAT__RESET_REWARD_SCHEDULE_2", login_schedule))), "not_allowed");
}

TEST_F(RewardScheduleHandlersTest, ANewPlayersStateHandsOutTheLoginScheduleOfTheMoment) {
    const PlayerStateDto player = raw.State(login);
    const auto& schedules = player.hero->dynamicRewardSchedules->rewardSchedules;
    // The asserts on the size and the period stop the test before the element or the period is
    // read without being there.
    ASSERT_EQ(schedules.size(), 1u);
    EXPECT_EQ(schedules[0].rewardScheduleId, "daily_login_schedule");
    ASSERT_TRUE(schedules[0].period.has_value());
    EXPECT_EQ(schedules[0].period->numClaimedRewards, 0);
    EXPECT_EQ(schedules[0].period->rewards.size(), 7u);
    // The period has to have begun already; a start in the future would leave a new player with
    // nothing to claim.
    EXPECT_LE(std::stoll(schedules[0].period->startTime), engine::DeviceClock::UtcNow().ToUnixMilliseconds());
    // The same period comes again with the next state.
    EXPECT_EQ(raw.State(login).hero->dynamicRewardSchedules->rewardSchedules.at(0).period->startTime,
              schedules[0].period->startTime);
}

// The daily reward screen shows the loyalty tier's points out of those that the next tier needs: the back end tells
// both from the first state on, and each day's reward brings its points, the week's the whole first tier.
TEST_F(RewardScheduleHandlersTest, TheLoginRewardsFillTheFirstLoyaltyTierInAWeek) {
    // Serves as the baseline for the whole test: the points that the first tier needs are compared
    // with each later answer and also size the cheat at the end.
    const LoyaltyDto fresh = raw.State(login).hero->loyalty.value();
    EXPECT_EQ(fresh.tier, 0);
    EXPECT_EQ(fresh.pointsOnTier, 0);
    EXPECT_GT(fresh.pointsToNextTier, 0);

    const std::string login_schedule = R"({"rewardScheduleId":"daily_login_schedule"})";
    ASSERT_EQ(Outcome(Send(Cheat("level", "CHEAT__SET_HERO_LEVEL", R"({"level":5,"experienceOnLevel":0})"))),
              "SUCCESS");
    int points = 0;
    // The claims go out as cheats, so that all seven pass without moving the clock between them.
    for (int day = 1; day <= 7; ++day) {
        const EventResultDto claimed =
            Send(Cheat("day-" + std::to_string(day), "CLAIM_SCHEDULED_REWARD_2", login_schedule));
        ASSERT_EQ(Outcome(claimed), "SUCCESS") << day;
        const LoyaltyDto told =
            FromJson<ClaimScheduledRewardResponseDto>(claimed.eventResponseData.text).loyalty.value();
        // Up to day six the tier stays 0 and the points grow with each claim while the goal stays
        // put. The seventh claim has to land exactly on the goal: tier 1 with 0 points over, and a
        // higher goal for the next tier.
        if (day < 7) {
            EXPECT_EQ(told.tier, 0);
            EXPECT_GT(told.pointsOnTier, points) << day;
            EXPECT_EQ(told.pointsToNextTier, fresh.pointsToNextTier);
            points = told.pointsOnTier;
        } else {
            EXPECT_EQ(told.tier, 1);
            EXPECT_EQ(told.pointsOnTier, 0);
            EXPECT_GT(told.pointsToNextTier, fresh.pointsToNextTier);
        }
    }
    // The state fetched afterwards has to agree with what the last claim's answer told.
    const LoyaltyDto kept = raw.State(login).hero->loyalty.value();
    EXPECT_EQ(kept.tier, 1);
    EXPECT_EQ(kept.pointsOnTier, 0);

    // The developers' loyalty cheat: points past the tier carry on into the next ones.
    const EventResultDto set = Send(
        Cheat("set", "CHEAT__SET_LOYALTY_POINTS_DATA",
              R"({"loyaltyPointsTier":0,"loyaltyPointsOnTier":)" + std::to_string(fresh.pointsToNextTier + 3) + "}"));
    ASSERT_EQ(Outcome(set), "SUCCESS");
    // Were the first tier to need 100 points, the cheat would set 103 on tier 0: 100 of them fill
    // that tier and 3 are left on tier 1, whose goal is the same as when it was reached by claims.
    const LoyaltyDto cheated = raw.State(login).hero->loyalty.value();
    EXPECT_EQ(cheated.tier, 1);
    EXPECT_EQ(cheated.pointsOnTier, 3);
    EXPECT_EQ(cheated.pointsToNextTier, kept.pointsToNextTier);
}

}  // namespace
}  // namespace grix
