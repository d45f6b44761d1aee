/*
 * Forwards store events to the trackers held by the player's game services. A visit or an offer in
 * view goes to the store tracker alone, while a shown popup or an inspected offer is also reported
 * to the user acquisition service. The services are dereferenced without a check, so they must
 * exist before the first event.
 */
#include "features/store/logic/StoreTrackingUtil.h"

#include "platform/tracking/GameTrackingServices.h"
#include "platform/tracking/Trackers.h"
#include "platform/tracking/UserAcquisitionAlgorithmsTrackingService.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"

namespace grix::StoreTrackingUtil {
namespace {

GameTrackingServices& Tracking(UserProgression& userProgression) {
    return *userProgression.gameServices.gameTrackingServices;
}

}  // namespace

void TrackStoreVisit(const std::string& screenId, UserProgression& userProgression) {
    GameTrackingServices& tracking = Tracking(userProgression);
    // The screen is read at the moment of the call, so report the visit while that screen is still
    // current.
    tracking.storeTracker->TrackBrastovelStoreVisit(screenId, tracking.uiTracker->GetCurrentScreen());
}

void TrackOfferVisible(const std::string& productId, const std::string& offerId, const std::string& uniqueOfferId,
                       const std::string& screenId, UserProgression& userProgression) {
    Tracking(userProgression).storeTracker->TrackBrastovelOfferShown(productId, offerId, uniqueOfferId, screenId);
}

void TrackOfferPopupShown(const std::string& productId, const std::string& offerId, const std::string& uniqueOfferId,
                          const std::string& screenId, UserProgression& userProgression) {
    // A popup counts as an offer in view too, so callers should not also call TrackOfferVisible
    // for it.
    TrackOfferVisible(productId, offerId, uniqueOfferId, screenId, userProgression);
    userProgression.gameServices.userAcquisitionAlgorithmsTrackingService->TrackOfferShown(offerId, screenId);
}

void TrackOfferInspected(const std::string& productId, const std::string& offerId, const std::string& uniqueOfferId,
                         UserProgression& userProgression) {
    GameTrackingServices& tracking = Tracking(userProgression);
    tracking.storeTracker->TrackBrastovelOfferInspected(productId, offerId, uniqueOfferId,
                                                        tracking.uiTracker->GetCurrentScreen());
    userProgression.gameServices.userAcquisitionAlgorithmsTrackingService->TrackOfferInspected(offerId);
}

}  // namespace grix::StoreTrackingUtil
