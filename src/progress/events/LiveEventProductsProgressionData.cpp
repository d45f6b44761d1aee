/*
 * Turns the product descriptions that a live event carries into store products, and works out what
 * left-over currency would buy. LiveEventProductsProgressionData builds the products and puts them
 * in the shared LiveEventProducts list; LiveEventProductsConfig then picks from that list, by tag,
 * the trade-in products and the chain of chests. The event's products must therefore be
 * initialised before its config, or both picks come out empty. GetTradeInOffer only counts on
 * paper: it takes the player's holdings, tallies purchases, and sums up their cost and results
 * without buying anything.
 */
#include "progress/events/LiveEventProductsProgressionData.h"

#include <algorithm>

#include "base/Archive.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Loot.h"
#include "content/loot/Reward.h"
#include "content/parser/ProductReaders.h"
#include "core/logging/GrixLogger.h"
#include "progress/LockProgression.h"
#include "progress/ParameterUtil.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/MetaEvent.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/store/StoreProgressionData.h"

namespace grix {

void LiveEventProducts::Add(const std::shared_ptr<const Product>& product) {
    products.Remove(product->productId);
    products.Add(product->productId, product);
}

void LiveEventProducts::Clear() {
    for (const auto& [id, product] : products.data()) {
        // Others may still hold these products through their shared pointers, for instance a
        // LiveEventProductsConfig, so each is unlinked before the list lets go of it.
        product->SetLiveEvent({});
    }
    products.Clear();
}

void LiveEventProductsProgressionData::Describe(Archive& archive) {
    // The saved name differs from the member's and has to stay, or older saves lose their
    // products. The pointer to the shared list is not saved, so InitModel has to bind it again
    // after loading.
    archive.Field("dynamicProducts", configs);
    GRIX_FIELDS(archive, states);
}

void LiveEventProductsProgressionData::InitModel(const std::shared_ptr<LiveEventProgressionData>& liveEvent,
                                                 const GameConfig& gameConfig, LiveEventProducts& shared) {
    // Has to be set before the loop, because AddProductConfig refuses everything while there is no
    // shared list. The pointer is kept for later lookups, so the list must outlive this object.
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
        // AddProductConfig takes this null and skips the entry, so one missing description does
        // not stop the others.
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
    // Done before the type check, so that a new description of unknown type also withdraws an
    // earlier product of the same id.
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
        // The ids come from configs, so the shared list has to be cleaned before configs is
        // cleared.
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
        // Entries that were never accepted, such as those of unknown type, are not in the shared
        // list and are passed over here.
        std::shared_ptr<const Product> product = liveEventProducts->GetProduct(config.productId);
        if (product != nullptr && product->HasTag(tag, heroLevel)) {
            found.push_back(std::move(product));
        }
    }
    return found;
}

// Tags and prices are looked up for the given hero level, so the lists hold for that level and
// have to be built again for another. Both are cleared first, which makes repeated calls harmless
// and leaves them empty for an event without products.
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

    // Without a chain, the order here is the order in which GetTradeInOffer spends, cheapest
    // first. With 100 to spend and prices of 50 and 30, the product at 30 is bought three times
    // and the remaining 10 buys nothing more. Equal prices keep the server's order, and products
    // without a price come first.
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
        // Compares addresses, not ids: a product built anew under the same id is not found until
        // InitModel has filled the list again.
        if (upgradingProducts[i].get() == &product) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

namespace {

/// The amount of the product's first cost item; 0 without a price.
int PriceOf(const Product& product, int heroLevel) {
    const ProductCost* cost = product.GetProductCost(heroLevel);
    return cost != nullptr && !cost->items.empty() ? cost->items.front().amount : 0;
}

const ItemConfig* CurrencyOf(const Product& product, int heroLevel) {
    const ProductCost* cost = product.GetProductCost(heroLevel);
    return cost != nullptr && !cost->items.empty() ? cost->items.front().item : nullptr;
}

/// Buys each product that costs the item as often as what is left allows. A free product is left out: nothing would
/// ever stop buying it.
void BuyAsOftenAsPossible(const std::vector<std::shared_ptr<const Product>>& candidates, const ItemConfig* currency,
                          int holdings, int& spent, int heroLevel, std::vector<std::shared_ptr<const Product>>& bought,
                          std::vector<int>& counts) {
    for (const std::shared_ptr<const Product>& product : candidates) {
        const int price = PriceOf(*product, heroLevel);
        // Item configs are compared by address. What earlier candidates spent is already in spent,
        // so a later one gets just the rest.
        if (currency == nullptr || CurrencyOf(*product, heroLevel) != currency || price <= 0 ||
            holdings - spent < price) {
            continue;
        }
        bought.push_back(product);
        counts.push_back(0);
        while (holdings - spent >= price) {
            ++counts.back();
            spent += price;
        }
    }
}

}  // namespace

// Shared pointers compare by address, so offers made before and after the products were rebuilt
// differ. The secondary side is not compared.
bool TradeInOffer::IsSame(const TradeInOffer& other) const {
    return products == other.products && productPurchases == other.productPurchases;
}

// Adds to whatever input and guaranteedResults already hold, so callers pass empty ones for a new
// offer. The currency is taken from the first product and later prices are simply added, hence all
// products of one call should cost the same item. Two at 10 and two at 30 give an input of 80.
void TradeInOffer::PopulateInputAndResults(const std::vector<std::shared_ptr<const Product>>& products,
                                           const std::vector<int>& productPurchases, int heroLevel,
                                           std::optional<ItemAmountConfig>& input,
                                           std::vector<ItemAmountConfig>& guaranteedResults) {
    for (size_t i = 0; i < products.size() && i < productPurchases.size(); ++i) {
        const Product& product = *products[i];
        const int count = productPurchases[i];
        if (!input) {
            input = ItemAmountConfig(CurrencyOf(product, heroLevel), PriceOf(product, heroLevel) * count);
        } else {
            input->amount += PriceOf(product, heroLevel) * count;
        }

        const std::shared_ptr<const Reward> reward = product.GetReward(heroLevel);
        if (reward == nullptr) {
            continue;
        }
        for (const auto& [itemId, lootItem] : reward->GetItems()) {
            if (lootItem.min != lootItem.max) {
                GrixLogger::LogError("loot in trade in offer has random amount, not supported?");
            }
            // Results are merged by item id, so that each item shows up once. A product bought
            // twice that gives 5, and another bought once that gives 3 of the same item, make a
            // single entry of 13.
            const auto found = std::ranges::find_if(guaranteedResults, [&](const ItemAmountConfig& result) {
                return result.item != nullptr && result.item->id == itemId;
            });
            if (found != guaranteedResults.end()) {
                found->amount += lootItem.min * count;
            } else {
                guaranteedResults.emplace_back(lootItem.item, lootItem.min * count);
            }
        }
    }
}

std::shared_ptr<const Product> LiveEventProductsConfig::GetCurrentMainChestProduct(
    const UserProgressionData& root, const LiveEventProgressionData& liveEvent) const {
    // Walks from the dearest chest down, so the first one that is unlocked and in stock is the
    // best.
    for (auto product = upgradingProducts.rbegin(); product != upgradingProducts.rend(); ++product) {
        if (LockProgression::IsUnlocked(root, (*product)->availabilityLock, &liveEvent, false) &&
            !root.store.OutOfStock(*product)) {
            return *product;
        }
    }
    return nullptr;
}

std::optional<TradeInOffer> LiveEventProductsConfig::GetTradeInOffer(const UserProgressionData& root,
                                                                     const LiveEventProgressionData& mainEvent) const {
    const int heroLevel = root.hero.level;
    const ItemConfig* currency = mainEvent.metaEvent != nullptr ? mainEvent.metaEvent->currencyItem : nullptr;
    const int holdings = currency != nullptr ? root.items.GetAmountOf(currency) : 0;
    int spent = 0;
    TradeInOffer offer;

    // The chain of chests: each is bought as long as it is in stock, then the next one up; the last one as long as
    // the currency lasts.
    const bool hasChain = std::ranges::any_of(tradeInProducts, [this](const auto& product) {
        return std::ranges::find(upgradingProducts, product) != upgradingProducts.end();
    });
    std::shared_ptr<const Product> current = hasChain ? GetCurrentMainChestProduct(root, mainEvent) : nullptr;
    if (current != nullptr && holdings >= PriceOf(*current, heroLevel)) {
        const int last = static_cast<int>(upgradingProducts.size()) - 1;
        // Never -1, since current was taken from upgradingProducts itself.
        int index = GetUpgradingProductIndex(*current);
        int passes = 0;
        while (true) {
            const int price = PriceOf(*current, heroLevel);
            // A free last chest would be bought for ever.
            if (price <= 0 && index == last) {
                break;
            }
            // Repeated purchases of one chest are gathered in a single entry, and passes starts
            // again with each new chest.
            if (offer.products.empty() || offer.products.back() != current) {
                offer.products.push_back(current);
                offer.productPurchases.push_back(0);
                passes = 0;
            }
            ++offer.productPurchases.back();
            ++passes;
            // The store's count does not change while the offer is tallied, so passes is held
            // against the stock left at the start. Take 100 to spend, a first chest at 10 with 2
            // in stock and a last one at 30: two of the first cost 20, then two of the last cost
            // 60, and the 20 left over ends the loop.
            const int stock =
                std::max(0, current->purchaseCooldown.maxActivations - root.store.GetNumActivations(current));
            if (passes >= stock) {
                // On the last chest the index stays where it is, so its stock does not limit the
                // tally.
                index = std::min(index + 1, last);
            }
            spent += price;
            current = upgradingProducts[index];
            if (holdings - spent < PriceOf(*current, heroLevel)) {
                break;
            }
        }
    }

    std::vector<std::shared_ptr<const Product>> others;
    std::ranges::copy_if(tradeInProducts, std::back_inserter(others), [this](const auto& product) {
        return std::ranges::find(upgradingProducts, product) == upgradingProducts.end();
    });
    // Continues with the same spent, so these products compete for what the chain left over.
    BuyAsOftenAsPossible(others, currency, holdings, spent, heroLevel, offer.products, offer.productPurchases);
    if (mainEvent.festival) {
        const ItemConfig* playPass = mainEvent.festival->playPassItem;
        // Play passes are a currency of their own and need their own tally. Chain products are not
        // excluded here; the currency check sorts out what does not cost passes.
        int spentPasses = 0;
        BuyAsOftenAsPossible(tradeInProducts, playPass, playPass != nullptr ? root.items.GetAmountOf(playPass) : 0,
                             spentPasses, heroLevel, offer.secondaryProducts, offer.secondaryProductPurchases);
    }

    TradeInOffer::PopulateInputAndResults(offer.products, offer.productPurchases, heroLevel, offer.input,
                                          offer.guaranteedResults);
    TradeInOffer::PopulateInputAndResults(offer.secondaryProducts, offer.secondaryProductPurchases, heroLevel,
                                          offer.secondaryInput, offer.secondaryGuaranteedResults);
    if (offer.products.empty() && offer.secondaryProducts.empty()) {
        return std::nullopt;
    }
    return offer;
}

int ProductExtension::GetChestLevel(const Product& product) {
    // The product's link to its event is weak, so an event that is gone gives -1, the same as a
    // product outside the chain.
    const std::shared_ptr<LiveEventProgressionData> liveEvent = product.liveEvent.lock();
    if (liveEvent == nullptr || !liveEvent->productsConfig) {
        return -1;
    }
    return liveEvent->productsConfig->GetUpgradingProductIndex(product);
}

}  // namespace grix
