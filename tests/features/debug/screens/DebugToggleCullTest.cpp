/*
 * Checks a debug tool that watches one UI element, reports whether the canvas culls it and can
 * force that state either way. Each test lays out one element inside a mask and one outside,
 * attaches a tool to each, and compares the tools' flags with the pixels drawn. The watch list is
 * shared by all tools, so its count shows whether an element was let go.
 */
#include <gtest/gtest.h>

#include "engine/scene/FrameLoop.h"
#include "engine/ui/canvas/CanvasCull.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/debug/screens/DebugToggleCull.h"
#include "support/engine/Pixels.h"
#include "support/engine/UiStage.h"

namespace grix {
namespace {

namespace FrameLoop = engine::FrameLoop;

class DebugToggleCullTest : public testing::Test {
protected:
    void SetUp() override {
        // The mask covers x from 0 to 100. Inside fills 0 to 50 of it, while Outside starts at 400
        // and so never touches it.
        stage.ShowXml(R"(<Image color="#000">
            <RectMask anchor="bottom-left" size="100 100">
              <Image name="Inside" color="#f00" anchor="bottom-left" size="50 50"/>
              <Image name="Outside" color="#00f" anchor="bottom-left" size="50 50" margin="400 0 0 0"/>
            </RectMask>
          </Image>)");
    }

    DebugToggleCull& ToolFor(std::string_view graphic) {
        // The tool gets a node of its own, apart from the element it watches, so either can be
        // destroyed without the other.
        DebugToggleCull& tool = Node::Create("ToggleCull").AddComponent<DebugToggleCull>();
        tool.canvasRenderer = &stage.Get<engine::UiImage>(graphic);
        return tool;
    }

    /// The tools watch, the canvas draws, and the tools read what it culled.
    static engine::Image DrawAndRead() {
        FrameLoop::StepFrames(1);
        // The capture sits between the two steps: it draws the canvas with the tools' wishes
        // applied, and the second step lets them read the outcome.
        const engine::Image shot = Pixels::Capture();
        FrameLoop::StepFrames(1);
        return shot;
    }

    UiStage stage;
};

TEST_F(DebugToggleCullTest, ReportsWhatTheMaskCullsAndForcesAnElementCulledUntilReleased) {
    DebugToggleCull& inside = ToolFor("Inside");
    DebugToggleCull& outside = ToolFor("Outside");
    DrawAndRead();
    EXPECT_FALSE(inside.isCull);
    EXPECT_TRUE(outside.isCull) << "far outside its mask";

    // Two fields work together: shouldForceSetCull turns the force on, and forceSetCull says which
    // state is forced. Here the two elements are forced to the opposite of what the mask gives.
    inside.shouldForceSetCull = true;
    inside.forceSetCull = true;
    outside.shouldForceSetCull = true;
    outside.forceSetCull = false;
    engine::Image shot = DrawAndRead();
    EXPECT_TRUE(inside.isCull);
    EXPECT_FALSE(outside.isCull);
    // (25, 25) is the middle of Inside, so black there is the background showing through.
    EXPECT_TRUE(Pixels::Is(shot, {25, 25}, Color::Black())) << "a culled element is not drawn";
    EXPECT_EQ(Pixels::Count(shot, Color::Blue()), 0) << "drawn, but still clipped by its mask";

    // Off again, the canvas's own test holds once more.
    inside.shouldForceSetCull = false;
    outside.shouldForceSetCull = false;
    shot = DrawAndRead();
    EXPECT_FALSE(inside.isCull);
    EXPECT_TRUE(outside.isCull);
    EXPECT_TRUE(Pixels::Is(shot, {25, 25}, Color::Red()));
}

TEST_F(DebugToggleCullTest, LetsTheElementGoWhenSwitchedOffOrWhenTheElementIsGone) {
    ASSERT_EQ(engine::CanvasCull::WatchedCount(), 0u);
    DebugToggleCull& inside = ToolFor("Inside");
    DebugToggleCull& outside = ToolFor("Outside");
    inside.shouldForceSetCull = true;
    inside.forceSetCull = true;
    DrawAndRead();
    EXPECT_EQ(engine::CanvasCull::WatchedCount(), 2u);

    inside.SetEnabled(false);
    EXPECT_EQ(engine::CanvasCull::WatchedCount(), 1u);
    // Captured without stepping a frame, so switching the tool off must release the element at
    // once.
    EXPECT_TRUE(Pixels::Is(Pixels::Capture(), {25, 25}, Color::Red())) << "no force is left behind";

    // The element goes while its tool stays; the tool has to notice the loss in a later frame and
    // give up its watch.
    stage.Find("Outside").Destroy();
    DrawAndRead();
    EXPECT_EQ(engine::CanvasCull::WatchedCount(), 0u);
    outside.GetNode().Destroy();
    inside.GetNode().Destroy();
}

}  // namespace
}  // namespace grix
