#include <cstdint>
#include <stdexcept>

#include "content/GameConfig.h"
#include "core/time/TimeManager.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/liveevents/screens/BossEventMenu.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventEncounterProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventType.h"
#include "progress/ftue/FtueStep.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

constexpr int64_t kDayMs = 24LL * 60 * 60 * 1000;

/// The boss arena half-way through its second day of three, the first boss beaten and the second wounded, opened from
/// the game-modes screen.
BossEventMenu& OpenTheArenaOnItsSecondDay(ScreenSampleContext& context, bool withUnits) {
    const int64_t nowMs = TimeManager::ServerTimeUtc().ToUnixMilliseconds();
    std::shared_ptr<LiveEventProgressionData> arena =
        SampleData::CatalogueEvent(context, "eventconfig_boss_arena", nowMs - kDayMs * 3 / 2, nowMs + kDayMs * 3 / 2);
    UserProgressionData& player = context.progression.userProgressionData;
    const LocationConfig* place = context.content.standardLocations.bossEvent;
    if (place == nullptr || arena->encounters.size() < 3) {
        throw std::runtime_error("the boss arena has no place or fewer than three bosses");
    }
    player.locations.CompleteEncounter(place, LiveEventType::BossArena, 0);
    arena->encounters[0]->currentEnemyHp = 0;
    arena->encounters[1]->currentEnemyHp = arena->encounters[1]->enemyHp * 2 / 5;
    if (withUnits) {
        SampleData::StartUnits(context);
    }
    // As the game-modes screen opens it, under the shell's bars, to a player who has had the arena's lessons that the
    // shell's director shows over it the first time.
    for (const FtueStep step : {FtueStep::BossArenaReachedTutorialShown, FtueStep::BossArenaMenuTutorialShown,
                                FtueStep::BossArenaMenuFailedTutorialShown, FtueStep::BossArenaMenuMissedTutorialShown,
                                FtueStep::BossArenaMenuNoEventTutorialShown}) {
        context.progression.ftueProgression->SetStepCompleted(step, true);
    }
    SampleData::ShowTheShellOnPlay(context);
    MainNavigationMenus* navigation = context.menus.MainNavigationMenus();
    GameModesMenu* play = navigation != nullptr ? navigation->GetPlayArea() : nullptr;
    if (play == nullptr) {
        throw std::runtime_error("the game-modes screen is not there");
    }
    play->ToBossEvent();
    BossEventMenu* menu = context.menus.GetBossEventMenu(false);
    if (menu == nullptr || !menu->IsOpen()) {
        throw std::runtime_error("the game-modes screen did not open the boss arena");
    }
    return *menu;
}

/// The boss arena half-way through its second day of three: the first boss beaten, the second wounded and fought now,
/// the third still to come; opened from the game-modes screen.
const ScreenSampleRegistration bossEventMenu({.name = "BossEventMenu",
                                              .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                  return OpenTheArenaOnItsSecondDay(context, false);
                                              }});

/// The boss arena's second boss, as its Fight opens the pre-game screen: the boss's portrait over its power, its
/// health and the best damage and score so far.
const ScreenSampleRegistration bossArenaPreGame({.name = "PreGameMenu.BossArena",
                                                 .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                     BossEventMenu* menu = &OpenTheArenaOnItsSecondDay(context, true);
                                                     menu->OnPlayEncounter(1);
                                                     PreGameMenu* preGame = context.menus.GetPreGameMenu(false);
                                                     if (preGame == nullptr || !preGame->IsOpen()) {
                                                         throw std::runtime_error(
                                                             "the boss's Fight opened no pre-game screen");
                                                     }
                                                     return *preGame;
                                                 },
                                                 .settleSeconds = 3});

// The fought boss's Fight opens the pre-game screen, which costs nothing until its Play: the tour looks and goes back.
const TourStepRegistration bossEventMenuTour({.screen = "BossEventMenu", .opens = {"Go"}, .mainAction = "Go"});

const MenuOpenBenchmarkRegistration bossEventMenuOpenBenchmark({.screen = "BossEventMenu"});

}  // namespace
}  // namespace grix
