/*
 * Describes to an archive the requests for PvP, leaderboards, live events, hero challenges,
 * crusades, bounties and treasure caves. Each method lists the members of its own struct and keeps
 * no state between calls. Indices, tiers and ids are passed on without a range check.
 */
#include "messages/requests/events/CompetitiveRequests.h"

#include "base/Archive.h"

namespace grix {

void GetPvpEncountersRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, leaguesVersion);
}

void ClaimPeriodResultRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, leaderboardId);
}

void ClaimLeaderboardRewardRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, leaderboardId, rewardScheduleId);
}

void GetLeaderboardStateRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, leaderboardId);
}

void GetBoutOpponentsRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, liveEventId);
}

void GetHeroChallengeStateRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, liveEventId);
}

void SelectBoutOpponentRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, liveEventId, opponentIndex);
}

void UpdateHeroChallengeLineupRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, liveEventId, unitIds);
}

void UpdateHeroChallengeLineupSpellsRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, liveEventId, spellItemIds);
}

void ClaimBoutRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, liveEventId, encounterSetId);
}

void GetLiveEventsRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, liveEventIds);
}

void StartLiveEventRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, liveEventId);
}

void ClaimLiveEventRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, liveEventId);
}

void ClaimScoreRewardRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, liveEventId, scoreTierRewardId);
}

// Adds toTier to the members of ClaimScoreRewardRequestDto, so that one request can cover several
// tiers.
void ClaimAllScoreRewardRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, liveEventId, scoreTierRewardId, toTier);
}

void ClaimRewardRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, liveEventId, rewardId);
}

// data can hold a key with a text or a key with null. The null has to survive the archive, because
// dropping such a pair would turn a removal into no change at all.
void SetLiveEventPropertyRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, liveEventId, data);
}

void StartCrusadeRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, crusadeProgressId, guildDonationLevel);
}

void UpdateCrusadeLineupRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, crusadeProgressId, units);
}

void ClaimCrusadeSetRewardRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, crusadeProgressId);
}

void ClaimCrusadeSpinRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, crusadeProgressId);
}

void ClaimCrusadeCreatureBoxesRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, crusadeProgressId, units);
}

// The request has no members, so there is nothing to list. The attribute keeps the compiler from
// warning about the unused parameter, while the signature stays the same as in the other requests.
void GetBountiesRequestDto::Describe([[maybe_unused]] Archive& archive) {}

void ClaimBountySetRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, bountyId, setIndex);
}

// The progress id is listed last here but first in SimulateTreasureCavesRunRequestDto, in line
// with the order of the members in each struct.
void ClaimTreasureCavesSetRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, tierIndex, setIndex, treasureCaveProgressId);
}

void SimulateTreasureCavesRunRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, treasureCaveProgressId, liveEventId);
}

}  // namespace grix
