#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "messages/common/ItemAmountDto.h"
#include "messages/config/FilterConfigDto.h"

namespace grix {

class Archive;

/// A chance of one item. Leave `max` out for exactly `min`: the parser refuses equal numbers.
struct LootItemDto {
    std::optional<std::string> probability;
    int min = 1;
    int max = 0;
    uint64_t variants = 0;
    bool itemNotIncluded = false;

    void Describe(Archive& archive);
};

/// A chance of any item of one type, with the shares of the rarer grades. All are fractions.
struct LootItemTypeDto {
    std::optional<std::string> probability;
    int min = 1;
    int max = 0;
    std::optional<std::string> rare;
    std::optional<std::string> epic;
    std::optional<std::string> legendary;
    std::optional<std::string> mythical;

    void Describe(Archive& archive);
};

/// A chest, what is in it, and the chance of getting a better one instead.
struct ChestRewardConfigDto {
    std::string chestId;
    OrderedMap<std::string, LootItemDto> items;
    OrderedMap<std::string, LootItemTypeDto> types;
    std::string lootNodeId;
    std::optional<std::string> upgradeChance;
    std::shared_ptr<ChestRewardConfigDto> upgradeChest;
    int rewardSize = 0;
    bool draft = false;

    void Describe(Archive& archive);
};

/// Replaces or multiplies the items of a reward that pass the filters.
struct RewardModifierConfigDto {
    std::string type;
    std::string chance;
    std::string minSize;
    std::string maxSize;
    int weightPercentage = 0;
    bool unlocksItems = false;
    std::vector<FilterConfigDto> filters;
    OrderedMap<std::string, std::string> parameters;

    void Describe(Archive& archive);
};

/// Anything that the game hands out: loot, a loot node or a chest, with experience and points.
struct RewardConfigDto {
    OrderedMap<std::string, LootItemDto> items;
    OrderedMap<std::string, LootItemTypeDto> types;
    std::vector<ItemAmountDto> deprecatedGuaranteedItems;
    std::string lootNodeId;
    std::optional<ChestRewardConfigDto> chestReward;
    std::vector<RewardModifierConfigDto> rewardModifiers;
    std::vector<std::string> filters;  ///< Tags of the gems that may drop.
    int xp = 0;
    int loyaltyPoints = 0;
    OrderedMap<std::string, int> points;
    std::vector<std::string> tags;
    bool online = false;

    void Describe(Archive& archive);
};

/// Rewards that grow with the hero level or with the number of claims.
struct TierRewardConfigDto {
    std::string rewardTierType;
    std::vector<std::optional<RewardConfigDto>> rewardTiers;
    std::vector<int> rewardTierThresholds;

    void Describe(Archive& archive);
};

/// Modifiers that apply for a time to the rewards that pass the filters.
struct RewardModifierScheduleDto {
    std::string startTime;
    std::string endTime;
    std::vector<FilterConfigDto> rewardFilters;
    std::vector<RewardModifierConfigDto> rewardModifiers;

    void Describe(Archive& archive);
};

}  // namespace grix
