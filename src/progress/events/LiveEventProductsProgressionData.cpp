#include "progress/events/LiveEventProductsProgressionData.h"

#include "base/Archive.h"
#include "content/parser/ProductReaders.h"
#include "core/logging/GrixLogger.h"
#include "progress/ParameterUtil.h"
#include "progress/events/LiveEventProgressionData.h"

namespace grix {

void LiveEventProducts::Add(const std::shared_ptr<const Product>& product) {
    products.Remove(product->productId);
    products.Add(product->productId, product);
}

void LiveEventProducts::Clear() {
    for (const auto& [id, product] : products.data()) {
        product->SetLiveEvent({});
    }
    products.Clear();
}

void LiveEventProductsProgressionData::Describe(Archive& archive) {
    archive.Field("dynamicProducts", configs);
    GRIX_FIELDS(archive, states);
}

void LiveEventProductsProgressionData::InitModel(const std::shared_ptr<LiveEventProgressionData>& liveEvent,
                                                 const GameConfig& gameConfig, LiveEventProducts& shared) {
    liveEventProducts = &shared;
    for (const DynamicProductDto& config : configs) {
        AddProductConfig(liveEvent,
                         GetProduct(config.productId, config.product, gameConfig, ProductType::MilestoneOffer,
                                    config.uniqueOfferId, config.trackingOfferId));
    }
}

std::shared_ptr<Product> LiveEventProductsProgressionData::GetProduct(
    const std::string& productId, const std::optional<ProductConfigDto>& productDto, const GameConfig& gameConfig,
    ProductType defaultProductType, const std::string& uniqueOfferId, const std::string& trackingOfferId) {
    if (!productDto) {
        return nullptr;
    }
    std::shared_ptr<Product> product =
        GameConfigParser::ParseProduct(productId, *productDto, gameConfig, defaultProductType);
    if (product == nullptr) {
        return nullptr;
    }
    product->fromClientGameConfig = false;
    product->uniqueOfferId = uniqueOfferId;
    product->trackingOfferId = trackingOfferId;
    product->InitModel(gameConfig);
    return product;
}

bool LiveEventProductsProgressionData::AddProductConfig(const std::shared_ptr<LiveEventProgressionData>& liveEvent,
                                                        const std::shared_ptr<Product>& product) {
    if (product == nullptr || liveEventProducts == nullptr) {
        return false;
    }
    liveEventProducts->Remove(product->productId);
    if (product->type == ProductType::Unknown) {
        return false;
    }
    product->SetLiveEvent(liveEvent);
    liveEventProducts->Add(product);
    return true;
}

void LiveEventProductsProgressionData::RemoveAllProducts() {
    if (liveEventProducts != nullptr) {
        for (const DynamicProductDto& config : configs) {
            liveEventProducts->Remove(config.productId);
        }
    }
    configs.clear();
    states.clear();
}

std::vector<std::shared_ptr<const Product>> LiveEventProductsProgressionData::GetProducts(std::string_view tag,
                                                                                          int heroLevel) const {
    std::vector<std::shared_ptr<const Product>> found;
    if (liveEventProducts == nullptr) {
        return found;
    }
    for (const DynamicProductDto& config : configs) {
        std::shared_ptr<const Product> product = liveEventProducts->GetProduct(config.productId);
        if (product != nullptr && product->HasTag(tag, heroLevel)) {
            found.push_back(std::move(product));
        }
    }
    return found;
}

bool LiveEventProductsConfig::InitModel(const LiveEventProgressionData& liveEvent, int heroLevel) {
    tradeInProducts.clear();
    upgradingProducts.clear();
    if (!liveEvent.products) {
        return true;
    }

    if (ParameterUtil::GetBoolParameter(liveEvent.parameters, "event_trade_in", false) ||
        ParameterUtil::GetBoolParameter(liveEvent.parameters, "festival_event", false)) {
        tradeInProducts = liveEvent.products->GetProducts(tradeInProductTag, heroLevel);
        if (tradeInProducts.empty()) {
            GrixLogger::LogError(
                "No trade in products in live event \"{}\" (has parameter event_trade_in = true or festival_event = "
                "true)",
                liveEvent.liveEventConfigId);
        }
    }
    upgradingProducts = liveEvent.products->GetProducts(upgradeProductTag, heroLevel);

    if (upgradingProducts.empty() && !tradeInProducts.empty()) {
        const auto price = [heroLevel](const std::shared_ptr<const Product>& product) {
            const ProductCost* cost = product->GetProductCost(heroLevel);
            return cost != nullptr && !cost->items.empty() ? cost->items.front().amount : 0;
        };
        std::ranges::stable_sort(tradeInProducts, {}, price);
    }
    return true;
}

int LiveEventProductsConfig::GetUpgradingProductIndex(const Product& product) const {
    for (size_t i = 0; i < upgradingProducts.size(); ++i) {
        if (upgradingProducts[i].get() == &product) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int ProductExtension::GetChestLevel(const Product& product) {
    const std::shared_ptr<LiveEventProgressionData> liveEvent = product.liveEvent.lock();
    if (liveEvent == nullptr || !liveEvent->productsConfig) {
        return -1;
    }
    return liveEvent->productsConfig->GetUpgradingProductIndex(product);
}

}  // namespace grix
