/*
 * Turns guild channel events into lines of two feeds, chat and activity, and sends the player's
 * own messages. The constructor sets up both views and subscribes to the guild, chat and boss
 * stores, whose events all enter at OnGuildEvent. Events with a basic record go on to
 * OnBasicGuildEvent for their wording and then to AddEvent, which counts them for the red dot and
 * picks the feed; boss milestones are added directly. A sent message shows as a pending line until
 * its answer arrives. Either view may be gone by then, so each use looks it up and checks for
 * null.
 */
#include "features/guild/screens/GuildChat.h"

#include <algorithm>
#include <memory>

#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/Universe.h"
#include "content/tuning/BuffConfig.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/render/text/RichText.h"
#include "features/chat/screens/ChatSendFailure.h"
#include "features/chat/screens/ChatView.h"
#include "features/chat/screens/GuildChatView.h"
#include "features/guild/logic/GuildProgression.h"
#include "features/guildboss/screens/GuildBossActivity.h"
#include "features/profiles/screens/PlayerProfileMenu.h"
#include "messages/channels/GuildChannelEvents.h"
#include "messages/responses/GuildResponses.h"
#include "progress/UserProgressionData.h"
#include "progress/channels/ChannelEvent.h"
#include "progress/guild/GuildProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// The record that the channel parser gives each type: a basic guild event unless the type has one of its own.
const BasicGuildEventDto* BasicOf(const ChannelEvent& channelEvent) {
    // The cast below is unchecked, so this list keeps it valid: a type whose record is not a
    // BasicGuildEventDto has to be named here, or its data would be read as the wrong struct. A
    // basic type without data also gives null, so callers test one pointer for both cases.
    switch (channelEvent.type) {
        case ChannelEventType::EncounterStarted:
        case ChannelEventType::EncounterCompleted:
        case ChannelEventType::EncounterKilled:
        case ChannelEventType::BuffAdded:
        case ChannelEventType::GuildMemberOptedGuildChallenge:
        case ChannelEventType::ChallengeEncounterStarted:
        case ChannelEventType::ChallengeEncounterCompleted:
        case ChannelEventType::ChallengeDefensiveLineupUpdated:
        case ChannelEventType::Unknown:
            return nullptr;
        default:
            return static_cast<const BasicGuildEventDto*>(channelEvent.data.get());
    }
}

}  // namespace

// Adds up stored events rather than shown lines and leaves the store unchanged, so the total is
// worked out afresh each time. With stored donations of 50 and 30 in one run and a new one of 20,
// it returns 100 and lists both older ids, even though the 50 may have lost its line at the
// previous merge.
int GuildDonationsEventsMerger::MergeEvents(const std::vector<ChannelEvent>& existingEvents,
                                            const ChannelEvent& channelEvent, const BasicGuildEventDto& data,
                                            std::vector<int64_t>& removedDonationEvents) {
    int sum = 0;
    // From the donation back to older events: a later event is no part of the run that the donation ends.
    auto from = std::ranges::find(existingEvents, channelEvent.channelEventId, &ChannelEvent::channelEventId);
    // The store may not hold the donation yet. The walk then starts just before the first event
    // with a higher id, or at the store's end if there is none, which relies on ascending ids.
    if (from == existingEvents.end()) {
        from = std::ranges::find_if(existingEvents, [&](const ChannelEvent& event) {
            return event.channelEventId > channelEvent.channelEventId;
        });
    }
    // Counts the events passed since the last merged donation. With a limit of 3, a join, a leave
    // and then a matching donation bring it to 3 and the donation still merges; after three
    // unrelated events the check ends the walk before the fourth.
    int counter = 0;
    for (auto event = std::make_reverse_iterator(from); event != existingEvents.rend(); ++event) {
        if (event->channelEventId == channelEvent.channelEventId) {
            continue;
        }
        if (counter >= numEventsBack) {
            break;
        }
        ++counter;
        const BasicGuildEventDto* donation = BasicOf(*event);
        // A donation without a user is left alone, since a missing user cannot show that the
        // player is the same. It still counts towards the gap.
        if (event->type != ChannelEventType::Donation || donation == nullptr || !donation->sourceUser ||
            !data.sourceUser || donation->sourceUser->userId != data.sourceUser->userId ||
            !event->IsSameDay(channelEvent)) {
            continue;
        }
        removedDonationEvents.push_back(event->channelEventId);
        sum += donation->GetContentAsInt();
        // Each match opens a new gap, so a run may hold more donations than the limit.
        counter = 0;
    }
    return sum + data.GetContentAsInt();
}

GuildChat::GuildChat(UserProgression& userProgression, const GameConfig& gameConfig, const Universe& universe,
                     GuildChatView& chatView, ChatView& activities, MenuSystems& menuSystems,
                     const MenuSetup& menuSetup, HeroGearManager* heroGearManager,
                     std::function<bool()> shouldShowKeyboard, bool showInputfieldInsteadOfButton,
                     std::string assetBundleGroup)
    : userProgression(userProgression),
      gameConfig(gameConfig),
      universe(universe),
      guildChatView(&chatView),
      activityView(&activities),
      menuSystems(menuSystems),
      menuSetup(menuSetup),
      shouldShowKeyboard(std::move(shouldShowKeyboard)),
      assetBundleGroup(std::move(assetBundleGroup)) {
    // Both views are set up before the stores are subscribed to, so an event delivered during
    // registration finds feeds that can take it. The bundle group is read through this because the
    // parameter of the same name was moved from in the initialiser list.
    chatView.Init([this](const std::string& message) { OnSendChatMessage(message); }, [this] { OnChatButton(); },
                  maxElements, userProgression, showInputfieldInsteadOfButton, heroGearManager, this->assetBundleGroup,
                  &universe, menuSystems.services.globalInput);
    activities.Init(maxElements, heroGearManager, &userProgression.userProgressionData, this->assetBundleGroup);

    GuildProgressionData& guild = userProgression.userProgressionData.guild;
    guild.guildEvents.channelEvents.RegisterOnChannelEventDelegate(this, &GuildChat::OnGuildEvent, true);
    guild.guildChatEvents.channelEvents.RegisterOnChannelEventDelegate(this, &GuildChat::OnGuildEvent, true);
    guild.guildBossEvents.channelEvents.RegisterOnChannelEventDelegate(this, &GuildChat::OnGuildEvent, true);
    guild.guildEvents.channelEvents.onResetChannelEvents.Subscribe(this, &GuildChat::OnGuildEventsReset);
    guild.guildChatEvents.channelEvents.onResetChannelEvents.Subscribe(this, &GuildChat::OnGuildChatEventsReset);
    listening = true;
}

// The stores' subscriptions end with this object.
GuildChat::~GuildChat() = default;

// The flag makes a second call do nothing. Only the constructor sets it, so a released controller
// does not start listening again.
void GuildChat::OnMenuRelease() {
    if (!listening) {
        return;
    }
    listening = false;
    GuildProgressionData& guild = userProgression.userProgressionData.guild;
    guild.guildEvents.channelEvents.UnregisterOnChannelEventDelegate(this, &GuildChat::OnGuildEvent);
    guild.guildChatEvents.channelEvents.UnregisterOnChannelEventDelegate(this, &GuildChat::OnGuildEvent);
    guild.guildBossEvents.channelEvents.UnregisterOnChannelEventDelegate(this, &GuildChat::OnGuildEvent);
    guild.guildEvents.channelEvents.onResetChannelEvents.Unsubscribe(this);
    guild.guildChatEvents.channelEvents.onResetChannelEvents.Unsubscribe(this);
}

// The red dot is reset outside the view check, so its count follows the store even when the feed's
// view is gone.
void GuildChat::OnGuildEventsReset() {
    if (ChatView* view = activityView.Get()) {
        view->ClearEvents();
    }
    userProgression.userProgressionData.guild.guildChatRedDotCalculator.Reset();
}

void GuildChat::OnGuildChatEventsReset() {
    if (GuildChatView* view = guildChatView.Get()) {
        view->chatView->ClearEvents();
    }
    userProgression.userProgressionData.guild.guildChatRedDotCalculator.Reset();
}

// The spinners show only while both stores are waiting: once either has its events, both feeds
// lose the spinner. The boss store plays no part. This has to be called repeatedly, as no store
// event updates the spinners.
void GuildChat::Update() {
    const GuildProgressionData& guild = userProgression.userProgressionData.guild;
    const bool waiting = guild.guildEvents.waitingForEvents && guild.guildChatEvents.waitingForEvents;
    if (GuildChatView* view = guildChatView.Get()) {
        view->EnableSpinner(waiting);
    }
    if (ChatView* view = activityView.Get()) {
        view->EnableSpinner(waiting);
    }
}

std::string GuildChat::PlayerName(const std::optional<SocialPlayerDto>& user) {
    return user ? user->displayName : std::string();
}

// False when either side is missing, so an event handled before the player's own social user is
// known counts as someone else's.
bool GuildChat::IsMe(const std::optional<SocialPlayerDto>& user) const {
    if (!user) {
        return false;
    }
    const std::optional<SocialPlayerDto> mine = userProgression.guildProgression->GetMySocialUser();
    return mine && mine->userId == user->userId;
}

const AvatarEntry* GuildChat::GetAvatar(const std::optional<SocialPlayerDto>& user) const {
    return user ? universe.GetAvatarEntry(user->avatar, IsMe(user)) : nullptr;
}

// The match is exact; any other string, even an empty one, gets the member term.
std::string GuildChat::GetRoleDisplayName(const std::string& role) {
    if (role == "LEADER") {
        return LocalizationUtil::GetString("term:guild/guild_role_leader_lowercase");
    }
    if (role == "OFFICER") {
        return LocalizationUtil::GetString("term:guild/guild_role_officer_lowercase");
    }
    return LocalizationUtil::GetString("term:guild/guild_role_member_lowercase");
}

void GuildChat::CountForRedDot(const ChannelEvent& channelEvent) {
    // Each line against its own channel's last seen event.
    GuildProgressionData& guild = userProgression.userProgressionData.guild;
    if (channelEvent.channelId == guild.guildChatEvents.channelId) {
        guild.guildChatRedDotCalculator.CountGuildChatEvent(channelEvent);
    } else if (channelEvent.channelId == guild.guildBossEvents.channelId) {
        guild.guildChatRedDotCalculator.CountGuildBossEvent(channelEvent);
    } else {
        guild.guildChatRedDotCalculator.CountGuildEvent(channelEvent);
    }
}

// Basic events, completed or killed boss encounters and added buffs can get a line. Other types,
// such as EncounterStarted, are dropped without touching the red dot.
void GuildChat::OnGuildEvent(const ChannelEvent& channelEvent) {
    if (const BasicGuildEventDto* basic = BasicOf(channelEvent)) {
        OnBasicGuildEvent(channelEvent, *basic);
        return;
    }
    if (channelEvent.type == ChannelEventType::EncounterCompleted ||
        channelEvent.type == ChannelEventType::EncounterKilled) {
        std::string milestone;
        bool isCrystal = false;
        if (!GuildBossActivity::GetMetaMessageForEvent(channelEvent, milestone, isCrystal, userProgression, universe)) {
            return;
        }
        const bool killed = channelEvent.type == ChannelEventType::EncounterKilled;
        // Only a kill carries the boss avatar. The line has no tap handler, as there is no player
        // profile to open.
        if (ChatView* view = activityView.Get()) {
            view->AddEvent(userProgression.userProgressionData.guild.guildBossEvents.channelId,
                           channelEvent.channelEventId, channelEvent.type, channelEvent.timestamp, milestone, {},
                           killed ? &menuSetup.guildBossAvatar : nullptr, {},
                           ChatElementInfo{.isSending = false, .isCrystal = isCrystal}, ChatElementStyle::Base);
        }
        // This path bypasses AddEvent, so it has to count for the red dot itself, whether or not
        // the view still exists.
        userProgression.userProgressionData.guild.guildChatRedDotCalculator.CountGuildBossEvent(channelEvent);
        return;
    }
    if (channelEvent.type != ChannelEventType::BuffAdded) {
        return;
    }
    // The type check above is what makes this cast valid.
    const auto* added = static_cast<const BuffAddedGuildEventDto*>(channelEvent.data.get());
    if (added == nullptr || !added->user) {
        return;
    }
    // A buff that the config does not know leaves the visuals null too, so one check covers both
    // gaps.
    const BuffConfig* buff = gameConfig.GetBuff(added->buffId);
    const Item* visuals = buff != nullptr ? MenuSetup::GetItemVisuals(buff->visualId) : nullptr;
    if (visuals == nullptr) {
        return;
    }
    // Copied into the type that AddEvent takes, so a buff line gets the same avatar and profile
    // tap as a basic event.
    const std::optional<SocialPlayerDto> user = SocialPlayerDto{.userId = added->user->userId,
                                                                .displayName = added->user->displayName,
                                                                .avatar = added->user->avatar,
                                                                .level = added->user->level};
    AddEvent(channelEvent, user,
             LocalizationUtil::GetString2("term:guild_chat/buff_activated")
                 .Replace("player", engine::RichText::Escape(user->displayName))
                 .Replace("buff", LocalizationUtil::GetString(visuals->name)),
             "", {});
}

// Picks the wording and the player whose avatar, name and profile the line carries. For a kick,
// promotion or demotion that is the target, while the source user only fills the player
// placeholder. Types without a case get neither a line nor a red dot.
void GuildChat::OnBasicGuildEvent(const ChannelEvent& channelEvent, const BasicGuildEventDto& data) {
    // The lines read markup; the names in them are shown as typed.
    const std::string player = engine::RichText::Escape(PlayerName(data.sourceUser));
    const auto term = [&player](std::string_view key) {
        LocalizationUtil::StringProxy text(key);
        text.Replace("player", player);
        return text;
    };
    switch (channelEvent.type) {
        case ChannelEventType::Create:
            AddEvent(channelEvent, data.sourceUser, term("term:guild_chat/player_created_guild"), "", {});
            break;
        // Both show the content as it stands, but AddEvent sends only Chat to the chat feed;
        // General lands in the activity.
        case ChannelEventType::Chat:
        case ChannelEventType::General:
            AddEvent(channelEvent, data.sourceUser, data.content, "", {});
            break;
        case ChannelEventType::Join:
            AddEvent(channelEvent, data.sourceUser, term("term:guild_chat/player_joined_guild"), "", {});
            break;
        case ChannelEventType::Leave:
            AddEvent(channelEvent, data.sourceUser, term("term:guild_chat/player_left_guild"), "", {});
            break;
        case ChannelEventType::Kick:
            AddEvent(channelEvent, data.targetUser,
                     term("term:guild_chat/player_kicked")
                         .Replace("kicked_player", engine::RichText::Escape(PlayerName(data.targetUser))),
                     "", {});
            break;
        case ChannelEventType::Donation: {
            std::vector<int64_t> removed;
            const int amount = GuildDonationsEventsMerger::MergeEvents(
                userProgression.userProgressionData.guild.guildEvents.channelEvents.channelEvents, channelEvent, data,
                removed);
            // The older lines go before the merged one is added under the newest donation's id and
            // time. After donations of 50 and 30 in one run, the feed holds a single line of 80
            // with the second id.
            if (ChatView* view = activityView.Get()) {
                for (const int64_t id : removed) {
                    view->RemoveEvent(channelEvent.channelId, id);
                }
            }
            AddEvent(
                channelEvent, data.sourceUser, term("term:guild_chat/player_donated_gold").Replace("amount", amount),
                LocalizationUtil::GetString2("term:guild_chat/player_donated_gold_small").Replace("amount", amount),
                {});
            break;
        }
        // For role changes the content holds a role key, not text to show, so it goes through
        // GetRoleDisplayName.
        case ChannelEventType::Promoted:
            AddEvent(channelEvent, data.targetUser,
                     term("term:guild_chat/player_promoted")
                         .Replace("promoted_player", engine::RichText::Escape(PlayerName(data.targetUser)))
                         .Replace("role", GetRoleDisplayName(data.content)),
                     "", {});
            break;
        case ChannelEventType::Demoted:
            AddEvent(channelEvent, data.targetUser,
                     term("term:guild_chat/player_demoted")
                         .Replace("demoted_player", engine::RichText::Escape(PlayerName(data.targetUser)))
                         .Replace("role", GetRoleDisplayName(data.content)),
                     "", {});
            break;
        case ChannelEventType::InactiveLeader:
            AddEvent(channelEvent, data.sourceUser, term("term:guild_chat/inactive_leader"), "", {});
            break;
        default:
            break;
    }
}

// Counts first, so the red dot is right even when the feed's view is gone. The name in info is
// overwritten from the user, so callers can leave it empty.
void GuildChat::AddEvent(const ChannelEvent& channelEvent, const std::optional<SocialPlayerDto>& user,
                         const std::string& content, const std::string& header, ChatElementInfo info) {
    CountForRedDot(channelEvent);
    info.playerName = PlayerName(user);
    std::function<void()> onAvatar;
    if (user) {
        // Captures the menu registry and copies of the user's id and avatar, not this controller,
        // so a tap on an old line does not need the controller to be alive. Without a user the
        // handler stays empty.
        onAvatar = [registry = &menuSystems, userId = user->userId, avatar = user->avatar, me = IsMe(user)] {
            if (PlayerProfileMenu* profile = registry->GetPlayerProfileMenu()) {
                profile->Show(userId, avatar, "guild_chat", me, {}, PlayerProfileMenu::Context::None, std::nullopt);
            }
        };
    }
    const GuildProgressionData& guild = userProgression.userProgressionData.guild;
    // Filed under the chat store's channel id, as the pending line is. The return keeps chat
    // messages out of the activity feed even when the chat view is gone.
    if (channelEvent.type == ChannelEventType::Chat) {
        if (GuildChatView* view = guildChatView.Get()) {
            view->chatView->AddChat(guild.guildChatEvents.channelId, channelEvent.channelEventId,
                                    channelEvent.timestamp, info.playerName, content, GetAvatar(user), IsMe(user),
                                    onAvatar, info);
        }
        return;
    }
    // Each channel numbers its events on its own, and the activity shows the joins and donations that the chat's
    // channel carries beside the guild's own: a line is known by its channel and its number.
    if (ChatView* view = activityView.Get()) {
        const std::string& channelId =
            channelEvent.channelId.empty() ? guild.guildEvents.channelId : channelEvent.channelId;
        view->AddEvent(channelId, channelEvent.channelEventId, channelEvent.type, channelEvent.timestamp, content,
                       header, GetAvatar(user), onAvatar, info);
    }
}

// Without a callback the input opens at once; with one, a false result blocks it.
// StartChatMessageCreation skips this check when called directly.
void GuildChat::OnChatButton() {
    if (!shouldShowKeyboard || shouldShowKeyboard()) {
        StartChatMessageCreation();
    }
}

void GuildChat::StartChatMessageCreation() {
    if (GuildChatView* view = guildChatView.Get()) {
        view->StartChat(GetAvatar(userProgression.guildProgression->GetMySocialUser()));
    }
}

// The pending line comes out on any answer, success or failure. A delivered message gets its
// lasting line only through OnGuildEvent, when the chat store reports it.
void GuildChat::OnSendChatMessage(const std::string& message) {
    // The answer may come before the send returns; the line is then no longer on its way.
    auto answered = std::make_shared<bool>(false);
    // The flag is shared because the answer may also come after this method has returned, when a
    // plain local would be gone.
    const bool sent = userProgression.guildProgression->SendGuildChatMessage(
        message,
        Bind(this, [this, message, answered](std::optional<SendGuildChatMessageResponseDto>, const MaybeError& error) {
            *answered = true;
            GuildChatView* view = guildChatView.Get();
            if (view == nullptr) {
                return;
            }
            view->EnableChatButton(true);
            view->chatView->RemoveEvent(userProgression.userProgressionData.guild.guildChatEvents.channelId, myChatId);
            if (error) {
                // A retry runs the whole send again with the same text, with a new flag and a new
                // pending line.
                ChatSendFailure::Show(menuSystems, *error, Bind(this, [this, message] { OnSendChatMessage(message); }));
            }
        }));
    GuildChatView* view = guildChatView.Get();
    // If the answer came during the send, nothing would later remove a pending line or turn the
    // button back on, so neither step is taken. A send that did not start leaves the feed alone
    // too.
    if (!sent || *answered || view == nullptr) {
        return;
    }
    // Pending lines share one fixed id, so the button stays off until the answer arrives.
    view->EnableChatButton(false);
    // A missing member record gives an empty name and avatar id; the line is still shown.
    const GuildMember* me = userProgression.userProgressionData.guild.GetMyGuildMember();
    const std::string name = me != nullptr ? me->user->displayName : std::string();
    const std::string avatar = me != nullptr ? me->user->avatarId : std::string();
    view->chatView->AddChat(userProgression.userProgressionData.guild.guildChatEvents.channelId, myChatId,
                            TimeManager::ServerTimeUtc(), name, message, universe.GetAvatarEntry(avatar, true), true,
                            {}, ChatElementInfo{.isSending = true, .isCrystal = false, .playerName = name});
}

}  // namespace grix
