/*
 * Tests claiming a scheduled reward against a test back end, once over a good connection and once
 * through network faults. The fixture stops the clock at a fixed time and records a running period
 * for a daily schedule that has no reward to give, so claims succeed only when sent as cheats. A
 * claim is queued as an event, and the tests run the services until the callback has answered.
 * Only then are the claim state and the recorded count compared with the server's reply.
 */
#include <gtest/gtest.h>

#include "core/time/TimeManager.h"
#include "engine/device/DeviceClock.h"
#include "features/schedules/logic/RewardScheduleProgression.h"
#include "messages/responses/QuestResponses.h"
#include "progress/schedules/RewardSchedulesProgressionData.h"
#include "sdk/events/GameEventQueueProcesser.h"
#include "support/TestLog.h"
#include "support/logic/FaultyNetwork.h"
#include "support/logic/TestBackEnd.h"
#include "support/logic/TestProgression.h"

namespace grix {
namespace {

constexpr const char* kDaily = "daily_login_schedule";

class RewardScheduleProgressionTest : public testing::Test {
protected:
    RewardScheduleProgressionTest() {
        // The clock is set before the period takes its start from the client time, so that the
        // start is the same in every run.
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        testProgression.Make();
        RewardSchedulePeriodProgressionData period;
        period.startTime = TimeManager::CurrentClientTimeUtc();
        testProgression.Player().rewardSchedules.GetOrAddRewardScheduleProgressionData(kDaily, period);
    }

    RewardScheduleProgression& Schedules() { return *testProgression.progression->rewardScheduleProgression; }

    TestProgression testProgression;
};

TEST_F(RewardScheduleProgressionTest, AClaimTakesTheServersCountAndOnlyOneGoesAtATime) {
    EXPECT_FALSE(Schedules().ClaimAvailableScheduledReward(nullptr)) << "nothing to claim without cheat";
    EXPECT_TRUE(testProgression.SentTypes().empty());

    // The reply counts 4 rewards while only one claim is made, so a final count of 4 can have come
    // only from the server.
    testProgression.services.backEnd.SetResponseData(
        "CLAIM_SCHEDULED_REWARD_2", R"({"rewardScheduleId":"daily_login_schedule","numClaimedRewards":4,)"
                                    R"("lastClaimedOn":"1903867200000"})");
    // Stays empty until the callback runs, which tells "no answer yet" from an answer without an
    // error, stored as "ok".
    std::optional<std::string> answer;
    // Announced before the claim that logs it: the schedule has no reward at index 0, and the
    // claim goes on only because its last argument allows a cheat.
    TestLog::ExpectError("Index out of bounds, trying to get reward index 0");
    ASSERT_TRUE(Schedules().ClaimScheduledReward(
        kDaily,
        [&](const std::optional<ClaimScheduledRewardResponseDto>&, const std::shared_ptr<RewardResult>&,
            const MaybeError& error) { answer = error ? error->ErrorCode() : "ok"; },
        true));
    EXPECT_EQ(Schedules().GetClaimState(), RewardScheduleProgression::ClaimState::InProgress);
    EXPECT_FALSE(Schedules().ClaimScheduledReward(kDaily, nullptr, true)) << "one claim at a time";
    // The list still has a single entry, so the refused second claim sent nothing.
    ASSERT_EQ(testProgression.SentTypes(), std::vector<std::string>{"CLAIM_SCHEDULED_REWARD_2"});
    EXPECT_TRUE(testProgression.Sent()[0]->cheatData.has_value()) << "a claim the record refused goes as a cheat";

    ASSERT_TRUE(testProgression.services.Run([&] { return answer.has_value(); }));
    EXPECT_EQ(answer, "ok");
    EXPECT_EQ(Schedules().GetClaimState(), RewardScheduleProgression::ClaimState::Success);
    const RewardScheduleProgressionData* schedule =
        testProgression.Player().rewardSchedules.GetRewardScheduleProgressionData(kDaily);
    ASSERT_TRUE(schedule != nullptr && schedule->period);
    EXPECT_EQ(schedule->period->numClaimedRewards, 4);
}

TEST_F(RewardScheduleProgressionTest, AClaimThroughAFaultyNetworkIsAppliedOnceAndAnsweredOnce) {
    GameEventQueueProcesser& queue = testProgression.services.client.Api().GetGameEventQueueProcessor();
    // Lets the events queued at the start drain first, so that the faults added below meet the
    // claim and not older traffic.
    ASSERT_TRUE(testProgression.services.Run([&] { return queue.QueuedEvents().empty(); }));
    TestBackEnd& backEnd = testProgression.services.backEnd;
    backEnd.SetResponseData("CLAIM_SCHEDULED_REWARD_2", R"({"rewardScheduleId":"daily_login_schedule",)"
                                                        R"("numClaimedRewards":1,"lastClaimedOn":"1903867200000"})");
    AddEveryFault(backEnd);
    // A counter and not a flag, because a retried claim could otherwise answer twice unnoticed.
    int answers = 0;
    MaybeError lastError;
    TestLog::ExpectError("Index out of bounds, trying to get reward index 0");
    ASSERT_TRUE(Schedules().ClaimScheduledReward(
        kDaily,
        [&](const std::optional<ClaimScheduledRewardResponseDto>&, const std::shared_ptr<RewardResult>&,
            const MaybeError& error) {
            answers++;
            lastError = error;
        },
        true));
    // An answer alone is not enough: a repeated send could still be under way. Waiting for the
    // queue to empty as well gives a second answer or application the chance to show up before the
    // counts are checked.
    const auto settled = [&] { return answers > 0 && queue.QueuedEvents().empty(); };
    ASSERT_TRUE(RunThroughFaults(testProgression.services, settled));

    EXPECT_EQ(answers, 1);
    // The message is streamed only when the expectation fails, so an empty error is never
    // dereferenced.
    EXPECT_FALSE(lastError.has_value()) << lastError->GetErrorMessage();
    EXPECT_EQ(backEnd.TimesApplied("CLAIM_SCHEDULED_REWARD_2"), 1) << "applied once, however often it was sent";
    EXPECT_EQ(Schedules().GetClaimState(), RewardScheduleProgression::ClaimState::Success);
    const RewardScheduleProgressionData* schedule =
        testProgression.Player().rewardSchedules.GetRewardScheduleProgressionData(kDaily);
    ASSERT_TRUE(schedule != nullptr && schedule->period);
    // One claim leaves a count of 1, however many attempts the faults forced.
    EXPECT_EQ(schedule->period->numClaimedRewards, 1);
}

}  // namespace
}  // namespace grix
