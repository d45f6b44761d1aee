/*
 * Keeps the player's guild snapshot current from two sources: whole states fetched from the server
 * and single events arriving on the guild channels. Each event passes a per-channel counter kept
 * in the snapshot, so it takes effect once and in order. A fetched state is put in place first,
 * and the stored events are then replayed over it to bring in whatever it does not yet count.
 * Update runs the channel polling and notices when the guild id has changed, while
 * RefreshGuildStateIfNeeded allows one full request at a time and waits longer after each failure.
 * Leaving, by a kick event or by the server's refusal, clears stores, poller numbers and snapshot
 * together.
 */
#include "features/guild/logic/GuildProgression.h"

#include <utility>

#include "base/Bind.h"
#include "base/Numbers.h"
#include "content/GameConfig.h"
#include "core/logging/GrixLogger.h"
#include "core/time/DateTimeExtension.h"
#include "core/time/TimeManager.h"
#include "features/achievements/logic/AchievementsProgression.h"
#include "features/channels/logic/ChannelEventProgression.h"
#include "features/channels/logic/ChannelPoller.h"
#include "features/guild/logic/GuildDonationProgression.h"
#include "features/guild/logic/GuildProgressionParser.h"
#include "features/guild/logic/IGuildSynchronizer.h"
#include "features/guildboss/logic/GuildBossProgression.h"
#include "features/guildchallenge/logic/GuildChallengeProgression.h"
#include "messages/channels/ChannelEventDto.h"
#include "messages/channels/GuildChannelEvents.h"
#include "messages/responses/GuildResponses.h"
#include "progress/UserProgressionData.h"
#include "progress/buffs/BuffsProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guild/GuildProgressionDataParser.h"
#include "progress/guild/GuildState.h"
#include "progression/UserProgression.h"
#include "sdk/IClientAPI.h"
#include "services/GameServices.h"
#include "services/PlayerProfileService.h"
#include "services/events/GameEventService.h"
#include "services/sync/GameStateSynchronizer.h"

namespace grix {

namespace {

// Compared with the player's own contributionAmount after a donation event: 499 reports nothing,
// 500 reports the achievement.
constexpr int kGuildHelpAchievementContribution = 500;
constexpr double kAchievementDone = 100;

/// A store of the record, for holders that take a shared one: the record outlives them all.
std::shared_ptr<ChannelEventsProgressionData> Unowned(ChannelEventsProgressionData& store) {
    // Aliasing an empty shared_ptr gives a pointer with no control block, so dropping the last
    // copy deletes nothing. An ordinary shared_ptr built from &store would try to delete a member
    // of the progress record.
    return std::shared_ptr<ChannelEventsProgressionData>(std::shared_ptr<void>(), &store);
}

}  // namespace

// userProgression must already hold its channelEventProgression, as the body dereferences it. In
// the body, guildSynchronizer names the parameter, which has been moved from; the live pointer is
// the member of the same name.
GuildProgression::GuildProgression(UserProgressionData& userProgressionData, UserProgression& userProgression,
                                   GameServices& gameServices, const GameConfig& gameConfig, const Settings& settings,
                                   LogAutoUploadManager& /*logAutoUploadManager*/,
                                   std::unique_ptr<IGuildSynchronizer> guildSynchronizer)
    : guildDonationProgression(std::make_unique<GuildDonationProgression>(userProgression, gameConfig)),
      guildSynchronizer(std::move(guildSynchronizer)),
      userProgressionData(userProgressionData),
      userProgression(userProgression),
      gameServices(gameServices),
      gameEventService(gameServices.gameEventService),
      playerEventService(gameServices.playerEventService),
      gameConfig(gameConfig),
      settings(settings) {
    GuildProgressionData& guild = userProgressionData.guild;
    ChannelEventProgression& channels = *userProgression.channelEventProgression;
    channels.AddChannel(Unowned(guild.guildEvents));
    guild.guildEvents.channelEvents.RegisterOnChannelEventDelegate(this, &GuildProgression::OnGuildEvent, false);
    guild.guildEvents.channelEvents.onAllChannelEventsProcessed.Subscribe(
        this, &GuildProgression::OnAllChannelEventsProcessed);
    channels.AddChannel(Unowned(guild.guildChatEvents));
    guild.guildChatEvents.channelEvents.RegisterOnChannelEventDelegate(this, &GuildProgression::OnGuildChatEvent,
                                                                       false);
    guild.guildChatEvents.channelEvents.onAllChannelEventsProcessed.Subscribe(
        this, &GuildProgression::OnAllChannelEventsProcessed);
    channels.AddChannel(Unowned(guild.guildChallengeChatEvents));
    guild.guildChallengeChatEvents.channelEvents.RegisterOnChannelEventDelegate(
        this, &GuildProgression::OnGuildChallengeChatEvent, false);
    guild.guildChallengeChatEvents.channelEvents.onAllChannelEventsProcessed.Subscribe(
        this, &GuildProgression::OnAllChannelEventsProcessed);
}

// Defined here and not in the header, because the unique_ptr members point to types that the
// header only forward-declares, and deleting them needs the full definitions.
GuildProgression::~GuildProgression() = default;

// Keeping in step

void GuildProgression::Update() {
    // Comes before the channels are enabled, so that a changed guild has its sequence numbers back
    // at 0 before this frame's polling is set up.
    LetGoOfAnotherGuildsChannels();
    const bool inGuild = userProgressionData.guild.IsInGuild();
    for (const std::string_view channelId : {GuildState::guildChannel, GuildState::guildChatChannel,
                                             GuildState::guildBossChannel, GuildState::guildChallengeChatChannel}) {
        UpdateChannel(channelId, inGuild);
    }
}

void GuildProgression::UpdateChannel(std::string_view channelId, bool enabled) {
    userProgression.channelPoller->SetChannelEnabled(std::string(channelId), enabled);
}

// Compares the guild the channels were last set up for with the present one. From unset to "A"
// only records "A"; from unset to "" also removes stored challenge events; from "" to "A" only
// records; from "A" to "B" or to "" resets the channels and challenges and saves.
void GuildProgression::LetGoOfAnotherGuildsChannels() {
    const std::string& guildId = userProgressionData.guild.guildId;
    // An unset optional equals no string, not even an empty one, so the first call gets past this
    // test even for a player in no guild.
    if (channelsGuildId == guildId) {
        return;
    }
    // The new id is recorded before any branch returns, so each change is handled once and later
    // frames stop at the comparison above.
    const std::optional<std::string> previous = std::exchange(channelsGuildId, guildId);
    if (!previous) {
        // A player in no guild holds no guild's challenges: a save may still have those of a guild that only the
        // back end's full state said it had left.
        if (guildId.empty()) {
            userProgression.guildChallengeProgression->RemoveGuildChallengeEvents();
        }
        return;
    }
    // A join or a founding starts the guild's channels afresh by itself.
    if (previous->empty()) {
        return;
    }
    // The back end's full state names another guild, or none: the player left, was kicked or joined elsewhere. The
    // channels that a member polls by their plain names would be asked from the old guild's numbers, which the new
    // guild's chat may not reach for a long time, and the old guild's challenges name channels that the back end now
    // refuses, which would refuse the whole poll: the user's channel and the new guild's with it.
    ResetGuildEvents(false);
    // This is the challenge progression's own LeaveGuild, not the one of this class: the guild id
    // and snapshot stay as the server gave them, and onLeaveGuild is not raised. The reset above
    // was told not to save, so the one save below covers both changes.
    userProgression.guildChallengeProgression->LeaveGuild();
    userProgressionData.SaveNow(true);
}

void GuildProgression::OnGuildEvent(const ChannelEvent& channelEvent) {
    ApplyGuildEventToGuildState(channelEvent);
}

void GuildProgression::OnGuildChatEvent(const ChannelEvent& channelEvent) {
    ApplyGuildChatEventToGuildState(channelEvent);
}

void GuildProgression::OnGuildChallengeChatEvent(const ChannelEvent& channelEvent) {
    ApplyGuildChallengeChatEventToGuildState(channelEvent);
}

void GuildProgression::OnAllChannelEventsProcessed() {
    // Applying an event does not itself notify listeners, except when the player is kicked. This
    // handler, shared by the three channels subscribed in the constructor, does it after the
    // events have been processed.
    InvokeRefreshGuildState();
}

void GuildProgression::ApplyGuildEventToGuildState(const ChannelEvent& channelEvent) {
    // Without a snapshot there is no counter to compare with, so the event has no effect now.
    // ApplyGuildEventsToGuildState offers the stored events again once a snapshot exists.
    if (GuildState* guildState = userProgressionData.guild.GetGuildState()) {
        ApplyInChannelOrder(guildState->guildChannelData, channelEvent, "Applied guild event {} of type: {}",
                            "Too new guild event {} expected {}");
    }
}

void GuildProgression::ApplyGuildChatEventToGuildState(const ChannelEvent& channelEvent) {
    if (GuildState* guildState = userProgressionData.guild.GetGuildState()) {
        // Each channel has its own counter in the snapshot, so a gap in the chat does not hold up
        // the guild events or the challenge chat.
        ApplyInChannelOrder(guildState->guildChatChannelData, channelEvent, "Applied guild chat event {} of type: {}",
                            "Too new guild chat event {} expected {}");
    }
}

void GuildProgression::ApplyGuildChallengeChatEventToGuildState(const ChannelEvent& channelEvent) {
    if (GuildState* guildState = userProgressionData.guild.GetGuildState()) {
        ApplyInChannelOrder(guildState->guildChallengeChatChannelData, channelEvent,
                            "Applied guild challenge chat event {} of type: {}",
                            "Too new guild challenge chat event {} expected {}");
    }
}

// With lastEventId at 7, event 8 is applied and moves the counter to 8, event 9 is logged as too
// new with 8 expected, and event 7 or lower is passed over silently.
void GuildProgression::ApplyInChannelOrder(LongPollingChannelData& channelData, const ChannelEvent& channelEvent,
                                           AppliedLogFormat appliedLog, TooNewLogFormat tooNewLog) {
    if (!userProgressionData.guild.IsInGuild()) {
        return;
    }
    const int64_t last = channelData.lastEventId;
    const int64_t id = channelEvent.channelEventId;
    if (id > last + 1) {
        // The counter stays where it is, so the event can still take effect when it is offered
        // again after the missing ones.
        GrixLogger::LogDebug(tooNewLog, id, last + 1);
        return;
    }
    // A replay offers all the stored events, including those already applied. Without this test a
    // donation, for one, would be added to its donor again.
    if (id <= last) {
        return;
    }
    // A kick of the player leaves the guild, which drops the snapshot with its counters and clears the stores,
    // one of which may hold this very event: the counter moves first and the log keeps its own copy of the type.
    channelData.lastEventId = id;
    const std::string typeName = EnumName(channelEvent.type);
    // The result is not looked at: an event of no effect or with an unusable payload has still
    // moved the counter, so it cannot block the ones behind it.
    ApplyAGuildEventToGuildState(channelEvent);
    GrixLogger::LogDebug(appliedLog, id, typeName);
}

// Types with a payload record of their own are handled first, then types without effect are turned
// away, and the rest share the basic record. The payload is cast by type with no runtime check, so
// a new type with its own record has to be handled before the basic cast. True means that the type
// was handled, not that something changed: a Leave without a source also gives true.
bool GuildProgression::ApplyAGuildEventToGuildState(const ChannelEvent& channelEvent) {
    GuildState* guildState = userProgressionData.guild.GetGuildState();
    if (guildState == nullptr) {
        return false;
    }
    const DateTime activityOn = channelEvent.GetActivityOn();
    // Writes through guildState, so it must not be called once LeaveGuild has dropped the
    // snapshot.
    const auto updateActivity = [&](const std::optional<SocialPlayerDto>& user) {
        if (user) {
            GuildProgressionDataParser::UpdateMemberActivity(&*user, *guildState, activityOn);
        }
    };

    if (channelEvent.type == ChannelEventType::BuffAdded) {
        const auto* data = static_cast<const BuffAddedGuildEventDto*>(channelEvent.data.get());
        // The id is checked against the game config before GetOrAddBuff, so an unknown buff leaves
        // no entry behind.
        if (data == nullptr || data->buffId.empty() || gameConfig.GetBuff(data->buffId) == nullptr) {
            return false;
        }
        const std::optional<DateTime> start = StringExtension::ToDateTimeUtcFromUnixMs(data->start);
        const std::optional<DateTime> end = StringExtension::ToDateTimeUtcFromUnixMs(data->end);
        // Both times must convert before the buff is touched; otherwise it could end up with a new
        // start and an old end.
        if (!start || !end) {
            return false;
        }
        BuffProgressionData& buff = guildState->buffs->GetOrAddBuff(data->buffId);
        // The event's time slot and remaining uses replace the old ones; they are not added to
        // them.
        buff.availableTime = TimeSlot{.start = *start, .end = *end};
        buff.numUsagesLeft = data->numUsagesLeft;
        if (data->user) {
            updateActivity(data->user);
            // The buff holds for the guild even when its giver is not in the member list; only the
            // contribution is then left out.
            if (GuildMember* member = guildState->GetGuildMember(data->user->userId)) {
                member->AddBuffContribution(data->buffId);
            }
        }
        return true;
    }
    if (channelEvent.type == ChannelEventType::GuildMemberOptedGuildChallenge) {
        const auto* data = static_cast<const GuildMemberOptedGuildChallengeEventDto*>(channelEvent.data.get());
        if (data == nullptr || !data->user) {
            return false;
        }
        if (GuildMember* member = guildState->GetGuildMember(data->user->userId)) {
            member->guildChallengeOptIn = data->optedIn;
            member->guildChallengeEligible = data->eligible;
        }
        return true;
    }

    // The parser gives every other type that has an effect the basic record.
    switch (channelEvent.type) {
        // These types change nothing here and have to leave before the cast below, since the basic
        // record is promised only for types that have an effect.
        case ChannelEventType::Create:
        case ChannelEventType::General:
        case ChannelEventType::InactiveLeader:
        case ChannelEventType::EncounterStarted:
        case ChannelEventType::EncounterCompleted:
        case ChannelEventType::EncounterKilled:
        case ChannelEventType::ChallengeEncounterStarted:
        case ChannelEventType::ChallengeEncounterCompleted:
        case ChannelEventType::ChallengeDefensiveLineupUpdated:
        case ChannelEventType::ChallengeStarted:
        case ChannelEventType::ChallengeEnded:
        case ChannelEventType::Unknown:
            return false;
        default:
            break;
    }
    const auto* data = static_cast<const BasicGuildEventDto*>(channelEvent.data.get());
    if (data == nullptr) {
        return false;
    }
    const std::optional<SocialPlayerDto>& source = data->sourceUser;
    const std::optional<SocialPlayerDto>& target = data->targetUser;
    switch (channelEvent.type) {
        case ChannelEventType::Chat:
        case ChannelEventType::BossDamaged:
        case ChannelEventType::BossKilled:
            updateActivity(source);
            return true;
        case ChannelEventType::Join:
            if (source) {
                // A level below 1 is raised to 1, while 12 stays 12. The activity time is the
                // event's own, so a join replayed later does not look like fresh activity.
                guildState->AddGuildMember(source->userId, source->displayName, source->avatar,
                                           std::max(source->level, 1), GuildMemberRole::Member, 0, false, activityOn,
                                           std::nullopt, true, true, {});
            }
            return true;
        case ChannelEventType::Leave:
            if (source) {
                guildState->RemoveGuildMember(source->userId);
            }
            return true;
        case ChannelEventType::Kick: {
            // A target who is not in the member list ends the case here, without counting as
            // activity of the one who kicked.
            if (!target || guildState->GetGuildMember(target->userId) == nullptr) {
                return true;
            }
            // Worked out before the removal, because afterwards the player's own member record can
            // no longer be relied on to compare ids.
            const GuildMember* me = guildState->GetMyGuildMember();
            const bool kickedMe = me != nullptr && me->user != nullptr && me->user->userId == target->userId;
            guildState->RemoveGuildMember(target->userId);
            if (kickedMe) {
                // From here on guildState and possibly the event's payload are gone, hence the
                // return before the activity update. LeaveGuild raises onLeaveGuild only, so the
                // refresh event is raised separately.
                LeaveGuild();
                InvokeRefreshGuildState();
                return true;
            }
            updateActivity(source);
            return true;
        }
        case ChannelEventType::Donation: {
            const std::optional<int> amount = TryParse<int>(data->content);
            // Content that is not a whole number drops the donation, and the donor's activity is
            // not updated either.
            if (!source || !amount) {
                return true;
            }
            updateActivity(source);
            const GuildMember* donor = guildState->AddDonation(source->userId, *amount);
            const GuildMember* me = guildState->GetMyGuildMember();
            // donor and me point into the same snapshot, so equal pointers mean the player's own
            // donation. The test is on the total, so each further donation above the threshold
            // reports the achievement again.
            if (donor != nullptr && donor == me && donor->contributionAmount >= kGuildHelpAchievementContribution) {
                userProgression.achievementsProgression->ReportAchievement("guild.help", kAchievementDone, true);
            }
            return true;
        }
        case ChannelEventType::Promoted:
        case ChannelEventType::Demoted:
            if (target) {
                // The content carries the new role itself, which is why promotions and demotions
                // need no separate handling.
                guildState->SetGuildMemberRole(target->userId, GuildProgressionParser::GetMemberRole(data->content));
            }
            updateActivity(source);
            return true;
        case ChannelEventType::RefreshGuildState:
            // Only marks the wish; the request starts with a later RefreshGuildStateIfNeeded. If
            // one is already under way, the mark outlasts it and a second refresh follows.
            needsRefresh = true;
            return true;
        case ChannelEventType::BulletinChanged:
            // Without a source the change names nobody to show; it is passed over.
            if (source) {
                guildState->bulletin = GuildProgressionDataParser::ParseGuildBulletin(
                    source->userId, source->displayName, source->avatar, data->content);
            }
            return true;
        default:
            return false;
    }
}

// Run after a fresh snapshot is in place. Events it already counts fall out by their ids, and
// newer ones are applied on top, channel by channel.
void GuildProgression::ApplyGuildEventsToGuildState() {
    GuildProgressionData& guild = userProgressionData.guild;
    if (guild.GetGuildState() != nullptr) {
        for (ChannelEventsProgressionData* store :
             {&guild.guildEvents, &guild.guildChatEvents, &guild.guildChallengeChatEvents}) {
            // A copy: an event may leave the guild, which clears the stores.
            const std::vector<ChannelEvent> events = store->channelEvents.channelEvents;
            for (const ChannelEvent& channelEvent : events) {
                // The store's address picks the channel, and with it the counter that the event is
                // measured against.
                if (store == &guild.guildEvents) {
                    ApplyGuildEventToGuildState(channelEvent);
                } else if (store == &guild.guildChatEvents) {
                    ApplyGuildChatEventToGuildState(channelEvent);
                } else {
                    ApplyGuildChallengeChatEventToGuildState(channelEvent);
                }
            }
        }
        InvokeRefreshGuildState();
    }
    // Runs even without a snapshot, unlike the loop above. The boss channel's events are handled
    // by that class and not in the loop.
    userProgression.guildBossProgression->ApplyGuildBossEventsToGuildState();
}

bool GuildProgression::NeedsRefresh() const {
    // An explicit wish counts even outside a guild, whereas a changed guild id counts only inside
    // one.
    return needsRefresh || (userProgressionData.guild.IsInGuild() && userProgressionData.guild.guildIdChanged);
}

bool GuildProgression::RefreshGuildStateIfNeeded() {
    if (waitingForGuildState || !NeedsRefresh()) {
        return false;
    }
    // Applies to explicit wishes too: SetRefreshNeeded does not shorten the wait after a failure.
    if (retryNotBefore && TimeManager::CurrentClientTimeUtc() < *retryNotBefore) {
        return false;
    }
    // Cleared before the request goes out, so a wish raised while waiting is kept for the next
    // round.
    needsRefresh = false;
    GuildProgressionData& guild = userProgressionData.guild;
    // With no guild there is nothing to ask for: listeners are told, and the result is true
    // although no request was sent.
    if (!guild.IsInGuild()) {
        InvokeRefreshGuildState();
        return true;
    }
    // Kept in a local and captured by the callback, so that a failed request can put the flag
    // back.
    const bool guildIdChanged = guild.guildIdChanged;
    guild.guildIdChanged = false;
    // Set before the call, so that an answer delivered during the call itself could not be
    // overwritten and leave the flag stuck at true.
    waitingForGuildState = true;
    // The state counts the guild boss bombs sent before it is asked for.
    const int64_t bombs = guild.guildBoss.GetBombsSent();
    gameEventService.GetGuildState(
        guild.guildId,
        Bind(this, [this, guildIdChanged, bombs](std::optional<GetGuildStateResponseDto> answer, MaybeError error) {
            waitingForGuildState = false;
            if (!error && answer) {
                retryWait = kFirstRetryWait;
                retryNotBefore.reset();
                // The snapshot has to come first, because the replay measures the stored events
                // against its counters.
                SetGuildState(*answer, true, bombs);
                ApplyGuildEventsToGuildState();
            } else if (error && error->ErrorCode() == GuildErrors::notGuildMember) {
                // Not being a member is a final answer and not a failure to retry, so the wait is
                // reset and the player leaves on this device.
                retryWait = kFirstRetryWait;
                retryNotBefore.reset();
                LeaveGuild();
            } else {
                // Refused for another reason (offline, a server fault): asked for again, later each time.
                needsRefresh = true;
                // Or-ed in and not assigned, so that a change of guild marked while the request
                // was out is not wiped by an older false.
                userProgressionData.guild.guildIdChanged |= guildIdChanged;
                // The wait is used before it is doubled: successive failures wait 2, 4, 8, 16, 32
                // and then 60 seconds, as 64 is cut to the limit.
                retryNotBefore = TimeManager::CurrentClientTimeUtc() + retryWait;
                retryWait = std::min(retryWait + retryWait, kLongestRetryWait);
            }
            InvokeRefreshGuildState();
        }));
    return true;
}

void GuildProgression::SetGuildState(const GetGuildStateResponseDto& guildStateResponse, bool save,
                                     std::optional<int64_t> bombsSentBefore) {
    GuildProgressionData& guild = userProgressionData.guild;
    if (guildStateResponse.guild) {
        // When this id differs from the guild the channels belong to, the next Update notices and
        // deals with the old channels.
        guild.guildId = guildStateResponse.guild->guildId;
    }
    // An existing snapshot is updated in place, so holders of the shared pointer keep seeing the
    // current one.
    if (guild.guildState == nullptr) {
        guild.guildState = std::make_shared<GuildState>(userProgressionData, &gameConfig);
    }
    if (guildStateResponse.guild) {
        // An answer without an events state is applied with a default one. Without a guild, the id
        // and the guild part of the snapshot stay as they were.
        ApplyGuildState(*guild.guildState, *guildStateResponse.guild,
                        guildStateResponse.guildEventsState.value_or(GuildEventsStateDto()), gameConfig,
                        userProgressionData, gameServices.GetLoginUser().userId);
    }
    // The pointer leads into the response, so it is good only for the length of this call; null
    // stands for an absent hero state.
    ApplyHeroGuildState(guildStateResponse.heroGuildState ? &*guildStateResponse.heroGuildState : nullptr,
                        bombsSentBefore);
    userProgressionData.SaveNow(save);
}

void GuildProgression::ApplyHeroGuildState(const HeroGuildStateDto* heroGuildState,
                                           std::optional<int64_t> bombsSentBefore) {
    GameStateSynchronizer::ApplyHeroGuildState(userProgressionData, heroGuildState, bombsSentBefore);
}

void GuildProgression::RefreshHeroGuildState() {
    if (!userProgressionData.guild.IsInGuild()) {
        InvokeRefreshGuildState();
        return;
    }
    // Read before the request, since bombs sent while the answer is on its way are not counted in
    // it.
    const int64_t bombsSentBefore = userProgressionData.guild.guildBoss.GetBombsSent();
    gameEventService.GetHeroGuildState(
        Bind(this, [this, bombsSentBefore](std::optional<GetHeroGuildStateResponseDto> answer, MaybeError error) {
            // A failed request changes nothing and is not repeated from here, unlike the full
            // refresh; listeners are notified either way.
            if (!error && answer) {
                ApplyHeroGuildState(answer->heroGuildState ? &*answer->heroGuildState : nullptr, bombsSentBefore);
            }
            InvokeRefreshGuildState();
        }));
}

// Tells the server nothing. Everything is cleared first, then saved once, and onLeaveGuild comes
// last, so its listeners find the guild already left.
void GuildProgression::LeaveGuild() {
    ResetGuildEvents(false);
    userProgression.guildChallengeProgression->LeaveGuild();
    userProgressionData.guild.LeaveGuild();
    // Records that the channels belong to no guild; otherwise the next Update would see the old id
    // against an empty one and reset and save again.
    channelsGuildId = std::string();
    userProgressionData.SaveNow(true);
    onLeaveGuild();
}

void GuildProgression::ResetGuildEvents(bool save) {
    GuildProgressionData& guild = userProgressionData.guild;
    ChannelPoller& poller = *userProgression.channelPoller;
    for (ChannelEventsProgressionData* store :
         {&guild.guildEvents, &guild.guildChatEvents, &guild.guildChallengeChatEvents, &guild.guildBossEvents}) {
        // Poller number and stored events go together: a kept number would make the next poll
        // start from the old guild's position although the store is empty.
        poller.SetChannelSequence(store->channelId, 0);
        store->Clear(true);
    }
    // LeaveGuild and LetGoOfAnotherGuildsChannels pass false because they save by themselves after
    // further changes.
    if (save) {
        userProgressionData.SaveNow(true);
    }
}

void GuildProgression::SetChannelEventsSeen(ChannelEventsProgressionData& store) {
    const int64_t sequence = userProgression.channelPoller->GetChannelSequence(store.channelId);
    // Saves only when the mark really moves, so calling this repeatedly with no new events costs
    // no save.
    if (store.lastSeenEventId != sequence) {
        store.lastSeenEventId = sequence;
        userProgressionData.SaveNow(true);
    }
}

// Guild events, guild chat and boss events are marked as seen together; the challenge chat has its
// own mark and count in SetGuildChallengeEventsSeen.
void GuildProgression::SetGuildEventsSeen() {
    GuildProgressionData& guild = userProgressionData.guild;
    SetChannelEventsSeen(guild.guildEvents);
    SetChannelEventsSeen(guild.guildChatEvents);
    SetChannelEventsSeen(guild.guildBossEvents);
    guild.guildChatRedDotCalculator.numNewEvents = 0;
}

void GuildProgression::SetGuildChallengeEventsSeen() {
    SetChannelEventsSeen(userProgressionData.guild.guildChallengeChatEvents);
    userProgressionData.guild.guildChallengeChatRedDotCalculator.numNewEvents = 0;
}

std::string GuildProgression::GetGuildId() const {
    return userProgressionData.guild.guildId;
}

std::optional<SocialPlayerDto> GuildProgression::GetMySocialUser() const {
    // The profile service may be absent, and callers then get no user and have to cope with that.
    if (gameServices.playerProfileService == nullptr) {
        return std::nullopt;
    }
    return GuildProgressionParser::GetSocialPlayer(gameServices.playerProfileService->GetMySocialUser());
}

TimeSpan GuildProgression::GetCurrentSeasonLength() const {
    return userProgressionData.guild.GetCurrentSeasonLength();
}

}  // namespace grix
