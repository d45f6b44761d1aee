#include <stdexcept>

#include "features/debug/screens/DebugSettingsLiveEventsSection.h"
#include "features/debug/screens/DebugSettingsMenu.h"
#include "progression/Globals.h"
#include "settings/BuildSettings.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

DebugSettingsMenu& OpenDebugMenu(ScreenSampleContext& context, int tab) {
    // As the lock leaves it once the developer is let in.
    if (const BuildSettings* build = context.client.buildSettings()) {
        build->UnlockDebugSettings();
    }
    DebugSettingsMenu* menu = context.menus.GetDebugSettingsMenu();
    if (menu == nullptr) {
        throw std::runtime_error("this build has no debug settings menu");
    }
    menu->Show({});
    menu->OnTabClicked(tab);
    return *menu;
}

/// As the tenth tap on the settings' version opens it: the account and the general switches and cheats.
const ScreenSampleRegistration debugSettingsMenu(SampleShownWith("DebugSettingsMenu", OpenDebugMenu, 0, 1));
const ScreenSampleRegistration debugSettingsMenuDebug(SampleShownWith("DebugSettingsMenu.Debug", OpenDebugMenu, 1, 1));

/// The live-event page with the back end's catalogue, as its Refresh lists it.
const ScreenSampleRegistration debugSettingsMenuEvents({.name = "DebugSettingsMenu.Events",
                                                        .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                            DebugSettingsMenu& menu = OpenDebugMenu(context, 2);
                                                            menu.liveEventsSection->Button_Refresh();
                                                            return menu;
                                                        },
                                                        .settleSeconds = 2});

const ScreenSampleRegistration debugSettingsMenuTools(SampleShownWith("DebugSettingsMenu.Tools", OpenDebugMenu, 4, 1));
const ScreenSampleRegistration debugSettingsMenuInfo(SampleShownWith("DebugSettingsMenu.Info", OpenDebugMenu, 6, 1));

// Every button here changes the player or the device: the tour looks and goes back.
const TourStepRegistration debugSettingsMenuTour({.screen = "DebugSettingsMenu", .mainAction = "BackButton"});

}  // namespace
}  // namespace grix
