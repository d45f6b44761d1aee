/*
 * Maps a display location to the store shown there, and from that store to the display locations
 * inside it. Also archives the event's store settings and popup frames.
 */
#include "progress/store/MultiOfferEvent.h"

#include "base/Archive.h"
#include "content/GameConfig.h"

namespace grix {

void StorePopupConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, headerTerm, productAvailableHeaderTerm, promotionalAssetId, productVisualId, headerHeight,
                bottomHeight);
}

std::string MultiOfferEvent::GetStoreIdForAtDisplayLocation(std::string_view displayLocation) const {
    // The first location is tested first, so it wins if both are set to the same name.
    if (displayLocation == atDisplayLocation) {
        return storeId;
    }
    if (displayLocation == atDisplayLocation2) {
        // With only storeId set to "A", both locations give "A"; with storeId2 set to "B", the
        // second gives "B".
        return storeId2.empty() ? storeId : storeId2;
    }
    return "";
}

void MultiOfferEvent::GetDisplayLocationsForAtDisplayLocation(std::string_view displayLocation,
                                                              std::vector<std::string>& result,
                                                              const GameConfig& gameConfig) const {
    const std::string shownStoreId = GetStoreIdForAtDisplayLocation(displayLocation);
    // For a location that has no store, result is left as it was.
    if (!shownStoreId.empty()) {
        gameConfig.GetDisplayLocationsInStore(shownStoreId, result);
    }
}

void MultiOfferEvent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, atDisplayLocation, atDisplayLocation2, displayPriority, storeId, storeId2,
                storePopupConfigStore, storePopupConfigPopup);
}

}  // namespace grix
