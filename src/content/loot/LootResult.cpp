/*
 * Collects rolled loot into merged item lists, and checks a tree of reported results against the
 * content's loot nodes. A LootResult passes additions to ItemAmountUtil and answers its counts
 * with one shared summing walk over its entries. A LootNodeResult can be flattened into such a
 * list or validated; both go down the tree recursively. Item amounts in the tree already include
 * the multipliers of the nodes above them, so gathering adds them as they are, while validation
 * carries the product of those multipliers down and scales each item's range by it.
 */
#include "content/loot/LootResult.h"

#include <algorithm>

#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/LootNode.h"
#include "core/collections/ListExtensions.h"
#include "core/logging/ZTLogger.h"

namespace grix {
namespace {

// Each entry must name an item, because the predicate receives it by reference. No match gives 0.
template <typename Predicate>
int SumAmounts(const std::vector<ItemAmountConfig>& items, Predicate counts) {
    int sum = 0;
    for (const ItemAmountConfig& entry : items) {
        if (counts(*entry.item)) {
            sum += entry.amount;
        }
    }
    return sum;
}

void GatherInto(std::vector<ItemAmountConfig>& items, const LootNodeResult& result) {
    // A pure node result names no item and so adds nothing itself; its children supply the loot.
    ItemAmountUtil::Add(items, result.item, result.amount);
    for (const LootNodeResult& child : result.results) {
        GatherInto(items, child);
    }
}

/// Whether some roll for which `yields` holds can draw `amount` at this factor. Logs when none can.
template <typename Predicate>
bool CanRoll(const LootNode& node, std::string_view id, int amount, int64_t factor, Predicate yields) {
    const bool found = std::ranges::any_of(node.rolls, [&](const LootRoll& roll) {
        const ResultNode& result = roll.result;
        // The 64-bit factor keeps the products from overflowing an int. With factor 3 and a range
        // of 2 to 4, amounts from 6 to 12 pass. A max below min counts as min, so 2 to 1 allows
        // only 6.
        return yields(result) && factor * result.min <= amount && amount <= factor * std::max(result.min, result.max);
    });
    if (!found) {
        ZTLogger::LogError("Can't find {} '{}' in rolls", amount, id);
    }
    return found;
}

bool CanRollNode(const LootNode& node, const LootNodeResult& child) {
    // Factor 1, because a node's amount is its own multiplier and not yet scaled by the nodes
    // above. Nodes are matched by id, as the result carries no node pointer.
    return CanRoll(node, child.lootNodeId, child.amount, 1, [&](const ResultNode& result) {
        return result.lootNode != nullptr && result.lootNode->id == child.lootNodeId;
    });
}

bool CanRollItem(const LootNode& node, const LootNodeResult& child, int factor) {
    // Reads the item's id for the log, so child.item must not be null; Validate checks that first.
    // Items are matched by pointer, not by id.
    return CanRoll(node, child.item->id, child.amount, factor,
                   [&](const ResultNode& result) { return result.item == child.item; });
}

}  // namespace

void LootResult::Add(const ItemAmountConfig& itemAmount) {
    ItemAmountUtil::Add(items, itemAmount);
}

void LootResult::Add(const ItemConfig* item, int amount) {
    ItemAmountUtil::Add(items, item, amount);
}

void LootResult::Add(const ItemConfig* item, int amount,
                     const std::optional<RewardItemProperties>& rewardItemProperties) {
    ItemAmountUtil::Add(items, item, amount, rewardItemProperties);
}

void LootResult::Add(const LootResult& other) {
    Add(other.items);
}

void LootResult::Add(const std::vector<ItemAmountConfig>& itemAmounts) {
    ItemAmountUtil::AddItems(items, itemAmounts);
}

void LootResult::Multiply(int factor) {
    if (factor < 1) {
        // No return is needed: the loop below finds an empty list.
        items.clear();
    }
    for (ItemAmountConfig& entry : items) {
        entry.amount *= factor;
    }
}

int LootResult::CountItem(const std::vector<const ItemConfig*>& countedItems) const {
    // Walks the own entries and looks each up in the list, so an item named twice in countedItems
    // is still counted once.
    return SumAmounts(items, [&](const ItemConfig& own) { return Contains(countedItems, &own); });
}

int LootResult::CountItem(const std::vector<std::string>& itemIds) const {
    return SumAmounts(items, [&](const ItemConfig& own) { return Contains(itemIds, own.id); });
}

int LootResult::CountItem(const ItemConfig* item) const {
    // Compares addresses, so null matches nothing and gives 0. The overloads that take ids match
    // equal ids instead.
    return SumAmounts(items, [&](const ItemConfig& own) { return &own == item; });
}

int LootResult::CountItem(const std::string& itemId) const {
    return SumAmounts(items, [&](const ItemConfig& own) { return own.id == itemId; });
}

int LootResult::CountType(ItemType itemType) const {
    return SumAmounts(items, [&](const ItemConfig& own) { return own.itemType == itemType; });
}

double LootResult::GetValue() const {
    double value = 0;
    for (const ItemAmountConfig& entry : items) {
        value += entry.GetValue();
    }
    return value;
}

std::string LootResult::ToString() const {
    return GetLootString(items);
}

std::string LootResult::GetLootString(const std::vector<ItemAmountConfig>& itemAmounts) {
    std::string text;
    for (const ItemAmountConfig& entry : itemAmounts) {
        // Allows for entries without an item, since this static method takes lists from anywhere;
        // such an entry with amount 5 prints as ":5, ".
        text += fmt::format("{}:{}, ", entry.item != nullptr ? entry.item->id : "", entry.amount);
    }
    return text;
}

std::vector<ItemAmountConfig> LootNodeResult::GatherItems() const {
    std::vector<ItemAmountConfig> items;
    GatherInto(items, *this);
    return items;
}

bool LootNodeResult::Validate(const GameConfig& gameConfig, int amountFactor) const {
    if (lootNodeId.empty()) {
        // Without a node there are no rolls to compare with. An item result is checked by its
        // parent's call, against the parent's node.
        return true;
    }
    const LootNode* node = gameConfig.GetLootNode(lootNodeId);
    if (node == nullptr) {
        ZTLogger::LogError("Failed to validate loot node result");
        return false;
    }

    // No early exit: the log should name every part that is wrong.
    const int factor = amountFactor * amount;
    // The factor covers all nodes down to this one: an amountFactor of 2 and an amount of 3 give
    // 6, so an item with a range of 1 to 2 must come to between 6 and 12.
    bool valid = true;
    for (const LootNodeResult& child : results) {
        if (!child.lootNodeId.empty()) {
            // &= evaluates its right side even when valid is already false; && would skip the call
            // and its log lines.
            valid &= CanRollNode(*node, child);
            valid &= child.Validate(gameConfig, factor);
        }
        // Not an else: a child that names both a node and an item must pass both checks.
        if (child.item != nullptr) {
            valid &= CanRollItem(*node, child, factor);
        }
    }
    return valid;
}

}  // namespace grix
