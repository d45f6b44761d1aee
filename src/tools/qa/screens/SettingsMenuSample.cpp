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
                                                 context.menus.GetTopBar()->Show();
                                                 SettingsMenu& menu = *context.menus.GetSettingsMenu();
                                                 menu.Show({});
                                                 return menu;
                                             },
                                             .settleSeconds = 1});

// Each outside link first asks before leaving the game, and the deletion before it is asked for: the tour answers
// back to each.
const TourStepRegistration settingsMenuTour({.screen = "SettingsMenu",
                                             .opens = {"ForumButton", "SupportButton", "PrivacyPolicyButton",
                                                       "TermsOfUseButton", "PrivacySettingsButton",
                                                       "DeleteAccountButton"},
                                             .mainAction = "SoundToggle"});

}  // namespace
}  // namespace grix
