/*
 * Reads the guild boss and guild challenge records, and the placement ranges for guild dungeons,
 * into content objects. GetGuildChallenge walks the fortifications with their tiers, runs
 * participation and duel-win rewards through the same readers, and adds defaults from integer
 * properties in gameConfig. A repeated fortification id or a malformed range throws, which ends
 * the whole parse. The properties, and whatever the rewards refer to, must be in gameConfig
 * beforehand.
 */
#include "base/Numbers.h"
#include "base/Strings.h"
#include "content/guilds/GuildConfig.h"
#include "content/parser/RewardReaders.h"
#include "content/parser/ScheduleReaders.h"
#include "content/parser/SectionReaders.h"
#include "core/collections/ListExtensions.h"

namespace grix::GameConfigParser {
namespace {

std::optional<GuildBossBombConfig> GetGuildBossBomb(const std::optional<GuildBossBombConfigDto>& dto) {
    if (!dto) {
        return std::nullopt;
    }
    return GuildBossBombConfig{.cooldown = GetCooldown(dto->cooldown), .schedulerId = dto->schedulerId};
}

// A record without an archer leaves the tier without one, which is not the same as an archer with
// zero strength.
std::optional<ArcherConfig> GetArcher(const std::optional<ArcherConfigDto>& dto) {
    if (!dto) {
        return std::nullopt;
    }
    return ArcherConfig{
        .spawnDelay = dto->spawnDelay,
        .strength = dto->strength,
        .growth = dto->growth,
        .wipeTierReduction = dto->wipeTierReduction,
    };
}

FortificationTierConfig GetFortificationTier(const FortificationTierConfigDto& dto, int tierIndex) {
    return {
        .tierIndex = tierIndex,
        .minPoints = dto.minPoints,
        .levelIds = dto.levelIds,
        .enemyLevel = dto.enemyLevel,
        .archerConfig = GetArcher(dto.archer),
    };
}

FortificationConfig GetGuildChallengeFortification(const FortificationConfigDto& dto) {
    FortificationConfig fortification{.fortificationConfigId = dto.fortificationConfigId, .maxPoints = dto.maxPoints};
    // The position of a tier becomes its tierIndex, counted from 0: three tiers get 0, 1 and 2, so
    // their order in the message matters. std::ssize gives a signed size, which compares with the
    // int index without a conversion to unsigned.
    for (int index = 0; index < std::ssize(dto.tiers); ++index) {
        fortification.tiers.push_back(GetFortificationTier(dto.tiers[index], index));
    }
    return fortification;
}

/// A fortification id given twice stops the parse.
OrderedMap<std::string, FortificationConfig> GetGuildChallengeFortifications(
    const std::vector<FortificationConfigDto>& dtos) {
    OrderedMap<std::string, FortificationConfig> fortifications;
    for (const FortificationConfigDto& fortificationDto : dtos) {
        AddOnce(fortifications, fortificationDto.fortificationConfigId,
                GetGuildChallengeFortification(fortificationDto), "fortifications");
    }
    return fortifications;
}

ParticipationRewardConfig GetParticipationReward(const GameConfig& gameConfig,
                                                 const ParticipationRewardConfigDto& dto) {
    return {
        .percentage = dto.percentage,
        .reward = GetReward(gameConfig, dto.reward, "ParticipationReward"),
    };
}

ParticipationRewardTierConfig GetParticipationRewardTier(const GameConfig& gameConfig,
                                                         const ParticipationRewardConfigsDto& dto) {
    ParticipationRewardTierConfig tier{.minHeroLevel = dto.minHeroLevel};
    for (const ParticipationRewardConfigDto& rewardDto : dto.participationRewards) {
        tier.participationRewards.push_back(GetParticipationReward(gameConfig, rewardDto));
    }
    return tier;
}

// Serves both participation and duel-win rewards, which share one record form. An id with an empty
// list still gets an entry, one without tiers.
ById<ParticipationRewardTiersConfigs> GetParticipationRewards(
    const GameConfig& gameConfig, const ById<std::vector<ParticipationRewardConfigsDto>>& dtos) {
    ById<ParticipationRewardTiersConfigs> rewards;
    for (const auto& [id, tierDtos] : dtos) {
        rewards[id].rewardTiers =
            Map(tierDtos, [&](const auto& dto) { return GetParticipationRewardTier(gameConfig, dto); });
    }
    return rewards;
}

/// From a text such as "6-10".
DungeonPlacementFilter GetDungeonPlacementFilter(const std::string& range) {
    // For "6-10" the bounds are "6" and "10" and the result is {6, 10}. Just the first two pieces
    // are read, and both must be numbers, so "6-x" throws.
    const std::vector<std::string> bounds = Split(range, '-');
    const std::optional<int> min = TryParse<int>(Get(bounds, 0));
    const std::optional<int> max = TryParse<int>(Get(bounds, 1));
    if (!min || !max) {
        throw GameConfigError(fmt::format("Game config has a malformed dungeon placement boundary: '{}'", range));
    }
    return {*min, *max};
}

}  // namespace

GuildBossConfig GetGuildBoss(const GuildBossConfigDto& dto) {
    return {.bomb = GetGuildBossBomb(dto.bomb)};
}

GuildChallengeConfig GetGuildChallenge(const GameConfig& gameConfig, const GuildChallengeConfigDto& dto) {
    GuildChallengeConfig challenge;
    challenge.availabilityLockDto = KeepLock(dto.availabilityLock);
    challenge.fortifications = GetGuildChallengeFortifications(dto.fortifications);
    challenge.participationRewards = GetParticipationRewards(gameConfig, dto.participationRewards);
    challenge.duelWinRewards = GetParticipationRewards(gameConfig, dto.duelWinRewards);

    // Reads the five settings below in the same way, passing 0 as the default. They come from the
    // properties, not from the challenge record.
    const auto read = [&gameConfig](std::string_view property) { return gameConfig.GetIntProperty(property, 0, true); };
    challenge.waitForPointsDelay = TimeSpan::FromSeconds(read("guild_challenge_wait_for_points_delay_seconds"));
    challenge.maxLongPollingEvents = read("channel_max_num_messages_sharedevent");
    challenge.defaultAttempts = read("gc_ui_attempts_default_value");
    challenge.defaultLossScore = read("gc_ui_lossscore_default_value");
    challenge.defaultWinScore = read("gc_ui_winscore_default_value");
    return challenge;
}

// Splits the property at its commas and then each piece at its dash: "1-5,6-10" gives {1, 5} and
// {6, 10}, in that order. RequiredPart throws when the property is absent, and a single malformed
// piece throws as well, so a partial list is never returned.
std::vector<DungeonPlacementFilter> GetDungeonPlacementFilterBoundaries(const GameConfig& gameConfig) {
    constexpr std::string_view kProperty = "guild_dungeon_placement_filter_boundaries";

    const std::optional<std::string> boundaries = gameConfig.GetProperty(kProperty, true);
    return Map(Split(RequiredPart(boundaries, kProperty), ','), GetDungeonPlacementFilter);
}

}  // namespace grix::GameConfigParser
