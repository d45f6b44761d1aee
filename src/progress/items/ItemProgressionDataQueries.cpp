// The questions that the inventory answers without changing a count: affording, trading in and hero gear.

#include <algorithm>
#include <array>
#include <climits>

#include "content/GameConfig.h"
#include "content/heroes/EquipmentConfig.h"
#include "content/heroes/EquipmentItemConfig.h"
#include "content/items/ItemConfig.h"
#include "content/store/Product.h"
#include "content/store/Recipe.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/store/PlayerProducts.h"

namespace grix {

namespace {

// Compared with the set id from the content to tell the starting gear from the rest.
constexpr const char* kDefaultEquipmentSetId = "default";

}  // namespace

// Affording

bool ItemProgressionData::HasItemAmount(const ItemAmountConfig& itemAmount) const {
    // An entry without an item can be met only if it asks for nothing, so an unused cost entry
    // does not block a purchase.
    return itemAmount.item != nullptr ? HasItemAmount(itemAmount.item, itemAmount.amount) : itemAmount.amount <= 0;
}

bool ItemProgressionData::HasItemAmount(const CostAmount& costAmount) const {
    return costAmount.item != nullptr ? HasItemAmount(costAmount.item, costAmount.amount) : costAmount.amount <= 0;
}

bool ItemProgressionData::HasItemAmounts(const std::vector<ItemAmountConfig>& itemAmounts) const {
    // An empty list is held, since nothing in it is missing.
    return std::ranges::all_of(itemAmounts, [this](const ItemAmountConfig& entry) { return HasItemAmount(entry); });
}

bool ItemProgressionData::CanAffordProduct(Maybe<const Product> product, int amount) const {
    // The cost is worked out for the whole amount, so the answer is about buying all of it at
    // once, not one piece.
    return product != nullptr && CanAffordCost(ProductExtension::GetCost(*product, Root(), amount));
}

bool ItemProgressionData::CanAffordFirstCostInProduct(Maybe<const Product> product, int amount) const {
    if (product == nullptr) {
        return false;
    }
    // The hero level is read separately because the price may depend on it. The second cost entry
    // plays no part in the answer.
    const int heroLevel = ProductExtension::GetHeroLevel(Root());
    return CanAfford(ProductExtension::GetCostWithHeroLevel(*product, Root(), heroLevel, amount).itemCost1);
}

bool ItemProgressionData::IsItemUnlockedNow(const ItemConfig* item, DateTime serverNow) {
    return item != nullptr && item->UnlockedAtTime(serverNow);
}

// Missing gold bought with diamonds

bool ItemProgressionData::CanBuyGoldForDiamonds(int gold) const {
    // The price comes from the content and the player's progress, so it is asked for anew on each
    // call and not kept.
    const int diamonds = GameConfigExtension::GetDiamondCostOfGold(Content(), gold, Root());
    const ItemConfig* diamondItem = Content().standardItems.hcItem;
    // Without a diamond item in the content, only gold that costs nothing can be bought.
    return diamondItem != nullptr ? GetAmountOf(diamondItem) >= diamonds : diamonds <= 0;
}

bool ItemProgressionData::HasCostAmountsWithDiamondTradeIn(const std::vector<CostAmount>& costAmounts) const {
    // Every entry must be held, the gold aside; whatever gold is missing must be bought in one go.
    const ItemConfig* goldItem = Content().standardItems.goldItem;
    // Gold is summed over the entries first, because its price is asked for once: entries of 300
    // and 200 with 350 held leave 150 to buy.
    int goldNeeded = 0;
    for (const CostAmount& entry : costAmounts) {
        // The null check keeps an entry without an item from passing as gold when the content has
        // no gold item.
        if (entry.item != nullptr && entry.item == goldItem) {
            goldNeeded += entry.amount;
        } else if (!HasItemAmount(entry)) {
            return false;
        }
    }
    const int goldMissing = goldNeeded - GetAmountOf(goldItem);
    // Gold that is held in full needs no price, so the content is not asked for one.
    return goldMissing <= 0 || CanBuyGoldForDiamonds(goldMissing);
}

bool ItemProgressionData::HasItemAmountsWithDiamondTradeIn(const std::vector<ItemAmountConfig>& itemAmounts) const {
    // Copied into cost entries so that lists and costs go through the same check.
    std::vector<CostAmount> costAmounts;
    costAmounts.reserve(itemAmounts.size());
    for (const ItemAmountConfig& entry : itemAmounts) {
        costAmounts.push_back({entry.item, entry.amount});
    }
    return HasCostAmountsWithDiamondTradeIn(costAmounts);
}

bool ItemProgressionData::HasItemAmountsWithDiamondTradeIn(const Cost& cost) const {
    // The first entry goes in even when it is unused: with no item and amount 0 it passes the
    // check. The second is added only if it names an item.
    std::vector<CostAmount> costAmounts{cost.itemCost1};
    if (cost.itemCost2.item != nullptr) {
        costAmounts.push_back(cost.itemCost2);
    }
    return HasCostAmountsWithDiamondTradeIn(costAmounts);
}

bool ItemProgressionData::CanAffordProductWithGemTradeIn(Maybe<const Product> product, int amount) const {
    return product != nullptr && HasItemAmountsWithDiamondTradeIn(ProductExtension::GetCost(*product, Root(), amount));
}

bool ItemProgressionData::CanAffordProductWithGemTradeIn(int goldCost, int amount) const {
    // Only the shortfall is paid in diamonds: 3 times 250 gold with 600 held leaves 150 to buy. A
    // need below 1 means that the gold suffices.
    const int need = goldCost * amount - GetAmountOf(Content().standardItems.goldItem);
    return need < 1 || CanBuyGoldForDiamonds(need);
}

// Chest tokens bought on the way

bool ItemProgressionData::IsChestTokenCost(const CostAmount& cost, int heroLevel) const {
    // Whether something is a chest token is not marked on the item: it is one if the content
    // offers a product for it at this hero level.
    return GetConversionProductsForChestTokens(cost, heroLevel).has_value();
}

std::optional<ProductAmount> ItemProgressionData::GetConversionProductsForChestTokens(const CostAmount& tokenAmount,
                                                                                      int heroLevel) const {
    return Content().GetConversionProductsForChestToken(tokenAmount, heroLevel);
}

Cost ItemProgressionData::GetCostWithConvertedChestTokensIfNeeded(const Cost& costs) const {
    // Read once and used for both the conversion and its price, so the two cannot differ in level.
    const int heroLevel = ProductExtension::GetHeroLevel(Root());
    std::vector<CostAmount> converted;
    for (const CostAmount& entry : costs.GetCostAsList()) {
        const std::optional<ProductAmount> conversion = GetConversionProductsForChestTokens(entry, heroLevel);
        // Tokens that are held do not lower the price: all of them are bought.
        if (conversion && conversion->product != nullptr && GetAmountOf(entry.item) < entry.amount) {
            const Cost price =
                ProductExtension::GetCostWithHeroLevel(*conversion->product, Root(), heroLevel, conversion->amount);
            for (const CostAmount& part : price.GetCostAsList()) {
                // The price is merged, not appended, because a cost has room for two entries: 100
                // gold and tokens that cost 400 gold become one entry of 500 gold.
                MergeItemAmountIntoList(converted, part);
            }
        } else {
            // Entries that are no tokens, or tokens that are held in full, stay as they are, but
            // merge with a price in the same item.
            MergeItemAmountIntoList(converted, entry);
        }
    }
    return FromList(converted);
}

bool ItemProgressionData::CanAffordProductWithChestTokenConversion(Maybe<const Product> product, int amount) const {
    if (product == nullptr) {
        return false;
    }
    const Cost cost = GetCostWithConvertedChestTokensIfNeeded(ProductExtension::GetCost(*product, Root(), amount));
    return HasItemAmount(cost.itemCost1);
}

void ItemProgressionData::MergeItemAmountIntoList(std::vector<CostAmount>& itemAmountList,
                                                  const CostAmount& newItemAmount) {
    // An entry without an item has no id to look for, so it is appended and never merged.
    const int index = newItemAmount.item != nullptr ? GetFromList(itemAmountList, newItemAmount.item->id) : -1;
    if (index >= 0) {
        itemAmountList[index].amount += newItemAmount.amount;
    } else {
        itemAmountList.push_back(newItemAmount);
    }
}

int ItemProgressionData::GetFromList(const std::vector<CostAmount>& itemAmountList, std::string_view itemId) {
    // The signed size matches the int index, which has to be signed for the -1 of a failed search.
    for (int index = 0; index < std::ssize(itemAmountList); ++index) {
        // Compares ids, not pointers, and passes over entries without an item.
        if (itemAmountList[index].item != nullptr && itemAmountList[index].item->id == itemId) {
            return index;
        }
    }
    return -1;
}

Cost ItemProgressionData::FromList(const std::vector<CostAmount>& costAmounts) {
    Cost cost;
    // The order of the list decides which entry comes first. Missing entries keep the defaults of
    // Cost.
    if (!costAmounts.empty()) {
        cost.itemCost1 = costAmounts[0];
    }
    if (costAmounts.size() >= 2) {
        cost.itemCost2 = costAmounts[1];
    }
    if (costAmounts.size() > 2) {
        GrixLogger::LogError("No support for more than 2 cost items");
    }
    return cost;
}

// Crafting capacity and collections

int ItemProgressionData::GetMaxItemsCraftable(const Recipe& recipe, bool ignoreGold) const {
    const ItemConfig* goldItem = HasContent() ? Content().standardItems.goldItem : nullptr;
    // The scarcest component sets the limit, so the search starts at the top and only goes down.
    int craftable = INT_MAX;
    for (const ItemAmountConfig& component : recipe.components) {
        // A recipe of nothing but gold therefore stays at INT_MAX when gold is ignored.
        if (ignoreGold && component.item != nullptr && component.item == goldItem) {
            continue;
        }
        // Rounds down, and the check keeps a component of amount 0 from dividing by zero. With 10
        // held of 3 and 4 held of 2, the quotients are 3 and 2, and the recipe can be crafted 2
        // times.
        const int times = component.amount != 0 ? GetAmountOf(component.item) / component.amount : 0;
        craftable = std::min(craftable, times);
    }
    return craftable;
}

std::vector<const ItemConfig*> ItemProgressionData::GetAvailableUncollectedMolds() const {
    std::vector<const ItemConfig*> molds;
    // Walks the content, not the inventory, because a mold that was never collected has no entry
    // there.
    for (const auto& [itemId, item] : Content().items) {
        if (item->itemType == ItemType::IdolMold && item->available && GetAmountOf(item) <= 0) {
            molds.push_back(item);
        }
    }
    return molds;
}

// Hero gear

std::vector<const ItemConfig*> ItemProgressionData::GetHeldEquipment() const {
    // The callers rely on two things: each item returned has its equipment, so they read it
    // unchecked, and the order is that of the inventory. The count is not looked at, so an entry
    // of 0 is included.
    std::vector<const ItemConfig*> equipment;
    for (const auto& [itemId, count] : items) {
        const ItemConfig* item = Content().GetItem(itemId, false);
        if (item != nullptr && item->equipment) {
            equipment.push_back(item);
        }
    }
    return equipment;
}

bool ItemProgressionData::HasItemFromEquipmentSet(std::string_view equipmentSetId) const {
    return std::ranges::any_of(GetHeldEquipment(), [equipmentSetId](const ItemConfig* item) {
        // Gear need not belong to a set, so the set is checked before its id is read.
        return item->equipment->set != nullptr && item->equipment->set->id == equipmentSetId;
    });
}

bool ItemProgressionData::HasNonDefaultItem() const {
    return std::ranges::any_of(GetHeldEquipment(), [](const ItemConfig* item) {
        // A piece that belongs to no set is not default gear either.
        return item->equipment->set == nullptr || item->equipment->set->id != kDefaultEquipmentSetId;
    });
}

OrderedMap<std::string, EquipmentMap> ItemProgressionData::GetOwnedAvailableDesignedEquipmentSets() const {
    const DateTime now = TimeManager::ServerTimeUtc();
    OrderedMap<std::string, EquipmentMap> sets;
    for (const ItemConfig* item : GetHeldEquipment()) {
        const EquipmentSetConfig* set = item->equipment->set;
        // Pieces without a set, with an unnamed set or with one that is not available now are left
        // out: the result is keyed by set id.
        if (set == nullptr || set->id.empty() || !set->IsAvailable(now)) {
            continue;
        }
        // The default gear is laid down only for the first piece of a set. Doing it again for the
        // next one would wipe out the pieces already placed.
        if (!sets.contains(set->id)) {
            sets[set->id] = Content().equipmentConfig->GetDefaultEquipmentSetCopy();
        }
        sets[set->id].SetEquipmentInSlot(item->equipment->slot, item->id);
    }
    return sets;
}

// Ownership plays no part here, and no default gear is laid underneath: a set holds just the
// pieces that the content gives it.
OrderedMap<std::string, EquipmentMap> ItemProgressionData::GetAvailableDesignedSets() const {
    const DateTime now = TimeManager::ServerTimeUtc();
    OrderedMap<std::string, EquipmentMap> sets;
    for (const auto& [itemId, item] : Content().items) {
        const EquipmentSetConfig* set = item->equipment ? item->equipment->set : nullptr;
        if (set != nullptr && !set->id.empty() && set->IsAvailable(now)) {
            sets[set->id].SetEquipment(*item);
        }
    }
    return sets;
}

std::optional<TimeSlot> ItemProgressionData::GetTimeSpanForActiveOwnedEquipmentSet() const {
    const DateTime now = TimeManager::ServerTimeUtc();
    // With several such sets, the one whose piece comes first in the inventory wins. A set without
    // a time slot is never returned.
    for (const ItemConfig* item : GetHeldEquipment()) {
        const EquipmentSetConfig* set = item->equipment->set;
        if (set != nullptr && set->activeTimeSlot && set->activeTimeSlot->InSlot(now)) {
            return set->activeTimeSlot;
        }
    }
    return std::nullopt;
}

bool ItemProgressionData::IsEquipmentSetClaimable(const EquipmentSetConfig* equipmentSet) const {
    bool appearanceMissing = false;
    for (const auto& [itemId, item] : Content().items) {
        // One missing piece of gear settles the answer, whatever the appearances are.
        if (item->IsEquipmentForSet(equipmentSet) && GetAmountOf(item) < 1) {
            return false;
        }
        if (item->IsAppearanceForSet(equipmentSet) && GetAmountOf(item) < 1) {
            // This cannot return yet: gear that is missing may still come later in the content. A
            // set whose appearances are all owned ends up false, as there is nothing left to
            // claim.
            appearanceMissing = true;
        }
    }
    return appearanceMissing;
}

std::vector<const ItemConfig*> ItemProgressionData::GetClaimableAppearancesForSet(
    const EquipmentSetConfig* equipmentSet) const {
    std::vector<const ItemConfig*> appearances;
    for (const auto& [itemId, item] : Content().items) {
        if (item->IsEquipmentForSet(equipmentSet) && GetAmountOf(item) < 1) {
            // Drops the appearances found so far, so the list is empty whenever
            // IsEquipmentSetClaimable is false.
            return {};
        }
        if (item->IsAppearanceForSet(equipmentSet) && GetAmountOf(item) < 1) {
            appearances.push_back(item);
        }
    }
    return appearances;
}

int ItemProgressionData::GetHeroGearLevelForSlot(EquipmentSlot slot) const {
    // An empty slot counts as level 0. Levels in a slot are not added up: owning pieces of 3 and 7
    // gives 7.
    int highest = 0;
    for (const auto& [itemId, item] : Content().items) {
        if (item->equipment && item->equipment->slot == slot && GetAmountOf(item) > 0) {
            highest = std::max(highest, item->equipment->gearLevel);
        }
    }
    return highest;
}

int ItemProgressionData::GetTotalHeroGearLevel(bool useCached) const {
    // The value starts at -1, so the first call computes it even with useCached. A total of 0 is a
    // valid cached value.
    if (useCached && cachedTotalHeroGearLevel >= 0) {
        return cachedTotalHeroGearLevel;
    }
    // One pass over the items for every slot: the unit cards ask for each card they fill.
    std::array<int, EquipmentConfig::equipmentSlots.size()> highest{};
    for (const auto& [itemId, item] : Content().items) {
        if (!item->equipment) {
            continue;
        }
        const auto* slot = std::ranges::find(EquipmentConfig::equipmentSlots, item->equipment->slot);
        // Gear in a slot that the list does not name is ignored; without this check its level
        // would be written past the end of the array.
        if (slot != EquipmentConfig::equipmentSlots.end() && GetAmountOf(item) > 0) {
            // The distance from the start of the slot list is the index, so the two arrays have to
            // be of the same size and order.
            int& level = highest[static_cast<size_t>(slot - EquipmentConfig::equipmentSlots.begin())];
            level = std::max(level, item->equipment->gearLevel);
        }
    }
    // The best piece of each slot counts once: levels 4 and 6 in one slot and 3 in another make 9.
    int total = 0;
    for (const int level : highest) {
        total += level;
    }
    // Stored even when the caller did not want the cached value, so that later cached calls see
    // the fresh total.
    cachedTotalHeroGearLevel = total;
    return total;
}

bool ItemProgressionData::IsGearLevelHigherThanOwned(const EquipmentItemConfig& equipmentItem, int& highestLevel,
                                                     int& highestCurrentlyOwned) const {
    // Both outputs are written in either case. With 5 owned, a piece of 8 gives 8 and 5 and
    // returns true; a piece of 5 gives 5 and 5 and returns false, since an equal level is no gain.
    const int owned = GetHeroGearLevelForSlot(equipmentItem.slot);
    highestLevel = owned;
    highestCurrentlyOwned = owned;
    if (owned < equipmentItem.gearLevel) {
        highestLevel = equipmentItem.gearLevel;
        return true;
    }
    return false;
}

}  // namespace grix
