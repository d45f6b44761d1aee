#include "core/text/LocalizationUtil.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"

namespace grix {
namespace {

const ScreenSampleRegistration messagePopup(
    {.name = "MessagePopup", .show = [](ScreenSampleContext& context) -> IMenuView& {
         MessagePopup& popup = *context.menus.GetMessagePopup();
         popup.Show(LocalizationUtil::GetString("term:ui/are_you_sure_quit_popup"), true, {}, {});
         return popup;
     }});

// The pause menu's question in a guild boss fight, whose damage is kept when the battle is left.
const ScreenSampleRegistration messagePopupGuildBossQuit(
    {.name = "MessagePopup.GuildBossQuit", .show = [](ScreenSampleContext& context) -> IMenuView& {
         MessagePopup& popup = *context.menus.GetMessagePopup();
         popup.Show(LocalizationUtil::GetString("term:ui/are_you_sure_quit_popup_guild_boss"), true, {}, {});
         return popup;
     }});

const TourStepRegistration messagePopupTour({.screen = "MessagePopup", .mainAction = "OkButton"});

const MenuOpenBenchmarkRegistration messagePopupOpenBenchmark({.screen = "MessagePopup"});

}  // namespace
}  // namespace grix
