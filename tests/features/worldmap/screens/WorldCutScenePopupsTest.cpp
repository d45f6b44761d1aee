#include <memory>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/quests/QuestInstanceConfig.h"
#include "core/engine/SceneLoader.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/controls/Button.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/referral/screens/ReferralCTAPopup.h"
#include "features/worldmap/screens/CutScene.h"
#include "features/worldmap/screens/WorldMap.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/intro/CutSceneTextPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventType.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/quests/QuestProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "settings/GlobalGameData.h"
#include "support/client/ClientStartUp.h"
#include "ui/framework/MenuSystems.h"
#include "ui/input/ForceNavigation.h"

namespace grix {
namespace {

namespace FrameLoop = engine::FrameLoop;

/// A running client, offline, whose player has claimed the first world's last quest and so comes to the map into the
/// second world, with the guide's words of its cut scene, while the call to invite friends is due.
class WorldCutScenePopups : public testing::Test {
protected:
    void SetUp() override {
        root = &StartOfflineClient();
        UserProgressionData& data = *root->userProgressionData;
        data.locations.CompleteEncounter(root->gameConfig->standardLocations.firstLocation, LiveEventType::Unknown, 0);
        FtueProgression& ftue = *root->userProgression->ftueProgression;
        ftue.SetStepCompleted(FtueStep::FollowedDragonOnMap, true);
        const std::shared_ptr<QuestInstanceConfig>& lastQuest = data.quests.standardQuests.endOfWorldQuests.at(0);
        ASSERT_NE(lastQuest, nullptr);
        if (lastQuest->progress == nullptr) {
            lastQuest->progress = std::make_shared<QuestProgressionData>();
        }
        lastQuest->progress->claimed = true;
    }

    void TearDown() override {
        GlobalGameData::startedLatestLocation = false;
        ForceNavigation::Clear();
    }

    bool InvitesFriends() const {
        const ReferralCTAPopup* popup = root->menuSystems->GetReferralCTAPopup(false);
        return popup != nullptr && popup->IsOpen();
    }

    Globals* root = nullptr;
};

TEST_F(WorldCutScenePopups, TheCallToInviteFriendsWaitsUntilThePlayerHasGoneThroughTheGuidesWords) {
    SceneLoader::LoadScene("World", "world");
    FrameLoop::Step();
    WorldMap* map = engine::Scene::FindComponent<WorldMap>();
    ASSERT_NE(map, nullptr);
    // The call becomes due as the player comes back to the map from another screen, into the next world.
    FrameLoop::StepSeconds(1);
    root->userProgression->ftueProgression->SetStepCompleted(FtueStep::ReferralCTATriggered, true);
    map->SetVisible(false);
    ASSERT_TRUE(FrameLoop::StepUntil([map] { return map->IsShowingCutscene(); }, 5));

    // Its first words come after a pause, and the map's popups wait through that as through the words.
    for (int second = 0; second < 4; ++second) {
        SCOPED_TRACE(second);
        EXPECT_FALSE(InvitesFriends());
        FrameLoop::StepSeconds(1);
    }
    EXPECT_FALSE(InvitesFriends());

    CutScene& cutScene = Required(engine::Scene::FindComponent<CutScene>());
    Node& skip = Required(cutScene.GetTextPlayer().GetFullScreenButton());
    Required(skip.GetComponentInChildren<engine::Button>(true)).Click();
    ASSERT_TRUE(FrameLoop::StepUntil([map] { return !map->IsShowingCutscene(); }, 2));

    // The guide's lesson of the cleared world follows the words, and the call waits for it too, still due.
    for (int frame = 0; frame < 120; ++frame) {
        FrameLoop::Step();
        ASSERT_FALSE(InvitesFriends() && WorldMenu::IsShowingWorldTutorial(*root->menuSystems)) << frame;
    }
    EXPECT_TRUE(ReferralCTAPopup::ShouldShow(*root->userProgression, *root->gameConfig));
}

}  // namespace
}  // namespace grix
