#include <stdexcept>

#include "base/Bind.h"
#include "engine/scene/Routine.h"
#include "features/debug/screens/BugReportPopup.h"
#include "features/debug/screens/PlayerTemplatesMenu.h"
#include "features/hero/logic/HeroProgression.h"
#include "progression/UserProgression.h"
#include "sdk/IClientAPI.h"
#include "services/AdminService.h"
#include "services/GameServices.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

constexpr int kHeroGearLevel = 20;

/// Saves the player, raised to a hero of the gear's level by the developers' cheat, once the back end has applied the
/// cheat, so that the template is saved with that hero.
engine::Routine SaveRaisedHero(PlayerTemplatesMenu* menu, GameServices* services, UserProgression* progression) {
    progression->heroProgression->Cheat_SetHeroLevel(kHeroGearLevel);
    IClientAPI* api = &progression->clientApi;
    co_await engine::Wait::Until([api] { return api->GetGameEventQueueSize() == 0; });
    services->adminService->SavePlayerTemplate(services->GetLoginUser().userId, "hero_gear_unlocked",
                                               "A level-20 hero, for the hero gear's first pieces", true,
                                               Bind(menu, [menu](MaybeError) { menu->Refresh(); }));
}

/// Two templates that the run's player keeps on its back end, as a developer saves them from the Add form: the player
/// as it starts and, raised by cheat, with a hero of level 20. The list refreshes as each is saved.
const ScreenSampleRegistration playerTemplatesMenu(
    {.name = "PlayerTemplatesMenu",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         PlayerTemplatesMenu* menu = context.menus.GetPlayerTemplatesMenu();
         GameServices* services = context.menus.services.gameServices;
         if (menu == nullptr || services == nullptr) {
             throw std::runtime_error("this build has no player templates");
         }
         menu->Show({});
         UserProgression* progression = &context.progression;
         services->adminService->SavePlayerTemplate(services->GetLoginUser().userId, "sample_player",
                                                    "The screen samples' player as it starts", true,
                                                    Bind(menu, [menu, services, progression](MaybeError) {
                                                        menu->Refresh();
                                                        menu->StartRoutine(SaveRaisedHero(menu, services, progression));
                                                    }));
         return *menu;
     },
     .settleSeconds = 3});

/// As the overlay's report button opens it, with the form as a tester leaves it before sending.
const ScreenSampleRegistration bugReportPopup({.name = "BugReportPopup",
                                               .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                   BugReportPopup* popup = context.menus.GetBugReportsPopup();
                                                   if (popup == nullptr) {
                                                       throw std::runtime_error("this build has no bug reporter");
                                                   }
                                                   popup->Show({});
                                                   return *popup;
                                               },
                                               .settleSeconds = 1});

// Loading a template replaces the player: the tour looks and goes back.
const TourStepRegistration playerTemplatesMenuTour({.screen = "PlayerTemplatesMenu", .mainAction = "LoadButton"});
const TourStepRegistration bugReportPopupTour({.screen = "BugReportPopup", .mainAction = "SendButton"});

}  // namespace
}  // namespace grix
