#pragma once

#include "content/ZTContentAsset.h"

namespace grix {

/// The speed range of creature-gem animations: each takes a random speed in it when it starts, so that a row of gems
/// does not move in step. Held by the menu setup.
struct CreatureGemSetup : ZTContentAsset {
    void Describe(Archive& archive) override;

    float animationSpeedRandomRangeLow = 0;
    float animationSpeedRandomRangeHigh = 0;
};

}  // namespace grix
