/*
 * Turns the events of a guild challenge's channel into lines of a chat view. Show drops the
 * earlier content, prepares the view and registers a listener; an event then reaches OnGuildEvent,
 * which picks a handler by its type and tests the filter. The handlers work out the two teams,
 * compose the texts and pass them to AddUserLine or AddGuildLine. The shown live event and the
 * optional user filter are shared by these steps, so both are stored before Register runs. The
 * listener captures this, so it has to be removed before the object goes.
 */
#include "features/guildchallenge/screens/GuildChallengeActivity.h"

#include "content/catalogue/Universe.h"
#include "content/guilds/FortificationConfig.h"
#include "core/logging/GrixCrashlytics.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/render/text/RichText.h"
#include "engine/scene/Node.h"
#include "features/channels/logic/ChannelEventProgression.h"
#include "features/chat/screens/ChatView.h"
#include "features/guildchallenge/screens/LiveEventProgressionDataExtensions.h"
#include "features/profiles/screens/PlayerProfileMenu.h"
#include "features/quests/screens/QuestObjectiveLocalizationExtension.h"
#include "messages/channels/GuildChannelEvents.h"
#include "progress/UserProgressionData.h"
#include "progress/account/PlayerProfileProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/guild/GuildChallengeProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "services/PlayerProfileService.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

namespace {

constexpr const char* kChannelId = "guildChallenge";
// Spaces out the line ids: the event with id 7 owns 70 to 79. An ended encounter adds at most four
// lines, k from 0 to 3; with ten or more, its ids would run into those of the next event.
constexpr int kLinesPerEvent = 10;

/// The tier the points fell into, when the damage moved them out of their tier.
std::optional<int> GetFortificationTierIndex(const std::optional<FortificationConfig>& config, int points, int damage) {
    if (!config) {
        return std::nullopt;
    }
    // The event carries the points left after the damage, so adding the damage gives the value
    // before it. With 40 points and 25 damage, the tier of 65 is compared with the tier of 40.
    const FortificationTierConfig* before = config->GetTier(points + damage);
    const FortificationTierConfig* after = config->GetTier(points);
    // Tiers are compared by address, not by content. A value without a tier on either side counts
    // as no drop, and so does damage that stays within one tier.
    if (before == nullptr || after == nullptr || before == after) {
        return std::nullopt;
    }
    return after->tierIndex;
}

/// Another player's name, escaped so that it stays text inside the marked-up line, in its guild's colour.
std::string Coloured(const std::string& name, Color color) {
    // Escaping comes first; done after colouring, it would also turn the colour markup into plain
    // text.
    return StringExtension::AddRichTextColor(engine::RichText::Escape(name), color);
}

}  // namespace

// Nothing is registered or drawn until Show. The progression, catalogue and menu objects are kept
// by reference or pointer, so they must outlive the feed.
GuildChallengeActivity::GuildChallengeActivity(UserProgression& progression, const Universe& newUniverse,
                                               ChatView& view, MenuSystems& menus, const MenuSetup& setup,
                                               HeroGearManager* gearManager, std::string group,
                                               std::function<void()> onNewActivity)
    : userProgression(progression),
      universe(newUniverse),
      chatView(&view),
      chatViewNode(&view.GetNode()),
      menuSystems(menus),
      menuSetup(setup),
      heroGearManager(gearManager),
      assetBundleGroup(std::move(group)),
      onNewActivityCallback(std::move(onNewActivity)) {}

// Takes the listener away but leaves the view in place; Destroy is the call that removes the view
// as well.
GuildChallengeActivity::~GuildChallengeActivity() {
    Unregister();
}

// Points into the live event, which stays the owner. Null without a live event or without a
// challenge record, so callers test it first.
GuildChallengeProgressionData* GuildChallengeActivity::Record() const {
    return liveEvent != nullptr ? liveEvent->guildChallenge.get() : nullptr;
}

void GuildChallengeActivity::Show(const std::shared_ptr<LiveEventProgressionData>& newLiveEvent, int maxEvents,
                                  const std::optional<std::string>& userId) {
    // A record replaced by a state fetch listens on channels of its own, so the same event with a new record is shown
    // anew.
    const bool sameLiveEvent =
        liveEvent != nullptr && newLiveEvent != nullptr &&
        !LiveEventProgressionDataExtensions::IsDifferentLiveEventThan(liveEvent.get(), newLiveEvent.get()) &&
        liveEvent->guildChallenge == newLiveEvent->guildChallenge;
    // Leaving here keeps the listener and the lines, where going on would empty the view and have
    // the stored events replayed.
    if (sameLiveEvent && filterUserId == userId) {
        return;
    }
    // Must run while the old filter is still stored: Clear compares its arguments with the
    // members, and here they are the members themselves, so the test passes whenever a live event
    // is shown.
    ClearCurrent();
    filterUserId = userId;
    if (chatView) {
        chatView->Init(maxEvents, heroGearManager, &userProgression.userProgressionData, assetBundleGroup);
    }
    liveEvent = newLiveEvent;
    // Registering brings back the stored events, so the view, the filter and the live event have
    // to be in place by now.
    Register();
}

void GuildChallengeActivity::Register() {
    // Leaves at most one listener for this object, also when the previous content had none to
    // clear.
    Unregister();
    const GuildChallengeProgressionData* record = Record();
    if (record == nullptr || record->longPollingChannelData == nullptr) {
        return;
    }
    // The id is copied because the record may be replaced later, while Unregister still has to
    // name the channel that was joined.
    registeredChannelId = record->longPollingChannelData->channelId;
    userProgression.channelEventProgression->AddListener(
        registeredChannelId, {this, [this](const ChannelEvent& channelEvent) { OnGuildEvent(channelEvent); }}, true);
}

// May be called repeatedly: an empty channel id marks that nothing is registered, and the id is
// emptied at the end.
void GuildChallengeActivity::Unregister() {
    // A feed that outlives the channels, as an open slide-up does when the game quits, has no listener left.
    if (!registeredChannelId.empty() && userProgression.channelEventProgression) {
        userProgression.channelEventProgression->Remove(registeredChannelId, this);
    }
    registeredChannelId.clear();
}

void GuildChallengeActivity::Clear(const std::shared_ptr<LiveEventProgressionData>& clearedLiveEvent,
                                   const std::optional<std::string>& userId) {
    // Compares live event ids, not records, so an opener still holding an event object from before
    // a state fetch can clear its content. The filter must match too: a feed without a filter is
    // not cleared by a call that names a user.
    if (liveEvent == nullptr || clearedLiveEvent == nullptr ||
        liveEvent->liveEventId != clearedLiveEvent->liveEventId || filterUserId != userId) {
        return;
    }
    Unregister();
    // ClearCurrent passes this very member by reference, so the parameters must not be read from
    // here on.
    liveEvent = nullptr;
    filterUserId.reset();
    if (chatView) {
        chatView->ClearEvents();
    }
}

// Unlike Clear, this compares nothing and destroys the whole node, which is held by its own
// reference and so can go even if the view was removed from it before.
void GuildChallengeActivity::Destroy() {
    GrixLogger::AddBreadcrumb(LogTopic::GuildChallenge_Activity, "Destroy");
    Unregister();
    liveEvent = nullptr;
    filterUserId.reset();
    if (chatViewNode) {
        chatViewNode->Destroy();
    }
}

void GuildChallengeActivity::OnGuildEvent(const ChannelEvent& channelEvent) {
    // The channel's parser makes the record of each event's type.
    bool handled = false;
    if (channelEvent.type == ChannelEventType::ChallengeEncounterStarted) {
        // The cast is unchecked and rests on the type test above it. The filter looks at the
        // defending side: in a feed limited to one contestant, the duels which that contestant
        // fights as the attacker are left out.
        if (const auto* data = static_cast<const ChallengeEncounterStartedGuildEventDto*>(channelEvent.data.get());
            data != nullptr && (!filterUserId || data->enemyUserId == *filterUserId)) {
            OnEncounterStarted(channelEvent, *data);
            handled = true;
        }
    } else if (channelEvent.type == ChannelEventType::ChallengeEncounterCompleted) {
        if (const auto* data = static_cast<const ChallengeEncounterEndedGuildEventDto*>(channelEvent.data.get());
            data != nullptr && (!filterUserId || data->enemyUserId == *filterUserId)) {
            OnEncounterEnded(channelEvent, *data);
            handled = true;
        }
    }
    // Stored events come again at each registration, so those already seen must not be announced
    // as new activity. The flag tells that type and filter matched, not that a line was added.
    if (handled && onNewActivityCallback &&
        !userProgression.userProgressionData.guild.guildChatEvents.IsSeenEvent(channelEvent.channelEventId)) {
        onNewActivityCallback();
    }
}

void GuildChallengeActivity::OnEncounterStarted(const ChannelEvent& channelEvent,
                                                const ChallengeEncounterStartedGuildEventDto& data) {
    GuildChallengeProgressionData* record = Record();
    if (record == nullptr || !data.user) {
        return;
    }
    // The started event names the attacker, whose guild is then the attacking one.
    GuildChallengeTeamData& attackers = record->GetTeam(data.user->userId);
    // GetTeam hands out a reference to one of the record's two teams, so comparing addresses tells
    // which one it is, and the other must be the defending team.
    GuildChallengeTeamData& defenders = &attackers == &record->ownTeam ? record->opponentTeam : record->ownTeam;
    StringReplaceParameters parameters;
    parameters.AddParameter("attacker", Coloured(data.user->displayName, GuildColor(attackers)));
    // Indices start at 0 while the text counts from 1: index 0 is shown as line-up 1.
    parameters.AddParameter("lineUp", data.encounterIndex + 1);
    std::string term;
    // A filtered feed already belongs to one contestant, so its text gets no defender.
    if (filterUserId) {
        term = "term:guild_challenge/activity_message_encounter_stated_unknown_target";
    } else {
        term = "term:guild_challenge/activity_message_encounter_stated_known_target";
        parameters.AddParameter("defender", Coloured(LookedUpName(data.enemyUserId), GuildColor(defenders)));
    }
    AddUserLine(channelEvent, 0, *data.user, LocalizationUtil::GetString(term, parameters), ChatElementStyle::Base);
}

// Adds one to four lines in a fixed order: offensive tier, defensive tier, result of the duel,
// wipe. k rises only when a line is written, so the ids of one event stay distinct and without
// gaps.
void GuildChallengeActivity::OnEncounterEnded(const ChannelEvent& channelEvent,
                                              const ChallengeEncounterEndedGuildEventDto& data) {
    if (liveEvent == nullptr) {
        GrixLogger::LogError("LiveEvent is null");
        return;
    }
    GuildChallengeProgressionData* record = Record();
    if (record == nullptr || !data.user) {
        return;
    }
    // The teams are found from the defender here, whereas the started event finds them from the
    // attacker.
    GuildChallengeTeamData& defenders = record->GetTeam(data.enemyUserId);
    GuildChallengeTeamData& attackers = &defenders == &record->ownTeam ? record->opponentTeam : record->ownTeam;
    const Color attackerColor = GuildColor(attackers);
    const Color defenderColor = GuildColor(defenders);
    const SocialPlayerDto& attacker = *data.user;
    int k = 0;

    // A duel can wear down both sides: the attackers' offensive value, checked here, and the
    // defenders' defensive value, checked next. Each is measured against its own team's tiers.
    if (const std::optional<int> tier = GetFortificationTierIndex(
            attackers.offensiveFortificationConfig, data.offensiveFortification, data.offensiveFortificationDamage)) {
        StringReplaceParameters parameters;
        parameters.AddParameter("tier", *tier);
        parameters.AddParameter("defender", Coloured(LookedUpName(attacker.userId), attackerColor));
        AddUserLine(
            channelEvent, k++, attacker,
            LocalizationUtil::GetString("term:guild_challenge/activity_message_offensive_tier_dropped_by", parameters),
            ChatElementStyle::DownArrow);
    }
    if (const std::optional<int> tier = GetFortificationTierIndex(
            defenders.defensiveFortificationConfig, data.defensiveFortification, data.defensiveFortificationDamage)) {
        StringReplaceParameters parameters;
        parameters.AddParameter("tier", *tier);
        parameters.AddParameter("guild", Coloured(defenders.displayName, defenderColor));
        AddGuildLine(
            channelEvent, k++, defenders,
            LocalizationUtil::GetString("term:guild_challenge/activity_message_defensive_tier_dropped_by", parameters),
            ChatElementStyle::DownArrow);
    }

    // 0 and below count as defeated; a line-up left with 1 is merely reduced.
    const bool defeated = data.currentHP < 1;
    // The mark is seen from the player's guild: a fallen line-up of its own gets the cross, one of
    // the other guild the checkmark. The wipe line uses the same mark.
    const ChatElementStyle defeatStyle = defenders.isOwnTeam ? ChatElementStyle::Cross : ChatElementStyle::Checkmark;
    StringReplaceParameters parameters;
    parameters.AddParameter("lineUp", data.encounterIndex + 1);
    std::string term;
    if (filterUserId) {
        parameters.AddParameter("attacker", Coloured(attacker.displayName, attackerColor));
        term = defeated ? "term:guild_challenge/activity_message_lineup_defeated"
                        : "term:guild_challenge/activity_message_lineup_reduced";
    } else {
        const std::string attackerName = defeated ? LookedUpName(attacker.userId) : attacker.displayName;
        parameters.AddParameter("attacker", Coloured(attackerName, attackerColor));
        parameters.AddParameter("defender", Coloured(LookedUpName(data.enemyUserId), defenderColor));
        term = defeated ? "term:guild_challenge/activity_message_lineup_defeated_by"
                        : "term:guild_challenge/activity_message_lineup_reduced_by";
    }
    // A defeat is told without a number, so the damage is passed just for the reduced texts.
    if (!defeated) {
        parameters.AddParameter("dmg", data.damage);
    }
    AddUserLine(channelEvent, k++, attacker, LocalizationUtil::GetString(term, parameters),
                defeated ? defeatStyle : ChatElementStyle::Base);

    if (data.wipe) {
        StringReplaceParameters wipeParameters;
        wipeParameters.AddParameter("guild", Coloured(defenders.displayName, defenderColor));
        AddGuildLine(channelEvent, k++, defenders,
                     LocalizationUtil::GetString("term:guild_challenge/activity_message_wipe_out", wipeParameters),
                     defeatStyle);
    }
}

// The view and its node are tested separately because either can be gone without the other. A
// missing one is reported and the line dropped, so callers simply return.
bool GuildChallengeActivity::CanAddLine() const {
    if (!chatViewNode) {
        GrixCrashlytics::TrackError("Null reference, GuildChallengeActivity.chatView.sceneNode",
                                    "AddEvent chatView.sceneNode is null. Not showing event.");
        return false;
    }
    if (!chatView) {
        GrixCrashlytics::TrackError("Null reference, GuildChallengeActivity.chatView",
                                    "AddEvent chatView is null. Not showing event.");
        return false;
    }
    return true;
}

void GuildChallengeActivity::AddUserLine(const ChannelEvent& channelEvent, int k, const SocialPlayerDto& user,
                                         const std::string& text, ChatElementStyle style) {
    if (!CanAddLine()) {
        return;
    }
    const bool me = IsMe(user.userId);
    const AvatarEntry* avatar = universe.GetAvatarEntry(user.avatar, me);
    MenuSystems* menus = &menuSystems;
    // The tap may come long after the event is gone, so the ids are copied and neither the feed
    // nor the event is captured. The menu systems are held by pointer and must outlive the line.
    std::function<void()> openProfile = [menus, userId = user.userId, avatarId = user.avatar, me] {
        if (PlayerProfileMenu* profile = menus->GetPlayerProfileMenu()) {
            profile->Show(userId, avatarId, "guild_challenge_activity", me, {}, PlayerProfileMenu::Context::None,
                          std::nullopt);
        }
    };
    // The id puts k behind the event id: event 12 with k 2 becomes 122.
    chatView->AddEvent(kChannelId, channelEvent.channelEventId * kLinesPerEvent + k, channelEvent.type,
                       channelEvent.timestamp, text, {}, avatar, std::move(openProfile),
                       {.isSending = false, .isCrystal = false, .playerName = user.displayName}, style);
}

// The guild stands as the speaker, with its icon and name, and a tap on the line does nothing.
void GuildChallengeActivity::AddGuildLine(const ChannelEvent& channelEvent, int k, const GuildChallengeTeamData& team,
                                          const std::string& text, ChatElementStyle style) {
    if (!CanAddLine()) {
        return;
    }
    const AvatarEntry& icon = menuSetup.GetGuildIcon(team.icon);
    chatView->AddEvent(
        kChannelId, channelEvent.channelEventId * kLinesPerEvent + k, channelEvent.type, channelEvent.timestamp, text,
        {}, &icon, [] {}, {.isSending = false, .isCrystal = false, .playerName = team.displayName}, style);
}

// Without a profile service nobody is taken for the local player.
bool GuildChallengeActivity::IsMe(const std::string& userId) const {
    PlayerProfileService* profiles = userProgression.gameServices.playerProfileService.get();
    return profiles != nullptr && profiles->GetMySocialUser().userId == userId;
}

// Reads the stored player profiles, since an event brings only the id of the defender.
std::string GuildChallengeActivity::LookedUpName(const std::string& userId) const {
    return userProgression.userProgressionData.playerProfiles.GetDisplayName(userId);
}

Color GuildChallengeActivity::GuildColor(const GuildChallengeTeamData& team) const {
    return team.isOwnTeam ? menuSetup.guildChallengeMenuSetup.ownGuildColor
                          : menuSetup.guildChallengeMenuSetup.opponentGuildColor;
}

}  // namespace grix
