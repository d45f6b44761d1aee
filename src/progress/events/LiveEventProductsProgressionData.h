#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/OrderedMap.h"
#include "content/items/ItemAmountConfig.h"
#include "content/store/Product.h"
#include "messages/state/ProductsPlayerStateDto.h"
#include "progress/store/ProductProgressionData.h"
#include "progress/store/VersionedCache.h"

namespace grix {

class GameConfig;
class UserProgressionData;
struct LiveEventProgressionData;
struct Product;

/// The products of every live event, by id, for the store. One per live events container; not saved.
struct LiveEventProducts {
    VersionedCache<Product> products;

    const OrderedMap<std::string, std::shared_ptr<const Product>>& configs() const { return products.data(); }
    /// Replaces one of the same id.
    void Add(const std::shared_ptr<const Product>& product);
    void Remove(std::string_view productId) { products.Remove(productId); }
    std::shared_ptr<const Product> GetProduct(std::string_view productId) const { return products.Get(productId); }
    /// Also unlinks the products from their events.
    void Clear();
    // The store marks new products; those of events count as seen.
    bool IsProductSeen(const Product&) const { return true; }
    void SetProductSeen(const Product&, bool) {}
};

/// A live event's own products, as the server described them, and the player's purchases of them. Saved inside the
/// event.
struct LiveEventProductsProgressionData {
    /// In the server's order. Saved as "dynamicProducts".
    std::vector<DynamicProductDto> configs;
    /// By product id.
    OrderedMap<std::string, ProductProgressionData> states;

    void Describe(Archive& archive);

    /// Builds each product and hands it to the shared list; a later one of the same id wins.
    void InitModel(const std::shared_ptr<LiveEventProgressionData>& liveEvent, const GameConfig& gameConfig,
                   LiveEventProducts& shared);
    /// A product that the server made. Null when the description is missing.
    static std::shared_ptr<Product> GetProduct(const std::string& productId,
                                               const std::optional<ProductConfigDto>& productDto,
                                               const GameConfig& gameConfig, ProductType defaultProductType,
                                               const std::string& uniqueOfferId, const std::string& trackingOfferId);
    /// False for a product of unknown type, which is not offered.
    bool AddProductConfig(const std::shared_ptr<LiveEventProgressionData>& liveEvent,
                          const std::shared_ptr<Product>& product);
    /// Takes the event's products out of the shared list, and forgets the purchases.
    void RemoveAllProducts();
    const ProductProgressionData* GetState(std::string_view productId) const { return states.Find(productId); }
    ProductProgressionData& GetOrAddState(std::string_view productId) { return states[productId]; }
    /// In the order of the descriptions.
    std::vector<std::shared_ptr<const Product>> GetProducts(std::string_view tag, int heroLevel) const;

private:
    LiveEventProducts* liveEventProducts = nullptr;
};

/// What trading in the left-over event currency, and a festival's play passes, would buy.
struct TradeInOffer {
    /// The currency that the products cost.
    std::optional<ItemAmountConfig> input;
    std::vector<ItemAmountConfig> guaranteedResults;
    std::vector<std::shared_ptr<const Product>> products;
    /// How many of each product.
    std::vector<int> productPurchases;
    /// The play passes that the secondary products cost.
    std::optional<ItemAmountConfig> secondaryInput;
    std::vector<ItemAmountConfig> secondaryGuaranteedResults;
    std::vector<std::shared_ptr<const Product>> secondaryProducts;
    std::vector<int> secondaryProductPurchases;

    /// The same primary products, the very objects, in the same numbers.
    bool IsSame(const TradeInOffer& other) const;
    /// What one side of an offer costs, in the first product's currency, and what it gives for sure.
    static void PopulateInputAndResults(const std::vector<std::shared_ptr<const Product>>& products,
                                        const std::vector<int>& productPurchases, int heroLevel,
                                        std::optional<ItemAmountConfig>& input,
                                        std::vector<ItemAmountConfig>& guaranteedResults);
};

/// Which of an event's products are for trading in left-over currency, and which form its chain of ever better
/// chests. Saved only to mark that the event has one.
struct LiveEventProductsConfig {
    static constexpr std::string_view tradeInProductTag = "TradeIn";
    static constexpr std::string_view upgradeProductTag = "UpgradingProduct";

    // Bound by InitModel.
    std::vector<std::shared_ptr<const Product>> tradeInProducts;
    /// Cheapest first.
    std::vector<std::shared_ptr<const Product>> upgradingProducts;

    void Describe(Archive&) {}

    /// Always true.
    bool InitModel(const LiveEventProgressionData& liveEvent, int heroLevel);
    bool HasTradeIn() const { return !tradeInProducts.empty(); }
    /// -1 for a product outside the chain.
    int GetUpgradingProductIndex(const Product& product) const;
    /// The best chest of the chain that is open to the player and in stock, or null.
    std::shared_ptr<const Product> GetCurrentMainChestProduct(const UserProgressionData& root,
                                                              const LiveEventProgressionData& liveEvent) const;
    /// What the player's left-over currency of the main event would buy; nothing when it buys nothing.
    std::optional<TradeInOffer> GetTradeInOffer(const UserProgressionData& root,
                                                const LiveEventProgressionData& mainEvent) const;
};

namespace ProductExtension {

/// The product's place among the upgrading products of its live event; -1 outside them.
int GetChestLevel(const Product& product);

}  // namespace ProductExtension

}  // namespace grix
