/*
 * Keeps the player's progress with products and decides what is on sale, for how long, and whether
 * a purchase may go ahead. Progress for a live event's product is stored with the event and for
 * other products in this record; GetProductProgression and GetOrAddProductProgression hide the
 * difference, so go through them. A purchase check runs from price and lock to unlock, sale
 * period, subscription, restocking and cooldown, and returns the first obstacle it finds.
 * Restocking happens while questions are asked, which is why several queries are not const.
 * InitModel must follow a content load, as it builds the dynamic products from their saved
 * messages.
 */
#include "progress/store/StoreProgressionData.h"

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/loot/Reward.h"
#include "content/schedules/SchedulerConfig.h"
#include "content/store/ProductContent.h"
#include "content/store/ProductExtension.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "progress/LockProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/cooldowns/SchedulerAndCooldownManager.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/items/LootProgressionData.h"
#include "progress/schedules/RewardSchedulesProgressionData.h"
#include "progress/store/PlayerProducts.h"

namespace grix {

namespace {

constexpr const char* kLimitProductTeaseDurationTag = "LimitProductTeaseDuration";

// Once the event is gone the weak pointer has expired, and the product is treated like any other,
// with its progress looked up in this record.
bool IsLiveEventProduct(const Product& product) {
    return !product.liveEvent.expired();
}

/// The progress of a live event's product, which its event keeps; null without one.
LiveEventProductsProgressionData* GetLiveEventProducts(const Product& product) {
    const std::shared_ptr<LiveEventProgressionData> liveEvent = product.liveEvent.lock();
    return liveEvent != nullptr && liveEvent->products ? &*liveEvent->products : nullptr;
}

}  // namespace

void StoreProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, products, dynamicProducts, reTriggerData, seenProducts, offerTriggersUsed);
    // The name in the archive differs from the member's. Changing the string would change the name
    // of the saved field.
    archive.Field("lastOfferTriggerTimestamp", lastMilestoneOfferTriggerTimestamp);
}

// Old caches are cleared first, because their products were built from the content that was loaded
// before.
void StoreProgressionData::InitModel() {
    ClearCaches();
    // Repeated in Reset, since replacing reTriggerData with a new object loses the attachment.
    reTriggerData.AttachTo(Root());

    // Each content load builds the dynamic products anew; one that the content now refuses is left out quietly.
    for (const auto& [productId, dynamicProduct] : dynamicProducts) {
        AddCachedDynamicProduct(BuildDynamicProduct(dynamicProduct, ProductType::MilestoneOffer));
    }
}

// Purchases and dynamic products go in either case. With the flag off, used triggers, seen marks,
// re-trigger data and the time of the last milestone offer survive.
void StoreProgressionData::Reset(bool resetNonSyncedData) {
    products.clear();
    dynamicProducts.clear();
    ClearCaches();
    if (resetNonSyncedData) {
        reTriggerData = {};
        reTriggerData.AttachTo(Root());
        offerTriggersUsed.clear();
        lastMilestoneOfferTriggerTimestamp = DateTime::MinValue();
        seenProducts.clear();
    }
}

// Drops only what can be built again. The messages in dynamicProducts stay, and InitModel fills
// the cache from them.
void StoreProgressionData::ClearCaches() {
    dynamicProductsCache.Clear();
    allProductsCache.Clear();
    ResetTimeCachedDynamicProducts();
}

const VersionedCache<Product>& StoreProgressionData::LiveEventProductCache() const {
    return Root().liveEvents.liveEventProducts.products;
}

// Goes through the hero level, so the tier can change when the hero levels up; it is not stored.
int StoreProgressionData::GetRewardTier() const {
    return Content().rewardTiers->GetHeroRewardTier(ProductExtension::GetHeroLevel(Root()));
}

// Progress

ProductProgressionData* StoreProgressionData::GetOrAddProductProgression(MaybeProduct product) {
    if (product == nullptr) {
        GrixLogger::LogError("Tried to add product progression data for null product");
        return nullptr;
    }
    if (const std::shared_ptr<LiveEventProgressionData> liveEvent = product->liveEvent.lock()) {
        // The event's product record is itself optional and is created with the first product that
        // needs it.
        LiveEventProductsProgressionData& liveEventProducts =
            liveEvent->products ? *liveEvent->products : liveEvent->products.emplace();
        return &liveEventProducts.GetOrAddState(product->productId);
    }
    return &products[product->productId];
}

// Reuses the const version, so the rules for where progress is kept stand in one place. The cast
// is sound because this object is not const here.
ProductProgressionData* StoreProgressionData::GetProductProgression(MaybeProduct product) {
    return const_cast<ProductProgressionData*>(std::as_const(*this).GetProductProgression(product));
}

const ProductProgressionData* StoreProgressionData::GetProductProgression(MaybeProduct product) const {
    if (product == nullptr) {
        return nullptr;
    }
    // A live event's product is not searched for in this record, even when its event has no entry
    // for it.
    if (IsLiveEventProduct(*product)) {
        const LiveEventProductsProgressionData* liveEventProducts = GetLiveEventProducts(*product);
        return liveEventProducts != nullptr ? liveEventProducts->GetState(product->productId) : nullptr;
    }
    return products.Find(product->productId);
}

// Reservations count too, and a product without progress counts as zero.
int StoreProgressionData::GetNumActivations(MaybeProduct product) const {
    const ProductProgressionData* progress = GetProductProgression(product);
    return progress != nullptr ? progress->GetNumActivations() : 0;
}

// Holds back stock for a purchase that has begun. It creates the progress entry, because a first
// purchase has none yet.
void StoreProgressionData::ReserveActivations(MaybeProduct product, int num) {
    if (ProductProgressionData* progress = GetOrAddProductProgression(product)) {
        progress->ReserveActivations(num);
    }
}

// Does not create an entry, since without one there is nothing reserved to take back.
void StoreProgressionData::RemoveReservedActivations(MaybeProduct product, int num) {
    if (ProductProgressionData* progress = GetProductProgression(product)) {
        progress->RemoveReservedActivations(num);
    }
}

bool StoreProgressionData::IsPurchasePending(MaybeProduct product) const {
    const ProductProgressionData* progress = GetProductProgression(product);
    return progress != nullptr && progress->HasReservedActivations();
}

bool StoreProgressionData::HasPurchasedProduct(MaybeProduct product) const {
    const ProductProgressionData* progress = GetProductProgression(product);
    return progress != nullptr && progress->purchasedOnce;
}

// Drops the whole cooldown state, so the count, the last activation and any reservations go with
// it. The unlock and purchasedOnce stay.
void StoreProgressionData::ResetProductPurchaseCooldown(MaybeProduct product) {
    if (ProductProgressionData* progress = GetProductProgression(product)) {
        progress->purchaseCooldown.reset();
    }
}

bool StoreProgressionData::IsProductSeen(MaybeProduct product) const {
    if (product == nullptr) {
        return false;
    }
    // The products of live events count as seen and keep no flag.
    return IsLiveEventProduct(*product) || seenProducts.GetOr(product->productId);
}

// Ignores live event products, in line with IsProductSeen, which answers for them without a flag.
void StoreProgressionData::SetProductSeen(MaybeProduct product, bool seen) {
    if (product != nullptr && !IsLiveEventProduct(*product)) {
        seenProducts.insert_or_assign(product->productId, seen);
    }
}

// Offers that a trigger point unlocks

bool StoreProgressionData::IsProductUnlocked(MaybeProduct product) const {
    return IsProductUnlocked(GetProductProgression(product));
}

bool StoreProgressionData::IsProductUnlocked(const ProductProgressionData* productProgressionData) {
    return productProgressionData != nullptr && productProgressionData->IsUnlocked();
}

// True while the offer still waits for its trigger. An unlock on record settles the question
// whatever the time.
bool StoreProgressionData::NeedsToUnlockProduct(MaybeProduct product, DateTime serverTimeUtc) const {
    return product != nullptr && !IsProductUnlocked(product) && product->NeedsToUnlockProductAtTime(serverTimeUtc);
}

bool StoreProgressionData::CanUnlockProduct(MaybeProduct product, DateTime serverTimeUtc) const {
    return product != nullptr && !IsProductUnlocked(product) && product->IsActiveAtTime(serverTimeUtc);
}

// All the checks come before the first change, so a refused unlock leaves the record as it was. A
// special offer must be one that still needs unlocking at this time; for others it is enough to be
// active.
bool StoreProgressionData::UnlockProduct(MaybeProduct product, const std::string& triggerPointId, DateTime serverNow,
                                         bool isSpecialOfferProduct) {
    if (product == nullptr) {
        GrixLogger::LogError("Tried to unlock null product");
        return false;
    }
    if (IsProductUnlocked(product)) {
        GrixLogger::LogError("Tried to unlock product that is already unlocked: {}", product->productId);
        return false;
    }
    if (isSpecialOfferProduct && !product->NeedsToUnlockProductAtTime(serverNow)) {
        GrixLogger::LogError("Tried to unlock special offer product that should not show popup: {}",
                             product->productId);
        return false;
    }
    if (!isSpecialOfferProduct && !product->IsActiveAtTime(serverNow)) {
        GrixLogger::LogError("Tried to unlock product that should not show popup: {}", product->productId);
        return false;
    }

    // Marks the trigger as used, and for a milestone offer also notes the time in
    // lastMilestoneOfferTriggerTimestamp.
    SetOfferTriggerUsed(triggerPointId, product->triggerType == ProductTriggerType::Milestone);
    // The viewed date belonged to an earlier offer, so it is cleared before the new one is shown.
    Root().ftue.activeSpecialOfferViewedDate.reset();
    if (ProductProgressionData* progress = GetOrAddProductProgression(product)) {
        progress->SetUnlockData(triggerPointId, serverNow);
    }
    product->SetActiveTimeSlotEnd(serverNow);
    // Saved last, so that the used trigger, the cleared date and the unlock all get into the same
    // save.
    Root().SaveNow(true);
    return true;
}

// Sets or, with an empty time, takes back the unlock. It checks nothing, marks no trigger and does
// not save, unlike UnlockProduct.
void StoreProgressionData::SetUnlockedOn(MaybeProduct product, std::optional<DateTime> serverNow) {
    if (ProductProgressionData* progress = GetOrAddProductProgression(product)) {
        progress->SetUnlockedOn(serverNow);
    }
}

std::string StoreProgressionData::GetTriggerPoint(MaybeProduct product) const {
    const ProductProgressionData* progress = GetProductProgression(product);
    return progress != nullptr ? progress->triggerPointId : "";
}

// The id is added only once, but a milestone offer renews the time even when its trigger was used
// before.
void StoreProgressionData::SetOfferTriggerUsed(const std::string& triggerId, bool milestoneOffer) {
    if (!IsOfferTriggerUsed(triggerId)) {
        offerTriggersUsed.push_back(triggerId);
    }
    if (milestoneOffer) {
        lastMilestoneOfferTriggerTimestamp = TimeManager::ServerTimeUtc();
    }
}

bool StoreProgressionData::IsOfferTriggerUsed(const std::string& triggerId) const {
    return std::ranges::find(offerTriggersUsed, triggerId) != offerTriggersUsed.end();
}

// Accepts only products of type MilestoneOffer whose trigger is also a milestone. With
// mustBeAbleToPurchase the player must in addition afford the price and have the availability lock
// open.
bool StoreProgressionData::IsAvailableMilestoneOffer(MaybeProduct product, bool mustBeAbleToPurchase) {
    // The availability test comes first for a reason: it answers Unavailable for a null product,
    // so the type is read only when there is one.
    if (GetProductAvailableForPurchase(product, false) != CanPurchaseResult::Ok ||
        product->type != ProductType::MilestoneOffer) {
        return false;
    }
    if (product->triggerType == ProductTriggerType::Milestone && mustBeAbleToPurchase) {
        return CanPurchaseProductResult(product, 1, false, false) == CanPurchaseResult::Ok;
    }
    return product->triggerType == ProductTriggerType::Milestone;
}

// Returns the first match, and the server's dynamic products are searched before those of live
// events.
std::shared_ptr<const Product> StoreProgressionData::GetAvailableMilestoneOffer(bool mustBeAbleToPurchase) {
    for (const std::shared_ptr<const Product>& product : GetAllDynamicProducts()) {
        if (IsAvailableMilestoneOffer(product, mustBeAbleToPurchase)) {
            return product;
        }
    }
    return nullptr;
}

// More than a question: when no unlocked offer is found, it also clears the date on which the last
// one was viewed, so that a later offer starts without it.
bool StoreProgressionData::ActiveSpecialOfferExists() {
    const std::shared_ptr<const Product> offer = GetAvailableMilestoneOffer(true);
    // An offer can be available without ever having been unlocked, if it needs no trigger at this
    // time, so the unlock is asked for separately.
    if (offer == nullptr || !IsProductUnlocked(offer)) {
        Root().ftue.activeSpecialOfferViewedDate.reset();
        return false;
    }

    const ProductCost* cost = ProductExtension::GetProductCost(*offer, Root());
    // Without a cost entry there is no store listing to wait for.
    if (cost == nullptr) {
        return true;
    }
    // An offer for real money can only be shown once the platform's store has listed it.
    const std::string& realMoneyProductId = cost->GetRealMoneyProductId();
    return !realMoneyProductId.empty() &&
           std::ranges::find(listedRealMoneyProductIds, realMoneyProductId) != listedRealMoneyProductIds.end();
}

// Availability

bool StoreProgressionData::IsProductConsumed(MaybeProduct product) const {
    // An offer that was unlocked is never consumed this way, so the player keeps it for its full
    // time even after passing the lock.
    if (product == nullptr || !product->autoConsumeLock || IsProductUnlocked(product)) {
        return false;
    }
    // The player has passed the point where the offer would have been unlocked.
    return LockProgression::IsUnlocked(Root(), product->autoConsumeLock);
}

bool StoreProgressionData::IsLiveEventProductAvailable(MaybeProduct product) {
    const std::shared_ptr<LiveEventProgressionData> liveEvent =
        product != nullptr ? product->liveEvent.lock() : nullptr;
    // A product without an event passes, as does a null one. IsProductAvailable has already turned
    // null away by then.
    if (liveEvent == nullptr) {
        return true;
    }
    if (!LiveEventsProgressionData::IsLiveEventAvailableToPlay(liveEvent.get())) {
        return false;
    }
    // A season's products are on sale from its start until it is claimed.
    if (liveEvent->type == LiveEventType::Season) {
        return liveEvent->IsStarted() && !liveEvent->claimed;
    }
    return liveEvent->IsActiveNow();
}

// Covers the sale period only. Stock, cooldown, price and the availability lock are tested
// elsewhere.
bool StoreProgressionData::IsProductAvailable(MaybeProduct product, DateTime serverNow) const {
    if (product == nullptr || IsProductConsumed(product) || !IsLiveEventProductAvailable(product)) {
        return false;
    }
    const ProductProgressionData* progress = GetProductProgression(product);
    if (product->HasAvailableDuration() && progress != nullptr && progress->unlockedOn) {
        // Once unlocked, a product with a duration follows its own clock and no longer the
        // content's time slot. Unlocked at 10:00 with two hours to run, it is available until just
        // before 12:00, and at 12:00 sharp it is gone.
        return *progress->unlockedOn + *product->availableDuration > serverNow;
    }
    return product->IsActiveAtTime(serverNow);
}

// Null counts as unlocked, so this test alone does not show that there is a product.
bool StoreProgressionData::IsProductLockUnlocked(MaybeProduct product) const {
    return product == nullptr || LockProgression::IsUnlocked(Root(), product->availabilityLock, false);
}

// Only tagged products with a start time on their lock are held back. With a start on the 20th and
// a limit of three days, the product is hidden until the same hour on the 17th and shown from that
// moment on.
bool StoreProgressionData::IsTooEarlyToTease(const Product& product, DateTime serverNow) const {
    if (!product.availabilityLock || !product.availabilityLock->startTime ||
        !product.HasTag(kLimitProductTeaseDurationTag, ProductExtension::GetHeroLevel(Root()))) {
        return false;
    }
    const TimeSpan teaseDuration = TimeSpan::FromDays(Content().limitedProductTeaseDurationInDays);
    return serverNow < *product.availabilityLock->startTime - teaseDuration;
}

// Can change the player's progress: a product whose scheduler has begun a new slot is restocked
// here. An item that has sold out stays visible, since stock is not tested.
bool StoreProgressionData::IsProductVisibleInStore(MaybeProduct product) {
    const DateTime now = TimeManager::ServerTimeUtc();
    if (product == nullptr || !IsProductAvailable(product, now) || IsTooEarlyToTease(*product, now)) {
        return false;
    }
    ProductProgressionData* progress = GetProductProgression(product);
    if (progress == nullptr || product->scheduler == nullptr) {
        return true;
    }
    progress->ResetCooldownIfInNewSchedulerSlot(*product, now);
    return SchedulerConfig::GetSchedulerSlot(product->scheduler.get(), now).InSlot(now);
}

// Gives the period that the remaining time is counted from. The product's own duration comes
// first, then the slot of its live event, then the slot from the content.
std::optional<TimeSlot> StoreProgressionData::GetAvailableTimeSlot(MaybeProduct product) const {
    if (product == nullptr) {
        return std::nullopt;
    }
    if (product->HasAvailableDuration()) {
        const ProductProgressionData* progress = GetProductProgression(product);
        if (progress == nullptr || !progress->unlockedOn) {
            // A timed offer that is not yet unlocked has no period, and the other slots are not
            // used in its place.
            return std::nullopt;
        }
        return TimeSlot{*progress->unlockedOn, *progress->unlockedOn + *product->availableDuration};
    }
    const std::shared_ptr<LiveEventProgressionData> liveEvent = product->liveEvent.lock();
    if (liveEvent != nullptr && liveEvent->activeTimeSlot) {
        return liveEvent->activeTimeSlot;
    }
    return product->activeTimeSlot;
}

// Before the start, the whole length is returned and not the time left until the end. For a slot
// from 10:00 to 12:00 the result is two hours at 9:00, one hour at 11:00 and zero at 12:30.
TimeSpan StoreProgressionData::GetAvailableTime(TimeSlot timeSlot, DateTime serverNow) {
    if (timeSlot.end < serverNow) {
        return TimeSpan::Zero();
    }
    if (!timeSlot.HasStarted(serverNow)) {
        return timeSlot.GetLength();
    }
    return timeSlot.end - serverNow;
}

TimeSpan StoreProgressionData::GetAvailableTime(MaybeProduct product, DateTime serverNow) const {
    const std::optional<TimeSlot> slot = GetAvailableTimeSlot(product);
    return slot ? GetAvailableTime(*slot, serverNow) : TimeSpan::Zero();
}

// Counts to the end of the slot even before it starts: at 9:00, a slot from 10:00 to 12:00 gives
// three hours, where GetAvailableTime gives two.
TimeSpan StoreProgressionData::GetAvailableTimeEvenIfNotStarted(MaybeProduct product, DateTime serverNow) const {
    const std::optional<TimeSlot> slot = GetAvailableTimeSlot(product);
    if (!slot || slot->end < serverNow) {
        return TimeSpan::Zero();
    }
    return slot->end - serverNow;
}

// Brings the progress up to date before it is read, so that purchases from an earlier scheduler
// slot do not count against the new one. A null product has no progress, so it is not
// dereferenced.
ProductProgressionData* StoreProgressionData::GetRestockedProgression(MaybeProduct product, DateTime serverNow) {
    ProductProgressionData* progress = GetProductProgression(product);
    if (progress != nullptr) {
        progress->ResetCooldownIfInNewSchedulerSlot(*product, serverNow);
    }
    return progress;
}

// Restocking goes by the server's time, while the wait is counted from the client time passed in.
// Do not swap the two.
TimeUntilTimerReady StoreProgressionData::GetTimeUntilNextBuffer(MaybeProduct product, DateTime clientNow) {
    if (product == nullptr) {
        return TimeUntilTimerReady::ReadyNow();
    }
    const ProductProgressionData* progress = GetRestockedProgression(product, TimeManager::ServerTimeUtc());
    if (progress == nullptr) {
        // Without progress both values are the full cooldown, or zero for a product that has none.
        const TimeSpan duration = product->purchaseCooldown.duration.value_or(TimeSpan::Zero());
        return {duration, duration};
    }
    return SchedulerAndCooldownManager::GetTimeUntilNextBuffer(progress->purchaseCooldown, product->purchaseCooldown,
                                                               clientNow);
}

// Uses the server's time throughout, unlike GetTimeUntilNextBuffer. A null product or one without
// progress is ready at once.
TimeUntilTimerReady StoreProgressionData::GetTimeUntilProductIsAvailable(MaybeProduct product) {
    const DateTime now = TimeManager::ServerTimeUtc();
    const ProductProgressionData* progress = product != nullptr ? GetRestockedProgression(product, now) : nullptr;
    if (progress == nullptr) {
        return TimeUntilTimerReady::ReadyNow();
    }
    return SchedulerAndCooldownManager::TimeUntilTimerIsAvailable(product->scheduler, product->purchaseCooldown,
                                                                  progress->purchaseCooldown, now);
}

// Does not restock, as it is const; the scheduler and the time are passed on instead.
int StoreProgressionData::GetNumCurrentBufferedActivations(MaybeProduct product, DateTime serverNow) const {
    if (product == nullptr) {
        return 0;
    }
    const ProductProgressionData* progress = GetProductProgression(product);
    return SchedulerAndCooldownManager::GetNumCurrentAttempts(
        progress != nullptr ? Maybe<const CooldownState>(progress->purchaseCooldown) : nullptr,
        product->purchaseCooldown, product->scheduler, serverNow);
}

// Reservations reduce the stock: of three allowed, two bought and one reserved leave none. The
// result does not go below zero, even when the count exceeds the limit.
int StoreProgressionData::GetStock(MaybeProduct product) const {
    if (product == nullptr) {
        return 1;
    }
    return std::max(0, product->purchaseCooldown.maxActivations - GetNumActivations(product));
}

// A maximum of zero means that there is no limit. GetStock returns 0 in that case, so ask this
// function, and not GetStock, whether a product has sold out.
bool StoreProgressionData::OutOfStock(MaybeProduct product) const {
    return product != nullptr && product->purchaseCooldown.maxActivations > 0 && GetStock(product) < 1;
}

// Buying

CanPurchaseResult StoreProgressionData::CanPurchaseProductResult(MaybeProduct product, int amount,
                                                                 bool cheatForceOffline, bool ignoreNeedsToUnlock) {
    // Only the first item of the price is looked at; the rest is checked when paying.
    if (!Root().items.CanAffordFirstCostInProduct(product, amount)) {
        return CanPurchaseResult::CantAfford;
    }
    // Skips the lock and all availability tests, but not the price, which has been tested above.
    if (cheatForceOffline) {
        return CanPurchaseResult::Ok;
    }
    if (!IsProductLockUnlocked(product)) {
        return CanPurchaseResult::Locked;
    }
    return GetProductAvailableForPurchase(product, ignoreNeedsToUnlock);
}

bool StoreProgressionData::CanPurchaseProduct(MaybeProduct product, int amount, bool cheatForceOffline) {
    return CanPurchaseProductResult(product, amount, cheatForceOffline, false) == CanPurchaseResult::Ok;
}

// Answers whether the product can be bought, leaving out the price and the availability lock,
// which CanPurchaseProductResult adds. The first obstacle found is returned.
CanPurchaseResult StoreProgressionData::GetProductAvailableForPurchase(MaybeProduct product, bool ignoreNeedsToUnlock) {
    if (product == nullptr) {
        return CanPurchaseResult::Unavailable;
    }
    const DateTime now = TimeManager::ServerTimeUtc();
    // Comes before the availability test, so that an offer waiting for its trigger is reported as
    // such and not merely as unavailable.
    if (NeedsToUnlockProduct(product, now) && !ignoreNeedsToUnlock) {
        return CanPurchaseResult::NeedsUnlock;
    }
    if (!IsProductAvailable(product, now)) {
        return CanPurchaseResult::Unavailable;
    }
    const Subscription* subscription = ProductExtension::GetSubscription(*product, Root());
    // A subscription cannot be bought again while the running one still has something to claim.
    if (subscription != nullptr &&
        Root().rewardSchedules.HasActiveSubscriptionWithMoreToClaim(subscription->subscriptionId)) {
        return CanPurchaseResult::SubscriptionActive;
    }

    // Restocked before the limits are tested; otherwise a product that sold out in the last slot
    // would still be refused with HasMaxActivations.
    ProductProgressionData* progress = GetRestockedProgression(product, now);
    if (progress == nullptr) {
        return CanPurchaseResult::Ok;
    }
    // Only products with a cooldown wait for the pending purchase to finish. For others, several
    // purchases may be under way at once, and the reservations count towards the limit.
    if (product->purchaseCooldown.duration && progress->HasReservedActivations()) {
        return CanPurchaseResult::PurchaseInProgress;
    }

    switch (SchedulerAndCooldownManager::CanActivateWithResult(product->purchaseCooldown, progress->purchaseCooldown,
                                                               product->scheduler, now)) {
        case CanActivateResult::Ok:
            // Ownership is tested last, when neither the limit nor the cooldown stands in the way.
            return OwnsAllMaxOwned(product) ? CanPurchaseResult::AllItemsOwned : CanPurchaseResult::Ok;
        case CanActivateResult::HasMaxActivations:
            return CanPurchaseResult::HasMaxActivations;
        case CanActivateResult::IsOnCooldown:
            return CanPurchaseResult::IsOnCooldown;
    }
    // Reached only if the cooldown manager returns a value that the switch does not handle.
    return CanPurchaseResult::UnknownError;
}

bool StoreProgressionData::IsProductAvailableForPurchase(MaybeProduct product) {
    return GetProductAvailableForPurchase(product, false) == CanPurchaseResult::Ok;
}

bool StoreProgressionData::IsProductAvailableForPurchaseOrWillBeAgain(MaybeProduct product) {
    switch (GetProductAvailableForPurchase(product, false)) {
        case CanPurchaseResult::Ok:
            return true;
        case CanPurchaseResult::HasMaxActivations:
            // Sold out for now, but worth showing if a restock is to come. The product cannot be
            // null here, because null gives Unavailable and ends in the default case.
            return product->WillRestock(TimeManager::ServerTimeUtc());
        default:
            return false;
    }
}

// Applies only to rewards marked as containing items with a maximum; others can be bought again
// whatever the player owns.
bool StoreProgressionData::OwnsAllMaxOwned(MaybeProduct product) const {
    if (product == nullptr) {
        return false;
    }
    const std::shared_ptr<const Reward> reward = ProductExtension::GetReward(*product, Root());
    if (reward == nullptr || !reward->containsMaxOwnedItems) {
        return false;
    }
    return reward->OwnsAllMaxOwnedItems(Root().loot.GetMaxDroppableItemAmounts());
}

// Every registered validator has to agree, and the first refusal ends the search. With none
// registered, the purchase passes.
bool StoreProgressionData::ValidatePurchase(const Product& product, const std::string& liveEventId) const {
    return std::ranges::all_of(purchaseValidators,
                               [&](const PurchaseValidator& validator) { return validator(product, liveEventId); });
}

// Tests the lock and the price for a single item only. Sale period, stock and cooldown are left
// out, so this does not show that a purchase will succeed.
bool StoreProgressionData::IsUnlockedAndCanAffordFirstCost(MaybeProduct product) const {
    return IsProductLockUnlocked(product) && Root().items.CanAffordFirstCostInProduct(product, 1);
}

bool StoreProgressionData::CanBuyProgressionChestUsingKeys(MaybeProduct product) const {
    // Tested first, because a null product would otherwise equal a chest that the content has not
    // set.
    if (product == nullptr) {
        return false;
    }
    const standard::StandardProducts& chests = Content().standardProducts;
    // Compares pointers and not ids, so the product must be the very object that the loaded
    // content holds.
    const bool isKeyChest = product == chests.mainChestProduct.get() || product == chests.progressChestProduct1.get() ||
                            product == chests.progressChestProduct2.get() ||
                            product == chests.progressChestProduct3.get();
    return isKeyChest && IsUnlockedAndCanAffordFirstCost(product);
}

}  // namespace grix
