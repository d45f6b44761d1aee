/*
 * Picks the player's text for a refused line by its error code and puts it in the shared message
 * popup with a retry.
 */
#include "features/chat/screens/ChatSendFailure.h"

#include "core/text/LocalizationUtil.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"

namespace grix {

std::string ChatSendFailure::Text(const Error& error) {
    // Any other error code falls through to the general text.
    if (error.ErrorCode() == kTooManyLines) {
        return LocalizationUtil::GetString("term:guild_chat/too_many_lines_text");
    }
    return LocalizationUtil::GetString("term:guild_chat/failed_to_send_message_text");
}

void ChatSendFailure::Show(MenuSystems& menus, const Error& error, std::function<void()> retry) {
    MessagePopup* popup = menus.GetMessagePopup();
    // Without a popup, `retry` is dropped without being run.
    if (popup == nullptr) {
        return;
    }
    popup->Show(Text(error), true, std::move(retry), {}, true, "term:guild_chat/failed_to_send_retry_button",
                "term:buttons/cancel");
}

}  // namespace grix
