#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "progress/ProgressRecord.h"

namespace grix {

class Archive;
struct Product;

/// Decides which special offers pop up again. A shown offer rests for a while and then joins a queue; at intervals the
/// recent showings decide how many may be taken from it. Part of the store record. All times are server times.
struct OfferReTriggerData : ProgressRecord {
    struct OfferShownEvent {
        DateTime offerShownAt;
        /// It had been shown before.
        bool wasOld = false;
        std::string productId;

        void Describe(Archive& archive);
    };

    struct OfferOnCooldown {
        DateTime end;
        std::string productId;

        void Describe(Archive& archive);
    };

    int numOffersToReshowInInterval = 0;
    std::optional<DateTime> lastIntervalStart;
    /// Newest first.
    std::vector<OfferShownEvent> offerHistory;
    std::vector<OfferOnCooldown> offersOnCooldown;
    /// Product ids.
    std::vector<std::string> oldOfferQueue;
    /// When the store popup of the well was last shown.
    std::optional<DateTime> lastTimeZereviVoruWasShown;

    void SetSpecialOfferPopupShown(const Product& product, bool firstTime);
    /// Call before looking for an offer to show again.
    void UpdateShowProductQueue();
    bool CanReTriggerOffers() const { return numOffersToReshowInInterval >= 1 && !oldOfferQueue.empty(); }
    bool HasProductsToReTrigger() const { return !oldOfferQueue.empty() || !offersOnCooldown.empty(); }
    /// The next offer that can pop up, already recorded as shown; or null.
    std::shared_ptr<const Product> GetProductToReShow();
    /// Takes the first of the queue. Null when that can no longer be bought.
    std::shared_ptr<const Product> PopReTriggerOfferProduct();

    int GetNumOffersShownInWindow(bool onlyOld = false) const;
    int GetNumOldOffersShownInWindow() const { return GetNumOffersShownInWindow(true); }
    void CleanHistory();
    void UpdateOfferCooldown();
    void CleanOfferQueue();

    void SetZereviVoruPopupShown();
    /// The first call starts the count.
    int GetNumHoursSinceZereviVoruWasShown();

    void Describe(Archive& archive);

private:
    /// Null unless the product is in the store and in stock.
    std::shared_ptr<const Product> FindOfferOnSale(const std::string& productId) const;
};

}  // namespace grix
