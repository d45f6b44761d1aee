/*
 * Gathers what an encounter, its level, the player's progress and the start context say about a
 * battle into one BattleConfig, and goes the other way when a replay needs an Encounter again.
 * CreateBattleConfig drives the first path and calls the smaller getters, several of which read
 * fields of the half-filled configuration, so their order matters: game mode, then player stats,
 * then player health, then enemy health. CreateReplayEncounter drives the second path through
 * RebuildReplayMode. No state is kept between calls; everything passes through parameters and the
 * objects being built.
 */
#include "progression/encounters/BattleConfigHelper.h"

#include <algorithm>

#include "base/Require.h"
#include "battle/definitions/levels/Level.h"
#include "battle/definitions/skills/SkillDefinition.h"
#include "battle/flow/BattleConfig.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "battle/replay/ReplayData.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/Unlocks.h"
#include "content/modes/CrusadeLevelConfig.h"
#include "content/modes/CrusadesConfig.h"
#include "content/tuning/AiConfig.h"
#include "content/world/LocationConfig.h"
#include "progress/LockProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/crusades/CrusadesProgressionData.h"
#include "progress/encounters/BossArenaEncounter.h"
#include "progress/encounters/BountyEncounter.h"
#include "progress/encounters/CrusadeEncounter.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/GuildBossEncounter.h"
#include "progress/encounters/GuildChallengeEncounter.h"
#include "progress/encounters/HeroChallengeEncounter.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progress/encounters/TreasureCavesEncounter.h"
#include "progress/encounters/TreasureHuntEncounter.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/hero/HeroStatCalculator.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/items/LootProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/pvp/PvpEncounter.h"
#include "progress/pvp/PvpMatch.h"
#include "progression/encounters/BossIntro.h"

namespace grix::BattleConfigHelper {
namespace {

// The pointers lead into the context's own buff list, so they stay valid only while the context
// lives and that list is left unchanged. Without a context the result is empty, and the stat and
// effect totals are then taken over no buffs.
std::vector<const BuffConfig*> GetBuffs(const StartEncounterContext* context) {
    std::vector<const BuffConfig*> buffs;
    if (context != nullptr) {
        buffs.reserve(context->buffs.size());
        for (const BuffConfig& buff : context->buffs) {
            buffs.push_back(&buff);
        }
    }
    return buffs;
}

}  // namespace

// The encounter must have a level and a location. A start context is optional: without one there
// are no player buffs, and both seeds are 0. The context is also stored in the configuration,
// which shares its ownership.
std::shared_ptr<BattleConfig> CreateBattleConfig(const Encounter& encounter, const Universe& universe,
                                                 std::shared_ptr<StartEncounterContext> startEncounterContext,
                                                 const UserProgressionData& userProgressionData,
                                                 const GameConfig& gameConfig) {
    const Level& level = Required(encounter.level, "an encounter without a level");
    const LocationConfig& location = Required(encounter.location, "an encounter without a location");
    // Null unless the encounter has a PvP match. Each later choice between the opponent's data and
    // the level's or a default value tests this one pointer.
    const PvpMatch* match = encounter.GetPvPMatch();

    // An encounter may have no opponent units at all, which is a null pointer here and becomes an
    // empty list in the configuration.
    const std::vector<UnitConfig>* opponentUnits = encounter.GetOpponentUnitConfigs();
    auto config = std::make_shared<BattleConfig>(
        SerializableUnitConfigs(encounter.playerUnits),
        SerializableUnitConfigs(opponentUnits != nullptr ? *opponentUnits : std::vector<UnitConfig>()),
        encounter.GetEnemyLevel());

    // Set before AddGameModeThings, which writes the same field for a guild challenge, so the
    // challenge's grid has the last word if an encounter has both.
    if (encounter.skillTutorial != nullptr && encounter.skillTutorial->enemyWavesLevel != nullptr) {
        config->overrideEnemyGridDefinitionLevelId = encounter.skillTutorial->enemyWavesLevel->data.id;
    }
    // Must come before the health is worked out: GetPlayerStartHp reads the game mode and the
    // crusade configuration that are filled in here.
    AddGameModeThings(*config, encounter);

    config->power = encounter.power;
    config->levelId = level.data.id;
    config->locationId = location.id;
    config->encounterIndex = encounter.encounterIndex;
    // Both halves are needed: the level has to ask for it and the player must have completed the
    // location. On a first visit the player's waves therefore stay on whatever the level says.
    config->disablePlayerWaves =
        level.data.disablePlayerWavesIfCompleted && userProgressionData.locations.IsLocationCompleted(&location);
    config->training = location.training;
    config->tutorialEncounter = encounter.isTutorialEncounter;
    config->startEncounterContext = startEncounterContext;

    // Collected once and used twice, for the hero's stats and for the special effects further
    // down, so that both rest on the same buffs.
    const std::vector<const BuffConfig*> buffs = GetBuffs(startEncounterContext.get());
    // The base stats come from the units chosen to contribute to them, a separate list from the
    // units that fight, together with hero level, gear and buffs.
    config->playerHeroStats = HeroStatCalculator::GetTeamHeroStatsWithEquipmentAndBuffs(
        encounter.playerUnitsForHeroStatsContribution, userProgressionData.hero.level,
        userProgressionData.items.GetTotalHeroGearLevel(false), buffs, gameConfig);
    // Unit modifiers are added on top, reckoned for the lineup that the configuration already
    // holds. This has to happen before the next step, because the start health is read from the
    // finished stats.
    config->playerHeroStats.Add(
        HeroStatCalculator::GetTeamHeroStatsWithUnitModifiersForLineup(encounter.unitModifiers, config->playerUnits())
            .stats,
        BoostSourceType::None);

    // These four steps build on one another. The player's start health needs the stats, a local
    // PvP level copies that health to the enemy's maximum, and the enemy's start health may fall
    // back to that maximum. With a start health of 900 on a local PvP level, the enemy's maximum
    // is 900, and it starts at 900 too unless a guild boss or the encounter sets another value.
    config->playerStartHp = GetPlayerStartHp(*config, encounter, userProgressionData);
    config->enemyMaxHp = level.data.localPvp ? config->playerStartHp : encounter.GetEnemyMaxHp();
    config->enemyStartHp = GetEnemyStartHp(*config, encounter);
    config->enemyHeroStats = GetEnemyHeroStats(encounter, config->playerHeroStats);

    config->playerSpecialBuffEffects = BuffConfig::GetTotalEffect(buffs).specialBuffEffects;
    // Only a PvP match brings buffs for the enemy; any other enemy has no special effects from
    // buffs.
    config->enemySpecialBuffEffects = match != nullptr
                                          ? BuffConfig::GetTotalEffect(match->opponentBuffs).specialBuffEffects
                                          : SpecialBuffEffect::None;
    config->gameEndConditions = GetGameEndConditions(encounter);

    config->playerHeroSpells = encounter.playerHeroSpells;
    config->opponentHeroSpells = encounter.opponentHeroSpells;
    config->defaultSpells = encounter.defaultSpells;

    // Without unlock definitions in the universe, the battle unlocks keep the values that a new
    // configuration has.
    if (const Unlocks* unlocks = universe.GetUnlocks()) {
        using LockProgression::HasUnlockedSimpleLock;
        BattleUnlocks& battleUnlocks = config->battleUnlocks;
        battleUnlocks.delete_ = HasUnlockedSimpleLock(userProgressionData, gameConfig, unlocks->unlockDelete);
        battleUnlocks.large = HasUnlockedSimpleLock(userProgressionData, gameConfig, unlocks->unlock2x2);
        battleUnlocks.wall = HasUnlockedSimpleLock(userProgressionData, gameConfig, unlocks->unlockWalls);
        battleUnlocks.colorBomb = HasUnlockedSimpleLock(userProgressionData, gameConfig, unlocks->unlockColorBomb);
        battleUnlocks.TL = HasUnlockedSimpleLock(userProgressionData, gameConfig, unlocks->unlockTL);
    }

    // The starting side is left to chance only in a match that asks for a coin flip; outside PvP
    // this is false.
    config->randomSideStarts = match != nullptr && match->coinFlipStartingSide;
    // A bounty's bot type goes before a match's AI. With neither, the id keeps its initial value.
    // A match must bring an AI configuration if there is no bounty.
    if (encounter.bounty) {
        config->enemyAiId = GetAiConfigId(encounter.bounty->botType);
    } else if (match != nullptr) {
        config->enemyAiId = Required(match->aiConfig, "an opponent without an AI").aiConfigId;
    }
    // Only a bounty can forbid walls to the enemy; every other encounter allows them.
    config->enemyAiCanMakeWalls = encounter.bounty ? encounter.bounty->canMakeWalls : true;
    // The gameplay seed and the loot seed below are separate values of the context.
    config->battleSeed = startEncounterContext ? startEncounterContext->gameplaySeed : 0;

    config->lootConfig = BattleLootConfig();
    config->lootConfig.lootSeed = startEncounterContext ? startEncounterContext->unitLootSeed : 0;
    // The calculator context is asked for only once the loot progress is initialised. Without a
    // start context it is made for a default DateTime and without a list of droppable units.
    if (userProgressionData.loot.IsInited()) {
        config->lootConfig.lootCalculatorContext =
            startEncounterContext ? userProgressionData.loot.GetInGameLootCalculatorContext(
                                        startEncounterContext->startedOn, startEncounterContext->droppableUnits)
                                  : userProgressionData.loot.GetInGameLootCalculatorContext(DateTime());
    }
    // An encounter without a limit leaves the default of the fresh loot configuration in place.
    if (encounter.maxLoot) {
        config->lootConfig.maxLoot = *encounter.maxLoot;
    }
    config->lootConfig.unitLootNodeOverrides = encounter.unitLootNodeOverrides;

    config->reinforcementPool = level.data.reinforcementPool;
    // A match supplies the opponent's reinforcements and may shorten the opening turn from 3 moves
    // to 2. Otherwise the level supplies them and the opening turn has 3 moves.
    if (match != nullptr) {
        config->enemyReinforcementPool = match->opponentReinforcementPool;
        config->movesAtStart = match->twoMovesStartingTurn ? 2 : 3;
    } else {
        config->enemyReinforcementPool = level.data.enemyReinforcementPool;
        config->movesAtStart = 3;
    }
    // 100 is the scaling used when the encounter has no power scale.
    config->lootScaling = encounter.powerScale ? encounter.powerScale->lootScaling : 100;
    config->rarity = encounter.rarity;

    // Runs after the fields above are filled, so a new field that Init depends on belongs before
    // this call.
    config->Init(universe, gameConfig);

    // The outro check reads showBossIntro from the configuration, so the two lines cannot change
    // places. It also reads the level pointer, while the code above sets only the level's id, so
    // both stay behind Init.
    config->showBossIntro = BossIntro::ShouldShowBossIntro(encounter);
    config->showBossOutro = BossIntro::ShowBossOutro(*config);
    return config;
}

// A mode that the encounter lacks gets a null configuration, so values left in the given
// configuration from before do not survive. Configurations that exist are shared with the
// encounter, not copied.
void AddGameModeThings(BattleConfig& battleConfig, const Encounter& encounter) {
    battleConfig.gameMode = encounter.GetGameMode();
    battleConfig.crusade = encounter.crusade ? encounter.crusade->battleConfig : nullptr;
    battleConfig.guildChallenge = encounter.guildChallenge ? encounter.guildChallenge->battleConfig : nullptr;
    battleConfig.guildBoss = encounter.guildBoss ? encounter.guildBoss->battleConfig : nullptr;
    battleConfig.treasureHunt =
        encounter.treasureHuntEncounter ? encounter.treasureHuntEncounter->battleConfig : nullptr;
    battleConfig.treasureCaves =
        encounter.treasureCavesEncounter ? encounter.treasureCavesEncounter->battleConfig : nullptr;
    battleConfig.bossArena = encounter.bossArenaEncounter ? encounter.bossArenaEncounter->battleConfig : nullptr;

    // A guild challenge sets both grid overrides, with an empty id for a side that has no
    // fortification level. Other encounters leave the overrides untouched.
    if (const GuildChallengeEncounter* guildChallenge = encounter.guildChallenge.get()) {
        const Level* offensive = guildChallenge->offensiveFortificationLevel;
        const Level* defensive = guildChallenge->defensiveFortificationLevel;
        battleConfig.overridePlayerGridDefinitionLevelId = offensive != nullptr ? offensive->data.id : std::string();
        battleConfig.overrideEnemyGridDefinitionLevelId = defensive != nullptr ? defensive->data.id : std::string();
    }
}

// Expects the game mode, the crusade configuration and the complete player stats to be in the
// configuration already. Outside a crusade, or without progress for it, the hero starts with full
// health.
int GetPlayerStartHp(const BattleConfig& battleConfig, const Encounter& encounter,
                     const UserProgressionData& userProgressionData) {
    const int health = battleConfig.playerHeroStats.health();
    if (battleConfig.gameMode != GameMode::Crusade) {
        return health;
    }
    const std::shared_ptr<CrusadeProgressionData> crusade =
        userProgressionData.crusades.GetCrusade(encounter.GetCrusadeProgressId(), true);
    if (crusade == nullptr) {
        return health;
    }
    // In bot mode the stored health is taken as it is, without the cap of the hero's present
    // health.
    if (battleConfig.crusade != nullptr && battleConfig.crusade->botMode) {
        return crusade->playerHp;
    }
    // The cap matters when the hero's stats differ from those of an earlier battle. With 650 left,
    // a hero of 1000 health starts at 650, but one whose health is now 600 starts at 600.
    return std::min(health, crusade->playerHp);
}

// A guild boss goes first and its health is taken even when it is 0, whereas an encounter's start
// health of 0 or less counts as not set and gives the maximum. For that last case enemyMaxHp must
// already be filled in.
int GetEnemyStartHp(const BattleConfig& battleConfig, const Encounter& encounter) {
    if (encounter.guildBoss) {
        return encounter.guildBoss->currentHp;
    }
    if (encounter.enemyStartHp > 0) {
        return encounter.enemyStartHp;
    }
    return battleConfig.enemyMaxHp;
}

HeroStats GetEnemyHeroStats(const Encounter& encounter, const HeroStats& playerHeroStats) {
    if (encounter.bounty) {
        return encounter.bounty->villainHeroStats;
    }
    if (const PvpMatch* match = encounter.GetPvPMatch()) {
        return match->opponentHeroStats;
    }
    // Without an opponent the enemy's hero has the player's stats.
    return playerHeroStats;
}

// Works on a copy of the level's conditions, so the changes for one encounter do not reach the
// level itself.
GameEndConditions GetGameEndConditions(const Encounter& encounter) {
    GameEndConditions conditions = Required(encounter.level, "an encounter without a level").data.gameEndConditions;
    if (encounter.treasureHuntEncounter) {
        conditions.loseAfterTurns = encounter.treasureHuntEncounter->loseAfterTurns;
    }
    // A crusade's turn count only fills a gap: a level with winAfterTurns of 1 or more keeps its
    // own. The crusade level hangs behind three pointers, and if one is null the level's value
    // stays.
    if (encounter.crusade && conditions.winAfterTurns < 1) {
        const CrusadeBattleConfig* crusade = encounter.crusade->battleConfig.get();
        if (crusade != nullptr && crusade->crusadeEncounterConfig != nullptr &&
            crusade->crusadeEncounterConfig->crusadeLevel != nullptr) {
            conditions.winAfterTurns = crusade->crusadeEncounterConfig->crusadeLevel->winAfterTurns;
        }
    }
    // Subtracts from the limit reached so far, so it has to follow the assignments above. A limit
    // of 20 turns with a reduction of 5 becomes 15.
    if (encounter.guildBoss && encounter.guildBoss->battleConfig) {
        conditions.loseAfterTurns -= encounter.guildBoss->battleConfig->maxTurnsReduction;
    }
    // Comes after the last change to the turn limits, so that it sees their final values.
    conditions.Refresh();
    return conditions;
}

// The returned id goes into the same field as the AI id of a PvP match.
std::string GetAiConfigId(BotType botType) {
    switch (botType) {
        case BotType::Dumb:
            return "ai_dumb";
        case BotType::Easy:
            return "ai_easy";
        case BotType::Hard:
            return "ai_hard";
        case BotType::Medium:
        default:
            return "ai_medium";
    }
}

namespace {

/// The game mode's part of a recorded battle, first match wins; a bounty and a crusade play at their modes' standard
/// locations, whatever the recording names.
void RebuildReplayMode(Encounter& encounter, const LocationConfig*& location, const ReplayData& replay,
                       const UserProgressionData& userProgressionData, const GameConfig& gameConfig,
                       const Universe& universe, const MenuSetupBase* menuSetup) {
    // Dereferenced without a check, because CreateReplayEncounter has already required the
    // recorded battle to exist.
    const BattleConfig& battleConfig = *replay.battleConfig;
    const ReplayStartState& start = replay.startState;
    // A bounty is recognised by the recorded game mode, the other modes by which part of the start
    // state is present. If none applies, the encounter and the location stay as they came in.
    if (battleConfig.gameMode == GameMode::Bounties) {
        location = gameConfig.standardLocations.bounty;
        encounter.bounty = BountyEncounterFactory::ReCreateBountyEncounter(replay, universe, gameConfig);
    } else if (start.pvp) {
        encounter.pvp = std::make_shared<PvpEncounter>(userProgressionData, universe, gameConfig, menuSetup, replay);
    } else if (start.heroChallenge) {
        encounter.heroChallenge = std::make_shared<HeroChallengeEncounter>();
        encounter.heroChallenge->InitFromReplay(universe, gameConfig, menuSetup, replay);
    } else if (start.crusade) {
        location = gameConfig.standardLocations.crusade;
        // A recording without crusade settings falls back to default ones, so the constructor
        // below has values to work with.
        const CrusadeBattleConfig recorded = battleConfig.crusade ? *battleConfig.crusade : CrusadeBattleConfig();
        encounter.crusade = std::make_shared<CrusadeEncounter>(
            start.gameModeProgressId, universe, recorded.tier, recorded.set, recorded.encounterIndex,
            recorded.willSpawnTombstones, recorded.sacrificedUnits, !start.crusade->persistedUnits.empty(), gameConfig,
            recorded.unlockedUnits());
    } else if (start.bossArena) {
        auto bossArena = std::make_shared<BossArenaEncounter>();
        bossArena->highestScore = start.bossArena->highestScore;
        bossArena->bonusBoss = start.bossArena->bonusBoss;
        bossArena->highestDamageDealt = start.bossArena->highestDamageDealt;
        bossArena->encounterId = start.bossArena->encounterId;
        encounter.bossArenaEncounter = std::move(bossArena);
    } else if (start.guildBoss) {
        // The recorded health is the boss's health at the start of that battle, and
        // GetEnemyStartHp would read it from here.
        auto guildBoss = std::make_shared<GuildBossEncounter>();
        guildBoss->currentHp = start.guildBoss->currentHp;
        guildBoss->setId = start.guildBoss->setId;
        guildBoss->currentTier = start.guildBoss->currentTier;
        guildBoss->encounterType = start.guildBoss->encounterType;
        guildBoss->crystalStates = start.guildBoss->crystalStates;
        encounter.guildBoss = std::move(guildBoss);
    }
}

}  // namespace

// The recording must contain its battle configuration. Health, power and level come from that
// recording rather than from present content, while the level and location objects are looked up
// by id in the content at hand.
std::shared_ptr<Encounter> CreateReplayEncounter(const ReplayData& replay,
                                                 const UserProgressionData& userProgressionData,
                                                 const GameConfig& gameConfig, const Universe& universe,
                                                 const MenuSetupBase* menuSetup) {
    const BattleConfig& battleConfig = Required(replay.battleConfig.get(), "a replay without its battle");
    const LocationConfig* location = gameConfig.GetLocation(battleConfig.locationId, false);
    // A scratch encounter that only collects the mode parts. The real one takes its location in
    // the constructor, and RebuildReplayMode may still replace the location, so the parts are
    // built first and moved over afterwards.
    Encounter modes;
    RebuildReplayMode(modes, location, replay, userProgressionData, gameConfig, universe, menuSetup);
    // Checked after the mode was rebuilt, since a bounty or a crusade may have supplied a location
    // although the recorded id was not found.
    if (location == nullptr) {
        location = gameConfig.GetDevLocationFromLevel(battleConfig.levelId);
    }
    auto encounter = std::make_shared<Encounter>(location, universe.GetLevel(battleConfig.levelId, false),
                                                 battleConfig.encounterIndex);
    encounter->bounty = std::move(modes.bounty);
    encounter->pvp = std::move(modes.pvp);
    encounter->heroChallenge = std::move(modes.heroChallenge);
    encounter->crusade = std::move(modes.crusade);
    encounter->bossArenaEncounter = std::move(modes.bossArenaEncounter);
    encounter->guildBoss = std::move(modes.guildBoss);
    encounter->power = battleConfig.power;
    encounter->enemyMaxHp = battleConfig.enemyMaxHp;
    encounter->enemyStartHp = battleConfig.enemyStartHp;
    encounter->enemyLevel = battleConfig.GetEnemyLevel();
    encounter->UpdatePlayerUnits(battleConfig.playerUnits(), false);
    // These two modes are not handled in RebuildReplayMode; the presence of their recorded
    // configuration decides, and the encounter shares it with the recording.
    if (battleConfig.treasureHunt) {
        encounter->treasureHuntEncounter = std::make_shared<TreasureHuntEncounter>();
        encounter->treasureHuntEncounter->battleConfig = battleConfig.treasureHunt;
    }
    if (battleConfig.treasureCaves) {
        encounter->treasureCavesEncounter = std::make_shared<TreasureCavesEncounter>();
        encounter->treasureCavesEncounter->battleConfig = battleConfig.treasureCaves;
    }
    return encounter;
}

}  // namespace grix::BattleConfigHelper
