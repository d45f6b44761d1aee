/*
 * Holds what the config says of the guild boss bomb and of guild challenges. A challenge has a
 * list of fortifications, whose tiers name levels and may add an archer, and two keyed maps of
 * rewards that are split by hero level and then by percentage. The records only carry data;
 * picking a tier or a reward is left to their readers.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "messages/config/LockConfigDto.h"
#include "messages/config/RewardConfigDto.h"
#include "messages/config/ScheduleDtos.h"

namespace grix {

class Archive;

struct GuildBossBombConfigDto {
    std::optional<CooldownConfigDto> cooldown;
    std::string schedulerId;

    void Describe(Archive& archive);
};

/// The little that the client knows of the guild boss beforehand; the raid itself comes with the guild.
struct GuildBossConfigDto {
    std::optional<GuildBossBombConfigDto> bomb;

    void Describe(Archive& archive);
};

struct ArcherConfigDto {
    int spawnDelay = 0;
    int strength = 0;
    int growth = 0;
    int wipeTierReduction = 0;

    void Describe(Archive& archive);
};

struct FortificationTierConfigDto {
    int minPoints = 0;
    std::vector<std::string> levelIds;
    int enemyLevel = 0;
    // Absent means no archer at all, which is not the same as an archer whose strength is 0.
    std::optional<ArcherConfigDto> archer;

    void Describe(Archive& archive);
};

struct FortificationConfigDto {
    std::string fortificationConfigId;
    std::vector<FortificationTierConfigDto> tiers;
    int maxPoints = 0;

    void Describe(Archive& archive);
};

struct ParticipationRewardConfigDto {
    int percentage = 0;
    std::optional<RewardConfigDto> reward;

    void Describe(Archive& archive);
};

struct ParticipationRewardConfigsDto {
    int minHeroLevel = 0;
    std::vector<ParticipationRewardConfigDto> participationRewards;

    void Describe(Archive& archive);
};

/// The fortifications and rewards of guild challenges.
struct GuildChallengeConfigDto {
    std::optional<LockConfigDto> availabilityLock;
    std::vector<FortificationConfigDto> fortifications;
    // One key leads to a list of entries, each with its own `minHeroLevel`, so finding the key is
    // only the first step of a lookup.
    OrderedMap<std::string, std::vector<ParticipationRewardConfigsDto>> participationRewards;
    OrderedMap<std::string, std::vector<ParticipationRewardConfigsDto>> duelWinRewards;

    void Describe(Archive& archive);
};

}  // namespace grix
