/*
 * Checks how a SequenceBoard ties items to anchor nodes, hides and shows them, and blends them
 * from one anchor to another. A binding copies the anchor's placement to the item on each step.
 * Animated calls take the item over for their duration, so the tests look at it both midway and
 * after the end.
 */
#include <gtest/gtest.h>

#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "ui/widgets/animation/SequenceBoard.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using engine::FrameLoop::StepSeconds;

class Board : public testing::Test {
protected:
    // The anchors differ in position, scale and rotation, so an item that follows the wrong one
    // shows it.
    Board() : board(Node::Create("Board").AddComponent<SequenceBoard>()) {
        start.SetPosition({10, 20, 0});
        start.SetLocalScale(2);
        stop.SetPosition({-40, 5, 0});
        stop.SetEulerAngles({0, 0, 90});
    }

    SequenceBoard& board;
    Node& start = Node::Create("Start");
    Node& stop = Node::Create("Stop");
    Node& item = Node::Create("Item");
};

TEST_F(Board, AConnectedItemFollowsItsAnchorEvenWhenHidden) {
    board.Connect(item, start);
    EXPECT_EQ(item.Position(), Vector3(10, 20, 0));
    EXPECT_EQ(item.LocalScale(), Vector3(2));

    // Hiding only sets the scale to 0. The binding lives on, so the position still follows and
    // Show can bring back the anchor's scale of 2.
    board.Hide(item);
    start.SetPosition({1, 2, 0});
    Step();
    EXPECT_EQ(item.Position(), Vector3(1, 2, 0));
    EXPECT_EQ(item.LocalScale(), Vector3(0));
    board.Show(item);
    EXPECT_EQ(item.LocalScale(), Vector3(2));

    // Connecting again replaces the item's binding. With two, both anchors would write to it.
    board.Connect(item, stop);
    EXPECT_EQ(board.Bindings().size(), 1u);
}

TEST_F(Board, AnAnimatedHideOwnsTheItemUntilItEnds) {
    board.Connect(item, start);
    board.Hide(item, 0.3f, engine::Curve::EaseInOut());
    start.SetPosition({0, 0, 0});
    StepSeconds(0.15f);
    // The anchor has moved, but the item stays put until the hide is over and then catches up.
    EXPECT_EQ(item.Position(), Vector3(10, 20, 0));
    EXPECT_GT(item.LocalScale().x, 0);
    StepSeconds(0.25f);
    EXPECT_EQ(item.Position(), Vector3(0));
    EXPECT_EQ(item.LocalScale(), Vector3(0));

    board.Show(item, 0.2f);
    StepSeconds(0.3f);
    EXPECT_EQ(item.LocalScale(), Vector3(2));
}

TEST_F(Board, BlendingAHiddenItemEndsVisibleOnTheNewAnchor) {
    board.Connect(item, start);
    board.Hide(item);
    board.BlendTo(item, stop, 0.5f);
    // The binding is gone while the blend runs and is made anew, visible, at its end.
    EXPECT_TRUE(board.Bindings().empty());
    StepSeconds(0.6f);
    ASSERT_EQ(board.Bindings().size(), 1u);
    EXPECT_TRUE(board.Bindings()[0].visible);
    EXPECT_NEAR(item.Position().x, -40, 1e-3f);
    EXPECT_EQ(item.LocalScale(), Vector3(1));
    EXPECT_NEAR(item.EulerAngles().z, 90, 1e-2f);
}

TEST_F(Board, ADestroyedItemLosesOnlyItsOwnBinding) {
    Node& other = Node::Create("Other");
    board.Connect(item, start);
    board.Connect(other, stop);
    item.DestroyNow();
    Step();
    ASSERT_EQ(board.Bindings().size(), 1u);
    EXPECT_EQ(board.Bindings()[0].positionTransform.Get(), &other);
}

TEST(SequenceBoardPlacement, TwoDimensionalPlacementKeepsItsDepth) {
    Node& item = Node::Create("Item");
    Node& target = Node::Create("Target");
    item.SetPosition({0, 0, 7});
    target.SetPosition({3, 4, 100});
    SequenceBoard::PutAt2D(item, target);
    EXPECT_EQ(item.Position(), Vector3(3, 4, 7));
    target.SetPosition({9, 9, 0});
    // Passing the item as its own start makes it move from where it stands. Its depth of 7 stays,
    // whatever the target's.
    SequenceBoard::Transition2D(item, item, target, 0.2f);
    StepSeconds(0.3f);
    EXPECT_EQ(item.Position(), Vector3(9, 9, 7));
}

}  // namespace
}  // namespace grix
