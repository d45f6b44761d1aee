/*
 * Checks that debug lines are kept only while switched on, cover sprites, and are gone after the
 * next frame step. The switch and the list are shared static state, so the order of switching,
 * drawing, capturing and stepping matters.
 */
#include "engine/render/DebugLines.h"
#include "engine/render/StageTest.h"

namespace grix::engine {
namespace {

using DebugLinesTest = StageTest;

const Vector2 kMiddle(50, 50);

TEST_F(DebugLinesTest, AreDrawnOverTheSceneForOneFrameOnlyWhileSwitchedOn) {
    Show(R"(<SpriteRenderer sprite="builtin:white" size="4" position="5 5 0" color="#00f"/>)");

    DebugLines::Draw({1, 5, 0}, {9, 5, 0}, Color::Red());
    EXPECT_TRUE(DebugLines::Lines().empty()) << "off until switched on";
    EXPECT_TRUE(Pixels::Is(Pixels::Capture(), kMiddle, Color::Blue()));

    DebugLines::SetEnabled(true);
    DebugLines::Draw({1, 5, 0}, {9, 5, 0}, Color::Red());
    ASSERT_EQ(DebugLines::Lines().size(), 1u);
    const Image shot = Pixels::Capture();
    EXPECT_TRUE(Pixels::Is(shot, kMiddle, Color::Red())) << "over the sprite";
    EXPECT_TRUE(Pixels::Is(shot, {50, 56}, Color::Blue())) << "two pixels wide";
    // At 10 pixels to the unit the line ends at 90 and the sprite at 70, so 95 shows bare
    // background.
    EXPECT_TRUE(Pixels::Is(shot, {95, 50}, Color::Black())) << "it ends where it was drawn to";

    FrameLoop::Step();
    EXPECT_TRUE(DebugLines::Lines().empty()) << "a frame begins without them";
    EXPECT_TRUE(Pixels::Is(Pixels::Capture(), kMiddle, Color::Blue()));
}

}  // namespace
}  // namespace grix::engine
