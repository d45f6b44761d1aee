/*
 * Builds and samples curves of cubic segments, wholly in Fix64. The factories rest on EaseInOut:
 * Linear gives its two keys a slope, and Constant is a Linear with equal values. Evaluate picks
 * the neighbouring keys for a time and hands them to the static Evaluate, which blends their
 * values and tangents.
 */
#include "core/math/Fix64AnimationCurve.h"

#include "base/Archive.h"

namespace grix {

void Fix64Keyframe::Describe(Archive& archive) {
    GRIX_FIELDS(archive, time, value, inTangent, outTangent);
}

void Fix64AnimationCurve::Describe(Archive& archive) {
    GRIX_FIELDS(archive, keys);
}

Fix64AnimationCurve Fix64AnimationCurve::Linear(Fix64 timeStart, Fix64 valueStart, Fix64 timeEnd, Fix64 valueEnd) {
    Fix64AnimationCurve curve = EaseInOut(timeStart, valueStart, timeEnd, valueEnd);
    if (timeStart != timeEnd) {
        const Fix64 tangent = (valueEnd - valueStart) / (timeEnd - timeStart);
        // Only the tangents facing the segment are set. From (0, 0) to (2, 1) both become 0.5.
        curve.keys.front().outTangent = tangent;
        curve.keys.back().inTangent = tangent;
    }
    return curve;
}

Fix64AnimationCurve Fix64AnimationCurve::Constant(Fix64 timeStart, Fix64 timeEnd, Fix64 value) {
    return Linear(timeStart, value, timeEnd, value);
}

Fix64AnimationCurve Fix64AnimationCurve::EaseInOut(Fix64 timeStart, Fix64 valueStart, Fix64 timeEnd, Fix64 valueEnd) {
    Fix64AnimationCurve curve;
    curve.AddKey(timeStart, valueStart);
    // A second key at the same time would make a segment of zero length, on which Evaluate divides
    // by zero.
    if (timeStart != timeEnd) {
        curve.AddKey(timeEnd, valueEnd);
    }
    return curve;
}

int Fix64AnimationCurve::AddKey(const Fix64Keyframe& key) {
    keys.push_back(key);
    return Length();
}

Fix64 Fix64AnimationCurve::Evaluate(Fix64 time) const {
    if (keys.size() < 2) {
        return Fix64::Zero;
    }
    if (Duration() <= time) {
        return keys.back().value;
    }

    size_t segment = 0;
    // Stops before the last key, so segment + 1 exists. Of keys with equal times the later wins:
    // with times 0, 1, 1, 2, time 1 gives segment 2.
    for (size_t i = 1; i + 1 < keys.size(); ++i) {
        if (keys[i].time <= time) {
            segment = i;
        }
    }
    return Evaluate(time, keys[segment], keys[segment + 1]);
}

// Each step rounds, so neither the order of the terms nor that of their operands may change.
Fix64 Fix64AnimationCurve::Evaluate(Fix64 t, const Fix64Keyframe& keyframe0, const Fix64Keyframe& keyframe1) {
    const Fix64 dt = keyframe1.time - keyframe0.time;
    const Fix64 s = (t - keyframe0.time) / dt;
    const Fix64 m0 = keyframe0.outTangent * dt;
    const Fix64 m1 = keyframe1.inTangent * dt;
    const Fix64 s2 = s * s;
    const Fix64 s3 = s2 * s;

    // The weights of both values and both tangents. At s = 0.5, h00 and h01 are 0.5, h10 is 0.125
    // and h11 is -0.125.
    const Fix64 h00 = 2 * s3 - 3 * s2 + Fix64::One;
    const Fix64 h10 = s3 - 2 * s2 + s;
    const Fix64 h11 = s3 - s2;
    const Fix64 h01 = -2 * s3 + 3 * s2;
    return h00 * keyframe0.value + h10 * m0 + h11 * m1 + h01 * keyframe1.value;
}

}  // namespace grix
