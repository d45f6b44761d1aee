#include <fmt/format.h>
#include <gtest/gtest.h>

#include "content/GameConfig.h"
#include "content/world/LocationConfig.h"
#include "core/engine/SceneLoader.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/worldmap/screens/WorldMap.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventType.h"
#include "progress/ftue/FtueStep.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "settings/GlobalGameData.h"
#include "settings/Settings.h"
#include "support/client/ClientStartUp.h"
#include "support/logic/TestBackEnd.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"

namespace grix {
namespace {

namespace FrameLoop = engine::FrameLoop;

/// The world scene of a running client, offline, after the first step of the campaign was won and the dragon intro
/// seen: the next step starts
/// a campaign quest whose chest stands further on.
class WorldMapChestFocus : public testing::Test {
protected:
    void SetUp() override {
        root = &StartOfflineClient();
        root->userProgressionData->locations.CompleteEncounter(root->gameConfig->GetLocation("world1_ms_0010"),
                                                               LiveEventType::Unknown, 0);
        // The dragon intro has been seen.
        root->userProgression->ftueProgression->SetStepCompleted(FtueStep::FollowedDragonOnMap, false);
        // The map's first-time tutorials, which hold the map for the step they point at, have their own tests.
        root->settings->SetDisableTutorials(true);
        SceneLoader::LoadScene("World", "world");
        FrameLoop::StepSeconds(0.5f);
        map = engine::Scene::FindComponent<WorldMap>();
        ASSERT_NE(map, nullptr);
        map->UpdateLocations();
        FrameLoop::StepSeconds(0.5f);
    }

    void TearDown() override { GlobalGameData::startedLatestLocation = false; }

    Globals* root = nullptr;
    WorldMap* map = nullptr;
};

TEST_F(WorldMapChestFocus, TheNextChestWaitsForTheOpenPopupAndSpawnsOnTheFirstFrameWithout) {
    MessagePopup& popup = *root->menuSystems->GetMessagePopup();
    popup.Show("A reward is on its way", false);
    FrameLoop::Step();

    map->TriggerFocusOnNextChest();
    FrameLoop::StepSeconds(1);
    EXPECT_TRUE(map->FocusingOnNextChest()) << "held while the popup is open";

    popup.Close();
    FrameLoop::StepSeconds(0.5f);
    EXPECT_FALSE(map->FocusingOnNextChest());
}

}  // namespace
}  // namespace grix
