/*
 * Loads the effects gallery scene, runs it for a moment and checks it in two ways: by the pixels
 * of a captured picture, and by the component types found on its nodes. A pixel check goes from a
 * node's path to a world point, through the scene's camera to a screen position, and from there to
 * a colour or a crop that is compared within a tolerance. The fixture has to load the scene and
 * find that camera first, because the helpers project through it.
 */
#include <set>
#include <string_view>

#include <gtest/gtest.h>

#include "base/TypeRegistry.h"
#include "engine/assets/SceneLoading.h"
#include "engine/render/Screen.h"
#include "engine/render/components/Camera.h"
#include "engine/render/materials/ShaderGlobals.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "presentation/effects/EffectPool.h"
#include "support/engine/Pixels.h"
#include "tools/qa/devscenes/DevSceneTypes.h"
#include "tools/qa/devscenes/EffectShowcase.h"

namespace grix {
namespace {

// Splits 0xRRGGBB into channels from 0 to 1: 0x26366c gives 38, 54 and 108 over 255, about 0.15,
// 0.21 and 0.42. Alpha is not set here.
constexpr Color Rgb(int hex) {
    return {static_cast<float>((hex >> 16) & 0xff) / 255, static_cast<float>((hex >> 8) & 0xff) / 255,
            static_cast<float>(hex & 0xff) / 255};
}

/// The gallery as its picture is taken: 2160 by 1786 pixels, 1.3 seconds in.
class EffectsGallery : public testing::Test {
protected:
    void SetUp() override {
        // Registered ahead of the load, which has to create components of these types.
        RegisterDevSceneTypes();
        // Fixed before anything is projected or captured, since positions and pixel counts in the
        // tests depend on the picture's size.
        engine::Screen::SetSize(2160, 1786);
        scene = engine::SceneLoading::LoadNow("effects_gallery");
        // A failed ASSERT returns from SetUp alone, but GoogleTest then skips the test body, so
        // the tests use the scene and the camera without null checks of their own.
        ASSERT_NE(scene, nullptr);
        engine::FrameLoop::StepSeconds(1.3f);
        camera = Required(Node::FindInScenes("GameCamera")).GetComponent<engine::Camera>();
        ASSERT_NE(camera, nullptr);
    }

    /// Where a node of the scene, or a point beside it in world units, shows on the screen.
    Vector2 OnScreen(std::string_view path, const Vector3& offset = {}) const {
        // The part before the first slash names the tile's root, which is looked up across the
        // scenes. "Gradient/Sheet/Swatch" gives "Gradient"; with no slash, find returns npos and
        // the whole path is the tile.
        const std::string_view tile = path.substr(0, path.find('/'));
        const Node& root = Required(Node::FindInScenes(tile));
        // The rest of the path, "Sheet/Swatch" in that example, is searched below the root. A bare
        // tile name has to be handled apart, because a substr starting one past its end would
        // throw.
        const Node& node = tile == path ? root : Required(root.Find(path.substr(tile.size() + 1)));
        // The offset is added along the world's axes, so a node's own rotation or scale does not
        // turn or stretch it. The depth of the projected point is dropped.
        const Vector3 point = camera->WorldToScreenPoint(node.Position() + offset);
        return {point.x, point.y};
    }

    /// The part of the shot that shows a square of `size` world units around a point of a node.
    engine::Image Around(const engine::Image& shot, std::string_view path, float size,
                         const Vector3& offset = {}) const {
        // Projects two opposite corners. A size of 2.4 around an offset of {0, 0.25, 0} runs from
        // {-1.2, -0.95} to {1.2, 1.45}. The crop gets a positive width and height as long as the
        // camera shows world x and y growing the same way as screen x and y.
        const Vector2 low = OnScreen(path, offset - Vector3(size / 2, size / 2, 0));
        const Vector2 high = OnScreen(path, offset + Vector3(size / 2, size / 2, 0));
        return shot.Crop(static_cast<int>(low.x), static_cast<int>(low.y), static_cast<int>(high.x - low.x),
                         static_cast<int>(high.y - low.y));
    }

    // Reads the single pixel that holds the point; the casts drop the fraction, so 20.9 reads
    // pixel 20.
    static Color At(const engine::Image& shot, const Vector2& point) {
        return shot.GetPixel(static_cast<int>(point.x), static_cast<int>(point.y)).ToColor();
    }

    // Straight-line distance between two colours in RGB, ignoring alpha. With channels from 0 to 1
    // it runs from 0 to about 1.73, which is the scale of the limits in the tests.
    static float DistanceTo(const Color& from, const Color& to) {
        return glm::length(Vector3(from.r - to.r, from.g - to.g, from.b - to.b));
    }

    // Both are filled by SetUp and not deleted here. GoogleTest makes a new fixture object for
    // each test, so they start as null every time.
    engine::Scene* scene = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(EffectsGallery, PlaysEveryEffectOnItsOwnTile) {
    EXPECT_EQ(engine::Scene::FindComponents<EffectShowcase>().size(), 15u);
    // A lower bound rather than an exact count, so a tile may have more than one effect active at
    // this moment.
    EXPECT_GE(EffectPool::GetInstance().GetNumActiveEffects(), 15);
    // Has no expectation after it: it runs the effects on to 4.3 seconds, where a crash or a
    // reported failure would still fail the test.
    engine::FrameLoop::StepSeconds(3);
}

TEST_F(EffectsGallery, ShowsTheSkyFogGradientsTrailLightningAndAModelInTheUi) {
    const engine::Image shot = Pixels::Capture();

    // The sky darkens upwards from its bottom colour, in place of the camera's own background.
    const Color skyLow = At(shot, {shot.Width() - 20.0f, 20});
    // Rows count upwards from the bottom of the picture, so y = 20 is the low sample and Height()
    // - 2 the high one. Both lie 20 pixels in from the right edge.
    const Color skyHigh = At(shot, {shot.Width() - 20.0f, shot.Height() - 2.0f});
    EXPECT_LT(DistanceTo(skyLow, Rgb(0x26366c)), 0.06f);
    // Compares the sums of the channels, so the top has to be darker by a clear margin, whatever
    // its exact colour.
    EXPECT_LT(skyHigh.r + skyHigh.g + skyHigh.b, skyLow.r + skyLow.g + skyLow.b - 0.15f);
    // This colour and the expected sky colour are about 0.23 apart, so a sample within 0.06 of the
    // one cannot pass for the other.
    EXPECT_GT(DistanceTo(skyLow, Rgb(0x171c3a)), 0.15f);

    // Three alike cubes, each further away, each closer to the fog's colour, which melts into the sky.
    const Color fog = engine::ShaderGlobals::GetFog().color;
    // Distances to the fog's colour are compared with each other, and that colour is read from the
    // shader globals, so a change to the fog's tint needs no new numbers here.
    const float near = DistanceTo(At(shot, OnScreen("SkyAndFog/Near")), fog);
    const float middle = DistanceTo(At(shot, OnScreen("SkyAndFog/Middle")), fog);
    const float far = DistanceTo(At(shot, OnScreen("SkyAndFog/Far")), fog);
    EXPECT_LT(middle, near);
    EXPECT_LT(far, middle);
    EXPECT_LT(far, 0.15f) << "the far cube stands beyond the end of the fog";

    // The corners of the gradient take their own colours.
    EXPECT_TRUE(Pixels::Is(shot, OnScreen("Gradient/Sheet/Swatch", {-0.65f, 0.65f, 0}), Rgb(0xff5f5c), 0.12f));
    // The two samples sit at opposite corners, upper left and lower right, so a gradient that is
    // flipped or filled with one colour fails at least one of them.
    EXPECT_TRUE(Pixels::Is(shot, OnScreen("Gradient/Sheet/Swatch", {0.65f, -0.65f, 0}), Rgb(0x52e07a), 0.12f));
    EXPECT_TRUE(Pixels::Is(shot, OnScreen("GridGradient/Sheet/Swatch"), Rgb(0x262f63), 0.08f))
        << "the centre of the grid";

    // The model is drawn through its own camera into the UI image, on that camera's black.
    const Color model = At(shot, OnScreen("ModelInUi/Sheet/Slot"));
    // Checks for a reddish tone instead of an exact colour, which leaves room for shading: a red
    // of 0.8 allows any green below 0.56.
    EXPECT_GT(model.r, 0.5f);
    EXPECT_LT(model.g, model.r * 0.7f);
    EXPECT_TRUE(Pixels::Is(shot, OnScreen("ModelInUi/Sheet/Slot", {-0.7f, 0.7f, 0}), Color::Black(), 0.05f));

    // The trail's blue ribbon and the lightning's bright arc stand out on their panels.
    EXPECT_GT(Pixels::Count(Around(shot, "Trail", 2.4f, {0, 0.25f, 0}), Rgb(0x3d7bff), 0.2f), 40);
    // At least 41 pixels near the colour must lie in the crop. Counting avoids fixing where the
    // ribbon or the arc runs at this moment. The crop's centre is 0.25 units above the tile's
    // root.
    EXPECT_GT(Pixels::Count(Around(shot, "Bolt", 2.4f, {0, 0.25f, 0}), Rgb(0xc8e2ff), 0.2f), 40);
}

TEST_F(EffectsGallery, GivesEveryBehaviourOfTemplatesATile) {
    // Holds views and not copies, so the names that NameOf returns must outlive the walk. A
    // component type used on several nodes counts once.
    std::set<std::string_view> shown;
    std::vector<const Node*> open;
    for (const Node* root : scene->Roots()) {
        open.push_back(root);
    }
    while (!open.empty()) {
        // The reference is to the node itself and not to the vector's slot, so it stays valid
        // through the pop and the pushes below. The explicit stack visits nodes depth first; the
        // order has no effect on the result.
        const Node& node = *open.back();
        open.pop_back();
        for (int index = 0; index < node.ComponentCount(); ++index) {
            shown.insert(TypeRegistry<Component>::NameOf(node.GetComponentAt(index)));
        }
        for (const Node* child : node.Children()) {
            open.push_back(child);
        }
    }
    // Each component of templates and of the scene's look; the animator state behaviours play in the tiles' animators.
    const std::string_view behaviours[] = {"Trail",
                                           "SmokeTrail",
                                           "TrailHierarchyScale",
                                           "Lightning",
                                           "EnabledInArea",
                                           "FadeOverTime",
                                           "SetColor",
                                           "LightFade",
                                           "LightFlicker",
                                           "LightPulse",
                                           "LightHierarchyScale",
                                           "TextMeshAnimateAlpha",
                                           "ScrollTexture",
                                           "SwapMaterial",
                                           "SetMeshMaterials",
                                           "InheritPosition",
                                           "InheritRotation",
                                           "InheritScale",
                                           "InheritRotationToPS",
                                           "LookAtObject",
                                           "LookAtPoint",
                                           "CameraFacingBillboard",
                                           "SimpleParentConstraint",
                                           "MirrorObject",
                                           "LockShadowTransform",
                                           "MoveToObjectByName",
                                           "RandomStartRotation",
                                           "RandomStartScale",
                                           "SnapToGround",
                                           "ScaleObject",
                                           "ScaleOverTime",
                                           "AnimationSequence",
                                           "AnimationOffset",
                                           "SetAnimatorParameters",
                                           "InstantiateBlueprintAnimatorState",
                                           "ScaleAnimationSpeed",
                                           "ShowDuringLiveEvent",
                                           "SceneNodeContainer",
                                           "InfoTextNote",
                                           "TextAreaScript",
                                           "BaseplateGems",
                                           "ProfileTools",
                                           "CameraContentFitter",
                                           "CameraDepth",
                                           "DebugSkeleton",
                                           "ShowRays",
                                           "CameraCullingAnimation",
                                           "CopyRectTransform",
                                           "ScaleTransformWithRect",
                                           "TriggerCameraShake",
                                           "MoldShatter",
                                           "Move",
                                           "RotateObject",
                                           "RotationScript",
                                           "PositionBetween",
                                           "RenderDelay",
                                           "SetupDynamicChain",
                                           "HeroGearDLCEffects",
                                           "GrabSkinnedMeshFrame",
                                           "PSSkinnedMeshEmitter",
                                           "ParticleHeightLifetime",
                                           "PSRandomRate",
                                           "ParticleTextureSheet",
                                           "AssignMeshEmitter",
                                           "PSScalePivot",
                                           "SetCustomParticleSpace",
                                           "SetParticleRendererEmitter",
                                           "RandomAnimation",
                                           "RandomAnimSpeed",
                                           "RuntimeSkinRandomAnimSpeed",
                                           "RandomColor",
                                           "GradingController",
                                           "GenerateTerrainMesh",
                                           "TerrainTexChannelMerge",
                                           "WorldPositionAsUV1",
                                           "UIGradient",
                                           "UIGradientEx",
                                           "ModelToUIImage",
                                           "GlobalMaterialControl"};
    // Works in one direction: a listed name that is not in the scene fails, while a component in
    // the scene that is not listed goes unnoticed, so a new behaviour has to be added to the list
    // by hand. EXPECT lets one run report each absent name.
    for (const std::string_view behaviour : behaviours) {
        EXPECT_TRUE(shown.contains(behaviour)) << behaviour;
    }
}

}  // namespace
}  // namespace grix
