/*
 * Checks the free functions that work out, from a config, a state, a scheduler and a time, how
 * many attempts there are, whether an activation is allowed and how long the wait is. Two models
 * meet here: buffered attempts, derived from the time since a reference date, and counted
 * activations, which a new daily slot clears. A wait is a pair of the time left and the full
 * duration it belongs to.
 */
#include <gtest/gtest.h>

#include "progress/cooldowns/SchedulerAndCooldownManager.h"

namespace grix {
namespace {

namespace Manager = SchedulerAndCooldownManager;

const DateTime kDay(2026, 3, 10);
const TimeSpan kHour = TimeSpan::FromHours(1);
const auto kDaily = std::make_shared<const SchedulerConfig>(
    SchedulerConfig{TimeSpan::FromDays(1), {DateTime(2026, 1, 1), DateTime(2026, 1, 2)}});

CooldownConfig Buffered(int max, int start, TimeSpan duration = kHour) {
    return {.duration = duration, .maxBufferedAttempts = max, .startBufferedAttempts = start};
}

// For buffered configs `at` is a reference date: the attempts are the whole durations passed since
// then, up to the maximum.
CooldownState LastActivated(DateTime at, int activations = 0) {
    CooldownState state;
    state.numActivations = activations;
    state.lastActivatedOn = at;
    return state;
}

TEST(SchedulerAndCooldownManager, BufferedAttemptsRefillOnePerDuration) {
    const DateTime now = kDay.AddHours(12);
    const CooldownConfig twoOfThree = Buffered(3, 2);
    // With no state the starting attempts apply. Two of three leave a whole hour to wait, while a
    // full buffer has no time left but still reports the hour as its duration.
    EXPECT_EQ(Manager::GetNumCurrentBufferedActivations(nullptr, twoOfThree, now), 2);
    EXPECT_EQ(Manager::GetTimeUntilNextBuffer(nullptr, twoOfThree, now), (TimeUntilTimerReady{kHour, kHour}));
    const CooldownConfig threeOfThree = Buffered(3, 3);
    EXPECT_EQ(Manager::GetTimeUntilNextBuffer(nullptr, threeOfThree, now),
              (TimeUntilTimerReady{TimeSpan::Zero(), kHour}));

    const CooldownConfig five = Buffered(5, 5);
    const CooldownState state = LastActivated(now - kHour * 2.5);
    // Two and a half hours give two whole attempts with half an hour to the next. All five need
    // five hours from the reference, so 2.5 remain.
    EXPECT_EQ(Manager::GetNumCurrentBufferedActivations(state, five, now), 2);
    EXPECT_EQ(Manager::GetTimeUntilNextBuffer(state, five, now), (TimeUntilTimerReady{kHour / 2, kHour}));
    EXPECT_EQ(Manager::GetTimeUntilAllBuffersAreRefreshed(state, five, now), (TimeUntilTimerReady{kHour * 2.5, kHour}));

    // On a refill exactly, the next one is a whole duration away; a reservation counts as an attempt here.
    CooldownState onRefill = LastActivated(now - kHour * 2);
    EXPECT_EQ(Manager::GetTimeUntilNextBuffer(onRefill, five, now), (TimeUntilTimerReady{kHour, kHour}));
    onRefill.numReservedActivations = 1;
    EXPECT_EQ(Manager::GetNumCurrentBufferedActivations(onRefill, five, now), 3);
    // A hundred hours are capped at the maximum of five.
    EXPECT_EQ(Manager::GetNumCurrentBufferedActivations(LastActivated(now - kHour * 100), five, now), 5);
}

TEST(SchedulerAndCooldownManager, ActivatingMovesTheBufferedReference) {
    const DateTime now = kDay.AddHours(12);
    const CooldownConfig five = Buffered(5, 2);

    // A full buffer reads one below full, and refills one duration after the activation.
    const DateTime fromFull = Manager::GetActivationDateAfterActivation(LastActivated(now - kHour * 9), five, now);
    // Nine hours count as a full five. One is spent, and the four left put the reference four
    // hours back, so the fifth comes at now + 1 hour.
    EXPECT_EQ(fromFull, now - kHour * 4);
    EXPECT_EQ(Manager::GetNumCurrentBufferedActivations(LastActivated(fromFull), five, now), 4);
    EXPECT_EQ(Manager::GetTimeUntilNextBuffer(LastActivated(fromFull), five, now).timeLeft, kHour);

    // A refill in progress goes on; a first activation starts from the starting attempts.
    EXPECT_EQ(Manager::GetActivationDateAfterActivation(LastActivated(now - kHour * 2.5), five, now),
              now - kHour * 1.5);
    // Two starting attempts less one leave one, so the reference lies one hour back. Without a
    // buffer the result is simply the activation time.
    EXPECT_EQ(Manager::GetActivationDateAfterActivation(nullptr, five, now), now - kHour);
    EXPECT_EQ(Manager::GetActivationDateAfterActivation(nullptr, CooldownConfig{.maxActivations = 3}, now), now);

    GeneralCooldownData data{five, LastActivated(now), nullptr};
    // A reference of now means no attempts; adding two moves it two hours back. A state without a
    // date has nothing to move and stays undated.
    Manager::AddBufferedAttempts(&data, 2);
    EXPECT_EQ(Manager::GetNumCurrentAttempts(&data, now), 2);
    Manager::AddMaxBufferedAttempts(&data);
    EXPECT_EQ(Manager::GetNumCurrentAttempts(&data, now), 5);
    GeneralCooldownData never{five, CooldownState(), nullptr};
    Manager::AddBufferedAttempts(&never, 2);
    EXPECT_FALSE(never.state->lastActivatedOn.has_value());
}

TEST(SchedulerAndCooldownManager, ADailySlotRestoresCountedActivations) {
    const CooldownConfig threeADay{.maxActivations = 3};
    const CooldownState yesterday = LastActivated(kDay.AddHours(-5), 3);
    const DateTime today = kDay.AddHours(9);

    // The stored 3 from 19:00 the day before reads as 0, because the slot has turned since; the
    // const state itself is not rewritten.
    EXPECT_EQ(Manager::GetNumCurrentActivations(yesterday, threeADay, kDaily, today), 0);
    EXPECT_EQ(Manager::GetNumCurrentAttempts(yesterday, threeADay, kDaily, today), 3);
    EXPECT_FALSE(Manager::HasMaxActivations(threeADay, yesterday, kDaily, today));
    EXPECT_TRUE(Manager::IsNewInSlot(kDaily, yesterday.lastActivatedOn, today));
    EXPECT_TRUE(Manager::CanActivate(threeADay, yesterday, kDaily, today));

    const CooldownState thisMorning = LastActivated(kDay.AddHours(1), 3);
    EXPECT_EQ(Manager::GetNumCurrentAttempts(thisMorning, threeADay, kDaily, today), 0);
    EXPECT_EQ(Manager::CanActivateWithResult(threeADay, thisMorning, kDaily, today),
              CanActivateResult::HasMaxActivations);
    // The used-up count is what blocks here, so the wait runs to the end of the slot: 15 hours
    // from 09:00, out of the slot's full day.
    EXPECT_EQ(Manager::TimeUntilTimerIsAvailable(kDaily, threeADay, thisMorning, today),
              (TimeUntilTimerReady{TimeSpan::FromHours(15), TimeSpan::FromDays(1)}));
    // The slot's end is still inside it.
    EXPECT_TRUE(SchedulerTools::IsBothInSchedulerSlot(kDaily->GetTimeSlot(today), kDay, kDay.AddDays(1)));
}

TEST(SchedulerAndCooldownManager, ANewSlotEndsACooldownUnlessItSkipsThat) {
    const CooldownConfig oneHour{.duration = kHour};
    const DateTime now = kDay.AddMinutes(1);
    // Last activated at 23:02 and now 00:01: one minute of the hour is left, but midnight lies
    // between.
    const CooldownState state = LastActivated(now - TimeSpan::FromMinutes(59), 1);
    EXPECT_FALSE(Manager::IsOnCooldown(oneHour, state, kDaily, now));

    auto skipping = std::make_shared<SchedulerConfig>(*kDaily);
    skipping->skipResetCooldownForNewSlot = true;
    EXPECT_TRUE(Manager::IsOnCooldown(oneHour, state, skipping, now));
    EXPECT_EQ(Manager::TimeUntilCooldownEnds(skipping, oneHour, state, now),
              (TimeUntilTimerReady{TimeSpan::FromMinutes(1), kHour}));
    EXPECT_EQ(Manager::CanActivateWithResult(oneHour, state, skipping, now), CanActivateResult::IsOnCooldown);
    // Without a scheduler no slot cuts the cooldown short.
    EXPECT_TRUE(Manager::IsOnCooldown(oneHour, state, nullptr, now));
    EXPECT_EQ(Manager::TimeUntilCooldownEnds(nullptr, oneHour, state, now + kHour),
              TimeUntilTimerReady::ReadyNow(kHour));
}

// A cooldown that a new slot ends counts down to that slot's start when it comes first, since the action opens there:
// a day's cooldown after a noon purchase of a daily product ends at midnight, not at noon the next day.
TEST(SchedulerAndCooldownManager, ACooldownThatTheNextSlotEndsCountsDownToThatSlotsStart) {
    // Three activations are allowed and one is used, so it is the cooldown that blocks and not the
    // count, which would wait for the slot in any case.
    const CooldownConfig oneDay{.duration = TimeSpan::FromDays(1), .maxActivations = 3};
    const DateTime noon = kDay.AddHours(12);
    const CooldownState state = LastActivated(noon, 1);
    const DateTime evening = kDay.AddHours(18);
    ASSERT_EQ(Manager::CanActivateWithResult(oneDay, state, kDaily, evening), CanActivateResult::IsOnCooldown);
    // Midnight is 6 hours off, the cooldown's own end 18. The second value stays the cooldown's
    // full day.
    EXPECT_EQ(Manager::TimeUntilCooldownEnds(kDaily, oneDay, state, evening),
              (TimeUntilTimerReady{TimeSpan::FromHours(6), TimeSpan::FromDays(1)}));
    EXPECT_EQ(Manager::TimeUntilTimerIsAvailable(kDaily, oneDay, state, evening).timeLeft, TimeSpan::FromHours(6));

    // A cooldown that ends inside its slot, or that a new slot does not end, counts down to its own end.
    const CooldownConfig twoHours{.duration = kHour * 2, .maxActivations = 3};
    // Two hours from 12:00 end at 14:00, well before midnight.
    EXPECT_EQ(Manager::TimeUntilCooldownEnds(kDaily, twoHours, state, noon + kHour).timeLeft, kHour);
    auto skipping = std::make_shared<SchedulerConfig>(*kDaily);
    skipping->skipResetCooldownForNewSlot = true;
    EXPECT_EQ(Manager::TimeUntilCooldownEnds(skipping, oneDay, state, evening).timeLeft, TimeSpan::FromHours(18));
}

TEST(SchedulerAndCooldownManager, AnswersForMissingData) {
    // Null cooldown data allows an activation yet reports no attempts, whereas a config with a
    // null state reports its full two.
    EXPECT_TRUE(Manager::CanActivate(nullptr, kDay));
    EXPECT_EQ(Manager::GetNumCurrentAttempts(nullptr, kDay), 0);
    EXPECT_EQ(Manager::GetNumCurrentActivations(nullptr, kDay), 0);
    EXPECT_FALSE(Manager::HasMaxActivations(nullptr, kDay));
    EXPECT_EQ(Manager::TimeUntilTimerIsAvailable(nullptr, kDay), TimeUntilTimerReady::ReadyNow());
    EXPECT_EQ(Manager::GetNumCurrentAttempts(nullptr, CooldownConfig{.maxActivations = 2}, nullptr, kDay), 2);

    // Both have an hour left, so the full duration breaks the tie.
    const TimeUntilTimerReady a{kHour, TimeSpan::FromDays(1)};
    const TimeUntilTimerReady b{kHour, kHour};
    EXPECT_EQ(TimeUntilTimerReady::Min(a, b), b);
    EXPECT_EQ(TimeUntilTimerReady::Max(a, b), a);
}

}  // namespace
}  // namespace grix
