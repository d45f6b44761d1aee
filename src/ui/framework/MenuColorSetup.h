#pragma once

#include "engine/assets/Asset.h"
#include "engine/math/Color.h"

namespace grix {

/// A designed colour set for the backgrounds of popups.
class MenuColorSetup : public engine::DataAsset {
public:
    void Describe(Archive& archive) override;

    Color backgroundColor;
    Color backgroundSecondaryColor;
    Color headerColor;
    Color topDividerColor;
    Color frameColor;
    Color darkPanelColor;
};

}  // namespace grix
