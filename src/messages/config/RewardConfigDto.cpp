#include "messages/config/RewardConfigDto.h"

#include "base/Archive.h"

namespace grix {

void LootItemDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, probability, min, max, variants, itemNotIncluded);
}

void LootItemTypeDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, probability, min, max, rare, epic, legendary, mythical);
}

void ChestRewardConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, chestId, items, types, lootNodeId, upgradeChance, upgradeChest, rewardSize, draft);
}

void RewardModifierConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, type, chance, minSize, maxSize, weightPercentage, unlocksItems, filters, parameters);
}

void RewardConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, items, types);
    archive.Field("guaranteedItems", deprecatedGuaranteedItems);
    GRIX_FIELDS(archive, lootNodeId, chestReward, rewardModifiers, filters, xp, loyaltyPoints, points, tags, online);
}

void TierRewardConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rewardTierType, rewardTiers, rewardTierThresholds);
}

void RewardModifierScheduleDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, startTime, endTime, rewardFilters, rewardModifiers);
}

}  // namespace grix
