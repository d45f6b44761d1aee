#include "battle/replay/BattleProgressionData.h"
#include "core/text/LocalizationUtil.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "progress/UserProgressionData.h"
#include "progression/UserProgression.h"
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

// The map's notice at the start after the game closed in the middle of a fight in the treasure caves, the longest of
// the modes' notices: the fight counts as lost and its attempt stays spent. It is told as the map tells it, once.
const ScreenSampleRegistration messagePopupBattleCutShort(
    {.name = "MessagePopup.BattleCutShort", .show = [](ScreenSampleContext& context) -> IMenuView& {
         EncounterProgression& encounters = *context.progression.encounterProgression;
         context.progression.userProgressionData.gameRound.cutShortLocationId = "location_treasure_caves";
         const std::string notice = encounters.GetCutShortNotice();
         encounters.CutShortBattleTold();
         MessagePopup& popup = *context.menus.GetMessagePopup();
         popup.Show(LocalizationUtil::GetString(notice), false, {}, {}, true, "buttons/ok");
         return popup;
     }});

const TourStepRegistration messagePopupTour({.screen = "MessagePopup", .mainAction = "OkButton"});

const MenuOpenBenchmarkRegistration messagePopupOpenBenchmark({.screen = "MessagePopup"});

}  // namespace
}  // namespace grix
