/*
 * Works out what the player held before a list of rewards and replays the rewards on top of that,
 * one revealed item at a time. The constructor takes the amounts already added off the present
 * stock, repairs stones that were converted on arrival and raises negatives to 0. From then on
 * CreateRewardItem is the main path: it reads the running stock, moves it on and books the item
 * into the summary and converted-stone maps, which the Take and Get methods hand out sorted.
 * Booking changes the shared running stock, so items must be booked in the order in which they are
 * shown.
 */
#include "features/postgame/logic/ActiveRewardsState.h"

#include <algorithm>

#include "content/GameConfig.h"
#include "content/items/GemTransmutationConfig.h"
#include "content/items/ItemAmountConfig.h"
#include "content/items/ItemConfig.h"
#include "core/time/TimeManager.h"
#include "features/postgame/logic/ItemRewardParser.h"
#include "features/postgame/logic/LootSorter.h"
#include "progress/UserProgressionData.h"
#include "progress/energy/EnergyProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progress/units/UnitProgressionData.h"

namespace grix {

ActiveRewardsState::ActiveRewardsState(const std::vector<std::shared_ptr<RewardResult>>& rewardResults,
                                       const GameConfig& gameConfig, const UserProgressionData& userProgressionData)
    : gameConfig(&gameConfig), userProgressionData(&userProgressionData) {
    // Holds an entry for each item that the rewards can reveal, with 0 where nothing has been
    // added yet. These ids become the keys of `currentItemAmounts`, and the lookups below treat an
    // id without a key as unknown.
    const OrderedMap<std::string, int> totals =
        ItemRewardParser::ParseItemsAndAlreadyAddedAmounts(rewardResults, gameConfig);
    for (const auto& [itemId, added] : totals) {
        const ItemConfig* item = gameConfig.GetItem(itemId, false);
        // Energy is read for the current server time and not from the item stock, so its start
        // amount fits the moment at which the state is built.
        const int stock = item != nullptr && item->itemType == ItemType::Energy
                              ? userProgressionData.energy.GetCurrentEnergy(TimeManager::ServerTimeUtc())
                              : userProgressionData.items.GetAmountOf(itemId);
        // With 30 in stock of which an immediate reward gave 10, the count-up starts at 20. For a
        // waiting reward `added` is 0 and the start is the whole stock.
        currentItemAmounts[itemId] = stock - added;
        if (item != nullptr && item->itemType == ItemType::CreatureStone && item->gem) {
            // Stones with gem data are the ones that get an entry here. Later code takes a missing
            // entry to mean that there is no creature to unlock.
            currentCreatureUnlockState[itemId] = userProgressionData.units.HasCollectedUnit(item->gem->unlocks);
        }
    }
    // Has to run before negatives are raised to 0, because a negative amount is the sign by which
    // it recognises converted stones.
    CountBackStonesConvertedOnArrival(totals);
    // A stock short of what the rewards already added, as before the inventory has taken them in, held none before
    // them, never fewer than none: a creature's shard bar would count up from below zero to an empty bar.
    for (auto& [itemId, before] : currentItemAmounts) {
        before = std::max(0, before);
    }

    std::vector<NewEquipmentResult> equipmentResults;
    for (const std::shared_ptr<RewardResult>& rewardResult : rewardResults) {
        // Gear results are gathered from the rewards that carry one and merged, so that levels are
        // compared across the whole list and not per reward.
        if (rewardResult != nullptr && rewardResult->newEquipmentResult) {
            equipmentResults.push_back(*rewardResult->newEquipmentResult);
        }
    }
    newEquipmentResult = NewEquipmentResult::MergeResults(&equipmentResults, userProgressionData.items, gameConfig);
}

// Works on the raw differences that the constructor has just stored, and leaves them alone when
// the content has no conversion rules or no key item.
void ActiveRewardsState::CountBackStonesConvertedOnArrival(const OrderedMap<std::string, int>& totals) {
    const GemTransmutationConfig* transmutation = gameConfig->gemTransmutationConfig.get();
    const ItemConfig* key = gameConfig->standardItems.gemTransmutationItem;
    if (transmutation == nullptr || key == nullptr) {
        return;
    }
    // The inventory turns a maxed-out creature's stones into keys as they arrive, whole batches at a time, so after
    // a reward that it holds already the stones are short of what the reward gave. What was held before is what
    // those batches left: never below 0, and fewer than a batch, since every earlier arrival was converted too.
    int keysMadeOnArrival = 0;
    for (const auto& [itemId, added] : totals) {
        int& before = currentItemAmounts[itemId];
        const ItemConfig* item = gameConfig->GetItem(itemId, false);
        // A difference of 0 or more means that no batch was converted: what was held before is
        // less than a batch, so losing even one batch would have pushed the difference below 0.
        if (before >= 0 || added <= 0 || !userProgressionData->items.CanTransmuteItem(item)) {
            continue;
        }
        const auto [stonesPerBatch, keysPerBatch] = transmutation->GetConversionAmounts(item->rarity);
        // Brings the negative remainder of C++ into the range from 0 to one batch less 1; the
        // batch size must be above 0. With batches of 10, a reward of 25 and 8 stones left, the
        // difference is -17, its remainder -7, and the stock before was 3.
        before = (before % stonesPerBatch + stonesPerBatch) % stonesPerBatch;
        // Continuing the example, 3 + 25 = 28 stones make two whole batches, so at one key per
        // batch 2 keys are taken off the key stock below. The division must come before the
        // multiplication to drop the unfinished batch.
        keysMadeOnArrival += (before + added) / stonesPerBatch * keysPerBatch;
    }
    // Those keys are in the key stock already, though the reward did not give them.
    if (int* keys = currentItemAmounts.Find(key->id); keys != nullptr) {
        *keys -= keysMadeOnArrival;
    }
}

int ActiveRewardsState::GetStartAmount(const std::string& itemId, bool& creatureUnlocked) const {
    creatureUnlocked = false;
    const int* stock = currentItemAmounts.Find(itemId);
    if (stock == nullptr) {
        return 0;
    }
    if (const bool* unlocked = currentCreatureUnlockState.Find(itemId)) {
        creatureUnlocked = *unlocked;
    }
    return *stock;
}

// Books one item and reports the state before it through the return value and `creatureUnlocked`.
// The outputs are cleared first, so an unknown id leaves no stale values with the caller.
int ActiveRewardsState::GetAndIncreaseStartAmount(const std::string& itemId, int amount, bool& creatureUnlocked,
                                                  int& amountAfterTransmute,
                                                  std::optional<ItemAmountConfig>& transmutationResult,
                                                  int& transmuted) {
    creatureUnlocked = false;
    amountAfterTransmute = 0;
    transmutationResult.reset();
    transmuted = 0;
    int* stock = currentItemAmounts.Find(itemId);
    if (stock == nullptr) {
        return 0;
    }
    const int start = *stock;
    const ItemConfig* item = gameConfig->GetItem(itemId, false);
    const GemTransmutationConfig* transmutation = gameConfig->gemTransmutationConfig.get();
    if (item != nullptr && transmutation != nullptr && userProgressionData->items.CanTransmuteItem(item)) {
        // Converts the running stock together with the new stones, since leftovers count towards a
        // batch. With batches of 10, a start of 3 and 25 new stones, 20 are converted and 8 stay
        // as the new running stock.
        const GemTransmutationConfig::ConvertResult converted = transmutation->Convert(item->rarity, start + amount);
        // Set even when no batch was completed, in which case it holds 0 keys.
        transmutationResult = ItemAmountConfig(gameConfig->standardItems.gemTransmutationItem, converted.numKeys);
        *stock = converted.numUnconverted;
        transmuted = converted.numConverted;
    } else {
        *stock = start + amount;
    }
    // Read before the unlock below takes its stones, so the count-up runs to the full amount,
    // including the stones that are spent on the creature.
    amountAfterTransmute = *stock;

    if (bool* unlocked = currentCreatureUnlockState.Find(itemId)) {
        creatureUnlocked = *unlocked;
        const int toUnlock = item != nullptr && item->gem ? item->gem->numGemsToUnlockUnit : 0;
        // With 10 stones to unlock, a start of 8 and 5 new ones, the caller gets 8 and a creature
        // not yet owned, while the state moves on to owned with 3 stones left. The next item of
        // the same stone then starts at 3 with the creature owned.
        if (!*unlocked && start + amount >= toUnlock) {
            *unlocked = true;
            *stock -= toUnlock;
        }
    }
    return start;
}

// Moves the stock by the plain amount: unlike GetAndIncreaseStartAmount it converts no stones and
// leaves the unlock state as it is.
int ActiveRewardsState::GetAndConsumeStartAmount(const std::string& itemId, int amount) {
    int* stock = currentItemAmounts.Find(itemId);
    if (stock == nullptr) {
        return 0;
    }
    const int start = *stock;
    *stock += amount;
    return start;
}

// Without `consumeItems` this is a preview that can be repeated, as it returns before any booking.
// With it, a second call for the same entry counts the item twice.
RewardItem ActiveRewardsState::CreateRewardItem(const ItemAmountConfig& itemAmount, bool consumeItems) {
    RewardItem reward{
        .item = itemAmount.item,
        .amount = itemAmount.amount,
        .boosted = itemAmount.IsBoostedReward(),
        .variantIndex = itemAmount.GetRewardVariantIndex(),
    };
    // Without an item there is no id to look up, so the reward keeps its default stock and levels
    // and is not booked.
    if (itemAmount.item == nullptr) {
        return reward;
    }
    const std::string& itemId = itemAmount.item->id;
    int amountAfterTransmute = 0;
    std::optional<ItemAmountConfig> transmutationResult;
    int transmuted = 0;
    reward.inventoryAmountBeforeCountUp =
        consumeItems ? GetAndIncreaseStartAmount(itemId, itemAmount.amount, reward.creatureUnlocked,
                                                 amountAfterTransmute, transmutationResult, transmuted)
                     : GetStartAmount(itemId, reward.creatureUnlocked);

    if (reward.variantIndex == 0 && newEquipmentResult) {
        reward.oldTotalEquipmentLevel = newEquipmentResult->GetCurrentMaxLevel();
        reward.newTotalEquipmentLevel = newEquipmentResult->GetNewMaxLevelWithItem(itemId);
    }
    if (itemAmount.item->itemType == ItemType::CreatureStone && itemAmount.item->gem) {
        const UnitTypeConfig* unit = itemAmount.item->gem->unlocks;
        const UnitProgressionData& units = userProgressionData->units;
        // Uses the ownership from before this item, so the stones that complete an unlock are
        // still measured against the unlock amount and not against the next rank.
        reward.needed = reward.creatureUnlocked ? units.GetShardsNeededForUpgrade(unit, itemAmount.item)
                                                : itemAmount.item->gem->numGemsToUnlockUnit;
        // Must be set before the booking below, since AddToSummary chooses its way of counting by
        // it.
        reward.maxedOut = units.IsCreatureMaxedOut(unit);
    }
    if (!consumeItems) {
        return reward;
    }

    AddToSummary(reward, amountAfterTransmute);
    // A conversion that gave 0 keys is booked too; TakeSorted drops the empty entry later.
    if (transmutationResult) {
        AddToSummary(RewardItem{.item = transmutationResult->item,
                                .amount = transmutationResult->amount,
                                .variantIndex = reward.variantIndex},
                     transmutationResult->amount);
    }
    // The converted amount can exceed the reward's own: 8 held and 5 given make 13, of which a
    // batch of 10 is converted.
    if (transmuted > 0) {
        AddTransmutedItem(RewardItem{.item = reward.item,
                                     .amount = transmuted,
                                     .creatureUnlocked = true,
                                     .boosted = reward.boosted,
                                     .maxedOut = true,
                                     .variantIndex = reward.variantIndex});
    }
    // Comes after the gear levels were read above, so that booking this item cannot change its own
    // comparison.
    if (newEquipmentResult) {
        newEquipmentResult->ItemShown(itemId);
    }
    return reward;
}

void ActiveRewardsState::AddToSummary(const RewardItem& rewardItem, int amountAfterCountup) {
    if (rewardItem.item == nullptr) {
        return;
    }
    RewardItem* entry = lootSummaryMap.Find(rewardItem.item->id);
    int newAmount = 0;
    if (entry != nullptr) {
        // Stones of a maxed-out creature show what is left after conversion, replacing the earlier
        // figure, because adding up the rewards would count stones that are gone. For other items
        // the rewards add up.
        newAmount = rewardItem.maxedOut ? amountAfterCountup : entry->amount + rewardItem.amount;
    } else {
        // Copies the whole item, so its flags and variant come from the first booking; later ones
        // change the two amounts below.
        entry = &(lootSummaryMap[rewardItem.item->id] = rewardItem);
        newAmount = rewardItem.maxedOut ? amountAfterCountup : rewardItem.amount;
    }
    entry->amount = newAmount;
    // Counted back from the end: 3 items on a stock of 5 give 8 - 3 = 5, and 2 more give 10 - 5 =
    // 5, so the merged entry still starts at 5. A maxed-out creature's stones start at 0.
    entry->inventoryAmountBeforeCountUp = amountAfterCountup - newAmount;
}

void ActiveRewardsState::AddTransmutedItem(const RewardItem& rewardItem) {
    if (rewardItem.item == nullptr) {
        return;
    }
    if (RewardItem* entry = transmutedItemMap.Find(rewardItem.item->id)) {
        entry->amount += rewardItem.amount;
    } else {
        transmutedItemMap[rewardItem.item->id] = rewardItem;
    }
}

void ActiveRewardsState::IncreasePickedAmount(const std::string& /*itemId*/, int /*amount*/) {
    // The picked item was booked with the draft's other items when the draft was shown.
}

// Returns the items in the order of the loot, unsorted. Two entries of one item follow on from
// each other, because each call moves the stock for the next.
std::vector<RewardItem> ActiveRewardsState::GetAllItemsInChest(const std::vector<ItemAmountConfig>& chestLoot) {
    std::vector<RewardItem> items;
    ItemAmountUtil::IterateWithVariants(chestLoot, [&](const ItemAmountConfig& entry, int /*index*/) {
        items.push_back(CreateRewardItem(entry, true));
    });
    return items;
}

// Filters and sorts a copy. Without `consume` the map keeps its entries, empty ones included, and
// later bookings go on adding to them.
std::vector<RewardItem> ActiveRewardsState::TakeSorted(OrderedMap<std::string, RewardItem>& items, bool consume) {
    std::vector<RewardItem> list;
    list.reserve(items.size());
    for (const auto& [id, item] : items) {
        list.push_back(item);
    }
    if (consume) {
        items.clear();
    }
    RemoveZeroAmountItems(list);
    LootSorter::SortRewardItems(list);
    return list;
}

std::vector<RewardItem> ActiveRewardsState::GetLootSummaryItems(bool consume) {
    return TakeSorted(lootSummaryMap, consume);
}

std::vector<RewardItem> ActiveRewardsState::GetTransmutedItems() {
    return TakeSorted(transmutedItemMap, true);
}

void ActiveRewardsState::RemoveZeroAmountItems(std::vector<RewardItem>& rewards) {
    std::erase_if(rewards, [](const RewardItem& reward) { return reward.amount == 0; });
}

}  // namespace grix
