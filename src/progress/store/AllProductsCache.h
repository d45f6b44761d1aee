#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "progress/store/VersionedCache.h"

namespace grix {

class GameConfig;
struct Product;

/// The content's products, then the dynamic ones, then those of the live events, rebuilt only when one of the two
/// caches has changed. Owned by the store record, which clears it when the content changes.
class AllProductsCache {
public:
    const std::vector<std::shared_ptr<const Product>>& GetAllProducts(
        const GameConfig& gameConfig, const VersionedCache<Product>& dynamicProductsCache,
        const VersionedCache<Product>& liveEventProducts);
    void Clear() { *this = {}; }

private:
    void UpdateCache(const GameConfig& gameConfig, const VersionedCache<Product>& dynamicProductsCache,
                     const VersionedCache<Product>& liveEventProducts);
    void UpdateAllProducts(const GameConfig& gameConfig, const VersionedCache<Product>& dynamicProductsCache,
                           const VersionedCache<Product>& liveEventProducts);

    std::vector<std::shared_ptr<const Product>> allProductsCache;
    /// The sum of the two caches' versions that the list was built from.
    int64_t version = -1;
};

}  // namespace grix
