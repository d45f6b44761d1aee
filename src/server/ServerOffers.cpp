// The offers that this back end makes for a player on its own, authored here.

#include "server/ServerOffers.h"

#include <algorithm>

#include "content/GameConfig.h"
#include "content/parser/ProductReaders.h"
#include "content/store/Product.h"
#include "messages/channels/UserChannelEvents.h"
#include "messages/config/StoreConfigDto.h"
#include "messages/state/PlayerStateDto.h"
#include "messages/state/ProductsPlayerStateDto.h"
#include "messages/state/ProgressPlayerStateDto.h"
#include "server/GameEventHandlers.h"
#include "server/ServerChannels.h"

namespace grix::ServerOffers {

namespace {

constexpr int64_t kHourMs = 60LL * 60 * 1000;

RewardConfigDto Items(std::initializer_list<std::pair<const char*, int>> items) {
    RewardConfigDto reward;
    for (const auto& [itemId, amount] : items) {
        reward.items.insert_or_assign(itemId, LootItemDto{.min = amount});
    }
    return reward;
}

}  // namespace

DynamicProductDto FirstDefeatOffer(int64_t nowMs) {
    ProductConfigDto product;
    product.name = std::string("term:products/") + kFirstDefeatOffer;
    product.type = "MilestoneOffer";
    // It pops up as soon as the player is back on the map, with no milestone of the client's to wait for.
    product.triggerType = "Instant";
    product.purchaseCooldown = CooldownConfigDto{.maxActivations = 1};
    product.availableDuration = DurationDto{.hours = kFirstDefeatOfferHours};
    product.activeTimeSlot = TimeSlotConfigDto{.start = std::to_string(nowMs),
                                               .end = std::to_string(nowMs + kFirstDefeatOfferWaitHours * kHourMs)};
    ProductContentConfigDto& tier = product.contentTiers.emplace_back();
    tier.cost = ProductCostConfigDto{.costs = {{"currency_diamonds", 60}}};
    tier.reward = Items({{"summon_shard_bear", 15}, {"currency_gold", 3000}});
    tier.valueDisplay = 2;
    tier.presentations = {
        {.productPlacementId = "placement_offer_popup",
         .productVisualizationId = "viz_offer_first_defeat",
         .priority = 20},
        {.productPlacementId = "placement_store_offers",
         .productVisualizationId = "viz_offer_first_defeat_store",
         .priority = 9},
    };
    return DynamicProductDto{.productId = kFirstDefeatOffer,
                             .trackingOfferId = kFirstDefeatOffer,
                             .uniqueOfferId = std::string(kFirstDefeatOffer) + "_" + std::to_string(nowMs),
                             .product = std::move(product)};
}

void OnDefeat(GameEventContext& context) {
    ProductsPlayerStateDto& products = *context.player.hero->products;
    // Its state, kept once it is made, says that the player has had it: it comes once, whatever became of it.
    if (std::ranges::find(products.products, kFirstDefeatOffer, &ProductPlayerStateDto::productId) !=
        products.products.end()) {
        return;
    }
    products.products.push_back(ProductPlayerStateDto{.productId = kFirstDefeatOffer});
    std::erase_if(products.dynamicProducts,
                  [](const DynamicProductDto& offer) { return offer.productId == kFirstDefeatOffer; });
    products.dynamicProducts.push_back(FirstDefeatOffer(context.nowMs));
    context.channels.Push(ServerChannels::UserChannel(context.userId), "NewOfferAvailable",
                          ToJson(NewOfferAvailableChannelEventDto{.productIds = {kFirstDefeatOffer}}), context.nowMs);
}

std::shared_ptr<const Product> FindOffer(const GameEventContext& context, const std::string& productId) {
    if (context.content == nullptr || !context.player.hero || !context.player.hero->products) {
        return nullptr;
    }
    const std::vector<DynamicProductDto>& offers = context.player.hero->products->dynamicProducts;
    const auto offer = std::ranges::find(offers, productId, &DynamicProductDto::productId);
    if (offer == offers.end() || !offer->product) {
        return nullptr;
    }
    std::shared_ptr<Product> product =
        GameConfigParser::ParseProduct(productId, *offer->product, *context.content, ProductType::MilestoneOffer);
    if (product == nullptr) {
        return nullptr;
    }
    product->fromClientGameConfig = false;
    product->InitModel(*context.content);
    return product;
}

}  // namespace grix::ServerOffers
