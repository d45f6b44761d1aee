#include "features/leaderboards/screens/PvpTrophyLeaderboardMenu.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// The hall of fame as the arena's leaderboard opens it: the back end's players with the most trophy points.
const ScreenSampleRegistration hallOfFame({.name = "PvpTrophyLeaderboardMenu",
                                           .show = [](ScreenSampleContext& context) -> IMenuView& {
                                               PvpTrophyLeaderboardMenu& menu = *context.menus.GetPvpHallOffFamePopup();
                                               menu.Show(nullptr);
                                               return menu;
                                           },
                                           .settleSeconds = 3});

// Each row opens a profile.
const TourStepRegistration hallOfFameTour({.screen = "PvpTrophyLeaderboardMenu"});

}  // namespace
}  // namespace grix
