/*
 * Looks up rune slots by rank and converts between a rank and the total of slots filled. Lookups
 * outside the table yield an empty list, which lets the slot counts and conversions work without
 * range checks of their own.
 */
#include "content/units/UnitUpgradeTableConfig.h"

#include "core/collections/ListExtensions.h"

namespace grix {

const std::vector<UnitUpgradeSlot>& UnitUpgradeTableConfig::GetUpgradesForRank(int rank) const {
    static const std::vector<UnitUpgradeSlot> kNoSlots;
    return ContainsIndex(ranks, rank) ? ranks[rank].slots : kNoSlots;
}

const UnitUpgradeSlot* UnitUpgradeTableConfig::GetUpgrade(int rank, int slot) const {
    const std::vector<UnitUpgradeSlot>& slots = GetUpgradesForRank(rank);
    return ContainsIndex(slots, slot) ? &slots[slot] : nullptr;
}

int UnitUpgradeTableConfig::GetNumSlots(int rank) const {
    return static_cast<int>(GetUpgradesForRank(rank).size());
}

int UnitUpgradeTableConfig::GetMaxRank() const {
    // Ranks count from 0, so an empty table gives -1.
    return static_cast<int>(ranks.size()) - 1;
}

int UnitUpgradeTableConfig::GetLevelFromRank(int rank) const {
    int level = 0;
    for (int passed = 0; passed < rank && passed <= GetMaxRank(); ++passed) {
        level += GetNumSlots(passed);
    }
    return level;
}

int UnitUpgradeTableConfig::GetRankFromLevel(int level) const {
    int rank = 0;
    // Pays off whole ranks from the level: with 3, 4 and 5 slots, level 7 covers 3 and 4 and gives
    // rank 2, just as GetLevelFromRank(2) gives 7. A rank without slots is passed at once.
    while (rank <= GetMaxRank() && level >= GetNumSlots(rank)) {
        level -= GetNumSlots(rank);
        ++rank;
    }
    return rank;
}

UnitCostRewardAtRank UnitRankCostReward::GetCostRewardAtRank(int rank) const {
    return GetCapped(costRewardAtRank, rank);
}

}  // namespace grix
