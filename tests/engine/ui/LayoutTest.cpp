/*
 * Checks where layout puts things and how often it runs. Expected rectangles are worked out by
 * hand in screen units from the bottom-left corner, so a column hanging from the top is counted
 * down from the stage's height of 960. A changed tree is laid out again by stepping a frame or by
 * calling RebuildNow, and has to be before its rectangles are read. The tests about wasted work
 * compare running counters before and after an action, not their absolute values.
 */
#include <functional>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "engine/render/text/ShapedText.h"
#include "engine/scene/FrameLoop.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/layout/LayoutElement.h"
#include "support/engine/Pixels.h"
#include "support/engine/UiStage.h"

namespace grix::engine {
namespace {

TEST(Layout, ARowKeepsGivenSizesAndSharesOutTheRest) {
    UiStage stage;
    stage.ShowXml(R"(<Row anchor="bottom-left" size="400 100" padding="10" spacing="20">
                       <Rect name="Fixed" size="40 40"/>
                       <Rect name="One" flex="1"/>
                       <Rect name="Over" ignoreLayout="true"/>
                       <Rect name="Two" flex="2" maxHeight="60"/>
                     </Row>)");

    // Padding takes 20, two gaps 40 and Fixed 40 of the 400, leaving 300 to share one to two: 100
    // and 200. The inner height is 80; One fills it, while Fixed at 40 and Two, held to 60, are
    // centred at y 30 and 20. Over takes neither space nor a gap and fills the whole row.
    EXPECT_EQ(stage.ScreenRect("Fixed"), (Rect{10, 30, 40, 40}));
    EXPECT_EQ(stage.ScreenRect("One"), (Rect{70, 10, 100, 80}));
    EXPECT_EQ(stage.ScreenRect("Two"), (Rect{190, 20, 200, 60}));
    EXPECT_EQ(stage.ScreenRect("Over"), (Rect{0, 0, 400, 100}));

    stage.Find("One").SetActive(false);
    FrameLoop::Step();
    // Without One its gap goes as well: 400 - 20 - 20 - 40 leaves 320, all of it for Two.
    EXPECT_EQ(stage.ScreenRect("Two"), (Rect{70, 20, 320, 60}));
}

// A row whose children are all hidden leaves no gap in its column when it collapses; shown again, it takes its place.
TEST(Layout, AnEmptyRowThatCollapsesLeavesNoSpacingInItsColumn) {
    UiStage stage;
    stage.ShowXml(R"(<Column anchor="top-left" size="100 400" spacing="10">
                       <Rect name="Top" height="50"/>
                       <Row name="Kept" fitHeight="true"><Rect name="KeptChild" size="20 20" active="false"/></Row>
                       <Row name="Folded" fitHeight="true" collapseWhenEmpty="true">
                         <Rect name="FoldedChild" size="20 30" active="false"/>
                       </Row>
                       <Rect name="Bottom" height="50"/>
                     </Column>)");
    // The kept row, empty and of no height, still takes a spacing; the folded one takes none.
    EXPECT_EQ(stage.ScreenRect("Bottom").y, 960 - 50 - 10 - 0 - 10 - 50);

    stage.Find("FoldedChild").SetActive(true);
    FrameLoop::Step();
    // Bottom drops by 40, from 840 to 800: the row's 30 and the spacing that it now takes.
    EXPECT_EQ(stage.ScreenRect("Bottom").y, 960 - 50 - 10 - 0 - 10 - 30 - 10 - 50);
}

TEST(Layout, AFittedColumnFollowsWrappedTextAndGridRows) {
    UiStage stage;
    stage.ShowXml(R"(<Rect><Column name="List" anchor="top-left" width="110" fitHeight="true">
                       <Label text="one" fontSize="20"/>
                       <Grid cellSize="50 30" spacing="10"><Rect/><Rect/><Rect name="Third"/></Grid>
                     </Column></Rect>)");
    // Two cells of 50 and a gap of 10 just fit the width of 110, so the third begins a second row.
    // The grid is then 30 + 10 + 30 = 70 high, below one text line of 24.
    EXPECT_EQ(stage.ScreenRect("Third"), (Rect{0, 960 - 24 - 70, 50, 30}));

    stage.Get<Label>("Label").SetText("seventeen eighteen");
    Layout::RebuildNow(stage.CanvasNode());

    // The longer text wraps to two lines, so the fitted column must grow to 48 + 70 = 118.
    EXPECT_NEAR(stage.Find("List").GetRect().Height(), 2 * 24 + 70, 0.01f);
}

TEST(Layout, TheCanvasScalesToFitAScreenOfAnotherShape) {
    UiStage stage;
    stage.ShowXml(R"(<Rect><Rect name="Corner" anchor="top-right" size="100 50" margin="10"/></Rect>)");

    Screen::SetSize(1440, 1920);
    FrameLoop::Step();

    // The height doubles from 960 to 1920 and sets the scale of 2, so size and margin double: x is
    // 1440 - 20 - 200 and y is 1920 - 20 - 100.
    EXPECT_EQ(stage.ScreenRect("Corner"), (Rect{1220, 1800, 200, 100}));
}

TEST(Layout, AnUnchangedScreenDoesNoLayoutAndNoShaping) {
    UiStage stage;
    stage.Show("ui/gallery.xml");
    FrameLoop::Step();
    Pixels::Capture();
    // Read only after a frame and a capture, so that the work of the first showing is not counted.
    const auto rebuilds = Layout::RebuildCount();
    const auto shapings = ShapedText::ShapeCount();

    // Sets an equal text from a separate string: assigning what is already there must not count as
    // a change.
    stage.Get<Label>("Title").SetText(std::string(stage.Get<Label>("Title").Text()));
    FrameLoop::StepFrames(5);
    Pixels::Capture();

    EXPECT_EQ(Layout::RebuildCount(), rebuilds);
    EXPECT_EQ(ShapedText::ShapeCount(), shapings);
}

// A screen hidden and shown again is laid out again only when something that its layout reads changed meanwhile,
// which no hook of a hidden node hears.
TEST(Layout, AScreenShownAgainIsLaidOutAgainOnlyWhenSomethingChangedWhileItWasHidden) {
    const auto element = [](UiStage& stage) -> LayoutElement& {
        return *stage.Find("Sized").GetComponent<LayoutElement>();
    };
    struct Case {
        const char* name;
        // Whether the LayoutElement on Sized is enabled for the first layout. The last case starts
        // with it off, so that enabling it while hidden is a real change.
        bool elementFirst;
        std::function<void(UiStage&)> changeWhileHidden;
        float listHeight;
    };
    // Heights are sums of the parts: a text line of 24, Box at 30 and Sized at 40, with no
    // spacing. The longer text wraps to two lines, and hiding Box takes its 30 away.
    const std::vector<Case> cases = {
        {"nothing", true, [](UiStage&) {}, 24 + 30 + 40},
        {"a text", true, [](UiStage& stage) { stage.Get<Label>("Text").SetText("seventeen eighteen"); },
         2 * 24 + 30 + 40},
        {"a child hidden", true, [](UiStage& stage) { stage.Find("Box").SetActive(false); }, 24 + 40},
        {"a child's size", true, [](UiStage& stage) { stage.Find("Box").GetRect().SetSize(Axis::Vertical, 50); },
         24 + 50 + 40},
        {"an element switched on", false, [&](UiStage& stage) { element(stage).SetEnabled(true); }, 24 + 30 + 40},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        UiStage stage;
        stage.ShowXml(R"(<Rect name="Screen"><Column name="List" anchor="top-left" width="110" fitHeight="true">
                           <Label name="Text" text="one" fontSize="20"/>
                           <Rect name="Box" height="30"/>
                           <Rect name="Sized" with="LayoutElement" LayoutElement.preferredHeight="40" height="0"/>
                         </Column></Rect>)");
        element(stage).SetEnabled(each.elementFirst);
        FrameLoop::Step();
        stage.Find("Screen").SetActive(false);
        FrameLoop::Step();
        each.changeWhileHidden(stage);

        // Counted after the hidden change and just before showing, so any increase comes from the
        // showing itself.
        const auto rebuilds = Layout::RebuildCount();
        stage.Find("Screen").SetActive(true);
        FrameLoop::Step();

        EXPECT_NEAR(stage.Find("List").GetRect().Height(), each.listHeight, 0.01f);
        // Checks both directions: the untouched screen must not rebuild, and each of the others
        // must.
        EXPECT_EQ(Layout::RebuildCount() > rebuilds, std::string_view(each.name) != "nothing");
    }
}

}  // namespace
}  // namespace grix::engine
