/*
 * Checks the arithmetic of time slots, energy costs and reward modifiers, mostly at the edges of
 * their ranges. Times are counted from a fixed epoch instead of the clock, so results do not
 * depend on the day of the run.
 */
#include <gtest/gtest.h>

#include "base/Json.h"
#include "content/loot/Reward.h"
#include "content/schedules/CooldownConfig.h"
#include "content/schedules/EnergyConfig.h"
#include "content/schedules/RewardModifierSchedules.h"
#include "core/collections/ListExtensions.h"

namespace grix {
namespace {

const DateTime kEpoch(2020, 1, 1);
// Must stay below kEpoch, which it reads during initialization. The active slot lasts two days,
// but the slots handed out last one day, counted from its start.
const SchedulerConfig kDaily{TimeSpan::FromDays(1), {kEpoch, kEpoch.AddDays(2)}};

TEST(SchedulerConfig, FindsTheSlotOfAMoment) {
    // The slot number is the elapsed time divided by the length, rounded towards zero. 60 hours is
    // 2.5 days, so slot 2, which ends at hour 72 with 12 left. -12 hours is -0.5 and gives slot 0,
    // which is still ahead, so 24 + 12 = 36 hours remain.
    const struct {
        double hoursSinceEpoch;
        int slotStartDay;
        int hoursLeft;
    } cases[] = {{0, 0, 24}, {24, 1, 24}, {60, 2, 12}, {2401, 100, 23}, {-12, 0, 36}, {-36, -1, 36}};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.hoursSinceEpoch);
        const DateTime now = kEpoch.AddHours(c.hoursSinceEpoch);
        EXPECT_EQ(kDaily.GetTimeSlot(now),
                  (TimeSlot{kEpoch.AddDays(c.slotStartDay), kEpoch.AddDays(c.slotStartDay + 1)}));
        EXPECT_EQ(kDaily.GetTimeLeftInSlot(now), TimeSpan::FromHours(c.hoursLeft));
    }

    // Without a length there is nothing to divide by, so the result is an empty slot at the
    // configured start.
    const SchedulerConfig noLength{.activeTimeSlot = {kEpoch}};
    EXPECT_EQ(noLength.GetTimeSlot(kEpoch.AddDays(3)), (TimeSlot{kEpoch, kEpoch}));
    EXPECT_FALSE(SchedulerConfig::GetSchedulerSlot(nullptr, kEpoch).InSlot(kEpoch));
}

TEST(TimeSlot, IncludesItsEndThoughItHasEnded) {
    const TimeSlot slot = kDaily.GetTimeSlot(kEpoch);

    // At the exact end both answers are true, so InSlot and HasEnded are not opposites.
    EXPECT_TRUE(slot.InSlot(slot.end));
    EXPECT_TRUE(slot.HasEnded(slot.end));
    EXPECT_FALSE(slot.InSlot(slot.end.AddTicks(1)));
}

TEST(CooldownConfig, SurvivesASaveWithItsSchedule) {
    // The values all differ, so swapped fields would break the equality.
    const CooldownConfig cooldown{TimeSpan::FromMinutes(90), 1, 3, 2, "pool_config", "pool"};

    EXPECT_EQ(Clone(cooldown), cooldown);
    // Schedules are compared by a slot they compute. Hour 30 lies in the second day, so a lost
    // length would show.
    EXPECT_EQ(Clone(kDaily).GetTimeSlot(kEpoch.AddHours(30)), kDaily.GetTimeSlot(kEpoch.AddHours(30)));
    EXPECT_EQ(cooldown.GetNumMaxActivations(), 3);
}

TEST(EnergyConfig, SplitsTheCostBetweenStartAndVictory) {
    const EnergyConfig energy{.energyCostOnFailTable = {0, 1, 1, 2}};

    // The table entry for cost 3 is 2, due at the start, and the remaining 3 - 2 = 1 is due on
    // victory. Cost 5 is past the table and is paid in full at the start, as is any cost in the
    // "festival" call.
    EXPECT_EQ(energy.GetStartEncounterEnergyCost(3, ""), 2);
    EXPECT_EQ(energy.GetCompleteEncounterVictoryEnergyCost(3), 1);
    EXPECT_EQ(energy.GetStartEncounterEnergyCost(5, ""), 5);
    EXPECT_EQ(energy.GetCompleteEncounterVictoryEnergyCost(5), 0);
    EXPECT_EQ(energy.GetStartEncounterEnergyCost(3, "festival"), 3);
    EXPECT_EQ(energy.GetCompleteEncounterVictoryEnergyCost(-1), 0);
}

TEST(EnergyConfig, TheLastBumpHoldsForHigherLevels) {
    const EnergyConfig energy{.initialMaxAmount = 20, .extraMaxEnergyPerLevel = {100, 1, 2}};

    EXPECT_EQ(energy.GetMaxEnergyAtLevel(0), 20);
    // Entry 0 is not added even at level 0. Levels 1 and 2 add 1 and 2, then the last entry
    // repeats for levels 3 and 4.
    EXPECT_EQ(energy.GetMaxEnergyAtLevel(4), 20 + 1 + 2 + 2 + 2);
    EXPECT_EQ(energy.GetBonusEnergyBump(4), 0);
}

TEST(RewardModifierSchedules, GivesRunningMatchingModifiersThenTheRewardsOwn) {
    // The weights serve as labels that show which modifiers came back, and in what order.
    const RewardModifierSchedules schedules{{
        {.endTime = kEpoch, .rewardModifiers = {{.weightPercentage = 1}}},
        {.startTime = kEpoch.AddTicks(1), .rewardModifiers = {{.weightPercentage = 2}}},
        {.rewardFilters = FiltersConfig{{{.tags = {"chest"}}}}, .rewardModifiers = {{.weightPercentage = 3}}},
        {.rewardFilters = FiltersConfig{{{.tags = {"quest"}}}}, .rewardModifiers = {{.weightPercentage = 4}}},
    }};
    const Reward reward{.rewardModifiers = {{.weightPercentage = 5}}, .allTags = {"chest"}};
    constexpr auto weight = &RewardModifierConfig::weightPercentage;

    // Schedule 1 still runs at its exact end, 2 starts one tick later and 4 wants another tag. The
    // reward's own modifier comes last.
    EXPECT_EQ(Map(schedules.GetActiveRewardModifiers(&reward, kEpoch), weight), (std::vector{1, 3, 5}));
    // With tags alone no time is checked, so 2 is included, and the reward's own 5 is not.
    EXPECT_EQ(Map(schedules.GetRewardModifiers(reward.allTags), weight), (std::vector{1, 2, 3}));
}

}  // namespace
}  // namespace grix
