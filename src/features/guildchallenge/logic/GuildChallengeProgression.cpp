/*
 * Keeps the guild challenge records of the player's live events in step with the server. A
 * per-frame step moves each record through its phases and sends requests when a phase, a wipe or a
 * returned attempt calls for them; whole answers replace the record, while numbered channel events
 * change it in between. A record's channels are switched off while a whole answer is awaited and
 * on again when it arrives, whatever it holds. Line-ups and wipe claims show at once and are
 * rolled back on refusal, whereas the end reward is cleared only once paid. Callbacks carry ids
 * and look the live event up again, since it may have gone or been given another record meanwhile.
 */
#include "features/guildchallenge/logic/GuildChallengeProgression.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/Bind.h"
#include "content/lineups/LineupUtil.h"
#include "core/logging/GrixCrashlytics.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "features/channels/logic/ChannelEventProgression.h"
#include "features/channels/logic/ChannelPoller.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "features/guild/logic/GuildProgression.h"
#include "features/guildchallenge/logic/IGuildChallengeSynchronizer.h"
#include "features/liveevents/logic/LiveEventsProgression.h"
#include "features/profiles/logic/PlayerProfileProgression.h"
#include "messages/channels/GuildChannelEvents.h"
#include "messages/responses/GuildResponses.h"
#include "progress/UserProgressionData.h"
#include "progress/channels/ChannelEvent.h"
#include "progress/channels/DynamicLongPollingChannelsProgressionData.h"
#include "progress/cooldowns/GeneralCooldownData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/guild/GuildChallengeProgressionData.h"
#include "progress/guild/GuildChallengeProgressionDataParser.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progress/units/UnitTranslation.h"
#include "progression/UserProgression.h"
#include "sdk/IClientAPI.h"

namespace grix {

namespace {

// Both early refusals in SetDefensiveLineups report under this one title; the second argument of
// the report tells them apart.
constexpr const char* kSetLineupError = "Unable to set defensive lineup";
// Counted from the sending of a request, not from its answer. A request sent at 12:00:00 and
// answered without effect at 12:00:02 is followed by the next at 12:00:05; one answered at
// 12:00:08 may be followed at once.
constexpr TimeSpan kBattlePhaseRetryDelay = TimeSpan::FromSeconds(5);
// Held per live event and measured on the client's clock; JoinGuild drops the waits that are
// running.
constexpr TimeSpan kMissingChallengeAskWait = TimeSpan::FromMinutes(1);

// The message goes in as an argument of "{}", not as the format itself, so braces inside it are
// printed as they are.
void Breadcrumb(std::string_view message) {
    GrixLogger::AddBreadcrumb(LogTopic::GuildChallenge, "{}", message);
}

}  // namespace

// Takes ownership of the synchronizer but only refers to the progressions, the player's data and
// the configuration, which must outlive it. The channel events and the end of their batch are
// subscribed to separately: the first changes records, the second tells listeners.
GuildChallengeProgression::GuildChallengeProgression(
    UserProgression& userProgression, UserProgressionData& userProgressionData,
    std::unique_ptr<IGuildChallengeSynchronizer> guildChallengeSynchronizer, const GameConfig& gameConfig)
    : userProgression(userProgression),
      userProgressionData(userProgressionData),
      guildChallengeSynchronizer(std::move(guildChallengeSynchronizer)),
      gameConfig(gameConfig) {
    userProgression.channelEventProgression->AddListener(
        LongPollingChannelType::GuildChallenge,
        {.owner = this, .callback = Bind(this, [this](const ChannelEvent& event) { OnGuildChallengeEvent(event); })});
    userProgression.channelPoller->onEventsProcessed.Subscribe(this, &GuildChallengeProgression::OnEventBatchProcessed);
    userProgression.encounterProgression->onEncounterEndRefused.Subscribe(
        this, &GuildChallengeProgression::OnEncounterEndRefused);
}

// The round id serves only the breadcrumb. It is not matched to a duel, so the state is asked for
// again for each live event that holds a challenge and is in a time slot.
void GuildChallengeProgression::OnEncounterEndRefused(const std::string& gameRoundId) {
    // The device applied the duel's end as it sent it; the server's record, asked for after the duel's forfeit that
    // the refusal sent, takes it back and frees the line-up.
    for (const std::shared_ptr<LiveEventProgressionData>& liveEvent : userProgressionData.liveEvents.liveEvents) {
        // The time slot is required because NewGuildChallengeDtoReceived turns away an answer for
        // an event without one, which would make the request pointless.
        if (liveEvent != nullptr && liveEvent->guildChallenge != nullptr && liveEvent->activeTimeSlot) {
            Breadcrumb(fmt::format("The end of {} was refused: the challenge {} is asked for again", gameRoundId,
                                   liveEvent->liveEventId));
            RequestState(*liveEvent, "end refused");
        }
    }
}

// Defined here, where the synchronizer's interface is included, because a unique_ptr needs the
// complete type to destroy what it owns.
GuildChallengeProgression::~GuildChallengeProgression() = default;

void GuildChallengeProgression::LogWarning(std::string_view message) {
    GrixLogger::LogWarning(LogTags(CommonLogCategory::Breadcrumbs, LogTopic::GuildChallenge), "{}", message);
}

// The per-frame step

void GuildChallengeProgression::UpdateGuildChallengeEvent(LiveEventProgressionData* liveEvent) {
    // Live events of other kinds carry no challenge record and pass through here without effect,
    // so the caller need not filter them.
    if (liveEvent == nullptr || liveEvent->guildChallenge == nullptr) {
        return;
    }
    GuildChallengeProgressionData& record = *liveEvent->guildChallenge;
    bool didStateChange = false;
    // The record reports through the flag whether its state moved in this step; listeners are told
    // only then, not on every frame.
    record.Update(liveEvent, didStateChange);
    if (didStateChange) {
        userProgressionData.liveEvents.InvokeGuildChallengeDataChanged();
    }
    // A copy on purpose: the calls below may replace the record, after which the reference above
    // must no longer be used, while the copied phases stay readable.
    const GuildChallengeState state = record.GetState();
    // The start of the duels is tried on every step of its phase, and TryStartBattlePhase does its
    // own throttling. The final state is asked for only while the previous phase is a different
    // one, so that staying in ChallengeEnded does not send a request per frame.
    if (state.phase == GuildChallengePhase::DuelsStarting) {
        TryStartBattlePhase(*liveEvent);
    } else if (state.phase == GuildChallengePhase::ChallengeEnded &&
               state.previousPhase != GuildChallengePhase::ChallengeEnded && !liveEvent->claimed) {
        // A run whose end the player has claimed is gone from the server: there is no state left to ask for.
        RequestState(*liveEvent, "challenge ended");
    }
    // The record may have been replaced by an answer that came at once.
    if (liveEvent->guildChallenge != nullptr) {
        // Read from the record held now rather than from the copy above, since an answer that came
        // at once may already have moved the phase on.
        const GuildChallengePhase phase = liveEvent->guildChallenge->GetState().phase;
        if (phase == GuildChallengePhase::Duels || phase == GuildChallengePhase::DuelsEnding) {
            TryRequestGuildChallengeStateAfterWipe(liveEvent);
            TryRequestGuildChallengeStateAfterAttemptBack(*liveEvent);
        }
    }
}

// Remembers the attempts left per live event and asks for the whole state when the number rises.
// Both team counts then come fresh from the server.
void GuildChallengeProgression::TryRequestGuildChallengeStateAfterAttemptBack(LiveEventProgressionData& liveEvent) {
    // The members' attempts in use are the back end's count on its clock, told only with a whole message: an attempt
    // of the player's that comes back, as its cooldown passes or the clock is moved on, tells that the message held
    // has aged, and the attempts of the other members with it.
    if (liveEvent.startEncounterCooldown == nullptr) {
        // Without the cooldown there is no limit to count attempts against, so no comparison is
        // made and nothing is remembered.
        return;
    }
    const int left = liveEvent.guildChallenge->GetNumberOfAttemptsLeft(&liveEvent, TimeManager::ServerTimeUtc());
    // try_emplace stores the count on first sight and leaves an existing one alone. The first
    // sight is therefore only a starting point: a first count of 3 asks for nothing, a later 2
    // asks for nothing, and a 3 after that counts as an attempt come back.
    const auto [seen, isNew] = attemptsLeftSeen.try_emplace(liveEvent.liveEventId, left);
    const bool cameBack = !isNew && left > seen->second;
    // Stored even when no request follows, so one rise is noticed once. Going from 2 to 3 while
    // another state request is running sends nothing now and nothing on the next frame, where 3 is
    // compared with 3; the running request brings the whole state anyway.
    seen->second = left;
    if (cameBack && !guildChallengeSynchronizer->IsRequestingGuildChallengeState()) {
        RequestState(liveEvent, "attempt back");
    }
}

// Called on each step of the DuelsStarting phase. Two guards keep it to one request at a time: the
// set of events whose answer is awaited, and the earliest time of the next try.
void GuildChallengeProgression::TryStartBattlePhase(LiveEventProgressionData& liveEvent) {
    // The duels open with the server's answer; until it shows the other guild's line-ups the request is made
    // again, one at a time and at most every few seconds, so a lost or refused answer does not leave the
    // challenge waiting for good.
    const std::string liveEventId = liveEvent.liveEventId;
    if (startingBattlePhase.contains(liveEventId)) {
        return;
    }
    const auto retry = battlePhaseRetryOn.find(liveEventId);
    const DateTime now = TimeManager::ServerTimeUtc();
    if (retry != battlePhaseRetryOn.end() && now < retry->second) {
        return;
    }
    // Both marks are set before the request goes out. An answer that came at once would otherwise
    // erase the mark before it was set, and the mark set afterwards would block every later try.
    startingBattlePhase.insert(liveEventId);
    battlePhaseRetryOn[liveEventId] = now + kBattlePhaseRetryDelay;
    // The channels stay off until OnStartBattlePhaseResponseReceived switches them on, so that
    // single events are not polled while a whole message is on its way.
    SetLongPollingChannelsEnabled(&liveEvent, false);
    guildChallengeSynchronizer->StartBattlePhase(
        liveEvent,
        Bind(this, [this, liveEventId](std::optional<StartBattlePhaseResponseDto> answer, const MaybeError& error) {
            // Erased for a failure as well as a success. The retry time stays, so a refused start
            // is tried again only once the delay has passed.
            startingBattlePhase.erase(liveEventId);
            if (error) {
                LogWarning(fmt::format("Starting the battle phase of {} failed: {}", liveEventId, error->ToString()));
            }
            // Called after an error too, with no answer in hand, because this call is what
            // switches the channels on again.
            OnStartBattlePhaseResponseReceived(liveEventId, answer);
        }));
}

// The way all whole-state requests go out: channels off, request, then either the guild check
// below drops the answer or OnGetGuildChallengeStateResponseReceived takes it. The source is a
// short reason that appears only in error reports and does not alter the request.
void GuildChallengeProgression::RequestState(LiveEventProgressionData& liveEvent, const std::string& source) {
    SetLongPollingChannelsEnabled(&liveEvent, false);
    // Captured as a copy for the callback, which finds the live event by id and so needs no
    // reference to one that may have been removed.
    const std::string liveEventId = liveEvent.liveEventId;
    // The answer holds the challenge of the guild that the player was in when asking; after a change of guild it
    // belongs to no run of the player's.
    const std::string guildId = userProgressionData.guild.guildId;
    guildChallengeSynchronizer->GetGuildChallengeState(
        liveEvent, Bind(this, [this, liveEventId, source, guildId](
                                  std::optional<GetGuildChallengeStateResponseDto> answer, const MaybeError& error) {
            // Catches both a player without a guild and one in a different guild. If the request
            // was made in guild A and the player is in B when it is answered, A's challenge is not
            // stored, and an error in the answer is not reported either.
            if (!userProgressionData.guild.IsInGuild() || userProgressionData.guild.guildId != guildId) {
                const std::shared_ptr<LiveEventProgressionData> liveEvent =
                    userProgressionData.liveEvents.GetLiveEvent(liveEventId, false);
                // Switched on even though the answer is dropped; a live event that is gone comes
                // back as null, which the call accepts.
                SetLongPollingChannelsEnabled(liveEvent.get(), true);
                Breadcrumb(fmt::format("Dropped the state of {} asked for in another guild", liveEventId));
                return;
            }
            OnGetGuildChallengeStateResponseReceived(liveEventId, answer, error, source);
        }));
}

// Covers the two channels a record can have, the challenge's own and the one of the player's team.
// Each call that switches them off must be paired with one that switches them on in the answer's
// path, errors included, or the record gets no more events.
void GuildChallengeProgression::SetLongPollingChannelsEnabled(const LiveEventProgressionData* liveEvent,
                                                              bool isEnabled) {
    // Callers pass the result of a lookup straight in, so a missing event or record has to be
    // harmless here.
    if (liveEvent == nullptr || liveEvent->guildChallenge == nullptr) {
        return;
    }
    const GuildChallengeProgressionData& record = *liveEvent->guildChallenge;
    if (record.longPollingChannelData != nullptr) {
        SetChannelEnabled(record.longPollingChannelData->channelId, isEnabled);
    }
    if (record.ownTeam.longPollingChannelData != nullptr) {
        SetChannelEnabled(record.ownTeam.longPollingChannelData->channelId, isEnabled);
    }
}

void GuildChallengeProgression::SetChannelEnabled(const std::string& channelId, bool isEnabled) {
    // A channel without an id has nothing the poller could switch, so it is skipped.
    if (!channelId.empty()) {
        userProgression.channelPoller->SetChannelEnabled(channelId, isEnabled);
    }
}

void GuildChallengeProgression::TryRequestGuildChallengeStateAfterWipe(LiveEventProgressionData* liveEvent) {
    if (liveEvent == nullptr || liveEvent->guildChallenge == nullptr) {
        return;
    }
    // The record decides whether a wipe makes its state out of date; only its yes sends the
    // request. It is asked on every step of Duels and DuelsEnding.
    if (liveEvent->guildChallenge->RequestGuildChallengeStateAfterWipe()) {
        RequestState(*liveEvent, "wipe");
    }
}

// Failed and empty answers arrive here too. They leave the record in DuelsStarting, and the
// per-frame step tries again after the delay.
void GuildChallengeProgression::OnStartBattlePhaseResponseReceived(
    const std::string& liveEventId, const std::optional<StartBattlePhaseResponseDto>& answer) {
    const std::shared_ptr<LiveEventProgressionData> liveEvent =
        userProgressionData.liveEvents.GetLiveEvent(liveEventId, false);
    // Done before the record is replaced, while the event still holds the record whose channels
    // were switched off.
    SetLongPollingChannelsEnabled(liveEvent.get(), true);
    if (answer && answer->guildChallenge) {
        NewGuildChallengeDtoReceived(liveEventId, &*answer->guildChallenge);
    }
}

// Takes the answers of RequestState that passed the guild check. A failure keeps the record held
// so far and is reported with the source, which tells which trigger had asked.
void GuildChallengeProgression::OnGetGuildChallengeStateResponseReceived(
    const std::string& liveEventId, const std::optional<GetGuildChallengeStateResponseDto>& answer,
    const MaybeError& error, const std::string& source) {
    const std::shared_ptr<LiveEventProgressionData> liveEvent =
        userProgressionData.liveEvents.GetLiveEvent(liveEventId, false);
    // Comes before the error checks, since each of them returns early and would otherwise leave
    // the channels off.
    SetLongPollingChannelsEnabled(liveEvent.get(), true);
    if (error) {
        GrixCrashlytics::TrackError(fmt::format("GET_GUILD_CHALLENGE_STATE error (source = {})", source),
                                    error->Message());
        return;
    }
    // An answer without an error may still lack the challenge. That is reported under its own
    // title, apart from request errors, and the record stays.
    if (!answer || !answer->guildChallenge) {
        GrixCrashlytics::TrackError(
            fmt::format("GET_GUILD_CHALLENGE_STATE came back with empty response (source = {})", source),
            "gameEventResponseDto.guildChallenge == null");
        return;
    }
    NewGuildChallengeDtoReceived(liveEventId, &*answer->guildChallenge);
}

// Both kinds of whole answer end here, and this is where a live event's record is put in place.
// The order is: parse, let go of the old channels, store, load, work out the phase, then tell
// listeners.
void GuildChallengeProgression::NewGuildChallengeDtoReceived(const std::string& liveEventId,
                                                             const GuildChallengeDto* guildChallengeDto) {
    // The pointer refers into the caller's answer and is used only during this call.
    if (guildChallengeDto == nullptr) {
        return;
    }
    const std::shared_ptr<LiveEventProgressionData> liveEvent =
        userProgressionData.liveEvents.GetLiveEvent(liveEventId, false);
    if (liveEvent == nullptr) {
        return;
    }
    // The end of the slot is an input of the parser, so a record cannot be built for an event that
    // is between slots.
    if (!liveEvent->activeTimeSlot) {
        GrixLogger::LogError("Received guild challenge dto for live event with no active time slot: {}", liveEventId);
        return;
    }
    // Parsed first: a message that cannot be read leaves the record in place with its channels.
    std::shared_ptr<GuildChallengeProgressionData> record = GuildChallengeProgressionDataParser::GetGuildChallenge(
        liveEventId, liveEvent->activeTimeSlot->end, guildChallengeDto, &liveEvent->clientProperties, gameConfig,
        userProgressionData, userProgression.clientApi.GetLoginUser().userId);
    if (record == nullptr) {
        return;
    }
    // Must precede the assignment below, which may release the last hold on the old record and
    // with it the knowledge of which channels were its own.
    if (liveEvent->guildChallenge != nullptr) {
        liveEvent->guildChallenge->RemoveLongPollingChannel();
    }
    // The local pointer keeps the new record alive through the calls below, even if one of them
    // led to another replacement.
    liveEvent->guildChallenge = record;
    record->OnLoad(userProgressionData);
    record->InitModel(*liveEvent, gameConfig);
    // The phase is worked out against server time before listeners hear of the change, so that
    // they do not read a record whose state has yet to be set.
    record->UpdateState(liveEvent.get(), TimeManager::ServerTimeUtc());
    RequestAndRefreshPlayerProfiles();
    userProgressionData.liveEvents.InvokeGuildChallengeDataChanged();
}

void GuildChallengeProgression::RequestAndRefreshPlayerProfiles() {
    userProgression.playerProfiles->RequestAndRefreshPlayerProfiles();
}

// Forfeits

GuildChallengeProgression::AutoForfeitResult GuildChallengeProgression::TryForfeitEncounter(
    LiveEventProgressionData* liveEventProgressionData, const std::string& myUserId,
    bool confirmForfeitingBattlesFromOtherDevices) {
    // Looks through the opponent's bouts, since those are the ones the player attacks, and ends
    // each of the player's own running battles. NoAction means none was found, DidForfeitEncounter
    // that at least one was ended, and NeedsConfirmation that the caller should ask the player and
    // call again without the confirmation flag.
    if (liveEventProgressionData == nullptr || liveEventProgressionData->guildChallenge == nullptr) {
        return AutoForfeitResult::NoAction;
    }
    AutoForfeitResult result = AutoForfeitResult::NoAction;
    for (const std::shared_ptr<GuildChallengeBoutData>& bout :
         liveEventProgressionData->guildChallenge->opponentTeam.bouts) {
        GuildChallengeEncounterData* encounter = bout != nullptr ? bout->GetEncounterWithActiveEncounter() : nullptr;
        // Skips bouts with no running battle, battles of other members, and battles the server has
        // not yet told of; the last of these are left running.
        if (encounter == nullptr || !encounter->IsStartedByLocalPlayer(myUserId) ||
            !encounter->activeEncounter->wasReceivedFromServer) {
            continue;
        }
        // Stops the whole search, not just this bout. If bout 0 was started here and bout 1 on
        // another device, bout 0 is already forfeited when NeedsConfirmation is returned. With the
        // flag off, battles of other devices are forfeited like the rest.
        if (confirmForfeitingBattlesFromOtherDevices && !encounter->WasStartedOnThisDevice()) {
            Breadcrumb("Forfeit: GC Encounter was started on different device");
            return AutoForfeitResult::NeedsConfirmation;
        }
        if (encounter->activeEncounter->gameRoundId.empty()) {
            // The server cannot be told without the round; the stale battle goes locally, as it times out there.
            LogWarning("Tried to forfeit encounter, but missing gameRoundId");
            encounter->ClearActiveEncounter();
            userProgressionData.SaveNow(true);
            result = AutoForfeitResult::DidForfeitEncounter;
            continue;
        }
        Breadcrumb("Forfeit: Automatically forfeit GC Encounter");
        // Has to come before ClearActiveEncounter, because the round id is read from the active
        // encounter that the clearing takes away. No callback is passed, so the local clearing
        // does not wait for the server.
        guildChallengeSynchronizer->ForfeitEncounter(liveEventProgressionData->locationId,
                                                     encounter->activeEncounter->gameRoundId);
        encounter->ClearActiveEncounter();
        // Saved for each battle, so that a forfeited one does not return from the saved data if
        // the game closes during the loop.
        userProgressionData.SaveNow(true);
        result = AutoForfeitResult::DidForfeitEncounter;
    }
    return result;
}

// Defensive line-ups

void GuildChallengeProgression::SetDefensiveLineups(LiveEventProgressionData* liveEvent,
                                                    const std::vector<std::vector<const UnitTypeConfig*>>& lineups) {
    // Turns unit types into units at the player's current progress and hands them to the overload
    // below, which does all the checking. The line-ups keep their order and number.
    std::vector<Lineup> converted;
    converted.reserve(lineups.size());
    for (const std::vector<const UnitTypeConfig*>& lineup : lineups) {
        // emplace_back returns the new element, so the units go straight into it; the reference is
        // used only until the next line-up is added.
        Lineup& units = converted.emplace_back();
        for (const UnitTypeConfig* unit : lineup) {
            units.push_back(UnitInfoUtil::CreateFromProgress(unit, userProgressionData.units));
        }
    }
    SetDefensiveLineups(liveEvent, converted);
}

// Accepts a change only in the preparation phase and only with complete line-ups. The order
// matters: the old line-ups are saved, the request goes out, and then the record shows the new
// ones.
void GuildChallengeProgression::SetDefensiveLineups(LiveEventProgressionData* liveEvent,
                                                    const std::vector<Lineup>& lineups) {
    if (liveEvent == nullptr || liveEvent->guildChallenge == nullptr) {
        return;
    }
    GuildChallengeProgressionData& record = *liveEvent->guildChallenge;
    if (record.GetState().phase != GuildChallengePhase::Preparation) {
        GrixCrashlytics::TrackError(kSetLineupError, "Preparation phase has already ended");
        return;
    }
    std::string detailedError;
    // This check is what makes the unwrapping below valid: past it every slot is known to hold a
    // unit, and dereferencing an empty optional would be undefined.
    if (!IsCompleteLineup(&lineups, detailedError)) {
        GrixCrashlytics::TrackError(kSetLineupError, "Incomplete lineup sent from UI. " + detailedError);
        return;
    }
    std::vector<std::vector<UnitInfo>> complete;
    complete.reserve(lineups.size());
    for (const Lineup& lineup : lineups) {
        std::vector<UnitInfo>& units = complete.emplace_back();
        for (const std::optional<UnitInfo>& unit : lineup) {
            units.push_back(*unit);
        }
    }
    // Confirming the picker without a change costs no request and no notification.
    if (record.IsSameLineupAsExistingOne(complete)) {
        return;
    }
    // Shown at once; a refusal puts back what the server still holds, so that the picker offers the change again.
    const std::string liveEventId = liveEvent->liveEventId;
    // Kept so that a refusal arriving after a new challenge has begun in the same live event is
    // not applied to it.
    const std::string challengeId = record.guildChallengeId;
    // Taken before SetDefensiveLineup overwrites it. It is empty when no line-ups had been set, in
    // which case a refusal has nothing to put back.
    std::optional<std::vector<std::vector<UnitInfo>>> previous = record.GetDefensiveLineup();
    // The callback gets its own copy of the line-ups, because the original is moved into the
    // record below. It compares that copy with the record to see whether the refused change is
    // still the one shown.
    guildChallengeSynchronizer->SetDefensiveLineup(
        *liveEvent, complete,
        Bind(this, [this, liveEventId, challengeId, sent = complete,
                    previous = std::move(previous)](const MaybeError& error) {
            if (error) {
                OnDefensiveLineupRefused(liveEventId, challengeId, sent, previous, *error);
            }
        }));
    // Moving is fine here because this is the last use of the local line-ups; the callback holds
    // its copy.
    record.SetDefensiveLineup(std::move(complete));
    userProgressionData.liveEvents.InvokeGuildChallengeDataChanged();
}

// Undoes a refused change only if the record still shows exactly what was sent.
void GuildChallengeProgression::OnDefensiveLineupRefused(
    const std::string& liveEventId, const std::string& challengeId, const std::vector<std::vector<UnitInfo>>& sent,
    const std::optional<std::vector<std::vector<UnitInfo>>>& previous, const Error& error) {
    LogWarning(fmt::format("The defensive line-ups of {} were refused: {}", liveEventId, error.ToString()));
    const std::shared_ptr<LiveEventProgressionData> liveEvent = FindChallengeEvent(liveEventId);
    GuildChallengeProgressionData* record = liveEvent != nullptr ? liveEvent->guildChallenge.get() : nullptr;
    // A record that the server has sent since, or line-ups changed again, stand as they are.
    std::vector<std::vector<UnitInfo>> shown = sent;
    // If the player set B and then C, and the refusal of B arrives, the record holds C and is left
    // alone. If it still holds B, the line-ups from before B return. Another challenge id, a
    // missing record or no earlier line-ups also end here.
    if (record == nullptr || record->guildChallengeId != challengeId || !record->IsSameLineupAsExistingOne(shown) ||
        !previous) {
        return;
    }
    record->SetDefensiveLineup(*previous);
    userProgressionData.liveEvents.InvokeGuildChallengeDataChanged();
}

// Checks the number of line-ups, then the size of each, then each slot, and stops at the first
// problem. The error text is cleared first, so after a true result it is empty, whatever the
// caller passed in. A null list counts as zero line-ups.
bool GuildChallengeProgression::IsCompleteLineup(const std::vector<Lineup>* lineups, std::string& detailedError) {
    detailedError.clear();
    const int count = lineups != nullptr ? static_cast<int>(lineups->size()) : 0;
    if (count != EXPECTED_NUM_LINEUPS) {
        detailedError =
            fmt::format("Incorrect number of lineups - Expected/Actual: {}/{}", EXPECTED_NUM_LINEUPS, count);
        return false;
    }
    for (int lineupIndex = 0; lineupIndex < count; ++lineupIndex) {
        const Lineup& lineup = (*lineups)[lineupIndex];
        // The size has to be checked before the loop below, which indexes up to the expected
        // number of units and not up to the size.
        if (static_cast<int>(lineup.size()) != EXPECTED_UNITS_PER_LINEUP) {
            detailedError = fmt::format("Incorrect number of units in lineup {} - Expected/Actual: {}/{}", lineupIndex,
                                        EXPECTED_UNITS_PER_LINEUP, lineup.size());
            return false;
        }
        for (int unitIndex = 0; unitIndex < EXPECTED_UNITS_PER_LINEUP; ++unitIndex) {
            // A slot the player has not filled is an empty optional: the line-up has the right
            // size and is still incomplete.
            if (!lineup[unitIndex]) {
                detailedError = fmt::format("Unit at {} in lineup {} is null", unitIndex, lineupIndex);
                return false;
            }
        }
    }
    return true;
}

// End reward

bool GuildChallengeProgression::ShouldClaimChallenge(const LiveEventProgressionData* liveEvent) const {
    // The claiming flag is shared by all live events, so while one claim is awaiting its answer no
    // other challenge counts as claimable.
    if (liveEvent == nullptr || isClaimingChallenge || liveEvent->guildChallenge == nullptr) {
        return false;
    }
    const GuildChallengeProgressionData& record = *liveEvent->guildChallenge;
    if (record.GetState().phase != GuildChallengePhase::ChallengeClaimable) {
        return false;
    }
    // An event between slots has no end to offer; the record gets an empty value and decides with
    // that.
    const std::optional<DateTime> endsOn =
        liveEvent->activeTimeSlot ? std::optional(liveEvent->activeTimeSlot->end) : std::nullopt;
    return record.ShouldClaimChallenge(endsOn);
}

void GuildChallengeProgression::ClaimChallenge(LiveEventProgressionData* liveEvent, OnClaimChallenge callback) {
    // Checks again whatever the caller has checked, so a second press during a running claim ends
    // here. The callback then runs at once, before this method returns, with false and no rewards.
    if (!ShouldClaimChallenge(liveEvent)) {
        if (callback) {
            callback(false, nullptr, nullptr);
        }
        return;
    }
    GrixLogger::AddBreadcrumb(LogTopic::GuildChallenge, "Claim challenge {}", liveEvent->liveEventId);
    // Set before the request goes out and cleared first thing in its answer, for failures too;
    // otherwise one failed claim would block all later ones.
    isClaimingChallenge = true;
    const std::string liveEventId = liveEvent->liveEventId;
    // What the record expects is taken as the claim goes out; the record keeps it until the server has paid it.
    const GuildChallengeProgressionData& record = *liveEvent->guildChallenge;
    // Both rewards must be fetched now: by the time the callback runs, ClaimChallengeEndReward has
    // already called ClearReward on the record. The shared pointers held by the callback keep them
    // alive until then.
    std::shared_ptr<const Reward> expected = record.GetUnclaimedChallengeEndReward();
    std::shared_ptr<const Reward> duelWins = record.GetTotalDuelWonRewardEarned();
    ClaimChallengeEndReward(
        liveEvent,
        Bind(this, [this, liveEventId, callback, expected, duelWins](
                       std::optional<ClaimTeamChallengeEndRewardResponseDto> answer, const MaybeError& error) {
            isClaimingChallenge = false;
            // An error and a missing answer both count as failure, but only an error has something
            // to report. The live event is not claimed, so the player can try again.
            if (error || !answer) {
                if (error) {
                    GrixCrashlytics::TrackError(error->ToString(),
                                                "Error when claiming challenge end reward: " + error->ErrorCode());
                }
                if (callback) {
                    callback(false, nullptr, nullptr);
                }
                return;
            }
            // Each result stands on its own: an answer with duel-win rewards alone still pays them.
            std::shared_ptr<RewardResult> endReward;
            // The expected reward goes in next to the server's result. When the server sends no
            // result, the pointer stays null and the callback receives null for that part, even
            // though the claim succeeded.
            if (answer->rewardResult) {
                endReward = userProgressionData.inbox.AddRewardResult(*answer->rewardResult, expected.get(),
                                                                      "Guild challenge end reward", true);
            }
            std::shared_ptr<RewardResult> duelReward;
            if (answer->duelWinRewardResult) {
                duelReward = userProgressionData.inbox.AddRewardResult(*answer->duelWinRewardResult, duelWins.get(),
                                                                       "Guild challenge duel win rewards", true);
            }
            // The event may have vanished while the claim was under way. The rewards are in the
            // inbox by then, so only the marking of the event is skipped.
            if (const std::shared_ptr<LiveEventProgressionData> live =
                    userProgressionData.liveEvents.GetLiveEvent(liveEventId, false)) {
                userProgression.liveEventsProgression->ClaimLiveEvent(live.get());
            }
            // Runs last, so the caller finds the rewards in the inbox and the event already
            // claimed.
            if (callback) {
                callback(true, endReward, duelReward);
            }
        }));
}

void GuildChallengeProgression::ClaimChallengeEndReward(
    LiveEventProgressionData* liveEvent, EventCallback<ClaimTeamChallengeEndRewardResponseDto> callback) {
    // A null event ends here without the callback. ClaimChallenge does not pass one, because
    // ShouldClaimChallenge has refused it before.
    if (liveEvent == nullptr) {
        return;
    }
    // The unclaimed reward goes once the server has paid it; a refusal leaves it to claim again.
    const std::string liveEventId = liveEvent->liveEventId;
    guildChallengeSynchronizer->ClaimChallengeEndReward(
        *liveEvent, Bind(this, [this, liveEventId, callback = std::move(callback)](
                                   std::optional<ClaimTeamChallengeEndRewardResponseDto> answer, MaybeError error) {
            // Cleared before the caller hears of it, so that the caller's claim of the live event finds nothing left.
            if (!error && answer.has_value()) {
                // Looked up again by id: the record may have been replaced since the request, and
                // it is the one held now that must stop offering the reward.
                const std::shared_ptr<LiveEventProgressionData> live =
                    userProgressionData.liveEvents.GetLiveEvent(liveEventId, false);
                if (live != nullptr && live->guildChallenge != nullptr) {
                    live->guildChallenge->ClearReward();
                }
            }
            if (callback) {
                // The answer is passed on unchanged for successes and failures alike;
                // ClaimChallenge relies on this to clear its claiming flag.
                callback(answer, error);
            }
        }));
}

// Claims the wipes up to the given index. The record is changed first and the server told
// afterwards; the callback has work to do only on a refusal.
void GuildChallengeProgression::ClaimPendingWipes(const std::string& liveEventId, int wipeIndex) {
    const std::shared_ptr<LiveEventProgressionData> liveEvent =
        userProgressionData.liveEvents.GetLiveEvent(liveEventId, false);
    if (liveEvent == nullptr || liveEvent->guildChallenge == nullptr) {
        GrixLogger::LogError("Tried to claim guild challenge wipe for missing live event: {}", liveEventId);
        return;
    }
    GuildChallengeProgressionData& record = *liveEvent->guildChallenge;
    // Both values are copied before ClaimWipe changes them, as they are what a refusal restores. A
    // record without a wipe list counts as having an empty one.
    const std::vector<GuildChallengeWipeData> pending = record.wipes.value_or(std::vector<GuildChallengeWipeData>());
    const int claimedBefore = record.wipeIndexClaimed;
    // The record refuses an index it cannot claim; then nothing has changed and no request is
    // sent.
    if (!record.ClaimWipe(wipeIndex)) {
        return;
    }
    // Claimed at once, so that the popup does not come back while the claim is on its way; a refused claim puts the
    // wipes back as they were, so that the popup shows them again and its close claims them once more.
    const std::string challengeId = record.guildChallengeId;
    guildChallengeSynchronizer->ClaimWipe(
        liveEventId, wipeIndex,
        Bind(this, [this, liveEventId, challengeId, wipeIndex, pending, claimedBefore](MaybeError error) {
            if (!error) {
                return;
            }
            const std::shared_ptr<LiveEventProgressionData> live =
                userProgressionData.liveEvents.GetLiveEvent(liveEventId, false);
            // Rolls back only if this claim is still the latest. If index 2 was claimed and then
            // index 3, a late refusal of 2 finds 3 in the record and leaves it, as it also leaves
            // a record of another challenge.
            if (live == nullptr || live->guildChallenge == nullptr ||
                live->guildChallenge->guildChallengeId != challengeId ||
                live->guildChallenge->wipeIndexClaimed != wipeIndex) {
                return;
            }
            LogWarning("The server refused the claim of the wipes up to " + std::to_string(wipeIndex));
            GuildChallengeProgressionData& current = *live->guildChallenge;
            std::vector<GuildChallengeWipeData> restored = pending;
            // Joins the wipes from before the claim with those that arrived while it was under
            // way, without doubles. With 1 and 2 pending before and 2 and 3 held now, the list
            // becomes 1, 2, 3: the earlier ones first, then the new one.
            for (const GuildChallengeWipeData& wipe : current.wipes.value_or(std::vector<GuildChallengeWipeData>())) {
                if (std::ranges::find(restored, wipe.wipeIndex, &GuildChallengeWipeData::wipeIndex) == restored.end()) {
                    restored.push_back(wipe);
                }
            }
            current.wipes = std::move(restored);
            // Goes back together with the list. With 0 claimed before and a refused claim of 2,
            // the index is 0 again, so the restored wipes count as unclaimed.
            current.wipeIndexClaimed = claimedBefore;
            userProgressionData.liveEvents.InvokeGuildChallengeDataChanged();
        }));
}

// What the player has seen

bool GuildChallengeProgression::SetRedDotFightingPhaseSeen(LiveEventProgressionData* liveEvent, bool seen) {
    // Returns whether the value changed. An equal value writes no property, so a screen may call
    // this each time it is shown.
    if (liveEvent == nullptr || liveEvent->guildChallenge == nullptr ||
        liveEvent->guildChallenge->redDotFightingPhaseSeen == seen) {
        return false;
    }
    // The record changes at once, and the same value is set as a property of the live event. The
    // event's client properties are handed to the parser when a new record is built.
    liveEvent->guildChallenge->redDotFightingPhaseSeen = seen;
    userProgression.liveEventsProgression->SetLiveEventProperty(
        liveEvent, LiveEventClientProperties::GuildChallengeRedDotFightingPhaseSeen, std::optional<bool>(seen));
    return true;
}

// Works as SetRedDotFightingPhaseSeen does, with its own flag and property, so that each phase's
// dot can be seen or unseen by itself.
bool GuildChallengeProgression::SetRedDotPreparationPhaseSeen(LiveEventProgressionData* liveEvent, bool seen) {
    if (liveEvent == nullptr || liveEvent->guildChallenge == nullptr ||
        liveEvent->guildChallenge->redDotPreparationPhaseSeen == seen) {
        return false;
    }
    liveEvent->guildChallenge->redDotPreparationPhaseSeen = seen;
    userProgression.liveEventsProgression->SetLiveEventProperty(
        liveEvent, LiveEventClientProperties::GuildChallengeRedDotPreparationPhaseSeen, std::optional<bool>(seen));
    return true;
}

// Remembers one phase rather than a set: showing another phase overwrites the last, and only a
// repeat of the same one returns false.
bool GuildChallengeProgression::SetLastShownPhaseInTransitionPopup(LiveEventProgressionData* liveEvent,
                                                                   GuildChallengePhase currentPhase) {
    if (liveEvent == nullptr || liveEvent->guildChallenge == nullptr ||
        liveEvent->guildChallenge->lastShownPhaseInTransitionPopup == currentPhase) {
        return false;
    }
    liveEvent->guildChallenge->lastShownPhaseInTransitionPopup = currentPhase;
    // The phase is stored as its number, so changing the order of the enum's values would give
    // properties already stored another meaning.
    userProgression.liveEventsProgression->SetLiveEventProperty(
        liveEvent, LiveEventClientProperties::GuildChallengeLastShownPhaseInTransitionPopup,
        std::optional<int>(static_cast<int>(currentPhase)));
    return true;
}

// Channel events

void GuildChallengeProgression::OnGuildChallengeEvent(const ChannelEvent& channelEvent) {
    // Events are applied strictly in the order of their numbers within one channel. An event for a
    // channel that has since been removed is ignored.
    const std::shared_ptr<LongPollingChannelData> channel =
        userProgressionData.dynamicLongPollingChannels.GetLongPollingChannelData(channelEvent.channelId);
    if (channel == nullptr) {
        return;
    }
    // With 41 as the last event applied, 42 is applied next. 41 or less is a repeat and is passed
    // over silently; 43 is logged and not applied, and the last number stays 41, so 42 is still
    // the one awaited.
    const int64_t expected = channel->lastEventId + 1;
    if (channelEvent.channelEventId == expected) {
        ApplyChannelEventToState(channelEvent);
        GrixLogger::LogDebug("Applied channel event {} of type: {}", channelEvent.channelEventId,
                             EnumName(channelEvent.type));
        // Moves on after each event in turn, including one without a body, of an unhandled type or
        // for an unknown live event. Such an event would otherwise hold up all that follow it.
        channel->lastEventId = channelEvent.channelEventId;
    } else if (channelEvent.channelEventId > expected) {
        GrixLogger::LogDebug("Too new channel event {} expected {} for {}", channelEvent.channelEventId, expected,
                             channelEvent.channelId);
    }
}

// Sends each event body to its handler. Handlers change the record but do not tell listeners; they
// rely on the flag set here, which OnEventBatchProcessed reads.
void GuildChallengeProgression::ApplyChannelEventToState(const ChannelEvent& channelEvent) {
    if (channelEvent.data == nullptr) {
        return;
    }
    // The channel made each body as the record class of its type.
    switch (channelEvent.type) {
        case ChannelEventType::ChallengeEncounterStarted:
            HandleChallengeEncounterStartedEvent(
                static_cast<const ChallengeEncounterStartedGuildEventDto&>(*channelEvent.data));
            eventHasUpdatedState = true;
            break;
        case ChannelEventType::ChallengeEncounterCompleted:
            HandleChallengeEncounterCompletedEvent(
                static_cast<const ChallengeEncounterEndedGuildEventDto&>(*channelEvent.data));
            eventHasUpdatedState = true;
            break;
        case ChannelEventType::ChallengeDefensiveLineupUpdated:
            HandleChallengeDefensiveLineupUpdatedEvent(
                static_cast<const ChallengeDefensiveLineupUpdatedGuildEventDto&>(*channelEvent.data));
            eventHasUpdatedState = true;
            break;
        // Other types change no record, so the flag stays as it is and they alone cause no
        // notification.
        default:
            break;
    }
}

// A result that is not null also has a challenge record, so callers may use it without checking
// again. A missing event or record is logged here once for all of them.
std::shared_ptr<LiveEventProgressionData> GuildChallengeProgression::FindChallengeEvent(
    const std::string& liveEventId) const {
    std::shared_ptr<LiveEventProgressionData> liveEvent =
        userProgressionData.liveEvents.GetLiveEvent(liveEventId, false);
    if (liveEvent == nullptr || liveEvent->guildChallenge == nullptr) {
        LogWarning("Got LP event for unknown guild challenge live event: " + liveEventId);
        return nullptr;
    }
    return liveEvent;
}

void GuildChallengeProgression::HandleChallengeEncounterStartedEvent(
    const ChallengeEncounterStartedGuildEventDto& data) {
    if (const std::shared_ptr<LiveEventProgressionData> liveEvent = FindChallengeEvent(data.liveEventId)) {
        // The units are put in the colour order of the game's configuration before the record
        // receives them, so the order in which the server lists them does not matter.
        std::vector<UnitInfo> units = ResponseDtoTranslator::GetUnitInfos(data.units);
        LineupUtil::SortUnitInfosByColor(units, gameConfig);
        GuildChallengeProgressionData& record = *liveEvent->guildChallenge;
        record.OnEncounterStartedEventReceived(data, units);
        // A member who held every attempt it has and starts a duel had one back meanwhile, which no message told:
        // its attempts in use stay at the most, so that its team's attempts left never go below nothing.
        const std::shared_ptr<GeneralCooldownData>& attempts = liveEvent->startEncounterCooldown;
        const std::string attackerId = data.user.has_value() ? data.user->userId : std::string();
        bool isOwnTeam = false;
        // The attacker may belong to either team; which one it is comes back in the flag but makes
        // no difference to the limit.
        GuildChallengeTeamMemberData* attacker = record.GetTeamMemberData(attackerId, isOwnTeam);
        // Zero stands for an unknown limit, when the event has no cooldown or the cooldown no
        // configuration. The cap is then skipped, as applying it would set the count to zero.
        const int most =
            attempts != nullptr && attempts->config.has_value() ? attempts->config->GetNumMaxActivations() : 0;
        if (attacker != nullptr && most > 0) {
            // Runs after the record has taken in the event. With at most 5 attempts, a count of 6
            // becomes 5 and a count of 3 stays 3.
            attacker->numAttempts = std::min(attacker->numAttempts, most);
        }
    }
}

void GuildChallengeProgression::HandleChallengeEncounterCompletedEvent(
    const ChallengeEncounterEndedGuildEventDto& data) {
    if (const std::shared_ptr<LiveEventProgressionData> liveEvent = FindChallengeEvent(data.liveEventId)) {
        liveEvent->guildChallenge->OnEncounterEndedEventReceived(
            data, GuildChallengeProgressionDataParser::GetMostDamage(data.mostDamageEntry, gameConfig));
        // Asked for only when the record took the event; an unknown live event has already ended
        // in FindChallengeEvent.
        RequestAndRefreshPlayerProfiles();
    }
}

void GuildChallengeProgression::HandleChallengeDefensiveLineupUpdatedEvent(
    const ChallengeDefensiveLineupUpdatedGuildEventDto& data) {
    if (const std::shared_ptr<LiveEventProgressionData> liveEvent = FindChallengeEvent(data.liveEventId)) {
        liveEvent->guildChallenge->OnDefensiveLineupUpdatedEventReceived(
            data, GuildChallengeProgressionDataParser::GetGuildChallengeEncounters(data.encounters, gameConfig));
    }
}

void GuildChallengeProgression::OnEventBatchProcessed() {
    // One batch gives at most one notification: three events that change records lead to a single
    // refresh, and a batch without any leads to none.
    if (eventHasUpdatedState) {
        // Cleared before listeners are called, so a change made while they run is kept for the
        // next batch and not wiped out afterwards.
        eventHasUpdatedState = false;
        userProgressionData.liveEvents.InvokeGuildChallengeDataChanged();
    }
}

void GuildChallengeProgression::HandleChallengeEndedEvent(const ChallengeEndedGuildEventDto* data) {
    if (data == nullptr) {
        return;
    }
    // The guild's state is asked for whether or not the ended challenge is known here; the lookup
    // that follows only chooses the log message.
    userProgression.guildProgression->GetGuildChallengeGuildState();
    if (userProgressionData.liveEvents.GetLiveEventByGuildChallengeId(data->guildChallengeId) != nullptr) {
        GrixLogger::LogDebug("LP event for guild challenge ended received: {}", data->guildChallengeId);
    } else {
        LogWarning("Got LP event for unknown guild challenge id: " + data->guildChallengeId);
    }
}

// Joining and leaving the guild

void GuildChallengeProgression::JoinGuild() {
    // Waits left from requests made in the former guild are dropped below, so the new guild's
    // challenge is asked for at once and not up to a minute later.
    Breadcrumb("Join guild");
    // A guild that is in a challenge already tells a newcomer nothing of it.
    missingChallengeAskOn.clear();
    RequestMissingChallenges();
}

void GuildChallengeProgression::RequestMissingChallenges() {
    // Asks for the state of each running guild challenge event that has no record yet. It may be
    // called often, since each event is asked for at most once per wait.
    if (!userProgressionData.guild.IsInGuild()) {
        return;
    }
    // Two clocks with separate uses: the slot's limits are compared with server time, the waits
    // with the client's. The times in missingChallengeAskOn are client times and must be compared
    // only with those.
    const DateTime now = TimeManager::ServerTimeUtc();
    const DateTime clientNow = TimeManager::CurrentClientTimeUtc();
    // The events are gathered first and asked for afterwards, so that no request is made while the
    // live event list is being walked. The shared pointers keep them alive in between.
    std::vector<std::shared_ptr<LiveEventProgressionData>> runs;
    for (const std::shared_ptr<LiveEventProgressionData>& liveEvent : userProgressionData.liveEvents.liveEvents) {
        // The start of the slot counts as inside and its end as outside: for a slot from 10:00 to
        // 12:00 the state is asked for at 10:00 but not at 12:00. A claimed run is left out, as it
        // is over for the player.
        if (liveEvent == nullptr || liveEvent->type != LiveEventType::GuildChallenge ||
            liveEvent->guildChallenge != nullptr || liveEvent->claimed || !liveEvent->activeTimeSlot ||
            now < liveEvent->activeTimeSlot->start || liveEvent->activeTimeSlot->end <= now) {
            continue;
        }
        const auto asked = missingChallengeAskOn.find(liveEvent->liveEventId);
        if (asked != missingChallengeAskOn.end() && clientNow < asked->second) {
            continue;
        }
        runs.push_back(liveEvent);
    }
    for (const std::shared_ptr<LiveEventProgressionData>& liveEvent : runs) {
        // The wait begins with the request, whatever becomes of it. A failed or empty answer is
        // tried again after a minute at the next call; a successful one gives the event a record,
        // and the filter above then skips it.
        missingChallengeAskOn[liveEvent->liveEventId] = clientNow + kMissingChallengeAskWait;
        RequestState(*liveEvent, "no challenge");
    }
}

// Drops the challenges together with their live events, so nothing of the former guild's challenge
// stays on display. Answers already on their way are caught by the guild check in RequestState.
void GuildChallengeProgression::LeaveGuild() {
    Breadcrumb("Leave guild");
    RemoveGuildChallengeEvents();
}

void GuildChallengeProgression::RemoveGuildChallengeEvents() {
    // Gathered before removal, because removing an event changes the very list this loop walks.
    std::vector<std::shared_ptr<LiveEventProgressionData>> challenges;
    for (const std::shared_ptr<LiveEventProgressionData>& liveEvent : userProgressionData.liveEvents.liveEvents) {
        if (liveEvent != nullptr && liveEvent->guildChallenge != nullptr) {
            challenges.push_back(liveEvent);
        }
    }
    for (const std::shared_ptr<LiveEventProgressionData>& liveEvent : challenges) {
        userProgressionData.liveEvents.RemoveLiveEvent(liveEvent.get(), false);
    }
    // A full state puts the live events in place of the device's without their challenges, which it fetches again,
    // and so without letting go of their channels: those of a challenge that the player no longer sees would be polled
    // for ever, and the back end refuses a whole poll that names another guild's.
    DynamicLongPollingChannelsProgressionData& channels = userProgressionData.dynamicLongPollingChannels;
    // The ids are copied out first for the same reason: RemoveChannel takes entries from the map
    // that is being walked.
    std::vector<std::string> orphans;
    for (const auto& [channelId, channel] : channels.channels) {
        // Chosen by type and not by record, so channels that no live event refers to any more are
        // found as well. Channels of other types stay.
        if (channel.type == LongPollingChannelType::GuildChallenge) {
            orphans.push_back(channelId);
        }
    }
    for (const std::string& channelId : orphans) {
        channels.RemoveChannel(channelId);
    }
}

// Cheats

void GuildChallengeProgression::Cheat_SetDefensiveFortification(LiveEventProgressionData* liveEvent, bool myTeam,
                                                                int fortification) {
    if (liveEvent == nullptr || liveEvent->guildChallenge == nullptr) {
        return;
    }
    GuildChallengeTeamData& team = liveEvent->guildChallenge->GetTeam(myTeam);
    // The local value changes at once and the server is told afterwards. The answer is ignored, so
    // the value shown stays whatever the reply.
    team.fortification = fortification;
    guildChallengeSynchronizer->Cheat_SetGuildChallengeFortification(liveEvent->liveEventId, "", team.teamString,
                                                                     fortification, [](MaybeError) {});
}

// Sets the value for one member of either team, where Cheat_SetDefensiveFortification sets it for
// a whole team.
void GuildChallengeProgression::Cheat_SetOffensiveFortification(LiveEventProgressionData* liveEvent,
                                                                const std::string& userId, int fortification) {
    if (liveEvent == nullptr || liveEvent->guildChallenge == nullptr) {
        return;
    }
    bool isOwnTeam = false;
    GuildChallengeTeamMemberData* member = liveEvent->guildChallenge->GetTeamMemberData(userId, isOwnTeam);
    // A user who is in neither team changes nothing, and no request is sent.
    if (member == nullptr) {
        return;
    }
    member->fortification = fortification;
    guildChallengeSynchronizer->Cheat_SetGuildChallengeFortification(liveEvent->liveEventId, userId, "", fortification,
                                                                     [](MaybeError) {});
}

}  // namespace grix
