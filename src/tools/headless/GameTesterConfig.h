#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "content/BotType.h"
#include "tools/headless/GameTesterTeamConfig.h"

namespace grix {

class Archive;

/// The balancing program that a batch of the simulator runs.
GRIX_ENUM(BotProgram, JustPlay, EncounterPower, LevelPowerScaling, TreasureHuntPowerScaling, TreasureCavesPowerScaling,
          BountyTemplatePowerContribution, CrusadeSacrifices, CrusadePowerScaling, ValidateCrusadeTier, AbilityPower,
          ValidateBounty, ValidateBountyMobs, GuildDungeonScaling, GuildDungeonDamage, BossArenaScaling,
          BossArenaValidation, PvP);

/// One batch of the balancing simulator, as its JSON file describes it. A key left out keeps its default.
struct GameTesterConfig {
    BotProgram program = BotProgram::JustPlay;
    /// What one run is depends on the program.
    int numRuns = 1;
    /// Plays no battle: the level tester makes up each result.
    bool dryrun = false;
    std::vector<std::string> locationIds;
    /// Also bounty template ids, or crusade level ids.
    std::vector<std::string> levelIds;
    int encounterIndex = 0;
    std::vector<AbilityTest> testAbilities;
    int encounterPower = 0;
    int scalePercentPerTurn = 0;
    std::optional<std::string> crusadeProgressId;
    /// Both inclusive.
    int crusadeTierFrom = 0;
    int crusadeTierTo = 0;
    bool crusadeRewards = false;
    int tierFrom = 0;
    int tierTo = 0;
    std::optional<std::string> bountyProgressId;
    int indexFrom = 0;
    int indexTo = 0;
    std::optional<std::string> eventId;
    BotType aiDifficulty = BotType::Hard;
    BotType enemyAiDifficulty = BotType::Hard;
    bool playerImmortal = false;
    GameTesterTeamConfig playerTeam;
    GameTesterTeamConfig enemyTeam;
    bool randomLocations = false;
    bool allCampaignLocations = false;
    /// Plays on screen.
    bool live = false;
    bool validateReplay = false;
    int timeoutMs = 12000;
    int saveReplayIfTimeInMs = 7000;
    std::vector<int> powerList;
    /// 0 for no cap.
    int capBattles = 0;

    void Describe(Archive& archive);
};

}  // namespace grix
