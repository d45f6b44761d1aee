/*
 * Checks the layout components by building small node trees, mostly from XML, and comparing the
 * resulting sizes, scales and positions with values worked out by hand. Components that follow the
 * layout pass are read after a stepped frame, while those with a direct entry point, such as
 * Calculate or Execute, are read right after the call. Several tests run a list of cases or repeat
 * a change on the same nodes, so they also show that nothing is carried over from one pass to the
 * next.
 */
#include <gtest/gtest.h>

#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "support/engine/UiStage.h"
#include "ui/widgets/layout/LayoutBehaviours.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using engine::FrameLoop::StepSeconds;

TEST(ScaleToFit, ScalesDownAlongItsAxisButNeverUp) {
    UiStage stage;
    stage.ShowXml(R"(<Node name="Frame" anchor="center" size="100 100">
                       <Node name="Content" anchor="center" size="200 100"/>
                     </Node>)");
    Node& frame = stage.Find("Frame");
    Node& content = stage.Find("Content");
    ScaleToFit& fit = frame.AddComponent<ScaleToFit>();
    fit.rectToFit = &content.GetRect();
    fit.rectToFitIn = &frame.GetRect();
    // The content is 200 by 100 in a frame of 100 by 100, so the width asks for 100 / 200 = 0.5
    // and the height for 100 / 100 = 1. Smallest takes the lower of the two and Largest the
    // higher.
    const std::pair<ScaleToFit::Axis, float> cases[] = {{ScaleToFit::Axis::Smallest, 0.5f},
                                                        {ScaleToFit::Axis::Width, 0.5f},
                                                        {ScaleToFit::Axis::Height, 1},
                                                        {ScaleToFit::Axis::Largest, 1}};
    for (const auto& [axis, scale] : cases) {
        fit.axis = axis;
        // The content keeps the scale of the case before. Width starts at the 0.5 left by Smallest
        // and must give 0.5 again, so the current scale must not enter the measured size.
        fit.Calculate();
        EXPECT_FLOAT_EQ(content.LocalScale().x, scale) << EnumName(axis);
    }
}

// A row wider than its room stands whole and smaller in the middle of its frame, and the frame asks for the row's
// height at that scale; a row that fits stands at the largest scale, and with its row hidden the frame takes no room.
TEST(ShrinkToWidth, ShowsItsRowWholeInItsRoomAndAsksForTheHeightAtThatScale) {
    // The room is 500 wide and a cell 100. Two cells would allow 500 / 200 = 2.5 and five would
    // allow 1, both capped at the largest scale of 0.8; ten cells need 500 / 1000 = 0.5.
    const struct {
        int cells;
        float scale;
    } cases[] = {{2, 0.8f}, {5, 0.8f}, {10, 0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cells);
        UiStage stage;
        stage.ShowXml(R"(<Column name="Sheet" anchor="top" width="500" fitHeight="true">
                           <Node name="Frame" with="ShrinkToWidth" largestScale="0.8">
                             <Row name="Cells" height="100"/>
                           </Node>
                           <Node name="Under" height="10"/>
                         </Column>)");
        Node& row = stage.Find("Cells");
        for (int cell = 0; cell < c.cells; ++cell) {
            Node& made = Node::Create("Cell", &row);
            made.AddComponent<engine::RectTransform>();
            // The row has no width of its own in the XML, so its cells' preferred widths decide
            // how wide it wants to be.
            made.AddComponent<engine::LayoutElement>().SetPreferredWidth(100);
        }
        Step();

        EXPECT_FLOAT_EQ(row.LocalScale().x, c.scale);
        EXPECT_FLOAT_EQ(row.LocalScale().y, c.scale);
        const Rect frame = engine::WorldRectOf(stage.Find("Frame").GetRect());
        const Rect shown = engine::WorldRectOf(row.GetRect());
        // The frame must ask for the scaled height, 80 or 50, and not the row's unscaled 100, or a
        // gap would open above the node under it.
        EXPECT_NEAR(frame.height, 100 * c.scale, 0.01f);
        EXPECT_NEAR(shown.Center().x, frame.Center().x, 0.01f);
        // World y grows upwards, so Max().y is the top edge.
        EXPECT_NEAR(shown.Max().y, frame.Max().y, 0.01f) << "from the frame's top";
        EXPECT_GE(shown.x, frame.x - 0.01f);
        EXPECT_LE(shown.Max().x, frame.Max().x + 0.01f);

        row.SetActive(false);
        Step();
        // What remains is the 10 of the node named Under, so the frame has collapsed to zero
        // height.
        EXPECT_FLOAT_EQ(stage.Find("Sheet").GetRect().LocalRect().height, 10);
    }
}

// A column short of room gives the frame less height than it asks for: the row stands smaller still, within it.
TEST(ShrinkToWidth, GivenLessHeightShowsItsRowSmallerWithinIt) {
    UiStage stage;
    // Two cells take 200 of the 500 width, so width alone would allow the cap of 0.8 and a height
    // of 80. The column has only 60 to give, and 60 / 100 makes the scale 0.6.
    stage.ShowXml(R"(<Column name="Sheet" anchor="top" size="500 60">
                       <Node name="Frame" with="ShrinkToWidth" largestScale="0.8">
                         <Row name="Cells" height="100"/>
                       </Node>
                     </Column>)");
    Node& row = stage.Find("Cells");
    for (int cell = 0; cell < 2; ++cell) {
        Node& made = Node::Create("Cell", &row);
        made.AddComponent<engine::RectTransform>();
        made.AddComponent<engine::LayoutElement>().SetPreferredWidth(100);
    }
    Step();

    EXPECT_FLOAT_EQ(row.LocalScale().x, 0.6f);
    const Rect frame = engine::WorldRectOf(stage.Find("Frame").GetRect());
    const Rect shown = engine::WorldRectOf(row.GetRect());
    EXPECT_NEAR(frame.height, 60, 0.01f);
    EXPECT_NEAR(shown.height, 60, 0.01f);
    EXPECT_NEAR(shown.Center().x, frame.Center().x, 0.01f);
}

TEST(GridLayoutEx, SharesOutTheWidthAsGapsOrNarrowsTheCells) {
    UiStage stage;
    Node& gridNode = stage.ShowXml(R"(<Grid name="Cells" anchor="top" size="500 100" cellSize="100 100"/>)");
    GridLayoutEx& layout = gridNode.AddComponent<GridLayoutEx>();
    layout.preferredCellWidth = 100;
    engine::Grid& grid = *gridNode.GetComponent<engine::Grid>();
    for (int cell = 0; cell < 4; ++cell) {
        Node::Create("Cell", &gridNode).AddComponent<engine::RectTransform>();
    }
    Step();
    EXPECT_FLOAT_EQ(grid.CellSize().x, 100);
    // Four cells of 100 leave 100 of the 500 free. Shared among four cells that is a gap of 25,
    // with half a gap, cut down to 12, at either side: 400 + 3 * 25 + 2 * 12 = 499, which still
    // fits.
    EXPECT_FLOAT_EQ(grid.Spacing().x, 25);
    EXPECT_FLOAT_EQ(grid.Padding().left, 12);
    EXPECT_FLOAT_EQ(grid.Padding().right, 12);
    for (int cell = 0; cell < 2; ++cell) {
        Node::Create("Cell", &gridNode).AddComponent<engine::RectTransform>();
    }
    Step();
    // Six cells at the preferred 100 would need 600, so there is nothing to share out as gaps. The
    // cells narrow to 500 / 6 = 83.3, cut down to 83 so that six still fit on one line.
    EXPECT_FLOAT_EQ(grid.CellSize().x, 83);
    EXPECT_FLOAT_EQ(grid.Spacing().x, 0);
}

TEST(ContentSizeDynamicPadding, TakesUpAChangeAndLetsItGo) {
    UiStage stage;
    Node& root = stage.ShowXml(R"(<Column name="List" anchor="top" width="300" fitHeight="true">
                                    <Node name="Target" height="300"/>
                                    <Node name="Padding"/>
                                  </Column>)");
    Node& target = stage.Find("Target");
    Node& paddingNode = stage.Find("Padding");
    engine::LayoutElement& padding = paddingNode.AddComponent<engine::LayoutElement>();
    // The starting height has to be in place before the animation is enabled, because the later
    // changes are measured from it.
    target.GetRect().SetSizeDelta({300, 300});
    ContentSizeDynamicPadding& dynamic = root.AddComponent<ContentSizeDynamicPadding>();
    dynamic.targetTransform = &target.GetRect();
    dynamic.layoutElement = &padding;
    dynamic.transitionDuration = 3;
    dynamic.EnableAnimation(true);

    target.GetRect().SetSizeDelta({300, 200});
    Step();
    // The target shrank by 300 - 200 = 100 and the padding fills that at once, so the list does
    // not jump. The tolerance leaves room for the part of the transition that the frame has
    // already run.
    EXPECT_NEAR(padding.PreferredHeight(), 100, 5);
    // Picked up only once the transition and a tenth of a second after it are over.
    target.GetRect().SetSizeDelta({300, 150});
    // This passes the 3 seconds of the transition but not the further tenth, so the first padding
    // has run out and the second change does not show yet.
    StepSeconds(3.05f);
    EXPECT_NEAR(padding.PreferredHeight(), 0, 0.5f);
    StepSeconds(0.1f);
    // The height held back was 200 - 150 = 50, now taken up as a new padding that has just begun
    // to shrink.
    EXPECT_NEAR(padding.PreferredHeight(), 50, 6);
}

TEST(CopyRectTransform2, WritesWholePixelsToALayoutElementOnly) {
    UiStage stage;
    stage.ShowXml(R"(<Node name="Pair">
                       <Node name="Source" anchor="center" size="120.7 30"/>
                       <Node name="Target" anchor="center" size="10 10"/>
                     </Node>)");
    Node& pair = stage.Find("Pair");
    engine::LayoutElement& element = pair.AddComponent<engine::LayoutElement>();
    CopyRectTransform2& copy = pair.AddComponent<CopyRectTransform2>();
    copy.sourceRectTransform = &stage.Find("Source").GetRect();
    copy.targetLayoutElement = &element;
    copy.targetRectTransform = &stage.Find("Target").GetRect();
    copy.copyHeight = false;
    copy.Execute();
    // The layout element gets 120.7 cut down to 120, while the target rectangle below keeps the
    // fraction.
    EXPECT_FLOAT_EQ(element.PreferredWidth(), 120);
    EXPECT_NEAR(stage.Find("Target").GetRect().LocalRect().width, 120.7f, 1e-3f);
    // With copyHeight off the target keeps its own 10 and does not take the source's 30.
    EXPECT_FLOAT_EQ(stage.Find("Target").GetRect().LocalRect().height, 10);
}

TEST(AddSpaceOnEnable, PutsTheMovedRectangleBack) {
    UiStage stage;
    stage.ShowXml(R"(<Node name="Holder">
                       <Node name="Moved" anchor="top" size="100 40" at="0 -10"/>
                       <Node name="Spacer" anchor="top" size="100 60" active="false"/>
                     </Node>)");
    Node& spacer = stage.Find("Spacer");
    AddSpaceOnEnable& space = spacer.AddComponent<AddSpaceOnEnable>();
    space.transformToMove = &stage.Find("Moved").GetRect();
    // Read while the spacer is still inactive, so this is the unmoved position, with y at -10.
    const Vector2 start = stage.Find("Moved").GetRect().AnchoredPosition();
    // The second pass shows that the shift does not add up: y goes to -70 and back to -10 both
    // times.
    for (int pass = 0; pass < 2; ++pass) {
        spacer.SetActive(true);
        // No frame is stepped in between, so the move has to happen during the activation itself,
        // by the spacer's height of 60.
        EXPECT_FLOAT_EQ(stage.Find("Moved").GetRect().AnchoredPosition().y, start.y - 60);
        spacer.SetActive(false);
        EXPECT_EQ(stage.Find("Moved").GetRect().AnchoredPosition(), start);
    }
}

// A list's sign at its foot shows while a part of the list lies below the view, and goes once the list is scrolled to
// its end or fits its view.
TEST(ScrollMoreBelowSign, ShowsWhileMoreOfTheListLiesBelow) {
    UiStage stage;
    stage.ShowXml(R"(<Node name="Popup" anchor="center" size="200 300">
                       <ScrollView name="List" with="RectMask" anchor="top-edge" height="200" horizontal="false"
                                   vertical="true">
                         <Node name="Content" with="Rect" anchor="top-edge" height="500"/>
                       </ScrollView>
                       <Node name="Foot" with="Rect ScrollMoreBelowSign" anchor="bottom-edge" height="30"
                             scrollView="#List" sign="#Sign">
                         <Node name="Sign" with="Rect" size="20 20" active="false"/>
                       </Node>
                     </Node>)");
    engine::ScrollView& list = *stage.Find("List").GetComponent<engine::ScrollView>();
    Node& content = stage.Find("Content");
    const Node& sign = stage.Find("Sign");
    // Position 1 is the top of the list and 0 its end. A content of 500 in a view of 200 has 300
    // below the view at 1, 150 at 0.5 and none at 0. A content of exactly 200 is the boundary: it
    // fits, so no sign.
    const struct {
        float contentHeight;
        float position;
        bool shown;
    } cases[] = {{500, 1, true}, {500, 0.5f, true}, {500, 0, false}, {150, 1, false}, {200, 1, false}};

    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.contentHeight << " at " << c.position);
        content.GetRect().SetSize({content.GetRect().Size().x, c.contentHeight});
        // The list has to take in the new content height before the position is set, since the
        // position is a fraction of the overflow.
        Step();
        list.SetVerticalPosition(c.position);
        // Ends any scrolling still under way, so that the position holds through the next frame.
        list.StopMovement();
        Step();
        EXPECT_EQ(sign.IsActive(), c.shown);
    }
}

}  // namespace
}  // namespace grix
