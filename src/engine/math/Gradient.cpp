/*
 * Evaluates a colour ramp by finding the two keys around a time and blending them. The constructor
 * that takes a list sorts it, because the binary search in Evaluate needs keys in order of time.
 */
#include "engine/math/Gradient.h"

#include <algorithm>

#include "engine/math/Vector.h"

namespace grix::engine {

Gradient::Gradient(std::vector<GradientKey> unsortedKeys) : keys(std::move(unsortedKeys)) {
    std::ranges::stable_sort(keys, {}, &GradientKey::time);
}

Gradient::Gradient(const Color& from, const Color& to) : keys{{0, from}, {1, to}} {}

Color Gradient::Evaluate(float time) const {
    if (keys.empty()) {
        return Color::White();
    }
    const auto next = std::ranges::upper_bound(keys, time, {}, &GradientKey::time);
    if (next == keys.begin()) {
        return keys.front().color;
    }
    if (next == keys.end()) {
        return keys.back().color;
    }
    const GradientKey& previous = *(next - 1);
    // The previous key is at or before `time` and the next one strictly after, so their times
    // differ even when keys share a time. Between keys at 0.2 and 0.6, time 0.3 blends a quarter
    // of the way.
    return Lerp(previous.color, next->color, InverseLerp(previous.time, next->time, time));
}

}  // namespace grix::engine
