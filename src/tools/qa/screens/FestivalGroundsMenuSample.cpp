#include <cstdint>
#include <memory>
#include <stdexcept>

#include "core/time/TimeManager.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/liveevents/screens/festival/FestivalGroundsMenu.h"
#include "progress/events/LiveEventEncounterProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuStates.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

constexpr int64_t kDayMs = 24LL * 60 * 60 * 1000;

/// The sample festival two days into its fourteen, opened from the game-modes screen as its panel opens it.
FestivalGroundsMenu& OpenFestival(ScreenSampleContext& context) {
    const int64_t nowMs = TimeManager::ServerTimeUtc().ToUnixMilliseconds();
    const std::shared_ptr<LiveEventProgressionData> festival =
        SampleData::CatalogueEvent(context, "eventconfig_grix_main_event", nowMs - 2 * kDayMs, nowMs + 12 * kDayMs);
    MainNavigationMenus* navigation = context.menus.GetMainNavigationMenus();
    GameModesMenu* play = navigation != nullptr ? navigation->GetPlayArea() : nullptr;
    if (play == nullptr) {
        throw std::runtime_error("the game-modes screen is not there");
    }
    // The player has seen the festival's start popup on the map, so the screen stands on its own.
    festival->seasonalEventPopupShown = true;
    context.menus.states.festival = {};
    play->ToEventOverview(festival);
    FestivalGroundsMenu* menu = context.menus.GetFestivalGroundsMenu(false);
    if (menu == nullptr || !menu->IsOpen()) {
        throw std::runtime_error("the game-modes screen did not open the festival grounds");
    }
    return *menu;
}

/// The festival's overview: the player's panel over the phase progress and one block per phase, the first phase's
/// first boss beaten at epic.
const ScreenSampleRegistration festivalGroundsMenu({.name = "FestivalGroundsMenu",
                                                    .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                        FestivalGroundsMenu& menu = OpenFestival(context);
                                                        if (!menu.IsOverviewActive()) {
                                                            throw std::runtime_error(
                                                                "the festival grounds did not open on their overview");
                                                        }
                                                        return menu;
                                                    },
                                                    .settleSeconds = 1});

/// The boss arena of the first phase's first world, as a phase block's press opens it.
const ScreenSampleRegistration festivalBossArena({.name = "FestivalGroundsMenu.BossArena",
                                                  .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                      FestivalGroundsMenu& menu = OpenFestival(context);
                                                      menu.ToBossArena(0, 0);
                                                      if (!menu.IsBossArenaActive()) {
                                                          throw std::runtime_error(
                                                              "the festival grounds did not open the boss arena");
                                                      }
                                                      return menu;
                                                  },
                                                  .settleSeconds = 2});

// The leaderboard toggle is free; the phases' worlds lead into their arenas.
const TourStepRegistration festivalGroundsMenuTour({.screen = "FestivalGroundsMenu",
                                                    .mainAction = "Leaderboard",
                                                    .mainActionIsFree = true});

}  // namespace
}  // namespace grix
