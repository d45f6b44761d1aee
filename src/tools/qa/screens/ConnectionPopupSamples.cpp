// The message popups that say what keeps the game from its server: the longest texts that the popup shows.

#include "core/text/LocalizationUtil.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"

namespace grix {
namespace {

// Constructing this constant at static initialisation only passes the lambda along; the popup is
// first asked for when the lambda runs with a context.
const ScreenSampleRegistration serverUnreachable(
    {.name = "ServerUnreachablePopup", .show = [](ScreenSampleContext& context) -> IMenuView& {
         MessagePopup& popup = *context.menus.GetMessagePopup();
         popup.Show(LocalizationUtil::GetString("term:system/system_popup_server_unreachable"), false, {}, {}, true,
                    "buttons/retry");
         // This reference stays valid after the lambda ends, because popup refers to the object
         // GetMessagePopup points to and not to a local copy.
         return popup;
     }});

const ScreenSampleRegistration accountUnreachable(
    {.name = "AccountUnreachablePopup", .show = [](ScreenSampleContext& context) -> IMenuView& {
         MessagePopup& popup = *context.menus.GetMessagePopup();
         // The message and the player id line are joined with a blank line between them. Replace
         // fills in player_id before ToString makes the text to append; the id is a constant, so
         // the text does not depend on the signed-in player.
         popup.Show(
             LocalizationUtil::GetString("term:system/system_popup_account_unreachable") + "\n\n" +
                 LocalizationUtil::GetString2("term:ui/player_id").Replace("player_id", "5f3c9a0e1b7d42c8").ToString(),
             false, {}, {}, true, "term:buttons/ok");
         return popup;
     }});

// Has the same button as the account sample but no id to fill in, so the localised text goes to
// Show unchanged.
const ScreenSampleRegistration userDataUnreadable(
    {.name = "UserDataUnreadablePopup", .show = [](ScreenSampleContext& context) -> IMenuView& {
         MessagePopup& popup = *context.menus.GetMessagePopup();
         popup.Show(LocalizationUtil::GetString("term:system/system_popup_user_data_unreadable"), false, {}, {}, true,
                    "term:buttons/ok");
         return popup;
     }});

}  // namespace
}  // namespace grix
