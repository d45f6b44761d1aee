#pragma once

#include <string>

#include "base/Enum.h"

namespace grix {

/// Where a product's card goes and how much room it takes. Owned by the content load.
struct PlacementConfig {
    GRIX_NESTED_ENUM(Size, Small, SmallCompact, Medium, Large, LargeCompact, LargeTall);
    GRIX_NESTED_ENUM(RowSharing, Scrolling, SingleWidth, Paginating, Scrolling2Rows);

    std::string placementId;
    std::string displayLocation;
    Size size = Size::Small;
    RowSharing rowSharing = RowSharing::Scrolling;
};

namespace ProductPlacementConfigExtension {

bool IsPopup(const PlacementConfig& config);

}  // namespace ProductPlacementConfigExtension

}  // namespace grix
