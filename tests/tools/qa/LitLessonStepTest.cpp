#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "base/Enum.h"
#include "base/Require.h"
#include "content/GameConfig.h"
#include "engine/scene/Node.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/pvp/screens/PvpMenu.h"
#include "features/worldmap/screens/LocationMarkerHolder.h"
#include "features/worldmap/screens/WorldMap.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "presentation/tutorial/TutorialPopup.h"
#include "progress/UserProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progression/UserProgression.h"
#include "server/LocalServer.h"
#include "support/tools/OnScreenClient.h"
#include "support/tools/TestGrixServer.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/SampleMapScene.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "tools/qa/screens/ScreenTour.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

constexpr float kPatience = 30;
/// The hero level at which the arena opens.
constexpr int kArenaLevel = 8;

/// The lessons that a player some battles in has had, and those of the map that come before the arena's.
const std::vector<FtueStep> kHadBefore = {FtueStep::CollectionTutorial,
                                          FtueStep::FreeChestTutorial,
                                          FtueStep::FreeChestTutorialStore,
                                          FtueStep::GmsIntroShown,
                                          FtueStep::TutorialMenuWorldStep,
                                          FtueStep::TutorialMenuTabStep,
                                          FtueStep::CanRankUpAbilityShown,
                                          FtueStep::RainbowAppearedTutorialShown,
                                          FtueStep::AtRainbowEventLocationTutorial_part1,
                                          FtueStep::TreasureAppearedTutorialShown,
                                          FtueStep::AtTreasureEventLocationTutorial_part1,
                                          FtueStep::TreasureCavesReached};

// The map's lesson of the arena lights the arena, points a hand at it and asks for its tap, with an OK besides: the tap
// on the arena, made where the hand points, opens the arena's screen and ends the lesson for good.
TEST(ALitLessonStep, TheArenasOnTheMapEndsByATapOnTheArenaWhichOpensIt) {
    TestGrixServer backEnd([](LocalServer::Options& options) { options.bots = 0; });
    QaClient client({.server = backEnd.Url()});
    ASSERT_TRUE(client.Start());
    ScreenSampleContext context = client.Context();
    FtueProgression& ftue = *context.progression.ftueProgression;
    for (const FtueStep step : kHadBefore) {
        ftue.SetStepCompleted(step, true);
    }
    // As the developers' cheat takes the hero up.
    SampleData::RaiseHeroLevel(context, kArenaLevel);
    WorldMap& map = SampleMapScene::Load();
    MenuSystems& menus = client.Menus();
    WorldMenu& shell = Required(menus.WorldMenu());
    shell.Show(&map);
    shell.ShowPlay(true, false, WorldMenu::DisplayMode::CampaignOverlay);
    menus.TopBar()->Show();

    const auto director = [&] { return shell.GetWorldFtueTutorialManager(); };
    ASSERT_TRUE(QaClient::StepUntil(
        [&] {
            const WorldFtueTutorialManager* shown = director();
            const BasicPopupContainer* lesson = shown != nullptr ? shown->GetCurrentTutorial() : nullptr;
            return lesson != nullptr && lesson->IsOpen() &&
                   shown->GetTutorialState() == WorldFtueTutorialManager::TutorialState::ShowingPvpTutorialOnMap;
        },
        kPatience))
        << "the arena's lesson did not show over " << OnScreen::OpenScreens(menus);
    // The panel fades in and the light settles on the arena.
    QaClient::StepSeconds(1.5f);
    const TutorialPopup& popup = Required(Required(director()->GetCurrentTutorial()).GetTutorialPopup());
    ASSERT_TRUE(popup.GetDialog()->closeButton) << "the lesson has its OK";

    const LocationMarkerHolder& arena = Required(map.GetLocationMarker(client.Context().content.standardLocations.pvp));
    const std::optional<Vector2> onArena = ScreenTour::ScreenPointOf(arena.GetNode());
    ASSERT_TRUE(onArena.has_value()) << "the arena is not on the screen";
    ScreenTour::Tap(*onArena);
    EXPECT_TRUE(QaClient::StepUntil(
        [&] {
            const PvpMenu* arenaScreen = menus.GetPvpMenu(false);
            return arenaScreen != nullptr && arenaScreen->IsOpen();
        },
        kPatience))
        << "the tap on the arena opened nothing: " << OnScreen::OpenScreens(menus);
    EXPECT_TRUE(QaClient::StepUntil(
        [&] {
            return director()->GetTutorialState() == WorldFtueTutorialManager::TutorialState::NotShowing &&
                   ftue.IsStepCompleted(FtueStep::PvPTutorialShown);
        },
        kPatience))
        << "the lesson stays in " << EnumName(director()->GetTutorialState());
}

}  // namespace
}  // namespace grix
