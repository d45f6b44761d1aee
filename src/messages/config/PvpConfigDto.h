/*
 * Holds the PvP seasons. Each season has an ordered list of leagues, made of tiers, position buffs
 * and AI settings, and a separate keyed map of what is given for positions at the end of the
 * season. The records only store values and hand them to an Archive.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "messages/config/RewardConfigDto.h"

namespace grix {

class Archive;

struct PvpPositionBuffConfigDto {
    int position = 0;
    std::string buffId;

    void Describe(Archive& archive);
};

struct PvpTierConfigDto {
    // The one number here that does not start at 0: a tier that is given no value keeps 4.
    int scoreDelta = 4;
    std::optional<RewardConfigDto> reward;
    bool coinFlip = false;
    bool startWith2Moves = false;

    void Describe(Archive& archive);
};

struct PvpLeagueAiConfigDto {
    std::string aiConfigId;
    int percentile = 0;

    void Describe(Archive& archive);
};

struct PvpLeagueConfigDto {
    std::vector<PvpPositionBuffConfigDto> positionBuffs;
    std::vector<PvpTierConfigDto> tiers;
    std::vector<PvpLeagueAiConfigDto> aiConfig;

    void Describe(Archive& archive);
};

struct PvpLeagueSeasonEndPositionConfig {
    int trophyPoints = 0;
    std::string titleId;
    std::string trophyVisualId;
    std::optional<RewardConfigDto> reward;

    void Describe(Archive& archive);
};

struct PvpSeasonConfig {
    std::string pvpSeasonConfigId;
    std::vector<PvpLeagueConfigDto> leagues;
    // Belongs to the season and not to a league, and is looked up by a string key, whereas
    // `leagues` goes by position.
    OrderedMap<std::string, PvpLeagueSeasonEndPositionConfig> leagueSeasonEndPositions;

    void Describe(Archive& archive);
};

/// The leagues, tiers and rewards of each kind of PvP season.
struct PvpConfigDto {
    std::vector<PvpSeasonConfig> seasonConfigs;

    void Describe(Archive& archive);
};

}  // namespace grix
