#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/guilds/GuildChallengeConfig.h"
#include "content/schedules/CooldownConfig.h"

namespace grix {

struct SchedulerConfig;

struct GuildDonationLevelConfig {
    /// In total, from the first donation on.
    int donationsRequired = 0;
    std::string buffId;
};

/// A band of places on the guild boss's leaderboard.
struct DungeonPlacementFilter {
    int min = 0;
    int max = 0;
};

/// The limits of guilds and of their texts, and what donations earn. Owned by the content.
/// The values here are what holds when the content lacks the property.
struct GuildConfig {
    bool canCreate = false;
    /// In gold.
    int createGuildCost = 0;
    int maxGuildNameChanges = 1;
    std::vector<GuildDonationLevelConfig> donationLevels;
    // The range of the hero level that a guild may ask for. A guild that asks for the maximum is closed.
    int joinCriteriaLevelMin = 0;
    int joinCriteriaLevelMax = 0;
    int minGuildNameLength = 1;
    int maxGuildNameLength = 2;
    int maxDescriptionLength = 3;
    int maxBulletinLength = 4;
    int maxChatMessageLength = 5;
    int highActivityPct = 2;
    int mediumActivityPct = 1;
    std::optional<GuildChallengeConfig> guildChallenge;
    std::vector<DungeonPlacementFilter> dungeonPlacementFilterBoundaries;

    /// The last level reached; 0 when none is.
    int GetDonationIndex(int totalDonated) const;
    /// Empty when the content has no donation levels.
    std::string GetBuffForDonation(int totalDonated) const;
};

struct GuildBossBombConfig {
    std::optional<CooldownConfig> cooldown;
    std::string schedulerId;
    std::shared_ptr<const SchedulerConfig> scheduler;
};

struct GuildBossConfig {
    std::optional<GuildBossBombConfig> bomb;
};

}  // namespace grix
