/*
 * Combines the gear results of several rewards into one and keeps the running level that rises as
 * pieces are shown. Merging gathers the items named in the contributions, lets RewardResultParser
 * work out a fresh result from them, then rebuilds its contributions with one piece per slot. On
 * the merged result, GetNewMaxLevelWithItem tells the level that a piece leads to and ItemShown
 * moves consumedLevels on, so the level has to be read before the piece is marked as shown.
 */
#include "progress/rewards/NewEquipmentResult.h"

#include <algorithm>

#include "content/GameConfig.h"
#include "content/heroes/EquipmentConfig.h"
#include "content/items/ItemConfig.h"
#include "progress/rewards/RewardResultParser.h"

namespace grix {
namespace {

/// The piece of the slot with the highest designed gear level; the first of equal ones.
const ItemConfig* GetHighestItemForSlot(const std::vector<const ItemConfig*>& items, EquipmentSlot slot) {
    const ItemConfig* best = nullptr;
    for (const ItemConfig* item : items) {
        if (item == nullptr || !item->IsEquipmentForSlot(slot)) {
            continue;
        }
        // The strict comparison keeps the earlier piece on a tie: of gear levels 5, 8 and 8, the
        // second entry wins.
        if (best == nullptr || item->equipment->gearLevel > best->equipment->gearLevel) {
            best = item;
        }
    }
    return best;
}

}  // namespace

std::optional<NewEquipmentResult> NewEquipmentResult::MergeResults(
    const std::vector<NewEquipmentResult>* newEquipmentResults, const ItemProgressionData& itemProgressionData,
    const GameConfig& gameConfig) {
    if (newEquipmentResults == nullptr) {
        return NewEquipmentResult();
    }

    std::vector<const ItemConfig*> items;
    std::optional<int> previousTotal;
    for (const NewEquipmentResult& result : *newEquipmentResults) {
        for (const auto& [itemId, contribution] : result.itemLevelContributions) {
            items.push_back(gameConfig.GetItem(itemId, false));
        }
        // On the first round value_or yields the result's own total, so the lowest total of the
        // list becomes the starting point.
        previousTotal = std::min(previousTotal.value_or(result.previousTotalGearLevel), result.previousTotalGearLevel);
    }

    std::optional<NewEquipmentResult> merged = RewardResultParser::GetNewEquipmentResult(items, itemProgressionData);
    if (!merged) {
        return std::nullopt;
    }

    // A weaker piece for an already filled slot gets no entry, and so raises nothing when it is
    // shown.
    merged->itemLevelContributions.clear();
    for (const EquipmentSlot slot : EquipmentConfig::equipmentSlots) {
        const ItemConfig* best = GetHighestItemForSlot(items, slot);
        if (best == nullptr) {
            continue;
        }
        for (const NewEquipmentResult& result : *newEquipmentResults) {
            if (const int* contribution = result.itemLevelContributions.Find(best->id)) {
                merged->itemLevelContributions.insert_or_assign(best->id, *contribution);
                break;
            }
        }
    }
    merged->previousTotalGearLevel = previousTotal.value_or(0);
    merged->consumedLevels = 0;
    return merged;
}

int NewEquipmentResult::GetNewMaxLevelWithItem(const std::string& itemId) const {
    const int* contribution = itemLevelContributions.Find(itemId);
    if (contribution == nullptr) {
        return 0;
    }
    // With a previous total of 100, 5 levels consumed and a contribution of 3 this gives 108;
    // after ItemShown for that piece it would give 111.
    return *contribution + previousTotalGearLevel + consumedLevels;
}

void NewEquipmentResult::ItemShown(const std::string& itemId) {
    consumedLevels += itemLevelContributions.GetOr(itemId, 0);
}

}  // namespace grix
