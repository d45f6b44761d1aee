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

// 3600000 milliseconds, held in 64 bits because it is combined with times since 1970, which do not
// fit in 32.
constexpr int64_t kHourMs = 60LL * 60 * 1000;
constexpr int64_t kWeekMs = 7 * 24 * kHourMs;
/// A Monday, 1 January 2024 at midnight UTC, where the weeks of the weekly offer are counted from.
constexpr int64_t kFirstMondayMs = 1704067200000LL;

/// The number of the week that holds that time, counted from the first Monday.
int64_t WeekOf(int64_t nowMs) {
    const int64_t since = nowMs - kFirstMondayMs;
    // Division in C++ rounds towards zero, so times before the first Monday need their own formula
    // to round down. One millisecond before it gives -1, and so does exactly one week before. With
    // a plain division, the week before would share number 0 with the first week.
    return since >= 0 ? since / kWeekMs : -((kWeekMs - 1 - since) / kWeekMs);
}

// Week 0 gives "product_offer_weekly_0". RefreshWeeklyOffer compares this text with the offer a
// player holds, so a change of its form would replace every held offer and let it be bought again
// in the same week.
std::string WeeklyOfferId(int64_t week) {
    return std::string(kWeeklyOffer) + "_" + std::to_string(week);
}

// Only the minimum of each item is set here, and the other fields keep their defaults. If an id is
// listed twice, the last amount stands.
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
    // Two separate limits apply: this one-hour duration, and the slot below, which spans 168 hours
    // or 604800000 milliseconds from the moment the offer is made.
    product.availableDuration = DurationDto{.hours = kFirstDefeatOfferHours};
    product.activeTimeSlot = TimeSlotConfigDto{.start = std::to_string(nowMs),
                                               .end = std::to_string(nowMs + kFirstDefeatOfferWaitHours * kHourMs)};
    // The reference leads into the product's list of tiers, so no further tier may be added while
    // it is in use, and the product is moved only after the last write.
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
    // The product id is the same for every player and is what the lookups here go by. The unique
    // id adds the time of making, which tells one instance from another.
    return DynamicProductDto{.productId = kFirstDefeatOffer,
                             .trackingOfferId = kFirstDefeatOffer,
                             .uniqueOfferId = std::string(kFirstDefeatOffer) + "_" + std::to_string(nowMs),
                             .product = std::move(product)};
}

DynamicProductDto WeeklyOffer(int64_t nowMs) {
    const int64_t week = WeekOf(nowMs);
    // The start comes from the week's number and not from the time passed in, so every call within
    // a week describes the same offer. For 1704240000000, two days after the first Monday, the
    // week is 0 and the slot runs from 1704067200000 to 1704672000000.
    const int64_t startsOn = kFirstMondayMs + week * kWeekMs;
    ProductConfigDto product;
    product.name = std::string("term:products/") + kWeeklyOffer;
    product.type = "MilestoneOffer";
    // The store's timed popup brings it, as a milestone offer that no milestone has triggered.
    product.triggerType = "Milestone";
    product.purchaseCooldown = CooldownConfigDto{.maxActivations = 1};
    product.activeTimeSlot =
        TimeSlotConfigDto{.start = std::to_string(startsOn), .end = std::to_string(startsOn + kWeekMs)};
    ProductContentConfigDto& tier = product.contentTiers.emplace_back();
    tier.cost = ProductCostConfigDto{.costs = {{"currency_diamonds", 200}}};
    tier.reward = Items({{"currency_gold", 10000}, {"summon_shard_dwarf", 20}, {"item_ability_dust_rare", 20}});
    tier.presentations = {
        {.productPlacementId = "placement_store_offers",
         .productVisualizationId = "viz_offer_weekly_store",
         .priority = 9},
        {.productPlacementId = "placement_offer_popup", .productVisualizationId = "viz_offer_weekly", .priority = 3},
    };
    return DynamicProductDto{.productId = kWeeklyOffer,
                             .trackingOfferId = kWeeklyOffer,
                             .uniqueOfferId = WeeklyOfferId(week),
                             .product = std::move(product)};
}

// The player's hero and its products must be present. The return value tells the caller whether
// the player's state has changed.
bool RefreshWeeklyOffer(PlayerStateDto& player, int64_t nowMs) {
    ProductsPlayerStateDto& products = *player.hero->products;
    const std::string thisWeek = WeeklyOfferId(WeekOf(nowMs));
    const auto held = std::ranges::find(products.dynamicProducts, kWeeklyOffer, &DynamicProductDto::productId);
    // The product id is the same each week, so only the unique id shows whether the held offer is
    // this week's. If it is, its state stays as it is, with any purchase in it.
    if (held != products.dynamicProducts.end() && held->uniqueOfferId == thisWeek) {
        return false;
    }
    // All weekly offers are removed and not just the one found, so the player holds exactly one
    // after the push.
    std::erase_if(products.dynamicProducts,
                  [](const DynamicProductDto& offer) { return offer.productId == kWeeklyOffer; });
    products.dynamicProducts.push_back(WeeklyOffer(nowMs));
    // A state without a purchase or an unlock, which the device takes in place of the week before's.
    const auto stored = std::ranges::find(products.products, kWeeklyOffer, &ProductPlayerStateDto::productId);
    if (stored != products.products.end()) {
        *stored = ProductPlayerStateDto{.productId = kWeeklyOffer};
    } else {
        products.products.push_back(ProductPlayerStateDto{.productId = kWeeklyOffer});
    }
    return true;
}

bool IsOwnOffer(const std::string& productId) {
    // An offer that is added to this namespace has to be named here too, or it will not count as
    // the back end's own.
    return productId == kFirstDefeatOffer || productId == kWeeklyOffer;
}

void OnDefeat(GameEventContext& context) {
    ProductsPlayerStateDto& products = *context.player.hero->products;
    // Its state, kept once it is made, says that the player has had it: it comes once, whatever became of it.
    if (std::ranges::find(products.products, kFirstDefeatOffer, &ProductPlayerStateDto::productId) !=
        products.products.end()) {
        return;
    }
    products.products.push_back(ProductPlayerStateDto{.productId = kFirstDefeatOffer});
    // An offer of this id may still be in the list without a state. Removing it first keeps the
    // new one single.
    std::erase_if(products.dynamicProducts,
                  [](const DynamicProductDto& offer) { return offer.productId == kFirstDefeatOffer; });
    products.dynamicProducts.push_back(FirstDefeatOffer(context.nowMs));
    // The message carries only the id, so it goes out after the offer is in the player's state,
    // where the id can be looked up.
    context.channels.Push(ServerChannels::UserChannel(context.userId), "NewOfferAvailable",
                          ToJson(NewOfferAvailableChannelEventDto{.productIds = {kFirstDefeatOffer}}), context.nowMs);
}

std::shared_ptr<const Product> FindOffer(const GameEventContext& context, const std::string& productId) {
    if (context.content == nullptr || !context.player.hero || !context.player.hero->products) {
        return nullptr;
    }
    const std::vector<DynamicProductDto>& offers = context.player.hero->products->dynamicProducts;
    const auto offer = std::ranges::find(offers, productId, &DynamicProductDto::productId);
    // An entry without a description cannot be parsed and counts the same as no offer.
    if (offer == offers.end() || !offer->product) {
        return nullptr;
    }
    std::shared_ptr<Product> product =
        GameConfigParser::ParseProduct(productId, *offer->product, *context.content, ProductType::MilestoneOffer);
    if (product == nullptr) {
        return nullptr;
    }
    // The offer comes from the player's state and not from the client's config. The flag is set
    // before InitModel, so that it already holds while the model is set up.
    product->fromClientGameConfig = false;
    product->InitModel(*context.content);
    return product;
}

}  // namespace grix::ServerOffers
