/*
 * Tells popup placements from others by comparing the display location with that of the offer
 * popup.
 */
#include "content/store/PlacementConfig.h"

#include "content/store/ProductDisplayLocationConfig.h"

namespace grix {

bool ProductPlacementConfigExtension::IsPopup(const PlacementConfig& config) {
    return config.displayLocation == ProductDisplayLocationConfig::offerPopupProductDisplayLocation;
}

}  // namespace grix
