/*
 * Holds a guild's boss raid and the rewards it leads to as plain value types. GuildBossGameModeDto
 * is the root for the guild: it nests the season, past results, the tiers and the set in progress,
 * whose encounters hold the members' fights. HeroGuildStateDto is the root for one player, with a
 * cooldown and the rewards still waiting. Parents own their children by value, and numbers start
 * at 0, so std::optional is used where a part may be absent.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "messages/common/CooldownStateDto.h"
#include "messages/config/FilterConfigDto.h"
#include "messages/config/RewardConfigDto.h"
#include "messages/config/UnitModifierConfigDto.h"

namespace grix {

// Describe takes the archive by reference, so this declaration is enough here; the definitions
// need the full type and include base/Archive.h themselves.
class Archive;

/// A guild-boss season.
struct GuildSeasonDto {
    int season = 0;
    std::string seasonStartedOn;
    std::string seasonEndsOn;
    std::string nextSeasonStartsOn;
    std::string seasonTogglesOn;
    OrderedMap<std::string, std::string> parameters;

    void Describe(Archive& archive);
};

/// Result of one past season.
struct GuildSeasonResultsDto {
    int season = 0;
    int finalTier = 0;
    int totalTiers = 0;
    int finalSet = 0;
    int totalSetsInFinalTier = 0;
    std::string levelId;
    std::string visualId;
    int positionInLeaderboard = 0;
    int totalPositionsInLeaderboard = 0;

    void Describe(Archive& archive);
};

/// One set of a tier.
struct GuildBossSetDto {
    int set = 0;
    std::string bossLevelId;
    // Optional, so a set without a reward can be told from one whose reward merely holds default
    // values.
    std::optional<RewardConfigDto> reward;

    void Describe(Archive& archive);
};

/// One tier of the raid.
struct GuildBossTierDto {
    int tier = 0;
    std::string visualsId;
    std::vector<GuildBossSetDto> sets;

    void Describe(Archive& archive);
};

/// Growing buff of an encounter.
struct GuildBossBuffDataDto {
    int buffStepCount = 0;
    int buffIncrement = 0;
    std::string buffConfigId;

    void Describe(Archive& archive);
};

/// One member's fight.
struct GuildBossBattleContributionDto {
    std::string userId;
    std::string startedOn;
    std::string completedOn;
    int damageDealt = 0;
    std::string damageType;
    bool reachedMaxTurnEncounters = false;
    std::string gameRoundId;

    void Describe(Archive& archive);
};

/// One boss encounter of the set.
struct GuildBossEncounterDto {
    std::string type;
    int encounterId = 0;
    std::string levelId;
    int enemyHp = 0;
    int enemyHpLeft = 0;
    int levelIncreasePerTurnPercent = 0;
    int power = 0;
    int enemyLevel = 0;
    std::vector<LineupFilterConfigDto> lineupRestrictions;
    std::vector<UnitModifierConfigDto> unitModifiers;
    // Test this before use: dereferencing an empty std::optional is undefined behaviour.
    std::optional<GuildBossBuffDataDto> buffData;
    // The fights live inside the vector, so a pointer or reference to one of them is invalid once
    // the vector reallocates.
    std::vector<GuildBossBattleContributionDto> battleContributions;
    OrderedMap<std::string, std::string> parameters;

    void Describe(Archive& archive);
};

/// The set being fought.
struct CurrentGuildBossSetDto {
    // The same kind of number as GuildBossTierDto::tier and GuildBossSetDto::set. setId is text,
    // so it cannot be compared with either.
    int tier = 0;
    int set = 0;
    std::string setId;
    int minBombDamage = 0;
    int maxBombDamage = 0;
    std::string visualsId;
    std::optional<RewardConfigDto> reward;
    std::vector<GuildBossEncounterDto> encounters;

    void Describe(Archive& archive);
};

/// The guild's boss raid.
struct GuildBossGameModeDto {
    std::optional<GuildSeasonDto> season;
    std::vector<GuildSeasonResultsDto> seasonResults;
    std::vector<GuildBossTierDto> tiers;
    // Kept apart from tiers because only this type holds encounters, with their remaining health
    // and fights; a GuildBossSetDto has just a boss level and a reward. It may be empty even when
    // tiers is filled.
    std::optional<CurrentGuildBossSetDto> currentSet;

    void Describe(Archive& archive);
};

/// Reward for a season position.
struct GuildBossSeasonRewardDto {
    int position = 0;
    std::optional<RewardConfigDto> reward;

    void Describe(Archive& archive);
};

/// A pending guild-boss set reward.
struct GuildRewardDto {
    std::string guildId;
    std::string setId;
    // Text here and in setIndex, while GuildSeasonEndRewardDto keeps its tier and set indexes as
    // int. Comparing the two records needs a conversion first.
    std::string tierIndex;
    std::string setIndex;
    std::optional<RewardConfigDto> reward;

    void Describe(Archive& archive);
};

/// A pending season-end reward.
struct GuildSeasonEndRewardDto {
    int season = 0;
    int finalTierIndex = 0;
    int finalSetIndex = 0;
    int newSeason = 0;
    int newTier = 0;
    int newSet = 0;
    int numParticipatingGuilds = 0;
    int totalTiers = 0;
    int totalSetsInFinalTier = 0;
    std::string visualId;
    int finalPosition = 0;
    int finalSetBossDamageDealt = 0;
    int finalSetCrystalDamageDealt = 0;
    std::optional<RewardConfigDto> reward;

    void Describe(Archive& archive);
};

/// The player's own guild state.
struct HeroGuildStateDto {
    std::optional<CooldownStateDto> bombCooldown;
    // Two lists are needed because the records differ: an entry here names one set of one guild,
    // while a season-end entry carries final standings and the new season's numbers.
    std::vector<GuildRewardDto> guildRewards;
    std::vector<GuildSeasonEndRewardDto> guildSeasonEndRewards;
    int numGuildChanges = 0;

    void Describe(Archive& archive);
};

}  // namespace grix
