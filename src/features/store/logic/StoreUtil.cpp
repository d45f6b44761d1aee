/*
 * Answers the store's questions about products from the content config and the player's progress:
 * how a reward is shown, how many are bought at once, what a display location lists and which
 * offer may pop up. The lists are filled by StoreProgressionData, lose out-of-stock products where
 * the section asks for it, and end in FinishList. The popup functions build on
 * SharedShowSpecialOfferChecks, then test unlocking and triggers and choose by priority. Nothing
 * is kept here between calls; several functions hand results out through reference parameters,
 * which are meaningful only when the returned bool is true.
 */
#include "features/store/logic/StoreUtil.h"

#include <algorithm>
#include <limits>

#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "content/settings/StandardRecords.h"
#include "content/store/Product.h"
#include "content/store/ProductContent.h"
#include "content/store/ProductCost.h"
#include "content/store/ProductExtension.h"
#include "content/store/ProductPresentationsConfig.h"
#include "content/store/ProductVisualizationConfig.h"
#include "content/store/StoreLayoutConfig.h"
#include "content/world/LocationConfig.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "messages/config/StoreConfigDto.h"
#include "progress/LockProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/bounties/BountiesProgressionData.h"
#include "progress/bounties/BountyProgressionData.h"
#include "progress/caves/TreasureCaveProgressionData.h"
#include "progress/caves/TreasureCavesProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/locations/LocationProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/pvp/PvpProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progress/schedules/RewardSchedulesProgressionData.h"
#include "progress/store/PlayerProducts.h"
#include "progress/store/StoreProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "services/downloads/DownloadUtils.h"

namespace grix::StoreUtil {
namespace {

// A product needs both tags before SharedShowSpecialOfferChecks holds it back for being out of
// stock; one alone changes nothing there.
constexpr const char* kVipTag = "vip";
constexpr const char* kHideVipOutOfStockTag = "HideVipOutOfStock";

bool HasTag(const Product& product, std::string_view tag) {
    return std::ranges::find(product.allTags, tag) != product.allTags.end();
}

// Null means that the product carries no subscription for this player, which is how the list
// functions below tell the two kinds apart.
const Subscription* SubscriptionOf(const Product& product, const UserProgressionData& player) {
    return ProductExtension::GetSubscription(product, player);
}

/// Steps 3 to 5 of the lists, which every list runs on its result.
void FinishList(Products& result, UserProgressionData& userProgressionData) {
    // Subscriptions are taken out and only the buyable ones put back, at the end and in reverse
    // order, because the filter walks backwards. With S1 and S2 both buyable, [A, S1, B, S2]
    // becomes [A, B, S2, S1].
    Products subscriptions;
    FilterOutSubscriptions(result, subscriptions, userProgressionData);
    AddAvailableSubscriptionsIfPossible(userProgressionData, subscriptions, result);
    // Runs last so that it also judges the subscriptions that were just put back.
    RemoveLockedProgressProducts(result, userProgressionData);
}

// Calls `fill` once for each distinct display location in the store's first tab and ignores the
// other tabs. An unknown store, or one without tabs, gives an empty map.
template <class Fill>
ProductMap FirstTabMap(const std::string& storeId, const GameConfig& gameConfig, Fill fill) {
    ProductMap map;
    const StoreLayoutConfig* layout = gameConfig.GetStoreLayoutConfig(storeId);
    if (layout == nullptr || layout->tabs.empty()) {
        return map;
    }
    // A location that two sections share keeps the first section's list.
    for (const StoreSectionConfig& section : layout->tabs.front().sections) {
        if (map.contains(section.displayLocation)) {
            continue;
        }
        Products products;
        fill(products, section.displayLocation);
        // An empty list is stored as well, so a key only shows that the section exists;
        // HasProducts tells whether there is something in it.
        map.insert_or_assign(section.displayLocation, std::move(products));
    }
    return map;
}

}  // namespace

// The amount is fixed at 1, so `goldCost` must already be the full price of everything that is
// bought.
bool CanAffordGoldCostWithTradeIn(int goldCost, const UserProgressionData& userProgressionData) {
    return userProgressionData.items.CanAffordProductWithGemTradeIn(goldCost, 1);
}

// Yields a stone and its amount only for a reward that is exactly that: no chest, no loot node, no
// loot types and a single item of type CreatureStone. Loot of 10 of one stone gives that stone
// with 10, taken from the item's min; the same loot with a second item gives nothing.
std::optional<ItemAmountConfig> GetSunGemItemAmount(const Reward* reward) {
    if (reward == nullptr || reward->chestReward.has_value() || reward->lootNodeReward.has_value() ||
        !reward->loot.has_value()) {
        return std::nullopt;
    }
    const Loot& loot = *reward->loot;
    // The size test also guards the begin() below, since an empty map has no first entry to read.
    if (loot.items.size() != 1 || !loot.types.empty()) {
        return std::nullopt;
    }
    const LootItem& lootItem = loot.items.begin()->second;
    if (lootItem.item == nullptr || lootItem.item->itemType != ItemType::CreatureStone) {
        return std::nullopt;
    }
    return ItemAmountConfig(lootItem.item, lootItem.min);
}

// Stricter than GetSunGemItemAmount, as the stone must also unlock a unit. A true result therefore
// guarantees that `gem` and `unlocks` can be dereferenced, and IsMaxedOutProduct relies on that.
bool IsSunGem(const Reward* reward) {
    const std::optional<ItemAmountConfig> sunGem = GetSunGemItemAmount(reward);
    return sunGem.has_value() && sunGem->item->gem.has_value() && sunGem->item->gem->unlocks != nullptr;
}

// Tells whether a reward can be handed over without its sequence. Anything that is not a stone for
// a unit can be skipped; a stone can be skipped only when it is neither the player's first for
// that unit nor the one that completes the count.
bool CanSkipLootSequence(const ItemAmountConfig* rewardItemAmount, const UserProgressionData& userProgressionData,
                         int amountMultiplier) {
    if (rewardItemAmount == nullptr || rewardItemAmount->item == nullptr || !rewardItemAmount->item->gem.has_value() ||
        rewardItemAmount->item->gem->unlocks == nullptr) {
        return true;
    }
    const ItemConfig* stone = rewardItemAmount->item;
    const int owned = userProgressionData.items.GetAmountOf(stone);
    const bool collected = userProgressionData.units.HasCollectedUnit(stone->gem->unlocks);
    // The first stones of a unit that is not yet collected are always shown, however few they are.
    if (owned == 0 && !collected) {
        return false;
    }
    // With the unit already collected there is no unlock left to show, so the count no longer
    // matters.
    if (collected) {
        return true;
    }
    // The comparison is strict, so reaching the goal exactly is shown. With 5 owned, 2 times 10
    // rewarded and 30 needed, 25 is below 30 and the sequence can be skipped; with 10 owned the
    // sum is 30 and it cannot.
    return owned + amountMultiplier * rewardItemAmount->amount < stone->gem->numGemsToUnlockUnit;
}

bool ShowAsSunGem(const Reward* reward) {
    return IsSunGem(reward);
}

// Does not ask whether the stone unlocks a unit, so it can return an item for a reward that
// IsSunGem rejects. Only the item pointer is copied out, so it does not depend on the local
// optional.
const ItemConfig* GetSunGem(const Reward* reward) {
    const std::optional<ItemAmountConfig> sunGem = GetSunGemItemAmount(reward);
    return sunGem ? sunGem->item : nullptr;
}

// Null covers both a reward without a stone and a stone that unlocks no unit.
const UnitTypeConfig* GetSunGemCreature(const Reward* reward) {
    const ItemConfig* stone = GetSunGem(reward);
    return stone != nullptr && stone->gem.has_value() ? stone->gem->unlocks : nullptr;
}

// The tier that applies to this player must be visible in the offer popup location and have a
// default presentation there.
bool ShowAsSpecialOfferPopup(const Product* product, const UserProgressionData& userProgressionData) {
    const ProductContentTier* tier =
        product != nullptr ? ProductExtension::GetContentTier(*product, userProgressionData) : nullptr;
    if (tier == nullptr || !tier->IsVisibleIn(offerPopupDisplayLocation)) {
        return false;
    }
    const ProductPresentationConfig* presentation =
        tier->presentations.GetDefaultPresentation(offerPopupDisplayLocation);
    // A missing presentation refuses, but a presentation without a visualization is accepted; only
    // a visualization that asks for the purchase popup turns the offer away.
    return presentation != nullptr &&
           (presentation->visualization == nullptr || !presentation->visualization->showPurchasePopup);
}

// A null product counts as one to show; of the others, only upgrading products at this hero level
// are held back.
bool ShowUnavailableProduct(const Product* product, int heroLevel) {
    return product == nullptr || !IsUpgradingProduct(product, heroLevel);
}

bool OnlyContainsDiamonds(const RewardResult* rewardResult, const standard::StandardItems& standardItems) {
    if (rewardResult == nullptr || rewardResult->chestResult != nullptr) {
        return false;
    }
    // One item of another kind is enough to fail. A result with no items passes the loop and
    // returns true, so callers that need actual diamonds must check for an empty list themselves.
    for (const ItemAmountConfig& item : rewardResult->lootResult.items) {
        if (item.item != standardItems.hcItem) {
            return false;
        }
    }
    return true;
}

bool ShowAsChest(const Reward* reward) {
    return reward != nullptr && reward->GetChest() != nullptr;
}

// A reward with both a chest and loot items counts as a chest, so ShowAsChest and ShowAsItem are
// never true together.
bool ShowAsItem(const Reward* reward) {
    return reward != nullptr && reward->loot.has_value() && !reward->loot->items.empty() && !ShowAsChest(reward);
}

// Only a reward that is a stone for a unit can be maxed out; a null product and every other kind
// of reward answer false.
bool IsMaxedOutProduct(const Product* product, const UserProgressionData& userProgressionData) {
    if (product == nullptr) {
        return false;
    }
    const std::shared_ptr<const Reward> reward = ProductExtension::GetReward(*product, userProgressionData);
    if (!IsSunGem(reward.get())) {
        return false;
    }
    // The chain of dereferences holds only because IsSunGem has just passed for the same reward.
    const UnitTypeConfig* unit = GetSunGemItemAmount(reward.get())->item->gem->unlocks;
    // The player need not have finished upgrading: owning enough stones to reach the maximum
    // counts as well.
    return userProgressionData.units.IsCreatureMaxedOut(unit) || userProgressionData.units.HasEnoughGemsToMaxOut(unit);
}

// The hero level selects the cost, so the same product may answer differently as the player levels
// up. No cost at that level means false.
bool IsRealMoneyProduct(const Product* product, const UserProgressionData& userProgressionData) {
    if (product == nullptr) {
        return false;
    }
    const ProductCost* cost = product->GetProductCost(ProductExtension::GetHeroLevel(userProgressionData));
    return cost != nullptr && !cost->GetRealMoneyProductId().empty();
}

bool IsAdProduct(const Product* product, const UserProgressionData& userProgressionData) {
    if (product == nullptr) {
        return false;
    }
    const ProductCost* cost = product->GetProductCost(ProductExtension::GetHeroLevel(userProgressionData));
    return cost != nullptr && cost->ad;
}

// Looks at the first cost alone, so the order of costs within the tier decides the answer. A tier
// without costs gives false.
bool ProductHasOnlyMultiBuy(const Product* product, int heroLevel) {
    const ProductContentTier* tier = product != nullptr ? product->GetContentTier(heroLevel) : nullptr;
    return tier != nullptr && !tier->costs.empty() && tier->costs.front().amountMultiplier > 1;
}

// Returns the multiplier of the first cost above 1, not the largest: multipliers 1, 5, 10 give 5.
// A null product, a missing tier or a tier with single costs only gives 1, which
// ProductHasMultiBuy reads as no multi-buy.
int GetMultiBuyProductAmount(const Product* product, const UserProgressionData& userProgressionData) {
    const ProductContentTier* tier =
        product != nullptr ? product->GetContentTier(ProductExtension::GetHeroLevel(userProgressionData)) : nullptr;
    if (tier == nullptr) {
        return 1;
    }
    for (const ProductCost& cost : tier->costs) {
        if (cost.amountMultiplier > 1) {
            return cost.amountMultiplier;
        }
    }
    return 1;
}

bool ProductHasMultiBuy(const Product* product, const UserProgressionData& userProgressionData) {
    return GetMultiBuyProductAmount(product, userProgressionData) > 1;
}

// Picks how many to buy in one go, the first rule that applies winning. A multi-buy of 5 gives 5;
// a bulk amount of 10 with at most 3 activations gives 3; a bulk amount of 10 without such a limit
// gives 10; neither a bulk amount nor a limit gives 1. A null product gives 0.
int GetBulkBuyAmount(const UserProgressionData& userProgressionData, const Product* product, const ProductCost* cost) {
    if (product == nullptr) {
        return 0;
    }
    const int multiBuy = GetMultiBuyProductAmount(product, userProgressionData);
    if (multiBuy > 1) {
        return multiBuy;
    }
    // A caller that already knows which cost will be paid can pass it; null falls back to the one
    // for the current hero level. A multi-buy found above overrides either.
    if (cost == nullptr) {
        cost = product->GetProductCost(ProductExtension::GetHeroLevel(userProgressionData));
    }
    const std::optional<int> bulk = cost != nullptr ? cost->bulkAmount : std::nullopt;
    const int maxActivations = product->purchaseCooldown.maxActivations;
    if (maxActivations >= 1 && bulk) {
        return std::min(*bulk, maxActivations);
    }
    if (bulk) {
        return *bulk;
    }
    // A limit below 1 means that the number of activations is not restricted here.
    if (maxActivations < 1) {
        return 1;
    }
    // With a limit but no bulk amount, the whole remaining stock is offered, so this result
    // changes as the player buys.
    return userProgressionData.store.GetStock(product);
}

// Passes no cost, so the one for the player's hero level decides. An amount of 0 or 1 means that
// there is no bulk purchase to show.
bool ShowBulkBuy(const UserProgressionData& userProgressionData, const Product* product) {
    return GetBulkBuyAmount(userProgressionData, product, nullptr) > 1;
}

bool IsUpgradingProduct(const Product* product, int heroLevel) {
    return product != nullptr && ProductExtension::IsUpgradingProduct(*product, heroLevel);
}

// The visible products of one location, finished in a fixed order: stock first, then
// subscriptions, then locked upgrades. Subscriptions put back by FinishList are not tested against
// the stock rule again, only for whether they can be purchased.
void GetAllVisibleProductsForDisplayLocationSlow(Products& result, const std::string& productDisplayLocation,
                                                 const GameConfig& gameConfig, UserProgressionData& userProgressionData,
                                                 bool ignoreLockedProducts) {
    userProgressionData.store.GetVisibleProductsForProductDisplayLocation(result, productDisplayLocation,
                                                                          ignoreLockedProducts);
    if (ShouldHideOutOfStockProductsInDisplayLocation(productDisplayLocation, gameConfig)) {
        RemoveOutOfStockProducts(result, userProgressionData);
    }
    FinishList(result, userProgressionData);
}

// Same steps as the visible list above, but filled from the store's full list for the location.
// Keep the two in step, since ShouldShowMultiOfferPopup and GetStorePopupProducts hand out both
// side by side.
void GetAllProductsForDisplayLocationSlow(Products& result, const std::string& productDisplayLocation,
                                          const GameConfig& gameConfig, UserProgressionData& userProgressionData,
                                          bool ignoreLockedProducts) {
    userProgressionData.store.GetProductsForProductDisplayLocation(result, productDisplayLocation,
                                                                   ignoreLockedProducts);
    if (ShouldHideOutOfStockProductsInDisplayLocation(productDisplayLocation, gameConfig)) {
        RemoveOutOfStockProducts(result, userProgressionData);
    }
    FinishList(result, userProgressionData);
}

void GetAllVisibleProductsForDisplayLocationsSlow(Products& result,
                                                  const std::vector<std::string>& productDisplayLocations,
                                                  const GameConfig& gameConfig,
                                                  UserProgressionData& userProgressionData) {
    Products collected;
    userProgressionData.store.GetVisibleProductsForProductDisplayLocations(collected, productDisplayLocations, true);
    // The products are collected in one list without their location, so a single location that
    // hides out-of-stock products removes them for all the locations asked for.
    for (const std::string& location : productDisplayLocations) {
        if (ShouldHideOutOfStockProductsInDisplayLocation(location, gameConfig)) {
            RemoveOutOfStockProducts(collected, userProgressionData);
        }
    }
    // What the caller already had in `result` stays in front, yet FinishList then works on the
    // whole list, so those earlier entries are filtered and reordered too.
    result.insert(result.end(), collected.begin(), collected.end());
    FinishList(result, userProgressionData);
}

ProductMap GetAllVisibleProductsForFirstTabOnStoreId(const std::string& storeId, const GameConfig& gameConfig,
                                                     UserProgressionData& userProgressionData,
                                                     bool ignoreLockedProducts) {
    return FirstTabMap(storeId, gameConfig, [&](Products& products, const std::string& location) {
        GetAllVisibleProductsForDisplayLocationSlow(products, location, gameConfig, userProgressionData,
                                                    ignoreLockedProducts);
    });
}

ProductMap GetAllProductsForFirstTabOnStoreId(const std::string& storeId, const GameConfig& gameConfig,
                                              UserProgressionData& userProgressionData, bool ignoreLockedProducts) {
    return FirstTabMap(storeId, gameConfig, [&](Products& products, const std::string& location) {
        GetAllProductsForDisplayLocationSlow(products, location, gameConfig, userProgressionData, ignoreLockedProducts);
    });
}

// Looks into the lists rather than at the map's size, because FirstTabMap also stores sections
// that came out empty.
bool HasProducts(const ProductMap& productMap) {
    return std::ranges::any_of(productMap, [](const auto& entry) { return !entry.second.empty(); });
}

// Unlike the first-tab functions, this covers the locations of the whole store and fills both maps
// with the same keys. Entries already in the maps are replaced for these locations and kept for
// others.
void GetStorePopupProducts(const std::string& storeId, const GameConfig& gameConfig,
                           UserProgressionData& userProgressionData, ProductMap& visibleProductsMap,
                           ProductMap& productsMap) {
    std::vector<std::string> locations;
    gameConfig.GetDisplayLocationsInStore(storeId, locations);
    for (const std::string& location : locations) {
        Products visible;
        GetAllVisibleProductsForDisplayLocationSlow(visible, location, gameConfig, userProgressionData, true);
        visibleProductsMap.insert_or_assign(location, std::move(visible));
        Products all;
        GetAllProductsForDisplayLocationSlow(all, location, gameConfig, userProgressionData, true);
        productsMap.insert_or_assign(location, std::move(all));
    }
}

// Lists the location's ordinary visible products, followed by the subscriptions that the player
// has used up and may buy again. It does not go through FinishList, so stock and upgrade locks are
// not filtered here.
void GetAllRefillableSubscriptionsForLocation(Products& result, const std::string& productDisplayLocation,
                                              const GameConfig& gameConfig, UserProgressionData& userProgressionData) {
    StoreProgressionData& store = userProgressionData.store;
    store.GetVisibleProductsForProductDisplayLocation(result, productDisplayLocation, true);
    // The store's own subscriptions are dropped first, because the loop below adds those that
    // qualify; leaving them in could list one twice.
    std::erase_if(result, [&](const std::shared_ptr<const Product>& product) {
        return product != nullptr && SubscriptionOf(*product, userProgressionData) != nullptr;
    });

    const RewardSchedulesProgressionData& schedules = userProgressionData.rewardSchedules;
    const std::vector<UserProgress::Subscription> running = schedules.GetActiveSubscriptions();
    const DateTime now = TimeManager::ServerTimeUtc();
    // Walks the whole configured product list rather than the location's, so visibility in the
    // location has to be tested here for each subscription.
    for (const auto& [productId, product] : gameConfig.products) {
        const Subscription* subscription = SubscriptionOf(*product, userProgressionData);
        if (subscription == nullptr ||
            !ProductExtension::IsVisibleIn(*product, userProgressionData, productDisplayLocation)) {
            continue;
        }
        const auto same = std::ranges::find_if(running, [&](const UserProgress::Subscription& active) {
            return active.subscriptionId == subscription->subscriptionId;
        });
        // A subscription that the player never had is not offered here.
        if (same != running.end() && !schedules.HasActiveSubscriptionMoreToClaim(*same, now) &&
            store.CanPurchaseProduct(product, 1, false)) {
            result.push_back(product);
        }
    }
}

// Moves the subscriptions from one list to the other. The remaining products keep their order,
// while the subscriptions arrive last first.
void FilterOutSubscriptions(Products& products, Products& subscriptionProducts,
                            const UserProgressionData& userProgressionData) {
    // Counting down keeps the indexes still to be visited valid after an erase. The test and the
    // decrement are one expression, so an empty list ends at once without the unsigned index being
    // used after it wraps.
    for (size_t index = products.size(); index-- > 0;) {
        const std::shared_ptr<const Product>& product = products[index];
        if (product != nullptr && SubscriptionOf(*product, userProgressionData) != nullptr) {
            // The copy must come before the erase: `product` is a reference into the list and
            // would name another element, or none, afterwards.
            subscriptionProducts.push_back(product);
            products.erase(products.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }
}

// Appends each subscription that has nothing left to claim and can be purchased once. The entries
// are dereferenced unchecked, so the list must hold no null, which FilterOutSubscriptions ensures.
void AddAvailableSubscriptionsIfPossible(UserProgressionData& userProgressionData, const Products& subscriptionProducts,
                                         Products& allProducts) {
    for (const std::shared_ptr<const Product>& product : subscriptionProducts) {
        const Subscription* subscription = SubscriptionOf(*product, userProgressionData);
        if (subscription == nullptr ||
            userProgressionData.rewardSchedules.HasActiveSubscriptionWithMoreToClaim(subscription->subscriptionId)) {
            continue;
        }
        if (userProgressionData.store.CanPurchaseProduct(product, 1, false)) {
            allProducts.push_back(product);
        }
    }
}

// Removes only upgrading products whose lock is still closed. Ordinary products stay even when
// locked, and so do null entries. The hero level is read once, as it is the same for the whole
// list.
void RemoveLockedProgressProducts(Products& products, const UserProgressionData& userProgressionData) {
    const int heroLevel = ProductExtension::GetHeroLevel(userProgressionData);
    std::erase_if(products, [&](const std::shared_ptr<const Product>& product) {
        return product != nullptr && ProductExtension::IsUpgradingProduct(*product, heroLevel) &&
               !userProgressionData.store.IsProductLockUnlocked(product);
    });
}

// Two separate reasons to leave the list: no stock left, or the player already owns as many as are
// allowed.
void RemoveOutOfStockProducts(Products& offers, const UserProgressionData& userProgressionData) {
    const StoreProgressionData& store = userProgressionData.store;
    std::erase_if(offers, [&](const std::shared_ptr<const Product>& product) {
        return store.OutOfStock(product) || store.OwnsAllMaxOwned(product);
    });
}

// A location without a section, or a section without parameters, keeps its out-of-stock products
// on show.
bool ShouldHideOutOfStockProductsInDisplayLocation(const std::string& productDisplayLocation,
                                                   const GameConfig& gameConfig) {
    const StoreSectionConfig* section = gameConfig.GetStoreSectionWithDisplayLocation(productDisplayLocation);
    return section != nullptr && section->parameters && section->parameters->HideOutOfStockProducts;
}

// The tests that do not depend on unlocking or triggers. `priority` and the visualization are
// filled in before some of the refusals, so they may hold values even when the answer is false.
bool SharedShowSpecialOfferChecks(const std::shared_ptr<const Product>& product, UserProgression&,
                                  const GameConfig& gameConfig, const std::string& displayLocation,
                                  bool ignoreDontAutoShowFlag, UserProgressionData& userProgressionData,
                                  bool isDirectlyAfterAppStart, int& priority,
                                  const ProductVisualizationConfig*& productVisualizationConfig) {
    // Reset first, so that a product without a presentation reports priority 0 and no
    // visualization instead of the caller's old values.
    priority = 0;
    productVisualizationConfig = nullptr;
    if (product == nullptr) {
        return false;
    }
    const StoreProgressionData& store = userProgressionData.store;
    if (HasTag(*product, kVipTag) && HasTag(*product, kHideVipOutOfStockTag) && store.OutOfStock(product)) {
        return false;
    }
    // This one product is refused by identity, whatever its presentation or lock says.
    if (product == gameConfig.standardProducts.abilityDustSpecialOffer) {
        return false;
    }

    const ProductContentTier* tier = ProductExtension::GetContentTier(*product, userProgressionData);
    const ProductPresentationConfig* presentation =
        tier != nullptr ? tier->presentations.GetDefaultPresentation(displayLocation) : nullptr;
    // A product without a presentation in this location is not refused for it; only the
    // restrictions that a visualization brings are skipped.
    if (presentation != nullptr) {
        priority = presentation->priority;
        productVisualizationConfig = presentation->visualization;
        const ProductVisualizationConfig* visualization = presentation->visualization;
        if (visualization != nullptr) {
            if (visualization->onlyShowOnAppStart && !isDirectlyAfterAppStart) {
                return false;
            }
            // An offer whose assets are still to be downloaded waits, so the popup does not open
            // before they are there.
            if (visualization->requiredAssetBundleGroupId &&
                DownloadUtils::HasThingsToDownload(*visualization->requiredAssetBundleGroupId)) {
                return false;
            }
            // The flag stops only automatic showing; a caller such as
            // GetUnlockableProductsForDisplayLocations passes true to ignore it.
            if (visualization->dontAutoshowSpecialOfferPopup && !ignoreDontAutoShowFlag) {
                return false;
            }
        }
    }
    // An offer without a cost for this player could not be bought, so it is logged and refused
    // here.
    if (ProductExtension::GetProductCost(*product, userProgressionData) == nullptr) {
        GrixLogger::LogError("PRODUCT WITHOUT COST: {}", product->productId);
        return false;
    }
    return LockProgression::IsUnlocked(userProgressionData, product->availabilityLock);
}

// Judges one product and names the trigger that justifies it. `trigger` is null on every false
// result and set on every true one; it points into `universe`, which must outlive its use.
bool ShouldShowSpecialOffer(const std::shared_ptr<const Product>& product, bool isSpecialOfferProduct,
                            const GameConfig& gameConfig, UserProgression& userProgression, const Universe& universe,
                            const OfferTrigger*& trigger, bool milestoneNeedsTrigger, bool ignoreDontAutoShowFlag,
                            const std::string& displayLocation, bool isDirectlyAfterAppStart, int& priority,
                            const ProductVisualizationConfig*& productVisualizationConfig) {
    trigger = nullptr;
    UserProgressionData& player = userProgression.userProgressionData;
    if (!SharedShowSpecialOfferChecks(product, userProgression, gameConfig, displayLocation, ignoreDontAutoShowFlag,
                                      player, isDirectlyAfterAppStart, priority, productVisualizationConfig)) {
        return false;
    }
    const DateTime now = TimeManager::ServerTimeUtc();
    // Special offers must still need their unlocking, while other products must merely be able to
    // be unlocked. The store is asked a different question for each.
    const bool unlockable = isSpecialOfferProduct ? player.store.NeedsToUnlockProduct(product, now)
                                                  : player.store.CanUnlockProduct(product, now);
    if (!unlockable) {
        return false;
    }
    if (product->triggerType == ProductTriggerType::Milestone) {
        // Only milestone products look for a trigger point, and used triggers are not accepted.
        // When none fits, `milestoneNeedsTrigger` decides between refusing and going on with the
        // fallback.
        trigger = IsAtTriggerPoint(player, gameConfig, universe.offerTriggers, false);
        if (trigger == nullptr && milestoneNeedsTrigger) {
            return false;
        }
    }
    // Products that are not of the milestone type also end up here, so they carry the fallback
    // trigger.
    if (trigger == nullptr) {
        trigger = &universe.fallbackOfferTrigger;
    }
    return true;
}

// Picks the best special offer of a location by running each visible candidate through the check
// above. The outputs are cleared first and then set together, so product, trigger and
// visualization always belong to the same candidate.
bool ShouldShowSpecialOffer(const Universe& universe, UserProgression& userProgression, const GameConfig& gameConfig,
                            std::shared_ptr<const Product>& showProduct, const OfferTrigger*& trigger,
                            bool milestoneNeedsTrigger, const std::string& displayLocation,
                            bool isDirectlyAfterAppStart,
                            const ProductVisualizationConfig*& productVisualizationConfig) {
    showProduct = nullptr;
    trigger = nullptr;
    productVisualizationConfig = nullptr;
    int bestPriority = std::numeric_limits<int>::min();
    const standard::StandardProducts& standard = gameConfig.standardProducts;

    const Products candidates =
        userProgression.userProgressionData.store.GetVisibleProductsForProductDisplayLocation(displayLocation, false);
    for (const std::shared_ptr<const Product>& candidate : candidates) {
        // These three products are left out of the automatic choice even when they are visible in
        // the location.
        if (candidate == standard.freeHeroSpellSunspearUpgradeOffer ||
            candidate == standard.freeHeroSpellBlindingLightChargesOffer ||
            candidate == standard.abilityDustSpecialOffer) {
            continue;
        }
        // Each candidate writes to its own locals, so one that is refused cannot overwrite the
        // outputs of the best one so far.
        const OfferTrigger* candidateTrigger = nullptr;
        const ProductVisualizationConfig* visualization = nullptr;
        int priority = 0;
        if (!ShouldShowSpecialOffer(candidate, true, gameConfig, userProgression, universe, candidateTrigger,
                                    milestoneNeedsTrigger, false, displayLocation, isDirectlyAfterAppStart, priority,
                                    visualization)) {
            continue;
        }
        // A tie keeps the earlier candidate: priorities 5, 9, 9 select the second. The null test
        // lets the first accepted candidate in whatever its priority, even the lowest possible
        // integer.
        if (showProduct == nullptr || priority > bestPriority) {
            bestPriority = priority;
            showProduct = candidate;
            trigger = candidateTrigger;
            productVisualizationConfig = visualization;
        }
    }
    return showProduct != nullptr;
}

// The choice for the offer popup location. The visualization is not passed on; a caller that needs
// it has to use the general function.
bool ShouldShowSpecialOfferPopup(const Universe& universe, UserProgression& userProgression,
                                 const GameConfig& gameConfig, bool isDirectlyAfterAppStart,
                                 std::shared_ptr<const Product>& showProduct, const OfferTrigger*& trigger,
                                 bool milestoneNeedsTrigger) {
    const ProductVisualizationConfig* visualization = nullptr;
    return ShouldShowSpecialOffer(universe, userProgression, gameConfig, showProduct, trigger, milestoneNeedsTrigger,
                                  offerPopupDisplayLocation, isDirectlyAfterAppStart, visualization);
}

// The same choice made for the custom product popup location, with the visualization handed to the
// caller.
bool ShouldShowProductDrivenEventPopup(const Universe& universe, UserProgression& userProgression,
                                       const GameConfig& gameConfig, bool isDirectlyAfterAppStart,
                                       std::shared_ptr<const Product>& showProduct, const OfferTrigger*& trigger,
                                       const ProductVisualizationConfig*& productVisualizationConfig,
                                       bool milestoneNeedsTrigger) {
    return ShouldShowSpecialOffer(universe, userProgression, gameConfig, showProduct, trigger, milestoneNeedsTrigger,
                                  customProductPopupDisplayLocation, isDirectlyAfterAppStart,
                                  productVisualizationConfig);
}

// Finds the trigger that matches the player's present state. A location trigger beats the other
// kinds wherever it stands in the list: among location triggers the last match wins, among the
// others the first. The result points into `offerTriggers`, so that vector must stay alive and
// unchanged while it is used.
const OfferTrigger* IsAtTriggerPoint(const UserProgressionData& userProgressionData, const GameConfig& gameConfig,
                                     const std::vector<OfferTrigger>& offerTriggers, bool allowTriggered) {
    const LocationConfig* lastPlayed = userProgressionData.locations.GetLastPlayedLocation(gameConfig);
    const Location* lastPlayedAsset = LocationConfigExtension::GetLocationAsset(lastPlayed);
    const StoreProgressionData& store = userProgressionData.store;
    // With `allowTriggered` false, a trigger that was used before is passed over, and the search
    // goes on to the next.
    const auto mayUse = [&](const OfferTrigger& trigger) {
        return allowTriggered || !store.IsOfferTriggerUsed(trigger.id);
    };

    const OfferTrigger* result = nullptr;
    for (const OfferTrigger& trigger : offerTriggers) {
        if (trigger.triggerLocation != nullptr) {
            // A location trigger is judged by its location alone, and a later one wins.
            if (lastPlayedAsset == nullptr || trigger.triggerLocation != lastPlayedAsset) {
                continue;
            }
            // The last played location must have progress and have been completed at least once;
            // having merely played it is not enough.
            const std::shared_ptr<LocationProgressionData> progress =
                userProgressionData.locations.GetLocationProgress(lastPlayed);
            if (progress != nullptr && userProgressionData.locations.IsLocationCompletedOnce(lastPlayed) &&
                mayUse(trigger)) {
                result = &trigger;
            }
            continue;
        }
        // Something already matched, so the other kinds are no longer tested, but the loop goes on
        // because a later location trigger may still replace it.
        if (result != nullptr) {
            continue;
        }
        bool matches = false;
        // The first field that is set decides alone. A trigger with hero level 10 and PvP rank 3
        // is tested on the level only, and the level must be equal, so a player at 11 no longer
        // matches.
        if (trigger.triggerHeroLevel >= 1) {
            matches = trigger.triggerHeroLevel == userProgressionData.hero.level;
        } else if (trigger.triggerPvpRank >= 1) {
            // The tier index counts from 0 and the configured rank from 1, so index 2 matches rank
            // 3. The cave and bounty tiers below use the same shift.
            matches = trigger.triggerPvpRank == userProgressionData.pvp.GetActualTierIndex() + 1;
        } else if (trigger.triggerTreasureCavesTier >= 1) {
            const auto cave = userProgressionData.treasureCaves.GetTreasureCave(trigger.triggerTreasureCavesRarity);
            matches = cave != nullptr && cave->GetTierIndex() + 1 == trigger.triggerTreasureCavesTier;
        } else if (trigger.triggerBountyTier >= 1) {
            const auto bounty = userProgressionData.bounties.GetBounty(trigger.triggerBountyRarity);
            matches = bounty != nullptr && bounty->tierIndex + 1 == trigger.triggerBountyTier;
        }
        if (matches && mayUse(trigger)) {
            result = &trigger;
        }
    }
    return result;
}

// The timed fallback: an offer popup for a player who has gone long enough without a milestone
// offer. Both the hero level and the waiting time must be reached, and reaching either exactly is
// enough.
bool ShouldShowTimed(const Universe& universe, UserProgression& userProgression,
                     std::shared_ptr<const Product>& showProduct, const OfferTrigger*& trigger,
                     const GameConfig& gameConfig) {
    showProduct = nullptr;
    trigger = nullptr;
    const UserProgressionData& player = userProgression.userProgressionData;
    const TimeSpan sinceMilestone = TimeManager::ServerTimeUtc() - player.store.lastMilestoneOfferTriggerTimestamp;
    if (player.hero.level < gameConfig.offerTimedFallbackTriggerMinHeroLevel ||
        sinceMilestone < gameConfig.offerTimedFallbackTriggerDuration) {
        return false;
    }
    // Milestone offers are allowed without a trigger point here, as the elapsed time takes the
    // place of one.
    const bool show =
        ShouldShowSpecialOfferPopup(universe, userProgression, gameConfig, false, showProduct, trigger, false);
    // Replaces whatever trigger the search chose, so the offer is attributed to the timer. This
    // happens even when no offer was found, so go by the returned bool and not by a non-null
    // trigger.
    trigger = &universe.timedOfferTrigger;
    return show;
}

// Takes the first active multi-offer event that has something to show and leaves its products,
// triggers and maps in the outputs. On false, `liveEvent` may still name the last event that was
// looked at, so only the returned bool tells whether there is a popup.
bool ShouldShowMultiOfferPopup(UserProgression& userProgression, const GameConfig& gameConfig, const Universe& universe,
                               std::shared_ptr<LiveEventProgressionData>& liveEvent, Products& productsToUnlock,
                               std::vector<const OfferTrigger*>& offerTriggers, ProductMap& visibleProductsMap,
                               ProductMap& productsMap) {
    liveEvent = nullptr;
    UserProgressionData& player = userProgression.userProgressionData;
    for (const std::shared_ptr<LiveEventProgressionData>& event :
         player.liveEvents.GetActiveMultiOfferEvents(offerPopupDisplayLocation)) {
        liveEvent = event;
        // Cleared for each event, so that nothing from an event that was passed over ends up in
        // the popup of the next.
        productsToUnlock.clear();
        offerTriggers.clear();
        visibleProductsMap = {};
        productsMap = {};
        if (!event->multiOfferEvent) {
            continue;
        }
        std::vector<std::string> locations;
        event->multiOfferEvent->GetDisplayLocationsForAtDisplayLocation(offerPopupDisplayLocation, locations,
                                                                        gameConfig);
        GetUnlockableProductsForDisplayLocations(locations, gameConfig, userProgression, universe, productsToUnlock,
                                                 offerTriggers);
        // An event that does not ask for its popup is still considered when there is a product to
        // unlock.
        if (!event->ShouldShowMultiOfferPopup(gameConfig) && productsToUnlock.empty()) {
            continue;
        }
        const std::string storeId = event->multiOfferEvent->GetStoreIdForAtDisplayLocation(offerPopupDisplayLocation);
        // The products come from the first tab of the event's store, whereas the unlockable ones
        // above come from the event's display locations.
        visibleProductsMap = GetAllVisibleProductsForFirstTabOnStoreId(storeId, gameConfig, player, false);
        // The popup's sections show only what can be had now: a product whose time ran out (the clock moved on
        // since the list was made) leaves them empty, so the popup opens only for one that is still on offer or
        // that it unlocks itself.
        const DateTime now = TimeManager::ServerTimeUtc();
        const bool anyOnOffer = std::ranges::any_of(visibleProductsMap, [&](const auto& entry) {
            return std::ranges::any_of(entry.second, [&](const std::shared_ptr<const Product>& product) {
                return player.store.IsProductAvailable(product.get(), now) ||
                       std::ranges::find(productsToUnlock, product) != productsToUnlock.end();
            });
        });
        if (anyOnOffer) {
            // The full list is built only once the event is chosen, which spares the slow lookup
            // for events that are passed over.
            productsMap = GetAllProductsForFirstTabOnStoreId(storeId, gameConfig, player, false);
            return true;
        }
    }
    return false;
}

// Collects the dynamic products of these locations that can be unlocked now. The two output lists
// run in parallel: the trigger at an index belongs to the product at the same index, so they must
// be changed together.
void GetUnlockableProductsForDisplayLocations(const std::vector<std::string>& displayLocations,
                                              const GameConfig& gameConfig, UserProgression& userProgression,
                                              const Universe& universe, Products& productsToUnlock,
                                              std::vector<const OfferTrigger*>& triggers) {
    productsToUnlock.clear();
    triggers.clear();
    Products candidates;
    userProgression.userProgressionData.store.GetVisibleDynamicProductsForProductDisplayLocations(
        candidates, displayLocations, false);
    for (const std::shared_ptr<const Product>& candidate : candidates) {
        const OfferTrigger* trigger = nullptr;
        const ProductVisualizationConfig* visualization = nullptr;
        int priority = 0;
        // Milestone products need a real trigger point here, and the flag against automatic
        // showing is ignored. The presentation is read for the offer popup location, not for the
        // locations passed in. As this never counts as an app start, products restricted to that
        // moment are refused.
        if (!ShouldShowSpecialOffer(candidate, false, gameConfig, userProgression, universe, trigger, true, true,
                                    offerPopupDisplayLocation, false, priority, visualization)) {
            continue;
        }
        // Keeps a product that the candidates name more than once from being unlocked twice; the
        // trigger is skipped with it, which keeps both lists the same length.
        if (std::ranges::find(productsToUnlock, candidate) != productsToUnlock.end()) {
            continue;
        }
        productsToUnlock.push_back(candidate);
        triggers.push_back(trigger);
    }
}

}  // namespace grix::StoreUtil
