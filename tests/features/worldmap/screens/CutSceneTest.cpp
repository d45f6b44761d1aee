/*
 * Plays a world-map cut scene from small dialog files registered in memory and counts how often it
 * reports its end. It can end in three ways: the last dialog is closed, the skip button is
 * clicked, or there are no dialogs at all.
 */
#include <string>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/LogicTypes.h"
#include "content/catalogue/CutSceneDialog.h"
#include "engine/assets/Assets.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Button.h"
#include "features/worldmap/screens/CutScene.h"
#include "presentation/intro/CutSceneTextPlayer.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "support/client/MenuStack.h"

namespace grix {
namespace {

const char* const kLine = R"({"$type": "MetaTutorial", "modals": [{"name": "line", "popupType": "Conversation",
    "dialog": {"closeButton": true, "parts": [{"text": "tutorial/first_battle/welcome"}]}}]})";

// The two-line scene lists the same dialog file twice, each time with a delay of half a second
// before it.
struct TestDialogFiles {
    TestDialogFiles() {
        RegisterCatalogueTypes();
        engine::Assets::AddFile("world_cut_scene_test/line.json", kLine);
        const std::string line = R"({"metaTutorial": "world_cut_scene_test/line.json", "delay": 0.5})";
        engine::Assets::AddFile("world_cut_scene_test/two_lines.json",
                                R"({"$type": "CutSceneDialog", "dialogs": [)" + line + "," + line + "]}");
        engine::Assets::AddFile("world_cut_scene_test/no_lines.json", R"({"$type": "CutSceneDialog", "dialogs": []})");
    }
};

class WorldCutScene : public testing::Test {
protected:
    WorldCutScene() {
        cutScene = &Node::Create("CutScene", &menus.SafeCanvas()).AddComponent<CutScene>();
        cutScene->dialog = LazyAsset<CutSceneDialog>("world_cut_scene_test/two_lines.json");
    }

    // The counter is not reset here, so a second Start in one test adds to the first: one end each
    // makes 2.
    void Start() {
        cutScene->StartCutScene([this] { ++done; }, menus.Menus(), menus.Menus().menuSetup, nullptr, nullptr,
                                "world_cut_scene_0_");
    }

    // Declared first so that the types and files are registered before the menus and the cut scene
    // are made.
    TestDialogFiles files;
    TestMenus menus;
    CutScene* cutScene = nullptr;
    int done = 0;
};

TEST_F(WorldCutScene, EndsOnceThePlayerHasReadItsLastDialog) {
    Start();
    for (int line = 0; line < 2; ++line) {
        // One second outlasts the half-second delay, so the line's popup is open by then.
        engine::FrameLoop::StepSeconds(1);
        CutSceneTextPlayer& player = cutScene->GetTextPlayer();
        // Looked up anew in each round, because the current popup changes with the line.
        BasicPopupContainer& popup = Required(player.GetPopup(player.CurrentPopup()));
        ASSERT_TRUE(popup.IsOpen());
        EXPECT_EQ(done, 0);
        popup.CloseAndTrack();
    }
    engine::FrameLoop::StepSeconds(0.1f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(cutScene->IsPlaying());
}

TEST_F(WorldCutScene, TheSkipButtonEndsItAtOnceAndAnEmptyOneEndsAsItStarts) {
    Start();
    engine::FrameLoop::StepSeconds(1);
    Node& button = Required(cutScene->GetTextPlayer().GetFullScreenButton());
    Required(button.GetComponentInChildren<engine::Button>(true)).Click();
    // No frame runs after the click, so the end must be reported within it.
    EXPECT_EQ(done, 1);
    engine::FrameLoop::StepSeconds(1);
    EXPECT_EQ(done, 1) << "once";

    cutScene->dialog = LazyAsset<CutSceneDialog>("world_cut_scene_test/no_lines.json");
    // Without dialogs the callback runs before StartCutScene returns, so a caller must be ready
    // for it by then.
    Start();
    EXPECT_EQ(done, 2);
}

}  // namespace
}  // namespace grix
