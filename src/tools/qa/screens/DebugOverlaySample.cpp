#include <stdexcept>

#include "features/debug/screens/CheatInfoPopup.h"
#include "features/debug/screens/DebugOverlay.h"
#include "features/debug/screens/DebugStatsOverlay.h"
#include "progression/Globals.h"
#include "settings/Settings.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// The switches of the local settings that the overlay's sample turns on, and puts back as it found them.
struct OverlaySwitches {
    bool cheats = false;
    bool timeTravel = false;
    bool menuHistory = false;
    bool reportBug = false;
};

OverlaySwitches& Kept() {
    static OverlaySwitches kept;
    return kept;
}

Settings* LocalSettings() {
    Globals* root = Globals::GetDontCreate();
    return root != nullptr ? root->settings : nullptr;
}

/// As a developer has it over the map: cheat mode with its marks, the time-travel controls, the menus last shown and
/// the bug-report button, with the frame rate and memory readout in the corner.
const ScreenSampleRegistration debugOverlay(
    {.name = "DebugOverlay",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         DebugOverlay* overlay = context.menus.GetDebugOverlay();
         if (overlay == nullptr) {
             throw std::runtime_error("this build has no debug overlay");
         }
         overlay->GetNode().SetActive(true);
         // A developer's last steps, for the history: the store, the team and back to the map.
         if (MainNavigationMenus* navigation = context.menus.MainNavigationMenus()) {
             navigation->ToStore();
             navigation->ToTeam(nullptr, nullptr);
             navigation->CloseAllOpenMenus();
         }
         return *overlay;
     },
     .settleSeconds = 1,
     .setUpBehind =
         [](ScreenSampleContext&) {
             Settings* settings = LocalSettings();
             if (settings == nullptr) {
                 return;
             }
             Kept() = {settings->IsCheatMode(), settings->IsShowTimeTravelControls(), settings->IsShowMenuHistory(),
                       settings->IsShowReportBugButton()};
             settings->SetCheatMode(true);
             settings->SetShowTimeTravelControls(true);
             settings->SetShowMenuHistory(true);
             settings->SetShowReportBugButton(true);
             DebugStatsOverlay::Show(DebugStatsOverlay::Mode::FrameRate);
         },
     .takeDownBehind =
         [] {
             DebugStatsOverlay::Show(DebugStatsOverlay::Mode::None);
             // The overlay has no close of its own: it lives over every menu
             // while it is built.
             Globals* root = Globals::GetDontCreate();
             if (DebugOverlay* overlay = root != nullptr && root->menuSystems != nullptr
                                             ? root->menuSystems->GetDebugOverlay(false)
                                             : nullptr) {
                 overlay->GetNode().SetActive(false);
             }
             Settings* settings = LocalSettings();
             if (settings == nullptr) {
                 return;
             }
             settings->SetCheatMode(Kept().cheats);
             settings->SetShowTimeTravelControls(Kept().timeTravel);
             settings->SetShowMenuHistory(Kept().menuHistory);
             settings->SetShowReportBugButton(Kept().reportBug);
         }});

/// As the offers tester tells what it waits for.
const ScreenSampleRegistration cheatInfoPopup({.name = "CheatInfoPopup",
                                               .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                   CheatInfoPopup* popup = context.menus.GetCheatInfoPanel();
                                                   if (popup == nullptr) {
                                                       throw std::runtime_error("this build has no cheat info popup");
                                                   }
                                                   popup->ShowWithText("Offers Tester: Fetching all offers");
                                                   return *popup;
                                               },
                                               .settleSeconds = 1});

}  // namespace
}  // namespace grix
