#pragma once

#include "engine/scene/Component.h"

namespace grix {

/// Moves its node's scale linearly to `scaleTo`, when someone starts its routine.
class ScaleOverTime : public Component {
public:
    Vector3 scaleTo;
    float scaleDuration = 1;

    void Describe(Archive& archive) override;

    /// Over `time` seconds of game time, from the scale that the node has when it begins.
    Routine Scale(float time);
};

}  // namespace grix
