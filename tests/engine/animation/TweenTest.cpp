/*
 * Checks easing curves at chosen points, then plays tweens on nodes through FrameLoop to see how
 * chains, loops, stopping and a destroyed target behave.
 */
#include <gtest/gtest.h>

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"
#include "engine/scene/FrameLoop.h"

namespace grix::engine {
namespace {

TEST(Ease, FollowsTheStandardCurves) {
    const struct {
        Ease ease;
        float t;
        float expected;
    } cases[] = {{Ease::SineOut, 1 / 3.0f, 0.5f},     {Ease::QuadOut, 0.5f, 0.75f},
                 {Ease::CubicInOut, 0.25f, 0.0625f},  {Ease::ExpoOut, 0.2f, 0.75f},
                 {Ease::CircIn, 0.6f, 0.2f},          {Ease::BackOut, 0.5f, 1.0877f},
                 {Ease::ElasticOut, 0.3f, 0.875f},    {Ease::BounceOut, 0.2f, 0.3025f},
                 {Ease::BounceOut, 6 / 11.0f, 0.75f}, {Ease::Punch, 1, 0}};

    for (const auto& c : cases) {
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-4) << EnumName(c.ease);
    }
}

TEST(Tween, AChainStartsEachLinkFromWhereTheLastEnded) {
    Node& node = Node::Create();
    int completions = 0;
    Tweens::Group()
        .Append(Tweens::LocalPosition(node, {4, 0, 0}, 0.2f))
        .AppendDelay(0.1f)
        .Append(Tweens::LocalPosition(node, {2, 0, 0}, 0.2f, TweenEnd::Relative))
        .Looped(2)
        .OnComplete([&] { ++completions; });

    // One round lasts 0.5 seconds. The first step of 0.06 gives 4 * 0.3 = 1.2 and keeps later
    // samples off the joints between links: 0.16 gives 3.2, 0.26 falls in the delay, and 0.36
    // gives 4 + 2 * 0.3 = 4.6. At 0.56 the second round starts again from 0, and just its end
    // completes the group.
    for (const float expected : {1.2f, 3.2f, 4.0f, 4.6f, 5.6f, 1.2f, 3.2f, 4.0f, 4.6f, 5.6f, 6.0f}) {
        EXPECT_EQ(completions, 0);
        FrameLoop::Step(node.LocalPosition().x == 0 ? 0.06f : 0.1f);
        EXPECT_NEAR(node.LocalPosition().x, expected, 1e-3);
    }
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens::RunningCount(), 0);
}

TEST(Tween, CompletesOnlyWhenItReachesItsEnd) {
    Node& stopped = Node::Create();
    Node& destroyed = Node::Create();
    Node& punched = Node::Create();
    const auto fail = [] { ADD_FAILURE() << "completed"; };
    const Tween stopping = Tweens::Scale(stopped, Vector3(3), 1).OnComplete(fail);
    Tweens::Scale(destroyed, Vector3(3), 1).OnComplete(fail);
    const Tween punch = Tweens::PunchScale(punched, Vector3(1), 1);

    FrameLoop::Step(0.1f);
    EXPECT_GT(punched.LocalScale().x, 1.5f);
    stopping.Stop();
    destroyed.DestroyNow();
    // Complete jumps to the end, where the punch has returned to the original scale; Stop leaves
    // the node where it was, at 1 + 2 * 0.1 = 1.2.
    punch.Complete();
    FrameLoop::StepSeconds(2);

    EXPECT_FLOAT_EQ(stopped.LocalScale().x, 1.2f);
    EXPECT_EQ(punched.LocalScale(), Vector3(1));
}

}  // namespace
}  // namespace grix::engine
