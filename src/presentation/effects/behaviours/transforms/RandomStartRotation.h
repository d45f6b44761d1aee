#pragma once

#include "engine/scene/Component.h"

namespace grix {

/// Gives its node a random local rotation at start, each Euler angle from its own range in degrees.
class RandomStartRotation : public Component {
public:
    float randomRangeXStart = 0;
    float randomRangeXEnd = 0;
    float randomRangeYStart = 0;
    float randomRangeYEnd = 0;
    float randomRangeZStart = 0;
    float randomRangeZEnd = 0;

    void Describe(Archive& archive) override;

private:
    void OnStart() override;
};

}  // namespace grix
