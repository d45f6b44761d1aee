/*
 * Checks fixed-point vectors and animation curves with numbers chosen so that the results are
 * exact, which allows comparing with EXPECT_EQ instead of a tolerance.
 */
#include <gtest/gtest.h>

#include "base/Json.h"
#include "core/math/Fix64AnimationCurve.h"
#include "core/math/Fix64Util.h"
#include "core/math/Fix64Vector2.h"

namespace grix {
namespace {

TEST(Fix64Vector2, ClampsAndNormalizes) {
    const Fix64Vector2 vector(3, 4);
    const Fix64Vector2 direction(Fix64::FromIntFraction(3, 5), Fix64::FromIntFraction(4, 5));

    EXPECT_EQ(vector.Magnitude(), 5);
    EXPECT_EQ(vector.Normalized(), direction);
    EXPECT_EQ(Fix64Vector2::ClampMagnitude(vector, 5), vector);
    // Shortening (3, 4) from length 5 to 2 keeps its direction and gives (1.2, 1.6).
    EXPECT_EQ(Fix64Vector2::ClampMagnitude(vector, 2), direction * 2);
    EXPECT_EQ(Fix64Vector2::zero.Normalized(), Fix64Vector2::zero);
    EXPECT_THROW(vector[2], std::out_of_range);
}

TEST(Fix64AnimationCurve, NeedsTwoKeys) {
    EXPECT_EQ(Fix64AnimationCurve().Evaluate(1), 0);
    // Both keys lie at time 1, which leaves no segment to evaluate.
    EXPECT_EQ(Fix64AnimationCurve::Linear(1, 5, 1, 9).Evaluate(1), 0);
}

TEST(Fix64AnimationCurve, HoldsItsLastValueAndExtendsItsFirstSegment) {
    const auto line = Fix64AnimationCurve::Linear(0, 0, 2, 4);

    EXPECT_EQ(line.Evaluate(1), 2);
    EXPECT_EQ(line.Evaluate(9), 4);
    // The first segment rises by 2 per unit, so one unit before its start gives -2. After the last
    // key the value stays at 4.
    EXPECT_EQ(line.Evaluate(-1), -2);
}

TEST(Fix64AnimationCurve, EasesWithinTheSegmentOfTheTime) {
    auto curve = Fix64AnimationCurve::EaseInOut(0, 0, 1, 32);
    curve.AddKey(2, 0);

    // 3s² - 2s³ is 5/32 at a quarter.
    EXPECT_EQ(curve.Evaluate(Fix64(0.25)), 5);
    EXPECT_EQ(curve.Evaluate(1), 32);
    // A quarter into the falling segment the curve has lost 5 of its 32.
    EXPECT_EQ(curve.Evaluate(Fix64(1.25)), 27);
}

TEST(Fix64AnimationCurve, SurvivesJsonAndTheEnginesFloats) {
    const auto curve = FromJson<Fix64AnimationCurve>(
        R"({"keys": [{"outTangent": 0.5}, {"time": 2, "value": -1.25, "inTangent": 3}]})", {.strict = true});
    const Curve floats = Fix64Util::AnimationCurveFromFix64(curve);

    EXPECT_FLOAT_EQ(floats.Evaluate(0.5f), curve.Evaluate(Fix64::OneHalf).ToFloat());
    // These key values are sums of powers of two, so the trip through floats loses nothing.
    EXPECT_EQ(ToJson(Fix64Util::Fix64FromAnimationCurve(floats)), ToJson(curve));
    EXPECT_EQ(Clone(Fix64::OneTenth), Fix64::OneTenth);
}

}  // namespace
}  // namespace grix
