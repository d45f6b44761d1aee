#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "content/loot/Loot.h"
#include "content/loot/RewardModifierConfig.h"

namespace grix {

struct ChestConfig;
struct LootCalculatorContext;
struct LootNode;
struct ResultNode;

/// The part of a reward that is rolled from a loot node.
struct LootNodeReward {
    std::string lootNodeId;
    const LootNode* lootNode = nullptr;

    /// Kept by GetValue; negative until then.
    mutable double value = -1;

    bool Validate() const;

    /// Estimated from a thousand rolls on the first call. Later calls give that figure whatever their context.
    double GetValue(const LootCalculatorContext* context) const;

    bool IsEmpty() const;
    bool HasItem(const ItemConfig* item, bool guaranteedInSomeRoll) const;
    const ResultNode* GetResultNodeWithItem(const ItemConfig* item, bool guaranteedInSomeRoll) const;
    std::vector<const ItemConfig*> GetItems(int sourceLevel, const LootCalculatorContext* context) const;
    void GetItems(int sourceLevel, const LootCalculatorContext* context, std::vector<const ItemConfig*>& items) const;
    bool ContainsMaxOwnedItems() const;
    bool OwnsAllMaxOwnedItems(const MaxDroppableItemAmounts& maxDroppableItemAmounts) const;
};

/// The part of a reward that comes in a chest, which by chance is replaced with a better one.
struct ChestReward {
    const ChestConfig* chest = nullptr;
    std::optional<Loot> loot;
    std::optional<LootNodeReward> lootNodeReward;
    float upgradeChance = 0;
    std::shared_ptr<const ChestReward> upgradeChest;
    int rewardSize = 0;
    bool draft = false;

    /// Logs an upgrade chance without an upgrade chest, and the reverse.
    bool Validate() const;
    std::string ToString() const;
};

/// A creature stone that a reward may give through its filter.
struct FilteredGem {
    const ItemConfig* item = nullptr;

    /// The filter names this very stone.
    bool explicitFilter = false;
};

/// Anything that the game hands out. Server messages make these too, so everyone holds it as
/// `std::shared_ptr<const Reward>`.
///
/// With a chest reward, the chest's loot table stands in for the reward's own in every query; the chest's loot node
/// counts only when the reward has none itself.
struct Reward {
    std::optional<ChestReward> chestReward;
    std::optional<Loot> loot;
    std::optional<LootNodeReward> lootNodeReward;
    std::vector<ItemAmountConfig> deprecatedGuaranteedItems;
    std::vector<FilteredGem> filteredGems;
    int xp = 0;
    int loyaltyPoints = 0;
    OrderedMap<std::string, int> points;

    /// Part of it is random, so only the server can say what it gives.
    bool requiresOnline = false;

    /// Apply always, beside the scheduled ones.
    std::vector<RewardModifierConfig> rewardModifiers;

    std::vector<std::string> tags;
    std::vector<std::string> allTags;

    /// Set by UpdateContainsMaxOwnedItems.
    bool containsMaxOwnedItems = false;

    static std::shared_ptr<const Reward> CreateFromItemAmounts(const std::vector<ItemAmountConfig>& itemAmounts);
    void UpdateContainsMaxOwnedItems();

    // Each is null when the reward has none.
    const Loot* GetLoot() const;
    const ChestConfig* GetChest() const;
    const LootNodeReward* GetLootNodeReward() const;

    /// Null without a loot table; Loot::empty when the table lacks the item.
    const LootItem* GetItem(const std::string& itemId) const;
    const OrderedMap<std::string, LootItem>& GetItems() const;

    std::vector<const ItemConfig*> GetLootNodeItems(int sourceLevel, const LootCalculatorContext* context) const;
    bool HasLootNodeItem(const ItemConfig* item, bool guaranteedInSomeRoll) const;

    /// Whether the loot table lists the item, whatever its chance.
    bool HasGuaranteedItem(const ItemConfig* item) const;

    /// No items and no chest. Experience, points and gems do not count.
    bool IsEmpty() const;

    /// No chest, and a loot table whose entries are all certain items. The loot node does not count.
    bool IsDeterministic() const;

    double GetValue(const GameConfig& gameConfig, const LootCalculatorContext* context) const;
    bool OwnsAllMaxOwnedItems(const MaxDroppableItemAmounts& maxDroppableItemAmounts) const;
    std::string ToString() const;
};

/// The reward for reaching a score or level.
struct RewardTier {
    int threshold = 0;
    std::shared_ptr<const Reward> reward;
};

}  // namespace grix
