#pragma once

#include <vector>

#include "content/units/UnitStats.h"

namespace grix {

/// The rune slots of one rank, in the order in which they are filled.
struct UnitUpgradesConfig {
    std::vector<UnitUpgradeSlot> slots;
};

/// How a creature grows, rank by rank. Its level is the number of rune slots filled over all ranks.
struct UnitUpgradeTableConfig {
    std::vector<UnitUpgradesConfig> ranks;

    /// Empty for a rank outside the table.
    const std::vector<UnitUpgradeSlot>& GetUpgradesForRank(int rank) const;
    /// Null outside the table.
    const UnitUpgradeSlot* GetUpgrade(int rank, int slot) const;
    int GetNumSlots(int rank) const;
    int GetMaxRank() const;

    /// The level on reaching a rank.
    int GetLevelFromRank(int rank) const;
    /// The first rank that the level does not fill; the number of ranks when it fills them all.
    int GetRankFromLevel(int level) const;
};

/// The price and the reward of filling a rune slot at one rank, and of leaving that rank.
struct UnitCostRewardAtRank {
    int slotInShardCost = 0;
    int slotInGoldCost = 0;
    int slotInXpReward = 0;
    int rankUpGoldCost = 0;
    int rankUpXpReward = 0;
};

/// Shared by all creatures of one rarity.
struct UnitRankCostReward {
    std::vector<UnitCostRewardAtRank> costRewardAtRank;

    /// A rank past the table reads its last entry; an empty table gives zeros.
    UnitCostRewardAtRank GetCostRewardAtRank(int rank) const;
};

}  // namespace grix
