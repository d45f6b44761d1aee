/*
 * Lists the fields of the root game config and of its smaller sections for the archive.
 * GameConfigDto nests the sections, and each one describes its own members.
 */
#include "messages/config/GameConfigDto.h"

#include "base/Archive.h"

namespace grix {

void PlayerLevelStatsTableDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, levelStats, levelStatsPercentage);
}

void HeroConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, playerLevelStats);
}

// baseScores is an optional map, so a missing map stays distinct from an empty one.
void AiConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, stupidAi, recursionDepth, useUnitScoreOverrides, fallbackMatchScore, baseScores);
}

void ScorePoolConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, scorePoolType);
}

void ScorePoolsConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, scorePools);
}

void ReferralConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, registerReferralReward);
}

void AdsConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, viewCooldown);
}

// Most sections are optional and may be absent after reading, so check them before use.
void GameConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, protocolVersion, variations, hero, quests, world, store, gameModes, items, schedulers, units,
                loot, buffs);
    // Continues the same record. Together the two lists name every member once, so a new member
    // belongs in just one of them.
    GRIX_FIELDS(archive, recipes, properties, propertyLists, listsOfInts, listsOfListsOfInts, aiConfigs, filters,
                cooldownPools, scorePools, rewardModifierSchedules, chests, referral, ads);
}

}  // namespace grix
