#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/OrderedMap.h"
#include "messages/common/CooldownStateDto.h"

namespace grix {

class Archive;

/// One treasure cave.
struct TreasureCaveStateDto {
    std::string treasureCaveProgressId;
    int tierIndex = 0;
    int setIndex = 0;
    int encounterIndex = 0;
    int highestScoreOnCurrentSet = 0;
    std::optional<int> highestTierClaimed;
    std::optional<int> highestSetClaimed;
    std::optional<GeneralCooldownDto> startEncounterCooldown;

    void Describe(Archive& archive);
};

/// All treasure caves of the player.
struct TreasureCavesStateDto {
    std::vector<TreasureCaveStateDto> treasureCaves;
    std::optional<GeneralCooldownDto> startEncounterCooldown;

    void Describe(Archive& archive);
};

/// One set of a tier.
struct TreasureCavesSetStateDto {
    int bestHarvest = 0;

    void Describe(Archive& archive);
};

/// One tier of a cave.
struct TreasureCavesTierStateDto {
    std::vector<TreasureCavesSetStateDto> sets;
    int bestHarvest = 0;

    void Describe(Archive& archive);
};

struct SacrificerStateDto {
    int hp = 0;
    int posX = 0;
    int attackDelay = 0;
    int deaths = 0;

    void Describe(Archive& archive);
};

/// An enemy that stays on the board from one crusade battle to the next.
struct CrusadePersistentUnitData {
    std::string unitId;
    int posX = 0;
    int posY = 0;
    int hp = 0;

    void Describe(Archive& archive);
};

struct CrusadeStateDto {
    std::string crusadeProgressId;
    int tierIndex = 0;
    int setIndex = 0;
    int encounterIndex = 0;
    int rewardSeed = 0;
    int spinCounter = 0;
    int playerHp = 0;
    bool sideQuest = false;
    bool eligibleForSetReward = false;
    bool tierCompleted = false;
    std::optional<CooldownStateDto> startCrusadeCooldown;
    std::optional<GeneralCooldownDto> startEncounterLockCooldown;
    std::optional<GeneralCooldownDto> startEncounterCooldown;
    std::vector<std::string> sacrificedUnits;
    std::vector<std::string> lineup;
    std::vector<int> lineupPlayerHpContribution;
    std::optional<SacrificerStateDto> sacrificerState;
    std::vector<CrusadePersistentUnitData> enemies;

    void Describe(Archive& archive);
};

/// The player's crusades.
struct CrusadesStateDto {
    /// Absent and empty differ: only a list that is sent, even an empty one, brings the shared cooldown with it.
    std::optional<std::vector<CrusadeStateDto>> crusades;
    std::optional<GeneralCooldownDto> startEncounterCooldown;

    void Describe(Archive& archive);
};

struct TreasureHuntStateDto {
    std::string treasureHuntProgressId;
    int tier = 0;
    int highestTier = 0;
    int numConsecutiveLosses = 0;
    std::optional<int> highestClaimedTier;

    void Describe(Archive& archive);
};

/// The player's treasure hunts.
struct TreasureHuntStatesDto {
    std::vector<TreasureHuntStateDto> treasureHunts;

    void Describe(Archive& archive);
};

struct HighScoreDto {
    int score = 0;
    std::string visualId;

    void Describe(Archive& archive);
};

/// The player's best scores, by high-score id.
struct HighScoresDto {
    OrderedMap<std::string, HighScoreDto> highScores;

    const HighScoreDto* GetHighScore(std::string_view id) const;

    void Describe(Archive& archive);
};

}  // namespace grix
