/*
 * Runs one guild challenge on the client: it links the loaded teams, listens to their long-polling
 * channels and works out the current phase from the server time. OnLoad comes first, because it
 * stores the root record and builds the bout look-up and the line-up flag that the phase depends
 * on. InitModel then sets the content, channels, time-outs and starting phase. After that, Update
 * is called repeatedly, moves the phase on, clears encounters that ran out of time and reports
 * whether anything changed. The remaining methods find bouts and members across the two teams.
 */
#include "progress/guild/GuildChallengeProgressionData.h"

#include <algorithm>
#include <array>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/guilds/GuildConfig.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "engine/device/DeviceClock.h"
#include "progress/UserProgressionData.h"
#include "progress/channels/DynamicLongPollingChannelsProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/guild/GuildProgressionData.h"

namespace grix {

namespace {

// Without a running slot there is no end, and HasLiveEventEnded then answers false, so the phase
// cannot get past DuelsEnding.
std::optional<DateTime> GetActiveSlotEnd(const LiveEventProgressionData* liveEvent) {
    if (liveEvent == nullptr || !liveEvent->activeTimeSlot.has_value()) {
        return std::nullopt;
    }
    return liveEvent->activeTimeSlot->end;
}

}  // namespace

void GuildChallengeProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, guildChallengeId, preparationPhaseEndsOn, startDuelEndsOn, ownTeam, opponentTeam,
                longPollingChannelData, encounterTimeout, isSpectator, challengeWinRewardConfigId);
    GRIX_FIELDS(archive, duelWinRewardConfigId, unclaimedChallengeWinReward, result, winPoints, lossPoints,
                participation, myUserId, wipes, wipeIndexClaimed, gmsPosterBlueprintId,
                challengeStartedPopupPromotionalAssetId);
    GRIX_FIELDS(archive, redDotPreparationPhaseSeen, redDotFightingPhaseSeen, lastShownPhaseInTransitionPopup,
                myTeamString, winningTeam, numDuelsWonByGuild);
}

// Set-up and teardown

void GuildChallengeProgressionData::OnLoad(UserProgressionData& root) {
    // Needed before InitModel: without the root, SetLongPollingChannel returns quietly and
    // ShouldClaimChallenge answers false.
    userProgressionData = &root;
    RebuildCaches();
}

// Has to run again whenever the teams' bouts are replaced, since the look-up holds raw pointers
// into them and the line-up flag is read from them.
void GuildChallengeProgressionData::RebuildCaches() {
    RebuildBoutCache();
    SetParentReferencesOnTeams();
    CheckHasOpponentLineups();
}

void GuildChallengeProgressionData::RebuildBoutCache() {
    encounterSetToBoutDataCache.clear();
    for (const GuildChallengeTeamData* team : {&ownTeam, &opponentTeam}) {
        for (const auto& bout : team->bouts) {
            if (bout != nullptr && !bout->encounterSetId.empty()) {
                // The opponent's bouts come second, so if both teams used the same encounter set
                // id, the opponent's bout would be the one found.
                encounterSetToBoutDataCache[bout->encounterSetId] = bout.get();
            }
        }
    }
}

void GuildChallengeProgressionData::SetParentReferencesOnTeams() {
    ownTeam.SetParentReferences();
    opponentTeam.SetParentReferences();
}

void GuildChallengeProgressionData::CheckHasOpponentLineups() {
    // Hidden line-ups come as placeholders without unit ids.
    const auto& bouts = opponentTeam.bouts;
    const GuildChallengeEncounterData* first =
        !bouts.empty() && bouts.front() != nullptr ? bouts.front()->GetEncounter(0) : nullptr;
    // The first unit of the first encounter in the first bout speaks for the whole team. While
    // this is false, GetCurrentPhase goes no further than DuelsStarting.
    areOpponentLineupsAvailable = first != nullptr && !first->units.empty() && !first->units.front().unitId.empty();
}

bool GuildChallengeProgressionData::InitModel(const LiveEventProgressionData& liveEvent, const GameConfig& content) {
    // Refused before anything is set, so after false the model has no new content, channels or
    // phase.
    if (!liveEvent.activeTimeSlot.has_value()) {
        GrixLogger::LogError("GuildChallenge live event has no active time slot: {}", liveEvent.liveEventId);
        return false;
    }
    return InitModel(liveEvent.activeTimeSlot->end, content);
}

bool GuildChallengeProgressionData::InitModel(std::optional<DateTime> liveEventEndDate, const GameConfig& content) {
    // Stored first because SetLongPollingChannel gives up without it.
    gameConfig = &content;
    SetLongPollingChannel();
    InitUnclaimedWipes();
    currentPhase = GetCurrentPhase(liveEventEndDate, TimeManager::ServerTimeUtc());
    // Nothing came before the starting phase. Update overwrites this with the current phase, so
    // the starting phase alone is not reported as a change.
    lastPhase = GuildChallengePhase::Unknown;
    SetEncounterTimeouts();

    // Both sides are tried.
    const bool opponentWiped = TryReset(&opponentTeam);
    const bool ownWiped = TryReset(&ownTeam);
    if (opponentWiped || ownWiped) {
        // The wipe happens outside Update, so the flag carries the news to the next Update that
        // gets a live event.
        needsToSendStateUpdate = true;
    }
    return true;
}

// Registers up to two channels, the challenge's and the own team's. A missing channel or one with
// an empty id is passed over.
void GuildChallengeProgressionData::SetLongPollingChannel() {
    if (gameConfig == nullptr || userProgressionData == nullptr || !gameConfig->guild->guildChallenge.has_value()) {
        return;
    }
    const int maxEvents = gameConfig->guild->guildChallenge->maxLongPollingEvents;
    auto& channels = userProgressionData->dynamicLongPollingChannels;
    for (const auto& channel : {longPollingChannelData, ownTeam.longPollingChannelData}) {
        if (channel != nullptr && !channel->channelId.empty()) {
            channels.AddOrUpdateChannel(channel, LongPollingChannelType::GuildChallenge, maxEvents, nullptr);
        }
    }
}

void GuildChallengeProgressionData::RemoveLongPollingChannel() {
    if (userProgressionData == nullptr) {
        return;
    }
    auto& channels = userProgressionData->dynamicLongPollingChannels;
    // The guild's own channel is named by the guild, so each of its challenges listens to it: one that goes leaves it
    // to another run's that still does, as an ended challenge claimed after the next run's has begun.
    const auto listenedToByAnother = [this](const std::string& channelId) {
        return std::ranges::any_of(userProgressionData->liveEvents.liveEvents, [this, &channelId](const auto& event) {
            const GuildChallengeProgressionData* other = event != nullptr ? event->guildChallenge.get() : nullptr;
            // This challenge may still be in the list of live events; if it were not passed over,
            // it would find its own channels in use and keep them.
            if (other == nullptr || other == this) {
                return false;
            }
            return std::ranges::any_of(
                std::array{other->longPollingChannelData.get(), other->ownTeam.longPollingChannelData.get()},
                [&channelId](const auto* channel) { return channel != nullptr && channel->channelId == channelId; });
        });
    };
    for (const auto& channel : {longPollingChannelData, ownTeam.longPollingChannelData}) {
        if (channel != nullptr && !channel->channelId.empty() && !listenedToByAnother(channel->channelId)) {
            channels.RemoveChannel(channel->channelId);
        }
    }
}

// Goes through the opponent's bouts alone, the same ones that CheckEncounterTimeouts watches for
// running encounters.
void GuildChallengeProgressionData::SetEncounterTimeouts() {
    for (const auto& bout : opponentTeam.bouts) {
        if (bout == nullptr) {
            continue;
        }
        for (const auto& encounter : bout->encounters) {
            if (encounter != nullptr && encounter->activeEncounter.has_value()) {
                encounter->activeEncounter->SetTimeout(encounterTimeout);
            }
        }
    }
}

bool GuildChallengeProgressionData::TryReset(GuildChallengeTeamData* team) {
    return team != nullptr && team->TryReset();
}

// Despite its name this leaves a breadcrumb, unlike the missing time slot in InitModel, which is
// logged as an error.
void GuildChallengeProgressionData::LogWarning(std::string_view message) {
    GrixLogger::AddBreadcrumb(LogTopic::GuildChallenge, "{}", message);
}

// Phases

bool GuildChallengeProgressionData::HasLiveEventEnded(std::optional<DateTime> endDate, DateTime serverNow) {
    // The end itself still belongs to the event: with an end of 12:00:00, that very moment is not
    // yet past it.
    return endDate.has_value() && serverNow > *endDate;
}

bool GuildChallengeProgressionData::ShouldClaimChallenge(std::optional<DateTime> liveEventEndDate) const {
    return userProgressionData != nullptr &&
           userProgressionData->guild.ShouldClaimUnclaimedGuildChallenge(guildChallengeId, liveEventEndDate);
}

bool GuildChallengeProgressionData::AreResultsAvailableAndShouldClaimChallenge(
    std::optional<DateTime> liveEventEndDate) const {
    return result != GuildChallengeResult::Unknown && ShouldClaimChallenge(liveEventEndDate);
}

// The checks run in the order of the phases, and the first that holds back decides. Hidden
// opponent line-ups therefore keep DuelsStarting even when the later dates have passed. After a
// slot end of 12:00, a known result that should still be claimed gives ChallengeClaimable; an
// unknown or already settled one gives ChallengeEnded.
GuildChallengePhase GuildChallengeProgressionData::GetCurrentPhase(std::optional<DateTime> liveEventEndDate,
                                                                   DateTime serverNow) const {
    if (!HasPreparationPhaseEnded(serverNow)) {
        return GuildChallengePhase::Preparation;
    }
    if (!areOpponentLineupsAvailable) {
        return GuildChallengePhase::DuelsStarting;
    }
    if (!HasBattleEndingPhaseStarted(serverNow)) {
        return GuildChallengePhase::Duels;
    }
    if (!HasLiveEventEnded(liveEventEndDate, serverNow)) {
        return GuildChallengePhase::DuelsEnding;
    }
    if (AreResultsAvailableAndShouldClaimChallenge(liveEventEndDate)) {
        return GuildChallengePhase::ChallengeClaimable;
    }
    return GuildChallengePhase::ChallengeEnded;
}

GuildChallengePhase GuildChallengeProgressionData::GetCurrentPhase(const LiveEventProgressionData* liveEvent,
                                                                   DateTime serverNow) const {
    return GetCurrentPhase(GetActiveSlotEnd(liveEvent), serverNow);
}

void GuildChallengeProgressionData::Update(const LiveEventProgressionData* liveEvent, bool& didStateChange) {
    // Set before the null check, so the caller gets a definite answer even without a live event. A
    // pending state update is kept for a later call in that case.
    didStateChange = false;
    if (liveEvent == nullptr) {
        return;
    }

    const DateTime now = TimeManager::ServerTimeUtc();
    // Replaced at each call with a live event, so lastPhase differs from currentPhase just until
    // the next one, not until the next change of phase.
    lastPhase = currentPhase;
    currentPhase = GetCurrentPhase(liveEvent, now);
    const bool phaseChanged = lastPhase != currentPhase;
    // Both run: the time-outs are cleared whatever the phase did.
    const bool timedOut = CheckEncounterTimeouts(now);
    didStateChange = timedOut || phaseChanged;
    if (needsToSendStateUpdate) {
        // Cleared as it is reported, so one wipe leads to one state change.
        needsToSendStateUpdate = false;
        didStateChange = true;
    }
    if (phaseChanged) {
        GrixLogger::AddBreadcrumb(LogTopic::GuildChallenge, "Logic state changed. Last: {} Current: {}",
                                  EnumName(lastPhase), EnumName(currentPhase));
    }
}

// Moves the phase without telling the caller. A following Update compares with the phase set here,
// so it does not report the change made by this call.
void GuildChallengeProgressionData::UpdateState(const LiveEventProgressionData* liveEvent, DateTime serverNow) {
    if (liveEvent == nullptr) {
        return;
    }
    lastPhase = currentPhase;
    currentPhase = GetCurrentPhase(liveEvent, serverNow);
}

bool GuildChallengeProgressionData::CheckEncounterTimeouts(DateTime now) {
    bool cleared = false;
    for (const auto& bout : opponentTeam.bouts) {
        GuildChallengeEncounterData* running = bout != nullptr ? bout->GetEncounterWithActiveEncounter() : nullptr;
        // An encounter that ends exactly now still runs; it is cleared once its end lies in the
        // past. One running encounter per bout is looked at in each call.
        if (running != nullptr && running->activeEncounter->endsOn < now) {
            running->ClearActiveEncounter();
            cleared = true;
        }
    }
    return cleared;
}

// Preparation and Duels take their ends from the challenge, DuelsEnding from the live event's
// slot. Other phases, or a missing source, give the device's present time, so no time remains to
// count down.
DateTime GuildChallengePhaseExtensions::GetPhaseEndDate(GuildChallengePhase phase,
                                                        const LiveEventProgressionData* liveEvent) {
    const GuildChallengeProgressionData* challenge = liveEvent != nullptr ? liveEvent->guildChallenge.get() : nullptr;
    if (phase == GuildChallengePhase::Preparation && challenge != nullptr) {
        return challenge->preparationPhaseEndsOn;
    }
    if (phase == GuildChallengePhase::Duels && challenge != nullptr) {
        return challenge->startDuelEndsOn;
    }
    const std::optional<DateTime> slotEnd = GetActiveSlotEnd(liveEvent);
    if (phase == GuildChallengePhase::DuelsEnding && slotEnd.has_value()) {
        return *slotEnd;
    }
    return engine::DeviceClock::LocalNow();
}

// Teams, bouts and members

GuildChallengeBoutData* GuildChallengeProgressionData::GetBoutDataForEncounterSetId(
    const std::string& encounterSetId) const {
    const auto found = encounterSetToBoutDataCache.find(encounterSetId);
    if (found == encounterSetToBoutDataCache.end()) {
        // An unknown id leaves a trace and gives null, so callers have to check. A bout found
        // stays owned by its team and is valid as long as the team keeps it.
        LogWarning("Unknown encounter set id: " + encounterSetId);
        return nullptr;
    }
    return found->second;
}

GuildChallengeTeamMemberData* GuildChallengeProgressionData::GetTeamMemberData(GuildChallengeTeamData& team,
                                                                               const std::string& userId) {
    return team.GetTeamMemberData(userId);
}

GuildChallengeTeamMemberData* GuildChallengeProgressionData::GetTeamMemberData(const std::string& userId,
                                                                               bool& isOwnTeam) {
    if (GuildChallengeTeamMemberData* own = ownTeam.GetTeamMemberData(userId)) {
        isOwnTeam = true;
        return own;
    }
    // Also false for a user in neither team, so the flag means something just when the returned
    // pointer is not null.
    isOwnTeam = false;
    return opponentTeam.GetTeamMemberData(userId);
}

GuildChallengeTeamMemberData* GuildChallengeProgressionData::GetMyGuildTeamMemberData() {
    // Does not look at isSpectator, unlike GetSelf.
    return ownTeam.GetTeamMemberData(myUserId);
}

GuildChallengeTeamData& GuildChallengeProgressionData::GetTeam(const std::string& userId) {
    // A user in neither team gets the opponent's team as well, so the answer does not prove
    // membership.
    return ownTeam.GetTeamMemberData(userId) != nullptr ? ownTeam : opponentTeam;
}

GuildChallengeBoutData* GuildChallengeProgressionData::GetSelf(const std::string& playerUserId) const {
    // A spectator has no bout of their own, whatever user id is passed in.
    if (isSpectator) {
        return nullptr;
    }
    return ownTeam.FindBoutByUserId(playerUserId);
}

}  // namespace grix
