#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/Tracked.h"
#include "engine/scene/Ref.h"
#include "features/chat/screens/ChatElement.h"

namespace grix {

class ChatView;
class GuildChatView;
class HeroGearManager;
class MenuSystems;
class RedDot;
class UserProgression;
struct ChannelEvent;
struct SocialPlayerDto;
struct Universe;

/// The challenge chat of a guild: the "guildchallengechat" channel on a chat list, its messages and a notice when a
/// clash starts. The full form, inside the chat slide-up, also sends the player's messages; the view-only form shares
/// the challenge screen's one-line view with the activity feed and counts other members' messages for its red dot.
class GuildChallengeChat : public Tracked {
public:
    static constexpr int64_t myChatId = 99999999999;
    static constexpr int maxElements = 80;
    static constexpr const char* guildChannelId = "guildchallengechat";
    /// The lines of the channel's events.
    static constexpr const char* chatChannelId = "guildChallenge";

    /// The full form, for sending.
    GuildChallengeChat(UserProgression& userProgression, const Universe& universe, MenuSystems& menuSystems,
                       GuildChatView& guildChatView, std::function<bool()> shouldShowKeyboard,
                       bool showInputfieldInsteadOfButton, HeroGearManager* heroGearManager,
                       const std::string& assetBundleGroup);
    /// The view-only form, which counts for the red dot.
    GuildChallengeChat(UserProgression& userProgression, const Universe& universe, MenuSystems& menuSystems,
                       ChatView& chatView, std::function<bool()> shouldShowKeyboard, RedDot* chatRedDot);
    ~GuildChallengeChat();
    GuildChallengeChat(const GuildChallengeChat&) = delete;
    GuildChallengeChat& operator=(const GuildChallengeChat&) = delete;

    /// Replays every stored event of the channel into the view and resets the unread count.
    void RefreshRegisterEvents();
    void UnregisterEvents();
    void StartChatMessageCreation();

    void OnGuildEvent(const ChannelEvent& channelEvent);
    void OnResetGuildChatEvents();
    void OnSendChatMessage(const std::string& message);
    void OnChatButton();

private:
    void AddChatLine(const ChannelEvent& channelEvent, const SocialPlayerDto* sender, const std::string& text);
    void AddEventLine(const ChannelEvent& channelEvent, const SocialPlayerDto* sender, const std::string& text);
    bool IsMe(const SocialPlayerDto* sender) const;
    std::function<void()> AvatarAction(const SocialPlayerDto* sender) const;
    bool CanShow() const;

    UserProgression& userProgression;
    const Universe& universe;
    MenuSystems& menuSystems;
    Ref<GuildChatView> guildChatView;
    Ref<ChatView> chatView;
    std::function<bool()> shouldShowKeyboard;
    bool showChatIcon = false;
    bool countForRedDot = false;
    Ref<RedDot> chatRedDot;
};

}  // namespace grix
