/*
 * Registers the chat's five component classes with the engine in one call; a further class for
 * templates joins this list.
 */
#include "features/chat/screens/ChatScreens.h"

#include "engine/scene/ComponentTypes.h"
#include "features/chat/screens/ChatElement.h"
#include "features/chat/screens/ChatView.h"
#include "features/chat/screens/GuildChatView.h"

namespace grix {

void RegisterChatScreens() {
    engine::RegisterComponents<ChatElementAvatar, ChatElement, ChatView, SendChatMessageView, GuildChatView>();
}

}  // namespace grix
