#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/math/Rect.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/layout/LayoutElement.h"
#include "support/engine/UiStage.h"
#include "tools/qa/screens/ScreenTour.h"

namespace grix {
namespace {

/// A list that scrolls down, headed by a strip of three posters that scrolls across, as the game-modes screen is,
/// with a button far below the strip.
constexpr std::string_view kList = R"(
<ScrollView name="List" with="Rect RectMask Graphic" anchor="center" size="400 300" horizontal="false" vertical="true">
  <Column name="Sections" anchor="top-edge" fitHeight="true" spacing="16">
    <ScrollView name="Strip" with="Rect RectMask Graphic LayoutElement" height="120" horizontal="true" vertical="false">
      <Row name="Posters" anchor="left-edge" fitWidth="true" spacing="16" padding="4 4">
        <BlueButton name="First" width="180" height="100"/>
        <BlueButton name="Second" width="180" height="100"/>
        <BlueButton name="Third" width="180" height="100"/>
      </Row>
    </ScrollView>
    <Rect height="900"/>
    <BlueButton name="Below" height="60"/>
  </Column>
</ScrollView>)";

bool InView(const UiStage& stage, std::string_view name, std::string_view view) {
    const Rect shown = engine::WorldRectOf(stage.Get<engine::ScrollView>(view).Viewport());
    return shown.Contains(engine::WorldRectOf(stage.Find(name).GetRect()).Center());
}

// The third poster lies beyond the strip's edge while the list shows what is below the strip: the list is scrolled
// back up to the strip first, then the strip across, as a player does.
TEST(ScreenTourScroll, APosterBeyondTheEdgeOfAStripThatTheListHasScrolledAwayIsBroughtIntoView) {
    UiStage stage;
    stage.ShowXml(kList);
    ASSERT_FALSE(InView(stage, "Third", "Strip"));

    ASSERT_TRUE(ScreenTour::ScrollIntoView(stage.Find("Below")));
    ASSERT_TRUE(InView(stage, "Below", "List"));
    ASSERT_FALSE(InView(stage, "Strip", "List"));

    EXPECT_TRUE(ScreenTour::ScrollIntoView(stage.Find("Third")));
    EXPECT_TRUE(InView(stage, "Third", "Strip"));
    EXPECT_TRUE(InView(stage, "Third", "List"));
    EXPECT_TRUE(ScreenTour::ScreenPointOf(stage.Find("Third")).has_value());
}

// A list scrolled to its end with a button's centre on its top edge, which is outside it: the button is scrolled
// back until it shows whole, as a player scrolls a half-hidden button into view before tapping it.
TEST(ScreenTourScroll, AButtonHalfHiddenAtTheEdgeOfAListIsBroughtWholeIntoView) {
    UiStage stage;
    stage.ShowXml(R"(
<ScrollView name="List" with="Rect RectMask Graphic" anchor="center" size="400 300" horizontal="false" vertical="true">
  <Column name="Rows" anchor="top-edge" fitHeight="true">
    <Rect height="270"/>
    <BlueButton name="HalfHidden" height="60"/>
    <Rect height="270"/>
  </Column>
</ScrollView>)");
    stage.Get<engine::ScrollView>("List").SetVerticalPosition(0);
    engine::FrameLoop::Step();
    ASSERT_FALSE(InView(stage, "HalfHidden", "List"));

    EXPECT_TRUE(ScreenTour::ScrollIntoView(stage.Find("HalfHidden")));
    const Rect view = engine::WorldRectOf(stage.Get<engine::ScrollView>("List").Viewport());
    const Rect button = engine::WorldRectOf(stage.Find("HalfHidden").GetRect());
    EXPECT_GE(button.Min().y, view.Min().y);
    EXPECT_LE(button.Max().y, view.Max().y);
}

// A list whose rows above the button fill in as it scrolls, as the store's offers take their height once in view: each
// notch moves the button further down than the notch brought it up, for a while. The wheel keeps turning the way that
// brings the button in, and does not take the list's growth for the end of its travel.
TEST(ScreenTourScroll, AButtonBelowRowsThatGrowAsTheListScrollsIsBroughtIntoView) {
    UiStage stage;
    stage.ShowXml(R"(
<ScrollView name="List" with="Rect RectMask Graphic" anchor="center" size="400 300" horizontal="false" vertical="true">
  <Column name="Rows" anchor="top-edge" fitHeight="true">
    <Rect height="600"/>
    <Rect name="Filling" with="LayoutElement" height="10"/>
    <BlueButton name="Below" height="60"/>
  </Column>
</ScrollView>)");
    constexpr float kGrowthPerMove = 90;
    constexpr float kFilled = 1200;
    float height = 10;
    Tracked owner;
    stage.Get<engine::ScrollView>("List").onValueChanged.Subscribe(&owner, [&] {
        height = std::min(height + kGrowthPerMove, kFilled);
        stage.Get<engine::LayoutElement>("Filling").SetPreferredHeight(height);
    });
    ASSERT_FALSE(InView(stage, "Below", "List"));

    EXPECT_TRUE(ScreenTour::ScrollIntoView(stage.Find("Below")));
    EXPECT_TRUE(InView(stage, "Below", "List"));
    EXPECT_EQ(height, kFilled);
}

// A list that runs on under a bar standing over its foot, as the store's tabs run on under the shell's bottom bar,
// with room at its foot for its last row to scroll clear of the bar: a button whose centre lies inside the list but
// under the bar is not yet in view, since a tap there lands on the bar. It is scrolled up above the bar, whether it
// stands in a plain row or in a strip across the whole list.
TEST(ScreenTourScroll, AButtonUnderABarOverTheFootOfTheListIsScrolledClearOfTheBar) {
    struct Case {
        std::string_view name;
        std::string_view row;
    };
    const Case cases[] = {
        {"a plain row", R"(<Rect height="200"/><BlueButton name="UnderTheBar" height="60"/>)"},
        {"a strip across the list", R"(<Rect height="180"/>
      <ScrollRectInScrollRect with="Rect RectMask Graphic LayoutElement" height="120" horizontal="true" vertical="false">
        <Row anchor="left-edge" fitWidth="true" padding="4 4"><BlueButton name="UnderTheBar" width="392" height="100"/></Row>
      </ScrollRectInScrollRect>)"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        UiStage stage;
        stage.ShowXml(fmt::format(R"(
<Node name="Screen" with="Rect" anchor="center" size="400 300">
  <ScrollView name="List" with="Rect RectMask Graphic" anchor="fill" horizontal="false" vertical="true">
    <Column name="Rows" anchor="top-edge" fitHeight="true" padding="0 0 0 120">
      {}
    </Column>
  </ScrollView>
  <Rect name="Bar" with="Graphic" anchor="bottom-edge" height="100"/>
</Node>)",
                                  each.row));
        const Node& button = stage.Find("UnderTheBar");
        const Rect bar = engine::WorldRectOf(stage.Find("Bar").GetRect());
        ASSERT_TRUE(InView(stage, "UnderTheBar", "List"));
        ASSERT_TRUE(bar.Contains(engine::WorldRectOf(button.GetRect()).Center()));

        EXPECT_TRUE(ScreenTour::ScrollIntoView(button));
        EXPECT_GE(engine::WorldRectOf(button.GetRect()).Min().y, bar.Max().y - 0.5f) << "the button is under the bar";
        const std::optional<Vector2> point = ScreenTour::ScreenPointOf(button);
        ASSERT_TRUE(point.has_value());
        const std::vector<engine::UiHit> hits = engine::Canvas::Raycast(*point);
        ASSERT_FALSE(hits.empty());
        EXPECT_TRUE(hits.front().graphic->GetNode().IsChildOf(button))
            << "a tap on the button lands on " << hits.front().graphic->GetNode().Name();
    }
}

/// A list that scrolls down, each of its rows a full-width strip that scrolls across, as the store's tabs are: no point
/// of the list lies clear of the strips for the wheel, and a drag started on a strip reaches the list only when the
/// strip hands the drags across its own axis to the views around it.
std::string RowsOfStrips(std::string_view strip) {
    std::string rows;
    for (int row = 0; row < 8; ++row) {
        rows += fmt::format(R"(
    <{0} name="Row{1}" with="Rect RectMask Graphic LayoutElement" height="120" horizontal="true" vertical="false">
      <Row anchor="left-edge" fitWidth="true" spacing="16" padding="4 4">
        <BlueButton name="Button{1}" width="300" height="100"/>
        <BlueButton width="300" height="100"/>
      </Row>
    </{0}>)",
                            strip, row);
    }
    return fmt::format(R"(
<ScrollView name="List" with="Rect RectMask Graphic" anchor="center" size="400 300" horizontal="false" vertical="true">
  <Column anchor="top-edge" fitHeight="true">{}
  </Column>
</ScrollView>)",
                       rows);
}

TEST(ScreenTourScroll, TheLastButtonOfAListOfSidewaysStripsIsDraggedIntoViewWhereTheStripsHandOnTheDrag) {
    struct Case {
        std::string_view strip;
        bool handsOn;
    };
    for (const Case& each : {Case{"ScrollRectInScrollRect", true}, Case{"ScrollView", false}}) {
        SCOPED_TRACE(each.strip);
        UiStage stage;
        stage.ShowXml(RowsOfStrips(each.strip));
        ASSERT_FALSE(InView(stage, "Button7", "List"));

        EXPECT_EQ(ScreenTour::ScrollIntoView(stage.Find("Button7")), each.handsOn);
        EXPECT_EQ(InView(stage, "Button7", "List"), each.handsOn);
        if (each.handsOn) {
            // And back up to the first, the other way.
            EXPECT_TRUE(ScreenTour::ScrollIntoView(stage.Find("Button0")));
            EXPECT_TRUE(InView(stage, "Button0", "List"));
            // The strips were not moved across on the way.
            EXPECT_EQ(stage.Get<engine::ScrollView>("Row3").HorizontalPosition(), 0);
        }
    }
}

}  // namespace
}  // namespace grix
