#pragma once

#include "engine/scene/Component.h"

namespace grix::engine {
class Light;
}

namespace grix {

/// Flickers the intensity and range of its node's light by noise.
class LightFlicker : public Component {
public:
    float minIntensity = 0.25f;
    float maxIntensity = 0.5f;
    /// The range swings this far either way of its starting value.
    float rangeOffset = 1;
    float frequency = 1;

    void Describe(Archive& archive) override;

private:
    static constexpr float kMaxSeed = 65535;

    void OnStart() override;
    void OnFixedStep() override;

    OptionalRef<engine::Light> light;
    float random = 0;
    float lightRange = 0;
};

}  // namespace grix
