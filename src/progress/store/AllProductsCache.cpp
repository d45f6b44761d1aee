/*
 * Keeps one flat list of products from three sources and hands it out by reference. Each request
 * first compares the caches' versions with those of the last build, and refills the list only on a
 * difference.
 */
#include "progress/store/AllProductsCache.h"

#include "content/GameConfig.h"
#include "content/store/Product.h"

namespace grix {

const std::vector<std::shared_ptr<const Product>>& AllProductsCache::GetAllProducts(
    const GameConfig& gameConfig, const VersionedCache<Product>& dynamicProductsCache,
    const VersionedCache<Product>& liveEventProducts) {
    UpdateCache(gameConfig, dynamicProductsCache, liveEventProducts);
    // A later rebuild refills this same vector, so callers should not keep iterators or element
    // references across calls.
    return allProductsCache;
}

void AllProductsCache::UpdateCache(const GameConfig& gameConfig, const VersionedCache<Product>& dynamicProductsCache,
                                   const VersionedCache<Product>& liveEventProducts) {
    // Versions 3 and 5 give 8; a change to 4 and 5 gives 9 and a rebuild. The content is not part
    // of the sum, so new content needs Clear.
    const int64_t currentVersion = dynamicProductsCache.version + liveEventProducts.version;
    if (currentVersion != version) {
        version = currentVersion;
        UpdateAllProducts(gameConfig, dynamicProductsCache, liveEventProducts);
    }
}

void AllProductsCache::UpdateAllProducts(const GameConfig& gameConfig,
                                         const VersionedCache<Product>& dynamicProductsCache,
                                         const VersionedCache<Product>& liveEventProducts) {
    allProductsCache.clear();
    for (const auto& [productId, product] : gameConfig.products) {
        if (product != nullptr) {
            allProductsCache.push_back(product);
        }
    }
    for (const VersionedCache<Product>* cache : {&dynamicProductsCache, &liveEventProducts}) {
        for (const auto& [productId, product] : cache->data()) {
            allProductsCache.push_back(product);
        }
    }
}

}  // namespace grix
