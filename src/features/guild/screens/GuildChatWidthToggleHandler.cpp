#include "features/guild/screens/GuildChatWidthToggleHandler.h"

#include "base/Archive.h"
#include "engine/scene/Node.h"
#include "features/chat/screens/ChatView.h"
#include "features/chat/screens/GuildChatView.h"
#include "settings/Settings.h"

namespace grix {

namespace {

/// Moves the node under the container, where it fills it.
void MoveInto(Node& node, Node& container) {
    if (node.Parent() != &container) {
        node.SetParent(&container, Keep::Local);
    }
}

}  // namespace

void GuildChatWidthToggleHandler::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, chatType, chatView, activityView, chatWideContainer, chatNarrowContainer,
                activityWideContainer, activityNarrowContainer, wideToggleButton, narrowToggleButton);
    GRIX_METHODS(archive, ToggleChatViewWidths);
}

void GuildChatWidthToggleHandler::Init(Settings* newSettings) {
    settings = newSettings;
    if (settings != nullptr) {
        SetActivityViewWidth(GetIsWideFromSettings());
    }
}

void GuildChatWidthToggleHandler::OnStart() {
    if (settings != nullptr) {
        SetActivityViewWidth(GetIsWideFromSettings());
    }
}

void GuildChatWidthToggleHandler::OnFrame() {
    // Another screen showing the same chat may have changed the choice.
    if (settings != nullptr && GetIsWideFromSettings() != isWide) {
        SetActivityViewWidth(GetIsWideFromSettings());
    }
}

bool GuildChatWidthToggleHandler::GetIsWideFromSettings() const {
    if (settings == nullptr) {
        return isWide;
    }
    return chatType == GuildChatType::ChallengeChat ? settings->IsExpandGuildChallengeActivity()
                                                    : settings->IsExpandGuildActivity();
}

void GuildChatWidthToggleHandler::SetIsWideToSettings(bool wide) {
    if (settings == nullptr) {
        return;
    }
    if (chatType == GuildChatType::ChallengeChat) {
        settings->SetExpandGuildChallengeActivity(wide);
    } else {
        settings->SetExpandGuildActivity(wide);
    }
}

void GuildChatWidthToggleHandler::SetActivityViewWidth(bool wide) {
    isWide = wide;
    if (GetIsWideFromSettings() != wide) {
        SetIsWideToSettings(wide);
    }
    activityView->SetWide(wide);
    wideToggleButton->SetActive(wide);
    narrowToggleButton->SetActive(!wide);
    Node& activity = activityView->GetNode();
    Node& chat = chatView->GetNode();
    if (wide) {
        MoveInto(activity, *activityWideContainer);
        MoveInto(chat, *chatNarrowContainer);
    } else {
        MoveInto(activity, *activityNarrowContainer);
        MoveInto(chat, *chatWideContainer);
    }
    // The feed came into its container after the arrow there, and would be drawn over it.
    wideToggleButton->SetAsLastSibling();
    narrowToggleButton->SetAsLastSibling();
    // A container left without the chat or the feed takes no room, though it keeps its toggle button.
    for (Node* container :
         {&*chatWideContainer, &*chatNarrowContainer, &*activityWideContainer, &*activityNarrowContainer}) {
        container->SetActive(activity.Parent() == container || chat.Parent() == container);
    }
}

void GuildChatWidthToggleHandler::ToggleChatViewWidths() {
    SetActivityViewWidth(!isWide);
}

}  // namespace grix
