/*
 * Builds the real composition root and checks that sound parts made elsewhere find their way to
 * it. A follower made by the test ends up moving the root's listener, and a button's sound is
 * found through its interface. The root is held statically, so a hook takes it down again.
 */
#include <gtest/gtest.h>

#include "app/AppTypes.h"
#include "app/GrixAssetBundles.h"
#include "base/Require.h"
#include "core/assets/GrixAssets.h"
#include "engine/scene/FrameLoop.h"
#include "presentation/sound/Ambience.h"
#include "presentation/sound/SoundPlayer.h"
#include "presentation/sound/SoundTriggers.h"
#include "progression/Globals.h"
#include "progression/HeadlessGlobals.h"
#include "progression/Loader.h"
#include "support/TestHook.h"
#include "support/TestLog.h"
#include "support/logic/TestBackEnd.h"
#include "ui/framework/UiSounds.h"

namespace grix {
namespace {

const TestHook dropRoot({.after = [] {
    Globals::Reset();
    Loader::Reset();
    GrixAssetBundles::Reset();
    HeadlessGlobals::Reset();
}});

/// The composition root with its views, playing from the local record.
class RootSounds : public testing::Test {
protected:
    // The types, the assets and the server address are in place before Globals::Get makes the
    // root.
    void SetUp() override {
        RegisterClientTypes();
        GrixAssets::InitHeadless();
        Globals::SetServerAddress(RefusingUrl());
        for (const char* battleSlot : {"Failed to find level: ", "Can't find unit type with id: ",
                                       "Unit exists in gameconfig but not as a unittype: "}) {
            TestLog::AllowErrors(battleSlot);
        }
        root = Globals::Get(true, false);
        ASSERT_NE(root, nullptr);
        // A fatal failure in SetUp keeps the test's body from running, so the tests use the root
        // and its player without checking them again.
        ASSERT_NE(root->soundPlayer.Get(), nullptr);
    }

    // Borrowed from Globals and not to be kept past Globals::Reset.
    Globals* root = nullptr;
};

// A pitch of 90 degrees looks straight down, so the camera at (3, 10, -4) meets the ground at (3,
// 0, -4). Within one frame the follower has exchanged the listener it was given for the root's,
// and the given one stays at the origin.
TEST_F(RootSounds, TheWorldMapsFollowerMovesTheRootsListener) {
    Node& camera = Node::Create("WorldCamera");
    camera.SetPosition({3, 10, -4});
    camera.SetEulerAngles({90, 0, 0});
    Node& designed = Node::Create("DesignedListener");
    auto& follower = Node::Create("Follower").AddComponent<AudioListenerCameraFollower>();
    follower.audioListener = &designed;
    follower.worldCamera = &camera;
    engine::FrameLoop::Step();

    EXPECT_EQ(follower.audioListener.Get(), root->audioListener.Get());
    EXPECT_NEAR(glm::distance(root->audioListener->Position(), Vector3(3, 0, -4)), 0, 1e-4f)
        << "the listener stands where the camera looks at the ground";
    EXPECT_EQ(designed.Position(), Vector3());
}

TEST(SharedWidgetSounds, TheSharedWidgetsFindAButtonsClickSoundByWhatTheyNeedOfIt) {
    // The shared widgets sit below the sound layer: they reach its button sound through the interface alone.
    Node& button = Node::Create("Button");
    // The component is added by its concrete type and looked up by its base, so the lookup has to
    // match base classes as well.
    auto& clickSound = button.AddComponent<ButtonSoundEvent>();
    EXPECT_EQ(button.GetComponent<ClickSound>(), &clickSound);
    button.DestroyNow();
}

}  // namespace
}  // namespace grix
