#include <stdexcept>

#include "engine/scene/Node.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/settings/screens/SettingsMenu.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

/// As the top bar's settings button opens it over the map.
const ScreenSampleRegistration settingsMenu({.name = "SettingsMenu",
                                             .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                 context.menus.TopBar()->Show();
                                                 SettingsMenu& menu = *context.menus.GetSettingsMenu();
                                                 menu.Show({});
                                                 return menu;
                                             },
                                             .settleSeconds = 1});

/// Scrolled to the list's end, as a player's drag up the list leaves it: the downloads and the developers' row whole.
const ScreenSampleRegistration settingsMenuScrolled(
    {.name = "SettingsMenu.Scrolled",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         context.menus.TopBar()->Show();
         SettingsMenu& menu = *context.menus.GetSettingsMenu();
         menu.Show({});
         const Node* sections = menu.GetNode().FindDescendant("Sections");
         auto* list = sections != nullptr ? sections->GetComponent<ScrollView>() : nullptr;
         if (list == nullptr) {
             throw std::runtime_error("the settings have no list of sections");
         }
         list->SetVerticalPosition(0);
         return menu;
     },
     .settleSeconds = 1});

// Each outside link first asks before leaving the game, and the deletion before it is asked for: the tour answers
// back to each.
const TourStepRegistration settingsMenuTour(
    {.screen = "SettingsMenu",
     .opens = {"ForumButton", "SupportButton", "PrivacyPolicyButton", "TermsOfUseButton", "PrivacySettingsButton",
               "DeleteAccountButton", "QuitButton", "ReferralButton", "SocialButton", "AccountOptionsButton"},
     .mainAction = "SoundToggle"});

const MenuOpenBenchmarkRegistration settingsMenuOpenBenchmark({.screen = "SettingsMenu"});

}  // namespace
}  // namespace grix
