/*
 * Checks the math types where rounding or notation matters: Euler angles converted to rotations
 * and back, the short text forms read through FromJson, and the values of curves between and
 * beyond their keys.
 */
#include <gtest/gtest.h>

#include "base/Json.h"
#include "engine/math/Curve.h"
#include "engine/math/Gradient.h"
#include "engine/math/Rect.h"

namespace grix::engine {
namespace {

TEST(EulerAngles, ReadBackBetweenZeroAnd360) {
    // Negative angles come back with 360 added. A tiny negative one must read as about 0, not 360,
    // and a pitch of 90, where yaw and roll turn about the same axis, keeps its yaw.
    const std::pair<Vector3, Vector3> cases[] = {{{10, 20, 30}, {10, 20, 30}},
                                                 {{-10, -90, 0}, {350, 270, 0}},
                                                 {{0, 360, -0.00001f}, {0, 0, 0}},
                                                 {{90, 40, 0}, {90, 40, 0}}};
    for (const auto& [given, expected] : cases) {
        EXPECT_LT(glm::distance(ToEuler(FromEuler(given)), expected), 0.01f) << given.x << " " << given.y;
    }
    EXPECT_LT(glm::distance(FromEuler({0, 90, 0}) * kForward, kRight), 1e-5f);
    EXPECT_LT(glm::distance(LookRotation(kUp) * kForward, kUp), 1e-5f);
}

TEST(MathText, ReadsTheTerseForms) {
    EXPECT_EQ(FromJson<Vector3>(R"("1 2.5 -3")"), Vector3(1, 2.5, -3));
    EXPECT_EQ(FromJson<Vector3>("2"), Vector3(2));
    // Three digits are doubled, so fc0 means ffcc00.
    EXPECT_EQ(FromJson<Color>(R"("#fc0")"), Color::FromBytes(255, 204, 0));
    EXPECT_EQ(FromJson<Color>(R"("#ffcc0080")"), Color::FromBytes(255, 204, 0, 128));
    EXPECT_EQ(FromJson<Color>(R"("2 0 0")"), Color(2, 0, 0));
    // Two numbers are repeated to fill all four sides.
    EXPECT_EQ(FromJson<Insets>(R"("4 8")"), (Insets{4, 8, 4, 8}));
    EXPECT_EQ(FromJson<Gradient>(R"("#000, #fff")").Evaluate(0.5f), Color::Gray());

    for (const char* broken : {R"("1 2")", R"("1 x 3")", R"("nan")"}) {
        EXPECT_THROW(FromJson<Vector3>(broken), ArchiveError) << broken;
    }
    for (const char* broken : {R"("#12")", R"("#12345")", R"("#gg0000")", R"("reddish")"}) {
        EXPECT_THROW(FromJson<Color>(broken), ArchiveError) << broken;
    }
}

TEST(Curve, JoinsKeysByLinesOrByTheirSlopes) {
    const auto lines = FromJson<Curve>(R"("0 0, 1 2, 3 0")");
    EXPECT_FLOAT_EQ(lines.Evaluate(0.25f), 0.5f);
    // From 2 at time 1 to 0 at time 3 the slope is -1, so 2.5 gives 0.5. Past the last key its
    // value holds.
    EXPECT_FLOAT_EQ(lines.Evaluate(2.5f), 0.5f);
    EXPECT_FLOAT_EQ(lines.Evaluate(9), 0);

    const auto eased = FromJson<Curve>(R"("0 0 0, 1 1 0")");
    // A third number is the key's slope. With both slopes 0 the curve is 3t² - 2t³, which is
    // 0.1875 - 0.03125 at 0.25.
    EXPECT_FLOAT_EQ(eased.Evaluate(0.25f), 0.15625f);
    EXPECT_EQ(Clone(eased), eased);
}

}  // namespace
}  // namespace grix::engine
