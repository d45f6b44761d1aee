/*
 * Builds one text table of products, with price, value and the ratio between them, and can write
 * it to disk. GetProductValues runs AppendProduct over the configured products first, then over
 * the dynamic offers, which it turns into products on the way. AppendProduct adds one line for
 * each content tier to the shared string, and OutputProductValues saves the finished string. The
 * text has no heading line, so a reader must know the column order from the format call.
 */
#include "features/store/logic/ProductValuesPrinter.h"

#include <fmt/format.h>

#include "base/Numbers.h"
#include "base/Strings.h"
#include "content/GameConfig.h"
#include "content/loot/Reward.h"
#include "content/store/Cost.h"
#include "content/store/Product.h"
#include "content/store/ProductCost.h"
#include "core/files/ZTFileUtil.h"
#include "messages/state/ProductsPlayerStateDto.h"
#include "progress/events/LiveEventProductsProgressionData.h"

namespace grix::ProductValuesPrinter {
namespace {

constexpr const char* kFolder = "tools_output";
constexpr const char* kFile = "tools_output/products.csv";

// Takes a fraction, not a percentage: 0.125 gives "12.5%" and 4 gives "400%".
std::string Percent(double fraction) {
    return FormatNumber(fraction * 100, "0.#") + "%";
}

void AppendProduct(std::string& text, const Product& product, const GameConfig& gameConfig) {
    const std::vector<ProductContentTier>& tiers = product.content.contentTiers;
    for (size_t index = 0; index < tiers.size(); ++index) {
        const ProductContentTier& tier = tiers[index];
        const ProductCost* smallest = tier.GetCostForSmallestAmount();
        // A tier without a cost counts as price 0 and is therefore listed as "FREE".
        const double price = smallest != nullptr ? smallest->GetCost(0, 1).GetValue() : 0;
        const double value = tier.GetValue(gameConfig, nullptr);

        std::string ratio;
        // Testing the price first keeps the division below from ever running on zero. A price of 5
        // with a value of 20 gives "400%"; a value of 0 leaves the column blank.
        if (price <= 0) {
            ratio = "FREE";
        } else if (value > 0) {
            ratio = Percent(value / price);
        }
        const std::string valueDisplay = tier.valueDisplay >= 1 ? std::to_string(tier.valueDisplay) : "";
        std::string upgradeChance;
        if (tier.reward != nullptr && tier.reward->chestReward && tier.reward->chestReward->upgradeChance > 0) {
            upgradeChance = Percent(tier.reward->chestReward->upgradeChance);
        }
        text +=
            fmt::format("{}\t{}\t${}\t${}\t{}\t{}\t{}\t{}\n", product.productId, index, FormatNumber(price, "0.###"),
                        FormatNumber(value, "0.###"), ratio, valueDisplay, Join(tier.tags, ", "), upgradeChance);
    }
}

}  // namespace

std::string GetProductValues(const std::vector<DynamicProductDto>& dynamicProducts, const GameConfig& gameConfig) {
    std::string text;
    for (const auto& [productId, product] : gameConfig.products) {
        AppendProduct(text, *product, gameConfig);
    }
    for (const DynamicProductDto& offer : dynamicProducts) {
        const std::shared_ptr<Product> product = LiveEventProductsProgressionData::GetProduct(
            offer.productId, offer.product, gameConfig, ProductType::Product, offer.uniqueOfferId,
            offer.trackingOfferId);
        // An offer that yields no product is left out of the table without a message.
        if (product != nullptr) {
            AppendProduct(text, *product, gameConfig);
        }
    }
    return text;
}

void OutputProductValues(const std::vector<DynamicProductDto>& dynamicProducts, const GameConfig& gameConfig) {
    ZTFileUtil::CreateDirectoryIfNotExists(kFolder);
    ZTFileUtil::WriteAllBytes(kFile, GetProductValues(dynamicProducts, gameConfig));
}

}  // namespace grix::ProductValuesPrinter
