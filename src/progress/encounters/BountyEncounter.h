#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/definitions/skills/SpellConfig.h"
#include "content/BotType.h"
#include "content/units/UnitConfig.h"
#include "progress/hero/HeroStats.h"

namespace grix {

class UserProgressionData;
struct AiConfig;
struct BountyEncounterProgressionData;
struct BountyVillain;
struct BountyVillainConfig;
struct BountyVillainStatsDto;
struct Item;
struct LineupDto;
struct ReplayData;
struct SpellsDto;
struct UnitsDto;
struct Universe;

/// The villain's side of a bounty battle: a line-up that the server rolled, with the villain as its hero.
struct BountyEncounter {
    /// Red, yellow, green, purple, blue.
    std::vector<UnitConfig> unitConfigs;
    std::vector<SpellConfig> spellConfigs;
    std::vector<const UnitTypeConfig*> unitTypes;
    const BountyVillain* villain = nullptr;
    /// The villain's hero level.
    int villainLevel = 0;
    /// That of the enemy units.
    int enemyLevel = 0;
    int teamPower = 0;
    /// As the server sent it.
    int encounterPower = 0;
    /// With what the line-up adds.
    HeroStats villainHeroStats;
    int setIndex = 0;
    const Item* spellItem = nullptr;
    const AiConfig* aiConfig = nullptr;
    BotType botType = BotType::Dumb;
    bool canMakeWalls = false;
    std::string bountyProgressId;
    int bountyTier = 0;

    BountyEncounter() = default;
    /// From the server's villain: its hero stats with the line-up's increases, and the team power of a full line-up.
    BountyEncounter(const BountyVillain* villain, const BountyVillainStatsDto& stats, BotType botType,
                    const AiConfig* aiConfig, bool canMakeWalls, int villainLevel, int enemyLevel, int setIndex,
                    std::vector<UnitConfig> unitConfigs, std::vector<SpellConfig> spellConfigs,
                    std::string bountyProgressId, int bountyTier, const GameConfig& gameConfig, int encounterPower);
    /// For the test bots: given hero stats, and the team power of the line-up as it is.
    BountyEncounter(std::vector<UnitConfig> unitConfigs, std::vector<SpellConfig> spellConfigs,
                    const HeroStats& heroStats, BotType botType, const AiConfig* aiConfig, int enemyLevel,
                    bool canMakeWalls, const GameConfig& gameConfig, const BountyVillain* villain);

    static HeroStatsData HeroStatsDataFromVillain(const BountyVillainStatsDto& stats);

    const std::vector<UnitConfig>& GetUnitConfigs() const { return unitConfigs; }
    const std::vector<SpellConfig>& GetSpellConfigs() const { return spellConfigs; }
    const std::vector<const UnitTypeConfig*>& GetUnitTypes() const { return unitTypes; }
};

/// Builds the villain's side from the server's records, or again from a recording.
namespace BountyEncounterFactory {

/// A villain of the player's bounty record, with its designed villain from the catalogue.
std::shared_ptr<BountyEncounter> CreateBountyEncounter(const BountyEncounterProgressionData& encounter,
                                                       const Universe& universe,
                                                       const UserProgressionData& userProgressionData,
                                                       const GameConfig& gameConfig, std::string bountyProgressId,
                                                       int tier);

/// A villain of a bounty live event.
std::shared_ptr<BountyEncounter> CreateBountyMobEncounter(const BountyVillainConfig& villainConfig,
                                                          const BountyVillain* villain, int setIndex, int enemyLevel,
                                                          std::string bountyProgressId, int tier,
                                                          const UserProgressionData& userProgressionData,
                                                          const GameConfig& gameConfig);
/// The recorded villain, whatever the player's bounties say now.
std::shared_ptr<BountyEncounter> ReCreateBountyEncounter(const ReplayData& replayData, const Universe& universe,
                                                         const GameConfig& gameConfig);
/// As for an arena opponent, without buffs.
std::vector<UnitConfig> CreateUnitConfigs(const LineupDto* lineup, const UnitsDto* units,
                                          const UserProgressionData& userProgressionData, const GameConfig& gameConfig);
std::vector<SpellConfig> CreateSpellConfigs(const SpellsDto* spells, const GameConfig& gameConfig);
BotType GetBotType(const BountyVillainConfig& villainConfig);

}  // namespace BountyEncounterFactory
}  // namespace grix
