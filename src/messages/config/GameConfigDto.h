#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "messages/config/BuffsConfigDto.h"
#include "messages/config/FilterConfigDto.h"
#include "messages/config/GameModesConfigDto.h"
#include "messages/config/ItemsConfigDto.h"
#include "messages/config/LootConfigDto.h"
#include "messages/config/QuestsConfigDto.h"
#include "messages/config/RewardConfigDto.h"
#include "messages/config/ScheduleDtos.h"
#include "messages/config/StoreConfigDto.h"
#include "messages/config/UnitsConfigDto.h"
#include "messages/config/WorldConfigDto.h"

namespace grix {

class Archive;

/// One row per level: health, mana, spell power, wall power, colour-bomb power and, optionally, potency.
struct PlayerLevelStatsTableDto {
    std::vector<std::vector<int>> levelStats;
    std::vector<std::vector<int>> levelStatsPercentage;

    void Describe(Archive& archive);
};

struct HeroConfigDto {
    OrderedMap<std::string, PlayerLevelStatsTableDto> playerLevelStats;

    void Describe(Archive& archive);
};

/// How well the battle AI plays, and what it values.
struct AiConfigDto {
    bool stupidAi = false;
    int recursionDepth = 0;
    bool useUnitScoreOverrides = false;
    int fallbackMatchScore = 0;
    std::optional<OrderedMap<std::string, int>> baseScores;

    void Describe(Archive& archive);
};

struct ScorePoolConfigDto {
    std::string scorePoolType;

    void Describe(Archive& archive);
};

struct ScorePoolsConfigDto {
    std::optional<OrderedMap<std::string, ScorePoolConfigDto>> scorePools;

    void Describe(Archive& archive);
};

struct ReferralConfigDto {
    std::optional<RewardConfigDto> registerReferralReward;

    void Describe(Archive& archive);
};

struct AdsConfigDto {
    std::optional<CooldownConfigDto> viewCooldown;

    void Describe(Archive& archive);
};

/// All of the game's content as the server sends it; GameConfigParser turns it into a GameConfig. Enumerations are
/// names, times are milliseconds since 1970 UTC as text, and chances are decimal fractions as text. Here and in the
/// records below, a text, list or entry is optional only where the parser tells absent from empty.
struct GameConfigDto {
    std::string protocolVersion;
    std::vector<std::string> variations;  ///< The experiments that this config was made for.
    std::optional<HeroConfigDto> hero;
    std::optional<QuestsConfigDto> quests;
    std::optional<WorldConfigDto> world;
    std::optional<StoreConfigDto> store;
    std::optional<GameModesConfigDto> gameModes;
    std::optional<ItemsConfigDto> items;
    std::optional<SchedulersConfigDto> schedulers;
    std::optional<UnitsConfigDto> units;
    std::optional<LootConfigDto> loot;
    std::optional<BuffsConfigDto> buffs;
    std::optional<RecipesConfigDto> recipes;
    OrderedMap<std::string, std::string> properties;
    OrderedMap<std::string, std::vector<std::string>> propertyLists;
    OrderedMap<std::string, std::vector<int>> listsOfInts;
    OrderedMap<std::string, std::vector<std::vector<int>>> listsOfListsOfInts;
    OrderedMap<std::string, std::optional<AiConfigDto>> aiConfigs;
    OrderedMap<std::string, std::vector<FilterConfigDto>> filters;  ///< Unit filters by id.
    std::optional<CooldownPoolsConfigDto> cooldownPools;
    std::optional<ScorePoolsConfigDto> scorePools;
    std::vector<RewardModifierScheduleDto> rewardModifierSchedules;
    std::optional<ChestsConfigDto> chests;
    std::optional<ReferralConfigDto> referral;
    std::optional<AdsConfigDto> ads;

    void Describe(Archive& archive);
};

}  // namespace grix
