#include <algorithm>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "core/engine/SceneLoader.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "features/worldmap/screens/LocationMarker.h"
#include "features/worldmap/screens/LocationMarkerHolder.h"
#include "features/worldmap/screens/WorldMap.h"
#include "features/worldmap/screens/WorldMapDragonIntro.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/battle/scene/MovieOverlay.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventType.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "settings/GlobalGameData.h"
#include "support/client/ClientStartUp.h"
#include "support/logic/TestBackEnd.h"
#include "ui/framework/MenuSystems.h"
#include "ui/input/ForceNavigation.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

namespace FrameLoop = engine::FrameLoop;

/// The world scene of a running client, offline, for a new player who has won the first step of the campaign and
/// returns to the map for the first time.
class WorldMapDragonIntro : public testing::Test {
protected:
    void SetUp() override {
        root = &StartOfflineClient();
        root->userProgressionData->locations.CompleteEncounter(root->gameConfig->standardLocations.firstLocation,
                                                               LiveEventType::Unknown, 0);
    }

    void TearDown() override {
        GlobalGameData::startedLatestLocation = false;
        ForceNavigation::Clear();
    }

    void OpenTheMap() {
        SceneLoader::LoadScene("World", "world");
        FrameLoop::Step();
        map = engine::Scene::FindComponent<WorldMap>();
        ASSERT_NE(map, nullptr);
    }

    const WorldMapDragon& Dragon() const { return Required(map->worldBossDragon.Get()); }

    /// Where the dragon's picture stands in the map camera's view: 0 to 1 across and up while it is in view.
    Vector3 DragonInView() const {
        const Node& picture = Required(Dragon().GetNode().FindDescendant("Dragon"));
        return map->GetWorldCamera()->WorldToViewportPoint(picture.Position());
    }

    Vector3 CameraPosition() const { return map->GetWorldCamera()->GetNode().Position(); }

    static bool InView(const Vector3& viewport) {
        return viewport.z > 0 && viewport.x > 0 && viewport.x < 1 && viewport.y > 0 && viewport.y < 1;
    }

    Globals* root = nullptr;
    WorldMap* map = nullptr;
};

TEST_F(WorldMapDragonIntro, TheWorldSceneMakesItsDragonInItsContainerHiddenFromAPlayerWhoHasSeenTheIntro) {
    root->userProgression->ftueProgression->SetStepCompleted(FtueStep::FollowedDragonOnMap, false);
    OpenTheMap();

    const WorldMapDragon& dragon = Dragon();
    ASSERT_NE(dragon.GetNode().Parent(), nullptr);
    EXPECT_EQ(dragon.GetNode().Parent()->Name(), "DragonContainer");
    ASSERT_TRUE(dragon.dragonRoot);
    EXPECT_TRUE(dragon.introAnimator);
    EXPECT_TRUE(dragon.animator);

    FrameLoop::StepSeconds(8);
    EXPECT_FALSE(map->FollowingDragon());
    EXPECT_FALSE(dragon.dragonRoot->IsActiveInHierarchy()) << "no dragon over the map of a player who has seen it fly";
}

TEST_F(WorldMapDragonIntro, TheDragonFliesUpTheMapWithTheCameraOverItAndTheIntroEndsOnTheSecondStep) {
    OpenTheMap();
    ASSERT_TRUE(map->FollowingDragon());
    const WorldMapDragon& dragon = Dragon();
    const float flight = map->followWorldBossDragonTime;
    const Vector3 startCamera = CameraPosition();
    const Vector3 start = dragon.dragonRoot->Position();

    // Over the flight, seen every half second: the dragon is out, goes on up the map, and the camera keeps it in
    // view; after the second second the black has cleared from over it, leaving the frame's bars.
    float lastDepth = start.z;
    float leftmost = start.x;
    float rightmost = start.x;
    const MovieOverlay& overlay = Required(engine::Scene::FindComponent<MovieOverlay>());
    for (float seconds = 0.5f; seconds < flight - 1; seconds += 0.5f) {
        SCOPED_TRACE(seconds);
        FrameLoop::StepSeconds(0.5f);
        const Vector3 at = dragon.dragonRoot->Position();
        EXPECT_TRUE(dragon.dragonRoot->IsActiveInHierarchy());
        EXPECT_TRUE(InView(DragonInView())) << DragonInView().x << ", " << DragonInView().y;
        if (seconds > 1) {
            EXPECT_GT(at.z, lastDepth) << "on up the map";
        }
        if (seconds > 2) {
            EXPECT_FALSE(overlay.IsBlack());
        }
        lastDepth = at.z;
        leftmost = std::min(leftmost, at.x);
        rightmost = std::max(rightmost, at.x);
    }
    const LocationMarkerHolder& second =
        Required(map->GetLocationMarker(root->gameConfig->standardLocations.secondLocation));
    EXPECT_GT(lastDepth, second.GetNode().Position().z) << "past the second step";
    EXPECT_GT(CameraPosition().z - startCamera.z, 40) << "the camera went with it";
    EXPECT_GT(rightmost - leftmost, 10) << "from side to side";

    // Its end: black, then the first chest and the way to the second step, and the menus back.
    ASSERT_TRUE(FrameLoop::StepUntil([&] { return overlay.IsBlack(); }, 2));
    ASSERT_TRUE(FrameLoop::StepUntil([&] { return !map->FollowingDragon(); }, 30));
    EXPECT_TRUE(root->userProgression->ftueProgression->IsStepCompleted(FtueStep::FollowedDragonOnMap));
    EXPECT_FALSE(engine::Scene::FindComponent<MovieOverlay>());
    EXPECT_TRUE(root->menuSystems->TopBar()->IsOpen());
    EXPECT_TRUE(root->menuSystems->WorldMenu()->IsOpen());
    EXPECT_FALSE(dragon.dragonRoot->IsActiveInHierarchy()) << "gone beyond the map";
    // The second step and the first, where the player stands, both well inside the view.
    const LocationMarkerHolder& first =
        Required(map->GetLocationMarker(root->gameConfig->standardLocations.firstLocation));
    for (const LocationMarkerHolder* step : {&second, &first}) {
        const Vector3 inView = map->GetWorldCamera()->WorldToViewportPoint(step->locationMarker->GetPlatePosition());
        EXPECT_GT(inView.x, 0.15f);
        EXPECT_LT(inView.x, 0.85f);
        EXPECT_GT(inView.y, 0.15f);
        EXPECT_LT(inView.y, 0.85f);
    }
}

TEST_F(WorldMapDragonIntro, WhereTheLastScreenSentThePlayerOpensOnlyOnceTheIntroHasEnded) {
    // The battle's prompt to make a creature stronger, as the first win shows it.
    const UnitTypeConfig* bear = root->gameConfig->GetUnit("unit_bear");
    ForceNavigation::ForceNavigate(typeid(UnitProfileMenu), bear);
    OpenTheMap();
    const auto profileOpen = [&] {
        const UnitProfileMenu* profile = root->menuSystems->GetUnitProfileMenu(false);
        return profile != nullptr && profile->IsOpen();
    };

    FrameLoop::StepSeconds(3);
    ASSERT_TRUE(map->FollowingDragon());
    EXPECT_FALSE(profileOpen()) << "nothing covers the dragon";

    ASSERT_TRUE(FrameLoop::StepUntil([&] { return !map->FollowingDragon(); }, 30));
    FrameLoop::StepSeconds(1);
    EXPECT_TRUE(profileOpen());
    EXPECT_FALSE(ForceNavigation::IsForceNavigate());
}

}  // namespace
}  // namespace grix
