#include <stdexcept>

#include "base/Bind.h"
#include "features/debug/screens/BugReportPopup.h"
#include "features/debug/screens/PlayerTemplatesMenu.h"
#include "services/AdminService.h"
#include "services/GameServices.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

constexpr const char* kTemplates[][2] = {
    {"campaign_world_2", "Half the campaign won, for the second world's quests"},
    {"sample_player", "The screen samples' player as it starts"},
};

/// Two templates that the run's player keeps on its back end, as a developer saves them from the Add form; the list
/// refreshes as each is saved.
const ScreenSampleRegistration playerTemplatesMenu(
    {.name = "PlayerTemplatesMenu",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         PlayerTemplatesMenu* menu = context.menus.GetPlayerTemplatesMenu();
         GameServices* services = context.menus.services.gameServices;
         if (menu == nullptr || services == nullptr) {
             throw std::runtime_error("this build has no player templates");
         }
         menu->Show({});
         for (const auto& [id, description] : kTemplates) {
             services->adminService->SavePlayerTemplate(services->GetLoginUser().userId, id, description, true,
                                                        Bind(menu, [menu](MaybeError) { menu->Refresh(); }));
         }
         return *menu;
     },
     .settleSeconds = 2});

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
