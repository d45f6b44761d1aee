/*
 * Checks by pixels and by screen rectangles that a pill without an icon shows no trace of one and
 * keeps its text in the middle, while a given icon still stands before the text.
 */
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "support/engine/Pixels.h"
#include "support/engine/UiStage.h"

namespace grix {
namespace {

using engine::Color;

/// The theme's pill over black, with and without its icon.
TEST(Pill, AnEmptyIconDrawsNothingAndLeavesTheTextCentred) {
    {
        UiStage stage;
        stage.ShowXml(R"(<Image color="#000"><Pill anchor="center"/></Image>)");
        // This pill has neither icon nor text, so a white pixel on the black image could come from
        // nothing but an undrawn icon's square.
        EXPECT_EQ(Pixels::Count(Pixels::Capture(), Color::White()), 0) << "no square where the icon would be";
    }
    UiStage stage;
    stage.ShowXml(R"(<Image color="#000">
        <Pill name="Plain" anchor="center" text="Max"/>
        <Pill name="WithIcon" anchor="bottom" at="0 100" icon="emoji:⚡" text="Max"/>
      </Image>)");

    const Node& plain = stage.Find("Plain");
    const Rect text = stage.ScreenRect(*plain.Children().back());
    // The text is the pill's last child and the icon its first.
    EXPECT_NEAR(text.Center().x, stage.ScreenRect(plain).Center().x, 1);

    const Node& withIcon = stage.Find("WithIcon");
    EXPECT_LT(stage.ScreenRect(*withIcon.Children().front()).Max().x, stage.ScreenRect(*withIcon.Children().back()).x)
        << "an icon that is given still comes before the text";
}

}  // namespace
}  // namespace grix
