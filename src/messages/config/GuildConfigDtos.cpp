/*
 * Lists, for each guild record, the fields that an Archive visits. A member left out of its list
 * is not visited and keeps the default from the header.
 */
#include "messages/config/GuildConfigDtos.h"

#include "base/Archive.h"

namespace grix {

void GuildBossBombConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, cooldown, schedulerId);
}

void GuildBossConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, bomb);
}

void ArcherConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, spawnDelay, strength, growth, wipeTierReduction);
}

void FortificationTierConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, minPoints, levelIds, enemyLevel, archer);
}

void FortificationConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, fortificationConfigId, tiers, maxPoints);
}

void ParticipationRewardConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, percentage, reward);
}

void ParticipationRewardConfigsDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, minHeroLevel, participationRewards);
}

// Both reward maps use the same record types, so a change to ParticipationRewardConfigsDto affects
// participation and duel win rewards alike.
void GuildChallengeConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, availabilityLock, fortifications, participationRewards, duelWinRewards);
}

}  // namespace grix
