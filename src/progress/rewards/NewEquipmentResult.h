#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"

namespace grix {

class GameConfig;
struct ItemProgressionData;

/// How the gear in a reward raises the hero's total gear level. The loot screen counts up with it, item by item.
struct NewEquipmentResult {
    int previousTotalGearLevel = 0;
    int newTotalGearLevel = 0;
    /// By item id, the levels that each piece adds to its slot.
    OrderedMap<std::string, int> itemLevelContributions;
    /// The levels that the player has been shown so far.
    int consumedLevels = 0;

    /// One result for several rewards that are shown together; nothing when they hold no gear. A null list gives a
    /// blank result.
    static std::optional<NewEquipmentResult> MergeResults(const std::vector<NewEquipmentResult>* newEquipmentResults,
                                                          const ItemProgressionData& itemProgressionData,
                                                          const GameConfig& gameConfig);

    int GetCurrentMaxLevel() const { return previousTotalGearLevel + consumedLevels; }
    /// 0 for an item that raises nothing.
    int GetNewMaxLevelWithItem(const std::string& itemId) const;
    void ItemShown(const std::string& itemId);
    void ResetShown() { consumedLevels = 0; }
};

}  // namespace grix
