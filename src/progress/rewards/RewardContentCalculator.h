#pragma once

#include "content/Rarity.h"
#include "content/items/ItemType.h"
#include "progress/rewards/LootNodeContentCalculator.h"

namespace grix {

class GameConfig;
struct LootItemType;
struct Reward;

/// What a reward can give, from its loot node and its loot table, for the store and offer screens.
namespace RewardContentCalculator {

struct MinMax {
    int min = 0;
    int max = 0;

    bool operator==(const MinMax&) const = default;
};

LootContent GetContent(const GameConfig& gameConfig, const Reward& reward, int sourceLevel,
                       const LootCalculatorContext* lootCalculatorContext, LootNodeContentCalculator::Filter filter);
/// Adds every available item of the type that the entry can give.
void AddTypes(const GameConfig& gameConfig, LootContent& content, ItemType itemType, const LootItemType& lootItemType,
              const LootCalculatorContext* lootCalculatorContext);
/// The entry's range for items of the rarity; 0 and 0 for a rarity that it has no share for.
MinMax GetMinMax(const LootItemType& lootItemType, Rarity rarity);

}  // namespace RewardContentCalculator
}  // namespace grix
