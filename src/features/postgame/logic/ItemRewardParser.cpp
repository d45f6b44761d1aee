/*
 * Builds the map from item id to the amount that the stock already contains, which
 * ActiveRewardsState subtracts to find the stock before the rewards. Items of immediate rewards
 * are summed, while those still waiting are entered with 0 so that their ids are known. The first
 * reward may have its chest swapped for a test chest before anything is read.
 */
#include "features/postgame/logic/ItemRewardParser.h"

#include "content/GameConfig.h"
#include "content/items/ItemAmountConfig.h"
#include "content/items/ItemConfig.h"
#include "progress/rewards/ChestResult.h"
#include "progress/rewards/RewardResult.h"

namespace grix::ItemRewardParser {

OrderedMap<std::string, int> ParseItemsAndAlreadyAddedAmounts(
    const std::vector<std::shared_ptr<RewardResult>>& rewardResults, const GameConfig& gameConfig) {
    OrderedMap<std::string, int> totals;
    if (!rewardResults.empty() && rewardResults.front() != nullptr) {
        // Changes the shared reward itself, not a copy, so the caller's list shows the test chest
        // as well. It runs before the loop so that the loop reads the patched chest.
        DebugPatchChests(*rewardResults.front(), gameConfig);
    }
    for (const std::shared_ptr<RewardResult>& rewardResult : rewardResults) {
        if (rewardResult == nullptr) {
            continue;
        }
        if (rewardResult->IsImmediate()) {
            AddItemAmountsToTotalAmounts(rewardResult->everything.items, totals);
            continue;
        }
        // A reward waiting in the inbox may hold a chest and loose loot beside it: both are revealed, so both are
        // tracked, or the loose items would count from nothing and an owned creature would show as new.
        if (const std::shared_ptr<ChestResult> chest = rewardResult->GetFinalChestResult()) {
            if (chest->containedLoot) {
                AddZeroAmountItemsToTotalAmounts(chest->containedLoot->items, totals);
            }
            AddZeroAmountItemsToTotalAmounts(chest->drafts, totals);
        }
        // A 0 does not overwrite an amount, so the order of the rewards is free: 10 gold from an
        // immediate reward and 5 in a waiting chest give 10 either way.
        AddZeroAmountItemsToTotalAmounts(rewardResult->lootResult.items, totals);
    }
    return totals;
}

void AddItemAmountsToTotalAmounts(const std::vector<ItemAmountConfig>& itemAmounts,
                                  OrderedMap<std::string, int>& totalAmounts) {
    for (const ItemAmountConfig& entry : itemAmounts) {
        if (entry.item != nullptr) {
            // Relies on a new map entry starting at 0; repeated items add up.
            totalAmounts[entry.item->id] += entry.amount;
        }
    }
}

void DebugPatchChests(RewardResult& rewardResult, const GameConfig& gameConfig) {
    if (rewardResult.chestResult == nullptr) {
        return;
    }
    ChestResult& chestResult = *rewardResult.chestResult;
    if (!testChests.testUpgradeChest.empty()) {
        // Takes over the loot and size of the outer chest and replaces an upgrade that the result
        // already had.
        auto upgraded = std::make_shared<ChestResult>();
        upgraded->containedLoot = chestResult.containedLoot;
        upgraded->rewardSize = chestResult.rewardSize;
        upgraded->chest = gameConfig.GetChest(testChests.testUpgradeChest, true);
        chestResult.upgradedChest = std::move(upgraded);
    }
    if (!testChests.testChest.empty()) {
        chestResult.chest = gameConfig.GetChest(testChests.testChest, true);
    }
}

void AddZeroAmountItemsToTotalAmounts(const std::vector<ItemAmountConfig>& itemAmounts,
                                      OrderedMap<std::string, int>& items) {
    for (const ItemAmountConfig& entry : itemAmounts) {
        if (entry.item != nullptr && !items.contains(entry.item->id)) {
            items[entry.item->id] = 0;
        }
    }
}

// Enters what a draft offers and not just a pick, since the choice is still open when the map is
// built.
void AddZeroAmountItemsToTotalAmounts(const std::vector<ChestDraft>& chestDrafts, OrderedMap<std::string, int>& items) {
    for (const ChestDraft& draft : chestDrafts) {
        AddZeroAmountItemsToTotalAmounts(draft.items, items);
    }
}

}  // namespace grix::ItemRewardParser
