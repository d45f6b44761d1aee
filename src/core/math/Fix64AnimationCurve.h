#pragma once

#include <utility>
#include <vector>

#include "core/math/Fix64.h"

namespace grix {

/// One key of a Fix64AnimationCurve. The tangents are slopes: value per unit of time.
struct Fix64Keyframe {
    Fix64 time = 0;
    Fix64 value = 0;
    Fix64 inTangent = 0;
    Fix64 outTangent = 0;

    void Describe(Archive& archive);
};

/// A designed movement or timing profile: cubic segments between keys, evaluated in fixed point.
class Fix64AnimationCurve {
public:
    /// In ascending time. Nothing sorts them.
    std::vector<Fix64Keyframe> keys;

    Fix64AnimationCurve() = default;
    explicit Fix64AnimationCurve(std::vector<Fix64Keyframe> keys) : keys(std::move(keys)) {}

    // With equal start and end times these give a curve of one key, which evaluates to zero.
    static Fix64AnimationCurve Linear(Fix64 timeStart, Fix64 valueStart, Fix64 timeEnd, Fix64 valueEnd);
    static Fix64AnimationCurve Constant(Fix64 timeStart, Fix64 timeEnd, Fix64 value);
    static Fix64AnimationCurve EaseInOut(Fix64 timeStart, Fix64 valueStart, Fix64 timeEnd, Fix64 valueEnd);

    int Length() const { return static_cast<int>(keys.size()); }
    const Fix64Keyframe& GetKey(int index) const { return keys.at(index); }
    const Fix64Keyframe& operator[](int index) const { return GetKey(index); }

    /// The time of the last key, wherever the first one lies; zero with fewer than two keys.
    Fix64 Duration() const { return keys.size() < 2 ? Fix64::Zero : keys.back().time; }

    /// Appends a key and returns the new number of keys.
    int AddKey(const Fix64Keyframe& key);
    int AddKey(Fix64 time, Fix64 value) { return AddKey({time, value}); }

    /// Zero with fewer than two keys. Past the end the last value holds; before the start the first segment goes on.
    Fix64 Evaluate(Fix64 time) const;

    /// The Hermite segment between two keys. Throws std::domain_error when they have the same time.
    static Fix64 Evaluate(Fix64 t, const Fix64Keyframe& keyframe0, const Fix64Keyframe& keyframe1);

    void Describe(Archive& archive);
};

}  // namespace grix
