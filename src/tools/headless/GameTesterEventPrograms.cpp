/*
 * Picks the next battle, fills its encounter and digests its result for programs whose fights are
 * given beforehand. A position step chooses level and power, an Add method dresses the encounter,
 * and a result step gathers battles in latestResultsMany until that window is full, then appends
 * one tab-separated row to a results file. The bounty program has just its position step here, as
 * StepProgram hands its results to StepEncounterPower. Two members steer the batch: runsRemaining
 * at 0 ends it, and stepNextEncounter asks for the next position.
 */
#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "base/Rounding.h"
#include "battle/definitions/UnitStatModifier.h"
#include "battle/definitions/levels/Level.h"
#include "battle/flow/BattleConfig.h"
#include "battle/modes/GameEndData.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/lineups/LineupRestriction.h"
#include "content/parser/FilterReaders.h"
#include "content/world/LocationConfig.h"
#include "core/logging/ZTLogger.h"
#include "progress/encounters/BossArenaEncounter.h"
#include "progress/encounters/Encounter.h"
#include "progress/events/LiveEventEncounterProgressionData.h"
#include "progression/HeadlessGlobals.h"
#include "tools/headless/BotData.h"
#include "tools/headless/GameTester.h"
#include "tools/headless/GameTesterUtils.h"

// The programs that play what the back end handed out: a bounty's fixed encounters, the guild-boss tiers and the
// boss fights of a boss-arena festival.

namespace grix {
namespace {

/// The enemies of guild-boss and boss-arena measurements cannot be beaten.
constexpr int kUnbeatableHp = 1000000;
constexpr int kGuildBossDamageHeroLevel = 42;
constexpr int kGuildBossDamageMythicalRanks = 9;
/// What a battle of the guild raid lasts, boss or crystal, at the raid's own enemy levels for a team of the
/// encounter's power: the whole of the raid's turn budget. Short of the budget only the team's fall ends one, so the
/// scaling program keeps an enemy level that the team lasts the budget against and lowers one that it falls to.
constexpr float kGuildRaidTargetTurns = 30;

std::string OutputPath(std::string_view name) {
    return fmt::format("{}/{}", GameTesterUtils::kOutputFolder, name);
}

// A missing game result counts as no victory, so this can be asked before BattleOf or DamageOf,
// which both dereference it.
bool IsWin(const LevelTestResult& result) {
    return result.gameResult && result.gameResult->IsVictory();
}

const BattleConfig& BattleOf(const LevelTestResult& result) {
    return *result.gameResult->gameRoundValues.battleConfig;
}

// Holds only for encounters whose enemies start at kUnbeatableHp: with 940000 health left, the
// team dealt 60000 damage.
int DamageOf(const LevelTestResult& result) {
    return kUnbeatableHp - result.gameResult->enemyHpLeft;
}

// A battle without a boss arena scores 0 instead of failing.
int BossArenaScoreOf(const LevelTestResult& result) {
    const BattleConfig& battle = BattleOf(result);
    return battle.bossArena ? battle.bossArena->state.currentScore : 0;
}

bool HasMythical(const LineupRestriction& restriction) {
    return std::ranges::find(restriction.eligibleUnitRarities, Rarity::Mythical) !=
           restriction.eligibleUnitRarities.end();
}

}  // namespace

// A victory means that the enemy's huge health ran out, so the damage figures no longer measure
// the team. The batch is ended, and the true return tells the caller to leave before this result
// enters the windows.
bool GameTester::AbortOnVictory(const LevelTestResult& result, std::string_view error) {
    if (!IsWin(result)) {
        return false;
    }
    ZTLogger::LogError("{}", error);
    runsRemaining = 0;
    return true;
}

// A bounty's fixed encounters

void GameTester::StepFixedBountyPosition() {
    if (encounters.empty()) {
        ZTLogger::LogError("The bounty {} has no encounter to validate; the batch ends", progressId);
        runsRemaining = 0;
        return;
    }
    // The index moves before it is used, so it has to stand at -1 for the first encounter to be
    // played first. One run is a pass over the whole list: three encounters and two runs make six
    // battles.
    ++encounterIndex;
    if (encounterIndex >= static_cast<int>(encounters.size())) {
        encounterIndex = 0;
        // Leaves before level and power are touched, so the last battle's position stays in place
        // when the batch ends.
        if (--runsRemaining <= 0) {
            return;
        }
    }
    testLocation = gameConfig->standardLocations.bounty;
    testLevel = encounters[static_cast<size_t>(encounterIndex)]->level;
    playerPower = config.playerTeam.autoTeamPower;
    firstRun = false;
}

// Guild boss

bool GameTester::IsGuildBossProgram() const {
    return config.program == BotProgram::GuildDungeonScaling || config.program == BotProgram::GuildDungeonDamage;
}

void GameTester::StepGuildBossPosition() {
    const GuildBossBotData& botData = GuildBossBotData::Get();
    if (firstRun) {
        encounterIndex = 0;
        tierIndex = config.tierFrom;
        // The first call places the batch on the first encounter of tierFrom without spending a
        // run. Later calls spend one, and a used-up count moves on to the next encounter, then to
        // the next tier.
        firstRun = false;
    } else if (--runsRemaining <= 0) {
        ++encounterIndex;
        if (encounterIndex < botData.GetNumEncountersInTier(tierIndex)) {
            runsRemaining = config.numRuns;
        } else {
            encounterIndex = 0;
            ++tierIndex;
            // Past tierTo the count is not refilled, so it stays at 0 or below and the check that
            // follows ends the batch.
            if (config.tierTo >= tierIndex) {
                runsRemaining = config.numRuns;
            }
        }
    }
    if (runsRemaining <= 0) {
        return;
    }

    const GuildBossEncounterDto* encounter = botData.GetEncounterDto(tierIndex, encounterIndex);
    if (encounter == nullptr) {
        ZTLogger::LogError("The back end has no guild-boss encounter {} in tier {}; the batch ends", encounterIndex,
                           tierIndex);
        runsRemaining = 0;
        return;
    }
    testLocation = gameConfig->standardLocations.guildBoss;
    testLevel = headlessGlobals->universe->GetLevel(encounter->levelId, true);
    // Scaling starts from the encounter's own power and a level estimated for it, which
    // StepGuildBoss then corrects between battles. The damage program gets its fixed hero in
    // AddGuildBossEncounter instead.
    if (config.program == BotProgram::GuildDungeonScaling) {
        playerPower = encounter->power;
        enemyLevel = GetReasonableEnemyLevelForPower(playerPower);
    }
}

void GameTester::AddGuildBossEncounter(Encounter& encounter) {
    GuildBossBotData::Get().SetupEncounter(encounter, tierIndex, encounterIndex, kUnbeatableHp, *gameConfig,
                                           *headlessGlobals->universe);
    testLevel = encounter.level;
    GameTesterTeamConfig& team = config.playerTeam;
    // The restrictions go in before HasMythical reads team.lineupRestriction further down.
    team.SetRestrictions(&encounter.simpleLineupRestriction);
    if (config.program == BotProgram::GuildDungeonScaling) {
        encounter.enemyLevel = enemyLevel;
        return;
    }
    // The damage program plays with a fixed hero, and with 9 ranks where the restriction admits
    // mythical units. Otherwise -1 is written, which also replaces a 9 that an earlier encounter
    // left in the shared config.
    team.autoTeam = false;
    team.heroLevel = kGuildBossDamageHeroLevel;
    team.forceRanks = HasMythical(team.lineupRestriction) ? kGuildBossDamageMythicalRanks : -1;
}

void GameTester::StepGuildBoss(LevelTestResult& result) {
    constexpr size_t kFew = 5;
    const bool scaling = config.program == BotProgram::GuildDungeonScaling;
    const size_t many = scaling ? 65 : 50;
    // Scaling drops its first 15 battles, played while the enemy level was still being steered,
    // and averages the other 50. The damage program steers nothing and averages its whole window
    // of 50.
    const size_t settledFrom = scaling ? 15 : 0;
    if (AbortOnVictory(result, "reached victory while testing guild boss")) {
        return;
    }
    UpdateLatestResults(result, kFew, many);
    if (scaling && !latestResultsMany.IsFull(many)) {
        SteerByTurnDifference(kGuildRaidTargetTurns);
        return;
    }
    if (!latestResultsMany.IsFull(many)) {
        return;
    }

    const std::vector<LevelTestResult>& settled = latestResultsMany.results;
    const auto count = static_cast<int64_t>(settled.size() - settledFrom);
    float rounds = 0;
    int64_t sixth = 0;
    int64_t damage = 0;
    for (size_t index = settledFrom; index < settled.size(); ++index) {
        rounds += static_cast<float>(settled[index].gameResult->numberOfRoundsPlayed);
        // The sixth column depends on the program: scaling reports the mean enemy level that it
        // settled on, damage the mean power of the team.
        sixth += scaling ? BattleOf(settled[index]).GetEnemyLevelUnscaled() : settled[index].teamPower;
        damage += DamageOf(settled[index]);
    }
    AppendAllTextIfNotOnDevice(
        OutputPath("guild_boss_results.csv"),
        fmt::format("{}\t{}\t{}\t{}\t{:.2f}\t{}\t{}\n", tierIndex, encounterIndex,
                    testLevel != nullptr ? testLevel->data.id : std::string(), BattleOf(result).power,
                    rounds / static_cast<float>(count), sixth / count, damage / count));
    latestResultsFew.Clear();
    latestResultsMany.Clear();
    stepNextEncounter = true;
}

// Boss arena of a festival

const LiveEventEncounterProgressionData* GameTester::CurrentEventEncounter() const {
    // The index can be negative before the first position step, so it is checked as a signed
    // number before the cast to size_t would turn it into a huge one.
    if (encounterIndex < 0 || encounterIndex >= static_cast<int>(eventEncounters.size())) {
        return nullptr;
    }
    return eventEncounters[static_cast<size_t>(encounterIndex)].get();
}

void GameTester::StepBossArenaValidationPosition() {
    if (eventEncounters.empty()) {
        ZTLogger::LogError("The set-up found no boss fight to play; the batch ends");
        runsRemaining = 0;
        return;
    }
    // As with the bounty, a run is one pass over the list. StepBossArenaValidation asks for this
    // step only after it has measured each power percentage of the current fight.
    ++encounterIndex;
    if (encounterIndex >= static_cast<int>(eventEncounters.size())) {
        encounterIndex = 0;
        if (--runsRemaining <= 0) {
            return;
        }
    }
    const LiveEventEncounterProgressionData& fight = *CurrentEventEncounter();
    testLocation = gameConfig->standardLocations.bossEvent;
    testLevel = fight.level;
    // The team gets a percentage of the fight's power: a fight of 2000 at 85 percent is played
    // with 1700.
    playerPower = RoundToInt(static_cast<float>(fight.power) *
                             static_cast<float>(bossArenaTeamPowerPercent[powerKeyframeIndex]) / 100.0f);
    firstRun = false;
}

void GameTester::AddBossArenaValidationEncounter(Encounter& encounter) {
    const LiveEventEncounterProgressionData* fight = CurrentEventEncounter();
    if (fight == nullptr) {
        return;
    }
    encounter.encounterIndex = 0;
    encounter.simpleLineupRestriction = LineupRestriction::Create(fight->lineupRestrictionsCache, "BossEventMenu");
    encounter.lineupRestriction = fight->lineupRestrictionsCache;
    encounter.unitModifiers = fight->unitModifiersCache;
    encounter.equippedSpellsFilters = GameConfigParser::GetFilters(*gameConfig, fight->equippedSpellsFilters);
    // Built from encounter.unitModifiers, so it has to follow the line that sets them.
    encounter.playerUnitStatModifiers = UnitStatModifierFactory::GetUnitStatModifiers(encounter.unitModifiers);
    encounter.liveEventType = LiveEventType::Encounter;
    encounter.enemyMaxHp = kUnbeatableHp;
    encounter.enemyStartHp = kUnbeatableHp;
    auto bossArena = std::make_shared<BossArenaEncounter>();
    bossArena->battleConfig = std::make_shared<BossArenaBattleConfig>();
    bossArena->battleConfig->scalePercentPerTurn = config.scalePercentPerTurn;
    encounter.bossArenaEncounter = std::move(bossArena);
    // The fight is scaled to its full power, whatever percentage the player's team has, so that
    // the rows of one fight differ in the team alone.
    encounter.ScaleToPower(fight->power);
}

void GameTester::StepBossArenaValidation(LevelTestResult& result) {
    constexpr size_t kFew = 5;
    constexpr size_t kMany = 35;
    if (AbortOnVictory(result, "reached victory while validating boss arena")) {
        return;
    }
    UpdateLatestResults(result, kFew, kMany);
    if (!latestResultsMany.IsFull(kMany)) {
        return;
    }

    // Starts at the largest int so that the first score replaces it, while highest can start at 0.
    int lowest = std::numeric_limits<int>::max();
    int highest = 0;
    int64_t scores = 0;
    float rounds = 0;
    int64_t damage = 0;
    const std::vector<LevelTestResult>& all = latestResultsMany.results;
    for (const LevelTestResult& each : all) {
        const int score = BossArenaScoreOf(each);
        lowest = std::min(lowest, score);
        highest = std::max(highest, score);
        scores += score;
        rounds += static_cast<float>(each.gameResult->numberOfRoundsPlayed);
        damage += DamageOf(each);
    }
    const auto count = static_cast<int64_t>(all.size());
    AppendAllTextIfNotOnDevice(
        OutputPath("boss_arena_results.csv"),
        fmt::format("{}\t{}\t{}\t{:.2f}\t{}\t{}\t{}\t{}\n", testLevel != nullptr ? testLevel->data.id : std::string(),
                    BattleOf(result).power, playerPower, rounds / static_cast<float>(count), lowest, scores / count,
                    highest, damage / count));

    ++powerKeyframeIndex;
    latestResultsFew.Clear();
    latestResultsMany.Clear();
    // After the last percentage the index returns to 0 and the next fight is asked for, which then
    // begins at the first percentage again.
    if (powerKeyframeIndex >= bossArenaTeamPowerPercent.size()) {
        powerKeyframeIndex = 0;
        stepNextEncounter = true;
        return;
    }
    const LiveEventEncounterProgressionData* fight = CurrentEventEncounter();
    const int eventPower = fight != nullptr ? fight->power : 0;
    // The fight stays the same here and no position step runs, so the power for the next
    // percentage has to be set on the spot.
    playerPower = RoundToInt(static_cast<float>(eventPower) *
                             static_cast<float>(bossArenaTeamPowerPercent[powerKeyframeIndex]) / 100.0f);
}

}  // namespace grix
