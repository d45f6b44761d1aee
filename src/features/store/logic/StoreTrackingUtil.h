#pragma once

#include <string>

namespace grix {

class UserProgression;

/// The tracking events of the store: a visit, an offer in view, a shown offer popup and an inspected offer.
namespace StoreTrackingUtil {

void TrackStoreVisit(const std::string& screenId, UserProgression& userProgression);
void TrackOfferVisible(const std::string& productId, const std::string& offerId, const std::string& uniqueOfferId,
                       const std::string& screenId, UserProgression& userProgression);
void TrackOfferPopupShown(const std::string& productId, const std::string& offerId, const std::string& uniqueOfferId,
                          const std::string& screenId, UserProgression& userProgression);
void TrackOfferInspected(const std::string& productId, const std::string& offerId, const std::string& uniqueOfferId,
                         UserProgression& userProgression);

}  // namespace StoreTrackingUtil
}  // namespace grix
