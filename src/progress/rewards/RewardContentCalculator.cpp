/*
 * Lists what a reward can give by joining two sources: the content of its loot node comes first,
 * and the entries of its loot table are added to it. Named items go in directly, while AddTypes
 * expands type entries over the configured items, with GetMinMax picking the amounts by rarity.
 * Sorting and merging wait until both sources are in, so that an item named by both can end up as
 * one entry.
 */
#include "progress/rewards/RewardContentCalculator.h"

#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/LootCalculatorContext.h"
#include "content/loot/Reward.h"

namespace grix::RewardContentCalculator {

LootContent GetContent(const GameConfig& gameConfig, const Reward& reward, int sourceLevel,
                       const LootCalculatorContext* lootCalculatorContext, LootNodeContentCalculator::Filter filter) {
    LootContent content;
    if (const LootNodeReward* lootNodeReward = reward.GetLootNodeReward()) {
        content = LootNodeContentCalculator::GetContent(lootNodeReward->lootNode, sourceLevel, lootCalculatorContext, 1,
                                                        1, filter, false);
    }

    if (const Loot* loot = reward.GetLoot()) {
        for (const auto& [itemId, lootItem] : loot->items) {
            content.AddPossibleItem(lootItem.item, lootItem.min, lootItem.max);
            // A fixed entry is recorded both as possible and as guaranteed. Type entries add
            // possible items only, whatever their minimum.
            if (!lootItem.IsRandom()) {
                LootNodeContentCalculator::AddGuaranteed(content, &lootItem, lootCalculatorContext, 1);
            }
        }
        for (const auto& [itemType, lootItemType] : loot->types) {
            AddTypes(gameConfig, content, itemType, lootItemType, lootCalculatorContext);
        }
    }

    // The merge relies on sorted content, so these two calls must keep their order.
    content.SortPossibleItems(gameConfig);
    content.MergeDuplicatesOnSortedContent();
    return content;
}

void AddTypes(const GameConfig& gameConfig, LootContent& content, ItemType itemType, const LootItemType& lootItemType,
              const LootCalculatorContext* lootCalculatorContext) {
    for (const auto& [itemId, item] : gameConfig.items) {
        if (item->itemType != itemType || !item->available) {
            continue;
        }
        // Without a context there is nothing to ask about drops, and availability and type alone
        // decide.
        if (lootCalculatorContext != nullptr && !lootCalculatorContext->CanDrop(item)) {
            continue;
        }
        const MinMax range = GetMinMax(lootItemType, item->rarity);
        // Only the maximum decides: a range of 0 to 2 is listed, one of 0 to 0 is not. This also
        // leaves out rarities that GetMinMax has no case for.
        if (range.max >= 1) {
            content.AddPossibleItem(item, range.min, range.max);
        }
    }
}

MinMax GetMinMax(const LootItemType& lootItemType, Rarity rarity) {
    switch (rarity) {
        case Rarity::Common:
            return {lootItemType.GetMinCommon(), lootItemType.GetMaxCommon()};
        case Rarity::Rare:
            return {lootItemType.GetMinRare(), lootItemType.GetMaxRare()};
        case Rarity::Epic:
            return {lootItemType.GetMinEpic(), lootItemType.GetMaxEpic()};
        case Rarity::Legendary:
            return {lootItemType.GetMinLegendary(), lootItemType.GetMaxLegendary()};
        case Rarity::Mythical:
            return {lootItemType.GetMinMythical(), lootItemType.GetMaxMythical()};
        default:
            return {};
    }
}

}  // namespace grix::RewardContentCalculator
