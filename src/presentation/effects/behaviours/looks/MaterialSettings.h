#pragma once

#include "engine/assets/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace grix {

/// The light rig of units: ambient, key, back and fill light, handed to the shaders by the global material control.
class MaterialSettings : public engine::DataAsset {
public:
    Color unitAmbientColor = Color::White();
    Color unitKeyLightColor = Color::White();
    Vector3 unitKeyLightAngle{-0.25f, 0.5f, 1};
    float unitKeyLightSize = 2.15f;
    float unitKeyLightFalloff = 2.15f;
    Vector3 unitBackLightAngle{1, -1, 2};
    float unitBackLightFalloff = 1.5f;
    float unitBackLightIntensity = 2.25f;
    Vector3 unitFillLightAngle{1, -1, 2};
    float unitFillLightSize = 2.15f;
    float unitFillLightFalloff = 0.25f;

    void Describe(Archive& archive) override;
};

}  // namespace grix
