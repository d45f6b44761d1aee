#pragma once

namespace grix {

/// One leg of a count-up that runs in several legs, such as a loss of points through one tier after another: the
/// values it runs between, out of what maximum, for how long, and a second pair of values the caller gives a meaning.
struct AnimationStep {
    int startValue = 0;
    int endValue = 0;
    int maxValue = 0;
    float duration = 0;
    int secondaryValueStart = 0;
    int secondaryValueEnd = 0;
};

}  // namespace grix
