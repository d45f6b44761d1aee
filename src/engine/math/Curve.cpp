/*
 * Builds keyed curves and evaluates them. The constructor and AddKey keep the keys sorted by time,
 * and Evaluate depends on that order for its binary search.
 */
#include "engine/math/Curve.h"

#include <algorithm>
#include <cmath>

namespace grix::engine {

Curve::Curve(std::vector<CurveKey> unsortedKeys) : keys(std::move(unsortedKeys)) {
    // Stable, so keys at the same time keep their given order; Evaluate then uses the last of them
    // from that time on.
    std::ranges::stable_sort(keys, {}, &CurveKey::time);
}

Curve Curve::Constant(float value) {
    return Curve({CurveKey{0, value}});
}

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    // Equal times would divide by zero. With slope 0 the two keys form a jump to endValue at that
    // time.
    const float slope = startTime == endTime ? 0 : (endValue - startValue) / (endTime - startTime);
    return Curve({{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}});
}

Curve Curve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    // The slopes stay 0, so the curve is flat at both ends: with the default arguments, time 0.25
    // gives about 0.156.
    return Curve({{startTime, startValue}, {endTime, endValue}});
}

float Curve::Evaluate(float time) const {
    if (keys.empty()) {
        return 0;
    }
    // The first key strictly after `time`. Past the two early returns, from.time <= time < to.time
    // holds, so the span below is never zero.
    const auto next = std::ranges::upper_bound(keys, time, {}, &CurveKey::time);
    if (next == keys.begin()) {
        return keys.front().value;
    }
    if (next == keys.end()) {
        return keys.back().value;
    }

    const CurveKey& from = *(next - 1);
    const CurveKey& to = *next;
    // Must come before the polynomial, which would turn an infinite slope into infinity or NaN.
    // The step holds the old value until the next key's time.
    if (std::isinf(from.outTangent) || std::isinf(to.inTangent)) {
        return from.value;
    }
    const float span = to.time - from.time;
    const float t = (time - from.time) / span;
    const float t2 = t * t;
    const float t3 = t2 * t;
    // Slopes are per unit of time while t runs over 0..1, hence the factor `span` on both
    // tangents.
    return (2 * t3 - 3 * t2 + 1) * from.value + (t3 - 2 * t2 + t) * span * from.outTangent +
           (3 * t2 - 2 * t3) * to.value + (t3 - t2) * span * to.inTangent;
}

void Curve::AddKey(const CurveKey& key) {
    keys.insert(std::ranges::upper_bound(keys, key.time, {}, &CurveKey::time), key);
}

float Curve::EndTime() const {
    return keys.empty() ? 0 : keys.back().time;
}

}  // namespace grix::engine
