#pragma once

#include "core/math/Fix64AnimationCurve.h"
#include "core/math/Fix64Vector2.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector.h"

/// Conversions between the battle's fixed-point types and the engine's floats, for showing and for designed data.
namespace grix::Fix64Util {

Curve AnimationCurveFromFix64(const Fix64AnimationCurve& curve);
Fix64AnimationCurve Fix64FromAnimationCurve(const Curve& curve);
Vector2 Vector2FromFix64(Fix64Vector2 vector2);

}  // namespace grix::Fix64Util
