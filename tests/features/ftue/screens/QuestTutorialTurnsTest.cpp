#include <gtest/gtest.h>

#include "app/Globals.h"
#include "base/Require.h"
#include "core/engine/SceneLoader.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/ftue/screens/BasicPopupContainer.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/worldmap/screens/WorldMap.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/ftue/FtueStep.h"
#include "progression/UserProgression.h"
#include "support/client/ClientStartUp.h"
#include "support/logic/TestBackEnd.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/topbar/TopMenu.h"

namespace grix {
namespace {

// The top menu's quest tutorial and the director's map tutorials are both popups over the map: one at a time.
TEST(QuestTutorialTurns, TheTopMenusTabStepWaitsWhileTheDirectorShowsAMapTutorial) {
    PrepareClientStartUp(RefusingUrl());
    Globals& root = Required(Globals::Get(true, false));
    // The quest button was pressed once and its tab not yet: the top menu's tab step is due over any other modal.
    root.userProgression->ftueProgression->SetStepCompleted(FtueStep::TutorialMenuWorldStep, true);
    SceneLoader::LoadScene("World", "world");

    int directorFrames = 0;
    int questFrames = 0;
    int bothFrames = 0;
    for (int frame = 0; frame < 100; ++frame) {
        engine::FrameLoop::StepSeconds(0.1f);
        const WorldMenu* shell = root.menuSystems->GetWorldMenu(false);
        const WorldFtueTutorialManager* director = shell != nullptr ? shell->GetWorldFtueTutorialManager() : nullptr;
        const TopBar* bar = root.menuSystems->GetTopBar(false);
        const BasicPopupContainer* quest = bar != nullptr && bar->topMenu ? bar->topMenu->GetTutorialPopup() : nullptr;
        const bool directorShows = director != nullptr && director->IsShowingTutorial();
        const bool questShows = quest != nullptr && quest->IsOpen();
        directorFrames += directorShows ? 1 : 0;
        questFrames += questShows ? 1 : 0;
        bothFrames += directorShows && questShows ? 1 : 0;
    }
    EXPECT_GT(directorFrames, 0) << "a new player's map has a tutorial of the director's";
    EXPECT_EQ(bothFrames, 0) << "frames with the quest tutorial over the director's (" << questFrames << " with it)";
}

}  // namespace
}  // namespace grix
