#pragma once

#include "engine/scene/Component.h"

namespace grix {

/// Scales its node by a multiplier, a share of the way on every fixed step, so it grows or shrinks without end.
class ScaleObject : public Component {
public:
    Vector3 targetScaleMultiplier;
    float speed = 1;

    void Describe(Archive& archive) override;

private:
    void OnFixedStep() override;
};

}  // namespace grix
