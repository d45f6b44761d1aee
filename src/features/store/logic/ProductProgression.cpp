/*
 * Checks a purchase, takes its cost, sends the event to the server and hands out the reward.
 * Control splits on whether the product requires the server. If so, the call returns with the cost
 * taken, and OnPurchaseProductResponse later grants or refunds; otherwise the reward is granted on
 * the spot, and TakeBackLocalPurchase reverses it if the server refuses. Answers to purchases of
 * an earlier run are rebuilt into a pending purchase and join the first path. Grants of both kinds
 * pass through HandlePurchaseProductResponse, and numPendingPurchases counts the purchases that
 * still await their answer.
 */
#include "features/store/logic/ProductProgression.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/Json.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "content/store/Cost.h"
#include "content/store/Product.h"
#include "content/store/PurchaseContext.h"
#include "content/world/LocationConfig.h"
#include "core/events/GlobalEvents.h"
#include "core/logging/GrixLogger.h"
#include "core/time/DateTimeExtension.h"
#include "core/time/TimeManager.h"
#include "features/items/logic/ItemProgression.h"
#include "messages/requests/events/AccountRequests.h"
#include "messages/responses/DeveloperResponses.h"
#include "messages/responses/StoreResponses.h"
#include "platform/tracking/FtueTrackingService.h"
#include "platform/tracking/GameTrackingServices.h"
#include "progress/LockProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/bounties/BountiesProgressionData.h"
#include "progress/buffs/BuffsProgressionData.h"
#include "progress/cooldowns/CooldownState.h"
#include "progress/cooldowns/SchedulerAndCooldownManager.h"
#include "progress/inbox/InboxItemData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/items/LootProgressionData.h"
#include "progress/quests/QuestsProgressUpdater.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progress/rewards/RewardResultParser.h"
#include "progress/schedules/RewardSchedulesProgressionData.h"
#include "progress/store/LoyaltyProgressionData.h"
#include "progress/store/PlayerProducts.h"
#include "progress/store/ProductProgressionData.h"
#include "progress/store/StoreProgressionData.h"
#include "progression/UserProgression.h"
#include "sdk/web/Error.h"
#include "services/GameServices.h"
#include "services/events/GameEventService.h"
#include "services/sync/GameStateSynchronizer.h"
#include "services/sync/ResponseDtoTranslator.h"

namespace grix {
namespace {

constexpr const char* kNotAllowed = "NOT_ALLOWED";
// OnRestoredGameEventAnswered passes over events of other types, so this has to equal the type
// that a purchase event carries.
constexpr const char* kPurchaseProductEvent = "PURCHASE_PRODUCT_3";
constexpr const char* kOfferPopup = "OfferPopup";
constexpr const char* kTriggerDummy = "trigger_dummy";
constexpr const char* kFailWhenOwningAllMaxOwnedItems = "fail_purchases_when_owning_all_max_owned_items";

// Accepts null because PurchaseProductMulti builds the id for its refusal texts before it has
// checked the product.
std::string IdOf(const ProductProgression::ProductPtr& product) {
    return product != nullptr ? product->productId : std::string();
}

/// A time of the server's answer; a text that is no time is logged and read as none.
std::optional<DateTime> ReadServerTime(const std::string& millis, std::string_view field) {
    // The parser throws on bad text. Catching it here keeps one unreadable time from aborting the
    // handling of an answer that is otherwise usable.
    try {
        return StringExtension::ToDateTimeUtcFromUnixMs(millis);
    } catch (const std::exception&) {
        GrixLogger::LogWarning("Ignoring {} that is no time: {}", field, millis);
        return std::nullopt;
    }
}

/// A parameter's value as text: a text without its quotes, "null" for none.
std::string ParameterText(const std::string& json) {
    if (json.empty() || json == "null") {
        return "null";
    }
    // The size check keeps a lone quote from counting as both ends, where size() - 2 would wrap
    // around. The text "gold" with its quotes has 6 characters, so 4 are taken from position 1.
    // Escapes inside the text stay as they are.
    if (json.size() >= 2 && json.front() == '"' && json.back() == '"') {
        return json.substr(1, json.size() - 2);
    }
    return json;
}

bool RewardHasChest(const Reward* reward) {
    return reward != nullptr && reward->GetChest() != nullptr;
}

}  // namespace

ProductProgression::ProductProgression(UserProgression& userProgression, UserProgressionData& userProgressionData,
                                       GameEventService& gameEventService, const GameConfig& gameConfig)
    : userProgression(userProgression),
      userProgressionData(userProgressionData),
      gameEventService(gameEventService),
      gameConfig(gameConfig) {
    // Subscribed at construction, so that answers to events kept from an earlier run find a
    // handler although the callbacks of that run are gone.
    gameEventService.OnRestoredEventAnswered().Subscribe(this, &ProductProgression::OnRestoredGameEventAnswered);
}

// Adapts a callback for one result to PurchaseProductMulti, which does all the work.
bool ProductProgression::PurchaseProduct(const ProductPtr& product, bool addDelayedLoot,
                                         PurchaseContext purchaseContext, int amount, const LocationConfig* location,
                                         const std::string& liveEventId, OnPurchaseComplete purchaseCompleteCallback,
                                         std::optional<PurchaseProductSettings> purchaseProductSettings) {
    OnPurchaseCompleteMulti multi;
    // Without a callback the wrapper stays empty too, so that CallIfSet can skip it.
    if (purchaseCompleteCallback) {
        multi = [callback = std::move(purchaseCompleteCallback)](const RewardResults& results,
                                                                 const MaybeError& error) {
            // Just the first result is passed on. A null result alone does not mean failure: a
            // product without a reward gives null as well, so the caller has to look at the error.
            callback(results.empty() ? nullptr : results.front(), error);
        };
    }
    return PurchaseProductMulti(product, addDelayedLoot, purchaseContext, amount, location, liveEventId,
                                std::move(multi), purchaseProductSettings);
}

bool ProductProgression::EndGamePurchasePlayOn(const LocationConfig* location, bool addDelayedLoot,
                                               const ProductPtr& endGamePurchaseProduct,
                                               OnPurchaseComplete purchaseCompletedCallback) {
    // Play-on is bought once at a time, outside any live event and with default purchase settings.
    return PurchaseProduct(endGamePurchaseProduct, addDelayedLoot, PurchaseContext::EndGame, 1, location, "",
                           std::move(purchaseCompletedCallback));
}

// Returns true once the purchase is accepted, which for an online product is before its outcome is
// known; the callback then comes with the answer. For a product that the device grants, the
// callback has already run by the time this returns. Each failed check goes through Refuse, and
// nothing has been taken or reserved up to that point.
bool ProductProgression::PurchaseProductMulti(const ProductPtr& product, bool addDelayedLoot,
                                              PurchaseContext purchaseContext, int amount,
                                              const LocationConfig* location, const std::string& liveEventId,
                                              OnPurchaseCompleteMulti purchaseCompleteCallback,
                                              std::optional<PurchaseProductSettings> purchaseProductSettings) {
    const PurchaseProductSettings settings = purchaseProductSettings.value_or(PurchaseProductSettings());
    const std::string productId = IdOf(product);
    StoreProgressionData& store = userProgressionData.store;

    // Has to stay the first check: it also turns away a null product, and the code further down
    // dereferences the product freely.
    if (!IsOnlineToPurchaseProduct(product, settings.ignoreOnlineCheck)) {
        return Refuse("Can't purchase " + productId + " - needs to be online ", purchaseCompleteCallback);
    }
    const CanPurchaseResult canPurchase = store.CanPurchaseProductResult(product, amount, settings.cheat, false);
    if (canPurchase != CanPurchaseResult::Ok) {
        return Refuse("Can't purchase " + productId + " - " + std::string(EnumName(canPurchase)),
                      purchaseCompleteCallback);
    }
    if (!store.ValidatePurchase(*product, liveEventId)) {
        return Refuse("Can't purchase " + productId + " - not valid", purchaseCompleteCallback);
    }

    // Cost, online flag and reward all depend on the player's data. They are read before
    // activations are reserved and items are taken, so that the three describe the same state.
    const Cost cost = ProductExtension::GetCost(*product, userProgressionData, amount);
    const bool online = ProductExtension::RequiresOnline(*product, userProgressionData);
    const std::shared_ptr<const Reward> reward = ProductExtension::GetReward(*product, userProgressionData);

    const bool failWhenOwningAll = gameConfig.GetPropertyAsBool(kFailWhenOwningAllMaxOwnedItems, false, true);
    // A product without a reward skips this check, as there is nothing the player could already
    // own in full.
    if (failWhenOwningAll && reward != nullptr &&
        reward->OwnsAllMaxOwnedItems(userProgressionData.loot.GetMaxDroppableItemAmounts())) {
        return Refuse("Can't purchase " + productId + " - owning all max owned items", purchaseCompleteCallback);
    }

    if (online) {
        // OnPurchaseProductResponse undoes both steps, whatever the answer is. Another exit added
        // between here and the sending of the event would have to undo them too.
        numPendingPurchases++;
        store.ReserveActivations(product, amount);
    }
    // What was really taken, which can differ from the asked cost. The refund uses this value,
    // while the event below reports the full cost.
    const Cost taken = userProgressionData.items.ConsumeCost(cost);
    // Saved before the event is sent, so a game closed while waiting starts again with the cost
    // already gone and the activations reserved. OnRestoredGameEventAnswered builds on that state.
    if (online) {
        userProgressionData.SaveNow();
    }
    if (!addDelayedLoot && RewardHasChest(reward.get())) {
        GrixLogger::LogError("Purchase product with reward with chest should be added as delayed loot");
    }

    const OrderedMap<std::string, int> costs = cost.GetCostAsDictionary();
    const std::optional<std::string> locationId =
        location != nullptr ? std::optional<std::string>(location->id) : std::nullopt;
    EventCallback<PurchaseProductResponseDto> answer;
    // Filled below, before any answer can come.
    auto granted = std::make_shared<RewardResults>();
    if (!online) {
        // The player's callback is left out here, because it is called directly below. A late
        // refusal reaches the rest of the game through onLocalPurchaseTakenBack instead.
        answer = Bind(this, [this, product, taken, granted](std::optional<PurchaseProductResponseDto> /*response*/,
                                                            MaybeError error) {
            TakeBackLocalPurchase(product, taken, *granted, error);
        });
    } else {
        PendingPurchase pending{.product = product,
                                .amount = amount,
                                .cost = taken,
                                .reward = reward,
                                .liveEventId = liveEventId,
                                .addDelayedLoot = addDelayedLoot,
                                .callback = std::move(purchaseCompleteCallback)};
        // The purchase moves into the closure, and the player's callback with it. The early return
        // for online products below keeps the emptied callback from being used again.
        answer = Bind(this, [this, pending = std::move(pending)](std::optional<PurchaseProductResponseDto> response,
                                                                 MaybeError error) {
            OnPurchaseProductResponse(pending, response, error);
        });
    }
    // The neverAge setting matters to online purchases alone: for the others this argument is
    // false either way.
    gameEventService.PurchaseProduct(productId, costs, amount, online, online && !settings.neverAge, locationId,
                                     liveEventId, settings.cheat, product->uniqueOfferId, purchaseContext,
                                     std::move(answer));
    // From here on the online purchase belongs to its answer; the grant below must not run for it,
    // or the reward would be handed out twice.
    if (online) {
        return true;
    }

    // The device grants this one itself; the server's later answer is not awaited, and only a refusal changes it.
    RewardResults& results = *granted;
    // Pushed into the vector that the answer's closure shares, so a later refusal knows exactly
    // what was handed out. Without a result the vector stays empty, and a refusal then returns
    // just the cost.
    if (std::shared_ptr<RewardResult> result = RewardResultParser::GetRewardResultFromOfflineReward(
            userProgressionData.items, reward.get(), amount, addDelayedLoot)) {
        results.push_back(std::move(result));
    }
    // With nothing from the server, the cooldown starts on the device's clock, buffs count from
    // the present server time, and running subscriptions stay untouched.
    HandlePurchaseProductResponse(product, amount, liveEventId, results, nullptr, nullptr, std::nullopt, nullptr);
    // Saved before the callback, so whatever the caller does next starts from a stored grant.
    userProgressionData.SaveNow();
    CallPurchaseCallback(product, purchaseCompleteCallback, results, std::nullopt);
    GlobalEvents::RequestRedDotUpdate();
    return true;
}

// Calls the callback with no results and the error at once, before the purchase method returns
// false. A caller that reacts to both the callback and the return value would handle one refusal
// twice.
bool ProductProgression::Refuse(const std::string& reason, const OnPurchaseCompleteMulti& callback) const {
    const Error error(kNotAllowed, reason);
    CallIfSet(callback, RewardResults(), MaybeError(error));
    GrixLogger::LogError("{}", error.GetErrorMessage());
    return false;
}

void ProductProgression::OnPurchaseProductResponse(const PendingPurchase& purchase,
                                                   const std::optional<PurchaseProductResponseDto>& answer,
                                                   const MaybeError& error) {
    // Released first, on success and failure alike. On success the answer's own activation count
    // is applied after this, so the purchase does not stay counted as reserved as well.
    userProgressionData.store.RemoveReservedActivations(purchase.product, purchase.amount);
    numPendingPurchases--;

    RewardResults results;
    if (error) {
        // Whatever failed, the player gets back what was paid, and no more: an entry that could not be taken is not.
        userProgressionData.items.AddCost(purchase.cost);
    } else {
        // An answer that has neither error nor content still counts as a completed purchase:
        // nothing is refunded, and the empty response supplies no cooldown, loyalty or
        // subscriptions.
        const PurchaseProductResponseDto response = answer.value_or(PurchaseProductResponseDto());
        results = RewardResultParser::ParseRewardResults(
            &userProgressionData.loot, userProgressionData.items, gameConfig, response.GetRewardResults(),
            purchase.reward.get(), ProductExtension::GetHeroLevel(userProgressionData),
            "Purchase productId: " + purchase.product->productId, purchase.addDelayedLoot, purchase.product.get());
        const std::optional<DateTime> purchaseTime = ReadServerTime(response.serverEventTime, "serverEventTime");
        // Absent parts are passed as null. An empty subscription list is too, because
        // HandlePurchaseProductResponse would clear the running subscriptions for any list it is
        // given.
        HandlePurchaseProductResponse(purchase.product, purchase.amount, purchase.liveEventId, results,
                                      response.purchaseCooldown ? &*response.purchaseCooldown : nullptr,
                                      response.loyalty ? &*response.loyalty : nullptr, purchaseTime,
                                      response.subscriptions.empty() ? nullptr : &response.subscriptions);
    }

    userProgressionData.SaveNow();
    CallPurchaseCallback(purchase.product, purchase.callback, results, error);
    GlobalEvents::RequestRedDotUpdate();
}

// Runs when the server has answered a purchase that the device granted itself. On a refusal it
// returns the cost and removes the granted items, either from the inbox or from the player's
// stock.
void ProductProgression::TakeBackLocalPurchase(const ProductPtr& product, const Cost& taken,
                                               const RewardResults& granted, const MaybeError& error) {
    // An answer that could not be read is still an accepted purchase.
    if (!error || error->ErrorCode() == ErrorCodes::unreadable_error) {
        return;
    }
    GrixLogger::LogWarning("The server refused the purchase of {} that the device had completed: {}",
                           product->productId, error->ToString());
    userProgressionData.items.AddCost(taken);
    InboxProgressionData& inbox = userProgressionData.inbox;
    for (const std::shared_ptr<RewardResult>& result : granted) {
        if (result == nullptr) {
            continue;
        }
        // Delayed loot that waits in the inbox was never added.
        if (!result->inboxItemId.empty() && inbox.GetInboxItem(result->inboxItemId) != nullptr) {
            std::erase_if(inbox.items,
                          [&](const InboxItemData& item) { return item.inboxItemId == result->inboxItemId; });
            continue;
        }
        for (const ItemAmountConfig& item : result->everything.items) {
            // Takes no more than is left. If 50 were granted and the player has 20 after spending
            // some, min(50, 20) removes 20 and leaves 0, where asking for 50 would exceed the
            // stock.
            userProgressionData.items.TryConsumeItem(
                item.item, std::min(item.amount, userProgressionData.items.GetAmountOf(item.item)));
        }
    }
    userProgressionData.SaveNow();
    GlobalEvents::RequestRedDotUpdate();
    // Told last, when the refund is already in the data and saved, so listeners read the corrected
    // amounts.
    onLocalPurchaseTakenBack(product);
}

// Rebuilds a pending purchase from the stored request and feeds it to OnPurchaseProductResponse.
// Its callback stays empty, since the caller belonged to the earlier run; the new state reaches
// the game through the onPurchase and onPurchaseCompleteHandOutReward events. A request or an
// answer that cannot be read is logged and changes nothing.
void ProductProgression::OnRestoredGameEventAnswered(const GameEvent& gameEvent, const std::string& response,
                                                     const MaybeError& error) {
    if (gameEvent.gameEventType != kPurchaseProductEvent) {
        return;
    }
    PurchaseProductRequestDto request;
    try {
        request = FromJson<PurchaseProductRequestDto>(gameEvent.eventData.text);
    } catch (const std::exception& fault) {
        GrixLogger::LogError("Unreadable purchase {} of an earlier run: {}", gameEvent.eventId, fault.what());
        return;
    }
    const ProductPtr product = userProgressionData.store.GetProduct(request.productId);
    // A product that the device grants itself was handed out when it was bought.
    const int amount = request.purchaseContext.amount;
    // The null check has to precede RequiresOnline, which gets the dereferenced product.
    if (product == nullptr || amount < 1 || !ProductExtension::RequiresOnline(*product, userProgressionData)) {
        return;
    }
    const std::string liveEventId = request.purchaseContext.liveEventId.value_or("");
    // The reward is looked up again from the player's present data, not from the moment of buying.
    PendingPurchase purchase{.product = product,
                             .amount = amount,
                             .reward = ProductExtension::GetReward(*product, userProgressionData),
                             .liveEventId = liveEventId};
    // A chest is always bought to be opened, so it waits in the inbox for the opening that the closed game missed.
    purchase.addDelayedLoot = RewardHasChest(purchase.reward.get());
    // What the earlier run took; given back if the server refused.
    std::vector<CostAmount> paid;
    for (const auto& [itemId, amountPaid] : request.purchaseContext.costs) {
        // An item that the config does not know is left out and the rest move up. With costs a: 10
        // and b: 5 and an unknown a, the list holds one entry, and b's 5 becomes itemCost1.
        if (const ItemConfig* item = gameConfig.GetItem(itemId, false)) {
            paid.push_back(CostAmount{item, amountPaid});
        }
    }
    // A missing entry becomes an empty CostAmount, so purchases with one cost or none need no
    // separate handling.
    purchase.cost.itemCost1 = paid.size() > 0 ? paid[0] : CostAmount();
    purchase.cost.itemCost2 = paid.size() > 1 ? paid[1] : CostAmount();
    std::optional<PurchaseProductResponseDto> answer;
    // After an error the response text is not parsed at all; the answer stays empty and the error
    // alone leads to the refund.
    if (!error) {
        try {
            answer = FromJson<PurchaseProductResponseDto>(response);
        } catch (const std::exception& fault) {
            GrixLogger::LogError("Unreadable answer to the purchase {} of an earlier run: {}", gameEvent.eventId,
                                 fault.what());
            return;
        }
    }
    GrixLogger::LogDevDebug("The purchase of {} x{} of an earlier run was answered", request.productId, amount);
    // The answer gives back the activations that the earlier run reserved, as many as it saved.
    StoreProgressionData& store = userProgressionData.store;
    const ProductProgressionData* saved = store.GetProductProgression(product);
    const int reserved =
        saved != nullptr && saved->purchaseCooldown ? saved->purchaseCooldown->numReservedActivations : 0;
    // Tops the reservation up to what the answer will release. For an amount of 3 with 1 saved, 2
    // more are reserved, so the release of 3 is matched; with 3 or more saved, nothing is added.
    if (reserved < amount) {
        store.ReserveActivations(product, amount - reserved);
    }
    // Raised just to balance the decrement in OnPurchaseProductResponse. The count of the earlier
    // run is not carried over, so without this it would drop below its true value.
    numPendingPurchases++;
    OnPurchaseProductResponse(purchase, answer, error);
    // Counts grants alone; a refused purchase was refunded and handed out nothing.
    if (!error) {
        numRestoredPurchasesHandedOut++;
    }
}

// Applies the effects of a completed purchase for both the online and the local path. Null
// pointers and an empty time mean that the server sent no such part. The hand-out event is raised
// at the end, so its listeners see quests, inbox, buffs and cooldown already updated.
void ProductProgression::HandlePurchaseProductResponse(const ProductPtr& product, int amount,
                                                       const std::string& liveEventId,
                                                       const RewardResults& rewardResults,
                                                       const CooldownStateDto* purchaseCooldown,
                                                       const LoyaltyDto* loyalty, std::optional<DateTime> purchaseTime,
                                                       const std::vector<SubscriptionDto>* subscriptions) {
    userProgressionData.quests.questsProgressUpdater.OnProductPurchased(*product, amount);
    userProgressionData.inbox.AddRewardResults(rewardResults, "Handle purchase product: " + product->productId);
    GameStateSynchronizer::ApplyLoyaltyFromServer(userProgressionData.loyalty, loyalty);

    const ProductContentTier* tier = ProductExtension::GetContentTier(*product, userProgressionData);
    if (tier != nullptr) {
        // Buffs start at the server's time of the purchase if it is known. An answer handled late,
        // such as one for an earlier run, therefore does not move their start.
        userProgressionData.buffs.AddBuffsFromPurchase(tier->buffs,
                                                       purchaseTime.value_or(TimeManager::ServerTimeUtc()));
    }
    HandlePurchaseCooldownResponse(product->productId, purchaseCooldown);
    // An answer without subscriptions leaves the running ones alone.
    if (subscriptions != nullptr) {
        // The answer's list replaces the whole set, so the old entries are cleared before the new
        // ones are added.
        userProgressionData.rewardSchedules.ResetSubscriptions();
        userProgressionData.rewardSchedules.AddSubscriptions(*subscriptions);
    }
    if (tier != nullptr && tier->additionalEffects && tier->additionalEffects->numBountyAttempts > 0) {
        SchedulerAndCooldownManager::AddBufferedAttempts(userProgressionData.bounties.startEncounterCooldown,
                                                         tier->additionalEffects->numBountyAttempts);
    }
    onPurchaseCompleteHandOutReward(product, liveEventId, rewardResults);
}

void ProductProgression::HandlePurchaseCooldownResponse(const std::string& productId,
                                                        const CooldownStateDto* cooldownDto) {
    StoreProgressionData& store = userProgressionData.store;
    ProductPtr product = store.GetProduct(productId);
    // The store is asked first; the config serves as a fallback for a product that the store does
    // not return.
    if (product == nullptr) {
        product = gameConfig.GetProduct(productId, false);
    }
    if (product == nullptr) {
        return;
    }
    ProductProgressionData* progress = store.GetOrAddProductProgression(product);
    if (progress == nullptr) {
        return;
    }
    // Set before the branch, so it holds both with and without a cooldown from the server.
    progress->purchasedOnce = true;
    if (cooldownDto == nullptr) {
        // No cooldown came from the server, as in a local purchase, so the activation is recorded
        // at the device's own time.
        progress->ActivateCooldown(TimeManager::CurrentClientTimeUtc());
        return;
    }
    const std::optional<DateTime> lastActivatedOn = ReadServerTime(cooldownDto->lastActivatedOn, "lastActivatedOn");
    // The server's counts overwrite the local ones instead of being added to them. Its time is
    // converted first, because the local branch above also records client time.
    progress->SetPurchaseCooldown(cooldownDto->numActivations, cooldownDto->numRestarts,
                                  TimeManager::ConvertToClientTime(lastActivatedOn));
}

// The buyer's callback runs in either case and before the onPurchase event, which is raised for
// successful purchases alone.
void ProductProgression::CallPurchaseCallback(const ProductPtr& product, const OnPurchaseCompleteMulti& callback,
                                              const RewardResults& rewardResults, const MaybeError& error) {
    CallIfSet(callback, rewardResults, error);
    if (error) {
        GrixLogger::LogError("{}", error->GetErrorMessage());
        return;
    }
    onPurchase(product);
}

// False for null, which the purchase path relies on to turn away a missing product.
bool ProductProgression::IsOnlineToPurchaseProduct(const ProductPtr& product, bool ignoreOnlineCheck) const {
    if (product == nullptr) {
        return false;
    }
    return gameEventService.CanDoOnlineEvent(ProductExtension::RequiresOnline(*product, userProgressionData),
                                             ignoreOnlineCheck);
}

// Covers two of the checks that a purchase makes. PurchaseProductMulti also validates the live
// event and tests for items owned in full, so true here does not guarantee that the purchase is
// accepted.
bool ProductProgression::CanPurchaseProductWithOnlineCheck(const ProductPtr& product, int amount, bool cheat,
                                                           bool ignoreOnlineCheck) {
    return userProgressionData.store.CanPurchaseProduct(product, amount, cheat) &&
           IsOnlineToPurchaseProduct(product, ignoreOnlineCheck);
}

bool ProductProgression::CanAffordProductWithGemTradeIn(const ProductPtr& product, int amount) const {
    return userProgressionData.items.CanAffordProductWithGemTradeIn(product, amount);
}

bool ProductProgression::CanAffordProductWithGemTradeIn(int goldCost, int amount) const {
    return userProgressionData.items.CanAffordProductWithGemTradeIn(goldCost, amount);
}

void ProductProgression::UnlockProduct(const ProductPtr& product, const std::string& triggerPointId,
                                       bool isSpecialOfferProduct) {
    // Tracking and the server event share this value, so both report the same trigger when the
    // caller gave none.
    const std::string trigger = triggerPointId.empty() ? std::string(kTriggerDummy) : triggerPointId;
    StoreProgressionData& store = userProgressionData.store;
    // The unlock takes effect on the device first. If the store reports that nothing was unlocked,
    // neither tracking nor the server hears of it.
    if (!store.UnlockProduct(product, trigger, TimeManager::ServerTimeUtc(), isSpecialOfferProduct)) {
        return;
    }

    userProgression.gameServices.gameTrackingServices->ftueTrackingService->TrackProductUnlock(product->productId,
                                                                                               trigger);
    gameEventService.UnlockProduct(
        *product, trigger,
        Bind(this, [this, product](std::optional<UnlockProductResponseDto> answer, MaybeError error) {
            // The server's time replaces the one set on the device. After an error the local
            // unlock and its time stay, and the save below runs in both cases.
            if (!error && answer) {
                userProgressionData.store.SetUnlockedOn(product, ReadServerTime(answer->unlockedOn, "unlockedOn"));
            }
            userProgressionData.SaveAfterFrame();
        }));
}

void ProductProgression::UnlockAllProducts() {
    StoreProgressionData& store = userProgressionData.store;
    // Taken once, so every product in the loop is judged against the same moment.
    const DateTime now = TimeManager::ServerTimeUtc();
    for (const ProductPtr& product : store.GetAvailableDynamicProducts()) {
        if (!store.IsProductAvailable(product, now)) {
            continue;
        }
        if (!ProductExtension::IsVisibleIn(*product, userProgressionData, kOfferPopup)) {
            continue;
        }
        if (!store.NeedsToUnlockProduct(product, now) ||
            !LockProgression::IsUnlocked(userProgressionData, product->availabilityLock)) {
            continue;
        }
        // The empty trigger id turns into the dummy trigger, as no particular place in the game
        // caused these unlocks.
        UnlockProduct(product, "", true);
    }
}

void ProductProgression::RequestDynamicProducts(const std::optional<std::vector<std::string>>& productIds) {
    numPendingProductRequests++;
    gameEventService.GetDynamicProducts(
        productIds.value_or(std::vector<std::string>()),
        Bind(this, [this](std::optional<GetDynamicProductsResponseDto> answer, MaybeError error) {
            // Lowered before the error check, so a failed request does not stay counted as
            // pending.
            numPendingProductRequests--;
            if (error || !answer) {
                return;
            }
            ResponseDtoTranslator::ApplyProductProgressDataFromServer(answer->products, answer->dynamicProducts,
                                                                      userProgressionData.store, false);
        }));
}

void ProductProgression::Cheat_DiscardOffers() {
    // The device drops its offers at once, without waiting for the server to confirm.
    userProgressionData.store.ResetDynamicProducts();
    gameEventService.Cheat_DiscardCurrentOffer(nullptr);
}

void ProductProgression::Cheat_GetAllOffers(bool onlyProductIds, EventCallback<GetAllOffersResponseDto> callback) {
    gameEventService.Cheat_GetAllOffers(onlyProductIds, std::move(callback));
}

void ProductProgression::Cheat_GetSegmentationData(SegmentationCallback callback) {
    // Not bound to this object, because the closure works on the answer and its own callback
    // alone.
    gameEventService.Cheat_GetSegmentationData(
        [callback = std::move(callback)](std::optional<GetSegmentationDataResponseDto> answer, MaybeError error) {
            // After an error the callback does not run at all, so a caller that waits for it gets
            // no sign of the failure.
            if (error || !callback) {
                return;
            }
            // Without segments the callback gets three empty texts, even if the answer holds
            // parameters or spending.
            if (!answer || answer->segmentIds.empty()) {
                callback("", "", "");
                return;
            }
            std::string segments;
            for (const std::string& segmentId : answer->segmentIds) {
                segments += segmentId + "\n";
            }
            std::string parameters;
            for (const auto& [key, value] : answer->parameters) {
                parameters += key + ": " + ParameterText(value.text) + "\n";
            }
            std::string history;
            for (const auto& [date, spending] : answer->spendEvents) {
                // Each date makes one line, with its buckets joined without a separator. Buckets a
                // and b could read: date[(a) hc:5, gold:100, events:2(b) hc:0, gold:40, events:1].
                history += date + "[";
                for (const auto& [bucket, spent] : spending.spendBuckets) {
                    history += fmt::format("({}) hc:{}, gold:{}, events:{}", bucket, spent.totalHc, spent.totalGold,
                                           spent.numEvents);
                }
                history += "]\n";
            }
            callback(segments, parameters, history);
        });
}

void ProductProgression::Cheat_AddAllMissingItems(const ProductPtr& product, int amount) {
    if (product == nullptr || amount == 0) {
        return;
    }
    const Cost cost = ProductExtension::GetCost(*product, userProgressionData, 1);
    userProgression.itemProgression->Cheat_AddMissingItems(cost.GetCostAsList());
}

}  // namespace grix
