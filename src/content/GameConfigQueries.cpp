/*
 * Answers searches over the config's items, player units, locations, store layouts and products.
 * The item queries share FindItems, differ in their predicate, and in part narrow or sort what it
 * found; their results point at the config's records instead of copying them. Products for a
 * display location come from a cache that holds one reward tier at a time, or from a direct scan
 * when the feature toggle turns the cache off.
 */
#include <algorithm>
#include <limits>

#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "content/store/Cost.h"
#include "content/store/Product.h"
#include "content/store/StoreLayoutConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "core/collections/ListExtensions.h"

namespace grix {

namespace {

// The result keeps the order in which `items` is iterated. Every entry there must be non-null,
// since it is dereferenced for the test.
template <class Predicate>
std::vector<const ItemConfig*> FindItems(const GameConfig& gameConfig, Predicate matches) {
    std::vector<const ItemConfig*> found;
    for (const auto& [id, item] : gameConfig.items) {
        if (matches(*item)) {
            found.push_back(item);
        }
    }
    return found;
}

// A spell without a config for level 0 gets the largest int, which sorts it behind the others.
// `heroSpell` must be set, as it is for whatever GetAllSpells returns.
int GetUnlockAttunementLevel(const ItemConfig* spell) {
    const SpellLevelConfig* firstLevel = spell->heroSpell->GetSpellLevelConfig(0);
    return firstLevel == nullptr ? std::numeric_limits<int>::max() : firstLevel->minAttunementLevel;
}

}  // namespace

std::vector<const ItemConfig*> GameConfig::GetItemsOfType(ItemType type) const {
    return FindItems(*this, [type](const ItemConfig& item) { return item.itemType == type; });
}

std::vector<const ItemConfig*> GameConfig::GetItemsOfTypes(const std::vector<ItemType>& types) const {
    return FindItems(*this, [&](const ItemConfig& item) { return ContainsNullSafe(types, item.itemType); });
}

std::vector<const ItemConfig*> GameConfig::GetAllSpells() const {
    return FindItems(*this, [](const ItemConfig& item) { return item.available && item.heroSpell; });
}

std::vector<const ItemConfig*> GameConfig::GetAllSpellsOf(SpellSlotType spellSlotType) const {
    std::vector<const ItemConfig*> spells = GetAllSpells();
    std::erase_if(spells, [&](const ItemConfig* spell) { return spell->heroSpell->slotType != spellSlotType; });
    // The sort is stable, so spells that unlock at the same attunement level keep their order from
    // `items`.
    std::ranges::stable_sort(spells, {}, GetUnlockAttunementLevel);
    return spells;
}

// Appends, so what the caller has already collected in the vector stays.
void GameConfig::GetSpellMaterialItems(std::vector<const ItemConfig*>& spellMaterialItems) const {
    const auto isMaterial = [](const ItemConfig& item) {
        return ItemTypeExtensions::IsSpellCraftingMaterial(item.itemType);
    };
    AddRange(spellMaterialItems, FindItems(*this, isMaterial));
}

std::vector<const ItemConfig*> GameConfig::GetDiscoverableItemsForGameMode(GameMode gameMode) const {
    return FindItems(*this, [gameMode](const ItemConfig& item) { return item.available && item.gameMode == gameMode; });
}

std::vector<const ItemConfig*> GameConfig::GetDiscoverableItemsForGameMode(GameMode gameMode,
                                                                           std::string_view gameModeProgressId) const {
    std::vector<const ItemConfig*> found = GetDiscoverableItemsForGameMode(gameMode);
    std::erase_if(found, [&](const ItemConfig* item) { return item->gameModeProgressId != gameModeProgressId; });
    return found;
}

// Index 0 always comes first, and each index that GetVariantIndices yields is shifted up by one to
// keep 0 free. If it yields 0 and 2, the result is 0, 1, 3; if it yields nothing, the result is
// just 0.
std::vector<int> GameConfig::GetVariantsAsList(uint64_t variants) {
    std::vector<int> indices = {0};
    for (const int bit : ItemVariantsConfig{variants}.GetVariantIndices()) {
        indices.push_back(bit + 1);
    }
    return indices;
}

// Returns the first match in the order of `playerUnits`, or null. Without a `rarity`, the element
// alone decides.
const UnitTypeConfig* GameConfig::GetAnyPlayerUnitOfElement(UnitElement element, std::optional<Rarity> rarity) const {
    const auto found = std::ranges::find_if(playerUnits, [&](const UnitTypeConfig* unit) {
        return unit->element == element && (!rarity || unit->rarity == *rarity);
    });
    return found == playerUnits.end() ? nullptr : *found;
}

const LocationConfig* GameConfig::GetDevLocationFromLevel(std::string_view levelId) const {
    const auto playsLevel = [levelId](const auto& encounter) {
        return encounter != nullptr && encounter->levelId == levelId;
    };
    // Searches from the back, so when several dev locations play the level, the last one in
    // `allLocations` wins. Null encounters are skipped.
    const auto found = std::find_if(allLocations.rbegin(), allLocations.rend(), [&](const LocationConfig* location) {
        return location->dev && std::ranges::any_of(location->encounters, playsLevel);
    });
    return found == allLocations.rend() ? nullptr : *found;
}

// Only the first tab is read. An unknown layout, or one without tabs, leaves `result` as it was;
// otherwise the locations are appended.
void GameConfig::GetDisplayLocationsInStore(std::string_view storeLayoutId, std::vector<std::string>& result) const {
    const StoreLayoutConfig* layout = GetStoreLayoutConfig(storeLayoutId);
    if (layout == nullptr || layout->tabs.empty()) {
        return;
    }
    for (const StoreSectionConfig& section : layout->tabs.front().sections) {
        result.push_back(section.displayLocation);
    }
}

// Both branches append the same products, because the cache is filled by the same scan that runs
// without it.
void GameConfig::GetProductsForProductDisplayLocation(const std::string& productDisplayLocation,
                                                      std::vector<std::shared_ptr<const Product>>& result,
                                                      int rewardTier) const {
    if (const auto* cached = TryGetProductsFromCache(productDisplayLocation, rewardTier)) {
        AddRange(result, *cached);
    } else {
        GetProductsForProductDisplayLocationInternal(productDisplayLocation, result, rewardTier);
    }
}

void GameConfig::GetProductsForProductDisplayLocationInternal(const std::string& productDisplayLocation,
                                                              std::vector<std::shared_ptr<const Product>>& result,
                                                              int rewardTier) const {
    for (const auto& [id, product] : products) {
        // A product may be null or have no content for this reward tier; either way it is left
        // out.
        const ProductContentTier* tier = product == nullptr ? nullptr : product->content.GetContentTier(rewardTier);
        if (tier != nullptr && tier->IsVisibleIn(productDisplayLocation)) {
            result.push_back(product);
        }
    }
}

// Null means that the cache is switched off, whereas a location without products gives a pointer
// to an empty list. The pointer holds only until a call with another reward tier clears the cache.
// Although const, the method writes to `productCache` and `cachedRewardTier`, so concurrent calls
// need a lock around them.
const std::vector<std::shared_ptr<const Product>>* GameConfig::TryGetProductsFromCache(
    const std::string& productDisplayLocation, int rewardTier) const {
    if (!featureToggleCacheGameConfigProducts) {
        return nullptr;
    }
    // The cache is keyed by display location alone, so entries of the previous tier have to go
    // before the lookup, or they would be returned for the new tier.
    if (rewardTier != cachedRewardTier) {
        cachedRewardTier = rewardTier;
        productCache.clear();
    }

    // The entry is created before it is filled, so a location that turns out to have no products
    // is remembered as empty and not scanned again.
    const auto [entry, isNew] = productCache.try_emplace(productDisplayLocation);
    if (isNew) {
        GetProductsForProductDisplayLocationInternal(productDisplayLocation, entry->second, rewardTier);
    }
    return &entry->second;
}

// Picks the first direct purchase product whose reward at this hero level contains the cost's
// item, and works out how many purchases cover the cost. Gives nothing when the cost has no item
// or no product contains it.
std::optional<ProductAmount> GameConfig::GetConversionProductsForChestToken(const CostAmount& cost,
                                                                            int heroLevel) const {
    if (cost.item == nullptr) {
        return std::nullopt;
    }

    for (const std::shared_ptr<const Product>& product : directChestTokenPurchaseProducts) {
        const std::shared_ptr<const Reward> reward = product->GetReward(heroLevel);
        const LootItem* tokens = reward == nullptr ? nullptr : reward->GetItems().Find(cost.item->id);
        if (tokens != nullptr) {
            const int perPurchase = tokens->min;
            // Rounds up, so that the last, partly needed purchase is counted: 25 tokens at 10 per
            // purchase give (25 + 9) / 10 = 3. A product that grants 0 gets the amount 0, which
            // avoids a division by zero.
            return ProductAmount{product, perPurchase == 0 ? 0 : (cost.amount + perPurchase - 1) / perPurchase};
        }
    }
    return std::nullopt;
}

}  // namespace grix
