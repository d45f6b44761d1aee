#pragma once

#include "engine/scene/Component.h"

namespace grix {

/// Brings the intensity of its node's light to `fadeToIntensity` over `fadeDuration` seconds after creation.
class LightFade : public Component {
public:
    float fadeToIntensity = 0;
    float fadeDuration = 1;

    void Describe(Archive& archive) override;

private:
    void OnCreate() override;
    Routine Fade();
};

}  // namespace grix
