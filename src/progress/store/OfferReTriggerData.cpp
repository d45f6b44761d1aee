/*
 * Moves special offers through a cycle of showing, cooldown and queue. SetSpecialOfferPopupShown
 * records a showing and starts the cooldown, and UpdateShowProductQueue, once per interval, queues
 * the rested offers and sets how many may return. GetProductToReShow then spends that allowance,
 * and the offer it returns starts the cycle again. The state is saved with the store record, so
 * the cycle continues across sessions.
 */
#include "progress/store/OfferReTriggerData.h"

#include <algorithm>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/store/Product.h"
#include "content/tuning/OfferReTriggerConfig.h"
#include "core/time/TimeManager.h"
#include "progress/UserProgressionData.h"
#include "progress/store/PlayerProducts.h"
#include "progress/store/StoreProgressionData.h"

namespace grix {

namespace {

constexpr const char* kDontReTriggerTag = "DontReTrigger";
constexpr const char* kOfferPopupDisplayLocation = "OfferPopup";

}  // namespace

void OfferReTriggerData::OfferShownEvent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, offerShownAt, wasOld, productId);
}

void OfferReTriggerData::OfferOnCooldown::Describe(Archive& archive) {
    GRIX_FIELDS(archive, end, productId);
}

void OfferReTriggerData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, numOffersToReshowInInterval, lastIntervalStart, offerHistory, offersOnCooldown, oldOfferQueue,
                lastTimeZereviVoruWasShown);
}

void OfferReTriggerData::SetSpecialOfferPopupShown(const Product& product, bool firstTime) {
    const DateTime now = TimeManager::ServerTimeUtc();
    offerHistory.insert(offerHistory.begin(),
                        {.offerShownAt = now, .wasOld = !firstTime, .productId = product.productId});
    // A tagged offer still counts in the history, but gets no cooldown here and so is not queued
    // by UpdateOfferCooldown.
    if (product.HasTag(kDontReTriggerTag, ProductExtension::GetHeroLevel(Root()))) {
        return;
    }

    const DateTime end = now + Content().offerReTriggerConfig->offerCooldown;
    // One entry per product: showing it again moves the end, since a second entry would queue the
    // offer twice.
    const auto resting = std::ranges::find(offersOnCooldown, product.productId, &OfferOnCooldown::productId);
    if (resting != offersOnCooldown.end()) {
        resting->end = end;
    } else {
        offersOnCooldown.push_back({.end = end, .productId = product.productId});
    }
    Root().SaveSoon();
}

void OfferReTriggerData::UpdateShowProductQueue() {
    const DateTime now = TimeManager::ServerTimeUtc();
    // The first call only starts the clock, so a full interval passes before any offer can return,
    // given a positive interval.
    if (!lastIntervalStart) {
        lastIntervalStart = now;
    }
    const OfferReTriggerConfig& config = *Content().offerReTriggerConfig;
    if (now < *lastIntervalStart + config.reTriggerInterval) {
        return;
    }

    // The next interval counts from now, so several intervals spent away bring one update, not
    // several.
    lastIntervalStart = now;
    CleanHistory();
    UpdateOfferCooldown();
    // Runs after the cooldowns, so that offers which went off sale while resting are dropped as
    // well.
    CleanOfferQueue();
    // Assigned, not added: an allowance left over from the last interval lapses. The two counts
    // are all recent showings and the repeated ones among them.
    numOffersToReshowInInterval =
        config.GetNumOffersToReTrigger(GetNumOffersShownInWindow(false), GetNumOffersShownInWindow(true));
    Root().SaveNow(true);
}

void OfferReTriggerData::CleanHistory() {
    const DateTime oldest = TimeManager::ServerTimeUtc() - Content().offerReTriggerConfig->GetLongestHistoryNeeded();
    std::erase_if(offerHistory, [oldest](const OfferShownEvent& shown) { return shown.offerShownAt < oldest; });
}

void OfferReTriggerData::UpdateOfferCooldown() {
    const DateTime now = TimeManager::ServerTimeUtc();
    std::erase_if(offersOnCooldown, [this, now](const OfferOnCooldown& resting) {
        if (resting.end > now) {
            return false;
        }
        // The predicate also does the move: an expired offer joins the queue as it leaves the
        // cooldown list. Queueing is safe during the erase because it touches a different vector.
        oldOfferQueue.push_back(resting.productId);
        return true;
    });
}

void OfferReTriggerData::CleanOfferQueue() {
    std::erase_if(oldOfferQueue,
                  [this](const std::string& productId) { return FindOfferOnSale(productId) == nullptr; });
}

int OfferReTriggerData::GetNumOffersShownInWindow(bool onlyOld) const {
    const DateTime windowStart = TimeManager::ServerTimeUtc() - Content().offerReTriggerConfig->maxTotalOffersTimeDelta;
    return static_cast<int>(std::ranges::count_if(offerHistory, [windowStart, onlyOld](const OfferShownEvent& shown) {
        // Three recent showings, one of them a repeat, count as 3, or as 1 with onlyOld.
        return shown.offerShownAt > windowStart && (!onlyOld || shown.wasOld);
    }));
}

std::shared_ptr<const Product> OfferReTriggerData::FindOfferOnSale(const std::string& productId) const {
    StoreProgressionData& store = Root().store;
    std::shared_ptr<const Product> product = store.GetProduct(productId);
    if (product == nullptr || !store.IsProductVisibleInStore(product) || store.OutOfStock(product)) {
        return nullptr;
    }
    return product;
}

std::shared_ptr<const Product> OfferReTriggerData::PopReTriggerOfferProduct() {
    // Copied, because erasing the front would leave a reference to it invalid. Callers check for a
    // non-empty queue first, as CanReTriggerOffers does.
    const std::string productId =
        Required(oldOfferQueue.empty() ? nullptr : &oldOfferQueue.front(), "the queue has an offer");
    oldOfferQueue.erase(oldOfferQueue.begin());

    std::shared_ptr<const Product> product = FindOfferOnSale(productId);
    // An offer that is no longer on sale leaves the queue without using up the allowance.
    if (product != nullptr) {
        --numOffersToReshowInInterval;
    }
    Root().SaveNow(true);
    return product;
}

std::shared_ptr<const Product> OfferReTriggerData::GetProductToReShow() {
    // Ends because each pass takes one offer off the queue, and a pass that records a showing
    // returns at once.
    while (CanReTriggerOffers()) {
        const std::shared_ptr<const Product> product = PopReTriggerOfferProduct();
        if (product == nullptr) {
            continue;
        }
        const ProductState state = ProductExtension::GetProductState(*product, Root());
        if (ProductExtension::IsVisibleNowIn(*product, Root(), kOfferPopupDisplayLocation, state)) {
            // Recorded as a repeat, which feeds the count of old offers and, unless the product is
            // tagged against it, starts a new cooldown.
            SetSpecialOfferPopupShown(*product, false);
            return product;
        }
    }
    return nullptr;
}

void OfferReTriggerData::SetZereviVoruPopupShown() {
    lastTimeZereviVoruWasShown = TimeManager::ServerTimeUtc();
    Root().SaveNow(true);
}

int OfferReTriggerData::GetNumHoursSinceZereviVoruWasShown() {
    const DateTime now = TimeManager::ServerTimeUtc();
    // Without a recorded showing, now becomes the starting point and is saved, so that later calls
    // measure from it.
    if (!lastTimeZereviVoruWasShown) {
        lastTimeZereviVoruWasShown = now;
        Root().SaveNow(true);
        return 0;
    }
    // The cast drops the fraction: 1 hour 59 minutes counts as 1.
    return static_cast<int>((now - *lastTimeZereviVoruWasShown).TotalHours());
}

}  // namespace grix
