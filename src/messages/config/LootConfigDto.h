#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"

namespace grix {

class Archive;

/// One weighted outcome of a loot node: an amount of an item, or of another node.
struct LootRollConfigDto {
    std::string rollId;
    int weight = 0;
    std::vector<int> weights;
    int weightsStartIndex = 0;
    bool normalize = false;
    int minRolls = 0;
    int maxRolls = 0;
    int minLevel = 0;
    int maxLevel = 0;
    std::string itemId;
    std::string lootNodeId;
    int minAmount = 0;
    int maxAmount = 0;

    void Describe(Archive& archive);
};

/// Draws between `minRolls` and `maxRolls` times from its rolls.
struct LootNodeConfigDto {
    int minRolls = 0;
    int maxRolls = 0;
    std::vector<std::optional<LootRollConfigDto>> rolls;
    bool draft = false;

    void Describe(Archive& archive);
};

/// The "loot" section of the game config.
struct LootConfigDto {
    OrderedMap<std::string, std::optional<LootNodeConfigDto>> nodes;

    void Describe(Archive& archive);
};

struct ChestConfigDto {
    std::string displayName;
    std::string visualId;

    void Describe(Archive& archive);
};

/// The "chests" section of the game config.
struct ChestsConfigDto {
    std::optional<OrderedMap<std::string, std::optional<ChestConfigDto>>> chests;

    void Describe(Archive& archive);
};

}  // namespace grix
