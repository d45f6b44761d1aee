#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "progress/rewards/NewEquipmentResult.h"

namespace grix {

class GameConfig;
class UserProgressionData;
struct ItemAmountConfig;
struct ItemConfig;
struct RewardResult;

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

/// One showing of a list of rewards: the stock of each item before the rewards, walked forward as the items are
/// revealed, so that each count-up starts where the previous one of the same item ended. It follows the creatures
/// that the stones unlock on the way and turns the stones of maxed-out creatures into keys as the inventory does.
class ActiveRewardsState {
public:
    /// Borrows the content and the player record for its whole life.
    ActiveRewardsState(const std::vector<std::shared_ptr<RewardResult>>& rewardResults, const GameConfig& gameConfig,
                       const UserProgressionData& userProgressionData);

    /// The item of one chest entry; with `consumeItems` it is also booked: the stock moves on, and it enters the
    /// summary, the converted stones and the gear levels.
    RewardItem CreateRewardItem(const ItemAmountConfig& itemAmount, bool consumeItems);
    /// The running stock, unchanged; 0 for an item that the rewards do not hold.
    int GetStartAmount(const std::string& itemId, bool& creatureUnlocked) const;
    /// The running stock before `amount`, which it then books. `creatureUnlocked` tells whether the creature was
    /// owned before; the stones that unlock it leave the stock.
    int GetAndIncreaseStartAmount(const std::string& itemId, int amount, bool& creatureUnlocked,
                                  int& amountAfterTransmute, std::optional<ItemAmountConfig>& transmutationResult,
                                  int& transmuted);
    /// The running stock before `amount`, which it then adds; 0 and no change for an item that the rewards do not
    /// hold.
    int GetAndConsumeStartAmount(const std::string& itemId, int amount);
    void AddToSummary(const RewardItem& rewardItem, int amountAfterCountup);
    void AddTransmutedItem(const RewardItem& rewardItem);
    /// Picking an item of a draft changes nothing that the state tracks.
    void IncreasePickedAmount(const std::string& itemId, int amount);
    /// Every entry, once per variant, made and booked.
    std::vector<RewardItem> GetAllItemsInChest(const std::vector<ItemAmountConfig>& chestLoot);
    /// What was booked since the summary was last taken, one entry per item, in display order and without empty
    /// entries; `consume` empties it.
    std::vector<RewardItem> GetLootSummaryItems(bool consume);
    /// The stones turned into keys since they were last taken, which empties them.
    std::vector<RewardItem> GetTransmutedItems();

    static void RemoveZeroAmountItems(std::vector<RewardItem>& rewards);

    const std::optional<NewEquipmentResult>& GetNewEquipmentResult() const { return newEquipmentResult; }

private:
    /// Of the stones that the rewards gave a maxed-out creature, those the inventory holds already turned into keys
    /// as they arrived: their stock before the rewards is counted back from what is left.
    void CountBackStonesConvertedOnArrival(const OrderedMap<std::string, int>& totals);
    static std::vector<RewardItem> TakeSorted(OrderedMap<std::string, RewardItem>& items, bool consume);

    OrderedMap<std::string, int> currentItemAmounts;
    /// By stone id: whether the player owns its creature at this point of the showing.
    OrderedMap<std::string, bool> currentCreatureUnlockState;
    OrderedMap<std::string, RewardItem> lootSummaryMap;
    OrderedMap<std::string, RewardItem> transmutedItemMap;
    std::optional<NewEquipmentResult> newEquipmentResult;
    const GameConfig* gameConfig;
    const UserProgressionData* userProgressionData;
};

}  // namespace grix
