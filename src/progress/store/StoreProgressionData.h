#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "base/Maybe.h"
#include "content/store/Product.h"
#include "messages/state/ProductsPlayerStateDto.h"
#include "progress/ProgressRecord.h"
#include "progress/cooldowns/TimeUntilTimerReady.h"
#include "progress/store/AllProductsCache.h"
#include "progress/store/OfferReTriggerData.h"
#include "progress/store/ProductProgressionData.h"

namespace grix {

GRIX_ENUM(CanPurchaseResult, Ok, CantAfford, Locked, Unavailable, NeedsUnlock, PurchaseInProgress, HasMaxActivations,
          IsOnCooldown, SubscriptionActive, AllItemsOwned, UnknownError);

/// What the player has bought and unlocked, and the catalogue of all that is on offer: the content's products, the
/// dynamic ones that the server made for this player, and those of live events, whose progress their event holds.
/// Part of UserProgressionData. It judges purchases but does not make them.
///
/// The questions that are not const restock a product whose scheduler has begun a new slot, or fill a cache.
struct StoreProgressionData : ProgressRecord {
    using MaybeProduct = Maybe<const Product>;
    using Products = std::vector<std::shared_ptr<const Product>>;
    using PurchaseValidator = std::function<bool(const Product& product, const std::string& liveEventId)>;

    /// By product id, for those that the player has touched.
    OrderedMap<std::string, ProductProgressionData> products;
    /// The server's messages, from which each load of the content builds the products anew.
    OrderedMap<std::string, DynamicProductDto> dynamicProducts;
    OfferReTriggerData reTriggerData;
    OrderedMap<std::string, bool> seenProducts;
    /// The trigger points that have unlocked an offer.
    std::vector<std::string> offerTriggersUsed;
    DateTime lastMilestoneOfferTriggerTimestamp;

    // Not saved.
    Event<> onDynamicProductsUpdated;
    std::vector<PurchaseValidator> purchaseValidators;
    /// The real-money products that the platform's store has listed.
    std::vector<std::string> listedRealMoneyProductIds;

    void InitModel();
    void Reset(bool resetNonSyncedData);

    // Progress

    /// Null, with an error logged, for no product.
    ProductProgressionData* GetOrAddProductProgression(MaybeProduct product);
    ProductProgressionData* GetProductProgression(MaybeProduct product);
    const ProductProgressionData* GetProductProgression(MaybeProduct product) const;
    /// Reservations included.
    int GetNumActivations(MaybeProduct product) const;
    void ReserveActivations(MaybeProduct product, int num);
    void RemoveReservedActivations(MaybeProduct product, int num);
    bool IsPurchasePending(MaybeProduct product) const;
    bool HasPurchasedProduct(MaybeProduct product) const;
    void ResetProductPurchaseCooldown(MaybeProduct product);
    bool IsProductSeen(MaybeProduct product) const;
    void SetProductSeen(MaybeProduct product, bool seen);

    // Offers that a trigger point unlocks

    bool IsProductUnlocked(MaybeProduct product) const;
    static bool IsProductUnlocked(const ProductProgressionData* productProgressionData);
    bool NeedsToUnlockProduct(MaybeProduct product, DateTime serverTimeUtc) const;
    bool CanUnlockProduct(MaybeProduct product, DateTime serverTimeUtc) const;
    /// Starts the offer's clock and saves. A refusal is logged.
    bool UnlockProduct(MaybeProduct product, const std::string& triggerPointId, DateTime serverNow,
                       bool isSpecialOfferProduct);
    void SetUnlockedOn(MaybeProduct product, std::optional<DateTime> serverNow);
    std::string GetTriggerPoint(MaybeProduct product) const;
    void SetOfferTriggerUsed(const std::string& triggerId, bool milestoneOffer);
    bool IsOfferTriggerUsed(const std::string& triggerId) const;
    bool IsAvailableMilestoneOffer(MaybeProduct product, bool mustBeAbleToPurchase);
    std::shared_ptr<const Product> GetAvailableMilestoneOffer(bool mustBeAbleToPurchase);
    bool ActiveSpecialOfferExists();

    // Availability

    bool IsProductAvailable(MaybeProduct product, DateTime serverNow) const;
    /// The player has outgrown the offer without ever unlocking it.
    bool IsProductConsumed(MaybeProduct product) const;
    static bool IsLiveEventProductAvailable(MaybeProduct product);
    bool IsProductLockUnlocked(MaybeProduct product) const;
    bool IsProductVisibleInStore(MaybeProduct product);

    std::optional<TimeSlot> GetAvailableTimeSlot(MaybeProduct product) const;
    // The time left; before the slot starts, its whole length.
    TimeSpan GetAvailableTime(MaybeProduct product, DateTime serverNow) const;
    static TimeSpan GetAvailableTime(TimeSlot timeSlot, DateTime serverNow);
    TimeSpan GetAvailableTimeEvenIfNotStarted(MaybeProduct product, DateTime serverNow) const;

    TimeUntilTimerReady GetTimeUntilNextBuffer(MaybeProduct product, DateTime clientNow);
    TimeUntilTimerReady GetTimeUntilProductIsAvailable(MaybeProduct product);
    int GetNumCurrentBufferedActivations(MaybeProduct product, DateTime serverNow) const;
    /// 0 for a product without a limit, too.
    int GetStock(MaybeProduct product) const;
    bool OutOfStock(MaybeProduct product) const;

    // Buying

    /// Of the price, only the first item is looked at. With `cheatForceOffline` nothing else is.
    CanPurchaseResult CanPurchaseProductResult(MaybeProduct product, int amount, bool cheatForceOffline,
                                               bool ignoreNeedsToUnlock);
    bool CanPurchaseProduct(MaybeProduct product, int amount, bool cheatForceOffline = false);
    // These three leave the price and the lock aside.
    CanPurchaseResult GetProductAvailableForPurchase(MaybeProduct product, bool ignoreNeedsToUnlock);
    bool IsProductAvailableForPurchase(MaybeProduct product);
    bool IsProductAvailableForPurchaseOrWillBeAgain(MaybeProduct product);
    /// Its reward has nothing left to give.
    bool OwnsAllMaxOwned(MaybeProduct product) const;
    bool ValidatePurchase(const Product& product, const std::string& liveEventId) const;
    bool IsUnlockedAndCanAffordFirstCost(MaybeProduct product) const;
    bool CanBuyProgressionChestUsingKeys(MaybeProduct product) const;

    // Dynamic products

    /// Replaces any product of that id. One of an unknown type is refused, and so takes the old one away.
    bool AddCachedDynamicProduct(std::shared_ptr<const Product> product);
    void AddOrUpdateDynamicProduct(const std::string& productId, const DynamicProductDto& dynamicProduct,
                                   const std::string& uniqueOfferId, const std::string& trackingOfferId);
    void AddOrUpdateDynamicProducts(Maybe<const std::vector<DynamicProductDto>> dynamicProductDtos);
    void NotifyNewProducts() const { onDynamicProductsUpdated(); }
    void ResetDynamicProducts();
    void ResetTimeCachedDynamicProducts();

    // The catalogue. Here "dynamic" includes the products of live events, which come last.

    /// With a scope, only that event's products are found. A miss gives null and is not logged.
    std::shared_ptr<const Product> GetProduct(const std::string& productId,
                                              Maybe<const LiveEventProgressionData> liveEventScope = nullptr) const;
    /// Valid until the next call.
    const Products& GetAllProducts();
    /// Appends.
    void GetAllProducts(Products& result);
    Products GetAllDynamicProducts() const;
    /// Those that can be bought now or after they restock.
    Products GetAvailableDynamicProducts();
    void GetAvailableDynamicProducts(Products& availableDynamicProducts);
    /// The same, followed by all of the content's.
    Products GetAvailableProducts();
    /// Replaces the list with those that are available, in stock or not.
    void GetAllAvailableDynamicProducts(Products& result) const;
    /// Valid until the next call. The content may let it be up to a second old.
    const Products& GetVisibleDynamicProducts();

    // These append to `result`. `ignoreLockedProducts` leaves out the dynamic products that wait for a trigger.
    Products GetVisibleProductsForProductDisplayLocation(const std::string& productDisplayLocation,
                                                         bool ignoreLockedProducts);
    void GetVisibleProductsForProductDisplayLocation(Products& result, const std::string& productDisplayLocation,
                                                     bool ignoreLockedProducts);
    void GetVisibleProductsForProductDisplayLocations(Products& result,
                                                      const std::vector<std::string>& productDisplayLocations,
                                                      bool ignoreLockedProducts);
    void GetVisibleDynamicProductsForProductDisplayLocation(Products& result, const std::string& productDisplayLocation,
                                                            int rewardTier, bool ignoreLockedProducts);
    /// Lists each product once.
    void GetVisibleDynamicProductsForProductDisplayLocations(Products& result,
                                                             const std::vector<std::string>& productDisplayLocations,
                                                             int rewardTier, bool ignoreLockedProducts);
    /// Lists a product once for each location that shows it.
    void GetVisibleDynamicProductsForProductDisplayLocations(Products& result,
                                                             const std::vector<std::string>& productDisplayLocations,
                                                             bool ignoreLockedProducts);
    void GetProductsForProductDisplayLocation(Products& result, const std::string& productDisplayLocation,
                                              bool ignoreLockedProducts) const;
    void GetDynamicProductsForProductDisplayLocation(Products& result, const std::string& productDisplayLocation,
                                                     int rewardTier, bool ignoreLockedProducts) const;
    void GetMatchingProducts(const FiltersConfig& filters, Maybe<const LiveEventProgressionData> liveEventScope,
                             Products& result);

    void Describe(Archive& archive);

private:
    /// A product of the server's message, finished against the content; null when the message has none.
    std::shared_ptr<const Product> BuildDynamicProduct(const DynamicProductDto& dynamicProduct,
                                                       ProductType defaultType) const;
    /// The product's progress, restocked if a new slot has begun; null without any.
    ProductProgressionData* GetRestockedProgression(MaybeProduct product, DateTime serverNow);
    bool IsTooEarlyToTease(const Product& product, DateTime serverNow) const;
    void ClearCaches();
    const VersionedCache<Product>& LiveEventProductCache() const;
    int GetRewardTier() const;

    VersionedCache<Product> dynamicProductsCache;
    AllProductsCache allProductsCache;
    // The visible products, and the time and the version of the live events' products that they hold for.
    Products timeCachedVisibleDynamicProducts;
    DateTime cacheTime;
    int64_t liveEventProductsVersion = -1;
};

}  // namespace grix
