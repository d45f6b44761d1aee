/*
 * Exercises small visual components: slides, fades, pulses, growing rows, colour copying and
 * greying out. Most are attached to a panel or its badge, started by a call, and then sampled
 * partway and after the end by stepping the frame loop. Several tests also count callbacks, since
 * an interrupted or skipped transition must not report completion. Fast-forwarding goes through a
 * controller whose actions are counted in the same way.
 */
#include <gtest/gtest.h>

#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/layout/LayoutElement.h"
#include "support/engine/UiStage.h"
#include "ui/widgets/animation/FastForwardController.h"
#include "ui/widgets/animation/VisualBehaviours.h"

namespace grix {
namespace {

using engine::FrameLoop::StepSeconds;

class Behaviours : public testing::Test {
protected:
    Behaviours()
        : panel(stage.ShowXml(R"(<Column name="Panel">
                                   <Icon name="Badge" size="40 40"/>
                                   <Label name="Caption" text="x"/>
                                 </Column>)")),
          badge(stage.Find("Badge")) {}

    // The order of these members matters: the stage comes first, loading the panel creates the
    // badge, and only then can the badge be looked up by name.
    UiStage stage;
    Node& panel;
    Node& badge;
};

// The component sits on the badge but moves its parent, the panel. Hiding what was never shown
// calls back at once, and a hide cut short by Show loses its callback for good.
TEST_F(Behaviours, ASlideDropsAHideThatAShowInterrupts) {
    SlideInOut& slide = badge.AddComponent<SlideInOut>();
    slide.transitionOffset = {0, 100, 0};
    slide.transitionDuration = 0.5f;
    int hidden = 0;
    slide.Hide([&] { ++hidden; });
    EXPECT_EQ(hidden, 1);

    slide.Show(nullptr);
    EXPECT_TRUE(slide.IsSlidingIn());
    StepSeconds(0.6f);
    EXPECT_FALSE(slide.IsSlidingIn());
    EXPECT_NEAR(panel.LocalPosition().y, 100, 0.01f);

    slide.Hide([&] { ++hidden; });
    // Stops 0.1 s into the 0.5 s hide, so the panel is on its way back from 100 when Show takes
    // over.
    StepSeconds(0.1f);
    EXPECT_TRUE(slide.IsSlidingOut());
    const float partWay = panel.LocalPosition().y;
    EXPECT_LT(partWay, 100);
    slide.Show(nullptr);
    EXPECT_FALSE(slide.IsSlidingOut());
    // Long enough for either transition to finish, so a callback kept from the dropped hide would
    // have raised the count to 2.
    StepSeconds(1);
    EXPECT_EQ(hidden, 1);
    EXPECT_NEAR(panel.LocalPosition().y, 100, 0.01f);
}

TEST_F(Behaviours, ASlideJumpsWhileFastForwarding) {
    int fastForwards = 0;
    FastForwardController controller([&] { ++fastForwards; }, [] {});
    controller.FastForward();
    SlideInOut& slide = badge.AddComponent<SlideInOut>();
    slide.transitionOffset = {30, 0, 0};
    slide.transitionDuration = 1;
    // While fast-forwarding, Show puts the panel at its offset immediately instead of taking 1 s.
    slide.Show(&controller);
    EXPECT_FALSE(slide.IsSlidingIn());
    EXPECT_FLOAT_EQ(panel.LocalPosition().x, 30);
    bool done = false;
    // Hide is given no controller, yet it jumps as well, so the slide goes on using the one passed
    // to Show.
    slide.Hide([&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(panel.LocalPosition().x, 0);
    // Fits one run of the action for FastForward itself and one each when Show and Hide ask the
    // controller.
    EXPECT_EQ(fastForwards, 3);
}

// Asking IsFastForwarding is not a plain read: each time the answer is yes, the forward action
// runs again. Callers should therefore not query it more often than they mean to.
TEST(FastForwardController, RunsItsActionOnEveryQueryAndHonoursItsOverride) {
    int forwards = 0;
    int stops = 0;
    FastForwardController controller([&] { ++forwards; }, [&] { ++stops; });
    controller.Disable();
    // A disabled controller ignores the request, so forwards is still 0 when it is enabled again.
    controller.FastForward();
    EXPECT_FALSE(controller.IsFastForwarding());
    controller.Enable();
    controller.FastForward();
    // Repeating the request while already fast-forwarding does not run the action a second time.
    controller.FastForward();
    EXPECT_EQ(forwards, 1);
    EXPECT_TRUE(controller.IsFastForwarding());
    EXPECT_EQ(forwards, 2);
    controller.StopFastForwarding();
    EXPECT_EQ(stops, 1);

    // The override keeps the answer at true even after a stop. Clearing it shows that the stop did
    // take effect underneath.
    controller.DebugOverrideFastForward(true);
    controller.StopFastForwarding();
    EXPECT_TRUE(controller.IsFastForwarding());
    controller.DebugOverrideFastForward(false);
    EXPECT_FALSE(controller.IsFastForwarding());
    EXPECT_EQ(stops, 2);
}

TEST_F(Behaviours, AnAlphaFadeWaitsItsDelayAndCallsBackOnce) {
    AlphaController& fade = panel.AddComponent<AlphaController>();
    // One image and one label fade together, so the checks below may read either.
    fade.graphics = {badge.GetComponent<engine::UiImage>(), &stage.Get<engine::Label>("Caption")};
    int done = 0;
    fade.FadeTo(0, 0.5f, 0.2f, [&] { ++done; });
    StepSeconds(0.15f);
    EXPECT_FLOAT_EQ(badge.GetComponent<engine::UiImage>()->GetColor().a, 1);
    // At 0.45 s the 0.2 s delay is over and 0.25 s of the 0.5 s fade has passed, so alpha is about
    // 0.5.
    StepSeconds(0.3f);
    EXPECT_NEAR(stage.Get<engine::Label>("Caption").GetColor().a, 0.5f, 0.05f);
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(badge.GetComponent<engine::UiImage>()->GetColor().a, 0);
    EXPECT_EQ(done, 1);

    // A fade with no duration does not call back, so the count stays at 1.
    fade.FadeTo(1, 0, 0, [&] { ++done; });
    StepSeconds(0.1f);
    EXPECT_EQ(done, 1);
    fade.FadeTo(1, 1, 0, [&] { ++done; });
    // Set overrides the 1 s fade just started: alpha stays at 0.3 and that fade's callback never
    // runs.
    fade.Set(0.3f, true);
    StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(badge.GetComponent<engine::UiImage>()->GetColor().a, 0.3f);
    EXPECT_EQ(done, 1);
}

TEST_F(Behaviours, ABackgroundFadesToItsDesignedAlpha) {
    engine::UiImage& image = *badge.GetComponent<engine::UiImage>();
    // The alpha has to be set before the component is added, because that is the value the
    // background later fades up to.
    image.SetAlpha(0.6f);
    FadingBackground& background = badge.AddComponent<FadingBackground>();
    StepSeconds(0.02f);
    EXPECT_FLOAT_EQ(image.GetColor().a, 0);
    background.OnShow();
    // Alpha is near 0.3 after 0.1 s, half of the designed 0.6, so the whole fade takes about 0.2
    // s.
    StepSeconds(0.1f);
    EXPECT_NEAR(image.GetColor().a, 0.3f, 0.06f);
    StepSeconds(0.15f);
    EXPECT_FLOAT_EQ(image.GetColor().a, 0.6f);
    // Hiding starts a fade rather than a jump, so alpha is unchanged until frames are stepped.
    background.OnHide();
    EXPECT_FLOAT_EQ(image.GetColor().a, 0.6f);
    StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(image.GetColor().a, 0);
}

TEST_F(Behaviours, ACanvasGroupFadesInAndOutAndHidesItsNode) {
    engine::CanvasGroup& group = badge.AddComponent<engine::CanvasGroup>();
    // The fade lives on the panel and not on the badge it deactivates, so it stays active itself
    // while the badge is hidden.
    FadingCanvasGroup& fade = panel.AddComponent<FadingCanvasGroup>();
    fade.canvasGroup = &group;
    fade.Init();
    EXPECT_FALSE(badge.IsActive());
    int shown = 0;
    int hidden = 0;
    fade.FadeIn([&] { ++shown; });
    EXPECT_TRUE(badge.IsActive());
    StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(group.Alpha(), 1);
    // Fading in a group that is already shown does not call back, so shown stays at 1.
    fade.FadeIn([&] { ++shown; });
    StepSeconds(0.1f);
    EXPECT_EQ(shown, 1);
    fade.FadeOut([&] { ++hidden; });
    StepSeconds(0.4f);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(badge.IsActive());
}

TEST_F(Behaviours, APulseAndAGrowingRow) {
    AnimateColor& pulse = badge.AddComponent<AnimateColor>();
    pulse.image = badge.GetComponent<engine::UiImage>();
    pulse.curve = engine::Curve::Linear(0, 0, 1, 1);
    StepSeconds(0.5f);
    EXPECT_NEAR(pulse.image->GetColor().a, 0.5f, 0.05f);
    // At 1.2 s the one-second curve has wrapped round, so alpha is read at 0.2.
    StepSeconds(0.7f);
    EXPECT_NEAR(pulse.image->GetColor().a, 0.2f, 0.05f);

    engine::LayoutElement& layout = panel.AddComponent<engine::LayoutElement>();
    layout.SetPreferredHeight(80);
    PanelAppear& appear = panel.AddComponent<PanelAppear>();
    appear.innerContent = &badge;
    appear.layoutElement = &layout;
    appear.Init(0.1f, 0.4f, engine::Curve::Linear());
    // Calling Init twice must not lose the target height. The first call already sets the
    // preferred height to 0, and the row still has to grow to 80 afterwards.
    appear.Init(0.1f, 0.4f, engine::Curve::Linear());
    EXPECT_FLOAT_EQ(layout.PreferredHeight(), 0);
    EXPECT_FALSE(badge.IsActive());
    // After the 0.1 s delay, 0.2 s of the 0.4 s growth has passed, giving half of 80. The inner
    // content appears only once the full height is reached.
    StepSeconds(0.3f);
    EXPECT_NEAR(layout.PreferredHeight(), 40, 4);
    StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(layout.PreferredHeight(), 80);
    EXPECT_TRUE(badge.IsActive());
}

// Multiply takes base times tint: red 0.5 * 1 = 0.5, green 0.5 * 0.5 = 0.25. Inverting that gives
// one minus the product, alpha included, hence 0.75 and 0. Mix at 0.5 averages the two, so red is
// 0.75. Inverted mix is not one minus the plain mix: green comes out as 1, not 0.5.
TEST(CopyCanvasRendererColor, BlendsTheControlColourWithItsBase) {
    struct Case {
        CopyCanvasRendererColor::BlendMode mode;
        bool invert;
        Color expected;
    };
    using Mode = CopyCanvasRendererColor::BlendMode;
    const Case cases[] = {
        {Mode::Multiply, false, {0.5f, 0.25f, 0.25f, 1}},
        {Mode::Multiply, true, {0.5f, 0.75f, 0.75f, 0}},
        {Mode::Mix, false, {0.75f, 0.5f, 0.5f, 1}},
        {Mode::Mix, true, {0.75f, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        Node& button = Node::Create("Button");
        engine::UiImage& face = button.AddComponent<engine::UiImage>();
        Node& text = Node::Create("Cost");
        engine::Label& label = text.AddComponent<engine::Label>();
        CopyCanvasRendererColor& copy = text.AddComponent<CopyCanvasRendererColor>();
        copy.canvasRenderer = &face;
        copy.blendMode = c.mode;
        copy.invert = c.invert;
        copy.mix = 0.5f;
        copy.SetBaseColor({0.5f, 0.5f, 0.5f, 1});
        face.SetTint({1, 0.5f, 0.5f, 1});
        // The tint is copied during a frame, so the label shows it only after a step.
        engine::FrameLoop::Step();
        EXPECT_NEAR(label.GetColor().r, c.expected.r, 1e-5f);
        EXPECT_NEAR(label.GetColor().g, c.expected.g, 1e-5f);
        EXPECT_NEAR(label.GetColor().a, c.expected.a, 1e-5f);
        button.Destroy();
        text.Destroy();
    }
}

TEST(CopyCanvasRendererColor, TintsTheOutlineOfItsTextByTheCopiedColour) {
    Node& button = Node::Create("Button");
    engine::UiImage& face = button.AddComponent<engine::UiImage>();
    Node& text = Node::Create("Cost");
    engine::Label& label = text.AddComponent<engine::Label>();
    engine::TextStyle outlined = label.Style();
    outlined.outlineWidth = 2;
    outlined.outlineColor = {0.5f, 0.5f, 0.5f, 1};
    // The outline colour must be in place before the copying component is added, since that
    // original colour is what later tints multiply.
    label.SetStyle(outlined);
    CopyCanvasRendererColor& copy = text.AddComponent<CopyCanvasRendererColor>();
    copy.canvasRenderer = &face;
    copy.blendMode = CopyCanvasRendererColor::BlendMode::Multiply;
    copy.SetBaseColor(Color::White());

    face.SetTint({1, 0.5f, 0, 1});
    engine::FrameLoop::Step();
    // Each channel is 0.5 times the tint: 0.5, 0.25 and 0.
    EXPECT_EQ(label.Style().outlineColor, Color(0.5f, 0.25f, 0, 1));
    face.SetTint(Color::White());
    engine::FrameLoop::Step();
    EXPECT_EQ(label.Style().outlineColor, Color(0.5f, 0.5f, 0.5f, 1)) << "from the colour it had, not the last one";
    button.Destroy();
    text.Destroy();
}

// Both ways of switching set the image's colour at once. No frame is stepped before either check,
// not even for the animated one.
TEST(GreyOutBehavior, TintsItsImage) {
    Node& node = Node::Create("Elevation");
    engine::UiImage& image = node.AddComponent<engine::UiImage>();
    GreyOutBehavior& grey = node.AddComponent<GreyOutBehavior>();
    grey.SetActiveAnimated(false);
    EXPECT_EQ(image.GetColor(), grey.greyedOutColor);
    grey.SetActive(true);
    EXPECT_EQ(image.GetColor(), grey.activeColor);
}

}  // namespace
}  // namespace grix
