// The store: products of the content bought with in-game items or a watched advertisement, within their stock and
// locks, and offers unlocked. There is no real payment here: a product priced in real money is refused.

#include <algorithm>

#include <fmt/format.h>

#include "base/DateTime.h"
#include "base/Json.h"
#include "content/GameConfig.h"
#include "content/loot/Reward.h"
#include "content/schedules/CooldownConfig.h"
#include "content/store/Cost.h"
#include "content/store/Product.h"
#include "content/store/ProductContent.h"
#include "content/store/ProductCost.h"
#include "content/tuning/ServiceConfigs.h"
#include "messages/channels/UserChannelEvents.h"
#include "messages/config/GameConfigDto.h"
#include "messages/requests/events/AccountRequests.h"
#include "messages/requests/events/DeveloperRequests.h"
#include "messages/responses/DeveloperResponses.h"
#include "messages/responses/PvpResponses.h"
#include "messages/responses/StoreResponses.h"
#include "messages/state/PlayerStateDto.h"
#include "messages/state/ProgressPlayerStateDto.h"
#include "progress/cooldowns/GeneralCooldownData.h"
#include "progress/cooldowns/SchedulerAndCooldownManager.h"
#include "sdk/events/GameEvent.h"
#include "server/GameEventHandlers.h"
#include "server/PlayerChanges.h"
#include "server/ServerArena.h"
#include "server/ServerChannels.h"
#include "server/ServerCrusades.h"
#include "server/ServerGuilds.h"
#include "server/ServerLiveEvents.h"
#include "server/ServerOffers.h"
#include "server/ServerQuests.h"

namespace grix {
namespace {

/// The most of one product that one event may buy.
constexpr int kMostAtOnce = 100;

ProductPlayerStateDto& ProductState(GameEventContext& context, const std::string& productId) {
    auto& products = context.player.hero->products->products;
    const auto found = std::ranges::find(products, productId, &ProductPlayerStateDto::productId);
    if (found != products.end()) {
        return *found;
    }
    products.push_back(ProductPlayerStateDto{.productId = productId});
    return products.back();
}

CooldownState ToState(const std::optional<CooldownStateDto>& stored) {
    CooldownState state;
    if (stored) {
        std::optional<DateTime> last;
        if (!stored->lastActivatedOn.empty()) {
            last = DateTime::FromUnixMilliseconds(std::stoll(stored->lastActivatedOn));
        }
        state.Set(stored->numActivations, stored->numRestarts, last);
    }
    return state;
}

CooldownStateDto ToDto(const CooldownState& state) {
    return CooldownStateDto{
        .numActivations = state.numActivations,
        .numRestarts = state.numRestarts,
        .lastActivatedOn = state.lastActivatedOn ? std::to_string(state.lastActivatedOn->ToUnixMilliseconds()) : "",
    };
}

/// A product of the content or one of the player's offers, or the refusal.
std::optional<GameEventOutcome> FindProduct(const GameEventContext& context, const std::string& productId,
                                            std::shared_ptr<const Product>& product) {
    // An offer made for the player stands before the content's product of its id, as it does on the device.
    product = ServerOffers::FindOffer(context, productId);
    if (product == nullptr) {
        product = context.content->GetProduct(productId, false);
    }
    if (product == nullptr) {
        product = ServerLiveEvents::FindEventProduct(context.player, *context.content, productId, context.nowMs);
    }
    if (product == nullptr) {
        return GameEventRefusals::BadRequest(fmt::format("No product is called {}", productId));
    }
    if (const std::optional<std::string> unmet = PlayerChanges::UnmetLock(context, product->availabilityLock)) {
        return GameEventRefusals::Locked(fmt::format("{} is locked: {}", productId, *unmet));
    }
    return std::nullopt;
}

/// Whether the config prices the product in real money: its tier names a store product, or a store lists it. The
/// content keeps that only for the store that it was read for, and a tier without an in-game price is otherwise free.
bool SoldForRealMoney(const GameEventContext& context, const Product& product, int heroLevel) {
    if (!context.config->store) {
        return false;
    }
    const StoreConfigDto& store = *context.config->store;
    if (const ProductConfigDto* found = store.products.Find(product.productId)) {
        const std::vector<ProductContentConfigDto>& tiers = found->contentTiers;
        const int tier = product.GetRewardTier(heroLevel);
        if (tier >= 0 && tier < std::ssize(tiers) && !tiers[static_cast<size_t>(tier)].realMoneyProductId.empty()) {
            return true;
        }
    }
    for (const auto& [storeName, apps] : store.appRealMoneyProducts) {
        for (const auto& [appId, products] : apps) {
            if (products.contains(product.productId)) {
                return true;
            }
        }
    }
    return false;
}

/// An offer sells only in its time: the slot that the content gives it, and, for one that runs for a while once it is
/// unlocked, that while since the player's unlock.
std::optional<GameEventOutcome> RefuseOutsideItsTime(const GameEventContext& context, const Product& product) {
    const DateTime now = DateTime::FromUnixMilliseconds(context.nowMs);
    if (product.activeTimeSlot && !product.activeTimeSlot->InSlot(now)) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("{} is not on sale at this time", product.productId));
    }
    // Content without a duration reads as a duration of zero, which means no limit, as it does on the device.
    if (!product.HasAvailableDuration()) {
        return std::nullopt;
    }
    const auto& products = context.player.hero->products->products;
    const auto stored = std::ranges::find(products, product.productId, &ProductPlayerStateDto::productId);
    if (stored != products.end() && !stored->unlockedOn.empty() &&
        DateTime::FromUnixMilliseconds(std::stoll(stored->unlockedOn)) + *product.availableDuration <= now) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("{} has expired", product.productId));
    }
    return std::nullopt;
}

/// A purchase paid by an advertisement is one video watched: a single unit, counted against the ads' allowance of
/// views, which the client spends as the video rewards it. Without a view left, no video can have paid for it.
std::optional<GameEventOutcome> PayWithAd(GameEventContext& context, const Product& product, int amount) {
    if (amount != 1) {
        return GameEventRefusals::BadRequest(
            fmt::format("{} is paid by an advertisement, one at a time, not {} at once", product.productId, amount));
    }
    const AdsConfig* ads = context.content->adsConfig.get();
    GeneralCooldownData views;
    views.config = ads != nullptr ? ads->viewCooldown : std::nullopt;
    if (!views.config) {
        return GameEventOutcome::Refuse(
            GameEventHandlers::kNotServed,
            fmt::format("{} is paid by an advertisement, and the content has no ads", product.productId));
    }
    std::optional<AdsStateDto>& stored = context.player.hero->ads;
    if (!stored) {
        stored.emplace();
    }
    views.state = ToState(stored->viewCooldown);
    const DateTime now = DateTime::FromUnixMilliseconds(context.nowMs);
    if (!views.CanActivate(now)) {
        return GameEventOutcome::Refuse(
            GameEventHandlers::kNotAllowed,
            fmt::format("{} is paid by an advertisement, and no advertisement view is left", product.productId));
    }
    views.ActivateCooldown(now);
    stored->viewCooldown = ToDto(*views.state);
    return std::nullopt;
}

/// A product that costs nothing and has no stock in the content (a gift of gems for rating the game, a tutorial's
/// offer of dust) is handed out by its own popup, once: a client that asks for it again is asking for free items.
std::optional<GameEventOutcome> RefuseFreeBeyondItsRoad(const Product& product, const ProductCost* price,
                                                        const Cost& cost, int amount,
                                                        const ProductPlayerStateDto& stored) {
    const bool free = cost.IsFree() && (price == nullptr || !price->ad);
    const CooldownConfig& stock = product.purchaseCooldown;
    if (!free || stock.maxActivations > 0 || stock.IsUsingBufferedAttempts()) {
        return std::nullopt;
    }
    if (amount != 1 || stored.purchasedOnce) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("{} costs nothing and is given once", product.productId));
    }
    return std::nullopt;
}

/// A product whose stock lets no purchase through now, refused with what holds it back and until when: its cooldown
/// after a purchase, its slot's purchases all made, or a stock that never comes back.
std::optional<GameEventOutcome> RefuseSoldOut(const Product& product, const CooldownState& cooldown, DateTime now) {
    const CooldownConfig& config = product.purchaseCooldown;
    const SchedulerConfig* scheduler = product.scheduler.get();
    switch (SchedulerAndCooldownManager::CanActivateWithResult(&config, &cooldown, scheduler, now)) {
        case CanActivateResult::Ok:
            return std::nullopt;
        case CanActivateResult::IsOnCooldown: {
            const TimeSpan left =
                SchedulerAndCooldownManager::TimeUntilCooldownEnds(scheduler, &config, &cooldown, now).timeLeft;
            return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                            fmt::format("{} is on its cooldown after a purchase until {}",
                                                        product.productId, (now + left).ToIsoString()));
        }
        case CanActivateResult::HasMaxActivations:
            break;
    }
    if (scheduler == nullptr) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("{} is out of stock", product.productId));
    }
    const TimeSpan left = SchedulerTools::GetTimeToNextSlotStart(scheduler, now).timeLeft;
    return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                    fmt::format("{} is sold out for its time slot, {} a slot, and sells again from {}",
                                                product.productId, config.maxActivations, (now + left).ToIsoString()));
}

/// A bought restart of a location's raids: its count in the current window starts again, as the client's record does.
void RestartRaids(GameEventContext& context, const std::string& locationId) {
    auto& locations = context.player.hero->progress->locations;
    const auto found = std::ranges::find(locations, locationId, &LocationPlayerStateDto::locationId);
    if (found == locations.end()) {
        return;
    }
    for (EncounterPlayerStateDto& encounter : found->encounters) {
        if (encounter.raid) {
            encounter.raid->numRaids = 0;
            encounter.raid->numRestarts++;
        }
    }
}

GameEventOutcome Purchase(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<PurchaseProductRequestDto>(event.eventData.text);
    const PurchaseProductContextDto& purchase = request.purchaseContext;
    if (purchase.liveEventId) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotServed,
                                        "The local back end sells no live events' products yet");
    }
    const int amount = purchase.amount;
    if (amount < 1 || amount > kMostAtOnce) {
        return GameEventRefusals::BadRequest(fmt::format("{} of a product cannot be bought at once", amount));
    }
    std::shared_ptr<const Product> product;
    if (auto refusal = FindProduct(context, request.productId, product)) {
        return *refusal;
    }
    const int heroLevel = context.player.hero->level;
    const ProductCost* price = product->GetProductCost(heroLevel);
    if ((price != nullptr && !price->GetRealMoneyProductId().empty()) ||
        SoldForRealMoney(context, *product, heroLevel)) {
        return GameEventOutcome::Refuse(
            GameEventHandlers::kNotServed,
            fmt::format("{} is paid with real money, which the local back end does not take", product->productId));
    }
    if (auto refusal = RefuseOutsideItsTime(context, *product)) {
        return *refusal;
    }
    if (price != nullptr && price->ad) {
        if (auto refusal = PayWithAd(context, *product, amount)) {
            return *refusal;
        }
    }

    // The stock, in the slots of its schedule, as the client counts it.
    ProductPlayerStateDto& stored = ProductState(context, product->productId);
    CooldownState cooldown = ToState(stored.purchaseCooldown);
    const DateTime now = DateTime::FromUnixMilliseconds(context.nowMs);
    const SchedulerConfig* scheduler = product->scheduler.get();
    // A new slot of the schedule counts from nothing, as the device's product record counts it before each purchase.
    cooldown.ResetIfInNewSchedulerSlot(scheduler, now);
    const int bought =
        SchedulerAndCooldownManager::GetNumCurrentActivations(&cooldown, &product->purchaseCooldown, scheduler, now);
    for (int index = 0; index < amount; ++index) {
        if (auto refusal = RefuseSoldOut(*product, cooldown, now)) {
            return *refusal;
        }
        cooldown.Activate(now);
    }

    const Cost cost = product->GetCost(heroLevel, bought, amount);
    if (purchase.costs != cost.GetCostAsDictionary()) {
        return GameEventRefusals::BadRequest(fmt::format("{} costs {}, and the client paid {}", product->productId,
                                                         ToJson(cost.GetCostAsDictionary()), ToJson(purchase.costs)));
    }
    if (auto refusal = RefuseFreeBeyondItsRoad(*product, price, cost, amount, stored)) {
        return *refusal;
    }
    // A refresh of the arena's duels is charged only when it brings someone new.
    if (product == context.content->standardProducts.getNewPvpEncounters &&
        !ServerArena::BuyRefresh(*context.shared, *context.content, context.userId, context.player)) {
        return GameEventOutcome::Refuse(kNoNewPvpOpponents,
                                        "The arena holds no other opponent to offer now; the refresh is not charged");
    }
    std::vector<ItemAmountConfig> costs;
    for (const CostAmount& part : cost.GetCostAsList()) {
        costs.emplace_back(part.item, part.amount);
    }
    if (auto refusal = PlayerChanges::Take(*context.player.hero, costs, product->productId)) {
        return *refusal;
    }

    PurchaseProductResponseDto answer;
    answer.productId = product->productId;
    answer.serverEventTime = std::to_string(context.nowMs);
    if (const std::shared_ptr<const Reward> reward = product->GetReward(heroLevel)) {
        // Several chests bought at once are opened together, one after the other, with one summary.
        const bool multiChestOpening = amount > 1 && reward->GetChest() != nullptr;
        for (int index = 0; index < amount; ++index) {
            RewardResultDto result =
                PlayerChanges::Grant(context, *reward, PlayerChanges::SeedOf(event.eventId, std::to_string(index)));
            result.eventId = event.eventId;
            if (multiChestOpening) {
                result.properties.insert_or_assign("multiChestOpening", "true");
            }
            answer.rewardResults.push_back(std::move(result));
        }
    }
    ServerQuests::OnProductPurchased(context, *product, amount);
    ServerCrusades::OnProductPurchased(context, *product, amount);
    if (product == context.content->standardProducts.wardrobeSlotProduct) {
        for (int index = 0; index < amount; ++index) {
            PlayerChanges::AddWardrobeSlot(context);
        }
    }
    if (product == context.content->standardProducts.guildDonationProduct) {
        if (auto refusal = ServerGuilds::Donate(context, cost.GetAmount(context.content->standardItems.goldItem))) {
            return *refusal;
        }
    }
    if (const ProductContentTier* tier = product->GetContentTier(heroLevel)) {
        ServerGuilds::ShareBuffs(context, tier->buffs);
        PlayerChanges::AddBoughtBuffs(context, tier->buffs);
    }
    if (product == context.content->standardProducts.restartRaidProduct && purchase.locationId) {
        RestartRaids(context, *purchase.locationId);
    }
    stored.purchasedOnce = true;
    stored.purchaseCooldown = ToDto(cooldown);
    answer.purchaseCooldown = stored.purchaseCooldown;
    answer.loyalty = *context.player.hero->loyalty;
    return GameEventOutcome::Success(ToJson(answer));
}

/// The states of the products asked for, and of those among them that the back end offers this player: only the offer
/// that a developer's cheat made the player's active one, since the back end makes no offers of its own.
GameEventOutcome GetDynamicProducts(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<GetDynamicProductsRequestDto>(event.eventData.text);
    GetDynamicProductsResponseDto answer;
    const ProductsPlayerStateDto& held = *context.player.hero->products;
    for (const std::string& productId : request.dynamicProductIds) {
        const auto found = std::ranges::find(held.products, productId, &ProductPlayerStateDto::productId);
        if (found != held.products.end()) {
            answer.products.push_back(*found);
        }
        const auto offered = std::ranges::find(held.dynamicProducts, productId, &DynamicProductDto::productId);
        if (offered != held.dynamicProducts.end()) {
            answer.dynamicProducts.push_back(*offered);
        }
    }
    return GameEventOutcome::Success(ToJson(answer));
}

/// An offer of the content: a product that a trigger or a schedule makes for a player.
bool IsOffer(const ProductConfigDto& product) {
    return product.type == EnumName(ProductType::MilestoneOffer) || product.type == EnumName(ProductType::Scheduled);
}

/// Every offer of the content in its order, by id alone or with the product.
GameEventOutcome ListAllOffers(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<GetAllOffersRequestDto>(event.eventData.text);
    GetAllOffersResponseDto answer;
    if (context.config->store) {
        for (const auto& [productId, product] : context.config->store->products) {
            if (!IsOffer(product)) {
                continue;
            }
            DynamicProductDto offer{.productId = productId, .trackingOfferId = productId};
            if (!request.onlyProductIds) {
                offer.product = product;
            }
            answer.products.push_back(std::move(offer));
        }
    }
    return GameEventOutcome::Success(ToJson(answer));
}

/// The offer becomes the player's one active offer, made for this player as a server's offer is, with its own id,
/// and the player's client is told of it on its channel, as of any new offer.
GameEventOutcome SetProductIdForOffer(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<SetProductIdForOfferRequestDto>(event.eventData.text);
    const ProductConfigDto* product =
        context.config->store ? context.config->store->products.Find(request.productId) : nullptr;
    if (product == nullptr || !IsOffer(*product)) {
        return GameEventRefusals::BadRequest(fmt::format("No offer is called {}", request.productId));
    }
    std::vector<DynamicProductDto>& offers = context.player.hero->products->dynamicProducts;
    // The one active offer of the cheat replaces the cheat's last; the back end's own offers stay as they are.
    std::erase_if(offers, [](const DynamicProductDto& offer) { return !ServerOffers::IsOwnOffer(offer.productId); });
    offers.push_back(DynamicProductDto{.productId = request.productId,
                                       .trackingOfferId = request.productId,
                                       .uniqueOfferId = fmt::format("{}_{}", request.productId, event.eventId),
                                       .product = *product});
    context.channels.Push(ServerChannels::UserChannel(context.userId), "NewOfferAvailable",
                          ToJson(NewOfferAvailableChannelEventDto{.productIds = {request.productId}}), context.nowMs);
    return GameEventOutcome::Success();
}

/// The player has no active offer of the cheat any more; the client learns of it at its next full sync.
GameEventOutcome DiscardCurrentOffer(GameEventContext& context, const GameEvent& /*event*/) {
    std::erase_if(context.player.hero->products->dynamicProducts,
                  [](const DynamicProductDto& offer) { return !ServerOffers::IsOwnOffer(offer.productId); });
    return GameEventOutcome::Success();
}

GameEventOutcome UnlockProduct(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<UnlockProductRequestDto>(event.eventData.text);
    std::shared_ptr<const Product> product;
    if (auto refusal = FindProduct(context, request.productId, product)) {
        return *refusal;
    }
    ProductPlayerStateDto& stored = ProductState(context, product->productId);
    // An offer unlocks once; asking again keeps its first time.
    if (stored.unlockedOn.empty()) {
        stored.unlockedOn = std::to_string(context.nowMs);
        stored.triggerPointId = request.triggerPointId;
    }
    return GameEventOutcome::Success(ToJson(UnlockProductResponseDto{.unlockedOn = stored.unlockedOn}));
}

}  // namespace

void AddStoreHandlers(GameEventHandlers& handlers) {
    handlers.AddNeedingConfig({
        {"PURCHASE_PRODUCT_3", Purchase},
        {"GET_PRODUCTS_2", GetDynamicProducts},
        {"UNLOCK_PRODUCT", UnlockProduct},
    });
    handlers.AddCheats({
        {"CHEAT__LIST_ALL_OFFERS", ListAllOffers},
        {"CHEAT__SET_PRODUCT_ID_FOR_OFFER", SetProductIdForOffer},
        {"CHEAT__DISCARD_CURRENT_OFFER", DiscardCurrentOffer},
    });
}

}  // namespace grix
