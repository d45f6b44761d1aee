#pragma once

#include "base/Enum.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

class ChatView;
class GuildChatView;
class Settings;

/// Which guild chat a width choice belongs to: the guild's own, or the guild challenge's.
GRIX_ENUM(GuildChatType, MainChat = 0, ChallengeChat = 1);

/// Lets the player swap which of a chat's two feeds, the messages or the activity, is shown wide. The choice is kept
/// in the settings for each chat type, so every screen showing that chat follows it within a frame.
class GuildChatWidthToggleHandler : public Component {
public:
    void Describe(Archive& archive) override;

    /// The settings that keep the choice; without them the feeds keep their designed places.
    void Init(Settings* settings);

    /// The toggle buttons: the other feed goes wide.
    void ToggleChatViewWidths();
    /// Lays the feeds out with the activity wide or narrow, and keeps the choice.
    void SetActivityViewWidth(bool isWide);
    bool GetIsWideFromSettings() const;
    void SetIsWideToSettings(bool isWide);

    bool IsWide() const { return isWide; }

    GuildChatType chatType = GuildChatType::MainChat;
    Ref<GuildChatView> chatView;
    Ref<ChatView> activityView;
    Ref<Node> chatWideContainer;
    Ref<Node> chatNarrowContainer;
    Ref<Node> activityWideContainer;
    Ref<Node> activityNarrowContainer;
    /// Shown while the activity is wide; it narrows it.
    Ref<Node> wideToggleButton;
    /// Shown while the activity is narrow; it widens it.
    Ref<Node> narrowToggleButton;

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    Settings* settings = nullptr;
    bool isWide = false;
};

}  // namespace grix
