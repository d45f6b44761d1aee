/*
 * Turns reward definitions into the lists that a preview shows, and compares rewards to tell
 * whether they count as the same. AddRewards does the bulk of the preview: it folds one reward's
 * loot table, gem minimums, experience and filtered gems into a RewardPreviewInfo held by the
 * caller, and GetTotalRewards repeats it on a single such object. AddLootNodeRanges is a second
 * pass that widens entries already listed and puts new ones ahead of the experience, so it belongs
 * after AddRewards. IsIdenticalRewards joins the smaller comparisons, which can also be called
 * alone.
 */
#include "progress/rewards/RewardUtil.h"

#include <algorithm>

#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/StandardAssets.h"
#include "content/catalogue/Universe.h"
#include "content/items/ChestConfig.h"
#include "content/items/ItemConfig.h"
#include "progress/rewards/LootContent.h"
#include "progress/rewards/LootNodeContentCalculator.h"
#include "progress/rewards/RewardResult.h"

namespace grix::RewardUtil {
namespace {

const Item* AssetOf(const ItemConfig* item) {
    return item != nullptr ? item->GetItemAsset() : nullptr;
}

/// Creature stones first, then diamonds, gold and raid tickets; the rest keep their order.
int DisplayRank(const ItemMinMaxAmount& entry, const GameConfig& gameConfig) {
    const auto& standard = gameConfig.standardItems;
    if (entry.item == nullptr) {
        return 4;
    }
    // The null check above must come first, since the lookup reads the item's id. A creature stone
    // is recognised by its config's type, while the three currencies below are recognised by
    // comparing asset pointers.
    const ItemConfig* config = gameConfig.GetItem(entry.item->id, false);
    if (config != nullptr && config->itemType == ItemType::CreatureStone) {
        return 0;
    }
    const ItemConfig* ranked[] = {standard.hcItem, standard.goldItem, standard.raidTicketItem};
    for (int index = 0; index < 3; ++index) {
        if (ranked[index] != nullptr && AssetOf(ranked[index]) == entry.item) {
            // The array's order is the display order: the gold item sits at index 1 and so gets
            // rank 2, behind rank 0 for creature stones and rank 1 for hcItem.
            return index + 1;
        }
    }
    return 4;
}

// A chest takes precedence: once the reward has one, its own table is ignored, even if the chest
// has no table and the result is null. The pointer reaches into the reward and is valid only as
// long as that reward.
const Loot* LootTableOf(const Reward& reward) {
    if (reward.chestReward) {
        return reward.chestReward->loot ? &*reward.chestReward->loot : nullptr;
    }
    return reward.loot ? &*reward.loot : nullptr;
}

// Two absent tables count as the same; one absent table never matches a present one.
bool IsSameLoot(const std::optional<Loot>& loot1, const std::optional<Loot>& loot2) {
    if (!loot1 || !loot2) {
        return !loot1 && !loot2;
    }
    return loot1->IsSame(*loot2);
}

// Nodes are matched by id alone; the node that each reward points to is not compared.
bool IsSameLootNode(const std::optional<LootNodeReward>& node1, const std::optional<LootNodeReward>& node2) {
    if (!node1 || !node2) {
        return !node1 && !node2;
    }
    return node1->lootNodeId == node2->lootNodeId;
}

void RemovePossibleGemsThatAreCertain(RewardPreviewInfo& info) {
    std::erase_if(info.possibleGemLoot, [&info](const Item* gem) {
        return std::ranges::any_of(info.atLeastLoot, [gem](const ItemAmount& certain) { return certain.item == gem; });
    });
}

/// Puts an entry that the loot node adds before the experience, which closes the list.
void InsertBeforeExperience(std::vector<ItemMinMaxAmount>& list, const ItemMinMaxAmount& entry, const Item* xpItem) {
    const auto experience = std::ranges::find(list, xpItem, &ItemMinMaxAmount::item);
    // Without an experience entry the search ends at list.end(), so the entry is simply appended.
    // The null test matters because searching for a null xpItem could stop at some entry that has
    // no asset. Inserting invalidates iterators into the list, so callers must search it again
    // afterwards.
    list.insert(xpItem != nullptr ? experience : list.end(), entry);
}

void AddNodeRanges(const Universe& universe, const LootNode* node, int sourceLevel, RewardPreviewInfo& info) {
    const LootContent content = LootNodeContentCalculator::GetContent(
        node, sourceLevel, nullptr, 1, 1, LootNodeContentCalculator::Filter::ShowAll, false);
    // The most of each item that one win can add, over every branch that gives it.
    std::vector<std::pair<const ItemConfig*, int>> mostOf;
    // The same item can turn up in several branches, and the largest maximum wins instead of the
    // sum: branches giving up to 5 and up to 8 leave 8. The vector keeps the order of first
    // appearance, which becomes the order of the new entries.
    for (const ItemMinMax& possible : content.possibleItems) {
        if (possible.item == nullptr) {
            continue;
        }
        const auto known = std::ranges::find(mostOf, possible.item, &std::pair<const ItemConfig*, int>::first);
        if (known == mostOf.end()) {
            mostOf.emplace_back(possible.item, possible.max);
        } else {
            known->second = std::max(known->second, possible.max);
        }
    }
    const StandardItems* standard = universe.standardItems;
    const Item* xpItem = standard != nullptr ? standard->xpItem : nullptr;
    const Item* sunGems = standard != nullptr ? standard->sunGemsItem : nullptr;
    // The stones of a creature that only a pick may bring: a node may pick among many creatures, and the row could
    // not hold them all, so they are counted together as creature shards.
    int mostPickedStones = 0;
    // Each item takes one of three paths: it widens its existing entry, joins the pooled creature
    // stones, or gets an entry of its own. The list is searched anew on every pass because the
    // previous one may have inserted into it.
    for (const auto& [item, most] : mostOf) {
        const LootItem* certain = content.guaranteedItems.Find(item->id);
        const int least = certain != nullptr ? certain->min : 0;
        const Item* asset = AssetOf(item);
        const auto listed = std::ranges::find(info.guaranteedLoot, asset, &ItemMinMaxAmount::item);
        if (listed != info.guaranteedLoot.end()) {
            listed->minAmount += least;
            // Both ends grow by what the node adds: a listed 100 to 100 with a node giving 0 to 50
            // becomes 100 to 150. Taking the larger of most and least keeps the maximum from
            // falling below the minimum.
            listed->maxAmount += std::max(most, least);
        } else if (least == 0 && item->itemType == ItemType::CreatureStone && sunGems != nullptr) {
            // Keeps the largest amount of any one creature, not the sum, so stones of up to 20 and
            // up to 30 give a shard range of 0 to 30. Without a sunGems asset to list them under,
            // such stones fall through to entries of their own.
            mostPickedStones = std::max(mostPickedStones, most);
        } else if (std::max(most, least) > 0) {
            InsertBeforeExperience(info.guaranteedLoot, ItemMinMaxAmount(asset, least, std::max(most, least)), xpItem);
        }
    }
    if (mostPickedStones > 0) {
        const ItemMinMaxAmount shards(sunGems, 0, mostPickedStones);
        // AddMinMaxToList would append a missing entry after the experience, so it is used only
        // when there is an entry to merge with. That happens when the gem total, or the reward's
        // other node, has already listed the shards.
        if (std::ranges::find(info.guaranteedLoot, sunGems, &ItemMinMaxAmount::item) != info.guaranteedLoot.end()) {
            AddMinMaxToList(info.guaranteedLoot, shards);
        } else {
            InsertBeforeExperience(info.guaranteedLoot, shards, xpItem);
        }
    }
}

}  // namespace

RewardPreviewInfo GetRewardPreviewInfo(const Universe& universe, const GameConfig& gameConfig, const Reward* reward) {
    RewardPreviewInfo info;
    AddRewards(universe, gameConfig, reward, info);
    return info;
}

// Amounts of the same item add up in one guaranteedLoot entry, so 100 gold and then 50 gold show
// as 150. An empty list gives an empty preview.
RewardPreviewInfo GetTotalRewards(const Universe& universe, const GameConfig& gameConfig,
                                  const std::vector<std::shared_ptr<const Reward>>& rewards) {
    RewardPreviewInfo info;
    for (const std::shared_ptr<const Reward>& reward : rewards) {
        AddRewards(universe, gameConfig, reward.get(), info);
    }
    return info;
}

// Adds to what info already holds and clears nothing, so it can be called once per reward. A null
// reward adds nothing, but the possible gems are still pruned.
void AddRewards(const Universe& universe, const GameConfig& gameConfig, const Reward* reward, RewardPreviewInfo& info) {
    if (reward == nullptr) {
        RemovePossibleGemsThatAreCertain(info);
        return;
    }
    // A reward of a loot node or a chest alone has no table, and still gives its experience and its named gems.
    static const Loot kNoTable;
    const Loot* table = LootTableOf(*reward);
    const Loot& loot = table != nullptr ? *table : kNoTable;
    const LootItemType& gemType = loot.GetLootItemType(ItemType::CreatureStone);
    const int gemMinimum = gemType.min;
    int gemSum = 0;

    for (const auto& [id, lootItem] : loot.items) {
        const Item* asset = AssetOf(lootItem.item);
        // With a gem minimum set, a creature's stones go to atLeastLoot and are counted in gemSum,
        // to be shown through the total below. Without one they are listed like any other item,
        // with their own range.
        if (gemMinimum > 0 && lootItem.item != nullptr && lootItem.item->itemType == ItemType::CreatureStone) {
            gemSum += lootItem.min;
            info.atLeastLoot.emplace_back(asset, lootItem.min);
        } else {
            AddMinMaxToList(info.guaranteedLoot, ItemMinMaxAmount(asset, lootItem.min, lootItem.max));
        }
    }
    // Sorting precedes the gem total and the experience, so that newly added entries for these
    // land at the end. It covers the whole list, including entries from earlier rewards, and being
    // stable it keeps equal ranks in their existing order.
    std::ranges::stable_sort(info.guaranteedLoot, [&gameConfig](const ItemMinMaxAmount& a, const ItemMinMaxAmount& b) {
        return DisplayRank(a, gameConfig) < DisplayRank(b, gameConfig);
    });

    const StandardItems* standard = universe.standardItems;
    if (gemMinimum > 0) {
        const Item* sunGems = standard != nullptr ? standard->sunGemsItem : nullptr;
        // The named stones come on top of the type's minimum. With a minimum of 10 and one
        // creature's stones at 5, a fixed type lists 15 and a random one lists 5 to 15.
        const ItemMinMaxAmount summary = gemType.IsRandom() ? ItemMinMaxAmount(sunGems, gemSum, gemMinimum + gemSum)
                                                            : ItemMinMaxAmount(sunGems, gemMinimum + gemSum);
        AddMinMaxToList(info.guaranteedLoot, summary);
    }
    if (reward->xp > 0) {
        info.guaranteedLoot.emplace_back(standard != nullptr ? standard->xpItem : nullptr, reward->xp);
    }

    if (standard != nullptr) {
        const struct {
            int minimum;
            const Item* asset;
        } byRarity[] = {{gemType.GetMinRare(), standard->rareGemItem},
                        {gemType.GetMinEpic(), standard->epicGemItem},
                        {gemType.GetMinLegendary(), standard->legendaryGemItem},
                        {gemType.GetMinMythical(), standard->mythicalGemItem}};
        // These entries stand for a rarity instead of a creature, using the standard item of that
        // rarity, and are left out where the minimum is zero.
        for (const auto& rarity : byRarity) {
            if (rarity.minimum > 0) {
                info.atLeastLoot.emplace_back(rarity.asset, rarity.minimum);
            }
        }
    }

    for (const FilteredGem& gem : reward->filteredGems) {
        if (gem.explicitFilter) {
            info.possibleGemLoot.push_back(AssetOf(gem.item));
        }
    }
    // Must run last, when this reward's certain gems are in atLeastLoot. As info is shared between
    // calls, a gem that an earlier reward only made possible disappears once a later one makes it
    // certain.
    RemovePossibleGemsThatAreCertain(info);
}

void AddLootNodeRanges(const Universe& universe, const Reward* reward, int sourceLevel, RewardPreviewInfo& info) {
    if (reward == nullptr) {
        return;
    }
    // A win rolls the reward's own node and its chest's node both.
    const LootNode* nodes[] = {reward->lootNodeReward ? reward->lootNodeReward->lootNode : nullptr,
                               reward->chestReward && reward->chestReward->lootNodeReward
                                   ? reward->chestReward->lootNodeReward->lootNode
                                   : nullptr};
    // Entries inserted for the first node are found again when the second is processed, so the
    // ranges of both nodes add up.
    for (const LootNode* node : nodes) {
        if (node != nullptr) {
            AddNodeRanges(universe, node, sourceLevel, info);
        }
    }
}

// Entries are matched by item pointer, so entries without an item share one line. Merging 0 to 5
// with 10 to 10 gives 10 to 15, and the merged entry keeps its old position in the list.
void AddMinMaxToList(std::vector<ItemMinMaxAmount>& list, const ItemMinMaxAmount& entry) {
    const auto same = std::ranges::find(list, entry.item, &ItemMinMaxAmount::item);
    if (same == list.end()) {
        list.push_back(entry);
        return;
    }
    ItemMinMaxAmount merged = entry;
    merged.minAmount += same->minAmount;
    merged.maxAmount += same->maxAmount;
    *same = merged;
}

// Going through the single-entry overload also folds together items that repeat within entries.
void AddMinMaxToList(std::vector<ItemMinMaxAmount>& list, const std::vector<ItemMinMaxAmount>& entries) {
    for (const ItemMinMaxAmount& entry : entries) {
        AddMinMaxToList(list, entry);
    }
}

// Follows the upgradeChest links to the last one, so the chain has to end. The result belongs to
// the reward and must not outlive it; a chest without an upgrade is returned itself.
const ChestReward* GetHighestUpgragedChestReward(const Reward& reward) {
    if (!reward.chestReward) {
        return nullptr;
    }
    const ChestReward* chest = &*reward.chestReward;
    while (chest->upgradeChest != nullptr) {
        chest = chest->upgradeChest.get();
    }
    return chest;
}

bool ShowInfoButtonForReward(const Reward* reward) {
    if (reward == nullptr || reward->IsDeterministic()) {
        return false;
    }
    if (reward->chestReward || reward->deprecatedGuaranteedItems.size() > 1) {
        return true;
    }
    if (!reward->loot) {
        return false;
    }
    // A table with a single item and no types has nothing more to explain, so it gets no button; a
    // second item or any type entry brings the button.
    return reward->loot->items.size() > 1 || !reward->loot->types.empty();
}

// Reads the reward's own table even when there is a chest, unlike the preview, which then reads
// the chest's.
std::vector<ItemAmountConfig> GetRewardAsMinList(const Reward* reward) {
    std::vector<ItemAmountConfig> list;
    if (reward == nullptr || !reward->loot) {
        return list;
    }
    for (const auto& [id, lootItem] : reward->loot->items) {
        list.emplace_back(lootItem.item, lootItem.GetMin());
    }
    return list;
}

// Checks for the chests first because the comparison below dereferences both. Since modifiers must
// be absent on both sides, a reward with modifiers does not even match itself.
bool IsIdenticalRewards(const Reward* reward1, const Reward* reward2) {
    if (reward1 == nullptr || reward2 == nullptr || !reward1->chestReward || !reward2->chestReward) {
        return false;
    }
    return reward1->loyaltyPoints == reward2->loyaltyPoints && IsPointsIdentical(reward1->points, reward2->points) &&
           reward1->rewardModifiers.empty() && reward2->rewardModifiers.empty() &&
           IsTagsIdentical(reward1->allTags, reward2->allTags) &&
           IsItemsIdentical(reward1->deprecatedGuaranteedItems, reward2->deprecatedGuaranteedItems) &&
           IsChestRewardsIdentical(&*reward1->chestReward, &*reward2->chestReward) &&
           IsLootIdentical(reward1->loot, reward2->loot) &&
           IsLootNodesIdentical(reward1->lootNodeReward, reward2->lootNodeReward);
}

// Equal sizes plus a match for every key of the first map prove equality, because keys are unique.
// The size check is what rejects {a: 1} against {a: 1, b: 2}. The order of the keys plays no part.
bool IsPointsIdentical(const OrderedMap<std::string, int>& points1, const OrderedMap<std::string, int>& points2) {
    if (points1.size() != points2.size()) {
        return false;
    }
    return std::ranges::all_of(points1, [&points2](const auto& entry) {
        const int* other = points2.Find(entry.first);
        return other != nullptr && *other == entry.second;
    });
}

// Order counts here: the same tags in a different sequence are not identical.
bool IsTagsIdentical(const std::vector<std::string>& tags1, const std::vector<std::string>& tags2) {
    return tags1 == tags2;
}

// Compares position by position, so order and length matter. Items are matched by id, not by
// pointer, and two entries without an item are equal when their amounts are.
bool IsItemsIdentical(const std::vector<ItemAmountConfig>& items1, const std::vector<ItemAmountConfig>& items2) {
    return std::ranges::equal(items1, items2, [](const ItemAmountConfig& a, const ItemAmountConfig& b) {
        const std::string& idA = a.item != nullptr ? a.item->id : std::string();
        const std::string& idB = b.item != nullptr ? b.item->id : std::string();
        return idA == idB && a.amount == b.amount;
    });
}

// Walks both upgrade chains in step and needs every link to match. If one chain ends first, the
// loop stops with one pointer still set and the result is false; two null arguments are identical.
bool IsChestRewardsIdentical(const ChestReward* chestReward1, const ChestReward* chestReward2) {
    while (chestReward1 != nullptr && chestReward2 != nullptr) {
        // The conditional yields a temporary string, whose life the const reference extends to the
        // end of this pass.
        const std::string& chest1 = chestReward1->chest != nullptr ? chestReward1->chest->id : std::string();
        const std::string& chest2 = chestReward2->chest != nullptr ? chestReward2->chest->id : std::string();
        if (chest1 != chest2 || chestReward1->draft != chestReward2->draft ||
            chestReward1->rewardSize != chestReward2->rewardSize ||
            chestReward1->upgradeChance != chestReward2->upgradeChance ||
            !IsSameLoot(chestReward1->loot, chestReward2->loot) ||
            !IsSameLootNode(chestReward1->lootNodeReward, chestReward2->lootNodeReward)) {
            return false;
        }
        chestReward1 = chestReward1->upgradeChest.get();
        chestReward2 = chestReward2->upgradeChest.get();
    }
    return chestReward1 == nullptr && chestReward2 == nullptr;
}

bool IsLootIdentical(const std::optional<Loot>& loot1, const std::optional<Loot>& loot2) {
    return IsSameLoot(loot1, loot2);
}

bool IsLootNodesIdentical(const std::optional<LootNodeReward>& node1, const std::optional<LootNodeReward>& node2) {
    return IsSameLootNode(node1, node2);
}

bool IsRewardDeterministic(const Reward& reward) {
    return !reward.requiresOnline;
}

// An empty list counts as empty, and so does one holding only null results.
bool IsRewardResultListEmpty(const std::vector<std::shared_ptr<RewardResult>>& rewardResults) {
    return std::ranges::all_of(rewardResults, [](const std::shared_ptr<RewardResult>& result) {
        return result == nullptr || result->IsEmpty();
    });
}

std::shared_ptr<const Reward> Debug_CreateDummyChestReward(const GameConfig& gameConfig) {
    auto reward = std::make_shared<Reward>();
    ChestReward& chest = reward->chestReward.emplace();
    chest.chest = gameConfig.standardChests.defaultChest;
    // The table is present but empty, so LootTableOf finds one for this chest instead of returning
    // null.
    chest.loot = Loot::CreateEmpty();
    return reward;
}

std::shared_ptr<const Reward> Debug_CreateDummyItemReward(const GameConfig& gameConfig) {
    const auto& standard = gameConfig.standardItems;
    return Reward::CreateFromItemAmounts({ItemAmountConfig(standard.pvpEpicCurrency, 10),
                                          ItemAmountConfig(standard.pvpLegendaryCurrency, 5),
                                          ItemAmountConfig(standard.pvpMythicalCurrency, 2)});
}

}  // namespace grix::RewardUtil
