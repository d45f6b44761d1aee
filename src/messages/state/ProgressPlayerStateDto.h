#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "messages/common/CooldownStateDto.h"
#include "messages/common/UnitsDto.h"
#include "messages/state/BountyStateDto.h"
#include "messages/state/GameModeStateDtos.h"
#include "messages/state/GuildBossDtos.h"
#include "messages/state/GuildChallengeDto.h"
#include "messages/state/PvpStateDto.h"

namespace grix {

class Archive;

/// Raid counters of a location.
struct RaidStateDto {
    int numRaids = 0;
    int numRestarts = 0;
    std::string firstRaidedOn;
    bool raidedOnce = false;

    void Describe(Archive& archive);
};

struct EncounterPlayerStateDto {
    bool completed = false;
    bool completedOnce = false;
    int enemyHp = 0;
    std::optional<RaidStateDto> raid;

    void Describe(Archive& archive);
};

struct LocationLockStatusPlayerStateDto {
    std::string startedOn;

    void Describe(Archive& archive);
};

struct LocationPlayerStateDto {
    std::string locationId;
    bool startedOnce = false;
    std::vector<EncounterPlayerStateDto> encounters;
    std::optional<LocationLockStatusPlayerStateDto> lock;
    std::optional<CooldownStateDto> startLocationCooldown;
    std::optional<CooldownStateDto> startLocationLockCooldown;

    void Describe(Archive& archive);
};

/// Stands in for the plain locations of the main story, counted from the first.
struct CampaignStateDto {
    int startedLocations = 0;
    int completedLocations = 0;

    void Describe(Archive& archive);
};

struct GameModesDto {
    /// When absent, the client keeps its own line-ups.
    std::optional<OrderedMap<std::string, LineupDto>> gameModeLineups;
    std::optional<BountyStatesDto> bounties;
    std::optional<PvpStateDto> pvp;
    std::optional<TreasureCavesStateDto> treasureCaves;
    std::optional<HeroGuildStateDto> guild;
    std::optional<CampaignStateDto> campaign;
    std::optional<GuildChallengePlayerStateDto> guildChallenge;
    std::optional<TreasureHuntStatesDto> treasureHunts;
    std::optional<CrusadesStateDto> crusades;
    std::optional<HighScoresDto> highScores;

    void Describe(Archive& archive);
};

/// How far the player has come on the map and in each game mode.
struct ProgressPlayerStateDto {
    std::vector<LocationPlayerStateDto> locations;
    std::optional<GameModesDto> gameModes;

    void Describe(Archive& archive);
};

}  // namespace grix
