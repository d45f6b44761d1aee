/*
 * Turns one or more rewards into what a reward view shows: featured items, a list of further
 * items, draft columns and one main item. Identical rewards are merged first, then their chests,
 * loot and points become ProductItems, which the featured filters split between the two lists.
 * When player data is given, a second pass adds items that the filters select from loot nodes and
 * from the universe. Finally both lists are sorted, the main item is chosen and hidden items are
 * removed, in that order. The helpers keep no state between calls and work on the lists they are
 * handed.
 */
#include "ui/widgets/rewards/RewardVisualConfig.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/StandardAssets.h"
#include "content/catalogue/Universe.h"
#include "content/items/ItemConfig.h"
#include "content/lineups/FiltersConfig.h"
#include "content/loot/LootNode.h"
#include "content/schedules/RewardModifierSchedules.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "progress/UserProgressionData.h"
#include "progress/items/LootProgressionData.h"
#include "progress/rewards/LootVisualization.h"
#include "progress/rewards/RewardUtil.h"
#include "ui/widgets/utils/UIUtilsItems.h"

namespace grix {
namespace {

// Added to the tags of items from the subscription reward, so that filters can tell them from the
// items of the ordinary rewards.
constexpr std::string_view kSubscriptionTag = "subscription";
// A filter with this as its single tag switches on the search through the universe's items; it
// does not select an item by itself.
constexpr std::string_view kUniverseItemTag = "UniverseItem";

/// A loot-node filter tag that asks for a generic item: of that rarity (none for any) and type.
struct GenericItemTag {
    std::string_view tag;
    std::optional<Rarity> rarity;
    ItemType itemType;
};

// Filter tags are compared with these strings exactly. The entries have static storage, so
// pointers to them, as collected in AddSelectedItemsFromLootNodeReward, stay valid. The idol
// materials have no rarity, which makes the search accept a node of any rarity.
constexpr std::array kGenericItemTags = {
    GenericItemTag{"item_common_gem", Rarity::Common, ItemType::CreatureStone},
    GenericItemTag{"item_rare_gem", Rarity::Rare, ItemType::CreatureStone},
    GenericItemTag{"item_epic_gem", Rarity::Epic, ItemType::CreatureStone},
    GenericItemTag{"item_legendary_gem", Rarity::Legendary, ItemType::CreatureStone},
    GenericItemTag{"item_mythical_gem", Rarity::Mythical, ItemType::CreatureStone},
    GenericItemTag{"item_idol_material_slot", std::nullopt, ItemType::IdolSlotMaterial},
    GenericItemTag{"item_idol_material_core", std::nullopt, ItemType::IdolCoreMaterial},
    GenericItemTag{"item_idol_material_mineral", std::nullopt, ItemType::IdolMineralMaterial},
    GenericItemTag{"item_idol_material_rolekey", std::nullopt, ItemType::IdolRoleMaterial},
    GenericItemTag{"item_common_rune", Rarity::Common, ItemType::AbilityLevelUpComponent},
    GenericItemTag{"item_rare_rune", Rarity::Rare, ItemType::AbilityLevelUpComponent},
    GenericItemTag{"item_epic_rune", Rarity::Epic, ItemType::AbilityLevelUpComponent},
    GenericItemTag{"item_legendary_rune", Rarity::Legendary, ItemType::AbilityLevelUpComponent},
    GenericItemTag{"item_mythical_rune", Rarity::Mythical, ItemType::AbilityLevelUpComponent},
    GenericItemTag{"item_common_runin", Rarity::Common, ItemType::AbilityLevelUpComponentRunin},
    GenericItemTag{"item_rare_runin", Rarity::Rare, ItemType::AbilityLevelUpComponentRunin},
    GenericItemTag{"item_epic_runin", Rarity::Epic, ItemType::AbilityLevelUpComponentRunin},
    GenericItemTag{"item_legendary_runin", Rarity::Legendary, ItemType::AbilityLevelUpComponentRunin},
    GenericItemTag{"item_mythical_runin", Rarity::Mythical, ItemType::AbilityLevelUpComponentRunin},
    GenericItemTag{"item_common_mold", Rarity::Common, ItemType::IdolMold},
    GenericItemTag{"item_rare_mold", Rarity::Rare, ItemType::IdolMold},
    GenericItemTag{"item_epic_mold", Rarity::Epic, ItemType::IdolMold},
    GenericItemTag{"item_legendary_mold", Rarity::Legendary, ItemType::IdolMold},
    GenericItemTag{"item_mythical_mold", Rarity::Mythical, ItemType::IdolMold},
    GenericItemTag{"item_common_idol", Rarity::Common, ItemType::Idol},
    GenericItemTag{"item_rare_idol", Rarity::Rare, ItemType::Idol},
    GenericItemTag{"item_epic_idol", Rarity::Epic, ItemType::Idol},
    GenericItemTag{"item_legendary_idol", Rarity::Legendary, ItemType::Idol},
    GenericItemTag{"item_mythical_idol", Rarity::Mythical, ItemType::Idol},
};

struct MergedReward {
    std::shared_ptr<const Reward> reward;
    // How many identical rewards this one stands for; it becomes the amountMultiplier of the items
    // made from it.
    int count = 1;
};

/// What the selections read; nothing of it changes.
struct Sources {
    // The config and the universe are held by reference, so a Sources must not outlive the call
    // that builds it.
    const GameConfig& gameConfig;
    const Universe& universe;
    // May be null; the loot-node selection then takes each item as available with a weight of 1.
    const UserProgressionData* player;
    // One moment for the whole selection, so that modifiers and item states agree with each other.
    DateTime now;
};

// A missing config and one without filters count as the same thing: no filtering. Callers test
// this before Match or Sort, which also guards them against a null config.
bool HasFilters(const FiltersConfig* filters) {
    return filters != nullptr && !filters->filters.empty();
}

// The tag has to stand alone. A filter with this tag and a second one does not count as the switch
// and is treated as an ordinary filter.
bool IsOnlyTag(const FilterConfig& filter, std::string_view tag) {
    return filter.tags.size() == 1 && filter.tags.front() == tag;
}

// Keeps the first of each group of identical rewards, in order of first appearance, and counts the
// others on it. The rewards A, B and another A become A with count 2 and B with count 1. Null
// rewards are dropped here, so later steps can dereference what is kept.
std::vector<MergedReward> MergeIdenticalRewards(std::span<const std::shared_ptr<const Reward>> rewards) {
    std::vector<MergedReward> kept;
    for (const auto& reward : rewards) {
        if (reward == nullptr) {
            continue;
        }
        const auto same = std::ranges::find_if(kept, [&](const MergedReward& other) {
            return RewardUtil::IsIdenticalRewards(other.reward.get(), reward.get());
        });
        if (same != kept.end()) {
            ++same->count;
        } else {
            kept.push_back({reward, 1});
        }
    }
    return kept;
}

/// The reward's chest alone: the same chest without its loot, and the rest of the reward around it.
std::shared_ptr<const Reward> GetChestReward(const Reward& source) {
    auto copy = std::make_shared<Reward>();
    // Dereferenced without a test: the source must have a chest. AddItemsFromRewardToList makes
    // sure of it through chestAsItem.
    const ChestReward& sourceChest = *source.chestReward;
    ChestReward& chest = copy->chestReward.emplace();
    chest.chest = sourceChest.chest;
    chest.draft = sourceChest.draft;
    chest.lootNodeReward = sourceChest.lootNodeReward;
    chest.rewardSize = sourceChest.rewardSize;
    chest.upgradeChest = sourceChest.upgradeChest;
    chest.upgradeChance = sourceChest.upgradeChance;
    chest.loot = Loot::CreateEmpty();
    copy->deprecatedGuaranteedItems = source.deprecatedGuaranteedItems;
    copy->filteredGems = source.filteredGems;
    copy->loot = source.loot;
    copy->lootNodeReward = source.lootNodeReward;
    copy->rewardModifiers = source.rewardModifiers;
    copy->tags = source.tags;
    copy->allTags = source.allTags;
    copy->requiresOnline = source.requiresOnline;
    copy->xp = source.xp;
    copy->loyaltyPoints = source.loyaltyPoints;
    return copy;
}

/// Items that the reward certainly gives in their guaranteed amount go first, in the order of its guaranteed list.
void SortByGuaranteed(const Reward& reward, std::vector<ProductItem>& items) {
    const auto& guaranteed = reward.deprecatedGuaranteedItems;
    // Walks the guaranteed list backwards and moves each match to the front, so the entry handled
    // last, the first of the list, ends up foremost. With items A, B, C and guaranteed C, B, the
    // step for B gives B, A, C and the step for C gives C, B, A. Items without a match keep their
    // order behind them.
    for (auto entry = guaranteed.rbegin(); entry != guaranteed.rend(); ++entry) {
        const auto found = std::ranges::find_if(items, [&](const ProductItem& item) {
            const auto& loot = item.lootItem;
            return loot && loot->item != nullptr && entry->item != nullptr && loot->item->id == entry->item->id &&
                   loot->min == entry->amount && loot->min == loot->max;
        });
        if (found != items.end()) {
            std::rotate(items.begin(), found, found + 1);
        }
    }
}

// Builds the items of one reward in a list of its own, then tags, multiplies and sorts them before
// appending them. The reward must not be null; the callers see to that by merging or by testing
// first. Loot is listed item by item unless a chest is shown in its place.
void AddItemsFromRewardToList(const std::shared_ptr<const Reward>& reward, std::vector<ProductItem>& items,
                              bool showChestAsItem, std::string_view extraTag, int amountMultiplier) {
    const Loot* loot = reward->GetLoot();
    const bool chestAsItem = reward->chestReward && showChestAsItem;
    std::vector<ProductItem> added;

    if (chestAsItem) {
        // The chest stands for its loot, so it shows without it; a tap on it opens the whole chest, whose details
        // list what it holds.
        const auto chestOnly = GetChestReward(*reward);
        added.push_back(ProductItem::FromChest(*chestOnly->chestReward, reward));
    }
    if (loot != nullptr && !chestAsItem) {
        loot->IterateOverItemsIncludingVariants([&](const LootItem& lootItem, int variantIndex) {
            added.push_back(ProductItem::FromLootItem(lootItem, variantIndex));
        });
        for (const auto& [type, entry] : loot->types) {
            added.push_back(ProductItem::FromItemType(type, entry));
        }
    }
    // The loot is passed over when a chest stands for it, so the guaranteed items are taken from
    // the reward's own list and shown beside the chest.
    if (chestAsItem) {
        for (const ItemAmountConfig& guaranteed : reward->deprecatedGuaranteedItems) {
            added.push_back(ProductItem::FromItemAmount(guaranteed));
        }
    }
    // Points of 0 or less get no entry, and the same goes for experience below.
    if (reward->loyaltyPoints > 0) {
        added.push_back(
            ProductItem::FromSpecialItem(ProductItem::SpecialItemType::LoyaltyPoints, reward->loyaltyPoints));
    }
    if (reward->xp > 0) {
        added.push_back(ProductItem::FromSpecialItem(ProductItem::SpecialItemType::ExperiencePoints, reward->xp));
    }

    for (ProductItem& item : added) {
        if (!extraTag.empty()) {
            // The tag has to be on the item before the caller filters, since the filters match
            // against item.tags.
            item.tags.emplace_back(extraTag);
        }
        item.amountMultiplier = amountMultiplier;
    }
    // Sorting covers the new items alone, so one reward's guaranteed items do not move ahead of
    // items from an earlier reward.
    SortByGuaranteed(*reward, added);
    items.insert(items.end(), added.begin(), added.end());
}

// Removes the first entry with this id, if there is one. Callers append a new entry right
// afterwards, so the newer one replaces the older and moves to the end of the list.
void RemoveDuplicateItem(std::vector<ProductItem>& items, const std::string& id) {
    const auto found = std::ranges::find(items, id, &ProductItem::id);
    if (found != items.end()) {
        items.erase(found);
    }
}

// Works on a copy of the item's tags and adds derived ones, so that filters can also ask for a
// rarity or an item type by its enum name behind "Rarity_" or "ItemType_". The item itself is left
// unchanged.
std::vector<std::string> LootNodeTagsOf(const ItemConfig& item) {
    std::vector<std::string> tags = item.allTags;
    tags.emplace_back(RewardVisualConfig::lootNodeRewardTags);
    tags.push_back("Rarity_" + EnumName(item.rarity));
    tags.push_back("ItemType_" + EnumName(item.itemType));
    return tags;
}

// Gives nothing when the universe has no standard items. Without a rarity it uses the lookup that
// goes by item type alone.
std::optional<ItemVisuals> GenericVisuals(ItemType itemType, std::optional<Rarity> rarity, const Sources& sources) {
    const StandardItems* standardItems = sources.universe.standardItems;
    if (standardItems == nullptr) {
        return std::nullopt;
    }
    if (!rarity) {
        return UIUtils::GetItemVisualsForItemType(itemType, *standardItems);
    }
    return UIUtils::GetItemVisualsForItemType(itemType, *rarity, *standardItems, sources.gameConfig);
}

// The two overloads call each other, one for nodes and one for rolls, so this one has to be
// declared before the roll version uses it.
void AddGenericRarityItemFromRoll(std::vector<ProductItem>& items, const LootNodeVisualization& node,
                                  std::optional<Rarity> rarity, ItemType itemType, float chance,
                                  const Sources& sources);

// Looks at the node behind one roll and then at everything below it, adding a generic item for
// each node that matches. The chance is the product of the hit chances on the way down, starting
// at 1 from the caller, where 1 means certain.
void AddGenericRarityItemFromRoll(std::vector<ProductItem>& items, const LootRollVisualization& roll,
                                  std::optional<Rarity> rarity, ItemType itemType, float chance,
                                  const Sources& sources) {
    // A roll that leads to no nested node ends this branch of the search.
    if (roll.lootNode == nullptr) {
        return;
    }
    const LootNodeVisualization& nested = *roll.lootNode;
    const float nestedChance = chance * roll.chances.hitPercentage;
    if (!nested.rarities.empty() && !nested.itemTypes.empty() && roll.min != -1) {
        // A node without the wanted rarity is no match itself, but nodes below it are still
        // searched.
        if (rarity && std::ranges::find(nested.rarities, *rarity) == nested.rarities.end()) {
            AddGenericRarityItemFromRoll(items, nested, rarity, itemType, nestedChance, sources);
            return;
        }
        // The node must hold the wanted type and no other; a node with mixed types is searched
        // further down instead.
        if (nested.itemTypes.size() == 1 && nested.itemTypes.front() == itemType) {
            if (const auto visuals = GenericVisuals(itemType, rarity, sources);
                visuals && visuals->visuals != nullptr) {
                // The range is shown only for a certain result. With a chance of 0.5 from above
                // and a result chance of 1, the product is 0.5 and the item gets 0 to 0; with 1
                // and 1 it gets the roll's own minimum and maximum.
                const bool certain = roll.chances.resultPercentage * chance >= 1;
                items.push_back(
                    ProductItem::FromUniverseItem({visuals->visuals, certain ? roll.min : 0, certain ? roll.max : 0}));
            }
        }
    }
    AddGenericRarityItemFromRoll(items, nested, rarity, itemType, nestedChance, sources);
}

void AddGenericRarityItemFromRoll(std::vector<ProductItem>& items, const LootNodeVisualization& node,
                                  std::optional<Rarity> rarity, ItemType itemType, float chance,
                                  const Sources& sources) {
    // Each roll gets the node's chance unchanged; the roll's own hit chance is multiplied in one
    // level down.
    for (const LootRollVisualization& roll : node.guaranteedRolls) {
        AddGenericRarityItemFromRoll(items, roll, rarity, itemType, chance, sources);
    }
    for (const LootRollVisualization& roll : node.randomRolls) {
        AddGenericRarityItemFromRoll(items, roll, rarity, itemType, chance, sources);
    }
}

void AddSelectedItemsFromLootNodeReward(std::vector<ProductItem>& items, const Reward& reward,
                                        const FiltersConfig* filtersConfig,
                                        const LootNodeVisualization* lootNodeVisualization, const Sources& sources) {
    const LootNodeReward* lootNodeReward = reward.GetLootNodeReward();
    if (!HasFilters(filtersConfig) || lootNodeReward == nullptr) {
        return;
    }

    const RewardModifierSchedules* schedules = sources.gameConfig.rewardModifierSchedules.get();
    const auto modifiers = schedules != nullptr ? schedules->GetActiveRewardModifiers(&reward, sources.now)
                                                : LootProgressionData::Modifiers();
    for (const auto& [id, item] : sources.gameConfig.items) {
        if (!filtersConfig->Match(LootNodeTagsOf(*item))) {
            continue;
        }
        int weight = 1;
        if (sources.player != nullptr) {
            const auto state = sources.player->loot.GetItemState(item, modifiers, sources.now);
            // Items that are unavailable to the player at this moment, under the active modifiers,
            // are left out even if the filters ask for them.
            if (!state.available) {
                continue;
            }
            weight = state.weight;
        }
        // With a result node for the item, its range is known and shown. Otherwise an item of
        // weight 1 or more that the node still holds is listed with the amount 0. An item that was
        // already in the list is replaced in both cases.
        if (const ResultNode* node = lootNodeReward->GetResultNodeWithItem(item, true)) {
            RemoveDuplicateItem(items, item->id);
            items.push_back(ProductItem::FromItemMinMaxAmount({item, node->min, node->max}));
        } else if (weight >= 1 && lootNodeReward->HasItem(item, false)) {
            RemoveDuplicateItem(items, item->id);
            items.push_back(ProductItem::FromItemAmount(ItemAmountConfig(item, 0)));
        }
    }

    // Generic items need two kinds of filter together: one with lootNodeRewardTags as its single
    // tag, which switches them on, and others that name the wanted tags, such as "item_rare_gem".
    // The search starts after the loop, so the order of the filters does not matter.
    bool genericItems = false;
    std::vector<const GenericItemTag*> wanted;
    for (const FilterConfig& filter : filtersConfig->filters) {
        if (filter.invert) {
            continue;
        }
        if (IsOnlyTag(filter, RewardVisualConfig::lootNodeRewardTags)) {
            genericItems = true;
            continue;
        }
        for (const std::string& tag : filter.tags) {
            for (const GenericItemTag& generic : kGenericItemTags) {
                if (generic.tag == tag) {
                    wanted.push_back(&generic);
                }
            }
        }
    }
    if (!genericItems || lootNodeVisualization == nullptr) {
        return;
    }
    for (const GenericItemTag* generic : wanted) {
        AddGenericRarityItemFromRoll(items, *lootNodeVisualization, generic->rarity, generic->itemType, 1, sources);
    }
}

void AddSelectedItemsFromUniverse(std::vector<ProductItem>& items, const FiltersConfig* filtersConfig,
                                  const Universe& universe) {
    if (!HasFilters(filtersConfig)) {
        return;
    }
    // Collects the filters that remain once the switch and the inverted ones are taken out. The
    // switch must not stay in, as the items are matched by their ids below.
    FiltersConfig reduced;
    bool universeItems = false;
    for (const FilterConfig& filter : filtersConfig->filters) {
        if (filter.invert) {
            continue;
        }
        if (IsOnlyTag(filter, kUniverseItemTag)) {
            universeItems = true;
            continue;
        }
        reduced.filters.push_back(filter);
    }
    if (!universeItems) {
        return;
    }
    for (const Item* item : universe.items) {
        // The id is the single tag that the item is judged by, so the remaining filters have to
        // name universe items by id.
        if (item == nullptr || !reduced.Match(std::vector<std::string>{item->id})) {
            continue;
        }
        RemoveDuplicateItem(items, item->id);
        items.push_back(ProductItem::FromUniverseItem({item, 0, 0}));
    }
}

void SortProductItems(std::vector<ProductItem>& items, const FiltersConfig* prioritizedItemsFilters) {
    if (!HasFilters(prioritizedItemsFilters)) {
        return;
    }
    // The sort is stable, so items of equal rank keep their order, including the guaranteed items
    // that were moved to the front earlier.
    std::ranges::stable_sort(items, {},
                             [&](const ProductItem& item) { return prioritizedItemsFilters->Sort(item.tags); });
}

void HideItems(std::vector<ProductItem>& items, const FiltersConfig* hiddenItemsFilters) {
    if (!HasFilters(hiddenItemsFilters)) {
        return;
    }
    std::erase_if(items, [&](const ProductItem& item) { return hiddenItemsFilters->Match(item.tags); });
}

/// What a draft slot shows for a roll; none for a roll without an item or a nested node.
std::optional<ItemAmountWithTopPrize> GetItem(const LootRollVisualization& roll, const StandardItems& standardItems,
                                              const GameConfig& gameConfig) {
    const auto slot = [&](const Item* item, bool topPrize = false) {
        // The amount is the roll's minimum. A slot can hold a null item and still counts as a
        // slot, which differs from the empty result for a roll that has nothing to show.
        return std::optional<ItemAmountWithTopPrize>({{item, roll.min}, topPrize});
    };
    if (roll.item != nullptr) {
        return slot(roll.item->GetItemAsset());
    }
    if (roll.lootNode == nullptr) {
        return std::nullopt;
    }
    const LootNodeVisualization& nested = *roll.lootNode;
    const Rarity highest = UIUtils::GetHighestRarity(&nested.rarities);
    // Goes from the most exact picture to the vaguest: the single item, then the single type in
    // its highest rarity, then play passes, then a miscellaneous item of the highest rarity.
    if (nested.items.size() == 1) {
        return slot(nested.items.front() != nullptr ? nested.items.front()->GetItemAsset() : nullptr);
    }
    if (nested.itemTypes.size() == 1) {
        const auto visuals =
            UIUtils::GetItemVisualsForItemType(nested.itemTypes.front(), highest, standardItems, gameConfig);
        return slot(visuals ? visuals->visuals : nullptr);
    }
    const auto& playPasses = gameConfig.standardItems.playPasses;
    const bool onlyPlayPasses = std::ranges::all_of(
        nested.items, [&](const ItemConfig* item) { return std::ranges::find(playPasses, item) != playPasses.end(); });
    if (onlyPlayPasses) {
        return slot(standardItems.playpassesItem);
    }
    // The top-prize mark needs several rarities with the highest above Common. A node with Common
    // and Epic gets it, while a node with Epic alone does not.
    return slot(UIUtils::GetMiscItem(highest, standardItems), nested.rarities.size() > 1 && highest > Rarity::Common);
}

// Follows guaranteed rolls down to the nearest draft nodes and adds one column for each. Random
// rolls are not followed, and the search does not go on below a draft node. A null node adds
// nothing.
void GetDraftsFromLootNode(const LootNodeVisualization* node, const StandardItems& standardItems,
                           const GameConfig& gameConfig, std::vector<DraftColumn>& drafts) {
    if (node == nullptr) {
        return;
    }
    if (!node->draft) {
        for (const LootRollVisualization& roll : node->guaranteedRolls) {
            GetDraftsFromLootNode(roll.lootNode.get(), standardItems, gameConfig, drafts);
        }
        return;
    }
    // The reference points into drafts, so nothing may be added to drafts while this column is
    // being filled.
    DraftColumn& column = drafts.emplace_back();
    for (const LootRollVisualization& roll : node->guaranteedRolls) {
        if (const auto shown = GetItem(roll, standardItems, gameConfig)) {
            column.push_back(*shown);
        }
    }
}

}  // namespace

RewardVisualConfig RewardVisualConfig::GetRewardVisualConfig(
    const std::shared_ptr<const Reward>& reward, const std::shared_ptr<const Reward>& subscriptionReward,
    bool showChestAsItem, const FiltersConfig* featuredItemsFilters, const FiltersConfig* prioritizedItemsFilters,
    const FiltersConfig* hiddenItemsFilters, bool onlyShowFeaturedItems, const UserProgressionData* userProgressionData,
    const GameConfig& gameConfig, const Universe& universe, std::vector<ProductItem>* itemsResult,
    std::optional<ProductItem>& mainItem) {
    // Wraps the one reward so that both overloads share the same path. A null reward is dropped by
    // the merge, which leaves the subscription reward as the source of loot items.
    const std::shared_ptr<const Reward> rewards[] = {reward};
    return GetRewardVisualConfig(rewards, subscriptionReward, showChestAsItem, false, featuredItemsFilters,
                                 prioritizedItemsFilters, hiddenItemsFilters, onlyShowFeaturedItems,
                                 userProgressionData, gameConfig, universe, itemsResult, mainItem);
}

RewardVisualConfig RewardVisualConfig::GetRewardVisualConfig(
    std::span<const std::shared_ptr<const Reward>> rewards, const std::shared_ptr<const Reward>& subscriptionReward,
    bool showChestAsItem, bool ignoreLootNodesAndUniverseItems, const FiltersConfig* featuredItemsFilters,
    const FiltersConfig* prioritizedItemsFilters, const FiltersConfig* hiddenItemsFilters, bool onlyShowFeaturedItems,
    const UserProgressionData* userProgressionData, const GameConfig& gameConfig, const Universe& universe,
    std::vector<ProductItem>* itemsResult, std::optional<ProductItem>& mainItem) {
    RewardVisualConfig config;
    const std::vector<MergedReward> kept = MergeIdenticalRewards(rewards);

    std::vector<ProductItem> working;
    for (const MergedReward& merged : kept) {
        AddItemsFromRewardToList(merged.reward, working, showChestAsItem, {}, merged.count);
    }
    if (subscriptionReward != nullptr) {
        AddItemsFromRewardToList(subscriptionReward, working, showChestAsItem, kSubscriptionTag, 1);
    }

    // Without featured filters each item counts as featured and this loop puts nothing in
    // listOfItems. With filters, the items that do not match go to listOfItems, or nowhere if
    // onlyShowFeaturedItems is set.
    for (const ProductItem& item : working) {
        const bool notFeatured = HasFilters(featuredItemsFilters) && !featuredItemsFilters->Match(item.tags);
        if (!notFeatured) {
            config.featuredItems.push_back(item);
        } else if (!onlyShowFeaturedItems) {
            config.listOfItems.push_back(item);
        }
    }

    // Needs player data for the loot context and the item states. The prioritized filters can
    // still add to listOfItems here when onlyShowFeaturedItems is set, as that flag governs the
    // loop above alone.
    if (!ignoreLootNodesAndUniverseItems && userProgressionData != nullptr) {
        const Sources sources{gameConfig, universe, userProgressionData, TimeManager::ServerTimeUtc()};
        for (const MergedReward& merged : kept) {
            const Reward& reward = *merged.reward;
            // The context is passed on by address, so it has to live until the visualization is
            // built.
            const LootCalculatorContext context =
                userProgressionData->loot.GetLootCalculatorContext(reward, sources.now);
            const LootNodeReward* lootNodeReward = reward.GetLootNodeReward();
            const auto visualization =
                lootNodeReward != nullptr
                    ? LootVisualization::GetVisualization(lootNodeReward->lootNode, reward.GetLoot(), 0, &context, 0)
                    : nullptr;
            AddSelectedItemsFromLootNodeReward(config.featuredItems, reward, featuredItemsFilters, visualization.get(),
                                               sources);
            AddSelectedItemsFromUniverse(config.featuredItems, featuredItemsFilters, universe);
            AddSelectedItemsFromLootNodeReward(config.listOfItems, reward, prioritizedItemsFilters, visualization.get(),
                                               sources);
            AddSelectedItemsFromUniverse(config.listOfItems, prioritizedItemsFilters, universe);
            config.drafts = universe.standardItems != nullptr
                                ? GetDrafts(visualization.get(), *universe.standardItems, gameConfig)
                                : std::vector<DraftColumn>();
        }
    }

    SortProductItems(config.featuredItems, prioritizedItemsFilters);
    SortProductItems(config.listOfItems, prioritizedItemsFilters);
    // Cleared first, so that a value from an earlier call does not survive when both lists are
    // empty. The choice depends on the sorting above and comes before hiding, so a hidden item can
    // still be the main item.
    mainItem.reset();
    if (!config.featuredItems.empty()) {
        mainItem = config.featuredItems.front();
    } else if (!config.listOfItems.empty()) {
        mainItem = config.listOfItems.front();
    }
    HideItems(config.featuredItems, hiddenItemsFilters);
    HideItems(config.listOfItems, hiddenItemsFilters);
    if (itemsResult != nullptr) {
        // Appends to what the caller's list already holds. These are the items as first collected,
        // before filtering, sorting and hiding, and without those selected from loot nodes or the
        // universe.
        itemsResult->insert(itemsResult->end(), working.begin(), working.end());
    }
    return config;
}

// The text is put together from the stored term on each call, so the same config can be shown with
// different parameters.
std::string RewardVisualConfig::GetBannerText1(const IStringReplaceParameters& parameters) const {
    return LocalizationUtil::GetCompositeText(bannerTerm1, parameters);
}

std::string RewardVisualConfig::GetBannerText2(const IStringReplaceParameters& parameters) const {
    return LocalizationUtil::GetCompositeText(bannerTerm2, parameters);
}

std::vector<DraftColumn> RewardVisualConfig::GetDrafts(const LootNodeVisualization* lootNode,
                                                       const StandardItems& standardItems,
                                                       const GameConfig& gameConfig) {
    // Starts from an empty list, so a null loot node, or one that leads to no draft, gives no
    // columns.
    std::vector<DraftColumn> drafts;
    GetDraftsFromLootNode(lootNode, standardItems, gameConfig, drafts);
    return drafts;
}

}  // namespace grix
