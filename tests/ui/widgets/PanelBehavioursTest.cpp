/*
 * Tests three small behaviours that work on other nodes of a panel: scrolling a view to a place,
 * folding content away, and rebuilding layouts for a number of frames. The components are added in
 * code, wired to their targets by hand, and then driven by stepping the frame loop. Results are
 * read from callbacks, events and the layout's rebuild counter.
 */
#include <gtest/gtest.h>

#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "support/engine/UiStage.h"
#include "ui/widgets/layout/PanelBehaviours.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;

TEST(FocusOnBehavior, AnInactiveViewNeverScrollsOrCallsBack) {
    UiStage stage;
    Node& node = stage.ShowXml(R"(<Node name="Focus"><ScrollList name="View"/></Node>)");
    Node& viewNode = stage.Find("View");
    engine::ScrollView& view = *viewNode.GetComponent<engine::ScrollView>();
    FocusOnBehavior& focus = node.AddComponent<FocusOnBehavior>();
    focus.scrollRect = &view;
    viewNode.SetActive(false);
    bool done = false;
    focus.ScrollToTop([&] { done = true; });
    // A full second is well beyond the 0.3 seconds in which the same scroll finishes below, so the
    // silence is not just a scroll still under way.
    engine::FrameLoop::StepSeconds(1);
    EXPECT_FALSE(done);

    viewNode.SetActive(true);
    focus.ScrollToTop([&] { done = true; });
    engine::FrameLoop::StepSeconds(0.3f);
    EXPECT_TRUE(done);
}

TEST(CollapsingPanel, TogglesItsContentArrowAndEvents) {
    Node& node = Node::Create("Panel");
    Node& content = Node::Create("Content", &node);
    Node& arrow = Node::Create("Arrow", &node);
    arrow.SetLocalEulerAngles({0, 0, 90});
    content.SetActive(false);
    CollapsingPanel& panel = node.AddComponent<CollapsingPanel>();
    panel.content = &content;
    panel.arrow = &arrow;
    Tracked listener;
    std::vector<std::string> raised;
    panel.onExpand.Subscribe(&listener, [&] { raised.emplace_back("expand"); });
    panel.onCollapse.Subscribe(&listener, [&] { raised.emplace_back("collapse"); });
    panel.onDone.Subscribe(&listener, [&] { raised.emplace_back("done"); });
    // A frame runs first while the content is still hidden, so the panel starts out collapsed.
    Step();

    panel.ToggleCollapse();
    EXPECT_TRUE(panel.IsExpanded());
    // Expanding turns the arrow half round from where it was placed, 90 + 180 = 270, and
    // collapsing brings it back to 90.
    EXPECT_NEAR(arrow.LocalEulerAngles().z, 270, 1e-3f);
    Step();
    panel.ToggleCollapse();
    EXPECT_FALSE(panel.IsExpanded());
    EXPECT_NEAR(arrow.LocalEulerAngles().z, 90, 1e-3f);
    Step();
    EXPECT_EQ(raised, (std::vector<std::string>{"expand", "done", "collapse", "done"}));
}

TEST(LayoutGroupsRebuilder, RebuildsOnAsManyFramesAsAsked) {
    UiStage stage;
    Node& column = stage.ShowXml(R"(<Column name="Rows" anchor="top" width="100" fitHeight="true"/>)");
    LayoutGroupsRebuilder& rebuilder = column.AddComponent<LayoutGroupsRebuilder>();
    rebuilder.verticalLayoutGroups = {column.GetComponent<engine::Column>()};
    Step();
    // The counter is a running total, so only its growth from here on counts.
    const auto before = engine::Layout::RebuildCount();
    rebuilder.RebuildLayoutNextUpdate(3);
    for (int frame = 0; frame < 5; ++frame) {
        Step();
    }
    // Five frames were stepped for three requested rebuilds. More than three are accepted, since
    // other changes may rebuild layouts as well.
    EXPECT_GE(engine::Layout::RebuildCount() - before, 3u);
}

}  // namespace
}  // namespace grix
