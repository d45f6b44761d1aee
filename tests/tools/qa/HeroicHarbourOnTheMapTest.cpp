#include <optional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "base/Enum.h"
#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/settings/Locks.h"
#include "content/world/LocationConfig.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/worldmap/screens/LocationMarkerHolder.h"
#include "features/worldmap/screens/WorldMap.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "presentation/tutorial/TutorialPopup.h"
#include "progress/encounters/Encounter.h"
#include "progress/ftue/FtueStep.h"
#include "progression/UserProgression.h"
#include "server/LocalServer.h"
#include "settings/GlobalGameData.h"
#include "support/tools/OnScreenClient.h"
#include "support/tools/TestGrixServer.h"
#include "tools/qa/lessons/LessonWalk.h"
#include "tools/qa/screens/FirstTimeTour.h"
#include "tools/qa/screens/QaBattle.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/SampleMapScene.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "tools/qa/screens/ScreenTour.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

constexpr float kHarbourPatience = 30;
/// How far from the middle of the place's marker the middle of a lesson's light may stand, in pixels.
constexpr float kOnTheMarker = 40;

using State = WorldFtueTutorialManager::TutorialState;

/// A player who has won the first world, whom the map has shown every place but the heroic battles', on the map, with
/// the hero one level short of the level that opens heroic battles.
class HeroicHarbourOnTheMap : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(client.Start());
        ScreenSampleContext context = client.Context();
        const LockConfig& heroic = Required(context.content.locks).heroicUnlock;
        heroicLevel = heroic.minHeroLevel;
        harbour = context.content.standardLocations.heroicTutorial;
        ASSERT_NE(harbour, nullptr);
        for (const grix::FtueStep step : lessons::AllPlacesShownBut(grix::FtueStep::HeroicLevelPlayed)) {
            context.progression.ftueProgression->SetStepCompleted(step, true);
        }
        SampleData::WinPlaces(context, SampleData::CampaignUpTo(context, heroic));
        SampleData::RaiseHeroLevel(context, heroicLevel - 1);
        // The live events that the first world's win opens announce themselves over the map, each behind the shared
        // view lock: held while the test stands, they wait.
        ASSERT_TRUE(client.Menus().viewSemaphore.Lock());
        worldMap = &SampleMapScene::Load();
        lessons::ShowTheShellOver(client.Menus(), *worldMap, true);
    }

    void TearDown() override { client.Menus().viewSemaphore.Release(); }

    WorldFtueTutorialManager& director() {
        return Required(Required(client.Menus().WorldMenu()).GetWorldFtueTutorialManager());
    }

    bool Shows(State state) {
        const BasicPopupContainer* container = director().GetCurrentTutorial();
        return director().GetTutorialState() == state && container != nullptr && container->IsOpen();
    }

    std::string Where() {
        return OnScreen::OpenScreens(client.Menus()) + "; the director is in " +
               std::string(EnumName(director().GetTutorialState()));
    }

    const PreGameMenu* OpenPreGame() {
        const PreGameMenu* preGame = client.Menus().GetPreGameMenu(false);
        return preGame != nullptr && preGame->IsOpen() ? preGame : nullptr;
    }

    /// The middle of the lesson's light, which must stand on the harbour's marker.
    std::optional<Vector2> LightOnTheHarbour() {
        const TutorialPopup* popup = Required(director().GetCurrentTutorial()).GetTutorialPopup();
        const std::optional<Vector2> light = popup != nullptr ? FirstTimeTour::HighlightedSpot(*popup) : std::nullopt;
        const LocationMarkerHolder* marker = worldMap->GetLocationMarker(harbour);
        const std::optional<Vector2> place =
            marker != nullptr ? ScreenTour::ScreenPointOf(marker->GetNode()) : std::nullopt;
        if (!light || !place) {
            ADD_FAILURE() << "the lesson lights nothing, or the map shows no harbour, over " << Where();
            return std::nullopt;
        }
        EXPECT_LT(glm::distance(*light, *place), kOnTheMarker) << "the light stands at " << light->x << " " << light->y
                                                               << ", the harbour at " << place->x << " " << place->y;
        return light;
    }

    /// The lesson that points at the harbour as heroic battles open, shown once the hero reaches their level.
    void TheHarboursLessonShows() {
        QaClient::StepSeconds(3);
        EXPECT_NE(director().GetTutorialState(), State::ShowingLocationTutorial)
            << "the harbour's lesson came before heroic battles open";
        ScreenSampleContext context = client.Context();
        SampleData::RaiseHeroLevel(context, heroicLevel);
        ASSERT_TRUE(QaClient::StepUntil([&] { return Shows(State::ShowingLocationTutorial); }, kHarbourPatience))
            << "the harbour's lesson did not show over " << Where();
        EXPECT_EQ(Required(director().GetCurrentTutorial()).GetTutorialPopupId(), "map_heroic_harbour");
        // The panel fades in and the light settles on the place.
        QaClient::StepSeconds(2);
    }

    int heroicLevel = 0;
    const LocationConfig* harbour = nullptr;
    WorldMap* worldMap = nullptr;
    TestGrixServer backEnd{[](LocalServer::Options& options) { options.bots = 0; }};
    QaClient client{{.server = backEnd.Url(), .keepConsole = true}};
};

// The hero's level that opens heroic battles brings the lesson that points at the harbour, where a player wins the
// battle that opens them. A tap on the place ends it and opens the place's first battle, from its pre-game screen, and
// starts none behind it; that battle won, the map points at the heroic battle there.
TEST_F(HeroicHarbourOnTheMap, TheLessonOfHeroicBattlesLeadsToTheHarbourAndItsWinToTheHeroicBattle) {
    TheHarboursLessonShows();
    const std::optional<Vector2> light = LightOnTheHarbour();
    ASSERT_TRUE(light);
    ScreenTour::Tap(*light);
    ASSERT_TRUE(QaClient::StepUntil([&] { return OpenPreGame() != nullptr; }, kHarbourPatience))
        << "the tap on the harbour opened nothing over " << Where();
    const Encounter& encounter = Required(OpenPreGame()->GetEncounter().get());
    EXPECT_EQ(encounter.location, harbour);
    EXPECT_EQ(encounter.encounterIndex, 0) << "the harbour's first battle";
    EXPECT_FALSE(director().IsShowingTutorial()) << "the lesson ended with the tap: " << Where();
    QaClient::StepSeconds(3);
    EXPECT_NE(OpenPreGame(), nullptr) << "the pre-game screen gave way to " << Where();
    EXPECT_EQ(QaBattle::RunningBattle(), nullptr) << "a battle was started behind the pre-game screen";

    // Back on the map, the harbour's lesson is over; its first battle won, the heroic battle's lesson points there.
    Required(client.Menus().GetPreGameMenu(false)).Back();
    ASSERT_TRUE(QaClient::StepUntil([&] { return OpenPreGame() == nullptr; }, kHarbourPatience));
    QaClient::StepSeconds(3);
    EXPECT_NE(director().GetTutorialState(), State::ShowingLocationTutorial) << "the harbour's lesson came back";
    ScreenSampleContext context = client.Context();
    SampleData::WinPlaces(context, {harbour});
    ASSERT_TRUE(QaClient::StepUntil([&] { return Shows(State::ShowingPlayHeroicLevelTutorial); }, kHarbourPatience))
        << "the heroic battle's lesson did not show over " << Where();
    QaClient::StepSeconds(2);
    EXPECT_TRUE(LightOnTheHarbour());
}

// Its OK, which a player may tap rather than the place, starts the harbour's first battle itself.
TEST_F(HeroicHarbourOnTheMap, TheLessonsOkStartsTheHarboursFirstBattle) {
    TheHarboursLessonShows();
    const TutorialPopup* popup = Required(director().GetCurrentTutorial()).GetTutorialPopup();
    const Node* ok = popup != nullptr ? FirstTimeTour::CloseOf(*popup) : nullptr;
    ASSERT_TRUE(ok != nullptr && ScreenTour::TapOn(*ok)) << "the lesson shows no OK";
    // The back end's start answered, the battle's scene loads with the harbour's first battle.
    const auto loading = [&] {
        const Encounter* battle = GlobalGameData::encounter.get();
        return battle != nullptr && battle->location == harbour && battle->encounterIndex == 0;
    };
    ASSERT_TRUE(QaClient::StepUntil(loading, kHarbourPatience)) << "no battle of the harbour started from " << Where();
    EXPECT_EQ(OpenPreGame(), nullptr);
}

}  // namespace
}  // namespace grix
