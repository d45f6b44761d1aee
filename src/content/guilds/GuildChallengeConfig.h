#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "base/TimeSpan.h"
#include "content/guilds/FortificationConfig.h"
#include "content/world/LockConfig.h"

namespace grix {

struct LockConfigDto;
struct Reward;

struct ParticipationRewardConfig {
    /// The participation from which the reward applies.
    int percentage = 0;
    std::shared_ptr<const Reward> reward;
};

struct ParticipationRewardTierConfig {
    int minHeroLevel = 0;
    std::vector<ParticipationRewardConfig> participationRewards;

    /// The reward of the highest percentage reached; null when none is.
    std::shared_ptr<const Reward> GetRewardForParticipation(int participation) const;
};

struct ParticipationRewardTiersConfigs {
    std::vector<ParticipationRewardTierConfig> rewardTiers;

    /// The tier of the highest level reached, the last among equals; null when none is.
    const ParticipationRewardTierConfig* GetForHeroLevel(int heroLevel) const;
    /// Every tier of that level.
    std::vector<const ParticipationRewardTierConfig*> GetAllForHeroLevel(int heroLevel) const;
};

/// The guild-versus-guild event. Owned by the content.
struct GuildChallengeConfig {
    /// The most events that one poll takes from the challenge's channel.
    int maxLongPollingEvents = 0;
    std::optional<LockConfig> availabilityLock;
    /// Kept until the content's initialisation has turned it into `availabilityLock`.
    std::shared_ptr<const LockConfigDto> availabilityLockDto;
    OrderedMap<std::string, FortificationConfig> fortifications;
    OrderedMap<std::string, ParticipationRewardTiersConfigs> participationRewards;
    OrderedMap<std::string, ParticipationRewardTiersConfigs> duelWinRewards;
    // What the screens show until the server has told.
    int defaultWinScore = 0;
    int defaultLossScore = 0;
    int defaultAttempts = 0;
    TimeSpan waitForPointsDelay;

    const FortificationConfig* GetFortificationConfig(const std::string& fortificationConfigId) const;
};

}  // namespace grix
