#pragma once

#include "engine/scene/Component.h"

namespace grix {

/// Pulses the intensity of its node's light as a triangle wave between 0 and `intensityRange` − `minimumIntensity`.
class LightPulse : public Component {
public:
    float intensityRange = 4;
    float minimumIntensity = 1;
    float frequency = 1;

    void Describe(Archive& archive) override;

    /// The intensity at that game time.
    float IntensityAt(float time) const;

private:
    void OnFrame() override;
};

}  // namespace grix
