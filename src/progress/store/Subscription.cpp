/*
 * Turns server time into whole days since a subscription's start, and from that the days that
 * remain; the loot lookups pass null along at each missing step.
 */
#include "progress/store/Subscription.h"

#include <cmath>

#include "content/items/ItemConfig.h"
#include "content/loot/Loot.h"
#include "content/loot/Reward.h"

namespace grix::UserProgress {

int Subscription::GetSlot(TimeSpan timeSinceStart, TimeSpan slotLength) {
    if (slotLength.TotalSeconds() <= 0) {
        return 0;
    }
    // The cast alone cuts toward zero: half a slot before the start is -0.5, which must land in
    // slot -1, not in slot 0.
    return static_cast<int>(std::floor(timeSinceStart.TotalSeconds() / slotLength.TotalSeconds()));
}

int Subscription::GetDaysSinceStart(DateTime serverTimeUtc) const {
    return GetSlot(serverTimeUtc - startTime, TimeSpan::FromDays(1));
}

int Subscription::GetDaysLeft(DateTime serverTimeUtc) const {
    // With 30 rewards, day 0 leaves 30, day 29 leaves 1, and day 30 onward leaves 0.
    return std::max(numRewards - GetDaysSinceStart(serverTimeUtc), 0);
}

const Loot* Subscription::GetLootPerDay() const {
    return reward != nullptr ? reward->GetLoot() : nullptr;
}

const LootItem* Subscription::GetHcAmountPerDay(const ItemConfig* hcItem) const {
    const Loot* loot = GetLootPerDay();
    if (loot == nullptr || hcItem == nullptr) {
        return nullptr;
    }
    return loot->items.Find(hcItem->id);
}

}  // namespace grix::UserProgress
