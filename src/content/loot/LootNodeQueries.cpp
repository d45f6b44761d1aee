// The queries that follow nested loot nodes. Each is a small class that lives for one walk.

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "content/items/ItemConfig.h"
#include "content/loot/LootCalculatorContext.h"
#include "content/loot/LootNode.h"
#include "core/collections/ListExtensions.h"
#include "core/logging/ZTLogger.h"

namespace grix {
namespace {

/// Keeps a walk finite and linear whatever the content links: each node is worked out once, and a node that is met
/// inside itself, or absurdly deep, gives `neutral`. So does a missing node.
template <typename Answer>
class NodeAnswers {
public:
    explicit NodeAnswers(Answer neutral) : neutral(neutral) {}

    // Returns the stored answer for a node or runs `workOut` to find it. `workOut` normally calls
    // back into Get for nested nodes, which is how the entry and the depth come to guard the whole
    // walk. The answers are keyed by node alone, so everything else that an answer depends on,
    // such as level, context or the wanted item, must stay fixed for the life of this object.
    template <typename WorkOut>
    Answer Get(const LootNode* node, WorkOut workOut) {
        if (node == nullptr) {
            return neutral;
        }
        const auto known = answers.find(node);
        if (known != answers.end() && known->second) {
            return *known->second;
        }
        // Two cases end here: an entry without an answer, which means that the node is still being
        // worked out further up the call stack, and a walk that already has kMaxDepth nodes open.
        // In the second case nothing is stored, so the same node can still be worked out when it
        // is met again at a lesser depth.
        if (known != answers.end() || depth >= kMaxDepth) {
            ZTLogger::LogError("Circular reference in loot hierarchy at loot node: {}", node->id);
            return neutral;
        }

        // The empty entry must be in place before workOut runs, because a nested call recognises a
        // circle by it. Without it, a node that links to itself would recurse until the depth
        // limit.
        answers[node] = std::nullopt;
        ++depth;
        const Answer answer = workOut();
        --depth;
        // Looked up anew rather than through `known`: nested calls insert into the map, and a
        // rehash invalidates iterators.
        answers[node] = answer;
        return answer;
    }

private:
    static constexpr int kMaxDepth = 100;

    Answer neutral;
    int depth = 0;

    /// A node without an answer is being worked out.
    std::unordered_map<const LootNode*, std::optional<Answer>> answers;
};

// Finds the first result, depth first and in roll order, that names the wanted item in a roll of
// the wanted kind. The returned pointer points into the content's own rolls, so it is valid only
// as long as they are. A null item matches nothing, as only results with an item are compared.
class ResultSearch {
public:
    /// `lookPastOtherItems`: also search the nested node of a result that names another item.
    ResultSearch(const ItemConfig* item, bool guaranteed, bool lookPastOtherItems)
        : item(item), guaranteed(guaranteed), lookPastOtherItems(lookPastOtherItems) {}

    const ResultNode* In(const LootRoll& roll) {
        if (roll.result.item != nullptr) {
            // The kind is judged by the roll that names the item, not by the rolls that lead to
            // it: an item with minRolls 1 in a nested node counts as guaranteed even when the roll
            // linking to that node has minRolls 0.
            if (roll.result.item == item && (roll.minRolls >= 1) == guaranteed) {
                return &roll.result;
            }
            // Also reached when the item is the wanted one but the roll is of the other kind; its
            // nested node is then searched only with lookPastOtherItems.
            if (!lookPastOtherItems) {
                return nullptr;
            }
        }
        return In(roll.result.lootNode);
    }

    const ResultNode* In(const LootNode* node) {
        return answers.Get(node, [&]() -> const ResultNode* {
            for (const LootRoll& roll : node->rolls) {
                if (const ResultNode* found = In(roll)) {
                    return found;
                }
            }
            return nullptr;
        });
    }

private:
    const ItemConfig* item;
    bool guaranteed;
    bool lookPastOtherItems;
    NodeAnswers<const ResultNode*> answers{nullptr};
};

// Finds the item that all rolls agree on, going by the links alone: levels, weights and context
// play no part. Where a result names an item, its nested node is not looked at.
class SingleItem {
public:
    const ItemConfig* Of(const LootRoll& roll) {
        return roll.result.item != nullptr ? roll.result.item : Of(roll.result.lootNode);
    }

    const ItemConfig* Of(const LootNode* node) {
        return answers.Get(node, [&]() -> const ItemConfig* {
            const ItemConfig* single = nullptr;
            for (const LootRoll& roll : node->rolls) {
                const ItemConfig* item = Of(roll);
                // A roll without a single item of its own ends the search at once. If it were
                // skipped, a sword beside a mixed nested node would pass for a node of swords
                // only. Two sword rolls give the sword; a sword and a shield give null.
                if (item == nullptr || (single != nullptr && item != single)) {
                    return nullptr;
                }
                single = item;
            }
            // Still null when the node has no rolls.
            return single;
        });
    }

private:
    NodeAnswers<const ItemConfig*> answers{nullptr};
};

// Appends the items that can drop to the caller's list, which it holds by reference and which must
// outlive it. Entries already in the list stay and are not repeated.
class ItemCollector {
public:
    ItemCollector(int sourceLevel, const LootCalculatorContext* context, std::vector<const ItemConfig*>& items)
        : sourceLevel(sourceLevel), context(context), items(items) {}

    // A result can name both an item and a node; both are collected here.
    void Add(const ResultNode& result) {
        if (result.item != nullptr) {
            AddUnique(items, result.item);
        }
        Add(result.lootNode);
    }

    void Add(const LootRoll& roll) {
        // When the roll comes down to one item, that item is taken directly and the nested node is
        // not walked, so the levels and context of the inner rolls are not asked. Otherwise the
        // walk goes on and tests each inner roll.
        if (const ItemConfig* item = singleItem.Of(roll)) {
            AddUnique(items, item);
        } else {
            Add(roll.result);
        }
    }

    void Add(const LootNode* node) {
        // Only the walk matters; the returned bool is ignored. A node reached through two rolls is
        // walked once, which loses nothing because level and context are the same for both and the
        // list holds each item once.
        visited.Get(node, [&] {
            for (const LootRoll& roll : node->rolls) {
                if (roll.CanDrop(sourceLevel, context)) {
                    Add(roll);
                }
            }
            return true;
        });
    }

private:
    int sourceLevel;
    const LootCalculatorContext* context;
    std::vector<const ItemConfig*>& items;
    SingleItem singleItem;
    NodeAnswers<bool> visited{false};
};

/// Collects one field of every item that can drop.
template <typename Trait>
class TraitCollector {
public:
    TraitCollector(Trait ItemConfig::* trait, int sourceLevel, const LootCalculatorContext* context,
                   std::vector<Trait>& traits)
        : trait(trait), sourceLevel(sourceLevel), context(context), traits(traits) {}

    void Add(const ResultNode& result) {
        if (result.item != nullptr) {
            // The member pointer picks the field, so one walk serves rarities and item types
            // alike. Ten items of the same rarity add one entry.
            AddUnique(traits, result.item->*trait);
        }
        Add(result.lootNode);
    }

    void Add(const LootNode* node) {
        visited.Get(node, [&] {
            for (const LootRoll& roll : node->rolls) {
                // The test is applied to rolls inside a node. A result passed straight to Add has
                // no roll to test, so its own item is always listed.
                if (roll.CanDrop(sourceLevel, context)) {
                    Add(roll.result);
                }
            }
            return true;
        });
    }

private:
    Trait ItemConfig::* trait;
    int sourceLevel;
    const LootCalculatorContext* context;
    std::vector<Trait>& traits;
    NodeAnswers<bool> visited{false};
};

// Decides whether there is anything to show. The neutral answer is true, so a missing node or one
// met inside itself counts as hidden and cannot keep its parent visible.
class HiddenTest {
public:
    HiddenTest(int sourceLevel, const LootCalculatorContext* context) : sourceLevel(sourceLevel), context(context) {}

    bool IsHidden(const LootRoll& roll) {
        const ResultNode& result = roll.result;
        // Both ends must be 0 or less to hide the roll: a range of 0 to 1 can still give something
        // and stays visible.
        if (!roll.CanDrop(sourceLevel, context) || (result.min <= 0 && result.max <= 0)) {
            return true;
        }
        // The nested node decides when there is one; an item beside it is not asked. A roll with
        // neither is hidden.
        return result.lootNode != nullptr ? IsHidden(result.lootNode) : result.item == nullptr;
    }

    bool IsHidden(const LootNode* node) {
        return answers.Get(node, [&] {
            // all_of is true for an empty list, so a node without rolls is hidden as well.
            return node->numRollsMax == 0 ||
                   std::ranges::all_of(node->rolls, [&](const LootRoll& roll) { return IsHidden(roll); });
        });
    }

private:
    int sourceLevel;
    const LootCalculatorContext* context;
    NodeAnswers<bool> answers{true};
};

class CappedItemSearch {
public:
    bool In(const LootNode* node) {
        return answers.Get(node, [&] {
            return std::ranges::any_of(node->rolls, [&](const LootRoll& roll) {
                // An item answers for its roll, capped or not; the nested node is searched only
                // where no item is named. The first capped item ends the search.
                return roll.result.item != nullptr ? roll.result.item->maxOwned >= 1 : In(roll.result.lootNode);
            });
        });
    }

private:
    NodeAnswers<bool> answers{false};
};

// Reports through two channels: the returned bool, and metCappedItem, which belongs to the caller
// and is only ever set. The flag lets the caller tell a false for "a capped item can still drop"
// from a false for "no capped item here".
class OwnershipTest {
public:
    OwnershipTest(const MaxDroppableItemAmounts& droppable, bool& metCappedItem)
        : droppable(droppable), metCappedItem(metCappedItem) {}

    bool OwnsAll(const LootNode* node) {
        return answers.Get(node, [&] { return OwnsAll(node->rolls); });
    }

private:
    bool OwnsAll(const std::vector<LootRoll>& rolls) {
        bool ownsAll = false;
        for (const LootRoll& roll : rolls) {
            const ResultNode& result = roll.result;
            if (result.item != nullptr && result.item->maxOwned >= 1) {
                // Set before the droppable check, so that the caller learns of the capped item
                // even when the answer is false.
                metCappedItem = true;
                if (droppable.CanDrop(result.item->id)) {
                    // One capped item that can still drop settles the node. A capped sword that
                    // cannot drop followed by a capped shield that can gives false, and the rolls
                    // after the shield are not read.
                    return false;
                }
                ownsAll = true;
            } else if (result.item == nullptr && result.lootNode != nullptr) {
                if (OwnsAll(result.lootNode)) {
                    ownsAll = true;
                } else if (metCappedItem) {
                    return false;
                }
            }
        }
        return ownsAll;
    }

    const MaxDroppableItemAmounts& droppable;
    bool& metCappedItem;
    NodeAnswers<bool> answers{false};
};

// Adds up value times mean amount through the tree. A missing node or one met inside itself is
// worth 0, so it adds nothing to the sum.
class StaticValue {
public:
    double Of(const ResultNode& result) {
        // An item's value takes the place of the nested node's. An item worth 2 with a range of 1
        // to 3 gives 2 * 2 = 4; a result with multiplier 2 to 2 over a node holding just that roll
        // gives 4 * 2 = 8.
        const double valueOfOne = result.item != nullptr ? result.item->value : Of(result.lootNode);
        return valueOfOne * result.GetAverageAmount();
    }

    double Of(const LootNode* node) {
        return answers.Get(node, [&] {
            double sum = 0;
            for (const LootRoll& roll : node->rolls) {
                sum += Of(roll.result);
            }
            return sum;
        });
    }

private:
    NodeAnswers<double> answers{0};
};

}  // namespace

double ResultNode::GetValue() const {
    return StaticValue().Of(*this);
}

void ResultNode::GetItems(int sourceLevel, const LootCalculatorContext* context,
                          std::vector<const ItemConfig*>& items) const {
    ItemCollector(sourceLevel, context, items).Add(*this);
}

void ResultNode::GetRarities(int sourceLevel, const LootCalculatorContext* context,
                             std::vector<Rarity>& rarities) const {
    TraitCollector(&ItemConfig::rarity, sourceLevel, context, rarities).Add(*this);
}

void ResultNode::GetTypes(int sourceLevel, const LootCalculatorContext* context, std::vector<ItemType>& types) const {
    TraitCollector(&ItemConfig::itemType, sourceLevel, context, types).Add(*this);
}

const ItemConfig* LootRoll::GetItem() const {
    return SingleItem().Of(*this);
}

void LootRoll::GetItems(int sourceLevel, const LootCalculatorContext* context,
                        std::vector<const ItemConfig*>& items) const {
    // The roll itself is not tested with CanDrop, nor is it in GetRarities and GetTypes below;
    // only rolls of nested nodes are. A caller that cares about this roll's level must ask CanDrop
    // first.
    ItemCollector(sourceLevel, context, items).Add(*this);
}

void LootRoll::GetRarities(int sourceLevel, const LootCalculatorContext* context, std::vector<Rarity>& rarities) const {
    result.GetRarities(sourceLevel, context, rarities);
}

void LootRoll::GetTypes(int sourceLevel, const LootCalculatorContext* context, std::vector<ItemType>& types) const {
    result.GetTypes(sourceLevel, context, types);
}

bool LootRoll::HasItem(const ItemConfig* item, bool guaranteed) const {
    // Stops at a result that names another item, while GetResultNodeWithItem goes on into its
    // nested node. So this can be false for an item that GetResultNodeWithItem finds.
    return ResultSearch(item, guaranteed, /*lookPastOtherItems=*/false).In(*this) != nullptr;
}

const ResultNode* LootRoll::GetResultNodeWithItem(const ItemConfig* item, bool guaranteed) const {
    return ResultSearch(item, guaranteed, /*lookPastOtherItems=*/true).In(*this);
}

bool LootRoll::IsHidden(int sourceLevel, const LootCalculatorContext* context) const {
    return HiddenTest(sourceLevel, context).IsHidden(*this);
}

double LootRoll::GetValue() const {
    return result.GetValue();
}

bool LootNode::HasItem(const ItemConfig* item, bool guaranteedInSomeRoll) const {
    return ResultSearch(item, guaranteedInSomeRoll, /*lookPastOtherItems=*/false).In(this) != nullptr;
}

const ResultNode* LootNode::GetResultNodeWithItem(const ItemConfig* item, bool guaranteedInSomeRoll) const {
    return ResultSearch(item, guaranteedInSomeRoll, /*lookPastOtherItems=*/true).In(this);
}

const ItemConfig* LootNode::GetItem() const {
    return SingleItem().Of(this);
}

std::vector<const ItemConfig*> LootNode::GetItems(int sourceLevel, const LootCalculatorContext* context) const {
    std::vector<const ItemConfig*> items;
    GetItems(sourceLevel, context, items);
    return items;
}

std::vector<Rarity> LootNode::GetRarities(int sourceLevel, const LootCalculatorContext* context) const {
    std::vector<Rarity> rarities;
    GetRarities(sourceLevel, context, rarities);
    return rarities;
}

std::vector<ItemType> LootNode::GetTypes(int sourceLevel, const LootCalculatorContext* context) const {
    std::vector<ItemType> types;
    GetTypes(sourceLevel, context, types);
    return types;
}

void LootNode::GetItems(int sourceLevel, const LootCalculatorContext* context,
                        std::vector<const ItemConfig*>& items) const {
    ItemCollector(sourceLevel, context, items).Add(this);
}

void LootNode::GetRarities(int sourceLevel, const LootCalculatorContext* context, std::vector<Rarity>& rarities) const {
    TraitCollector(&ItemConfig::rarity, sourceLevel, context, rarities).Add(this);
}

void LootNode::GetTypes(int sourceLevel, const LootCalculatorContext* context, std::vector<ItemType>& types) const {
    TraitCollector(&ItemConfig::itemType, sourceLevel, context, types).Add(this);
}

bool LootNode::IsHidden(int sourceLevel, const LootCalculatorContext* context) const {
    return HiddenTest(sourceLevel, context).IsHidden(this);
}

bool LootNode::ContainsMaxOwnedItems() const {
    // Tests whether an answer is stored, not what it is, so a stored false also saves the walk.
    // The stored answer is not compared with the rolls: whoever changes rolls or nested links
    // after it was set must set it again.
    return knownToContainMaxOwnedItems ? *knownToContainMaxOwnedItems : CappedItemSearch().In(this);
}

bool LootNode::OwnsAllMaxOwnedItems(const MaxDroppableItemAmounts& maxDroppableItemAmounts) const {
    // Starts from false, so that only capped items under this node count.
    bool containsMaxOwnedItems = false;
    const bool ownsAll = OwnsAllMaxOwnedItems(maxDroppableItemAmounts, containsMaxOwnedItems);
    return containsMaxOwnedItems && ownsAll;
}

bool LootNode::OwnsAllMaxOwnedItems(const MaxDroppableItemAmounts& maxDroppableItemAmounts,
                                    bool& containsMaxOwnedItems) const {
    return OwnershipTest(maxDroppableItemAmounts, containsMaxOwnedItems).OwnsAll(this);
}

double LootNode::GetValue() const {
    return StaticValue().Of(this);
}

}  // namespace grix
