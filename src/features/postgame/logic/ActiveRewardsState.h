#pragma once

namespace grix {

struct ItemConfig;

/// One revealed item on its way through the reward screens, with the stock that its count-up starts from.
struct RewardItem {
    const ItemConfig* item = nullptr;
    int amount = 0;
    /// The player's stock of the item before this one is counted in.
    int inventoryAmountBeforeCountUp = 0;
    /// Creature stones: the stones to unlock the creature when it was not owned before, else those of its next rank.
    int needed = 0;
    /// Creature stones: the player owned the creature before this item.
    bool creatureUnlocked = false;
    bool boosted = false;
    /// Creature stones: the creature can rise no further, so its stones turn into keys.
    bool maxedOut = false;
    /// The total gear level before and with this item; both 0 for a variant or without gear in the rewards.
    int oldTotalEquipmentLevel = 0;
    int newTotalEquipmentLevel = 0;
    /// 0 for the item itself.
    int variantIndex = 0;
};

}  // namespace grix
