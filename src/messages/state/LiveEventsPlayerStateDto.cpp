/*
 * Passes a player's live events through an Archive: the events and previews, their encounters,
 * game modes, score rewards, products and quests. LiveEventsPlayerStateDto is the top list. Most
 * records give GRIX_FIELDS their member names, while the few whose key differs from the member
 * call Field with the key written out. One list serves both directions, so a changed key affects
 * reading and writing alike, and a member that is not listed is not carried.
 */
#include "messages/state/LiveEventsPlayerStateDto.h"

#include "base/Archive.h"

namespace grix {

void ClaimableRewardDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rewardId, reward, claimed);
}

void BountyVillainConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, villainId, villainLevel, encounterPower, stats, botType, canMakeWalls, spellItemId, lineup,
                units, spells);
}

void BountyLiveEventEncounterConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, villainEncounter, bountyProgressId, tier);
}

void TreasureHuntEncounterDto::Describe(Archive& archive) {
    // Three tier values travel separately: the current one, the highest reached and the highest
    // claimed. None is derived from another here, so code that raises tier must also update
    // highestTier where that applies.
    GRIX_FIELDS(archive, treasureHuntProgressId, treasureHuntConfigId, lootUnitId, highScoreId, scoreItemIds,
                lootToScoreFactor, tier, highestTier, numLossesForTierDown, numTiersDecreasedWhenTierDown,
                highestClaimedTier);
}

void LiveEventEncounterGameModePlayerStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, bounty, treasureHunt);
}

void MaxLootGroupConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, items, max);
}

void MaxLootConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, groups);
}

void UnitOverrideConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, lootNodeIds);
}

void EncounterOverridesConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, unitOverrides);
}

void LiveEventEncounterPlayerStateDto::Describe(Archive& archive) {
    // Continued by the second call below, which goes to the same archive. Put a new member in one
    // of the lists only.
    GRIX_FIELDS(archive, encounterType, levelId, encounterId, lineupRestrictions, equippedSpellsFilters, reward,
                completeEncounterReward, rarity, startEncounterTokenProductId, playPassProductId, persistentHp,
                noLootOnFail, allowOnlyOneWin, energyCost, numStarted, numCompleted);
    GRIX_FIELDS(archive, power, enemyHp, currentEnemyHp, enemyLevel, autoWinScore, highestDamageDealt, autoWinPower,
                unitModifierIds, parameters, gameMode, requiredCompletedEncounters, maxLoot, encounterOverrides,
                availabilityLock, scorePoolContributorId, scorePoolIds);
}

void LiveEventOverridesPlayerStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, unitRankCostRewards);
}

void TreasureCavesLiveEventStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, encounterIndex, numCollected, numNeeded);
}

void LiveEventBountyDto::Describe(Archive& archive) {
    // The key is bountyId while the member is bountyProgressId, so it is spelled out.
    // BountyLiveEventEncounterConfigDto passes a member of the same name through GRIX_FIELDS, so
    // do not expect the two records to share a key.
    archive.Field("bountyId", bountyProgressId);
}

void LiveEventTreasureCavesDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, treasureCaveProgressId);
}

void LiveEventGameModesDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, heroChallenge, bounty, treasureCaves, guildChallenge);
}

void ScoreRewardTierDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, score, reward);
}

void ScoreRewardDto::Describe(Archive& archive) {
    // Identified by scoreIndex, where ScoreRewardTierDto carries a score. An index of 2 is not a
    // score of 2, so the two numbers must not be compared.
    GRIX_FIELDS(archive, scoreIndex, reward);
}

void ScoreRewardsDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, scoreTierRewardId, tiers, claimableRewards, availabilityLock);
}

void LiveEventProductsPlayerStateDto::Describe(Archive& archive) {
    // The keys here say products and dynamicProducts, but the members are states and configs.
    // Moving them into GRIX_FIELDS would lose the keys the other side uses.
    archive.Field("products", states);
    archive.Field("dynamicProducts", configs);
}

void LiveEventQuestsPlayerStateDto::Describe(Archive& archive) {
    // Also has states and configs, yet passes them under the member names, unlike the products
    // record above.
    GRIX_FIELDS(archive, states, configs, numClaimedQuests);
}

void LiveEventConfigPlayerStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, locationId, encounters, parameters, clientProperties, unitModifierIds, overrides,
                treasureCaves, liveEventGameModes, availabilityLock, rewardModifier);
    // The second half of the same record. Score rewards, products and quests are here; encounters
    // and overrides are in the first half.
    GRIX_FIELDS(archive, rewardModifierTarget, scoreRewardsLanes, buffsState, startEncounterCooldown, unitExhaustedId,
                leaderboardId, scorePoolId, currencyItemId, scorePools, products, quests);
}

void LiveEventPreviewPlayerStateDto::Describe(Archive& archive) {
    // Starts with the same five members as LiveEventPlayerStateDto, then adds progressId. It has
    // no config or claim state, so a preview cannot stand in for the full event.
    GRIX_FIELDS(archive, liveEventId, liveEventConfigId, type, startsOn, endsOn, progressId);
}

void TeaserConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, teasers);
}

void LiveEventPlayerStateDto::Describe(Archive& archive) {
    // The event window and the visible window are separate pairs, so an event can be visible
    // before it starts or after it ends. started and startedOn are also passed separately, and
    // neither is worked out from the other.
    GRIX_FIELDS(archive, liveEventId, liveEventConfigId, type, startsOn, endsOn, visibleFrom, visibleUntil, name,
                completedOn, startedOn, started, claimed, config, childEvents, teaser);
}

void UnitExhaustedConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, unitExhaustedCooldown, numUnitsExhaustedOnWin, numUnitsExhaustedOnLoss,
                refreshAllUnitsAfterBout, unitCooldownPoolId, unitCooldownPoolConfigId, unitPurchasePoolId,
                unitRefreshStaggeringCosts);
}

void LiveEventsPlayerStateDto::Describe(Archive& archive) {
    // unitModifiers and unitExhausts sit beside the events and not inside them, while an event's
    // config carries unitModifierIds and unitExhaustedId.
    GRIX_FIELDS(archive, liveEvents, liveEventPreviews, unitModifiers, unitExhausts);
}

void ExhaustedUnit::Describe(Archive& archive) {
    GRIX_FIELDS(archive, unitId, endTime);
}

}  // namespace grix
