#include <stdexcept>

#include "features/leaderboards/screens/PvpTrophyLeaderboardMenu.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

constexpr float kAnswerSeconds = 30;

/// The hall of fame as the arena's leaderboard opens it again, for a player whose last season in the arena gave it
/// its first trophy points: the back end's players with the most points on top, and further down, where the list
/// stands as it opens, the player's own row among those around it.
const ScreenSampleRegistration hallOfFame({.name = "PvpTrophyLeaderboardMenu",
                                           .show = [](ScreenSampleContext& context) -> IMenuView& {
                                               SampleData::PlayedTheLastArenaSeason(context);
                                               PvpTrophyLeaderboardMenu& menu = *context.menus.GetPvpHallOffFamePopup();
                                               // The list stands at the player's row from the second opening: the first
                                               // opens at the top.
                                               menu.Show(nullptr);
                                               if (!QaClient::StepUntil([&menu] { return !menu.Elements().empty(); },
                                                                        kAnswerSeconds)) {
                                                   throw std::runtime_error("the hall of fame did not come");
                                               }
                                               menu.Close();
                                               QaClient::StepSeconds(0.2f);
                                               menu.Show(nullptr);
                                               return menu;
                                           },
                                           .settleSeconds = 3});

// Each row opens a profile.
const TourStepRegistration hallOfFameTour({.screen = "PvpTrophyLeaderboardMenu"});

}  // namespace
}  // namespace grix
