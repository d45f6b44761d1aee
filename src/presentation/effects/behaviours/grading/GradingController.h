#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace grix {

class GlobalMaterialControl;

/// Live tuning of a scene's look: mirrors the grading values of its material controller and, while switched on,
/// writes its own back every fixed step, for the controller to publish at its next step.
class GradingController : public Component {
public:
    bool isEnabled = false;
    Color highlight = Color::White();
    Color shadow = Color::Black();
    float saturation = 1;
    Color tint = Color::White();
    float brightness = 1;
    float contrast = 0;
    Color rimColor{0.5f, 0.5f, 0.5f, 1};
    float rimPower = 1;
    Vector3 rimDirection;
    Color fogColor;
    Color fogStartColor;
    float windStrength = 1;
    bool portalLight = false;
    bool portalSnow = false;
    /// The scene's controller when unset, copied from at start.
    OptionalRef<GlobalMaterialControl> gmc;

    void Describe(Archive& archive) override;

private:
    void OnStart() override;
    void OnFixedStep() override;

    void CopyFrom(const GlobalMaterialControl& controller);
};

}  // namespace grix
