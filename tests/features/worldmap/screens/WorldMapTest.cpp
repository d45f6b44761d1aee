#include <deque>
#include <functional>
#include <limits>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/heroes/LevelXpTable.h"
#include "content/world/LocationConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/engine/SceneLoader.h"
#include "core/time/TimeManager.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Shapes.h"
#include "engine/render/Screen.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/Renderer.h"
#include "engine/render/components/SpriteRenderer.h"
#include "engine/render/components/TextMesh.h"
#include "engine/render/images/Sprite.h"
#include "engine/render/physics/Physics.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SubtreeVersion.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/events/UiEvents.h"
#include "features/encounters/screens/CampaignQuestPopup.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/postgame/screens/DelayedRewardPopup.h"
#include "features/postgame/screens/LevelUpMenu.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/store/screens/PurchasePopup.h"
#include "features/treasurecaves/screens/TreasureCavesOverviewMenu.h"
#include "features/worldmap/logic/LocationMarkerDatabase.h"
#include "features/worldmap/logic/WorldMapCamera.h"
#include "features/worldmap/screens/LocationMarker.h"
#include "features/worldmap/screens/LocationMarkerChestHolder.h"
#include "features/worldmap/screens/LocationMarkerHolder.h"
#include "features/worldmap/screens/LocationMarkerLine.h"
#include "features/worldmap/screens/LocationMarkerPlate.h"
#include "features/worldmap/screens/MapProfilePictureContainer.h"
#include "features/worldmap/screens/PathCurve.h"
#include "features/worldmap/screens/WorldCompletedPopup.h"
#include "features/worldmap/screens/WorldMap.h"
#include "features/worldmenu/screens/WorldMapLocationPointer.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "messages/state/LiveEventsPlayerStateDto.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/energy/EnergyProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventType.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guild/GuildState.h"
#include "progress/guildboss/GuildBossProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/locations/LocationState.h"
#include "progress/locations/LocationStateResolver.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/store/ProductProgressionData.h"
#include "progress/store/StoreProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "sdk/tracking/TrackingService.h"
#include "services/GameServices.h"
#include "services/sync/GameStateSynchronizer.h"
#include "settings/GlobalGameData.h"
#include "settings/Settings.h"
#include "support/TestLog.h"
#include "support/client/ClientStartUp.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"
#include "support/logic/TestBackEnd.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/QuitPopup.h"
#include "ui/input/ZTInput.h"

namespace grix {
namespace {

namespace FrameLoop = engine::FrameLoop;

/// The rectangle in pixels of the screen that the box's corners cover as that camera shows them.
Rect PixelRectOf(const engine::Bounds& bounds, const engine::Camera& camera) {
    Vector2 low(std::numeric_limits<float>::max());
    Vector2 high(std::numeric_limits<float>::lowest());
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 point(corner & 1 ? bounds.Max().x : bounds.Min().x, corner & 2 ? bounds.Max().y : bounds.Min().y,
                            corner & 4 ? bounds.Max().z : bounds.Min().z);
        const Vector2 pixel(camera.WorldToScreenPoint(point));
        low = glm::min(low, pixel);
        high = glm::max(high, pixel);
    }
    return Rect::FromMinMax(low, high);
}

/// The world scene of a running client, offline, as the game opens it after the first battles.
class WorldMapScene : public testing::Test {
protected:
    void SetUp() override {
        root = &StartOfflineClient();
        // The map's first-time tutorials, which hold the map for the step they point at, have their own tests.
        root->settings->SetDisableTutorials(true);
        OpenTheMap();
    }

    void TearDown() override { GlobalGameData::startedLatestLocation = false; }

    void OpenTheMap() {
        SceneLoader::LoadScene("World", "world");
        FrameLoop::StepSeconds(0.5f);
        map = engine::Scene::FindComponent<WorldMap>();
        ASSERT_NE(map, nullptr);
    }

    /// Wins the first `count` steps of the campaign.
    void Win(int count) {
        UserProgressionData& record = *root->userProgressionData;
        for (int step = 0; step < count; ++step) {
            const std::string id = fmt::format("world{}_ms_00{}0", step / 6 + 1, step % 6 + 1);
            record.locations.CompleteEncounter(root->gameConfig->GetLocation(id), LiveEventType::Unknown, 0);
        }
        map->UpdateLocations();
    }

    LocationMarkerHolder& Holder(const std::string& id) const {
        LocationMarkerHolder* holder = WorldMap::GetLocationMarker(map->GetWorldLocationMarkers(), id);
        EXPECT_NE(holder, nullptr) << id;
        return *holder;
    }

    Vector2 ScreenPointOf(const std::string& id) const {
        const Vector3 plate = Holder(id).locationMarker->GetPlatePosition();
        return Vector2(map->GetWorldCamera()->WorldToScreenPoint(plate));
    }

    Vector3 CameraPosition() const { return map->GetWorldCamera()->GetNode().Position(); }

    /// The sign on the plate of the holder's marker, or what is missing instead.
    static std::string PlateSignOf(const LocationMarkerHolder& holder) {
        const LocationMarkerPlate* plate = holder.locationMarker->GetPlate();
        const Node* icon = plate != nullptr ? plate->GetNode().FindDescendant("Icon") : nullptr;
        const engine::SpriteRenderer* renderer =
            icon != nullptr ? icon->GetComponent<engine::SpriteRenderer>() : nullptr;
        if (renderer == nullptr || renderer->sprite == nullptr) {
            return plate == nullptr ? "(no plate)" : "(no sign)";
        }
        return renderer->sprite->Path();
    }

    /// A timed event at its place, running for a day as the back end hands it out: the rift of a rainbow event, or a
    /// treasure hunt of the first world.
    void ServeTimedEvent(const std::string& locationId, bool hunt) {
        UserProgressionData& player = *root->userProgressionData;
        LiveEventPlayerStateDto served;
        served.liveEventId = locationId + "_run";
        served.liveEventConfigId = locationId + "_run";
        served.type = "Encounter";
        served.name = hunt ? "events/treasure_hunt/name" : "events/eventconfig_rainbow/name";
        const DateTime now = TimeManager::ServerTimeUtc();
        served.startsOn = std::to_string(now.AddHours(-1).ToUnixMilliseconds());
        served.startedOn = served.startsOn;
        served.endsOn = std::to_string(now.AddHours(24).ToUnixMilliseconds());
        served.started = true;
        LiveEventConfigPlayerStateDto& config = served.config.emplace();
        config.locationId = locationId;
        LiveEventEncounterPlayerStateDto& encounter = config.encounters.emplace_back();
        encounter.encounterType = hunt ? "TreasureHunt" : "Rainbow";
        encounter.levelId = hunt ? "treasure_hunt_1" : "rainbow_event_1";
        encounter.encounterId = served.liveEventId + "_1";
        encounter.rarity = "Rare";
        if (hunt) {
            TreasureHuntEncounterDto& treasureHunt = encounter.gameMode.emplace().treasureHunt.emplace();
            treasureHunt.treasureHuntProgressId = "treasure_hunt_rare";
            treasureHunt.treasureHuntConfigId = "treasure_hunt_rare";
            treasureHunt.lootUnitId = "unit_enemy_treasure_gnome";
            treasureHunt.highScoreId = "score_pool_treasure_hunt";
            treasureHunt.scoreItemIds = {"currency_gold"};
            treasureHunt.lootToScoreFactor = 1;
            treasureHunt.numLossesForTierDown = 3;
            treasureHunt.numTiersDecreasedWhenTierDown = 1;
        }
        std::shared_ptr<LiveEventProgressionData> event =
            GameStateSynchronizer::GetLiveEventProgressionData(&served, *root->gameConfig, player, nullptr);
        ASSERT_NE(event, nullptr);
        event->OnLoad(player);
        ASSERT_TRUE(player.liveEvents.Add(event, root->universe));
        map->UpdateLocations();
        FrameLoop::StepSeconds(1);
    }

    bool PreGameOpen() const {
        const PreGameMenu* preGame = root->menuSystems->GetPreGameMenu(false);
        return preGame != nullptr && preGame->IsOpen();
    }

    static void Touch(int finger, Vector2 point, engine::TouchPhase phase) {
        engine::Input::Inject(engine::TouchEvent{.fingerId = finger, .position = point, .phase = phase});
    }

    Globals* root = nullptr;
    WorldMap* map = nullptr;
};

TEST_F(WorldMapScene, ANewPlayerSeesTheFirstStepToPlayTheNextAsSmallPlatesAndTheirPaths) {
    EXPECT_EQ(map->GetWorldLocationMarkers().size(), 43U)
        << "the thirty steps, the heroic battles' place and the twelve other places";

    const LocationMarker& first = *Holder("world1_ms_0010").locationMarker;
    ASSERT_NE(first.GetPlate(), nullptr);
    EXPECT_TRUE(first.GetCanClick());
    const LocationMarker& second = *Holder("world1_ms_0020").locationMarker;
    EXPECT_EQ(second.GetPlate(), nullptr);
    ASSERT_NE(second.GetSmallStandardPlate(), nullptr);
    EXPECT_EQ(second.GetSmallStandardPlate()->GetNumber(), 2);
    ASSERT_EQ(first.GetLines().size(), 1U);
    const PathCurve* path = first.GetLines().front()->GetPathCurve();
    ASSERT_NE(path, nullptr) << "the path to a visible step is drawn";
    EXPECT_FALSE(first.GetLines().front()->IsActive()) << "and stays dim until the step is won";

    // The first step is in the middle of the view.
    const Vector2 point = ScreenPointOf("world1_ms_0010");
    const Vector2 size(map->GetWorldCamera()->PixelWidth(), map->GetWorldCamera()->PixelHeight());
    EXPECT_NEAR(point.x, size.x / 2, size.x * 0.05f);
    EXPECT_NEAR(point.y, size.y / 2, size.y * 0.1f);
}

TEST_F(WorldMapScene, ARefreshAfterTheMarkerTableIsRebuiltReadsTheNewTable) {
    // A content load rebuilds the table of which locations each place shows while the map stays open; the places
    // read the table as it is now at their next refresh, where they kept a pointer into the lists it threw away.
    ASSERT_TRUE(Holder("world1_ms_0010").HasLocation());
    const GameConfig empty;
    root->locationMarkerDatabase->Init(empty);
    map->UpdateLocations();
    EXPECT_FALSE(Holder("world1_ms_0010").HasLocation());
    EXPECT_EQ(Holder("world1_ms_0010").GetActiveLocation(), nullptr);

    root->locationMarkerDatabase->Init(*root->gameConfig);
    map->UpdateLocations();
    ASSERT_TRUE(Holder("world1_ms_0010").HasLocation());
    ASSERT_NE(Holder("world1_ms_0010").GetActiveLocation(), nullptr);
    EXPECT_EQ(Holder("world1_ms_0010").GetActiveLocation()->id, "world1_ms_0010");
}

TEST_F(WorldMapScene, EveryNamedStepHasItsNameOnAPlateThatFitsIt) {
    int named = 0;
    for (LocationMarkerHolder* holder : map->GetWorldLocationMarkers()) {
        if (!holder->locationText || !holder->GetNode().IsActiveInHierarchy()) {
            continue;
        }
        ASSERT_TRUE(holder->locationTextPlate) << holder->id;
        engine::TextMesh& text = *holder->locationText;
        const engine::SpriteRenderer& plate = *holder->locationTextPlate;
        if (text.text.empty()) {
            EXPECT_FALSE(plate.GetNode().IsActive()) << holder->id << ": no plate without a name";
            continue;
        }
        ++named;
        const Vector2 textSize = text.LocalSize();
        EXPECT_GT(plate.size.x, textSize.x) << holder->id;
        EXPECT_LT(plate.size.x, textSize.x + 2 * plate.size.y) << holder->id << ": the plate hugs its name";
        EXPECT_GE(plate.size.y, textSize.y) << holder->id;
    }
    EXPECT_GT(named, 1);
}

TEST_F(WorldMapScene, ThePlacesNamesInAPhonesViewOfTheirWorldsStartStandWhole) {
    // The view that a new player opens on: a place off to the side of the path keeps its name on the screen, the
    // plate drawn in towards the middle, where it ran off the phone's edge.
    for (const char* id : {"world1_ms_0010", "world2_ms_0010"}) {
        map->FocusLocation(id, 0, 0);
        FrameLoop::Step();
        const engine::Camera& camera = *map->GetWorldCamera();
        for (LocationMarkerHolder* holder : map->GetWorldLocationMarkers()) {
            if (!holder->locationTextPlate || !holder->locationTextPlate->GetNode().IsActiveInHierarchy()) {
                continue;
            }
            const Vector3 marker = holder->GetNode().Position();
            const float markerX = camera.WorldToViewportPoint(marker).x;
            const Vector3 centre = holder->locationTextPlate->GetNode().Position();
            const Vector3 half(holder->locationTextPlate->size.x / 2, 0, 0);
            const Vector3 left = camera.WorldToViewportPoint(centre - half);
            const Vector3 right = camera.WorldToViewportPoint(centre + half);
            if (markerX < 0 || markerX > 1 || left.y < 0 || left.y > 1) {
                continue;
            }
            SCOPED_TRACE(testing::Message() << id << " shows " << holder->id);
            EXPECT_GE(left.x, 0);
            EXPECT_LE(right.x, 1);
            EXPECT_LE(std::abs(centre.x - marker.x), half.x) << "the plate stands under its marker";
        }
    }
}

TEST_F(WorldMapScene, TheMapOpensOnTheNextStepWithNoNameCutAtTheScreensSides) {
    // Back from each win of the first world, the view that opens on the next step shows every name in it whole: a
    // name whose place stood off the side ran off the screen's edge, cut, until the map was dragged. The names read
    // are those from the bottom bar up to just under the header, where the cut one stood.
    constexpr float kUnderTheHeader = 0.05f;
    const Rect clear = Required(root->menuSystems->WorldMenu()).GetClearViewArea();
    ASSERT_FALSE(clear.IsEmpty());
    for (int won = 1; won <= 5; ++won) {
        Win(won);
        GlobalGameData::startedLatestLocation = true;
        OpenTheMap();
        const engine::Camera& camera = *map->GetWorldCamera();
        for (LocationMarkerHolder* holder : map->GetWorldLocationMarkers()) {
            if (!holder->locationTextPlate || !holder->locationTextPlate->GetNode().IsActiveInHierarchy()) {
                continue;
            }
            const Vector3 centre = holder->locationTextPlate->GetNode().Position();
            const Vector3 half(holder->locationTextPlate->size.x / 2, 0, 0);
            const Vector3 left = camera.WorldToViewportPoint(centre - half);
            const Vector3 right = camera.WorldToViewportPoint(centre + half);
            if (left.y < clear.Min().y || left.y > clear.Max().y + kUnderTheHeader || right.x < 0 || left.x > 1) {
                continue;
            }
            SCOPED_TRACE(testing::Message() << won << " won, the view shows " << holder->id);
            EXPECT_GE(left.x, 0);
            EXPECT_LE(right.x, 1);
        }
    }
}

TEST_F(WorldMapScene, WinningAStepLightsItsPathAndTurnsTheNextIntoTheStepToPlay) {
    Win(2);
    const LocationMarker& second = *Holder("world1_ms_0020").locationMarker;
    ASSERT_EQ(second.GetLines().size(), 1U);
    EXPECT_TRUE(second.GetLines().front()->IsActive());
    EXPECT_EQ(map->GetNextLocationMarker(), &Holder("world1_ms_0030"));
    EXPECT_NE(Holder("world1_ms_0030").locationMarker->GetPlate(), nullptr);

    // The first step ends a campaign quest whose chest waits: only its path to the chest is walked.
    const LocationMarker& first = *Holder("world1_ms_0010").locationMarker;
    ASSERT_NE(first.GetChestLine(), nullptr);
    EXPECT_TRUE(first.GetChestLine()->IsActive());
    EXPECT_FALSE(first.GetLines().front()->IsActive());
}

TEST_F(WorldMapScene, ATapOnTheStepOpensItsPreGameScreenAndADragThatEndsThereDoesNot) {
    const Vector2 step = ScreenPointOf("world1_ms_0010");
    TestInput::Drag(step, step + Vector2(0, 150), 6);
    TestInput::Drag(step + Vector2(0, 150), step, 6);
    FrameLoop::Step();
    EXPECT_FALSE(PreGameOpen()) << "a press that went far is a drag, wherever it ends";
    FrameLoop::StepSeconds(3);

    TestInput::Click(ScreenPointOf("world1_ms_0010"));
    FrameLoop::StepSeconds(0.5f);
    ASSERT_TRUE(PreGameOpen());
    const PreGameMenu& preGame = *root->menuSystems->GetPreGameMenu(false);
    ASSERT_NE(preGame.GetEncounter(), nullptr);
    EXPECT_EQ(preGame.GetEncounter()->location->id, "world1_ms_0010");
    EXPECT_TRUE(GlobalGameData::startedLatestLocation) << "the step is the frontier";
}

TEST_F(WorldMapScene, AFlickCarriesTheCameraOnAndSlowsToAStop) {
    const Vector3 before = CameraPosition();
    const Vector2 from(270, 300);
    TestInput::Drag(from, from + Vector2(0, -200), 4);
    const Vector3 released = CameraPosition();
    EXPECT_GT(released.z, before.z) << "dragging the ground towards the player looks further ahead";

    FrameLoop::StepSeconds(0.2f);
    const Vector3 carried = CameraPosition();
    EXPECT_GT(carried.z, released.z) << "the flick goes on after the release";
    FrameLoop::StepSeconds(3);
    const Vector3 stopped = CameraPosition();
    FrameLoop::StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(CameraPosition().z, stopped.z) << "and comes to a stop";
}

TEST_F(WorldMapScene, TheCameraStaysWithinTheOvershootOfTheMapAndIsPulledBackInside) {
    for (int drag = 0; drag < 6; ++drag) {
        TestInput::Drag(Vector2(100, 500), Vector2(500, 500), 8);
        const WorldMapCameraView view = map->GetCameraView();
        const WorldMapCameraRange x = WorldMapCamera::AllowedX(view, CameraPosition().y);
        EXPECT_GE(CameraPosition().x, x.min - map->maxOutsideBoundsX - 0.1f);
    }
    FrameLoop::StepSeconds(4);
    const WorldMapCameraView view = map->GetCameraView();
    const WorldMapCameraRange x = WorldMapCamera::AllowedX(view, CameraPosition().y);
    EXPECT_NEAR(CameraPosition().x, x.min, 0.5f) << "the bounce brings the camera back to the edge";

    // Far past the end of the map and back.
    for (int drag = 0; drag < 20; ++drag) {
        TestInput::Drag(Vector2(270, 200), Vector2(270, 800), 3);
    }
    FrameLoop::StepSeconds(4);
    const WorldMapCameraRange z = WorldMapCamera::AllowedZ(map->GetCameraView(), CameraPosition().y);
    EXPECT_LE(CameraPosition().z, z.max + 0.5f);
    EXPECT_GE(CameraPosition().z, z.min - 0.5f);
}

TEST_F(WorldMapScene, TheWheelPinchAndDoubleTapZoomWithinTheHeights) {
    // In the middle of the map, where no edge pulls the camera.
    map->FocusLocation("world2_ms_0030", 0, 0);
    const float start = CameraPosition().y;
    TestInput::Scroll(Vector2(270, 480), -3);
    FrameLoop::Step();
    const float wheeled = CameraPosition().y;
    EXPECT_GT(wheeled, start) << "turning the wheel towards the player zooms out";
    EXPECT_LE(wheeled, map->zoomOutY + 0.01f);

    // Two fingers spread apart zoom in, down to the lowest height.
    float spread = 0;
    for (int frame = 0; frame <= 10; ++frame) {
        spread = 120 + 12.0f * static_cast<float>(frame);
        const engine::TouchPhase phase = frame == 0 ? engine::TouchPhase::Began : engine::TouchPhase::Moved;
        Touch(1, Vector2(270 - spread, 480), phase);
        Touch(2, Vector2(270 + spread, 480), phase);
        FrameLoop::Step();
    }
    Touch(1, Vector2(270 - spread, 480), engine::TouchPhase::Ended);
    Touch(2, Vector2(270 + spread, 480), engine::TouchPhase::Ended);
    FrameLoop::Step();
    const float pinched = CameraPosition().y;
    EXPECT_LT(pinched, wheeled);
    EXPECT_GE(pinched, map->zoomInY - 0.01f);

    // A double tap out on the map zooms all the way out.
    FrameLoop::StepSeconds(0.5f);
    TestInput::Click(Vector2(450, 420));
    TestInput::Click(Vector2(450, 420));
    FrameLoop::StepSeconds(3);
    EXPECT_NEAR(CameraPosition().y, WorldMapCamera::MaxHeight(map->GetCameraView()), 0.5f);
}

TEST_F(WorldMapScene, APinchMovesTheCameraAlongTheRayUnderTheFingersByTheirSpread) {
    map->FocusLocation("world2_ms_0030", 0.5f, 0);
    FrameLoop::StepSeconds(0.5f);
    const Vector2 middle(200, 600);
    const auto groundUnder = [this](Vector2 point) {
        const engine::Ray ray = map->GetWorldCamera()->ScreenPointToRay(point);
        return ray.PointAt(-ray.origin.y / ray.direction.y);
    };
    const Vector3 ground = groundUnder(middle);

    // Two fingers 300 pixels apart, then 24 further apart over one frame.
    Touch(1, middle - Vector2(150, 0), engine::TouchPhase::Began);
    Touch(2, middle + Vector2(150, 0), engine::TouchPhase::Began);
    FrameLoop::Step();
    const Vector3 before = CameraPosition();
    Touch(1, middle - Vector2(162, 0), engine::TouchPhase::Moved);
    Touch(2, middle + Vector2(162, 0), engine::TouchPhase::Moved);
    FrameLoop::Step();
    const Vector3 after = CameraPosition();

    const float expected = 24 * map->pinchZoomSpeed / 960;
    EXPECT_NEAR(glm::distance(before, after), expected, 0.01f * expected);
    EXPECT_LT(after.y, before.y) << "spreading the fingers zooms in";
    const Vector3 stillUnder = groundUnder(middle);
    EXPECT_NEAR(stillUnder.x, ground.x, 0.05f) << "towards the point between the fingers";
    EXPECT_NEAR(stillUnder.z, ground.z, 0.05f);
    Touch(1, middle - Vector2(162, 0), engine::TouchPhase::Ended);
    Touch(2, middle + Vector2(162, 0), engine::TouchPhase::Ended);
    FrameLoop::Step();
}

TEST_F(WorldMapScene, PinchingOutAtTheEdgeOfTheMapKeepsTheViewInsideIt) {
    // At the first step, by the map's near and left edges, fingers coming together towards a corner of the screen.
    map->FocusLocation("world1_ms_0010", 0, 0);
    FrameLoop::StepSeconds(0.5f);
    const Vector2 corner(60, 100);
    for (int frame = 0; frame <= 40; ++frame) {
        const float half = 400 - 6.0f * static_cast<float>(frame);
        const engine::TouchPhase phase = frame == 0 ? engine::TouchPhase::Began : engine::TouchPhase::Moved;
        Touch(1, corner + Vector2(half, 0), phase);
        Touch(2, corner + Vector2(half, 2 * half), phase);
        FrameLoop::Step();
        const WorldMapCameraView view = map->GetCameraView();
        const float height = CameraPosition().y;
        EXPECT_LE(height, WorldMapCamera::MaxHeight(view) + 0.01f);
        EXPECT_GE(height, map->zoomInY - 0.01f);
        const WorldMapCameraRange x = WorldMapCamera::AllowedX(view, height);
        EXPECT_NEAR(x.Overshoot(CameraPosition().x), 0, 0.01f)
            << "frame " << frame << ": sideways overshoot is taken off";
    }
    Touch(1, corner + Vector2(160, 0), engine::TouchPhase::Ended);
    Touch(2, corner + Vector2(160, 320), engine::TouchPhase::Ended);
    FrameLoop::StepSeconds(4);

    const Vector3 settled = CameraPosition();
    const WorldMapCameraView view = map->GetCameraView();
    const WorldMapCameraRange x = WorldMapCamera::AllowedX(view, settled.y);
    const WorldMapCameraRange z = WorldMapCamera::AllowedZ(view, settled.y);
    EXPECT_GE(settled.x, x.min - 0.5f);
    EXPECT_LE(settled.x, x.max + 0.5f);
    EXPECT_GE(settled.z, z.min - 0.5f) << "the bounce brings the depth back inside";
    EXPECT_LE(settled.z, z.max + 0.5f);
}

TEST_F(WorldMapScene, TheWorldMenuNamesTheWorldInView) {
    const struct {
        const char* step;
        int world;
    } cases[] = {{"world1_ms_0030", 0},
                 {"world2_ms_0030", 1},
                 {"world3_ms_0010", 2},
                 {"world4_ms_0060", 3},
                 {"world5_ms_0030", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        map->FocusLocation(c.step, 0.5f, 0);
        FrameLoop::StepSeconds(0.5f);
        EXPECT_EQ(root->menuSystems->WorldMenu()->GetCurrentWorld(), c.world);
    }
}

TEST_F(WorldMapScene, AStepBroughtIntoViewStandsClearOfTheBarsAndTheHeaderOverTheMap) {
    const Rect clear = Required(root->menuSystems->WorldMenu()).GetClearViewArea();
    ASSERT_FALSE(clear.IsEmpty());
    EXPECT_GT(1 - clear.Max().y, 0.2f) << "the top bar, its row of buttons and the world's header cover the top";
    EXPECT_GT(clear.Min().y, 0.1f) << "the bottom bar covers the bottom";

    const LocationMarkerHolder& step = Holder("world2_ms_0030");
    const auto share = [&] {
        return Vector2(map->GetWorldCamera()->WorldToViewportPoint(step.locationMarker->GetNode().Position()));
    };
    // Under the header or the bottom bar, though well inside the screen; or its middle just clear of them, with the
    // creatures above it or the name below it still under them.
    const struct {
        const char* where;
        float low;
        float high;
    } cases[] = {{"under the header", clear.Max().y + 0.01f, 0.88f},
                 {"over the bottom bar", 0.12f, clear.Min().y - 0.01f},
                 {"its creatures under the header", clear.Max().y - 0.04f, clear.Max().y - 0.01f},
                 {"its name over the bottom bar", clear.Min().y + 0.01f, clear.Min().y + 0.04f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        map->FocusLocation("world2_ms_0030", 0.5f, 0);
        const Vector3 centred = CameraPosition();
        bool placed = false;
        for (float depth = -60; depth <= 60 && !placed; depth += 0.5f) {
            map->SetPosition(centred + Vector3(0, 0, depth));
            placed = share().y >= c.low && share().y <= c.high;
        }
        ASSERT_TRUE(placed);
        EXPECT_TRUE(map->BringIntoView(&step));
        EXPECT_TRUE(clear.Contains(share())) << share().x << ", " << share().y;
        EXPECT_FALSE(map->BringIntoView(&step)) << "a step in the clear stays where it is";
    }
}

TEST_F(WorldMapScene, EveryPlaceOfTheMapCanBeBroughtClearOfTheShellNearAndFar) {
    const Rect clear = Required(root->menuSystems->WorldMenu()).GetClearViewArea();
    ASSERT_FALSE(clear.IsEmpty());
    // The map's ends are the hard cases: there the camera stops at the edge of the map before the place is in the
    // middle, and a place near the far end stays high in the view, where the top bar and the header are.
    for (const float zoom : {0.0f, 1.0f}) {
        for (const LocationMarkerHolder* holder : map->GetWorldLocationMarkers()) {
            if (!holder->GetNode().IsActiveInHierarchy() || !holder->locationMarker) {
                continue;
            }
            SCOPED_TRACE(testing::Message() << holder->id << " at zoom " << zoom);
            map->FocusLocation(holder->GetNode().Position(), zoom, 0);
            const Vector3 plate = holder->locationMarker->GetPlatePosition();
            const Vector2 share(map->GetWorldCamera()->WorldToViewportPoint(plate));
            EXPECT_TRUE(clear.Contains(share)) << share.x << ", " << share.y;
        }
    }
}

TEST_F(WorldMapScene, ThePlayersAtAPlaceAndTheHerosPinLeaveItsChestInSight) {
    // The fourth step, just won, ends a story quest whose chest waits, and five other players stand at it; the hero,
    // now at the fifth step, walks the path that the win opened, which leads to the chest.
    Win(3);
    const LocationConfig& fourth = Required(root->gameConfig->GetLocation("world1_ms_0040"));
    UserProgressionData& record = *root->userProgressionData;
    record.locations.GetOrCreateLocationProgress(fourth.id).Start(fourth, TimeManager::CurrentClientTimeUtc(), false);
    record.locations.CompleteEncounter(&fourth, LiveEventType::Unknown, 0);
    map->UpdateLocations();
    LocationMarkerHolder& won = Holder("world1_ms_0040");
    std::deque<BasicPlayerProfile> others(5);
    for (size_t other = 0; other < others.size(); ++other) {
        others[other].socialUser.userId = fmt::format("other{}", other);
        Required(won.locationMarker->GetOrCreateProfilePictureContainer()).AddPlayerProfile(&others[other]);
    }
    MapProfilePictureContainer& hero =
        Required(Holder("world1_ms_0050").locationMarker->GetOrCreateProfilePictureContainer());
    ASSERT_EQ(hero.GetProfilePictures().size(), 1u);
    ASSERT_TRUE(hero.GetProfilePictures().front()->IsMe());
    map->FocusLocation("world1_ms_0040", 0, 0);
    FrameLoop::StepSeconds(4);
    ASSERT_NE(won.locationMarker->GetActiveLineLocator(), nullptr);
    EXPECT_EQ(hero.GetNode().Parent(), won.locationMarker->GetActiveLineLocator()) << "the hero rode the path";

    const engine::Camera& camera = *map->GetWorldCamera();
    const auto screenRect = [&camera](engine::SpriteRenderer& sprite) {
        return PixelRectOf(sprite.WorldBounds(), camera);
    };
    LocationMarkerChestHolder& chestHolder = Required(won.locationMarkerChestHolder.Get());
    std::vector<engine::SpriteRenderer*> chests;
    for (engine::SpriteRenderer* sprite : chestHolder.GetNode().GetComponentsInChildren<engine::SpriteRenderer>()) {
        if (sprite->GetNode().IsActiveInHierarchy() && sprite->GetNode().Name() != "Glow") {
            chests.push_back(sprite);
        }
    }
    ASSERT_FALSE(chests.empty()) << "the quest's chest stands beside the step";
    int portraits = 0;
    for (MapProfilePicture* portrait : engine::Scene::FindComponents<MapProfilePicture>()) {
        if (!portrait->GetNode().IsActiveInHierarchy()) {
            continue;
        }
        ++portraits;
        engine::SpriteRenderer& frame =
            Required(Required(portrait->GetNode().Find("Frame")).GetComponent<engine::SpriteRenderer>());
        const Rect face = screenRect(frame);
        for (engine::SpriteRenderer* chest : chests) {
            const Rect box = screenRect(*chest);
            EXPECT_FALSE(face.Overlaps(box)) << portrait->GetShownProfile().socialUser.userId;
            if (portrait->IsMe()) {
                EXPECT_LT(glm::distance(face.Center(), box.Center()), box.width) << "the hero waits beside the chest";
            }
        }
    }
    EXPECT_EQ(portraits, 6) << "the five players and the hero";
}

TEST_F(WorldMapScene, TheHerosPinThatRodeToTheNextStepLeavesItsNumberInSight) {
    // The second and then the third step won: each time the hero rides the path that the win opened to the next step,
    // and stands at its end above the step's number, where it stood over it. (The first step's win leads it to that
    // step's chest first.)
    Win(1);
    for (int won = 2; won <= 3; ++won) {
        const LocationConfig& step = Required(root->gameConfig->GetLocation(fmt::format("world1_ms_00{}0", won)));
        UserProgressionData& record = *root->userProgressionData;
        record.locations.GetOrCreateLocationProgress(step.id).Start(step, TimeManager::CurrentClientTimeUtc(), false);
        record.locations.CompleteEncounter(&step, LiveEventType::Unknown, 0);
        map->UpdateLocations();
        const LocationMarkerHolder& done = Holder(fmt::format("world1_ms_00{}0", won));
        const LocationMarkerHolder& next = Holder(fmt::format("world1_ms_00{}0", won + 1));
        MapProfilePictureContainer& hero = Required(next.locationMarker->GetOrCreateProfilePictureContainer());
        map->FocusLocation(next.GetActiveLocation()->id, 0, 0);
        FrameLoop::StepSeconds(4);
        SCOPED_TRACE(next.id);
        ASSERT_NE(done.locationMarker->GetActiveLineLocator(), nullptr);
        ASSERT_EQ(hero.GetNode().Parent(), done.locationMarker->GetActiveLineLocator()) << "the hero rode the path";

        const engine::Camera& camera = *map->GetWorldCamera();
        const LocationMarkerPlate& plate = Required(next.locationMarker->GetPlate());
        engine::TextMesh& number =
            Required(Required(plate.GetNode().FindDescendant("Number")).GetComponent<engine::TextMesh>());
        ASSERT_EQ(number.text, std::to_string(won + 1));
        const Rect digits = PixelRectOf(number.WorldBounds(), camera);
        ASSERT_EQ(hero.GetProfilePictures().size(), 1u);
        MapProfilePicture& portrait = Required(hero.GetProfilePictures().front().Get());
        const Rect face = PixelRectOf(
            Required(Required(portrait.GetNode().Find("Frame")).GetComponent<engine::SpriteRenderer>()).WorldBounds(),
            camera);
        EXPECT_FALSE(face.Overlaps(digits)) << "the hero at " << face.Center().x << " " << face.Center().y
                                            << ", the number at " << digits.Center().x << " " << digits.Center().y;
        EXPECT_LT(glm::distance(face.Center(), digits.Center()), 3 * digits.height) << "the hero stands at the step";
    }
}

TEST_F(WorldMapScene, APointerAtTheEdgeStandsBesideThePlacesInViewNotOverThem) {
    // The first world won and the week's rift running far up the map: with the camera anywhere over the first world,
    // the rift's, the player's and the next world's pointers stand at the edges, beside the plates and the names that
    // show there.
    Win(6);
    ServeTimedEvent("location_rainbow_event", false);
    const engine::Camera& ui = Required(root->menuSystems->menuCanvas.uiCamera.Get());
    const engine::Camera& camera = *map->GetWorldCamera();
    const auto platesInView = [&] {
        std::vector<std::pair<std::string, Rect>> plates;
        for (LocationMarkerHolder* holder : map->GetWorldLocationMarkers()) {
            const LocationMarkerPlate* plate = holder->locationMarker ? holder->locationMarker->GetPlate() : nullptr;
            if (plate == nullptr || !plate->GetNode().IsActiveInHierarchy()) {
                continue;
            }
            for (engine::Renderer* renderer : plate->GetNode().GetComponentsInChildren<engine::Renderer>()) {
                plates.emplace_back(holder->id, PixelRectOf(renderer->WorldBounds(), camera));
            }
            if (holder->locationTextPlate && holder->locationTextPlate->GetNode().IsActiveInHierarchy()) {
                plates.emplace_back(holder->id + "'s name",
                                    PixelRectOf(holder->locationTextPlate->WorldBounds(), camera));
            }
        }
        return plates;
    };

    map->FocusLocation("world1_ms_0050", 0, 0);
    const Vector3 centred = CameraPosition();
    int pointed = 0;
    int toTheRift = 0;
    for (float depth = -40; depth <= 40; depth += 4) {
        for (float side = -20; side <= 20; side += 10) {
            // Where the camera goes beyond the map, it is pulled back inside first.
            map->SetPosition(centred + Vector3(side, 0, depth));
            FrameLoop::StepSeconds(1);
            const auto plates = platesInView();
            for (const Ref<WorldMapLocationPointer>& pointer : root->menuSystems->WorldMenu()->LocationPointers()) {
                if (!pointer || !pointer->locationPointer->IsActiveInHierarchy()) {
                    continue;
                }
                ++pointed;
                toTheRift += pointer->GetLocation()->id == "location_rainbow_event" ? 1 : 0;
                const Rect badge = ScreenRectOf(*pointer->locationPointer, ui);
                for (const auto& [id, plate] : plates) {
                    EXPECT_FALSE(badge.Overlaps(plate))
                        << "the pointer to " << pointer->GetLocation()->id << " over " << id << ", the camera moved "
                        << side << " across and " << depth << " deep";
                }
            }
        }
    }
    EXPECT_GT(pointed, 100);
    EXPECT_GT(toTheRift, 50);
}

TEST_F(WorldMapScene, ATapOnThePlayersPointerGlidesBackToThePlayersStep) {
    map->FocusLocation("world3_ms_0030", 0.5f, 0);
    FrameLoop::StepSeconds(0.5f);
    const WorldMapLocationPointer* pointer = nullptr;
    for (const Ref<WorldMapLocationPointer>& shown : root->menuSystems->WorldMenu()->LocationPointers()) {
        if (shown && shown->IsVisible() && shown->GetLocationPointerType() == WorldMapLocationPointerType::Player) {
            pointer = shown.Get();
        }
    }
    ASSERT_NE(pointer, nullptr) << "the player's step is out of view";
    const Vector3 away = CameraPosition();
    const std::string target = pointer->GetLocation()->id;

    TestInput::Click(ScreenRectOf(pointer->GetNode(), Required(RenderUtil::GetUiCamera())).Center());
    FrameLoop::StepSeconds(1);

    EXPECT_LT(CameraPosition().z, away.z - 20) << "the camera went back towards the first world";
    const Vector2 step = ScreenPointOf(target);
    EXPECT_TRUE(step.x > 0 && step.x < 540 && step.y > 0 && step.y < 960) << "the player's step is in view";
}

TEST_F(WorldMapScene, WhereThePlayerStandsOnTheStepOfAWorldsPointerThatPointerStaysAsItIs) {
    const std::vector<const LocationConfig*>& firstWorld = root->gameConfig->worldLocations.begin()->second;
    const LocationConfig* middle = firstWorld.at(firstWorld.size() / 2);
    UserProgressionData& record = *root->userProgressionData;
    for (const LocationConfig* location : firstWorld) {
        if (record.locationStateResolver.GetLastReachedMainStoryLocation(false) == middle) {
            break;
        }
        record.locations.CompleteEncounter(location, LiveEventType::Unknown, 0);
        map->UpdateLocations();
    }
    ASSERT_EQ(record.locationStateResolver.GetLastReachedMainStoryLocation(false), middle);
    FrameLoop::StepSeconds(0.2f);

    const WorldMapLocationPointer* pointer = nullptr;
    for (const Ref<WorldMapLocationPointer>& shown : root->menuSystems->WorldMenu()->LocationPointers()) {
        if (shown && shown->GetLocation() == middle) {
            pointer = shown.Get();
        }
    }
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->GetLocationPointerType(), WorldMapLocationPointerType::World);
    const std::uint64_t version = engine::SubtreeVersion(pointer->GetNode());
    for (int frame = 0; frame < 3; ++frame) {
        FrameLoop::Step();
        EXPECT_EQ(engine::SubtreeVersion(pointer->GetNode()), version) << "its icons were swapped in frame " << frame;
    }
}

TEST_F(WorldMapScene, TheDeveloperKeysWaitForADeveloperBuildWithCheatsOn) {
    root->settings->SetCheatMode(true);
    const int energy = root->userProgressionData->energy.GetCurrentEnergy(TimeManager::CurrentClientTimeUtc());
    const bool lock = WorldMap::lockScroll;
    TestInput::PressKey(engine::KeyCode::E);
    TestInput::PressKey(engine::KeyCode::F11);
    FrameLoop::Step();
    EXPECT_EQ(root->userProgressionData->energy.GetCurrentEnergy(TimeManager::CurrentClientTimeUtc()), energy)
        << "a test build is no developer build";
    EXPECT_EQ(WorldMap::lockScroll, lock);
}

TEST_F(WorldMapScene, TheMapOpensWhereThePlayerWas) {
    // A win on the frontier: the next step and the one won stand in the view's clear middle when the world opens
    // again, their name plates away from the edges.
    const auto expectClear = [this](const std::string& id) {
        const Vector2 point = ScreenPointOf(id);
        EXPECT_GT(point.x, 100) << id;
        EXPECT_LT(point.x, 440) << id;
        EXPECT_GT(point.y, 150) << id;
        EXPECT_LT(point.y, 810) << id;
    };
    Win(3);
    GlobalGameData::startedLatestLocation = true;
    OpenTheMap();
    expectClear("world1_ms_0040");
    expectClear("world1_ms_0030");

    // A restart has no start to go by: a last win on the frontier still opens on the step that it opened, clear of
    // the world header.
    GlobalGameData::startedLatestLocation = false;
    root->userProgressionData->locations.SetLatestPlayedLocation(root->gameConfig->GetLocation("world1_ms_0030"));
    OpenTheMap();
    expectClear("world1_ms_0040");
    expectClear("world1_ms_0030");

    // A step played behind the frontier is the one shown again.
    root->userProgressionData->locations.SetLatestPlayedLocation(root->gameConfig->GetLocation("world1_ms_0020"));
    OpenTheMap();
    const Vector2 last = ScreenPointOf("world1_ms_0020");
    EXPECT_NEAR(last.x, 270, 30);
    EXPECT_NEAR(last.y, 480, 100);
}

TEST_F(WorldMapScene, WinningAWorldsLastStepCelebratesTheWorldOnceOnTheMap) {
    const auto popupOpen = [this] {
        const WorldCompletedPopup* popup = root->menuSystems->GetWorldCompletedPopup(false);
        return popup != nullptr && popup->IsOpen();
    };
    Win(5);
    FrameLoop::StepSeconds(0.2f);
    EXPECT_FALSE(popupOpen()) << "the world's last step is still to win";

    Win(6);
    FrameLoop::StepSeconds(0.2f);
    ASSERT_TRUE(popupOpen());
    TestInput::PressKey(engine::KeyCode::Escape);
    FrameLoop::StepSeconds(0.2f);
    EXPECT_FALSE(popupOpen());

    OpenTheMap();
    FrameLoop::StepSeconds(0.2f);
    EXPECT_FALSE(popupOpen()) << "each world is celebrated once";
}

TEST_F(WorldMapScene, AChestWhoseQuestIsDoneOpensItsContentsAndItsOpenButtonClaimsTheQuest) {
    Win(1);
    int claimed = 0;
    const LocationConfig& first = *root->gameConfig->GetLocation("world1_ms_0010");
    CampaignQuestPopup::TryShowChestPopup(
        first, [&claimed] { ++claimed; }, *root->userProgression, *root->menuSystems, nullptr, "world");
    FrameLoop::StepSeconds(0.2f);
    PurchasePopup* popup = root->menuSystems->GetPurchasePopup(false);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->IsOpen()) << "the first step's chest waits for its quest's claim";

    // The quest's reward needs no answer of the back end: the claim is done at once.
    popup->OnPurchase();
    FrameLoop::StepSeconds(0.2f);
    EXPECT_FALSE(CampaignQuestPopup::IsClaimingQuest());
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(claimed, 1);
    const DelayedRewardPopup* chest = root->menuSystems->GetDelayedChestPopup(false);
    EXPECT_TRUE(chest == nullptr || !chest->IsOpen()) << "only a claim still running shows the chest by itself";

    // Claimed, the chest holds nothing more to open here.
    CampaignQuestPopup::TryShowChestPopup(
        first, [&claimed] { ++claimed; }, *root->userProgression, *root->menuSystems, nullptr, "world");
    FrameLoop::StepSeconds(0.2f);
    EXPECT_FALSE(popup->IsOpen());
}

// A chest of the map names the story quest behind it and what opens it: its contents alone, as "Gold", said nothing
// of either.
TEST_F(WorldMapScene, AChestNamesItsStoryQuestAndWhatOpensIt) {
    Win(2);
    FrameLoop::StepSeconds(0.5f);
    const auto condition = [this](const std::string& id) {
        CampaignQuestPopup::TryShowChestPopup(*root->gameConfig->GetLocation(id), {}, *root->userProgression,
                                              *root->menuSystems, nullptr, "world");
        FrameLoop::StepSeconds(0.2f);
        PurchasePopup& popup = Required(root->menuSystems->GetPurchasePopup(false));
        EXPECT_TRUE(popup.IsOpen()) << id;
        const engine::Label& line = Required(popup.conditionText.Get());
        const std::string text = line.GetNode().IsActiveInHierarchy() ? std::string(line.Text()) : std::string();
        popup.OnBackButton();
        FrameLoop::StepSeconds(0.2f);
        return text;
    };

    // The fifth step's chest waits for the hero's fourth level; the fourth step's quest counts the creatures gathered
    // towards its three, which the creatures of the welcome chest complete.
    EXPECT_EQ(condition("world1_ms_0050"), "Opens once the story quest \"Reach hero level 4\" is done: 1/4.");
    EXPECT_EQ(condition("world1_ms_0040"), "Opens once the story quest \"Gather three creatures\" is done: 1/3.");
    for (const char* id : {"unit_bear", "unit_landwight", "unit_nisse"}) {
        root->userProgressionData->units.AddUnit(root->gameConfig->GetUnit(id), false, false);
    }
    FrameLoop::StepSeconds(0.5f);
    EXPECT_EQ(condition("world1_ms_0040"), "The story quest \"Gather three creatures\" is done: open your chest!");
}

// A lesson of the map that ends as soon as it is asked for, held back as here or without a designed popup, is asked
// for again in each frame while its reasons hold, as the lesson at a treasure hunt's place is while the hunt runs. Its
// place is not brought into view each time, which would hold the camera there against the player's drag.
// A timed event's poster brings the event's place into view, and its plate, tapped there, opens the event's pre-game
// screen: the rainbow rift's place and the treasure hunt's each have their marker on the map, with the plate of their
// own sign.
TEST_F(WorldMapScene, ATimedEventsPlaceShowsOnTheMapWithItsSignAndItsPlateOpensItsPreGame) {
    Win(6);
    // The word that the first world is won was read.
    for (const FtueStep step : Required(root->universe).worldCompletedFtueSteps) {
        root->userProgression->ftueProgression->SetStepCompleted(step, true);
    }
    const struct {
        const char* locationId;
        bool hunt;
        const char* sign;
    } places[] = {{"location_rainbow_event", false, "emoji:🌈"}, {"location_treasure_hunt", true, "emoji:🗺️"}};

    for (const auto& place : places) {
        SCOPED_TRACE(place.locationId);
        ServeTimedEvent(place.locationId, place.hunt);
        const LocationMarkerHolder* holder =
            WorldMap::GetLocationMarker(map->GetWorldLocationMarkers(), place.locationId);
        ASSERT_NE(holder, nullptr) << "the event's place has no marker on the map";
        ASSERT_TRUE(holder->locationMarker->GetNode().IsActiveInHierarchy());
        EXPECT_EQ(PlateSignOf(*holder), place.sign);

        map->FocusLocation(place.locationId, 0, 0);
        FrameLoop::StepSeconds(1);
        TestInput::Click(ScreenPointOf(place.locationId));
        FrameLoop::StepSeconds(1);
        ASSERT_TRUE(PreGameOpen());
        PreGameMenu& preGame = *root->menuSystems->GetPreGameMenu(false);
        ASSERT_NE(preGame.GetEncounter(), nullptr);
        EXPECT_EQ(preGame.GetEncounter()->location->id, place.locationId);
        preGame.Close();
        FrameLoop::StepSeconds(1);
    }
}

// The entrances of the game modes on the map stand on plates of their own signs, as the campaign's places show their
// numbers: the treasure caves' entrance on the bonus plate that its place takes, with the caves' gem, where it stood on
// the plain castle of an unnamed entrance; the bounties' on the dungeon plate, with their purse.
TEST_F(WorldMapScene, TheEntrancesOfTheModesStandOnThePlatesOfTheirOwnSigns) {
    Win(6);
    for (const FtueStep step : Required(root->universe).worldCompletedFtueSteps) {
        root->userProgression->ftueProgression->SetStepCompleted(step, true);
    }
    // The hero as far on as every mode asks.
    root->userProgressionData->hero.level = 30;
    map->UpdateLocations();
    FrameLoop::StepSeconds(1);
    const struct {
        const char* locationId;
        const char* sign;
    } entrances[] = {{"location_treasure_caves", "emoji:💎"}, {"location_bounty", "emoji:💰"}};
    for (const auto& entrance : entrances) {
        SCOPED_TRACE(entrance.locationId);
        const LocationMarkerHolder& holder = Holder(entrance.locationId);
        ASSERT_TRUE(holder.locationMarker->GetNode().IsActiveInHierarchy());
        EXPECT_EQ(PlateSignOf(holder), entrance.sign);
    }
}

// The guild raid's entrance shows the boss that the guild fights now, whichever set it is at, and the raid's own sign
// while the player's record names no set.
TEST_F(WorldMapScene, TheGuildRaidsEntranceShowsTheBossThatIsUp) {
    Win(6);
    for (const FtueStep step : Required(root->universe).worldCompletedFtueSteps) {
        root->userProgression->ftueProgression->SetStepCompleted(step, true);
    }
    root->userProgressionData->hero.level = 30;
    map->UpdateLocations();
    FrameLoop::StepSeconds(1);
    EXPECT_EQ(PlateSignOf(Holder("location_guild_boss")), "emoji:👹") << "the raid's sign, before a set is known";

    const struct {
        const char* levelId;
        const char* sign;
    } sets[] = {{"guild_boss_1", "emoji:🧌"}, {"guild_boss_2", "emoji:🗿"}, {"guild_boss_4", "emoji:💀"}};
    for (const auto& set : sets) {
        SCOPED_TRACE(set.levelId);
        auto state = std::make_shared<GuildState>(*root->userProgressionData, root->gameConfig.get());
        state->guildBoss = std::make_shared<GuildBossProgressionData>();
        state->guildBoss->currentSeason.emplace();
        state->guildBoss->currentSet = std::make_shared<CurrentGuildBossSet>();
        GuildBossEncounterProgressionData& boss = state->guildBoss->currentSet->encounters.emplace_back();
        boss.type = GuildBossEncounterType::Boss;
        boss.levelId = set.levelId;
        root->userProgressionData->guild.guildState = state;
        map->UpdateLocations();
        FrameLoop::StepSeconds(1);
        EXPECT_EQ(PlateSignOf(Holder("location_guild_boss")), set.sign);
    }
    root->userProgressionData->guild.guildState = nullptr;
    map->UpdateLocations();
    FrameLoop::StepSeconds(1);
    EXPECT_EQ(PlateSignOf(Holder("location_guild_boss")), "emoji:👹") << "the raid's sign again, out of the guild";
}

TEST_F(WorldMapScene, ALessonThatCannotShowLeavesTheCameraWhereThePlayerMovesIt) {
    Win(6);
    // The word that the first world is won was read.
    for (const FtueStep step : Required(root->universe).worldCompletedFtueSteps) {
        root->userProgression->ftueProgression->SetStepCompleted(step, true);
    }
    ServeTimedEvent("location_treasure_hunt", true);

    map->FocusLocation("world1_ms_0020", 0, 0);
    FrameLoop::StepSeconds(1);

    const Vector3 seen =
        map->GetWorldCamera()->WorldToViewportPoint(Holder("world1_ms_0020").locationMarker->GetNode().Position());
    EXPECT_NEAR(seen.x, 0.5f, 0.05f);
    EXPECT_NEAR(seen.y, 0.5f, 0.1f);
}

}  // namespace
TEST_F(WorldMapScene, TheExperienceOfAChestOpenedOnTheMapLevelsTheHeroUpOnceItsLootIsSeen) {
    Win(1);
    UserProgressionData& record = *root->userProgressionData;
    const LevelXpTable& levels = Required(root->gameConfig->playerLevelXpTable.get());
    const int level = record.hero.level;
    // A point short of the next level, which the first step's chest brings.
    record.hero.xpOnLevel = levels.GetXpFromStartToEndOfLevel(level) - 1;

    map->ShowCampaignChest(*root->gameConfig->GetLocation("world1_ms_0010"));
    FrameLoop::StepSeconds(0.2f);
    Required(root->menuSystems->GetPurchasePopup(false)).OnPurchase();
    FrameLoop::StepSeconds(0.5f);
    const auto lootOpen = [this] {
        const LootOpeningMenu* loot = root->menuSystems->GetLootOpeningMenu(false);
        return loot != nullptr && loot->IsOpen();
    };
    ASSERT_TRUE(lootOpen());
    for (int tap = 0; tap < 20 && lootOpen(); ++tap) {
        TestInput::Click(Vector2(engine::Screen::Width() / 2.0f, engine::Screen::Height() * 0.4f));
        FrameLoop::StepSeconds(1.5f);
    }
    ASSERT_FALSE(lootOpen());
    FrameLoop::StepSeconds(0.5f);

    MessagePopup& arrived = Required(root->menuSystems->GetMessagePopup(false));
    ASSERT_TRUE(arrived.IsOpen()) << "the held-back experience is announced on the map, not at the next visit";
    arrived.OnOk();
    FrameLoop::StepSeconds(0.5f);
    const LevelUpMenu* levelUp = root->menuSystems->GetLevelUpMenu(false);
    EXPECT_TRUE(levelUp != nullptr && levelUp->IsOpen());
    EXPECT_EQ(record.hero.level, level + 1);
    EXPECT_EQ(record.inbox.PeekDelayedXp(), 0);
}

TEST_F(WorldMapScene, PlayOpensTheGameModesFromTheMapAndLeadsBackToTheMapFromEveryOtherScreen) {
    // The list of game modes opens with the third creature.
    root->userProgressionData->units.AddUnit(&Required(root->gameConfig->standardUnits.thirdUnit), false, false);
    WorldMenu& shell = Required(MenuOf(root->menuSystems->worldMenu, false));
    const MainNavigationMenus& navigation = Required(MenuOf(root->menuSystems->mainNavigationMenus, false));
    const auto pressPlay = [&] {
        shell.playButton->onDown();
        shell.playButton->onUp();
        FrameLoop::StepSeconds(1);
    };
    FrameLoop::StepSeconds(0.5f);
    ASSERT_TRUE(navigation.IsOnMap());

    pressPlay();
    EXPECT_TRUE(navigation.IsInGMS()) << "from the map";
    pressPlay();
    EXPECT_TRUE(navigation.IsOnMap()) << "from the list of game modes";

    // A new player sent back to the map after the collection's tutorial finds the map's next tutorial there.
    shell.ShowTeam();
    FrameLoop::StepSeconds(1);
    ASSERT_FALSE(navigation.IsOnMap());
    pressPlay();
    EXPECT_TRUE(navigation.IsOnMap()) << "from the collection";
    EXPECT_TRUE(map->IsVisible());

    // The back key on the map is the play button too.
    TestInput::PressKey(engine::KeyCode::Escape);
    FrameLoop::StepSeconds(1);
    EXPECT_TRUE(navigation.IsInGMS());
    const QuitPopup* quit = root->menuSystems->GetQuitPopup(false);
    EXPECT_TRUE(quit == nullptr || !quit->IsOpen());
}

TEST_F(WorldMapScene, AModesPlaceOpensItsScreenFromTheMapAndItsBackKeyReturnsToTheMap) {
    root->userProgressionData->units.AddUnit(&Required(root->gameConfig->standardUnits.thirdUnit), false, false);
    const MainNavigationMenus& navigation = Required(MenuOf(root->menuSystems->mainNavigationMenus, false));
    FrameLoop::StepSeconds(0.5f);
    ASSERT_TRUE(navigation.IsOnMap());

    map->TouchLocationMarker(Holder("location_treasure_caves"));
    FrameLoop::StepSeconds(1);
    const Ref<TreasureCavesOverviewMenu> caves(root->menuSystems->GetTreasureCavesOverviewMenu(false));
    ASSERT_TRUE(caves.Get() != nullptr && caves->IsOpen());
    EXPECT_FALSE(navigation.IsInGMS()) << "opened from the map, not through the list of modes";

    TestInput::PressKey(engine::KeyCode::Escape);
    FrameLoop::StepSeconds(1);
    EXPECT_FALSE(caves.Get() != nullptr && caves->IsOpen());
    EXPECT_TRUE(navigation.IsOnMap()) << "the caves go back to where they were opened";
    EXPECT_TRUE(map->IsVisible());
    const QuitPopup* quit = root->menuSystems->GetQuitPopup(false);
    EXPECT_TRUE(quit == nullptr || !quit->IsOpen());
}

TEST_F(WorldMapScene, EveryRoadBackToTheMapShowsTheExperienceThatCameWhileAwayOnce) {
    Win(1);
    UserProgressionData& record = *root->userProgressionData;
    // The map's offer of ability dust, which a level of these brings, taken: the roads meet only what the experience
    // brings.
    record.store.GetOrAddProductProgression(root->gameConfig->standardProducts.abilityDustSpecialOffer)
        ->SetNumActivations(1);
    const LevelXpTable& levels = Required(root->gameConfig->playerLevelXpTable.get());
    WorldMenu& shell = Required(MenuOf(root->menuSystems->worldMenu, false));
    const auto pressPlay = [&] {
        shell.playButton->onDown();
        shell.playButton->onUp();
    };
    struct Road {
        const char* name;
        std::function<void()> away;
        std::function<void()> back;
    };
    const Road roads[] = {
        {"the step's pre-game screen, swiped away", [&] { TestInput::Click(ScreenPointOf("world1_ms_0020")); },
         [&] { Required(root->menuSystems->GetPreGameMenu(false)).Back(); }},
        {"the quest overview, left by Play and the campaign's panel", [&] { shell.ShowQuestOverviewMenu(); },
         [&] {
             pressPlay();
             Required(Required(MenuOf(root->menuSystems->mainNavigationMenus, false)).GetPlayArea()).ToCampaign(false);
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        const int level = record.hero.level;
        road.away();
        FrameLoop::StepSeconds(1);
        ASSERT_TRUE(root->menuSystems->modalManager.IsModalVisible(nullptr, false));
        // A point short of the next level, and the point, held back while the player is away from the map.
        record.hero.xpOnLevel = levels.GetXpFromStartToEndOfLevel(level) - 1;
        record.inbox.AddDelayedXp(1);
        road.back();
        FrameLoop::StepSeconds(1.5f);

        MessagePopup& arrived = Required(root->menuSystems->GetMessagePopup(false));
        ASSERT_TRUE(arrived.IsOpen()) << "the map tells of the experience on the way back";
        arrived.OnOk();
        FrameLoop::StepSeconds(0.5f);
        LevelUpMenu& levelUp = Required(root->menuSystems->GetLevelUpMenu(false));
        EXPECT_TRUE(levelUp.IsOpen());
        EXPECT_EQ(record.hero.level, level + 1);
        EXPECT_EQ(record.inbox.PeekDelayedXp(), 0);
        // Its count runs before a tap lets it go.
        for (int tap = 0; tap < 30 && levelUp.IsOpen(); ++tap) {
            FrameLoop::StepSeconds(1);
            levelUp.OnDismiss();
        }
        FrameLoop::StepSeconds(1);
        ASSERT_FALSE(levelUp.IsOpen());
        FrameLoop::StepSeconds(2);
        EXPECT_FALSE(arrived.IsOpen()) << "and tells of it once";
        EXPECT_FALSE(root->menuSystems->modalManager.IsModalVisible(nullptr, false));
    }
}

TEST_F(WorldMapScene, TheFirstReturnToTheMapAfterTheCollectionTutorialIsTrackedOnce) {
    Tracked listener;
    int tracked = 0;
    root->gameServices->trackingService->onTrackingEvent.Subscribe(&listener, [&](const std::string& type,
                                                                                  const std::string& json) {
        tracked += type == "Ftue" && json.find(R"("stepId":"collection_tutorial_back_to_map")") != std::string::npos;
    });
    FtueProgression& ftue = *root->userProgression->ftueProgression;

    map->OnShowWorld();
    EXPECT_EQ(tracked, 0) << "not before the collection tutorial";
    EXPECT_FALSE(ftue.IsStepCompleted(FtueStep::BacktoMapAfterCollectionTutorial));

    ftue.SetCollectionTutorialCompleted();
    map->OnShowWorld();
    map->OnShowWorld();
    EXPECT_EQ(tracked, 1);
    EXPECT_TRUE(ftue.IsStepCompleted(FtueStep::BacktoMapAfterCollectionTutorial));
}

TEST_F(WorldMapScene, EveryCampaignChestStandsAsAFigureOfTheMapEvenWhenItsRewardsLookIsMadeForTheScreens) {
    // The steps that end a campaign quest with a chest from the store, whose look is the loot opening's, show the
    // map's own chest instead of that screen's template, which is laid out in pixels.
    Win(5);
    FrameLoop::StepSeconds(0.2f);
    int chests = 0;
    for (const LocationMarkerChestHolder* holder : engine::Scene::FindComponents<LocationMarkerChestHolder>()) {
        const Node* chest = holder->GetChestSceneNode();
        if (chest == nullptr) {
            continue;
        }
        ++chests;
        EXPECT_EQ(chest->FindRect(), nullptr) << chest->Name();
        for (engine::SpriteRenderer* picture : chest->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            EXPECT_LT(picture->WorldBounds().size.x, 8) << chest->Name();
        }
    }
    EXPECT_GT(chests, 0);
}

}  // namespace grix
