/*
 * Assembles the enemy side of a bounty battle: units, spells, hero stats, team power and bot
 * settings. The factory functions turn optional server records into unit and spell configurations
 * through the arena's helpers, then hand these to a constructor that derives the hero stats and
 * the team power. A replay takes another path: it starts from an empty encounter and copies what
 * the recording holds, so the player's present progress plays no part. On each path the line-up's
 * increases are added to the hero's stats once, and villainHeroStats already includes them.
 */
#include "progress/encounters/BountyEncounter.h"

#include "battle/flow/BattleConfig.h"
#include "battle/replay/ReplayData.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "messages/common/UnitsDto.h"
#include "messages/state/BountyStateDto.h"
#include "messages/state/LiveEventsPlayerStateDto.h"
#include "progress/bounties/BountyProgressionData.h"
#include "progress/hero/HeroStatCalculator.h"
#include "progress/pvp/PvpEncounter.h"
#include "progress/pvp/PvpMatch.h"
#include "progress/units/TeamGenerator.h"
#include "progress/units/UnitCalculator.h"
#include "progress/units/UnitTranslation.h"

namespace grix {
namespace {

/// What the line-up, filled up to all four elements, adds to its hero.
HeroStatsData GetLineupIncreases(const std::vector<UnitConfig>& unitConfigs, const GameConfig& gameConfig) {
    // The filled-up line-up serves the hero's stats alone; the units that fight stay those of
    // unitConfigs, which is not changed.
    return UnitsHeroStatIncreasesConfigUtil::GetStatIncreasesForLineup(
        TeamGenerator::GenerateFullLineupForHeroStatContribution(unitConfigs, gameConfig));
}

/// The team power of the units as they are, with the contributions of the filled-up line-up to the hero's stats.
int GetUnnormalisedTeamPower(const std::vector<UnitConfig>& unitConfigs, const HeroStats& heroStats,
                             const GameConfig& gameConfig) {
    // heroStats must come in without the line-up's increases, since the contributions are joined
    // to them here. Stats that already hold them would count the line-up twice in the power.
    const HeroStats contributions = HeroStatCalculator::GetLineupHeroStatsContributionsWithIdols(
        TeamGenerator::GenerateFullLineupForHeroStatContribution(unitConfigs, gameConfig));
    const HeroStats combined =
        HeroStatCalculator::CombineHeroStatsWithUnitAndEquipment(heroStats, contributions, 0, gameConfig);
    // Power is measured over the given units; the filled-up line-up reaches it through the
    // combined stats.
    return UnitCalculator::GetTeamPower(unitConfigs, gameConfig, combined, false);
}

}  // namespace

BountyEncounter::BountyEncounter(const BountyVillain* villain, const BountyVillainStatsDto& stats, BotType botType,
                                 const AiConfig* aiConfig, bool canMakeWalls, int villainLevel, int enemyLevel,
                                 int setIndex, std::vector<UnitConfig> unitConfigs,
                                 std::vector<SpellConfig> spellConfigs, std::string bountyProgressId, int bountyTier,
                                 const GameConfig& gameConfig, int encounterPower)
    : unitConfigs(std::move(unitConfigs)),
      spellConfigs(std::move(spellConfigs)),
      villain(villain),
      villainLevel(villainLevel),
      enemyLevel(enemyLevel),
      encounterPower(encounterPower),
      setIndex(setIndex),
      aiConfig(aiConfig),
      botType(botType),
      canMakeWalls(canMakeWalls),
      bountyProgressId(std::move(bountyProgressId)),
      bountyTier(bountyTier) {
    // The order of these steps matters: base stats from the villain's level and the server's
    // numbers, then the line-up's increases, then the team power, which reads the finished stats.
    // Taking the power before the Add would leave the increases out of it.
    villainHeroStats =
        HeroStatCalculator::GetHeroStatsWithEquipment(gameConfig, villainLevel, 0, HeroStatsDataFromVillain(stats));
    // this->unitConfigs is needed in this body: the parameter of the same name was moved from in
    // the initialiser list and would give an empty line-up.
    villainHeroStats.Add(GetLineupIncreases(this->unitConfigs, gameConfig), BoostSourceType::None);
    teamPower = UnitCalculator::GetTeamPower(this->unitConfigs, gameConfig, villainHeroStats, true);
    unitTypes = PvpMatch::GetUnitTypes(this->unitConfigs);
}

// Villain level, tier, set index and encounter power keep their defaults of 0 here.
BountyEncounter::BountyEncounter(std::vector<UnitConfig> unitConfigs, std::vector<SpellConfig> spellConfigs,
                                 const HeroStats& heroStats, BotType botType, const AiConfig* aiConfig, int enemyLevel,
                                 bool canMakeWalls, const GameConfig& gameConfig, const BountyVillain* villain)
    : unitConfigs(std::move(unitConfigs)),
      spellConfigs(std::move(spellConfigs)),
      villain(villain),
      enemyLevel(enemyLevel),
      aiConfig(aiConfig),
      botType(botType),
      canMakeWalls(canMakeWalls),
      bountyProgressId("dummy") {
    // Taken from the caller's stats and not from villainHeroStats after the Add below, because the
    // helper joins the line-up's contributions itself.
    teamPower = GetUnnormalisedTeamPower(this->unitConfigs, heroStats, gameConfig);
    // A copy: the caller's stats stay as they were.
    villainHeroStats = heroStats;
    villainHeroStats.Add(GetLineupIncreases(this->unitConfigs, gameConfig), BoostSourceType::None);
    unitTypes = PvpMatch::GetUnitTypes(this->unitConfigs);
}

// Maps the server's hp and mana to health and maxMana and takes the other four over under their
// own names. A field of HeroStatsData that is not set here keeps its default, so a new server stat
// has no effect until it is copied here.
HeroStatsData BountyEncounter::HeroStatsDataFromVillain(const BountyVillainStatsDto& stats) {
    HeroStatsData data;
    data.health = stats.hp;
    data.maxMana = stats.mana;
    data.spellPower = stats.spellPower;
    data.wallPower = stats.wallPower;
    data.colorBombPower = stats.colorBombPower;
    data.potency = stats.potency;
    return data;
}

namespace BountyEncounterFactory {

// A record without stats yields a default BountyVillainStatsDto; an absent line-up, unit list or
// spell list is passed on as a null pointer. The pointers reach into the record and are needed
// just while the configurations are built.
std::shared_ptr<BountyEncounter> CreateBountyEncounter(const BountyEncounterProgressionData& encounter,
                                                       const Universe& universe,
                                                       const UserProgressionData& userProgressionData,
                                                       const GameConfig& gameConfig, std::string bountyProgressId,
                                                       int tier) {
    // Worked out once, so that the encounter's bot type and the AI settings looked up for it
    // agree.
    const BotType botType = encounter.GetBotType();
    return std::make_shared<BountyEncounter>(
        universe.GetBountyVillain(encounter.villainId), encounter.stats.value_or(BountyVillainStatsDto()), botType,
        gameConfig.GetAiConfig(botType), encounter.canMakeWalls, encounter.villainLevel, encounter.enemyLevel,
        encounter.setIndex,
        CreateUnitConfigs(encounter.lineup ? &*encounter.lineup : nullptr,
                          encounter.units ? &*encounter.units : nullptr, userProgressionData, gameConfig),
        CreateSpellConfigs(encounter.spells ? &*encounter.spells : nullptr, gameConfig), std::move(bountyProgressId),
        tier, gameConfig, encounter.encounterPower);
}

// Works like CreateBountyEncounter, except that the villain, the enemy level and the set index
// come from the caller, while the villain's level, stats, line-up and spells come from the event's
// configuration.
std::shared_ptr<BountyEncounter> CreateBountyMobEncounter(const BountyVillainConfig& villainConfig,
                                                          const BountyVillain* villain, int setIndex, int enemyLevel,
                                                          std::string bountyProgressId, int tier,
                                                          const UserProgressionData& userProgressionData,
                                                          const GameConfig& gameConfig) {
    const BotType botType = GetBotType(villainConfig);
    return std::make_shared<BountyEncounter>(
        villain, villainConfig.stats.value_or(BountyVillainStatsDto()), botType, gameConfig.GetAiConfig(botType),
        villainConfig.canMakeWalls, villainConfig.villainLevel, enemyLevel, setIndex,
        CreateUnitConfigs(villainConfig.lineup ? &*villainConfig.lineup : nullptr,
                          villainConfig.units ? &*villainConfig.units : nullptr, userProgressionData, gameConfig),
        CreateSpellConfigs(villainConfig.spells ? &*villainConfig.spells : nullptr, gameConfig),
        std::move(bountyProgressId), tier, gameConfig, villainConfig.encounterPower);
}

std::vector<UnitConfig> CreateUnitConfigs(const LineupDto* lineup, const UnitsDto* units,
                                          const UserProgressionData& userProgressionData,
                                          const GameConfig& gameConfig) {
    std::vector<UnitInfo> unitInfos;
    ResponseDtoTranslator::ApplyUnitInfo(units, unitInfos);
    OrderedMap<UnitElement, std::string> unitLineup;
    // Both the line-up record and its unitLineup may be absent. The map then stays empty and goes
    // to MakeUnitConfigs as it is, next to the units that were read.
    if (lineup != nullptr && lineup->unitLineup) {
        ResponseDtoTranslator::ApplyUnitLineup(*lineup->unitLineup, unitLineup);
    }
    return PvpEncounter::MakeUnitConfigs(unitInfos, unitLineup, {}, {}, userProgressionData, gameConfig);
}

std::vector<SpellConfig> CreateSpellConfigs(const SpellsDto* spells, const GameConfig& gameConfig) {
    std::vector<SpellInfo> spellInfos;
    ResponseDtoTranslator::ApplySpellInfo(spells, spellInfos);
    return PvpEncounter::MakeSpellConfigs(spellInfos, gameConfig);
}

BotType GetBotType(const BountyVillainConfig& villainConfig) {
    return ResponseDtoTranslator::GetBotType(villainConfig.botType);
}

// Fields that are not filled here keep their defaults: villainLevel stays 0, botType stays Dumb
// and spellItem stays null. The aiConfig, looked up by the recorded AI id, is therefore what
// describes the recorded enemy's play, not botType.
std::shared_ptr<BountyEncounter> ReCreateBountyEncounter(const ReplayData& replayData, const Universe& universe,
                                                         const GameConfig& gameConfig) {
    const ReplayStartState& start = replayData.startState;
    const BattleConfig& recorded = Required(replayData.battleConfig.get(), "a replay without its battle");

    auto bounty = std::make_shared<BountyEncounter>();
    // Without a recorded bounty the villain stays null and tier and set index stay 0, while the
    // rest is still filled from the recorded battle.
    if (start.bounty) {
        bounty->villain = universe.GetBountyVillain(start.bounty->villainId);
        bounty->bountyTier = start.bounty->tier;
        bounty->setIndex = start.bounty->setIndex;
    }
    bounty->bountyProgressId = start.gameModeProgressId;
    bounty->canMakeWalls = recorded.enemyAiCanMakeWalls;
    bounty->enemyLevel = recorded.GetEnemyLevelUnscaled();
    bounty->unitConfigs = recorded.opponentUnits();
    bounty->spellConfigs = recorded.opponentHeroSpells;
    // Copied as recorded, where the constructors derive the types from the units.
    bounty->unitTypes = recorded.opponentUnitTypes;
    bounty->encounterPower = recorded.power;
    bounty->aiConfig = gameConfig.GetAiConfig(recorded.enemyAiId, true);
    // The same order as in the constructor with given stats: power from the stats without
    // increases first, then the increases on the encounter's own copy.
    bounty->teamPower = GetUnnormalisedTeamPower(bounty->unitConfigs, recorded.enemyHeroStats, gameConfig);
    // A copy, so that the recorded configuration keeps the stats that it started with.
    bounty->villainHeroStats = recorded.enemyHeroStats;
    bounty->villainHeroStats.Add(GetLineupIncreases(bounty->unitConfigs, gameConfig), BoostSourceType::None);
    return bounty;
}

}  // namespace BountyEncounterFactory
}  // namespace grix
