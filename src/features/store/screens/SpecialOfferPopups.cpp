/*
 * Chooses and opens the store's automatic popups, working from pointers that Init stores; until
 * then the entry points that open a popup return at once on the null `userProgression`. An
 * automatic attempt walks a fixed ladder and stops at the first rung that applies, while the
 * queued request and the well have entry points of their own. A newly picked offer or the well is
 * recorded in the player's data before its popup opens, so that later attempts take the showing
 * into account. The popups of the ladder get a callback that gives back the shared view semaphore.
 */
#include "features/store/screens/SpecialOfferPopups.h"

#include <memory>
#include <vector>

#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/store/Product.h"
#include "content/store/ProductVisualizationConfig.h"
#include "content/store/StoreLayoutConfig.h"
#include "features/liveevents/logic/LiveEventsProgression.h"
#include "features/store/logic/ProductProgression.h"
#include "features/store/logic/StoreUtil.h"
#include "features/store/screens/MultiOfferPopup.h"
#include "features/store/screens/SpecialOfferPopup.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/store/StoreProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/StorePopupVisual.h"
#include "ui/widgets/utils/ViewSemaphore.h"

namespace grix {

namespace {

// Header art for the case that the game config has no visualization under the id below; a
// visualization that exists replaces it with its own asset id.
constexpr const char* kZereviVoruPromotionalAsset = "mimirs_well_popup";
constexpr const char* kZereviVoruVisualization = "pv_mimirs_well_store_popup";

/// Whether the well's store shows at least one product now: a well without its layout, or whose offers have all run
/// out, would open as an empty popup.
bool ZereviVoruHasOffers(const GameConfig& gameConfig, UserProgressionData& userProgressionData) {
    StoreUtil::ProductMap visibleProductsMap;
    StoreUtil::ProductMap productsMap;
    StoreUtil::GetStorePopupProducts(StoreLayoutConfig::zereviVoruPopup, gameConfig, userProgressionData,
                                     visibleProductsMap, productsMap);
    // Only the visible map decides. A location can be present with an empty list or with null
    // entries, so the loops look for one real product instead of testing whether the map is empty.
    for (const auto& [location, products] : visibleProductsMap) {
        for (const auto& product : products) {
            if (product != nullptr) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

void SpecialOfferPopups::Init(ViewSemaphore& semaphore, const GameConfig& config, const Universe& catalogue,
                              UserProgression& progression, UserProgressionData& player, MenuSystems& registry,
                              AdsManager* ads) {
    viewSemaphore = &semaphore;
    gameConfig = &config;
    universe = &catalogue;
    userProgression = &progression;
    userProgressionData = &player;
    menuSystems = &registry;
    adsManager = ads;
}

// Popups hold this as a callback through a raw `this`, so this object has to outlive a popup that
// can still call it.
void SpecialOfferPopups::ReleaseViewSemaphore() {
    // The offer took no lock of its own: it gives back another flow's, unless that flow's release already counts down,
    // which frees it in its time.
    if (viewSemaphore != nullptr && viewSemaphore->IsLocked() && !viewSemaphore->IsReleasing()) {
        viewSemaphore->Release(kReleaseViewSemaphoreDelay);
    }
}

void SpecialOfferPopups::TryShowSpecialOfferPopups(const std::string& popupTrackingId, bool isDirectlyAfterAppStart) {
    if (userProgression == nullptr) {
        return;
    }
    // The history is brought up to date before a rung is chosen, because the last rung takes its
    // product from it.
    OfferReTriggerData& history = userProgressionData->store.reTriggerData;
    history.UpdateShowProductQueue();

    std::shared_ptr<const Product> product;
    const Universe::OfferTrigger* trigger = nullptr;
    // A true answer has to come with a product, since it is dereferenced right away. The attempt
    // ends here even if the registry yields no popup, so one attempt doesn't go on to a second
    // kind.
    if (StoreUtil::ShouldShowSpecialOfferPopup(*universe, *userProgression, *gameConfig, isDirectlyAfterAppStart,
                                               product, trigger, true)) {
        history.SetSpecialOfferPopupShown(*product, true);
        if (SpecialOfferPopup* popup = menuSystems->GetSpecialOfferPopup()) {
            popup->Show(product, trigger, popupTrackingId, [this] { ReleaseViewSemaphore(); }, {}, false, true, true);
        }
        return;
    }

    std::shared_ptr<LiveEventProgressionData> liveEvent;
    StoreUtil::Products productsToUnlock;
    std::vector<const Universe::OfferTrigger*> triggers;
    StoreUtil::ProductMap visibleProductsMap;
    StoreUtil::ProductMap productsMap;
    // Lock stands last in the condition on purpose: it is taken only once a live event with a
    // multi-offer is certain, so a failed test before it leaves nothing to give back. If Lock
    // answers false, control goes on to the offer shown again.
    if (StoreUtil::ShouldShowMultiOfferPopup(*userProgression, *gameConfig, *universe, liveEvent, productsToUnlock,
                                             triggers, visibleProductsMap, productsMap) &&
        liveEvent != nullptr && liveEvent->multiOfferEvent && viewSemaphore->Lock()) {
        userProgression->liveEventsProgression->SetPopupShown(liveEvent.get(), true);
        const MultiOfferEvent& multiOffer = *liveEvent->multiOfferEvent;
        const std::string storeId = multiOffer.GetStoreIdForAtDisplayLocation(StoreUtil::offerPopupDisplayLocation);
        // A store with a section that scrolls sideways needs the wide popup.
        MultiOfferPopup* popup =
            MultiStoreSection::ContainsScrollableSection(storeId, *gameConfig, *userProgressionData)
                ? menuSystems->GetMultiOfferWidePopup()
                : menuSystems->GetMultiOfferPopup();
        if (popup != nullptr) {
            popup->Show(StorePopupVisual::Create(multiOffer.storePopupConfigPopup, *userProgressionData),
                        visibleProductsMap, productsMap, storeId, productsToUnlock, triggers,
                        [this] { ReleaseViewSemaphore(); });
        } else {
            // Without a popup there is no callback to come, so the lock taken in the condition is
            // given back here; otherwise this flow would keep holding it.
            viewSemaphore->Release();
        }
        return;
    }

    // The history hands back a product alone, so the popup gets a null trigger.
    if (const std::shared_ptr<const Product> again = history.GetProductToReShow()) {
        if (SpecialOfferPopup* popup = menuSystems->GetSpecialOfferPopup()) {
            popup->Show(again, nullptr, popupTrackingId, [this] { ReleaseViewSemaphore(); }, {}, false, true, true);
        }
    }
}

void SpecialOfferPopups::QueueSpecialOfferPopup(const std::string& uiTrackingId) {
    isOfferQueued = true;
    queuedOfferTrackingId = uiTrackingId;
}

void SpecialOfferPopups::TryShowQueuedSpecialOfferPopup() {
    if (!isOfferQueued || userProgression == nullptr) {
        return;
    }
    isOfferQueued = false;
    std::shared_ptr<const Product> product;
    const Universe::OfferTrigger* trigger = nullptr;
    // The last two arguments make a milestone offer need its trigger and keep the modal checks in
    // force.
    if (!SpecialOfferPopup::ShouldShow(*universe, *userProgression, *gameConfig, *menuSystems, product, trigger, true,
                                       false)) {
        return;
    }
    userProgressionData->store.reTriggerData.SetSpecialOfferPopupShown(*product, true);
    if (SpecialOfferPopup* popup = menuSystems->GetSpecialOfferPopup()) {
        // The back callback is empty: unlike the offers of the ladder, a queued one releases no
        // semaphore.
        popup->Show(product, trigger, queuedOfferTrackingId, {}, {}, false, true, true);
    }
}

void SpecialOfferPopups::TryShowZereviVoruPopup() {
    if (userProgression == nullptr) {
        return;
    }
    OfferReTriggerData& history = userProgressionData->store.reTriggerData;
    if (history.HasProductsToReTrigger()) {
        return;
    }
    // With a setting of 24 silent hours, 23 hours since the last showing keep the well shut and 24
    // let it open. It also waits while dynamic products are being requested; nothing is recorded
    // then, so a later attempt simply tests again.
    if (history.GetNumHoursSinceZereviVoruWasShown() >= gameConfig->numSilentHoursBeforeAutoShowingZereviVoru &&
        !userProgression->productProgression->IsRequestingDynamicProducts()) {
        ShowZereviVoruPopup();
    }
}

void SpecialOfferPopups::ShowZereviVoruPopup() {
    if (userProgression == nullptr || !ZereviVoruHasOffers(*gameConfig, *userProgressionData)) {
        return;
    }
    // Marked and saved before the popup is built, so a session that ends while the popup is open
    // still counts as a showing for the silent hours.
    userProgressionData->store.reTriggerData.SetZereviVoruPopupShown();
    userProgressionData->SaveNow();

    StorePopupVisual visual;
    visual.headerHeight = kZereviVoruHeaderHeight;
    visual.bottomHeight = 0;
    visual.promotionalAssetId = kZereviVoruPromotionalAsset;
    visual.UpdateDefaultParameters(*userProgressionData);
    // The config's look goes over the defaults set above: its slots are appended to those already
    // there, while the header term and the asset id are replaced.
    if (const ProductVisualizationConfig* look = gameConfig->GetProductVisualization(kZereviVoruVisualization, false)) {
        const std::vector<UiComposerTargetCommand>& slots = look->GetSlots();
        visual.promotionalAssetSlots.insert(visual.promotionalAssetSlots.end(), slots.begin(), slots.end());
        visual.headerTerm = look->headerTerm;
        visual.promotionalAssetId = look->promotionalAssetId;
    }
    if (MultiOfferPopup* popup = menuSystems->GetMultiOfferWidePopup()) {
        popup->Show(StoreLayoutConfig::zereviVoruPopup, visual, [] {});
    }
}

}  // namespace grix
