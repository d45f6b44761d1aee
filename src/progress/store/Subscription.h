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

/// A subscription that the player has bought: one reward a day for a number of days. The content's Subscription is
/// what a product offers. Held by the reward-schedule record.
struct Subscription {
    std::string subscriptionId;
    /// The number of days.
    int numRewards = 0;
    std::shared_ptr<const Reward> reward;
    /// By the server's clock.
    DateTime startTime;

    /// Rounds down, so a time before the start is in a negative slot. 0 for slots of no length.
    static int GetSlot(TimeSpan timeSinceStart, TimeSpan slotLength);

    DateTime GetEndTime() const { return startTime.AddDays(numRewards); }
    /// From the start, up to but not including the end.
    bool IsActive(DateTime serverNow) const { return startTime <= serverNow && serverNow < GetEndTime(); }
    int GetDaysSinceStart(DateTime serverTimeUtc) const;
    int GetDaysLeft(DateTime serverTimeUtc) const;

    // Null without a reward or a loot table.
    const Loot* GetLootPerDay() const;
    const LootItem* GetHcAmountPerDay(const ItemConfig* hcItem) const;
};

}  // namespace UserProgress
}  // namespace grix
