/*
 * Counts live textures to show that one cleanup call frees an idle render texture and the next one
 * a loaded texture that nothing draws.
 */
#include "engine/assets/Assets.h"
#include "engine/render/StageTest.h"
#include "engine/render/images/RenderTexture.h"
#include "presentation/effects/behaviours/BehaviourTypes.h"
#include "presentation/effects/behaviours/animation/ProfileTools.h"

namespace grix {
namespace {

class ProfileToolsTest : public engine::StageTest {
protected:
    ProfileToolsTest() { RegisterBehaviourTypes(); }
};

TEST_F(ProfileToolsTest, EmptiesThePoolsAndUnloadsTheTexturesThatNothingDraws) {
    auto& tools = Show<ProfileTools>("<ProfileTools/>");
    Pixels::Capture();
    // Rendering once and then letting go of the target leaves it idle but still alive.
    camera.targetTexture = engine::RenderTexture::Temporary(16, 16);
    camera.Render();
    camera.targetTexture = nullptr;
    const engine::Texture& loaded = Required(engine::Assets::Load<engine::Texture>("builtin:white"));
    loaded.Bind();
    // The baseline includes both textures, so the order of the two calls decides which drop
    // belongs to which.
    const int texturesInUse = engine::Display::LiveTextureCount();

    tools.GarbageCollectNow();
    EXPECT_EQ(engine::Display::LiveTextureCount(), texturesInUse - 1) << "the idle render texture is gone";

    tools.UnloadUnsusedAssets();
    EXPECT_EQ(engine::Display::LiveTextureCount(), texturesInUse - 2) << "the loaded texture has left the GPU";
}

}  // namespace
}  // namespace grix
