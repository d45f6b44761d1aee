#include <stdexcept>

#include "content/GameConfig.h"
#include "content/catalogue/Location.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/Unlocks.h"
#include "content/world/LocationConfig.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/settings/screens/SettingsMenu.h"
#include "progression/Globals.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/NotificationView.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

/// The top bar over the map of a player past the place after which it offers its settings button, as every player who
/// opens the settings is: the button that opened the screen stays in sight over it, and closes it.
void TopBarWithItsSettingsButton(ScreenSampleContext& context) {
    const Unlocks* unlocks = context.client.universe != nullptr ? context.client.universe->GetUnlocks() : nullptr;
    const Location* place = unlocks != nullptr ? unlocks->unlockTutorialMenu.unlockAfterLocation : nullptr;
    if (place != nullptr) {
        if (const LocationConfig* location = context.content.GetLocation(place->id)) {
            SampleData::WinPlaces(context, {location});
        }
    }
    context.menus.TopBar()->Show();
}

/// As the top bar's settings button opens it over the map.
const ScreenSampleRegistration settingsMenu({.name = "SettingsMenu",
                                             .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                 SettingsMenu& menu = *context.menus.GetSettingsMenu();
                                                 menu.Show({});
                                                 return menu;
                                             },
                                             .settleSeconds = 1,
                                             .setUpBehind = TopBarWithItsSettingsButton});

/// Scrolled to the list's end, as a player's drag up the list leaves it: the downloads and the developers' row whole.
const ScreenSampleRegistration settingsMenuScrolled(
    {.name = "SettingsMenu.Scrolled",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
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
     .settleSeconds = 1,
     .setUpBehind = TopBarWithItsSettingsButton});

/// The answer to a press of Connect, as the sign-in service tells it at once, with the screen opened from a battle's
/// pause, where no top bar shows: the notice stands clear of the screen's title and its close.
const ScreenSampleRegistration settingsMenuConnectNotice(
    {.name = "SettingsMenu.ConnectNotice",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         SettingsMenu& menu = *context.menus.GetSettingsMenu();
         menu.Show({});
         if (NotificationView* view = context.menus.NotificationView()) {
             view->ShowNotification(LocalizationUtil::GetString2("term:system/system_google_connect_failed").ToString(),
                                    5, true, false);
         }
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
