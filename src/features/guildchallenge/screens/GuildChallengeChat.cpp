/*
 * Links the guild challenge chat channel to a chat view in both directions. Channel events arrive
 * in OnGuildEvent, which turns chat messages and challenge starts into lines; typed messages leave
 * through OnSendChatMessage, which shows a provisional line until the server answers. An object is
 * built either around a GuildChatView, which can send, or around a plain ChatView, which only
 * displays and can drive a red dot. Both constructors finish by subscribing to the channel events,
 * and the red dot count lives in the shared guild record, not in this object.
 */
#include "features/guildchallenge/screens/GuildChallengeChat.h"

#include <memory>

#include "base/Bind.h"
#include "content/catalogue/Universe.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "features/chat/screens/ChatSendFailure.h"
#include "features/chat/screens/ChatView.h"
#include "features/chat/screens/GuildChatView.h"
#include "features/guild/logic/GuildProgression.h"
#include "features/guildchallenge/logic/GuildChallengeStartedEventsMerger.h"
#include "features/profiles/screens/PlayerProfileMenu.h"
#include "messages/channels/ChannelEventDto.h"
#include "messages/responses/GuildResponses.h"
#include "progress/UserProgressionData.h"
#include "progress/guild/GuildMember.h"
#include "progress/guild/GuildProgressionData.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "services/PlayerProfileService.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/reddots/RedDot.h"

namespace grix {

// The sending variant: guildChatView is set, which the send, keyboard and reset methods require,
// and lines go to the ChatView inside it.
GuildChallengeChat::GuildChallengeChat(UserProgression& progression, const Universe& newUniverse, MenuSystems& menus,
                                       GuildChatView& view, std::function<bool()> keyboardPredicate,
                                       bool showInputfieldInsteadOfButton, HeroGearManager* heroGearManager,
                                       const std::string& assetBundleGroup)
    : userProgression(progression),
      universe(newUniverse),
      menuSystems(menus),
      guildChatView(&view),
      chatView(view.chatView),
      shouldShowKeyboard(std::move(keyboardPredicate)) {
    // Both callbacks capture this, so the object must stay at the same address for as long as the
    // view may call them. The view is initialised before the subscription below, so no event
    // handler can add a line to a view that is not set up yet.
    view.Init([this](const std::string& message) { OnSendChatMessage(message); }, [this] { OnChatButton(); },
              maxElements, progression, showInputfieldInsteadOfButton, heroGearManager, assetBundleGroup, &newUniverse,
              menus.services.globalInput);
    RefreshRegisterEvents();
}

// The display variant: guildChatView is not set, so OnSendChatMessage and StartChatMessageCreation
// return at once. Messages from others are counted for the red dot, and chat lines use the Chat
// style instead of Base.
GuildChallengeChat::GuildChallengeChat(UserProgression& progression, const Universe& newUniverse, MenuSystems& menus,
                                       ChatView& view, std::function<bool()> keyboardPredicate, RedDot* redDot)
    : userProgression(progression),
      universe(newUniverse),
      menuSystems(menus),
      chatView(&view),
      shouldShowKeyboard(std::move(keyboardPredicate)),
      showChatIcon(true),
      countForRedDot(true),
      chatRedDot(redDot) {
    RefreshRegisterEvents();
}

// The subscriptions end with this object's life, so the record, which may be gone first, is not touched here.
GuildChallengeChat::~GuildChallengeChat() = default;

// Can be called again at any time: the old subscriptions are dropped first, so an event is not
// handled twice, and the count restarts at zero before the handler that raises it is attached.
void GuildChallengeChat::RefreshRegisterEvents() {
    GuildProgressionData& guild = userProgression.userProgressionData.guild;
    ChannelEvents& events = guild.guildChallengeChatEvents.channelEvents;
    UnregisterEvents();
    guild.guildChallengeChatRedDotCalculator.Reset();
    events.RegisterOnChannelEventDelegate(this, &GuildChallengeChat::OnGuildEvent, true);
    events.onResetChannelEvents.Subscribe(this, &GuildChallengeChat::OnResetGuildChatEvents);
}

// Also runs from the constructors, when nothing is registered yet, so removing an absent handler
// has to be harmless.
void GuildChallengeChat::UnregisterEvents() {
    ChannelEvents& events = userProgression.userProgressionData.guild.guildChallengeChatEvents.channelEvents;
    events.UnregisterOnChannelEventDelegate(this, &GuildChallengeChat::OnGuildEvent);
    events.onResetChannelEvents.Unsubscribe(this, &GuildChallengeChat::OnResetGuildChatEvents);
}

void GuildChallengeChat::OnGuildEvent(const ChannelEvent& channelEvent) {
    if (channelEvent.type == ChannelEventType::Chat) {
        // The channel's parser makes a chat record for every chat event.
        const auto* data = static_cast<const BasicGuildEventDto*>(channelEvent.data.get());
        if (data == nullptr) {
            return;
        }
        // The sender is optional. The pointer refers into the event's own data, so whatever
        // outlives this call must copy from it, as AvatarAction does.
        AddChatLine(channelEvent, data->sourceUser ? &*data->sourceUser : nullptr, data->content);
        return;
    }
    if (channelEvent.type == ChannelEventType::ChallengeStarted) {
        // Only the latest notice of a run of challenge starts stays in view.
        const std::vector<int64_t> merged = GuildChallengeStartedEventsMerger::MergeEvents(
            userProgression.userProgressionData.guild.guildChallengeChatEvents.channelEvents.channelEvents);
        bool superseded = false;
        // The merger returns the ids of the notices to drop. If it returns 11 and 12 while event
        // 12 is being handled, both lines are removed and none is added; if event 13 is being
        // handled, 11 and 12 go and a line for 13 is added.
        for (const int64_t id : merged) {
            if (chatView) {
                chatView->RemoveEvent(chatChannelId, id);
            }
            superseded = superseded || id == channelEvent.channelEventId;
        }
        if (!superseded) {
            AddEventLine(channelEvent, nullptr,
                         LocalizationUtil::GetString("guild_challenge/activity_chat_clash_started"));
        }
    }
}

bool GuildChallengeChat::CanShow() const {
    return static_cast<bool>(chatView);
}

// An unknown sender, or an absent profile service, counts as somebody else.
bool GuildChallengeChat::IsMe(const SocialPlayerDto* sender) const {
    PlayerProfileService* profiles = userProgression.gameServices.playerProfileService.get();
    return sender != nullptr && profiles != nullptr && profiles->GetMySocialUser().userId == sender->userId;
}

// Captures copies of the ids and a pointer to the menu systems, but neither the sender nor this,
// so a click works after the event data is gone. Without a sender the returned function is empty.
std::function<void()> GuildChallengeChat::AvatarAction(const SocialPlayerDto* sender) const {
    if (sender == nullptr) {
        return {};
    }
    MenuSystems* menus = &menuSystems;
    return [menus, userId = sender->userId, avatarId = sender->avatar, me = IsMe(sender)] {
        if (PlayerProfileMenu* profile = menus->GetPlayerProfileMenu()) {
            profile->Show(userId, avatarId, "guild_challenge_Chat", me, {}, PlayerProfileMenu::Context::None,
                          std::nullopt);
        }
    };
}

void GuildChallengeChat::AddChatLine(const ChannelEvent& channelEvent, const SocialPlayerDto* sender,
                                     const std::string& text) {
    if (!CanShow()) {
        return;
    }
    const bool me = IsMe(sender);
    // The player's own messages do not raise the count. The calculator is updated before the dot,
    // which is then told to refresh its amount.
    if (!me && countForRedDot) {
        userProgression.userProgressionData.guild.guildChallengeChatRedDotCalculator.CountGuildChallengeChatEvent(
            channelEvent);
        if (chatRedDot) {
            chatRedDot->UpdateAmount();
        }
    }
    const std::string name = sender != nullptr ? sender->GetDisplayName() : std::string();
    const AvatarEntry* avatar = sender != nullptr ? universe.GetAvatarEntry(sender->avatar, me) : nullptr;
    chatView->AddChat(chatChannelId, channelEvent.channelEventId, channelEvent.timestamp, name, text, avatar, me,
                      AvatarAction(sender), {.isSending = false, .isCrystal = false, .playerName = name},
                      showChatIcon ? ChatElementStyle::Chat : ChatElementStyle::Base);
}

// Unlike AddChatLine, this leaves the red dot count alone. Challenge starts pass no sender, so
// their line has an empty name, no avatar and no click action.
void GuildChallengeChat::AddEventLine(const ChannelEvent& channelEvent, const SocialPlayerDto* sender,
                                      const std::string& text) {
    if (!CanShow()) {
        return;
    }
    const bool me = IsMe(sender);
    const std::string name = sender != nullptr ? sender->GetDisplayName() : std::string();
    const AvatarEntry* avatar = sender != nullptr ? universe.GetAvatarEntry(sender->avatar, me) : nullptr;
    chatView->AddEvent(chatChannelId, channelEvent.channelEventId, channelEvent.type, channelEvent.timestamp, text, {},
                       avatar, AvatarAction(sender), {.isSending = false, .isCrystal = false, .playerName = name},
                       ChatElementStyle::Base);
}

void GuildChallengeChat::OnResetGuildChatEvents() {
    if (!guildChatView) {
        return;
    }
    if (chatView) {
        chatView->ClearEvents();
    }
    userProgression.userProgressionData.guild.guildChallengeChatRedDotCalculator.Reset();
}

void GuildChallengeChat::OnSendChatMessage(const std::string& message) {
    if (!guildChatView) {
        return;
    }
    // The answer may come before the send returns; the line is then no longer on its way.
    auto answered = std::make_shared<bool>(false);
    // The callback shares the answered flag with this function through the shared pointer, so it
    // can be set whether the answer comes during the call or long after this function has
    // returned.
    const bool sent = userProgression.guildProgression->SendGuildChallengeChatMessage(
        message, [this, message, answered](std::optional<SendGuildChatMessageResponseDto>, MaybeError error) {
            *answered = true;
            if (guildChatView) {
                guildChatView->EnableChatButton(true);
            }
            if (chatView) {
                // The provisional line goes on success and on failure alike; the lasting line for
                // a message is added by OnGuildEvent under the channel event's own id.
                chatView->RemoveEvent(guildChannelId, myChatId);
            }
            if (error) {
                // A retry sends the same text through this whole method again, with a fresh flag
                // and a new provisional line.
                ChatSendFailure::Show(menuSystems, *error, [this, message] { OnSendChatMessage(message); });
            }
        });
    // If the answer has already come, the callback has run its cleanup. Going on would disable the
    // button and add a provisional line with no later answer to undo either.
    if (!sent || *answered) {
        return;
    }
    // Every provisional line uses the same id, myChatId, so the button stays disabled until the
    // answer to keep a second one from being started with it.
    guildChatView->EnableChatButton(false);
    const GuildMember* member = userProgression.userProgressionData.guild.GetMyGuildMember();
    const std::string name = member != nullptr && member->user != nullptr ? member->user->displayName : std::string();
    const std::string avatarId = member != nullptr && member->user != nullptr ? member->user->avatarId : std::string();
    if (chatView) {
        chatView->AddChat(guildChannelId, myChatId, TimeManager::ServerTimeUtc(), name, message,
                          universe.GetAvatarEntry(avatarId, true), true, {},
                          {.isSending = true, .isCrystal = false, .playerName = name}, ChatElementStyle::Base);
    }
}

void GuildChallengeChat::OnChatButton() {
    // The predicate can veto the keyboard; an empty one allows it.
    if (shouldShowKeyboard && !shouldShowKeyboard()) {
        return;
    }
    StartChatMessageCreation();
}

void GuildChallengeChat::StartChatMessageCreation() {
    if (!guildChatView) {
        return;
    }
    PlayerProfileService* profiles = userProgression.gameServices.playerProfileService.get();
    // Without a profile service the avatar lookup gets an empty id, and the chat still starts.
    const std::string avatarId = profiles != nullptr ? profiles->GetMySocialUser().avatarId : std::string();
    guildChatView->StartChat(universe.GetAvatarEntry(avatarId, true));
}

}  // namespace grix
