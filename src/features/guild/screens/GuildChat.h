#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Tracked.h"
#include "engine/scene/Ref.h"
#include "messages/channels/ChannelEventDto.h"

namespace grix {

class ChatView;
class GameConfig;
class GuildChatView;
class HeroGearManager;
class MenuSetup;
class MenuSystems;
class UserProgression;
struct AvatarEntry;
struct ChannelEvent;
struct ChatElementInfo;
struct Universe;

/// Folds a run of one player's donations of a day into one line of the activity feed.
namespace GuildDonationsEventsMerger {

/// How many other events may stand between two donations that are merged.
inline constexpr int numEventsBack = 3;

/// The donation's amount with those of the same player's donations of the same day just before it in the store,
/// each with at most `numEventsBack` - 1 other events between; their ids go to `removedDonationEvents`.
int MergeEvents(const std::vector<ChannelEvent>& existingEvents, const ChannelEvent& channelEvent,
                const BasicGuildEventDto& data, std::vector<int64_t>& removedDonationEvents);

}  // namespace GuildDonationsEventsMerger

/// The controller of a guild's two feeds: the chat with the player's input, and the activity feed of joins, leaves,
/// kicks, donations, promotions, buffs and guild boss milestones. It listens to the guild's channel stores, which the
/// guild logic keeps, turns each event into a line, sends the player's messages and shows them at once as pending
/// lines. Owned by the screen that shows the feeds, for as long as that screen lives.
class GuildChat : public Tracked {
public:
    /// The element id of the player's message while it is on its way.
    static constexpr int64_t myChatId = 99999999999;
    /// Lines kept in each feed.
    static constexpr int maxElements = 80;

    GuildChat(UserProgression& userProgression, const GameConfig& gameConfig, const Universe& universe,
              GuildChatView& chatView, ChatView& activityView, MenuSystems& menuSystems, const MenuSetup& menuSetup,
              HeroGearManager* heroGearManager, std::function<bool()> shouldShowKeyboard,
              bool showInputfieldInsteadOfButton, std::string assetBundleGroup);
    ~GuildChat();

    void Update();
    /// Stops listening to the stores.
    void OnMenuRelease();

    void OnChatButton();
    void StartChatMessageCreation();
    void OnSendChatMessage(const std::string& message);

    static std::string PlayerName(const std::optional<SocialPlayerDto>& user);
    const AvatarEntry* GetAvatar(const std::optional<SocialPlayerDto>& user) const;
    bool IsMe(const std::optional<SocialPlayerDto>& user) const;
    static std::string GetRoleDisplayName(const std::string& role);

private:
    void OnGuildEvent(const ChannelEvent& channelEvent);
    void OnBasicGuildEvent(const ChannelEvent& channelEvent, const BasicGuildEventDto& data);
    void AddEvent(const ChannelEvent& channelEvent, const std::optional<SocialPlayerDto>& user,
                  const std::string& content, const std::string& header, ChatElementInfo info);
    void CountForRedDot(const ChannelEvent& channelEvent);
    void OnGuildEventsReset();
    void OnGuildChatEventsReset();

    UserProgression& userProgression;
    const GameConfig& gameConfig;
    const Universe& universe;
    Ref<GuildChatView> guildChatView;
    Ref<ChatView> activityView;
    MenuSystems& menuSystems;
    const MenuSetup& menuSetup;
    std::function<bool()> shouldShowKeyboard;
    std::string assetBundleGroup;
    bool listening = false;
};

}  // namespace grix
