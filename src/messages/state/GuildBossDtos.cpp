/*
 * Lists the members of each guild-boss record that pass through an Archive. A Describe hands its
 * members to GRIX_FIELDS, and the same list serves whichever way the archive runs, so reading and
 * writing share one definition. Nested records appear as single members and bring their own
 * Describe, which is why a parent's list stops at its direct members. A member added to a struct
 * but left out of its list is not carried, and keeps the value it had before a read.
 */
#include "messages/state/GuildBossDtos.h"

#include "base/Archive.h"

namespace grix {

void GuildSeasonDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, season, seasonStartedOn, seasonEndsOn, nextSeasonStartsOn, seasonTogglesOn, parameters);
}

void GuildSeasonResultsDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, season, finalTier, totalTiers, finalSet, totalSetsInFinalTier, levelId, visualId,
                positionInLeaderboard, totalPositionsInLeaderboard);
}

void GuildBossSetDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, set, bossLevelId, reward);
}

void GuildBossTierDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, tier, visualsId, sets);
}

void GuildBossBuffDataDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, buffStepCount, buffIncrement, buffConfigId);
}

void GuildBossBattleContributionDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, userId, startedOn, completedOn, damageDealt, damageType, reachedMaxTurnEncounters,
                gameRoundId);
}

void GuildBossEncounterDto::Describe(Archive& archive) {
    // enemyHp and enemyHpLeft both go through as they stand. Neither is worked out from the other
    // or from battleContributions, so code that changes the remaining health has to set
    // enemyHpLeft itself.
    GRIX_FIELDS(archive, type, encounterId, levelId, enemyHp, enemyHpLeft, levelIncreasePerTurnPercent, power,
                enemyLevel, lineupRestrictions, unitModifiers, buffData, battleContributions, parameters);
}

void CurrentGuildBossSetDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, tier, set, setId, minBombDamage, maxBombDamage, visualsId, reward, encounters);
}

void GuildBossGameModeDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, season, seasonResults, tiers, currentSet);
}

void GuildBossSeasonRewardDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, position, reward);
}

void GuildRewardDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, guildId, setId, tierIndex, setIndex, reward);
}

void GuildSeasonEndRewardDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, season, finalTierIndex, finalSetIndex, newSeason, newTier, newSet, numParticipatingGuilds,
                totalTiers, totalSetsInFinalTier, visualId, finalPosition, finalSetBossDamageDealt,
                finalSetCrystalDamageDealt, reward);
}

void HeroGuildStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, bombCooldown, guildRewards, guildSeasonEndRewards, numGuildChanges);
}

}  // namespace grix
