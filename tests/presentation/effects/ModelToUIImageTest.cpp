/*
 * Checks that ModelToUIImage renders a 3D model with a camera of its own into a texture and shows
 * that texture in the UI. ShowInUi builds a UI camera and a canvas around the given elements and
 * lets two frames pass, after which the tests look at the generated nodes, the texture or the
 * captured pixels. A live image keeps its camera and texture, while a still one trades them for a
 * picture. Layer numbers come from a counter shared by all instances, so the tests must not assume
 * where it stands.
 */
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/render/Display.h"
#include "engine/render/Screen.h"
#include "engine/render/components/Camera.h"
#include "engine/render/images/RenderTexture.h"
#include "engine/scene/FrameLoop.h"
#include "engine/ui/canvas/UiImage.h"
#include "presentation/effects/ModelToUIImage.h"
#include "support/engine/Pixels.h"

namespace grix {
namespace {

namespace Assets = engine::Assets;

/// A UI camera that sees only the UI layer, and a canvas 540 by 960 units on a screen of as many pixels.
Node& ShowInUi(const std::string& elements) {
    // The camera's orthographic size of 480 is half the height, so one unit is one pixel and the
    // centre of the canvas is pixel (270, 480).
    engine::Screen::SetSize(540, 960);
    Assets::AddFile("model_stage.xml", R"(<Node layer="UI">
        <Camera name="UICamera" orthographic="true" orthographicSize="480" position="0 0 -1000" farClip="5000"
                cullingMask="UI" backgroundColor="0 0 1"/>
        <Canvas name="Canvas" camera="#UICamera" planeDistance="1000">)" +
                                           elements + "</Canvas></Node>");
    Node& stage = engine::Instantiate(Required(Assets::Load<Node>("model_stage.xml")));
    // The images need these frames after loading: a still image takes its picture one frame after
    // its refresh.
    engine::FrameLoop::StepFrames(2);
    return stage;
}

// At a scale of 80 the cube reaches 40 pixels from the centre of a 200 pixel slot, which leaves a
// border of 60 where the background shows.
const std::string kRedCube = R"(<MeshRenderer name="Cube" mesh="builtin:cube" material="builtin:unlit" color="#f00"
    scale="80" position="0 0 -50"/>)";

TEST(ModelToUIImage, DrawsTheModelIntoTheUiThroughItsOwnCamera) {
    Node& stage = ShowInUi(R"(<Image name="Slot" size="200 200" anchor="center">
        <ModelToUIImage name="Icon" uiImage="#Slot">)" +
                           kRedCube + "</ModelToUIImage></Image>");
    auto& image = Required(stage.GetComponentInChildren<ModelToUIImage>());

    ASSERT_NE(image.RenderTexture(), nullptr);
    // With no fixed size given, the texture takes the slot's 200 units.
    EXPECT_EQ(image.RenderTexture()->Width(), 200);
    // The model is moved onto the image's own layer, away from the UI layer that the UI camera
    // draws.
    EXPECT_EQ(stage.FindDescendant("Cube")->Layer(), image.LayerNumber());
    EXPECT_NE(stage.FindDescendant("Icon_RTCam"), nullptr);
    EXPECT_NE(stage.FindDescendant("Icon_RawImage"), nullptr);

    // Pixel row 560 is 80 above the centre: outside the cube's 40, inside the slot's 100. Pixel
    // (30, 30) lies outside the slot.
    const engine::Image shot = Pixels::Capture();
    EXPECT_TRUE(Pixels::Is(shot, {270, 480}, Color::Red())) << "the model, through the texture";
    EXPECT_TRUE(Pixels::Is(shot, {270, 560}, Color::Black())) << "the render camera's background";
    EXPECT_TRUE(Pixels::Is(shot, {30, 30}, Color::Blue())) << "the UI camera's background";
}

TEST(ModelToUIImage, AStillImageKeepsOnlyItsPicture) {
    // The picture is taken in the frame after the refresh, which draws only once there is a display.
    engine::Display::OpenOffscreen();
    Node& stage = ShowInUi(R"(<Image name="Slot" size="200 200" anchor="center">
        <ModelToUIImage name="Icon" uiImage="#Slot" stillImage="true" fixedImageSize="64" forceAlpha="true">)" +
                           kRedCube + "</ModelToUIImage></Image>");
    auto& image = Required(stage.GetComponentInChildren<ModelToUIImage>());

    // Once the picture is taken, the camera and the render texture are released, so a still image
    // costs no further rendering.
    EXPECT_EQ(image.RenderTexture(), nullptr);
    EXPECT_EQ(image.RenderCamera(), nullptr);
    ASSERT_NE(image.Picture(), nullptr);
    // The fixed size of 64 overrides the slot's 200, and the picture is stretched over the slot.
    EXPECT_EQ(image.Picture()->Width(), 64);

    const engine::Image shot = Pixels::Capture();
    EXPECT_TRUE(Pixels::Is(shot, {270, 480}, Color::Red()));
    EXPECT_TRUE(Pixels::Is(shot, {270, 570}, Color::Black())) << "the picture is opaque";
}

TEST(ModelToUIImage, TakesItsCameraAndPictureAlongWhenItGoesAndThePlaceholderStays) {
    Node& stage = ShowInUi(R"(<Image name="Slot" size="200 200" anchor="center"/>)");
    Node& slot = Required(stage.FindDescendant("Slot"));
    // The live and the still image hold different things when they go, so both are destroyed in
    // turn in the same slot.
    for (const bool still : {false, true}) {
        Node& icon = Node::Create("Icon", &slot);
        // The node stays inactive while the component is added and filled in, so that it starts
        // with its fields set and not with their defaults.
        icon.SetActive(false);
        auto& image = icon.AddComponent<ModelToUIImage>();
        image.uiImage = slot.GetComponent<engine::UiImage>();
        image.stillImage = still;
        image.fixedImageSize = 32;
        icon.SetActive(true);
        engine::FrameLoop::StepFrames(2);
        ASSERT_NE(slot.FindDescendant("Icon_RawImage"), nullptr);

        icon.Destroy();
        engine::FrameLoop::StepFrames(1);

        // The shown image is checked under the slot above, beside the icon and not below it, so
        // destroying the icon has to remove it separately.
        EXPECT_EQ(slot.ChildCount(), 0) << "still " << still;
    }
}

TEST(ModelToUIImage, HandsOutRenderLayersFrom15To25ThenFrom16) {
    Node& stage = ShowInUi(R"(<ModelToUIImage name="Icon" startManually="true" size="100 100"
        rawImage="#Shown"><RawImage name="Shown"/></ModelToUIImage>)");
    auto& image = Required(stage.GetComponentInChildren<ModelToUIImage>());

    // The range 15 to 25 holds 11 layers, so 12 refreshes pass 25 wherever earlier tests left the
    // counter.
    for (int refresh = 0; refresh < 12; ++refresh) {
        // Asking for the next number does not use it up: the refresh below receives the same one.
        const int expected = ModelToUIImage::NextLayerNumber();
        image.Refresh();
        ASSERT_EQ(image.LayerNumber(), expected);
        ASSERT_GE(image.LayerNumber(), 15);
        ASSERT_LE(image.LayerNumber(), 25);
        if (expected == 25) {
            // The counter wraps to 16 and not to 15, so layer 15 is not handed out again.
            EXPECT_EQ(ModelToUIImage::NextLayerNumber(), 16);
        }
    }
}

TEST(ModelToUIImage, PlacesAPerspectiveCameraWhereTheSlotAsks) {
    Node& stage = ShowInUi(R"(<ModelToUIImage name="Icon" startManually="true" size="100 100"
        rawImage="#Shown"><RawImage name="Shown"/></ModelToUIImage>)");
    auto& image = Required(stage.GetComponentInChildren<ModelToUIImage>());
    // The angle must be set before the refresh that builds the camera. With one present the camera
    // turns from orthographic to perspective, and the position is taken as local.
    image.cameraAngle = PartsCameras{.position = {0, 10, -80}, .fov = 30};
    image.Refresh();

    const engine::Camera& camera = Required(image.RenderCamera());
    EXPECT_FALSE(camera.orthographic);
    EXPECT_EQ(camera.fieldOfView, 30);
    EXPECT_EQ(camera.nearClip, 0.01f);
    EXPECT_EQ(camera.farClip, 250);
    EXPECT_EQ(camera.GetNode().LocalPosition(), Vector3(0, 10, -80));
}

}  // namespace
}  // namespace grix
