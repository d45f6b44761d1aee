// The store record's catalogue: the dynamic products that the server made for the player, merged with the content's
// products and those of the live events, and the lists of them by display location.

#include "content/GameConfig.h"
#include "content/lineups/FiltersConfig.h"
#include "content/store/HeroRewardTiers.h"
#include "content/store/ProductContent.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProductsProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/store/PlayerProducts.h"
#include "progress/store/StoreProgressionData.h"

namespace grix {

namespace {

// Compares ids rather than pointers, so two records of the same event match. A product whose event
// no longer exists belongs to none.
bool IsOfLiveEvent(const Product& product, const LiveEventProgressionData& liveEvent) {
    const std::shared_ptr<LiveEventProgressionData> owner = product.liveEvent.lock();
    return owner != nullptr && owner->liveEventId == liveEvent.liveEventId;
}

// Adds to the end and does not clear, so several sources can be gathered into one list.
void AppendAll(StoreProgressionData::Products& result, const VersionedCache<Product>& cache) {
    for (const auto& [productId, product] : cache.data()) {
        result.push_back(product);
    }
}

}  // namespace

// Dynamic products

std::shared_ptr<const Product> StoreProgressionData::BuildDynamicProduct(const DynamicProductDto& dynamicProduct,
                                                                         ProductType defaultType) const {
    // Uses the same builder as the products of live events. The default type is passed along with
    // the message, and the two offer ids come from the message itself.
    return LiveEventProductsProgressionData::GetProduct(dynamicProduct.productId, dynamicProduct.product, Content(),
                                                        defaultType, dynamicProduct.uniqueOfferId,
                                                        dynamicProduct.trackingOfferId);
}

// Returns whether the product is now in the cache. The caller uses that to decide whether the
// message is worth keeping in the record.
bool StoreProgressionData::AddCachedDynamicProduct(std::shared_ptr<const Product> product) {
    if (product == nullptr) {
        return false;
    }
    // The old version goes first, and with it the list of visible products, which may still hold a
    // pointer to it.
    if (dynamicProductsCache.Remove(product->productId)) {
        ResetTimeCachedDynamicProducts();
    }
    // An update to an unknown type takes the old product away.
    if (product->type == ProductType::Unknown) {
        return false;
    }
    dynamicProductsCache.Add(product->productId, std::move(product));
    // Without this the new product would stay out of the visible list until the second or the live
    // event version changed.
    ResetTimeCachedDynamicProducts();
    return true;
}

// Replaces any product with the same id. The cache holds the built product and dynamicProducts the
// message it came from, and the two are changed together here.
void StoreProgressionData::AddOrUpdateDynamicProduct(const std::string& productId,
                                                     const DynamicProductDto& dynamicProduct,
                                                     const std::string& uniqueOfferId,
                                                     const std::string& trackingOfferId) {
    // A copy, because the builder reads the ids from the message and the caller's message is
    // constant.
    DynamicProductDto message = dynamicProduct;
    message.productId = productId;
    message.uniqueOfferId = uniqueOfferId;
    message.trackingOfferId = trackingOfferId;
    if (AddCachedDynamicProduct(BuildDynamicProduct(message, ProductType::Product))) {
        // The message is stored because InitModel builds the product from it again after each
        // content load.
        dynamicProducts.insert_or_assign(productId, dynamicProduct);
    } else {
        // A product that could not be built is also taken out of the record, so the next load does
        // not try it again.
        dynamicProducts.erase(productId);
        GrixLogger::LogError("Failed to add dynamic product: {}", productId);
    }
}

// Null means that nothing was sent, and leaves the products and the listeners alone. Products
// missing from the list are not removed.
void StoreProgressionData::AddOrUpdateDynamicProducts(Maybe<const std::vector<DynamicProductDto>> dynamicProductDtos) {
    if (dynamicProductDtos == nullptr) {
        return;
    }
    for (const DynamicProductDto& dynamicProduct : *dynamicProductDtos) {
        AddOrUpdateDynamicProduct(dynamicProduct.productId, dynamicProduct, dynamicProduct.uniqueOfferId,
                                  dynamicProduct.trackingOfferId);
    }
    // Sent once after the whole batch, so a listener sees all the products of the batch in place.
    NotifyNewProducts();
}

// Clears the messages as well as the built products; clearing the cache alone would let InitModel
// bring them back.
void StoreProgressionData::ResetDynamicProducts() {
    dynamicProductsCache.Clear();
    dynamicProducts.clear();
    ResetTimeCachedDynamicProducts();
}

// Empties the list and sets back both keys by which GetVisibleDynamicProducts judges it, the time
// and the live event version, so that the next call builds it anew.
void StoreProgressionData::ResetTimeCachedDynamicProducts() {
    timeCachedVisibleDynamicProducts.clear();
    cacheTime = DateTime::MinValue();
    liveEventProductsVersion = -1;
}

// Looking products up

std::shared_ptr<const Product> StoreProgressionData::GetProduct(
    const std::string& productId, Maybe<const LiveEventProgressionData> liveEventScope) const {
    // A dynamic product from the server hides a live event product or a content product with the
    // same id. With a scope this step is skipped, since only the products of that event may
    // answer.
    if (liveEventScope == nullptr) {
        if (std::shared_ptr<const Product> dynamicProduct = dynamicProductsCache.Get(productId)) {
            return dynamicProduct;
        }
    }

    std::shared_ptr<const Product> liveEventProduct = LiveEventProductCache().Get(productId);
    if (liveEventScope != nullptr) {
        // A product found under the id but owned by another event counts as not found, and the
        // content is not tried either.
        return liveEventProduct != nullptr && IsOfLiveEvent(*liveEventProduct, *liveEventScope) ? liveEventProduct
                                                                                                : nullptr;
    }
    // The content comes last, so it answers only for ids that neither the server nor a live event
    // has supplied.
    return liveEventProduct != nullptr ? liveEventProduct : Content().GetProduct(productId, false);
}

// Returns the cache's own list, so a caller who changes products while walking through it should
// take a copy.
const StoreProgressionData::Products& StoreProgressionData::GetAllProducts() {
    return allProductsCache.GetAllProducts(Content(), dynamicProductsCache, LiveEventProductCache());
}

// Appends to the result without clearing it. An id that occurs in two sources is listed twice,
// since nothing is merged here.
void StoreProgressionData::GetAllProducts(Products& result) {
    for (const auto& [productId, product] : Content().products) {
        if (product != nullptr) {
            result.push_back(product);
        }
    }
    AppendAll(result, dynamicProductsCache);
    AppendAll(result, LiveEventProductCache());
}

// Covers both the server's products and those of live events; in the functions below, "dynamic"
// means the two together.
StoreProgressionData::Products StoreProgressionData::GetAllDynamicProducts() const {
    Products result;
    AppendAll(result, dynamicProductsCache);
    AppendAll(result, LiveEventProductCache());
    return result;
}

StoreProgressionData::Products StoreProgressionData::GetAvailableDynamicProducts() {
    Products result;
    GetAvailableDynamicProducts(result);
    return result;
}

// Clears the result first, unlike GetAllProducts. The purchase test may restock products, which is
// why this function is not const, while the walk goes over a list of its own.
void StoreProgressionData::GetAvailableDynamicProducts(Products& availableDynamicProducts) {
    availableDynamicProducts.clear();
    for (const std::shared_ptr<const Product>& product : GetAllDynamicProducts()) {
        if (IsProductAvailableForPurchaseOrWillBeAgain(product)) {
            availableDynamicProducts.push_back(product);
        }
    }
}

// Only the dynamic products are tested. Those of the content are added as they are, so the caller
// has to check them before offering them for sale.
StoreProgressionData::Products StoreProgressionData::GetAvailableProducts() {
    Products result = GetAvailableDynamicProducts();
    for (const auto& [productId, product] : Content().products) {
        if (product != nullptr) {
            result.push_back(product);
        }
    }
    return result;
}

// Tests consumption, live event and time, but not stock, cooldown or a pending unlock. It changes
// no progress, so it can be const where GetAvailableDynamicProducts cannot.
void StoreProgressionData::GetAllAvailableDynamicProducts(Products& result) const {
    result.clear();
    const DateTime now = TimeManager::ServerTimeUtc();
    for (const std::shared_ptr<const Product>& product : GetAllDynamicProducts()) {
        if (IsProductAvailable(product, now)) {
            result.push_back(product);
        }
    }
}

// Hands out the shared list itself. A later call may empty and refill it, so copy it before
// calling anything that could lead back here.
const StoreProgressionData::Products& StoreProgressionData::GetVisibleDynamicProducts() {
    if (Content().featureToggleCacheDynamicProducts) {
        const DateTime now = TimeManager::ServerTimeUtc();
        const int64_t currentVersion = LiveEventProductCache().version;
        // The date is not compared: a list a day old in the same second is not worth the test.
        const bool sameSecond =
            cacheTime.Hour() == now.Hour() && cacheTime.Minute() == now.Minute() && cacheTime.Second() == now.Second();
        // Calls within one second share the list: one at 12:00:05 builds it, a second at 12:00:05
        // gets it back, and one at 12:00:06 builds it again. A new version of the live event
        // products forces a rebuild even within the second.
        if (liveEventProductsVersion == currentVersion && sameSecond) {
            return timeCachedVisibleDynamicProducts;
        }
        cacheTime = now;
        liveEventProductsVersion = currentVersion;
    }

    // With the feature turned off, this part runs on every call and the member serves only as
    // storage for the returned reference.
    timeCachedVisibleDynamicProducts.clear();
    for (const std::shared_ptr<const Product>& product : GetAllDynamicProducts()) {
        if (IsProductVisibleInStore(product)) {
            timeCachedVisibleDynamicProducts.push_back(product);
        }
    }
    return timeCachedVisibleDynamicProducts;
}

// Display locations

StoreProgressionData::Products StoreProgressionData::GetVisibleProductsForProductDisplayLocation(
    const std::string& productDisplayLocation, bool ignoreLockedProducts) {
    Products result;
    GetVisibleProductsForProductDisplayLocation(result, productDisplayLocation, ignoreLockedProducts);
    return result;
}

// Appends the content's products first and the dynamic ones after them. The ignoreLockedProducts
// flag reaches only the dynamic ones.
void StoreProgressionData::GetVisibleProductsForProductDisplayLocation(Products& result,
                                                                       const std::string& productDisplayLocation,
                                                                       bool ignoreLockedProducts) {
    const int rewardTier = GetRewardTier();
    GameConfigExtension::GetVisibleProductsForProductDisplayLocation(Content(), productDisplayLocation, result,
                                                                     rewardTier, Root());
    GetVisibleDynamicProductsForProductDisplayLocation(result, productDisplayLocation, rewardTier,
                                                       ignoreLockedProducts);
}

void StoreProgressionData::GetVisibleProductsForProductDisplayLocations(
    Products& result, const std::vector<std::string>& productDisplayLocations, bool ignoreLockedProducts) {
    const int rewardTier = GetRewardTier();
    // The content is asked once per location, so a content product shown at two of them is added
    // twice. The dynamic products are tested against the whole list in one go below and are added
    // at most once.
    for (const std::string& location : productDisplayLocations) {
        GameConfigExtension::GetVisibleProductsForProductDisplayLocation(Content(), location, result, rewardTier,
                                                                         Root());
    }
    GetVisibleDynamicProductsForProductDisplayLocations(result, productDisplayLocations, rewardTier,
                                                        ignoreLockedProducts);
}

void StoreProgressionData::GetVisibleDynamicProductsForProductDisplayLocation(Products& result,
                                                                              const std::string& productDisplayLocation,
                                                                              int rewardTier,
                                                                              bool ignoreLockedProducts) {
    const DateTime now = TimeManager::ServerTimeUtc();
    // A copy: the tests below may rebuild the shared list.
    const Products visible = GetVisibleDynamicProducts();
    for (const std::shared_ptr<const Product>& product : visible) {
        const ProductState state = ProductExtension::GetProductState(*product, Root());
        // The tier is picked by reward tier, which the caller works out from the hero level once
        // for the whole list.
        const ProductContentTier* tier = product->content.GetContentTier(rewardTier);
        // Separate from the state passed to the tier, since a pending unlock depends on the
        // player's progress with the offer and not on the availability lock.
        if (ignoreLockedProducts && NeedsToUnlockProduct(product, now)) {
            continue;
        }
        if (tier == nullptr || !tier->IsVisibleNowIn(productDisplayLocation, state, ignoreLockedProducts)) {
            continue;
        }
        result.push_back(product);
    }
}

void StoreProgressionData::GetVisibleDynamicProductsForProductDisplayLocations(
    Products& result, const std::vector<std::string>& productDisplayLocations, int rewardTier,
    bool ignoreLockedProducts) {
    const DateTime now = TimeManager::ServerTimeUtc();
    const Products visible = GetVisibleDynamicProducts();
    for (const std::shared_ptr<const Product>& product : visible) {
        const ProductState state = ProductExtension::GetProductState(*product, Root());
        const ProductContentTier* tier = product->content.GetContentTier(rewardTier);
        if (ignoreLockedProducts && NeedsToUnlockProduct(product, now)) {
            continue;
        }
        // Passes all the locations together, so one match is enough and the product is added a
        // single time.
        if (tier != nullptr && tier->IsVisibleNowIn(productDisplayLocations, state, ignoreLockedProducts)) {
            result.push_back(product);
        }
    }
}

// Goes location by location, unlike the overload that takes a reward tier, so a product shown at
// two locations is added twice, in the order of the locations.
void StoreProgressionData::GetVisibleDynamicProductsForProductDisplayLocations(
    Products& result, const std::vector<std::string>& productDisplayLocations, bool ignoreLockedProducts) {
    const int rewardTier = GetRewardTier();
    for (const std::string& location : productDisplayLocations) {
        GetVisibleDynamicProductsForProductDisplayLocation(result, location, rewardTier, ignoreLockedProducts);
    }
}

// Lists what is placed at the location without asking whether it can be seen now. Stock, sale
// period and state are not tested, and nothing is restocked.
void StoreProgressionData::GetProductsForProductDisplayLocation(Products& result,
                                                                const std::string& productDisplayLocation,
                                                                bool ignoreLockedProducts) const {
    const int rewardTier = GetRewardTier();
    Content().GetProductsForProductDisplayLocation(productDisplayLocation, result, rewardTier);
    GetDynamicProductsForProductDisplayLocation(result, productDisplayLocation, rewardTier, ignoreLockedProducts);
}

void StoreProgressionData::GetDynamicProductsForProductDisplayLocation(Products& result,
                                                                       const std::string& productDisplayLocation,
                                                                       int rewardTier,
                                                                       bool ignoreLockedProducts) const {
    const DateTime now = TimeManager::ServerTimeUtc();
    for (const std::shared_ptr<const Product>& product : GetAllDynamicProducts()) {
        const ProductContentTier* tier = product->content.GetContentTier(rewardTier);
        if (tier == nullptr || !tier->IsVisibleIn(productDisplayLocation)) {
            continue;
        }
        // With the flag off, offers that still wait for their trigger are listed too.
        if (ignoreLockedProducts && NeedsToUnlockProduct(product, now)) {
            continue;
        }
        result.push_back(product);
    }
}

// Appends to the result. With a scope, only the live event products of that event are searched;
// without one, the merged list of all three sources is.
void StoreProgressionData::GetMatchingProducts(const FiltersConfig& filters,
                                               Maybe<const LiveEventProgressionData> liveEventScope, Products& result) {
    if (liveEventScope != nullptr) {
        for (const auto& [productId, product] : LiveEventProductCache().data()) {
            if (IsOfLiveEvent(*product, *liveEventScope) && filters.Match(product->tags)) {
                result.push_back(product);
            }
        }
        return;
    }
    for (const std::shared_ptr<const Product>& product : GetAllProducts()) {
        if (filters.Match(product->tags)) {
            result.push_back(product);
        }
    }
}

}  // namespace grix
