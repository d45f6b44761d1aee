#include "features/profiles/screens/PlayerProfileMenu.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "services/PlayerProfileService.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// One of the back end's other players, as a leaderboard row opens the profile: the answer fills it in.
const ScreenSampleRegistration playerProfileMenu({.name = "PlayerProfileMenu",
                                                  .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                      PlayerProfileMenu& menu = *context.menus.GetPlayerProfileMenu();
                                                      menu.Show("bot000007", "", "leaderboard", false, {},
                                                                PlayerProfileMenu::Context::None, std::nullopt);
                                                      return menu;
                                                  },
                                                  .settleSeconds = 2});

/// The player's own profile, with the way to edit the name and avatar.
const ScreenSampleRegistration ownProfile(
    {.name = "PlayerProfileMenu.Own",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         PlayerProfileMenu& menu = *context.menus.GetPlayerProfileMenu();
         BasicPlayerProfile& me = context.progression.gameServices.playerProfileService->GetMyBasicPlayerProfile();
         menu.Show(me, "hero", {});
         return menu;
     },
     .settleSeconds = 2});

// The guild button leads to another screen that is not there yet: the tour looks and goes back.
const TourStepRegistration playerProfileMenuTour({.screen = "PlayerProfileMenu"});

}  // namespace
}  // namespace grix
