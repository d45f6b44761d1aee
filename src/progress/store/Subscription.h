#pragma once

#include <memory>
#include <string>

#include "base/DateTime.h"

namespace grix {

struct ItemConfig;
struct Loot;
struct LootItem;
struct Reward;

namespace UserProgress {

/// A subscription that the player has bought; the content's Subscription is what a product promises. Held by the
/// reward-schedule record.
struct Subscription {
    std::string subscriptionId;
    /// One a day.
    int numRewards = 0;
    std::shared_ptr<const Reward> reward;
    DateTime startTime;

    DateTime GetEndTime() const { return startTime.AddDays(numRewards); }
    // Null without a reward that has a loot table.
    const Loot* GetLootPerDay() const;
    const LootItem* GetHcAmountPerDay(const ItemConfig* hcItem) const;

    /// Rounds down, so it is negative before the start. 0 for slots of no length.
    static int GetSlot(TimeSpan timeSinceStart, TimeSpan slotLength);
    int GetDaysSinceStart(DateTime serverTimeUtc) const;
    int GetDaysLeft(DateTime serverTimeUtc) const;
};

}  // namespace UserProgress

}  // namespace grix
