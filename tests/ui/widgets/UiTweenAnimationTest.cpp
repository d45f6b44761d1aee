/*
 * Runs tween animations on scene nodes and checks scale, position, rotation and colour at chosen
 * moments of simulated time. A chain is a list of flows played one after another, and each flow
 * holds configs that run side by side. The tests fill a chain first, then call Play, then advance
 * the clock with StepSeconds, because the tweens move on only as frames are stepped. Errors the
 * widget logs are announced through TestLog before the call that causes them. The last test works
 * on a plain tween config and needs no UI stage.
 */
#include <gtest/gtest.h>

#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "support/TestLog.h"
#include "support/engine/UiStage.h"
#include "ui/widgets/animation/BrastovelTweenExtensions.h"
#include "ui/widgets/animation/UiTweenAnimation.h"

namespace grix {
namespace {

using engine::FrameLoop::StepSeconds;
using Config = UiTweenAnimation::Config;
using Type = UiTweenAnimation::PropertyType;

// Fills the fields that the numeric tweens use. A colour tween takes its end value from
// colorTarget instead, so tests that care about the colour set that field themselves and pass an
// empty target here.
Config Tweening(Type type, Vector3 target, float duration, float delay = 0) {
    Config config;
    config.tweenPropertyType = type;
    config.target = target;
    config.duration = duration;
    config.delay = delay;
    return config;
}

class TweenAnimation : public testing::Test {
protected:
    TweenAnimation() : node(stage.ShowXml(R"(<Icon name="Badge" size="40 40"/>)")) {}

    // Attaches the component first and assigns the chain afterwards, so nothing may rely on the
    // chain while the component is being added. The returned reference belongs to a component on
    // the fixture's node.
    UiTweenAnimation& Add(std::vector<UiTweenAnimation::Flow> chain) {
        UiTweenAnimation& animation = node.AddComponent<UiTweenAnimation>();
        animation.tweenConfigChain = std::move(chain);
        return animation;
    }

    // Must stay declared before node: members are initialised in declaration order, and node is
    // bound to what the stage loads.
    UiStage stage;
    Node& node;
};

TEST_F(TweenAnimation, PlaysItsFlowsInTurnWithTheirConfigsSideBySide) {
    UiTweenAnimation& animation =
        Add({{{Tweening(Type::scale, Vector3(2), 1), Tweening(Type::rectTransformPosition, {100, 0, 0}, 0.5f, 0.5f)}},
             {{Tweening(Type::rotation, {0, 0, 90}, 1)}}});
    int completions = 0;
    int updates = 0;
    animation.SetOnComplete([&] { ++completions; });
    animation.SetOnUpdate([&] { ++updates; });

    animation.Play();
    // At 0.5 s the scale is halfway from 1 to 2, while the move is only at the end of its own 0.5
    // s delay and still reads 0.
    StepSeconds(0.5f);
    EXPECT_NEAR(node.LocalScale().x, 1.5f, 0.05f);
    EXPECT_NEAR(node.GetRect().AnchoredPosition().x, 0, 0.5f);
    // At 1.0 s the move has used its 0.5 s delay and 0.5 s duration. The rotation belongs to the
    // second flow, so it has not visibly begun.
    StepSeconds(0.5f);
    EXPECT_NEAR(node.GetRect().AnchoredPosition().x, 100, 0.5f);
    EXPECT_NEAR(node.EulerAngles().z, 0, 0.5f);
    StepSeconds(0.5f);
    EXPECT_NEAR(node.EulerAngles().z, 45, 2);
    // The two flows last 1 s each. This brings the clock to 2.1 s, a little past the end, so that
    // frame rounding cannot leave the last tween short.
    StepSeconds(0.6f);
    EXPECT_NEAR(node.EulerAngles().z, 90, 0.5f);
    EXPECT_FLOAT_EQ(node.LocalScale().x, 2);
    EXPECT_EQ(completions, 1);
    EXPECT_GT(updates, 2);
}

// Sorting happens in place: the returned reference is the flow's own vector, so the order of the
// configs changes for later readers too.
TEST_F(TweenAnimation, SortsEachFlowShortestFirst) {
    UiTweenAnimation::Flow flow{{Tweening(Type::scale, Vector3(2), 2), Tweening(Type::rotation, {}, 0.5f)}};
    const std::vector<Config>& sorted = flow.GetFlowSortedByLength();
    EXPECT_EQ(&sorted, &flow.tweenConfigFlow);
    EXPECT_FLOAT_EQ(sorted[0].duration, 0.5f);
    EXPECT_FLOAT_EQ(sorted[1].duration, 2);
}

// A zero duration, a colour tween on a node with nothing to colour, and an empty flow are passed
// over without ending the chain. They take no time either: 1.1 s is enough for the last flow's 1 s
// scale, which it would not be had the skipped colour tween held the chain for its own second.
TEST_F(TweenAnimation, SkipsAndLogsWhatItCannotTween) {
    TestLog::ExpectError("TweenAnimation config found with invalid duration 0 on Badge");
    TestLog::ExpectError("Trying to tween color but no image LettraLabel component found on: Badge.");
    Node& bare = Node::Create("Bare");
    Config color = Tweening(Type::color, {}, 1);
    color.objectToTween = &bare;
    UiTweenAnimation& animation =
        Add({{{Tweening(Type::scale, Vector3(3), 0), color}}, {{}}, {{Tweening(Type::scale, Vector3(2), 1)}}});
    bool done = false;
    animation.SetOnComplete([&] { done = true; });

    animation.Play();
    StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(node.LocalScale().x, 2);
    EXPECT_TRUE(done);
}

// A node without a RectTransform gets an error instead of a fallback move, so its local position
// stays at zero.
TEST_F(TweenAnimation, AnUnrectangledNodeCannotMoveItsRectangle) {
    TestLog::ExpectError("Trying to move rect transform but no component found on: Plain.");
    Node& plain = Node::Create("Plain");
    UiTweenAnimation& animation = plain.AddComponent<UiTweenAnimation>();
    animation.tweenConfigChain = {{{Tweening(Type::rectTransformPosition, {5, 5, 0}, 1)}}};
    animation.Play();
    StepSeconds(1.1f);
    EXPECT_EQ(plain.LocalPosition(), Vector3(0));
}

TEST_F(TweenAnimation, ALoopNeverCompletesAndStopPutsTheNodeBack) {
    node.SetLocalScale(1.5f);
    UiTweenAnimation& animation =
        Add({{{Tweening(Type::scale, Vector3(1), 0.5f, 0), Tweening(Type::color, {}, 0.5f)}}});
    animation.tweenConfigChain[0].tweenConfigFlow[1].colorTarget = Color(1, 0, 0, 1);
    animation.loop = true;
    animation.loopDelay = 0.25f;
    animation.OverwriteObjectToTween(node);  // caches the values as they are now
    bool done = false;
    animation.SetOnComplete([&] { done = true; });

    animation.Play();
    // One round is 0.5 s of tweening plus a 0.25 s loop delay, so 3.1 s covers about four rounds.
    // A completion reported at the end of any of them would have set done.
    StepSeconds(3.1f);
    EXPECT_FALSE(done);
    EXPECT_TRUE(animation.Chain().IsRunning());

    // Stop restores the cached values, scale 1.5 and white, not the tween targets of 1 and red.
    animation.Stop();
    EXPECT_FALSE(animation.Chain().IsRunning());
    EXPECT_FLOAT_EQ(node.LocalScale().x, 1.5f);
    EXPECT_EQ(node.GetComponent<engine::UiImage>()->GetColor(), Color::White());
}

TEST_F(TweenAnimation, StopBeforePlayTouchesNothingAndStopCancelsADelayedStart) {
    UiTweenAnimation& animation = Add({{{Tweening(Type::scale, Vector3(2), 0.2f)}}});
    animation.OverwriteObjectToTween(node);
    node.SetLocalScale(3);
    // The cached scale is 1 and the node now has 3. Stop without an earlier Play must not write
    // the cached value back.
    animation.Stop();
    EXPECT_FLOAT_EQ(node.LocalScale().x, 3);

    // Caches again so that the value to return to is 3, matching the check at the end.
    animation.OverwriteObjectToTween(node);
    animation.startDelay = 0.5f;
    animation.Play();
    animation.Stop();
    // A start that had not been cancelled would be over by 0.7 s (0.5 s delay plus 0.2 s tween)
    // and would show a scale of 2.
    StepSeconds(1);
    EXPECT_FLOAT_EQ(node.LocalScale().x, 3);
}

TEST_F(TweenAnimation, InitialValuesAndTheMoveTargetOverride) {
    Config moveTo = Tweening(Type::position, {0, 0, 0}, 1);
    moveTo.setInitialValue = true;
    moveTo.initialValue = {10, 20, 5};
    UiTweenAnimation& animation = Add({{{moveTo}}});
    animation.Play();
    // The initial value is applied inside Play, before any frame is stepped. Its z of 5 is not
    // carried over; the position reads 0 there.
    EXPECT_EQ(node.Position(), Vector3(10, 20, 0));

    Node& other = Node::Create("Other");
    other.AddComponent<engine::RectTransform>();
    Config slide = Tweening(Type::rectTransformPosition, {7, 8, 0}, 1);
    slide.objectToTween = &other;
    animation.tweenConfigChain = {{{Tweening(Type::position, {1, 1, 0}, 1), slide}}};
    // Replaces the target of the position tween, so the node ends at 50, 60 and not 1, 1. The
    // rectTransformPosition tween keeps its own target, which is why the other node still reaches
    // 7.
    animation.OverwriteMoveTarget({50, 60, 0});
    animation.Play();
    StepSeconds(1.1f);
    EXPECT_NEAR(node.Position().x, 50, 0.01f);
    EXPECT_NEAR(node.Position().y, 60, 0.01f);
    EXPECT_NEAR(other.GetRect().AnchoredPosition().x, 7, 0.01f);
}

// With both an image and a label on one node, a colour tween drives the image alone and leaves the
// label white.
TEST_F(TweenAnimation, TweensTheImageColourBeforeTheLabel) {
    Node& both = Node::Create("Both");
    engine::UiImage& image = both.AddComponent<engine::UiImage>();
    engine::Label& label = both.AddComponent<engine::Label>();
    Config tint = Tweening(Type::color, {}, 0.5f);
    tint.objectToTween = &both;
    tint.colorTarget = Color(0, 0, 1, 1);
    Add({{{tint}}}).Play();
    StepSeconds(0.6f);
    EXPECT_EQ(image.GetColor(), Color(0, 0, 1, 1));
    EXPECT_EQ(label.GetColor(), Color::White());
}

TEST_F(TweenAnimation, PlaysByItselfFromItsTemplate) {
    Node& icon = stage.ShowXml(R"(<PulsingIcon name="Pulse"/>)");
    StepSeconds(0.2f);
    EXPECT_GT(icon.LocalScale().x, 1.1f);
    // Deactivating the node puts the pulsing scale back to 1 at once, with no frame stepped in
    // between.
    icon.SetActive(false);
    EXPECT_FLOAT_EQ(icon.LocalScale().x, 1);
}

TEST(BrastovelTweenExtensions, ReplaceEveryTweenOfTheirKind) {
    TweenConfig config;
    config.Add(TweenProperty::LocalScale, Vector3(2), false)
        .Add(TweenProperty::Position, Vector3(1), false)
        .Add(TweenProperty::LocalScale, Vector3(3), true);
    // Each helper drops every earlier tween of its property and leaves a single one. The two scale
    // entries become one, so three properties remain: scale, position and rotation.
    BrastovelTweenExtensions::changeScaleTo(config, Vector3(4), true);
    BrastovelTweenExtensions::changeRotationTo(BrastovelTweenExtensions::changePositionTo(config, Vector3(5), false),
                                               {0, 0, 30}, false);
    ASSERT_EQ(config.properties.size(), 3u);
    EXPECT_EQ(config.properties[0].property, TweenProperty::LocalScale);
    EXPECT_EQ(config.properties[0].end, Vector3(4));
    EXPECT_TRUE(config.properties[0].relative);
    EXPECT_EQ(config.properties[1].end, Vector3(5));
    EXPECT_EQ(config.properties[2].property, TweenProperty::Rotation);

    Node& node = Node::Create("Moved");
    config.Make(node, 1);
    engine::FrameLoop::StepSeconds(1.1f);
    // The scale was added as relative, so the end value 4 is added to the starting scale 1 and
    // gives 5.
    EXPECT_EQ(node.LocalScale(), Vector3(5));
    EXPECT_NEAR(node.EulerAngles().z, 30, 0.01f);
}

}  // namespace
}  // namespace grix
