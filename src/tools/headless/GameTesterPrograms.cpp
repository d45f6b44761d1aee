/*
 * Turns the outcome of each battle into the settings of the next one. StartProgramPosition sets
 * the powers for a keyframe, AddProgramEncounter builds the part of the encounter that belongs to
 * the mode, and StepProgram passes the result to the program's own step. The scaling steps use a
 * short window to steer and a long one to measure: when the long one is full, its battles are
 * averaged into a row of a results file and the next keyframe begins. The members playerPower,
 * enemyLevel and powerKeyframeIndex carry the state between battles, so a row has to be written
 * before the index moves.
 */
#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "base/Rounding.h"
#include "battle/flow/BattleConfig.h"
#include "battle/modes/GameEndData.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/items/ItemConfig.h"
#include "content/modes/TreasureCavesConfig.h"
#include "content/modes/TreasureHuntsConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "core/logging/ZTLogger.h"
#include "progress/encounters/BossArenaEncounter.h"
#include "progress/encounters/BountyEncounter.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/TreasureCavesEncounter.h"
#include "progress/encounters/TreasureHuntEncounter.h"
#include "progress/pvp/PvpEncounter.h"
#include "progression/HeadlessGlobals.h"
#include "tools/headless/GameTester.h"
#include "tools/headless/GameTesterUtils.h"
#include "tools/headless/TeamGeneratorTeams.h"

// The balancing programs that steer the next battle by the outcome of the last ones.

namespace grix {
namespace {

/// The enemies of guild-boss and boss-arena measurements cannot be beaten.
constexpr int kUnbeatableHp = 1000000;
constexpr std::string_view kTreasureCavesScoreItem = "currency_treasurecaves_rare";
constexpr std::string_view kTreasureCavesLootUnit = "unit_imaginary_unit_guaranteed_treasurecaves_rare_1";
constexpr std::string_view kTreasureHuntScoreItem = "currency_gold";
constexpr std::string_view kTreasureHuntLootUnit = "unit_on_hit_imaginary_unit_guaranteed_gold_1";
constexpr int kTreasureHuntRowHp = 999;

std::string OutputPath(std::string_view name) {
    return fmt::format("{}/{}", GameTesterUtils::kOutputFolder, name);
}

bool IsWin(const LevelTestResult& result) {
    return result.gameResult && result.gameResult->IsVictory();
}

// Needs a game result with its battle config, as neither pointer is checked.
const BattleConfig& BattleOf(const LevelTestResult& result) {
    return *result.gameResult->gameRoundValues.battleConfig;
}

int ScoreOf(const LevelTestResult& result) {
    const BattleConfig& battle = BattleOf(result);
    return battle.treasureCaves ? battle.treasureCaves->state.currentScore : 0;
}

// The score that the battle had on offer, against which ScoreOf is set to get a percentage.
int TotalScoreOf(const LevelTestResult& result) {
    const BattleConfig& battle = BattleOf(result);
    return battle.treasureCaves ? battle.treasureCaves->state.totalAvailableScore : 0;
}

bool ReachedTarget(const LevelTestResult& result) {
    const int total = TotalScoreOf(result);
    // Whole percent, rounded down: 350 of 500 gives 70, and 349 gives 69. A battle with nothing on
    // offer counts as 0 percent instead of dividing by zero.
    const int percent = total > 0 ? ScoreOf(result) * 100 / total : 0;
    return percent >= GameTester::treasureCavesTargetScorePercent;
}

std::string IdsOrDash(const std::vector<std::string>& ids) {
    return ids.empty() ? std::string("-") : fmt::format("{}", fmt::join(ids, ","));
}

}  // namespace

// Sets the powers for the current keyframe and tells whether the program has any to set. The steps
// call it again after each keyframe, and it indexes the power lists without a check, so the index
// has to be in range beforehand.
bool GameTester::StartProgramPosition() {
    switch (config.program) {
        case BotProgram::BossArenaScaling:
            playerPower = crusadePowers[powerKeyframeIndex];
            enemyLevel = GetReasonableEnemyLevelForPower(playerPower);
            return true;
        case BotProgram::TreasureCavesPowerScaling:
            playerPower = treasureCavesPowers[powerKeyframeIndex];
            enemyLevel = GetReasonableEnemyLevelForPower(playerPower);
            return true;
        case BotProgram::BountyTemplatePowerContribution:
            SetBountyTemplatePowers();
            return true;
        case BotProgram::TreasureHuntPowerScaling:
            // No enemy level is set here, because this program keeps one for each power in the
            // rows that StartTreasureHuntLevel makes.
            playerPower = crusadePowers[powerKeyframeIndex];
            return true;
        case BotProgram::CrusadeSacrifices:
            playerPower = crusadeSacrificesFixedTeamPower;
            enemyLevel = crusadeSacrificesFixedEnemyLevel;
            return true;
        case BotProgram::CrusadePowerScaling:
            playerPower = crusadePowers[powerKeyframeIndex];
            enemyLevel = GetReasonableEnemyLevelForPower(playerPower);
            return true;
        default:
            return false;
    }
}

void GameTester::StartTreasureHuntLevel() {
    treasureHuntLevel = nullptr;
    if (testLevel == nullptr) {
        return;
    }
    // The rows change as the measurement goes; the designed level stays as it is.
    Level& level = *ownLevels.emplace_back(std::make_unique<Level>(*testLevel));
    level.powerScalingTreasureHunt.clear();
    // One row for each power and in the same order, so that powerKeyframeIndex finds the matching
    // entry in both lists. Each row starts with an estimated enemy level and a loot scaling of
    // 100.
    for (const int power : crusadePowers) {
        level.powerScalingTreasureHunt.push_back({.power = power,
                                                  .enemyHp = kTreasureHuntRowHp,
                                                  .enemyLevel = GetReasonableEnemyLevelForPower(power),
                                                  .lootScaling = 100});
    }
    treasureHuntLevel = &level;
    testLevel = &level;
}

// Returns true on the error paths too; a runsRemaining of 0 is what tells of the failure.
bool GameTester::StepPvpPosition() {
    if (config.powerList.empty()) {
        ZTLogger::LogError("The PvP program needs a power list");
        runsRemaining = 0;
        return true;
    }
    // StepPvp walks through the power list by itself and asks for a new position after the last
    // entry, so one run covers the whole list.
    if (!firstRun) {
        --runsRemaining;
    }
    testLocation = gameConfig->standardLocations.pvp;
    testLevel = testLocation != nullptr ? LocationConfigExtension::GetLevelAsset(*testLocation, 0) : nullptr;
    if (testLocation == nullptr) {
        ZTLogger::LogError("The content has no PvP location; the batch ends");
        runsRemaining = 0;
        return true;
    }
    playerPower = config.powerList[powerKeyframeIndex];
    // Both sides get the same power, so the win rate tells the two teams apart and not their
    // strength.
    config.enemyTeam.autoTeamPower = playerPower;
    firstRun = false;
    return true;
}

void GameTester::AddProgramEncounter(Encounter& encounter) {
    switch (config.program) {
        case BotProgram::TreasureHuntPowerScaling: {
            auto hunt = std::make_shared<TreasureHuntEncounter>();
            hunt->scoreItem = gameConfig->GetItem(kTreasureHuntScoreItem);
            // Content without treasure hunts gives a turn limit of 0.
            hunt->loseAfterTurns = gameConfig->treasureHunts ? gameConfig->treasureHunts->endAfterTurns : 0;
            // A tenth of the power, rounded down: a power of 1500 asks for a score of 150. The
            // same number becomes the enemy's health below.
            hunt->battleConfig->targetScore = crusadePowers[powerKeyframeIndex] / 10;
            hunt->battleConfig->SetLootUnit(gameConfig->GetUnit(kTreasureHuntLootUnit));
            hunt->battleConfig->scoreItemId = hunt->scoreItem != nullptr ? hunt->scoreItem->id : std::string();
            // Read before hunt is moved into the encounter on the next line.
            encounter.enemyMaxHp = hunt->battleConfig->targetScore;
            encounter.treasureHuntEncounter = std::move(hunt);
            encounter.ScaleToPower(crusadePowers[powerKeyframeIndex]);
            break;
        }
        case BotProgram::BossArenaScaling: {
            // StepBossArenaScaling subtracts the health left from this same constant to get the
            // damage, so the two have to agree.
            encounter.enemyMaxHp = kUnbeatableHp;
            encounter.enemyStartHp = kUnbeatableHp;
            encounter.enemyLevel = enemyLevel;
            auto bossArena = std::make_shared<BossArenaEncounter>();
            bossArena->battleConfig = std::make_shared<BossArenaBattleConfig>();
            bossArena->battleConfig->scalePercentPerTurn = config.scalePercentPerTurn;
            encounter.bossArenaEncounter = std::move(bossArena);
            break;
        }
        case BotProgram::TreasureCavesPowerScaling: {
            auto caves = std::make_shared<TreasureCavesEncounter>();
            caves->lootToScoreFactor = 1;
            auto battle = std::make_shared<TreasureCavesBattleConfig>();
            battle->state.scoreFromSmallUrn = 10;
            battle->state.scoreFromMediumUrn = 20;
            battle->state.scoreFromLargeUrn = 0;
            battle->scoreItemIds = {std::string(kTreasureCavesScoreItem)};
            // The battle gets no target of its own. StepTreasureCavesPowerScaling works one out
            // afterwards from the scores that were on offer.
            battle->targetScore = 0;
            // When the content has no treasure caves, the three urn scores keep the defaults of
            // the battle config.
            if (gameConfig->treasureCaves) {
                battle->smallUrnScore = gameConfig->treasureCaves->smallUrnBaseScore;
                battle->mediumUrnScore = gameConfig->treasureCaves->mediumUrnBaseScore;
                battle->largeUrnScore = gameConfig->treasureCaves->largeUrnBaseScore;
            }
            battle->determinePowerScaleMode = true;
            battle->SetLootUnit(gameConfig->GetUnit(kTreasureCavesLootUnit));
            caves->battleConfig = std::move(battle);
            encounter.treasureCavesEncounter = std::move(caves);
            encounter.enemyMaxHp = 9999;
            encounter.enemyLevel = enemyLevel;
            break;
        }
        case BotProgram::CrusadeSacrifices:
        case BotProgram::CrusadePowerScaling:
        case BotProgram::ValidateCrusadeTier:
            AddCrusadeEncounter(encounter);
            break;
        case BotProgram::GuildDungeonScaling:
        case BotProgram::GuildDungeonDamage:
            AddGuildBossEncounter(encounter);
            break;
        case BotProgram::BossArenaValidation:
            AddBossArenaValidationEncounter(encounter);
            break;
        case BotProgram::BountyTemplatePowerContribution: {
            // Without a template the encounter is left as it came in.
            if (bountyTemplate == nullptr) {
                break;
            }
            GameTesterTeamConfig& enemyTeam = config.enemyTeam;
            // The config outlives the encounter, so the ids of the previous battle have to go
            // before the template's are added.
            enemyTeam.allowedUnitIds.clear();
            std::vector<UnitElement> colors;
            const std::pair<const std::string*, UnitElement> units[] = {{&bountyTemplate->ruid, UnitElement::RED},
                                                                        {&bountyTemplate->yuid, UnitElement::YELLOW},
                                                                        {&bountyTemplate->guid, UnitElement::GREEN},
                                                                        {&bountyTemplate->puid, UnitElement::PURPLE}};
            for (const auto& [id, color] : units) {
                // An empty id drops its color as well, which keeps ids and colors paired by
                // position. A template with only ruid and guid set gives two ids and the colors
                // red and green.
                if (!id->empty()) {
                    enemyTeam.allowedUnitIds.push_back(*id);
                    colors.push_back(color);
                }
            }
            // StartBountyTemplate leaves this on, but here the units are named by id, so it is
            // switched off before the team is generated.
            enemyTeam.autoTeam = false;
            std::vector<SpellConfig> enemySpells;
            HeroStats enemyHero;
            // Fills enemyUnits, enemySpells and enemyHero and returns the team's power, so it has
            // to run before the bounty encounter is made from them.
            enemyTeamPower = TeamGenerator::GenerateTeam(*gameConfig, colors, enemyTeam, enemyUnits, enemySpells,
                                                         enemyHero, nullptr, false, false, true, false, {});
            const BotType botType = config.aiDifficulty;
            encounter.bounty = std::make_shared<BountyEncounter>(
                enemyUnits, enemySpells, enemyHero, botType, gameConfig->GetAiConfig(botType), enemyLevel,
                bountyTemplate->canMakeWalls, *gameConfig,
                headlessGlobals->universe->GetBountyVillain(bountyTemplate->villainId));
            encounter.enemyLevel = enemyLevel;
            break;
        }
        case BotProgram::PvP: {
            std::vector<SpellConfig> enemySpells;
            HeroStats enemyHero;
            const std::vector<UnitElement> colors =
                testLevel != nullptr ? testLevel->playerUnitColors : std::vector<UnitElement>{};
            enemyTeamPower =
                TeamGenerator::GenerateTeam(*gameConfig, colors, config.enemyTeam, enemyUnits, enemySpells, enemyHero,
                                            nullptr, false, false, false, false, spellLevelThresholds);
            encounter.pvp = PvpEncounter::CreateWithoutProgression(enemyHero.level, enemyUnits, enemySpells,
                                                                   *headlessGlobals->universe, *gameConfig);
            encounter.opponentHeroSpells = enemySpells;
            enemyHp = enemyHero.health();
            // The level comes from the generated hero. No step steers it, as this program only
            // counts wins.
            encounter.enemyLevel = enemyHero.level;
            break;
        }
        default:
            break;
    }
}

void GameTester::StepProgram(LevelTestResult& result) {
    switch (config.program) {
        case BotProgram::EncounterPower:
        case BotProgram::ValidateBounty:
            StepEncounterPower(result);
            break;
        case BotProgram::GuildDungeonScaling:
        case BotProgram::GuildDungeonDamage:
            StepGuildBoss(result);
            break;
        case BotProgram::BossArenaValidation:
            StepBossArenaValidation(result);
            break;
        case BotProgram::LevelPowerScaling:
            StepLevelPowerScaling(result);
            break;
        case BotProgram::TreasureCavesPowerScaling:
            StepTreasureCavesPowerScaling(result);
            break;
        case BotProgram::TreasureHuntPowerScaling:
            StepTreasureHuntPowerScaling(result);
            break;
        case BotProgram::AbilityPower:
            StepAbilityPower(result);
            break;
        case BotProgram::BossArenaScaling:
            StepBossArenaScaling(result);
            break;
        case BotProgram::PvP:
            StepPvp(result);
            break;
        case BotProgram::BountyTemplatePowerContribution:
            StepBountyTemplatePowerContribution(result);
            break;
        case BotProgram::CrusadeSacrifices:
            StepCrusadeSacrifices(result);
            break;
        case BotProgram::CrusadePowerScaling:
            StepCrusadePowerScaling(result);
            break;
        case BotProgram::ValidateCrusadeTier:
            StepValidateCrusadeTier(result);
            break;
        default:
            // A program without a step of its own plays each encounter once and moves on.
            stepNextEncounter = true;
            break;
    }
}

// Moves the enemy level so that battles last about targetTurns rounds. It acts only when the short
// window holds exactly five results and returns false otherwise. Battles that run too long raise
// the level, and battles that end early lower it, which suits enemies that cannot be beaten, where
// the length shows how long the team holds out.
bool GameTester::SteerByTurnDifference(float targetTurns) {
    constexpr size_t kFew = 5;
    if (latestResultsFew.results.size() != kFew) {
        return false;
    }
    float difference = 0;
    for (const LevelTestResult& result : latestResultsFew.results) {
        difference += static_cast<float>(result.gameResult->numberOfRoundsPlayed) - targetTurns;
    }
    difference /= static_cast<float>(kFew);

    std::string line;
    // Within a quarter of a turn the level is left alone, so small swings do not move it back and
    // forth.
    if (std::abs(difference) < 0.25f) {
        line = fmt::format("Changing nothing, Average turn diff: {}\n", difference);
    } else {
        // The step grows with the level. At level 100 and a mean difference of 2 turns the factor
        // is 100 / 40 = 2, the step 4 and the new level 104. Below level 80 the factor is 1, where
        // a difference of 0.3 rounds to a step of 0.
        const int step = RoundToInt(static_cast<float>(std::max(1, enemyLevel / 40)) * difference);
        const int newLevel = std::max(1, enemyLevel + step);
        // Far off the target, the last five battles were played at a level that does not fit, so
        // they are taken out of the long window again. That window therefore fills only as the
        // level comes near the target.
        if (std::abs(difference) > 1.6f) {
            std::vector<LevelTestResult>& many = latestResultsMany.results;
            // The min keeps the erase within the list when it holds fewer than five results.
            many.erase(many.end() - static_cast<std::ptrdiff_t>(std::min(kFew, many.size())), many.end());
            latestResultsMany.Calculate();
            line = "DISCARDING results above, ";
        }
        line += fmt::format("Average turn diff {}: changing enemy level by {} {}->{}\n", difference, step, enemyLevel,
                            newLevel);
        enemyLevel = newLevel;
    }
    // Emptied after each decision, so the level changes at most once in five battles and the next
    // five are judged on their own.
    latestResultsFew.Clear();
    AppendAllTextIfNotOnDevice(OutputPath("bot_debug.log"), line);
    return true;
}

void GameTester::StepBossArenaScaling(LevelTestResult& result) {
    constexpr size_t kFew = 5;
    constexpr size_t kMany = 65;
    constexpr size_t kSettledFrom = 15;
    constexpr float kTargetTurns = 10;
    // A victory breaks the measurement, since the enemies are meant to outlast the team. A dry run
    // is let through.
    if (IsWin(result) && !config.dryrun) {
        ZTLogger::LogError("reached victory while scaling boss arena");
        runsRemaining = 0;
        return;
    }
    UpdateLatestResults(result, kFew, kMany);
    // Steering stops with the battle that fills the window; from then on the results are only
    // read.
    if (!latestResultsMany.IsFull(kMany)) {
        SteerByTurnDifference(kTargetTurns);
        return;
    }

    float rounds = 0;
    int64_t levels = 0;
    int64_t damage = 0;
    const std::vector<LevelTestResult>& settled = latestResultsMany.results;
    // The first 15 of the 65 battles fall in the time of steering and are left out, so 50 are
    // averaged.
    const size_t count = settled.size() - kSettledFrom;
    for (size_t index = kSettledFrom; index < settled.size(); ++index) {
        rounds += static_cast<float>(settled[index].gameResult->numberOfRoundsPlayed);
        levels += BattleOf(settled[index]).GetEnemyLevelUnscaled();
        damage += kUnbeatableHp - settled[index].gameResult->enemyHpLeft;
    }
    AppendAllTextIfNotOnDevice(
        OutputPath("boss_arena_results.csv"),
        fmt::format("{}\t{}\t{:.2f}\t{}\t{}\n", testLevel != nullptr ? testLevel->data.id : std::string(),
                    crusadePowers[powerKeyframeIndex], rounds / static_cast<float>(count),
                    levels / static_cast<int64_t>(count), damage / static_cast<int64_t>(count)));
    NextKeyframe(crusadePowers.size());
    // After the last power the index can lie past the end of the list, where StartProgramPosition
    // would read out of bounds.
    if (powerKeyframeIndex < crusadePowers.size()) {
        StartProgramPosition();
    }
}

// Steers two values per power, the enemy level and the loot scaling. A win raises the level, a
// death lowers it, and running out of turns raises the loot, so the row drifts to where wins and
// losses balance.
void GameTester::StepTreasureHuntPowerScaling(LevelTestResult& result) {
    constexpr size_t kFew = 6;
    constexpr size_t kMany = 65;
    constexpr int kTaken = 15;
    constexpr int kThreshold = 15;
    UpdateLatestResults(result, kFew, kMany);
    if (treasureHuntLevel == nullptr || powerKeyframeIndex >= treasureHuntLevel->powerScalingTreasureHunt.size()) {
        return;
    }
    // A reference into the level copy, so changes to the row stay for the following battles.
    LevelPowerScale& row = treasureHuntLevel->powerScalingTreasureHunt[powerKeyframeIndex];
    const int endAfterTurns = gameConfig->treasureHunts ? gameConfig->treasureHunts->endAfterTurns : 0;

    if (!latestResultsMany.IsFull(kMany)) {
        enum class Outcome { Win, NoTurnsLeft, Death };
        const auto outcomeOf = [](const LevelTestResult& measured) {
            if (IsWin(measured)) {
                return Outcome::Win;
            }
            // Whatever is neither a win nor a lack of turns is treated as a death.
            return measured.gameResult->gameResultReason == ResultReason::NoMoreTurns ? Outcome::NoTurnsLeft
                                                                                      : Outcome::Death;
        };
        const std::vector<LevelTestResult>& few = latestResultsFew.results;
        const Outcome newest = outcomeOf(few.back());
        int run = 0;
        // Counts how many of the newest results share the last outcome, going backwards until one
        // differs. The newest always matches itself, so run is at least 1, and it cannot be longer
        // than the short window.
        for (auto measured = few.rbegin(); measured != few.rend() && outcomeOf(*measured) == newest; ++measured) {
            ++run;
        }
        // The longer the streak and the higher the level, the larger the step. At level 90 with
        // three equal outcomes it is 90 / 30 = 3 times 3, so 9; below level 60 it equals the
        // streak.
        const int step = RoundToInt(static_cast<float>(std::max(1, row.enemyLevel / 30) * run));

        std::string line;
        if (newest == Outcome::Win) {
            const int turnsLeft = endAfterTurns - result.gameResult->numberOfRoundsPlayed;
            // Loot is cut according to the turns left at the win. For a streak of 3 a narrow win
            // with fewer than 3 turns left cuts nothing, one with 3 or 4 left cuts 3, and one with
            // 5 or more cuts 9.
            const int cut = turnsLeft < 3 ? 0 : turnsLeft < 5 ? run : run * run;
            line = fmt::format(
                "Victory streak {}: increasing enemy level by {} {}->{} and reducing loot scaling by "
                "{} {}->{}\n",
                run, step, row.enemyLevel, row.enemyLevel + step, cut, row.lootScaling, row.lootScaling - cut);
            row.enemyLevel += step;
            // Loot scaling never falls below 10 here, however long the streak.
            row.lootScaling = std::max(10, row.lootScaling - cut);
        } else if (newest == Outcome::NoTurnsLeft) {
            line = fmt::format("Loss by no more turns left streak {}: increasing loot scaling by {} {}->{}\n", run,
                               run * run, row.lootScaling, row.lootScaling + run * run);
            // Grows with the square of the streak: the first loss for lack of turns adds 1, the
            // fourth in a row 16.
            row.lootScaling += run * run;
        } else {
            line = fmt::format("Loss by death {}: decreasing enemy level by {} {}->{}\n", run, step, row.enemyLevel,
                               row.enemyLevel - step);
            row.enemyLevel = std::max(0, row.enemyLevel - step);
        }
        AppendAllTextIfNotOnDevice(OutputPath("bot_debug.log"), line);
        return;
    }

    int wins = 0;
    int losses = 0;
    int64_t levels = 0;
    int64_t loot = 0;
    const std::vector<LevelTestResult>& all = latestResultsMany.results;
    // Goes from the newest battle to the oldest and takes at most 15 wins and 15 losses, so the
    // mean is not pulled towards the more frequent outcome. Of 40 wins and 25 losses, the latest
    // 15 of each count. If one kind is rarer than that, the search runs through the whole window.
    for (auto measured = all.rbegin(); measured != all.rend() && (wins < kTaken || losses < kTaken); ++measured) {
        int& taken = IsWin(*measured) ? wins : losses;
        if (taken >= kTaken) {
            continue;
        }
        ++taken;
        if (measured->powerScale) {
            levels += measured->powerScale->enemyLevel;
            loot += measured->powerScale->lootScaling;
        }
    }
    const int collected = wins + losses;
    AppendAllTextIfNotOnDevice(
        OutputPath("level_powers.csv"),
        fmt::format("{}\t{}\t{}\t{}\t{}\t{}\n", testLocation != nullptr ? testLocation->id : std::string(),
                    testLevel->data.id, crusadePowers[powerKeyframeIndex], collected > 0 ? levels / collected : 0,
                    collected > 0 ? loot / collected : 0, Verdict(wins, losses, kThreshold)));
    NextKeyframe(crusadePowers.size());
    if (powerKeyframeIndex < crusadePowers.size()) {
        StartProgramPosition();
    }
}

// Looks for the enemy level at which the team collects the target share of the score on offer. It
// changes the level after each battle until 75 are there, then averages the later ones without the
// extremes.
void GameTester::StepTreasureCavesPowerScaling(LevelTestResult& result) {
    constexpr size_t kFew = 6;
    constexpr size_t kMany = 75;
    constexpr size_t kSettledFrom = 25;
    UpdateLatestResults(result, kFew, kMany);

    if (!latestResultsMany.IsFull(kMany)) {
        const std::vector<LevelTestResult>& few = latestResultsFew.results;
        const bool reached = ReachedTarget(few.back());
        int agreeing = 0;
        for (auto newest = few.rbegin(); newest != few.rend() && ReachedTarget(*newest) == reached; ++newest) {
            ++agreeing;
        }
        // One result alone changes nothing; the second in a row that agrees moves the level by 1,
        // the third by 2. A change of outcome therefore pauses the steering for one battle. The
        // level does not go below 1.
        const int run = agreeing - 1;
        enemyLevel = std::max(1, reached ? enemyLevel + run : enemyLevel - run);
        return;
    }

    const std::vector<LevelTestResult>& all = latestResultsMany.results;
    int lowest = 9999;
    int highest = 0;
    for (const LevelTestResult& measured : all) {
        lowest = std::min(lowest, TotalScoreOf(measured));
        highest = std::max(highest, TotalScoreOf(measured));
    }
    // Battles with unusually little or much on offer are cut off. Totals from 100 to 300 give the
    // bounds 120 and 270, and only totals strictly between them count. The range is taken from the
    // whole window, including the first 25 battles that are not averaged.
    const int lowBound = lowest + TruncateToInt(0.1 * (highest - lowest));
    const int highBound = highest - TruncateToInt(0.15 * (highest - lowest));

    int count = 0;
    int64_t teamPower = 0;
    int64_t score = 0;
    int64_t total = 0;
    int64_t levels = 0;
    for (size_t index = kSettledFrom; index < all.size(); ++index) {
        const int available = TotalScoreOf(all[index]);
        if (available <= lowBound || available >= highBound) {
            continue;
        }
        ++count;
        teamPower += all[index].teamPower;
        score += ScoreOf(all[index]);
        total += available;
        levels += BattleOf(all[index]).GetEnemyLevelUnscaled();
    }
    // If all totals are equal, both bounds meet them and no battle is left; the means and the
    // target are then written as 0 instead of dividing by zero.
    const auto mean = [count](int64_t sum) { return count > 0 ? sum / count : 0; };
    // Multiplied before it is divided, and on the 64-bit sum, so little is lost to rounding.
    const int64_t targetScore = count > 0 ? total * GameTester::treasureCavesTargetScorePercent / 100 / count : 0;
    AppendAllTextIfNotOnDevice(
        OutputPath("treasure_caves_scaling.csv"),
        fmt::format("{}\t{}\t{}\t{}-{}\t{}/{}\t{}\n", testLevel != nullptr ? testLevel->data.id : std::string(),
                    mean(levels), mean(teamPower), lowest, highest, mean(score), mean(total), targetScore));
    NextKeyframe(treasureCavesPowers.size());
    if (powerKeyframeIndex < treasureCavesPowers.size()) {
        StartProgramPosition();
    }
}

// Measures what an ability is worth in team power. Two passes of 85 battles are played, first
// without the ability and then with it, while powerOffset follows the streaks. The difference
// between the mean offsets of the two passes is the result.
void GameTester::StepAbilityPower(LevelTestResult& result) {
    constexpr size_t kFew = 6;
    constexpr size_t kMany = 85;
    constexpr size_t kSettledFrom = 25;
    constexpr int kThreshold = 21;
    UpdateLatestResults(result, kFew, kMany);

    const size_t measured = latestResultsMany.results.size();
    // Adds the offset that was in force for this battle, so it has to come before the offset is
    // changed below. Battles 26 to 85 are summed, which matches the 60 that the total is divided
    // by.
    if (measured > kSettledFrom) {
        (abilityEnabled ? totalPowerOffsetAbilityEnabled : totalPowerOffsetAbilityDisabled) += powerOffset;
    }
    if (measured < kMany) {
        // The division comes first and drops the remainder: a team power of 1999 and a streak of 3
        // give 19 * 3 = 57.
        powerOffset += result.teamPower / 100 * GetStreak();
        return;
    }

    // The row is due only after the second pass. The first one skips this block, so its total
    // survives until it can be compared.
    if (abilityEnabled && !config.testAbilities.empty()) {
        const int settled = static_cast<int>(kMany - kSettledFrom);
        const int64_t meanOn = totalPowerOffsetAbilityEnabled / settled;
        const int64_t meanOff = totalPowerOffsetAbilityDisabled / settled;
        int wins = 0;
        int losses = 0;
        for (size_t index = kSettledFrom; index < measured; ++index) {
            (IsWin(latestResultsMany.results[index]) ? wins : losses)++;
        }
        const AbilityTest& test = config.testAbilities[abilityIndex];
        const std::string line = fmt::format("{}\t{}\t{}\t{}->{}\t{}\t{}\n", test.unitId, EnumName(test.ability),
                                             testLevel != nullptr ? testLevel->data.id : std::string(), meanOff, meanOn,
                                             meanOn - meanOff, Verdict(wins, losses, kThreshold));
        AppendAllTextIfNotOnDevice(OutputPath("ability_powers.csv"), line);
        AppendAllTextIfNotOnDevice(OutputPath("bot_debug.log"), line);
        totalPowerOffsetAbilityEnabled = 0;
        totalPowerOffsetAbilityDisabled = 0;
    }
    // Each pass begins at an offset of 0, otherwise the second would start from where the first
    // had ended.
    powerOffset = 0;
    latestResultsFew.Clear();
    latestResultsMany.Clear();
    stepNextEncounter = true;
}

void GameTester::StepAbilityPosition() {
    if (config.testAbilities.empty()) {
        ZTLogger::LogError("The ability-power program needs abilities to test");
        runsRemaining = 0;
        return;
    }
    if (firstRun) {
        // The first pass has the ability off. StepAbilityPower relies on that order when it writes
        // its row after the pass with the ability on.
        abilityEnabled = false;
        return;
    }
    abilityEnabled = !abilityEnabled;
    if (abilityEnabled) {
        return;
    }
    // Each level is measured with the ability off and then on; after the last level the next ability follows.
    ++levelIndex;
    // An empty list of level ids counts as one level. Two abilities on three levels take twelve
    // passes before a run is spent.
    if (levelIndex >= std::max<size_t>(1, config.levelIds.size())) {
        levelIndex = 0;
        ++abilityIndex;
        if (abilityIndex >= config.testAbilities.size()) {
            abilityIndex = 0;
            --runsRemaining;
        }
    }
}

void GameTester::StepPvp(LevelTestResult& result) {
    constexpr size_t kFew = 6;
    constexpr size_t kMany = 1000;
    // Nothing is steered in this program, so the whole window of 1000 battles counts towards the
    // win rate.
    UpdateLatestResults(result, kFew, kMany);
    if (!latestResultsMany.IsFull(kMany)) {
        return;
    }

    int wins = 0;
    int losses = 0;
    for (const LevelTestResult& measured : latestResultsMany.results) {
        (IsWin(measured) ? wins : losses)++;
    }
    AppendAllTextIfNotOnDevice(
        OutputPath("pvp_winrate.csv"),
        fmt::format("{} vs {}\t{}\t{}/{}\t{}%\n", IdsOrDash(config.playerTeam.allowedUnitIds),
                    IdsOrDash(config.enemyTeam.allowedUnitIds), config.powerList[powerKeyframeIndex], wins, losses,
                    wins * 100 / static_cast<int>(kMany)));
    ++powerKeyframeIndex;
    latestResultsFew.Clear();
    latestResultsMany.Clear();
    if (powerKeyframeIndex < config.powerList.size()) {
        // The next power is set here for both sides, because no position step runs between two
        // powers of the list.
        playerPower = config.powerList[powerKeyframeIndex];
        config.enemyTeam.autoTeamPower = playerPower;
    } else {
        stepNextEncounter = true;
        // Set back so that StepPvpPosition, which reads the list at this index, starts at the
        // first power again.
        powerKeyframeIndex = 0;
    }
}

// The lowest rarity present picks the list, and the next one up decides between the mixed list and
// the plain one. Common with rare gives commonRarePowers, while common with epic gives
// commonPowers. An empty set of rarities ends at mythicalPowers.
std::vector<int> GameTester::GetTestPowersForRarities(const std::vector<Rarity>& unitRarities) {
    const auto has = [&](Rarity rarity) { return std::ranges::find(unitRarities, rarity) != unitRarities.end(); };
    const auto list = [](const std::array<int, 3>& powers) { return std::vector<int>(powers.begin(), powers.end()); };
    if (has(Rarity::Common)) {
        return list(has(Rarity::Rare) ? commonRarePowers : commonPowers);
    }
    if (has(Rarity::Rare)) {
        return list(has(Rarity::Epic) ? rareEpicPowers : rarePowers);
    }
    if (has(Rarity::Epic)) {
        return list(has(Rarity::Legendary) ? epicLegendaryPowers : epicPowers);
    }
    if (has(Rarity::Legendary)) {
        return list(has(Rarity::Mythical) ? legendaryMythicalPowers : legendaryPowers);
    }
    return list(mythicalPowers);
}

bool GameTester::StartBountyTemplate(const std::string& templateId) {
    // Loaded once and kept for later templates. A load that yields nothing is tried again at the
    // next call.
    if (!bountyTemplates) {
        bountyTemplates = BountyTemplatesBotData::Load();
    }
    bountyTemplate = bountyTemplates ? bountyTemplates->GetTemplate(templateId) : nullptr;
    if (bountyTemplate == nullptr) {
        ZTLogger::LogError("The bot data has no bounty template {}", templateId);
        return false;
    }
    config.playerTeam.autoTeam = true;
    config.enemyTeam.autoTeam = true;
    testLevel = headlessGlobals->universe->GetLevel(bountyTemplate->level, true);
    // SetBountyTemplatePowers reads this list by the keyframe index, so a template has to be
    // started before powers are set.
    currentTestPowers = GetTestPowersForRarities(bountyTemplate->GetUnitRarities(*gameConfig));
    return true;
}

void GameTester::SetBountyTemplatePowers() {
    playerPower = currentTestPowers[powerKeyframeIndex];
    config.enemyTeam.autoTeamPower = playerPower;
    // Whole-number division: a power of 2000 gives 25 - 7 = 18. The enemy level belongs to the
    // keyframe and stays put while the player's power is steered.
    enemyLevel = playerPower / 80 - 7;
}

// Finds out how much power the template's level adds to or takes from the enemy. The enemy stays
// as it is while the player's power follows the streaks, and the gap between the two mean powers
// is the contribution.
void GameTester::StepBountyTemplatePowerContribution(LevelTestResult& result) {
    constexpr size_t kFew = 6;
    constexpr size_t kMany = 120;
    constexpr size_t kSettledFrom = 25;
    UpdateLatestResults(result, kFew, kMany);
    if (!latestResultsMany.IsFull(kMany)) {
        // A positive streak lowers the power and a negative one raises it: a team power of 2000
        // and a streak of 3 take off 60. The power is held at 700 or more.
        playerPower = std::max(700, playerPower + result.teamPower / -100 * GetStreak());
        return;
    }

    int64_t teamPower = 0;
    int64_t enemyPower = 0;
    const std::vector<LevelTestResult>& settled = latestResultsMany.results;
    // The first 25 battles, in which the power is still on its way, are left out, so 95 of the 120
    // are averaged.
    const auto count = static_cast<int64_t>(settled.size() - kSettledFrom);
    for (size_t index = kSettledFrom; index < settled.size(); ++index) {
        teamPower += settled[index].teamPower;
        enemyPower += settled[index].enemyTeamPower;
    }
    const int64_t meanTeam = teamPower / count;
    const int64_t meanEnemy = enemyPower / count;
    // Taken from the sums and not from the two rounded means, so it can differ by one from the
    // difference of the columns beside it.
    const int64_t difference = (teamPower - enemyPower) / count;
    ZTLogger::LogWarning("level power contribution determined: {}", difference);
    AppendAllTextIfNotOnDevice(
        OutputPath("level_power_contributions.csv"),
        fmt::format("{}\t{}\t{}\t{}\t{}\n", bountyTemplate != nullptr ? bountyTemplate->bountyTemplateId : "",
                    enemyLevel, difference, meanTeam, meanEnemy));
    NextKeyframe(currentTestPowers.size());
    if (powerKeyframeIndex < currentTestPowers.size()) {
        // Puts playerPower back on the list's value for the new keyframe, which discards the
        // steering of the last one.
        SetBountyTemplatePowers();
    }
}

}  // namespace grix
