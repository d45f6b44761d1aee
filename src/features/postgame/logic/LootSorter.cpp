/*
 * Sorts loot for display and ranks the guaranteed items of a reward. The sort functions share one
 * comparison by rarity, type and amount, with the type order taken from `typesOrder`.
 * ItemAmountComparer is separate: it puts creature stones first and then follows a short priority
 * list.
 */
#include "features/postgame/logic/LootSorter.h"

#include <algorithm>

#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/items/ItemAmountConfig.h"
#include "content/items/ItemConfig.h"
#include "features/postgame/logic/ActiveRewardsState.h"
#include "progress/rewards/ChestResult.h"
#include "progress/rewards/ItemAmount.h"

namespace grix {

namespace {

// Larger than any index in `typesOrder`, so unlisted types come after the listed ones of the same
// rarity.
constexpr int kUnlistedTypeOrder = 99;
// Callers here test the sign of the result, so the weight widens the gap between rarities without
// changing the order.
constexpr int kRarityWeight = 100;

// Negative puts `a` first. Entries without an item go last, and two of them are equal. For one
// type, amounts of 3 and 8 give 8 - 3 = 5, so the larger one comes first.
int Compare(const ItemConfig* a, int amountA, const ItemConfig* b, int amountB) {
    if (a == nullptr || b == nullptr) {
        return (a == nullptr) - (b == nullptr);
    }
    if (a->rarity != b->rarity) {
        return (static_cast<int>(a->rarity) - static_cast<int>(b->rarity)) * kRarityWeight;
    }
    if (a->itemType == b->itemType) {
        return amountB - amountA;
    }
    return LootSorter::GetCategorySortOrder(a->itemType) - LootSorter::GetCategorySortOrder(b->itemType);
}

}  // namespace

void LootSorter::SortChestResult(ChestResult* chestResult) {
    // The final loot: that of the first link along the upgrades that has any.
    for (ChestResult* link = chestResult; link != nullptr; link = link->upgradedChest.get()) {
        // Loot that is present but empty also ends the walk.
        if (link->containedLoot) {
            SortItems(link->containedLoot->items);
            return;
        }
    }
}

void LootSorter::SortItems(std::vector<ItemAmountConfig>& itemAmounts) {
    // This sort is not stable: entries that compare equal may change places.
    std::ranges::sort(itemAmounts, [](const ItemAmountConfig& a, const ItemAmountConfig& b) {
        return Compare(a.item, a.amount, b.item, b.amount) < 0;
    });
}

void LootSorter::SortRewardItems(std::vector<RewardItem>& summaryItems) {
    std::ranges::sort(summaryItems, [](const RewardItem& a, const RewardItem& b) {
        return Compare(a.item, a.amount, b.item, b.amount) < 0;
    });
}

int LootSorter::GetCategorySortOrder(ItemType type) {
    const auto* found = std::ranges::find(typesOrder, type);
    return found != typesOrder.end() ? static_cast<int>(found - typesOrder.begin()) : kUnlistedTypeOrder;
}

ItemAmountComparer::ItemAmountComparer(const GameConfig& gameConfig) : gameConfig(&gameConfig) {
    for (const ItemConfig* item : {gameConfig.standardItems.hcItem, gameConfig.standardItems.goldItem,
                                   gameConfig.standardItems.raidTicketItem}) {
        // The order of the list above is the priority. An item missing from the content leaves a
        // null slot.
        prioList.push_back(item != nullptr ? item->GetItemAsset() : nullptr);
    }
}

int ItemAmountComparer::Compare(const ItemMinMaxAmount& itemAmount1, const ItemMinMaxAmount& itemAmount2) const {
    // Needed before the priority loop: two entries of gold would otherwise each come before the
    // other, which breaks the strict order that sorting needs.
    if (itemAmount1.item == itemAmount2.item) {
        return 0;
    }
    const auto isStone = [this](const ItemMinMaxAmount& entry) {
        const ItemConfig* config = entry.item != nullptr ? gameConfig->GetItem(entry.item->id, false) : nullptr;
        return config != nullptr && config->itemType == ItemType::CreatureStone;
    };
    const bool stone1 = isStone(itemAmount1);
    const bool stone2 = isStone(itemAmount2);
    if (stone1 || stone2) {
        return stone1 && stone2 ? 0 : (stone1 ? -1 : 1);
    }
    for (const Item* priority : prioList) {
        // Without this skip, an entry with no item would match an empty slot and gain its
        // priority.
        if (priority == nullptr) {
            continue;
        }
        // The first slot that matches either side decides: for gold against raid tickets the gold
        // slot is reached first, so gold wins from whichever side it stands on.
        if (itemAmount1.item == priority) {
            return -1;
        }
        if (itemAmount2.item == priority) {
            return 1;
        }
    }
    return 0;
}

}  // namespace grix
