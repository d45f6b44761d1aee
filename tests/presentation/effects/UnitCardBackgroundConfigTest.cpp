/*
 * Checks the backdrop of a unit card: Init lowers the camera's pivot with the rank and renders
 * into a new texture, and Close lets that texture go. Backdrop loads a small scene with the camera
 * below a pivot. The texture is shared by the component, the camera and the image that shows it,
 * so replacing it means replacing it in all three.
 */
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/render/components/Camera.h"
#include "engine/render/images/RenderTexture.h"
#include "engine/ui/canvas/UiImage.h"
#include "presentation/effects/UnitCardBackgroundConfig.h"

namespace grix {
namespace {

UnitCardBackgroundConfig& Backdrop() {
    // The pivot starts away from the origin in x and z, so a test can see that only its height is
    // changed.
    engine::Assets::AddFile("card/backdrop.xml", R"(<UnitCardBackgroundConfig cam="#Camera"
        cameraRotationRoot="#Pivot" gmc="#Look" backgroundTexResolution="64" contentRoot="#Props">
        <GlobalMaterialControl name="Look"/>
        <Node name="Pivot" position="1 0 2"><Camera name="Camera"/></Node>
        <Node name="Props"/>
    </UnitCardBackgroundConfig>)");
    return engine::Instantiate(Required(engine::Assets::Load<UnitCardBackgroundConfig>("card/backdrop.xml")));
}

TEST(UnitCardBackgroundConfig, LowersTheCameraWithTheRank) {
    UnitCardBackgroundConfig& backdrop = Backdrop();
    const struct {
        int rank;
        float height;
    } cases[] = {{0, 3.45f}, {5, 3.45f + 5.0f / 11 * (2.55f - 3.45f)}, {-3, 3.45f}, {11, 2.55f}, {15, 2.55f}};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.rank);
        // Init accepts null for the image; the camera is placed all the same.
        backdrop.Init(c.rank, nullptr);
        const Vector3 pivot = backdrop.cameraRotationRoot->Position();
        EXPECT_NEAR(pivot.y, c.height, 1e-5);
        EXPECT_EQ(pivot.x, 1);
        EXPECT_EQ(pivot.z, 2);
    }
}

TEST(UnitCardBackgroundConfig, KeepsOnlyTheTextureOfTheLastInit) {
    UnitCardBackgroundConfig& backdrop = Backdrop();
    auto& shown = Node::Create("Shown").AddComponent<engine::RawImage>();
    backdrop.Init(1, &shown);
    // A weak pointer does not keep the first texture alive, so it expires only if the camera, the
    // image and the component have all dropped it.
    const std::weak_ptr<engine::RenderTexture> first = backdrop.RenderTexture();
    backdrop.Init(2, &shown);

    EXPECT_EQ(backdrop.RenderTexture()->Name(), "cc_rendertexture");
    EXPECT_EQ(backdrop.RenderTexture()->Width(), 64);
    EXPECT_EQ(backdrop.cam->targetTexture, backdrop.RenderTexture());
    EXPECT_EQ(shown.GetTexture(), backdrop.RenderTexture());
    EXPECT_TRUE(first.expired());

    // Close must also clear the camera's target, which would otherwise keep the texture alive.
    backdrop.Close();
    EXPECT_EQ(backdrop.cam->targetTexture, nullptr);
    EXPECT_EQ(backdrop.RenderTexture(), nullptr);
}

}  // namespace
}  // namespace grix
