/*
 * Describes to an archive the requests with which a developer changes the state of a player, a
 * guild or a live event for testing. The methods list the members of their own struct and do
 * nothing else: they neither check who is asking nor compare members with each other. All but one
 * key come from plain member lists; AddGuildScoreRequestDto names one of its keys by hand.
 */
#include "messages/requests/events/DeveloperRequests.h"

#include "base/Archive.h"

namespace grix {

void CheatSetInstallReferrerRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, referrerUserId, referredUserId);
}

// Takes no ids, unlike the request that sets the referrer, and so leaves the archive untouched.
void CheatRemoveInstallReferrerRequestDto::Describe([[maybe_unused]] Archive& archive) {}

void RemoveBuffRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, buffId);
}

void SetLoyaltyPointsRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, loyaltyPointsTier, loyaltyPointsOnTier);
}

// Addresses a position by tier, set and encounter together; all three are listed even when only
// one of them is meant to change.
void SetTreasureCavesStateRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, treasureCaveProgressId, tierIndex, setIndex, encounterIndex);
}

// Tied to a live event by liveEventId, whereas the state request above is tied to
// treasureCaveProgressId.
void SetTreasureCavesLiveEventDataRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, liveEventId, encounterIndex, numCollected);
}

void SetTreasureHuntDataRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, tier, treasureHuntProgressId);
}

void SetPeriodEndTimeRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, leaderboardId);
}

// Lists all four strings whichever of them the caller has filled in, so this method does not
// choose between game mode, progress, live event and cooldown pool.
void CheatResetCooldownsRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, gameMode, progressId, liveEventId, cooldownPoolId);
}

void ResetLiveEventRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, liveEventId);
}

void ResetGuildChallengeRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, liveEventId);
}

// The dates go through as the text that the caller wrote; nothing here parses them or checks that
// endDate follows startDate.
void CheatStartLiveEventRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, liveEventConfigId, startDate, endDate, liveEventScheduleId);
}

// Refers to a live event by liveEventId, while the start request refers to a configuration by
// liveEventConfigId. The two ids are not interchangeable.
void CheatEditLiveEventRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, liveEventId, startDate, endDate);
}

void SetBountyDataRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, bountyId, tier, set);
}

void UnitPowerRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, units);
}

void ServerExceptionRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, data, outputSize);
}

void ResetRewardScheduleRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rewardScheduleId);
}

// lastClaimedOn is a string and is listed as one, so a caller has to turn its number into decimal
// text beforehand.
void SetClaimedScheduledRewardsRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rewardScheduleId, numClaimedRewards, lastClaimedOn);
}

void ResetQuestRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, questId);
}

void CheatInstantiateQuestRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, liveEventConfigId, questConfigId);
}

void CheatSetQuestObjectiveStateRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, questId, questObjectiveIndex, val);
}

// The three lists are independent of each other, and an empty one is listed like a full one.
void SetProgressRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, locationIds, ftueSteps, questIds);
}

void GiveItemRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, itemId, amount);
}

void GiveItemsRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, items);
}

// productId and chestId are listed even when empty, since an empty text is how the request says
// that there is no product or no chest.
void AddGiftRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, message, items, productId, chestId, drafts);
}

void GainExperienceRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, experience);
}

void SetHeroLevelEventRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, level, experienceOnLevel);
}

// There is one rank for the whole list: unitIds of a and b with rank 3 ask for 3 on both.
// Different ranks need separate requests.
void SetUnitsRankRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, unitIds, rank);
}

void UnlockUnitsRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, unitIds);
}

void SetUnitRankRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, unitId, rank);
}

// The levels are optional here, so the archive code must keep an absent level apart from 0;
// otherwise a request to change only one ability would touch the other too.
void SetUnitsAbilityLevelRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, unitIds, attackLevel, spellLevel);
}

void SetUnitAbilityLevelRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, unitId, attackLevel, spellLevel);
}

void ClearRuneSlotRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, runeSlotPosition, unitId);
}

void UpdateEnergyRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, delta);
}

void DiscardItemRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, itemId, amount);
}

void RemoveUnitRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, unitId);
}

// Needs no unitId, because the colour and the line-up together point at the place to empty.
void RemoveUnitFromLineupRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, unitElement, gameMode);
}

void SetPvpRatingRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rating);
}

void SetPvpScoreRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, score);
}

void SetPvpLeagueRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, leagueIndex);
}

void CheatSetGuildBossDataRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, guildId, tierIndex, setIndex);
}

// scorePoolIds is a list even though it holds one id at most: pool p gives a list with p, and no
// pool gives an empty list.
void UpdateScoreForScorePoolsRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, score, scorePoolContributorId, scorePoolIds);
}

void CheatGrantVipPassRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, liveEventId);
}

void CheatSetGuildBossEncounterDataRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, guildId, setId, encounterId, hp);
}

// totalDonated may be absent, which is different from a total of 0.
void SetGuildMemberDataRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, userId, guildId, lastActivityOn, totalDonated);
}

// Switches, clock offset and time scale go together in one request, so a caller that wants to
// change one of them still sends its values for the others.
void SetDebugDataRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, noLiveEvents, noOffers, offsetBySeconds, timeScaleStartOn, timeScale, autoMigrateOffers);
}

void GetAllOffersRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, onlyProductIds);
}

void SetProductIdForOfferRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, productId);
}

void CreateScheduledOfferRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, productId, startTime, endTime, showPopup, displayLocation);
}

void ResetCrusadeRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, crusadeProgressId);
}

// sideQuest goes along with the three indices and is false unless the caller sets it.
void SetCrusadeDataRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, crusadeProgressId, tierIndex, setIndex, encounterIndex, sideQuest);
}

void RemoveHeroMigrationRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, migrationId);
}

void SetGuildChallengeFortificationRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, liveEventId, userId, team, fortification);
}

// The score is not worked out from the contributions, so a score of 30 beside contributions of 10
// and 15 is passed on as it stands.
void AddGuildScoreRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, guildId, score, maxParticipation);
    // Written out by hand because the key "contributions" differs from the member's name,
    // participation. Moving the member into the list above would lose that key.
    archive.Field("contributions", participation);
}

void ClearGuildScoreRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, guildId);
}

void SetAttunementLevelRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, level, xp);
}

void SetSpellMasteryLevelRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, spellId, level);
}

// Passes the wanted size and delay on as numbers; no data is made and no waiting is done here.
void CheatCreateFakeDataRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, input, outputSize, delayMs);
}

}  // namespace grix
