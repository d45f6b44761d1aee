#include "messages/config/UnitsConfigDto.h"

#include "base/Archive.h"

namespace grix {

void UnitUpgradeSlotConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, strength, spellPower, growth, link, fuse, crit, block, large, shape);
}

void UnitUpgradesConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, slots);
}

void UnitUpgradeTableConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, ranks);
}

void UnitBaseStatsDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, strength, growth);
    archive.Field("linkedBonus", link);
    archive.Field("fuseBonus", fuse);
    archive.Field("critChance", crit);
    archive.Field("blockChance", block);
    GRIX_FIELDS(archive, large, shape);
}

void UnitConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, color, rarity, role, race, apparition, startRank, available, player, upgradeTable, lootNodeIds,
                attackDelay, baseStats);
    archive.Field("attack", attackStatsLevels);
    archive.Field("spell", spellStatsLevels);
}

void CostRewardAtRankDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, slotInShardCost, slotInGoldCost, slotInXpReward, rankUpGoldCost, rankUpXpReward);
}

void UnitRankCostRewardDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, costRewardAtRank);
}

void UnitElevationCostAtLevelDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, cost, minRank);
}

void UnitAbilityLevelUpCostAtLevelDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, cost, minRank, elevationCost);
}

void UnitsConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, units, rankCostRewards, unitAbilityLevelUpCosts, lineupFilters);
}

}  // namespace grix
