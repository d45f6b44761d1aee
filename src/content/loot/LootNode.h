#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/Rarity.h"
#include "content/items/ItemType.h"

// Random loot is a tree: a node holds weighted rolls, and each roll's result names an item, a further node or both.
// LootCalculator rolls it; the queries here only look. A null context means that nothing narrows the loot. A query that
// meets a node inside itself logs that and goes no deeper.

namespace grix {

struct ItemConfig;
struct LootCalculatorContext;
struct LootNode;
struct MaxDroppableItemAmounts;

/// What a roll gives. The range is the item's amount, and the multiplier of everything from the nested node.
struct ResultNode {
    int min = 1;
    int max = 1;  ///< Counts as `min` when lower.
    const ItemConfig* item = nullptr;
    std::string lootNodeId;
    const LootNode* lootNode = nullptr;

    double GetValue() const;
    double GetAverageAmount() const;

    // These append what is not listed yet.
    void GetItems(int sourceLevel, const LootCalculatorContext* context, std::vector<const ItemConfig*>& items) const;
    void GetRarities(int sourceLevel, const LootCalculatorContext* context, std::vector<Rarity>& rarities) const;
    void GetTypes(int sourceLevel, const LootCalculatorContext* context, std::vector<ItemType>& types) const;

    /// Lowers the range to the item's ownership cap.
    void CapMaxOwned();
};

/// One weighted choice of a node.
struct LootRoll {
    /// The key of the roll's pity state; may be empty.
    std::string rollId;

    int levelRangeMin = 0;
    int levelRangeMax = 0;  ///< 0: no upper bound.
    int weight = 0;

    /// Pity weights, used in place of `weight`: entry k is the weight after k misses.
    std::vector<int> weights;
    int weightsStartIndex = 0;

    /// For the loot display only.
    bool normalize = false;

    /// How often the roll is made before any random choice.
    int minRolls = 0;

    /// No more random choices of it after this many executions; 0 or less is unlimited.
    int maxRolls = 0;

    ResultNode result;

    bool CanDropFromLevel(int sourceLevel) const;
    bool CanDropGuaranteed(const LootCalculatorContext* context) const;
    bool CanDropRandom(const LootCalculatorContext* context) const;
    bool CanDropGuaranteedOrRandom(const LootCalculatorContext* context) const;
    bool CanDropGuaranteed(int sourceLevel, const LootCalculatorContext* context) const;
    bool CanDropRandom(int sourceLevel, const LootCalculatorContext* context) const;
    bool CanDrop(int sourceLevel, const LootCalculatorContext* context) const;

    /// Roll weight times item weight. `baseWeight` ignores the player's misses.
    int GetWeight(const LootCalculatorContext* context, bool baseWeight) const;
    int GetRollWeight(const LootCalculatorContext* context, bool baseWeight) const;
    int64_t GetItemWeight(const LootCalculatorContext* context) const;

    /// The one item that the roll gives, or null.
    const ItemConfig* GetItem() const;

    // These append what is not listed yet.
    void GetItems(int sourceLevel, const LootCalculatorContext* context, std::vector<const ItemConfig*>& items) const;
    void GetRarities(int sourceLevel, const LootCalculatorContext* context, std::vector<Rarity>& rarities) const;
    void GetTypes(int sourceLevel, const LootCalculatorContext* context, std::vector<ItemType>& types) const;

    /// `guaranteed` must equal whether the roll that names the item is a guaranteed one.
    bool HasItem(const ItemConfig* item, bool guaranteed) const;
    const ResultNode* GetResultNodeWithItem(const ItemConfig* item, bool guaranteed) const;

    bool IsHidden(int sourceLevel, const LootCalculatorContext* context) const;
    double GetValue() const;

    /// Logs a roll that can never be made. `logHint` is its node's id.
    void Validate(std::string_view logHint) const;
};

/// A table of rolls. Owned by the content load; held as `const LootNode*`.
struct LootNode {
    std::string id;
    int numRollsMin = 0;
    int numRollsMax = 0;  ///< Counts as `numRollsMin` when lower.
    std::vector<LootRoll> rolls;

    /// The player picks from a draft node; the calculator never fills one.
    bool draft = false;

    /// The answer of ContainsMaxOwnedItems, which the parser works out for all nodes at once because every reward asks.
    std::optional<bool> knownToContainMaxOwnedItems;

    bool HasItem(const ItemConfig* item, bool guaranteedInSomeRoll) const;
    const ResultNode* GetResultNodeWithItem(const ItemConfig* item, bool guaranteedInSomeRoll) const;

    /// The one item that every roll gives, or null.
    const ItemConfig* GetItem() const;

    // What can drop, each thing once. The forms with a list append to it.
    std::vector<const ItemConfig*> GetItems(int sourceLevel, const LootCalculatorContext* context) const;
    std::vector<Rarity> GetRarities(int sourceLevel, const LootCalculatorContext* context) const;
    std::vector<ItemType> GetTypes(int sourceLevel, const LootCalculatorContext* context) const;
    void GetItems(int sourceLevel, const LootCalculatorContext* context, std::vector<const ItemConfig*>& items) const;
    void GetRarities(int sourceLevel, const LootCalculatorContext* context, std::vector<Rarity>& rarities) const;
    void GetTypes(int sourceLevel, const LootCalculatorContext* context, std::vector<ItemType>& types) const;

    int GetNumGuaranteedRolls(int sourceLevel, const LootCalculatorContext* context) const;
    int GetNumMinRolls(int sourceLevel, const LootCalculatorContext* context) const;
    int GetGuaranteedMinRolls() const;

    /// -1 when some roll is unlimited.
    int GetMaxRolls() const;

    bool IsEmpty() const { return rolls.empty(); }

    /// Whether there is nothing to show of it.
    bool IsHidden(int sourceLevel, const LootCalculatorContext* context) const;

    bool ContainsMaxOwnedItems() const;

    /// Whether the node holds capped items and none of those met can still drop.
    bool OwnsAllMaxOwnedItems(const MaxDroppableItemAmounts& maxDroppableItemAmounts) const;

    /// For walks over several nodes: sets `containsMaxOwnedItems` on meeting a capped item and never clears it.
    bool OwnsAllMaxOwnedItems(const MaxDroppableItemAmounts& maxDroppableItemAmounts,
                              bool& containsMaxOwnedItems) const;

    /// The sum of the rolls' mean values, blind to weights and counts. LootNodeValueCalculator estimates the real
    /// worth.
    double GetValue() const;

    /// Logs faults of the content; rejects nothing.
    void Validate() const;
};

}  // namespace grix
