/*
 * Checks behaviours that move nodes or set up cameras: rotation, spacing, delayed rendering,
 * screen fitting, shakes and depth textures. Each test shows a small scene, steps the frame loop
 * and compares transforms or camera fields with worked values. Some tests change engine-wide state
 * such as the screen size or the fixed time step, so the order of setting it, showing the scene
 * and stepping matters.
 */
#include <fmt/format.h>

#include "battle/flow/ViewEvents.h"
#include "engine/render/StageTest.h"
#include "engine/render/components/MeshRenderer.h"
#include "presentation/effects/behaviours/BehaviourTypes.h"
#include "presentation/effects/behaviours/cameras/CameraContentFitter.h"
#include "presentation/effects/behaviours/cameras/CameraDepth.h"
#include "presentation/effects/behaviours/cameras/ScaleTransformWithRect.h"
#include "presentation/effects/behaviours/cameras/TriggerCameraShake.h"
#include "presentation/effects/behaviours/motion/PositionBetween.h"
#include "presentation/effects/behaviours/motion/RenderDelay.h"
#include "ui/widgets/animation/RotateObject.h"

namespace grix {
namespace {

class MotionAndCameras : public engine::StageTest {
protected:
    MotionAndCameras() { RegisterBehaviourTypes(); }
};

// A unit quaternion's w is the cosine of half the turn. The absolute value is taken because q and
// -q are the same rotation, and the cap keeps rounding just above 1 from making acos return NaN.
float TurnDegrees(const Quaternion& rotation) {
    return glm::degrees(2 * std::acos(std::min(std::abs(rotation.w), 1.0f)));
}

TEST_F(MotionAndCameras, ARotatorTurnsByItsSpeedScaledToTheStepLength) {
    // The step is the turn for 1/30 of a second, and ScaleStep fits it to another length: in 0.02
    // seconds it is 3 * 0.02 * 30 = 1.8 degrees.
    const Quaternion step = engine::FromEuler({0, 3, 0});
    EXPECT_NEAR(TurnDegrees(RotateObject::ScaleStep(step, 1.0f / 30)), 3, 1e-3f);
    EXPECT_NEAR(TurnDegrees(RotateObject::ScaleStep(step, 0.02f)), 1.8f, 1e-2f);

    auto& rotator = Show<RotateObject>(R"(<RotateObject localRotationSpeedY="90"/>)");
    engine::Time::SetFixedDelta(1.0f / 30);
    engine::FrameLoop::StepFrames(2);
    // Read after the rotator is already running, so the difference below covers exactly one step:
    // 90 degrees per second over 1/30 of a second is 3.
    const float turned = rotator.GetNode().LocalEulerAngles().y;
    engine::FrameLoop::Step(1.0f / 30);
    EXPECT_NEAR(rotator.GetNode().LocalEulerAngles().y - turned, 3, 0.01f);
    // The fixed step is global and would otherwise carry over into later tests.
    engine::Time::SetFixedDelta(1.0f / 60);
}

TEST_F(MotionAndCameras, ARowOfNodesSpreadsEvenlyBetweenTwoPoints) {
    auto& row = Show<PositionBetween>(R"(<Node name="A" position="0 0 0"/><Node name="B" position="4 2 0"/>
        <PositionBetween scenenodeName="Link" amount="3" pointA="#A" pointB="#B"/>)");
    engine::FrameLoop::Step();
    // Both ends are included, so three nodes sit at 0, 1/2 and 1 of the way from A to B. Their
    // names are numbered from zero.
    ASSERT_EQ(row.Made().size(), 3u);
    EXPECT_EQ(row.Made()[1]->Name(), "Link_1");
    EXPECT_EQ(row.Made()[0]->Position(), Vector3(0, 0, 0));
    EXPECT_EQ(row.Made()[1]->Position(), Vector3(2, 1, 0));
    EXPECT_EQ(row.Made()[2]->Position(), Vector3(4, 2, 0));
}

TEST_F(MotionAndCameras, AMeshWaitsItsDelayBeforeShowing) {
    auto& delayed =
        Show<RenderDelay>(R"(<MeshRenderer mesh="builtin:quad" with="RenderDelay" RenderDelay.startDelay="0.5"/>)");
    const auto& renderer = *delayed.GetComponent<engine::MeshRenderer>();
    // The two checks fall at 0.3 and 0.6 seconds, on either side of the 0.5 second delay.
    engine::FrameLoop::StepSeconds(0.3f);
    EXPECT_FALSE(renderer.IsEnabled());
    engine::FrameLoop::StepSeconds(0.3f);
    EXPECT_TRUE(renderer.IsEnabled());
}

TEST_F(MotionAndCameras, AFitterKeepsTheContentVisibleOnAnyScreen) {
    // The content is 20 units wide with the proportions 640 by 1136. Unclipped, the size is the
    // larger of 10 * height / width and 10 * 1136 / 640 = 17.75, so 1080 x 2340 needs 21.667.
    // Clipped, the size stays 17.75 and the viewport is centred: 1536 x 2048 is too wide and keeps
    // 0.5634 / 0.75 = 0.7512 of its width, while 640 x 2272 is too tall and keeps half its height.
    const struct {
        int width;
        int height;
        bool clip;
        float size;
        Rect viewport;
    } cases[] = {
        {1080, 2340, false, 21.667f, {0, 0, 1, 1}},
        {1536, 2048, true, 17.75f, {0.1244f, 0, 0.7512f, 1}},
        {640, 2272, true, 17.75f, {0, 0.25f, 1, 0.5f}},
        {2048, 1536, false, 10 * 1536 / 2048.0f * (2048 / 1536.0f) / (640 / 1136.0f), {0, 0, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("{} x {}", c.width, c.height));
        // Set before the fitter is shown, so that it starts with this case's screen.
        engine::Screen::SetSize(c.width, c.height);
        auto& fitter = Show<CameraContentFitter>(fmt::format(R"(<Camera with="CameraContentFitter"
            CameraContentFitter.clip="{}"/>)",
                                                             c.clip));
        engine::FrameLoop::Step();
        const auto& fitted = *fitter.GetComponent<engine::Camera>();
        EXPECT_NEAR(fitted.orthographicSize, c.size, 0.01f);
        EXPECT_NEAR(fitted.viewport.x, c.viewport.x, 1e-3f);
        EXPECT_NEAR(fitted.viewport.y, c.viewport.y, 1e-3f);
        EXPECT_NEAR(fitted.viewport.width, c.viewport.width, 1e-3f);
        EXPECT_NEAR(fitted.viewport.height, c.viewport.height, 1e-3f);
        // Each case needs a fresh camera, so the fitted one is removed before the screen changes
        // again.
        fitter.GetNode().DestroyNow();
    }
}

TEST_F(MotionAndCameras, AZeroWideRectScalesToTheSmallestAllowed) {
    auto& scaler = Show<ScaleTransformWithRect>(R"(<Node name="Model"/>
        <Node name="Frame" anchor="center" size="0 50"/>
        <ScaleTransformWithRect sourceRect="#Frame" targetTransform="#Model" followAxis="Width"/>)");
    engine::FrameLoop::Step();
    // Model comes first in the markup, so it is child 0 of the parent it shares with the scaler.
    const Node& model = Required(scaler.GetNode().Parent()).GetChild(0);
    // A width of zero would flatten the model to nothing, so the scale stops at 0.001. Following
    // the width leaves y alone.
    EXPECT_FLOAT_EQ(model.LocalScale().x, 0.001f);
    EXPECT_FLOAT_EQ(model.LocalScale().y, 1);
}

TEST_F(MotionAndCameras, ShakesAreRequestedOrPlayedOnANodeFromAnAnimationEvent) {
    std::vector<std::pair<float, float>> requests;
    Node& listener = Node::Create("Listener");
    // The listener stands in for the camera side and records each request as duration, then
    // strength.
    ViewEvents::onRequestCameraShake.Subscribe(
        &listener, [&](float duration, float strength) { requests.emplace_back(duration, strength); });
    auto& trigger = Show<TriggerCameraShake>(R"(<Node name="Prop" position="1 2 3">
        <TriggerCameraShake shakeOnEnable="true" delay="0.2" duration="0.4" shakeStrength="2"/></Node>)");
    // The delay is 0.2 seconds, so nothing has been requested at 0.1 and exactly one request has
    // arrived by 0.3.
    engine::FrameLoop::StepSeconds(0.1f);
    EXPECT_TRUE(requests.empty());
    engine::FrameLoop::StepSeconds(0.2f);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0], std::pair(0.4f, 2.0f));

    const Node& prop = Required(trigger.GetNode().Parent());
    // Here the strength comes first and the duration second, the reverse of the event above. The
    // shake moves the prop itself and sends no request to the camera.
    trigger.EventCutSceneCameraShake(5, 0.3f);
    for (int i = 0; i < 10; ++i) {
        engine::FrameLoop::Step();
        // Strength 5 keeps the prop within 0.5 units of where it started.
        EXPECT_LE(glm::distance(prop.Position(), Vector3(1, 2, 3)), 0.5f + 1e-5f);
    }
    engine::FrameLoop::StepSeconds(0.3f);
    // The 0.3 second shake is over by now, so two positions one frame apart must be equal.
    const Vector3 rest = prop.Position();
    engine::FrameLoop::Step();
    EXPECT_EQ(prop.Position(), rest);
}

TEST_F(MotionAndCameras, ADepthSwitchHasItsCameraRenderADepthTextureWhileEnabled) {
    // The camera is disabled, which shows that the mode is set by the switch alone, without the
    // camera drawing.
    auto& own = Show<engine::Camera>(R"(<Camera enabled="false" with="CameraDepth"/>)");
    auto& ownSwitch = Required(own.GetComponent<CameraDepth>());
    EXPECT_EQ(own.depthTextureMode, engine::DepthTextureMode::Depth) << "the node's own camera, when none is set";

    auto& other = Show<CameraDepth>(R"(<Camera name="Other" enabled="false"/><CameraDepth camera="#Other"/>)");
    const engine::Camera& set = Required(other.camera.Get());
    EXPECT_EQ(set.depthTextureMode, engine::DepthTextureMode::Depth);
    other.SetEnabled(false);
    EXPECT_EQ(set.depthTextureMode, engine::DepthTextureMode::None);

    // The first switch was untouched while the other one was turned off, and it clears the mode of
    // its own camera.
    ownSwitch.SetEnabled(false);
    EXPECT_EQ(own.depthTextureMode, engine::DepthTextureMode::None);

    // Drawn through, the camera fills its depth texture, and lets it go once the switch is off.
    own.SetEnabled(true);
    ownSwitch.SetEnabled(true);
    own.GetNode().SetPosition({5, 5, -50});
    Pixels::Capture();
    EXPECT_NE(own.DepthTexture(), nullptr);
    ownSwitch.SetEnabled(false);
    // The texture is let go during drawing, so another capture is needed before checking that it
    // is gone.
    Pixels::Capture();
    EXPECT_EQ(own.DepthTexture(), nullptr);
}

}  // namespace
}  // namespace grix
