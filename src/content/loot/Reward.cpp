/*
 * Works out what a reward holds, what it is worth and how random it is from two sources, a loot
 * table and a loot node. Queries such as GetValue and IsEmpty pick these sources through GetLoot
 * and GetLootNodeReward, which also look into a chest reward, and then pass the question on; a
 * missing source adds no items and no value. containsMaxOwnedItems is stored state:
 * UpdateContainsMaxOwnedItems must run once the table, node and chest reward are in place, because
 * OwnsAllMaxOwnedItems relies on it.
 */
#include "content/loot/Reward.h"

#include <algorithm>

#include "content/items/ChestConfig.h"
#include "content/loot/LootCalculator.h"
#include "core/logging/ZTLogger.h"

namespace grix {
namespace {

constexpr int kNumValueSimulations = 1000;

}  // namespace

bool LootNodeReward::Validate() const {
    return !lootNodeId.empty() && lootNode != nullptr;
}

double LootNodeReward::GetValue(const LootCalculatorContext* context) const {
    if (lootNode == nullptr) {
        // Nothing is stored for a missing node, so one attached later is still simulated.
        return 0;
    }
    // Only a negative value means not yet simulated, so an estimate of 0 is kept too. Code that
    // swaps lootNode has to set value below 0 again, or the old node's figure is returned.
    if (value < 0) {
        value = LootNodeValueCalculator::SimulateValue(lootNode, kNumValueSimulations, context);
    }
    return value;
}

bool LootNodeReward::IsEmpty() const {
    return lootNode == nullptr || lootNode->IsEmpty();
}

bool LootNodeReward::HasItem(const ItemConfig* item, bool guaranteedInSomeRoll) const {
    return lootNode != nullptr && lootNode->HasItem(item, guaranteedInSomeRoll);
}

const ResultNode* LootNodeReward::GetResultNodeWithItem(const ItemConfig* item, bool guaranteedInSomeRoll) const {
    return lootNode != nullptr ? lootNode->GetResultNodeWithItem(item, guaranteedInSomeRoll) : nullptr;
}

std::vector<const ItemConfig*> LootNodeReward::GetItems(int sourceLevel, const LootCalculatorContext* context) const {
    std::vector<const ItemConfig*> items;
    GetItems(sourceLevel, context, items);
    return items;
}

void LootNodeReward::GetItems(int sourceLevel, const LootCalculatorContext* context,
                              std::vector<const ItemConfig*>& items) const {
    if (lootNode != nullptr) {
        lootNode->GetItems(sourceLevel, context, items);
    }
}

bool LootNodeReward::ContainsMaxOwnedItems() const {
    return lootNode != nullptr && lootNode->ContainsMaxOwnedItems();
}

bool LootNodeReward::OwnsAllMaxOwnedItems(const MaxDroppableItemAmounts& maxDroppableItemAmounts) const {
    return lootNode != nullptr && lootNode->OwnsAllMaxOwnedItems(maxDroppableItemAmounts);
}

bool ChestReward::Validate() const {
    if (upgradeChance > 0 && upgradeChest == nullptr) {
        ZTLogger::LogError("Has upgradeChance but no upgradeChest");
        return false;
    }
    if (upgradeChance <= 0 && upgradeChest != nullptr) {
        ZTLogger::LogError("Has upgradeChest but no upgradeChance");
        return false;
    }
    return true;
}

std::string ChestReward::ToString() const {
    return fmt::format("[ChestReward, id: {}]", chest != nullptr ? chest->id : "");
}

std::shared_ptr<const Reward> Reward::CreateFromItemAmounts(const std::vector<ItemAmountConfig>& itemAmounts) {
    auto reward = std::make_shared<Reward>();
    reward->loot = Loot::CreateFromItemAmounts(itemAmounts);
    reward->deprecatedGuaranteedItems = itemAmounts;
    // This has to follow the assignment of loot, which it reads through GetLoot. The caller gets a
    // pointer to const and cannot refresh the flag through it.
    reward->UpdateContainsMaxOwnedItems();
    return reward;
}

void Reward::UpdateContainsMaxOwnedItems() {
    const Loot* table = GetLoot();
    const LootNodeReward* node = GetLootNodeReward();
    containsMaxOwnedItems =
        (table != nullptr && table->ContainsMaxOwnedItems()) || (node != nullptr && node->ContainsMaxOwnedItems());
}

const Loot* Reward::GetLoot() const {
    // Both choices are lvalues of one type, so the reference binds to the member itself and the
    // returned pointer refers to the reward's own data. A chest reward without a table gives null
    // even if the reward has a table.
    const std::optional<Loot>& table = chestReward ? chestReward->loot : loot;
    return table ? &*table : nullptr;
}

const ChestConfig* Reward::GetChest() const {
    return chestReward ? chestReward->chest : nullptr;
}

const LootNodeReward* Reward::GetLootNodeReward() const {
    // The order is the reverse of GetLoot, so a chest's table can be paired with the reward's own
    // node.
    if (lootNodeReward) {
        return &*lootNodeReward;
    }
    return chestReward && chestReward->lootNodeReward ? &*chestReward->lootNodeReward : nullptr;
}

const LootItem* Reward::GetItem(const std::string& itemId) const {
    const Loot* table = GetLoot();
    // A non-null result does not prove that the table lists the item, as this is the address of
    // whatever GetLootItem refers to.
    return table != nullptr ? &table->GetLootItem(itemId) : nullptr;
}

const OrderedMap<std::string, LootItem>& Reward::GetItems() const {
    const Loot* table = GetLoot();
    // The shared empty list gives the returned reference something lasting to refer to when there
    // is no table.
    return table != nullptr ? table->items : Loot::emptyItemsList;
}

std::vector<const ItemConfig*> Reward::GetLootNodeItems(int sourceLevel, const LootCalculatorContext* context) const {
    const LootNodeReward* node = GetLootNodeReward();
    return node != nullptr ? node->GetItems(sourceLevel, context) : std::vector<const ItemConfig*>();
}

bool Reward::HasLootNodeItem(const ItemConfig* item, bool guaranteedInSomeRoll) const {
    const LootNodeReward* node = GetLootNodeReward();
    return node != nullptr && node->HasItem(item, guaranteedInSomeRoll);
}

bool Reward::HasGuaranteedItem(const ItemConfig* item) const {
    const Loot* table = GetLoot();
    return table != nullptr && table->HasItem(item);
}

bool Reward::IsEmpty() const {
    const Loot* table = GetLoot();
    const LootNodeReward* node = GetLootNodeReward();
    return (table == nullptr || table->IsEmpty()) && (node == nullptr || node->IsEmpty()) && GetChest() == nullptr;
}

bool Reward::IsDeterministic() const {
    if (chestReward) {
        return false;
    }
    if (!loot) {
        return true;
    }
    // A single entry in types makes the table random, even if its items are all certain.
    return loot->types.empty() &&
           std::ranges::none_of(loot->items, [](const auto& entry) { return entry.second.IsRandom(); });
}

double Reward::GetValue(const GameConfig& gameConfig, const LootCalculatorContext* context) const {
    double value = 0;
    if (const Loot* table = GetLoot()) {
        value += table->GetValue(gameConfig);
    }
    if (const LootNodeReward* node = GetLootNodeReward()) {
        value += node->GetValue(context);
    }
    return value;
}

bool Reward::OwnsAllMaxOwnedItems(const MaxDroppableItemAmounts& maxDroppableItemAmounts) const {
    // The flag is read as stored, so a reward filled in by hand gives false here until
    // UpdateContainsMaxOwnedItems has run.
    if (!containsMaxOwnedItems) {
        return false;
    }
    const Loot* table = GetLoot();
    if (table != nullptr && table->OwnsAllMaxOwnedItems(maxDroppableItemAmounts)) {
        return true;
    }
    const LootNodeReward* node = GetLootNodeReward();
    return node != nullptr && node->OwnsAllMaxOwnedItems(maxDroppableItemAmounts);
}

std::string Reward::ToString() const {
    const std::string_view part = chestReward ? "chestReward" : "loot";
    const std::string ownLoot = loot ? "Loot" : "";
    // Gives "[Reward, loot:Loot]" for a plain table, "[Reward, loot:]" without one, and the
    // chest's own text after "chestReward:" otherwise.
    return fmt::format("[{0}, {1}:{2}]", "Reward", part, chestReward ? chestReward->ToString() : ownLoot);
}

}  // namespace grix
