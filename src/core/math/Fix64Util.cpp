/*
 * Converts curves key by key, and vectors by component, between Fix64 and float.
 */
#include "core/math/Fix64Util.h"

#include "core/collections/ListExtensions.h"

namespace grix::Fix64Util {

Curve AnimationCurveFromFix64(const Fix64AnimationCurve& curve) {
    return Curve(Map(curve.keys, [](const Fix64Keyframe& key) -> engine::CurveKey {
        return {key.time.ToFloat(), key.value.ToFloat(), key.inTangent.ToFloat(), key.outTangent.ToFloat()};
    }));
}

Fix64AnimationCurve Fix64FromAnimationCurve(const Curve& curve) {
    // Takes the float's exact value, cut to 32 binary places: a float 0.1 becomes raw 429496736,
    // not the 429496730 of Fix64::OneTenth.
    return Fix64AnimationCurve(Map(curve.Keys(), [](const engine::CurveKey& key) -> Fix64Keyframe {
        return {Fix64(key.time), Fix64(key.value), Fix64(key.inTangent), Fix64(key.outTangent)};
    }));
}

Vector2 Vector2FromFix64(Fix64Vector2 vector2) {
    return {vector2.x.ToFloat(), vector2.y.ToFloat()};
}

}  // namespace grix::Fix64Util
