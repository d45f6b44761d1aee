#pragma once

#include <vector>

#include "engine/math/MathCodecs.h"

namespace grix::engine {

struct CurveKey {
    float time = 0;
    float value = 0;
    /// Slopes, in value per unit of time. An infinite one makes the segment a step.
    float inTangent = 0;
    float outTangent = 0;

    bool operator==(const CurveKey&) const = default;
};

/// A designed function of time: cubic Hermite segments between keys, constant before the first and after the last.
class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<CurveKey> keys);

    static Curve Constant(float value);
    static Curve Linear(float startTime = 0, float startValue = 0, float endTime = 1, float endValue = 1);
    static Curve EaseInOut(float startTime = 0, float startValue = 0, float endTime = 1, float endValue = 1);

    /// 0 for a curve without keys.
    float Evaluate(float time) const;

    /// In order of time.
    const std::vector<CurveKey>& Keys() const { return keys; }
    void AddKey(const CurveKey& key);
    bool IsEmpty() const { return keys.empty(); }
    /// The time of the last key; 0 without keys.
    float EndTime() const;

    bool operator==(const Curve&) const = default;

private:
    std::vector<CurveKey> keys;
};

}  // namespace grix::engine

namespace grix {

using engine::Curve;

// Keys are separated by commas: "0 0, 0.3 1.2, 1 1". A key is "time value" (joined to its neighbours by straight
// lines), "time value slope" or "time value inSlope outSlope"; "0 0 0, 1 1 0" eases in and out. One number is a
// constant.
GRIX_DECLARE_CODEC(Curve);

}  // namespace grix
