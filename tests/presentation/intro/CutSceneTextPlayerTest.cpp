/*
 * Drives a CutSceneTextPlayer by hand through lists of dialogs and checks when their popups open,
 * close and give way to the next. A test hands over a list with SetupDialogs, lets time pass with
 * Run and then looks at the popups, the current index and the time spent. Time moves in fixed
 * steps, so the checks stay a little before or after a limit instead of exactly on it.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/LogicTypes.h"
#include "engine/assets/Assets.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Button.h"
#include "presentation/intro/CutSceneTextPlayer.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "support/client/MenuStack.h"

namespace grix {
namespace {

constexpr float kStep = 1.0f / 60;

/// One closable popup of one text.
const char* const kTutorial = R"({"$type": "MetaTutorial", "modals": [{"name": "line", "popupType": "Conversation",
    "dialog": {"closeButton": true, "parts": [{"text": "tutorial/first_battle/welcome"}]}}]})";

// Without a tutorial the dialog has no popup to show and leaves nothing but its delay.
IntroSetup::Dialog MakeDialog(float delay, float duration, bool withTutorial = true) {
    IntroSetup::Dialog dialog;
    if (withTutorial) {
        dialog.metaTutorial = LazyAsset<MetaTutorial>("cut_scene_test/line.json");
    }
    dialog.delay = delay;
    dialog.duration = duration;
    return dialog;
}

/// The test's dialog, added before anything loads.
struct TestDialogFiles {
    TestDialogFiles() {
        RegisterCatalogueTypes();
        engine::Assets::AddFile("cut_scene_test/line.json", kTutorial);
    }
};

class CutSceneTextPlayerTest : public testing::Test {
protected:
    CutSceneTextPlayerTest() {
        player.Init(menus.Menus(), menus.Menus().menuSetup, nullptr, [this] { ++skips; });
    }

    /// Steps the player and the frames for that long.
    void Run(float seconds) {
        // The small tolerance keeps rounding in the summed steps from adding one more: Run(2 *
        // kStep) makes two steps, not three.
        for (float passed = 0; passed < seconds - 1e-4f; passed += kStep) {
            player.FixedUpdate(kStep);
            engine::FrameLoop::Step(kStep);
        }
    }

    bool IsOpen(int index) const {
        const BasicPopupContainer* popup = player.GetPopup(index);
        return popup != nullptr && popup->IsOpen();
    }

    // Members are built in the order of declaration, so this has to stay before `menus` and
    // `player` for the file to be there first.
    TestDialogFiles files;
    TestMenus menus;
    CutSceneTextPlayer player;
    int skips = 0;
};

TEST_F(CutSceneTextPlayerTest, EachDialogWaitsForItsDelayAndATimedOneClosesByItselfWhileAnUntimedOneWaitsForThePlayer) {
    // The first dialog opens at 1 s and closes at 1 + 2 = 3 s. The runs below stop at 0.9, 1.1,
    // 2.9 and 3.1 s, on both sides of each limit.
    player.SetupDialogs({MakeDialog(1, 2), MakeDialog(0.5f, 0)}, "boss_intro_");
    Run(0.9f);
    EXPECT_FALSE(IsOpen(0));
    Run(0.2f);
    EXPECT_TRUE(IsOpen(0));
    Run(1.8f);
    EXPECT_TRUE(IsOpen(0)) << "open until delay plus duration";
    Run(0.2f);
    EXPECT_FALSE(IsOpen(0));
    EXPECT_EQ(player.CurrentPopup(), 1);
    // The time beyond delay plus duration counts towards the next delay.
    EXPECT_GT(player.TimeSpent(), 0);
    EXPECT_LT(player.TimeSpent(), 0.1f);

    Run(0.6f);
    ASSERT_TRUE(IsOpen(1));
    Run(10);
    EXPECT_TRUE(IsOpen(1)) << "no duration: the player closes it";
    EXPECT_FALSE(player.IsDone());
    Required(player.GetPopup(1)).CloseAndTrack();
    EXPECT_TRUE(player.IsDone());
}

TEST_F(CutSceneTextPlayerTest, ClosingATimedDialogEarlyAddsTheRestOfItsDurationToTheNextDelay) {
    player.SetupDialogs({MakeDialog(0, 3), MakeDialog(1, 0)}, "boss_intro_");
    Run(1);
    ASSERT_TRUE(IsOpen(0)) << "a delay of 0 shows at once";
    Required(player.GetPopup(0)).CloseAndTrack();
    // Closed after 1 of its 3 seconds, the dialog leaves 1 - 3 = -2. The next one, with a delay of
    // 1, then opens 3 s later: not yet after 2.8, but after 3.2.
    EXPECT_NEAR(player.TimeSpent(), -2, 0.05f);
    Run(2.8f);
    EXPECT_FALSE(IsOpen(1));
    Run(0.4f);
    EXPECT_TRUE(IsOpen(1));
}

TEST_F(CutSceneTextPlayerTest, ADialogWithoutTutorialCountsAsClosedOnceItsDelayHasPassedAndAnEmptyListIsNeverDone) {
    player.SetupDialogs({}, "boss_outro_");
    Run(1);
    EXPECT_FALSE(player.IsDone());

    // A second set-up on the same player starts again from index 0.
    player.SetupDialogs({MakeDialog(0.5f, 0, false), MakeDialog(0, 0, false)}, "boss_outro_");
    EXPECT_EQ(player.GetPopup(0), nullptr);
    Run(0.4f);
    EXPECT_EQ(player.CurrentPopup(), 0);
    Run(0.2f);
    EXPECT_TRUE(player.IsDone()) << "the second, of delay 0, passes at once after the first";
}

TEST_F(CutSceneTextPlayerTest, TheSkipButtonAndTheReleasedBackKeyCallTheSkipAndCloseTakesTheButtonAway) {
    player.SetupDialogs({MakeDialog(0, 0)}, "boss_intro_");
    Run(0.5f);
    Node* button = player.GetFullScreenButton();
    ASSERT_NE(button, nullptr);
    Required(button->GetComponentInChildren<engine::Button>(true)).Click();
    EXPECT_EQ(skips, 1);

    engine::Input::Inject(engine::KeyEvent{.key = engine::KeyCode::Escape, .down = true});
    // Run updates the player before the frame, so a key that a frame takes in can reach the player
    // on the second step at the earliest.
    Run(2 * kStep);
    EXPECT_EQ(skips, 1) << "on release only";
    engine::Input::Inject(engine::KeyEvent{.key = engine::KeyCode::Escape, .down = false});
    Run(2 * kStep);
    EXPECT_EQ(skips, 2);

    player.Close();
    EXPECT_EQ(player.GetFullScreenButton(), nullptr);
    EXPECT_TRUE(player.IsDone()) << "closing the open dialog moves past it";
    player.SetupDialogs({MakeDialog(0, 0)}, "boss_intro_");
    EXPECT_NE(player.GetFullScreenButton(), nullptr) << "the next set-up makes a new one";
}

}  // namespace
}  // namespace grix
