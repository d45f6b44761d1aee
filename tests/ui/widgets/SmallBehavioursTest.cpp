#include <gtest/gtest.h>

#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "support/engine/TestInput.h"
#include "ui/widgets/LinkedReferences.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using engine::FrameLoop::StepSeconds;

TEST(AutoSwitchChildren, CyclesThroughItsChildrenAfterItsStartDelay) {
    Node& root = Node::Create("Slides");
    Node& only = Node::Create("Only", &root);
    AutoSwitchChildren& carousel = root.AddComponent<AutoSwitchChildren>();
    carousel.root = &root;
    carousel.Show();
    EXPECT_FALSE(carousel.IsEnabled());
    EXPECT_TRUE(only.IsActive());

    Node::Create("Second", &root);
    Node::Create("Third", &root);
    carousel.Show();
    ASSERT_TRUE(carousel.IsEnabled());
    auto shown = [&] {
        std::string names;
        for (int index = 0; index < root.ChildCount(); ++index) {
            names += root.GetChild(index).IsActive() ? root.GetChild(index).Name() : "";
        }
        return names;
    };
    EXPECT_EQ(shown(), "Only");
    StepSeconds(2.1f);  // the random start delay
    // Each switch waits a full interval from the frame of the one before, so the phase drifts by a frame per
    // switch: watch frame by frame rather than sampling at fixed times.
    std::vector<std::string> seen{shown()};
    for (int frame = 0; frame < 600; ++frame) {
        Step();
        if (shown() != seen.back()) {
            seen.push_back(shown());
        }
    }
    ASSERT_GE(seen.size(), 5u);
    // Each name follows the one before it in the cycle.
    const std::vector<std::string> cycle{"Only", "Second", "Third"};
    for (std::size_t index = 1; index < seen.size(); ++index) {
        const auto at = std::ranges::find(cycle, seen[index - 1]) - cycle.begin();
        EXPECT_EQ(seen[index], cycle[static_cast<std::size_t>((at + 1) % 3)]);
    }
}

TEST(TouchRotateObject, SpinsWithTheDragAndCoastsAfterRelease) {
    Node& node = Node::Create("Spinner");
    Node& model = Node::Create("Model");
    TouchRotateObject& spin = node.AddComponent<TouchRotateObject>();
    spin.affectedObjects = {&model};
    TestInput::MoveTo({100, 100});  // moves in a frame of its own
    spin.RotateBegin();
    TestInput::MoveTo({90, 100});
    EXPECT_NEAR(model.LocalEulerAngles().y, 1.5f, 1e-3f);
    spin.RotateEnd();
    Step();
    EXPECT_NEAR(model.LocalEulerAngles().y, 1.5f + 1.125f, 1e-3f);
}

TEST(EnableCondition, KeepsItsTargetOppositeToItsInput) {
    Node& node = Node::Create("Condition");
    Node& input = Node::Create("Input", &node);
    Node& target = Node::Create("Target", &node);
    EnableCondition& condition = node.AddComponent<EnableCondition>();
    condition.input1 = &input;
    condition.target = &target;
    Step();
    EXPECT_FALSE(target.IsActive());
    input.SetActive(false);
    Step();
    EXPECT_TRUE(target.IsActive());
    target.SetActive(false);
    Step();
    EXPECT_TRUE(target.IsActive());
}

}  // namespace
}  // namespace grix
