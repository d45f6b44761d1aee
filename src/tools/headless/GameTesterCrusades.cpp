/*
 * Prepares crusade battles for the simulator and turns their results into rows of tab-separated
 * text. Before a battle, StartCrusadeLevel or StepCrusadeTierPosition picks the level, and
 * AddCrusadeEncounter builds the battle around a crusade record kept for the bots. After it, the
 * step method of the running program gathers the result in a short and a long window, and either
 * waits for more battles, steers the enemy level or writes a row. The tier position, the revive
 * count and the two windows are shared state, so they are reset at the borders between runs, tiers
 * and levels.
 */
#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "base/Rounding.h"
#include "battle/flow/BattleConfig.h"
#include "battle/modes/GameEndData.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "battle/replay/BattleProgressionData.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/modes/CrusadeConfiguration.h"
#include "content/modes/CrusadesConfig.h"
#include "core/logging/ZTLogger.h"
#include "progress/UserProgressionData.h"
#include "progress/crusades/CrusadesProgressionData.h"
#include "progress/encounters/CrusadeEncounter.h"
#include "progress/encounters/Encounter.h"
#include "progress/units/PlayerUnitConfigFactory.h"
#include "progression/HeadlessGlobals.h"
#include "tools/headless/GameTester.h"
#include "tools/headless/GameTesterUtils.h"

// The crusade programs: how many units a crusade level takes, and which enemy level takes as many as the designers
// want.

namespace grix {
namespace {

// The id under which the bots' record is stored; GetCrusadeProgression replaces it briefly by a
// content id while the model is set up.
constexpr std::string_view kBotCrusadeId = "bot";
constexpr std::string_view kDefaultCrusadeId = "crusade_cre";
constexpr int kMaxBotSacrifices = 999;

std::string OutputPath(std::string_view name) {
    return fmt::format("{}/{}", GameTesterUtils::kOutputFolder, name);
}

// Null for a result without a played game or a battle that is not a crusade. The pointer leads
// into the battle config of the result, so it should not be kept longer than the result.
const CrusadeEncounterState* CrusadeStateOf(const LevelTestResult& result) {
    if (!result.gameResult) {
        return nullptr;
    }
    const BattleConfig& battle = *result.gameResult->gameRoundValues.battleConfig;
    return battle.crusade ? &battle.crusade->state : nullptr;
}

float MeanSacrificed(const std::vector<LevelTestResult>& results) {
    if (results.empty()) {
        return 0;
    }
    float sum = 0;
    for (const LevelTestResult& result : results) {
        const CrusadeEncounterState* state = CrusadeStateOf(result);
        // A result without a crusade state adds nothing to the sum but still counts in the
        // divisor, so it lowers the mean.
        sum += state != nullptr ? static_cast<float>(state->numUnitsSacrificed) : 0;
    }
    return sum / static_cast<float>(results.size());
}

}  // namespace

// Assumes that sacrifices grow in proportion to the enemy level. With a mean level of 100, a
// target of 8 and 10 measured, the level becomes 100 * (8 / 10) = 80. Without measured sacrifices
// there is no ratio to form, and the mean level is only rounded.
int GameTester::GetCorrectedCrusadeLevel(float meanEnemyLevel, float sacrificeTarget, float meanSacrificed) {
    if (meanSacrificed <= 0) {
        return RoundToInt(meanEnemyLevel);
    }
    return RoundToInt(meanEnemyLevel * (sacrificeTarget / meanSacrificed));
}

bool GameTester::IsCrusadeProgram() const {
    return config.program == BotProgram::CrusadeSacrifices || config.program == BotProgram::CrusadePowerScaling ||
           config.program == BotProgram::ValidateCrusadeTier;
}

// Looks the tier up afresh from tierIndex, so callers have to ask again after changing the index.
// Null when the content has no crusades, no crusade is configured or its id is unknown.
const CrusadeTierConfig* GameTester::CurrentCrusadeTier() const {
    if (gameConfig->crusades == nullptr || !config.crusadeProgressId) {
        return nullptr;
    }
    const CrusadeConfig* crusade = gameConfig->crusades->GetCrusade(*config.crusadeProgressId);
    return crusade != nullptr ? crusade->GetTier(tierIndex) : nullptr;
}

// Moves on by one encounter, then by one run, then by one tier. With tiers 3 to 4, five encounters
// in each, numRuns at 2 and runsRemaining at 2 on entry, encounters 0 to 4 of tier 3 are visited
// twice, then those of tier 4 twice. After that runsRemaining stays at 0, which is also how the
// error paths end the batch.
void GameTester::StepCrusadeTierPosition() {
    testLocation = gameConfig->standardLocations.crusade;
    if (!config.crusadeProgressId || gameConfig->crusades == nullptr ||
        gameConfig->crusades->GetCrusade(*config.crusadeProgressId) == nullptr) {
        ZTLogger::LogError("Validating a crusade tier needs the id of a crusade of the content");
        runsRemaining = 0;
        return;
    }
    // The sets after the first count as revives from the start: a tier with three sets begins at
    // 2, and one with no sets at 0.
    const auto revivesOfTier = [this] {
        const CrusadeTierConfig* tier = CurrentCrusadeTier();
        return tier != nullptr ? std::max(0, static_cast<int>(tier->sets.size()) - 1) : 0;
    };

    if (firstRun) {
        encounterIndex = 0;
        tierIndex = config.crusadeTierFrom;
        crusadeRevives = revivesOfTier();
        GetCrusadeProgression(true);
    } else {
        ++encounterIndex;
        const CrusadeTierConfig* tier = CurrentCrusadeTier();
        // A tier that cannot be found is treated like one whose encounters are used up, so the run
        // count still goes down and the loop ends.
        if (tier == nullptr || encounterIndex >= tier->GetNumEncounters()) {
            encounterIndex = 0;
            crusadeRevives = revivesOfTier();
            --runsRemaining;
            GetCrusadeProgression(true);
            if (runsRemaining <= 0) {
                ++tierIndex;
                if (config.crusadeTierTo >= tierIndex) {
                    // The new tier gets the full number of runs. The revives and the record were
                    // just reset for the previous tier, and both depend on tierIndex, so they are
                    // reset again now that it has changed.
                    runsRemaining = config.numRuns;
                    crusadeRevives = revivesOfTier();
                    GetCrusadeProgression(true);
                }
            }
        }
    }
    if (runsRemaining <= 0) {
        return;
    }

    // Read again because tierIndex may have moved on above.
    const CrusadeTierConfig* tier = CurrentCrusadeTier();
    const CrusadeEncounterConfig* encounter = tier != nullptr ? tier->GetEncounter(encounterIndex) : nullptr;
    if (encounter == nullptr) {
        ZTLogger::LogError("The crusade {} has no encounter {} in tier {}", *config.crusadeProgressId, encounterIndex,
                           tierIndex);
        runsRemaining = 0;
        return;
    }
    playerPower = encounter->power;
    // Overwrites the restriction in the configuration itself, so it holds until the next encounter
    // replaces it.
    config.playerTeam.lineupRestriction.eligibleUnitRarities = {encounter->rarity};
    // Cleared first, so that an encounter without a crusade level does not inherit the sacrifice
    // target of the one before.
    crusadeLevelBotData = nullptr;
    if (encounter->crusadeLevel != nullptr) {
        if (!crusadeLevels) {
            crusadeLevels = CrusadeLevelsBotDataLoader::Load();
        }
        crusadeLevelBotData =
            crusadeLevels ? crusadeLevels->GetLevel(encounter->crusadeLevel->crusadeLevelId) : nullptr;
    }
    // A throwaway battle config, used only to work out which level the encounter is played on;
    // AddCrusadeEncounter builds the real one.
    CrusadeBattleConfig levelOf;
    levelOf.crusadeEncounterConfig = encounter;
    levelOf.crusadeConfiguration = headlessGlobals->universe->crusadeConfiguration;
    testLevel = levelOf.GetLevel();
    // Cleared only once a position has been set up completely; the early returns leave it as it
    // was.
    firstRun = false;
}

// Applies the reward due between two encounters to the bots' record. The first encounter of a tier
// has no spin before it, and without crusadeRewards there is none at all; both cases only log the
// sacrificer.
void GameTester::ApplyCrusadeSpin(CrusadeProgressionData& crusade) {
    const int sacrificerHp = crusade.sacrificer.hp;
    const int attackDelay = crusade.sacrificer.attackDelay;
    if (encounterIndex <= 0 || !config.crusadeRewards) {
        AppendAllTextIfNotOnDevice(OutputPath("bot_debug.log"),
                                   fmt::format("sacrificer hp|delay :\t{}|{}\n", sacrificerHp, attackDelay));
        return;
    }

    const int heroHealth = playerHeroStats.health();
    const LevelTestResult* previous = results.empty() ? nullptr : &results.back();
    // The start and end hit points serve the log line only, and are 0 when there is no previous
    // game to read them from.
    const int startHp = previous != nullptr && previous->gameResult
                            ? previous->gameResult->gameRoundValues.battleConfig->playerStartHp
                            : 0;
    const int hpLeft = previous != nullptr && previous->gameResult ? previous->gameResult->playerHpLeft : 0;
    AppendAllTextIfNotOnDevice(OutputPath("bot_debug.log"),
                               fmt::format("hp start|end|refill & sacrificer hp|delay :\t{}|{}|{}\t{}|{}\n", startHp,
                                           hpLeft, heroHealth, sacrificerHp, attackDelay));
    switch (crusade.GenerateSpinReward(-1)) {
        case CrusadeSpinReward::HpRefill:
            // A refill never lowers the hit points: at 300 left and a hero health of 250, the
            // player keeps 300.
            crusade.playerHp = std::max(crusade.playerHp, heroHealth);
            break;
        case CrusadeSpinReward::SacrificerTimerReset:
            crusade.ResetSacrificerAttackDelay();
            break;
        case CrusadeSpinReward::CreatureBox:
        case CrusadeSpinReward::Tombstone:
            // Either reward is counted as one more revived unit in the tier's balance.
            ++crusadeRevives;
            break;
        case CrusadeSpinReward::PlayPass:
        case CrusadeSpinReward::Nothing:
            break;
    }
}

// Collects the battles of one pass through a tier and writes a single row after the last
// encounter. Each call asks for the next encounter, so an encounter is played once per run.
void GameTester::StepValidateCrusadeTier(LevelTestResult& result) {
    constexpr size_t kFew = 6;
    constexpr size_t kMany = 50;
    UpdateLatestResults(result, kFew, kMany);
    crusadeExpectedSacrifices += crusadeLevelBotData != nullptr ? crusadeLevelBotData->sacrificeTarget : 0;
    stepNextEncounter = true;

    const CrusadeTierConfig* tier = CurrentCrusadeTier();
    // The index starts at zero, so in a tier of five encounters only index 4 gets past this line.
    if (tier == nullptr || encounterIndex < tier->GetNumEncounters() - 1) {
        return;
    }
    int sacrificed = 0;
    for (const LevelTestResult& measured : latestResultsMany.results) {
        if (const CrusadeEncounterState* state = CrusadeStateOf(measured)) {
            sacrificed += state->numUnitsSacrificed;
            // Units revived in battle are added to the revives already counted from the tier's
            // sets and from spins.
            crusadeRevives += state->numUnitsRevived;
        }
    }
    const size_t count = latestResultsMany.results.size();
    const float perResult = count > 0 ? 1.0f / static_cast<float>(count) : 0;
    // The last column is the expected sacrifices less the net ones, per battle. With 10 results,
    // 30 expected, 24 sacrificed and 5 revived, the net is 19, the revives per battle are 0.50 and
    // the last column is (30 - 24 + 5) / 10 = 1.10.
    const std::string line = fmt::format(
        "{}\t{}\t{}\t{}\t{:.2f}\t{}\t{}\t{}\t{:.2f}\t{:.2f}\n", *config.crusadeProgressId, tierIndex, count,
        config.crusadeRewards ? "ACTIVE" : "", crusadeExpectedSacrifices, sacrificed, crusadeRevives,
        sacrificed - crusadeRevives, static_cast<float>(crusadeRevives) * perResult,
        (crusadeExpectedSacrifices - static_cast<float>(sacrificed) + static_cast<float>(crusadeRevives)) * perResult);
    AppendAllTextIfNotOnDevice(OutputPath("crusade_tier_results.csv"), line);
    ZTLogger::LogWarning("{}", line);
    // The windows and totals cover one run only, so they must be empty before the next run's first
    // battle is added.
    crusadeRevives = 0;
    latestResultsFew.Clear();
    latestResultsMany.Clear();
    crusadeExpectedSacrifices = 0;
}

// Finds or creates the bots' record and prepares it for use. The pointer is shared with the user's
// progression, so what a caller changes in it is seen by later calls.
std::shared_ptr<CrusadeProgressionData> GameTester::GetCrusadeProgression(bool reset) {
    UserProgressionData& record = *headlessGlobals->userProgressionData;
    std::shared_ptr<CrusadeProgressionData> crusade = record.crusades.GetCrusade(std::string(kBotCrusadeId), false);
    if (!crusade) {
        crusade = std::make_shared<CrusadeProgressionData>();
        record.crusades.crusades.push_back(crusade);
    }
    // InitModel needs the id of a crusade of the content, so the record carries one during that
    // call. The bots' id is put back afterwards, since the next lookup and the battle go by it.
    crusade->crusadeProgressId = config.crusadeProgressId && !config.crusadeProgressId->empty()
                                     ? *config.crusadeProgressId
                                     : std::string(kDefaultCrusadeId);
    crusade->InitModel(*gameConfig);
    crusade->crusadeProgressId = std::string(kBotCrusadeId);
    crusade->OnLoad(record);
    // Only a reset starts the tier anew with the hero's full health; the calls made for each
    // battle pass false so that progress within the tier is kept.
    if (reset) {
        crusade->StartNewBotCrusade(tierIndex, playerHeroStats.health());
    }
    return crusade;
}

// Loads the bot data on first use. An unknown level returns false before the configs and testLevel
// are touched, though crusadeLevelBotData is null by then.
bool GameTester::StartCrusadeLevel(const std::string& crusadeLevelId) {
    if (!crusadeLevels) {
        crusadeLevels = CrusadeLevelsBotDataLoader::Load();
    }
    crusadeLevelBotData = crusadeLevels ? crusadeLevels->GetLevel(crusadeLevelId) : nullptr;
    if (crusadeLevelBotData == nullptr) {
        ZTLogger::LogError("The bot data has no crusade level {}", crusadeLevelId);
        return false;
    }
    crusadeLevelConfigs.push_back(
        CrusadeLevelBotDataExtension::CreateCrusadeLevelConfig(*crusadeLevelBotData, *headlessGlobals->universe));
    // The encounter points at the level config just added, so the level has to go in first and
    // must keep its address for as long as the encounter is used.
    crusadeEncounterConfigs.push_back({.crusadeLevel = &crusadeLevelConfigs.back(),
                                       .power = crusadeSacrificesFixedTeamPower,
                                       .rarity = Rarity::Common});
    CrusadeBattleConfig levelOf;
    levelOf.crusadeEncounterConfig = &crusadeEncounterConfigs.back();
    levelOf.crusadeConfiguration = headlessGlobals->universe->crusadeConfiguration;
    testLevel = levelOf.GetLevel();
    return true;
}

// Fills the encounter for the next battle from the position chosen earlier. Tier validation takes
// power and level from the tier's encounter, while the other programs use the encounter that
// StartCrusadeLevel added last.
void GameTester::AddCrusadeEncounter(Encounter& encounter) {
    const std::shared_ptr<CrusadeProgressionData> crusade = GetCrusadeProgression(false);
    // Units given up in an earlier battle are not held against this one.
    crusade->sacrificedUnits.clear();
    const bool tierValidation = config.program == BotProgram::ValidateCrusadeTier;
    const CrusadeTierConfig* tier = tierValidation ? CurrentCrusadeTier() : nullptr;
    const CrusadeEncounterConfig* tierEncounter = tier != nullptr ? tier->GetEncounter(encounterIndex) : nullptr;
    if (tierValidation) {
        // Comes before the battle and crusadeRound are built, because a spin can change the hit
        // points and the sacrificer's delay in the record they draw on.
        ApplyCrusadeSpin(*crusade);
    }

    auto crusadeEncounter = std::make_shared<CrusadeEncounter>();
    auto battle = std::make_shared<CrusadeBattleConfig>();
    battle->maxSacrifices = kMaxBotSacrifices;
    // The battle reads the player's hit points from the crusade record of its id, which is the bots' own.
    battle->crusadeProgressId = std::string(kBotCrusadeId);
    // Also the fallback for a tier encounter that cannot be found.
    const int power = tierEncounter != nullptr ? tierEncounter->power : crusadeSacrificesFixedTeamPower;
    if (gameConfig->crusades) {
        battle->sacrificerBaseHealth = gameConfig->crusades->GetSacrificerHpFromPower(power);
    }
    battle->crusadeConfiguration = headlessGlobals->universe->crusadeConfiguration;
    if (tierValidation) {
        battle->crusadeEncounterConfig = tierEncounter;
    } else {
        battle->crusadeEncounterConfig = crusadeEncounterConfigs.empty() ? nullptr : &crusadeEncounterConfigs.back();
    }
    battle->botMode = true;
    battle->SetUnlockedUnits(UnitConfigFactory::CreateAllFromProgression(
        *headlessGlobals->userProgressionData, *gameConfig, gameConfig->standardLocations.crusade));
    crusadeEncounter->battleConfig = battle;
    encounter.crusade = crusadeEncounter;

    testLevel = battle->GetLevel();
    encounter.level = testLevel;
    // This program measures at a fixed enemy level and team power, so both are set back for each
    // battle. Power scaling keeps the level that StepCrusadePowerScaling last steered to. This
    // must precede the copy into the encounter below.
    if (config.program == BotProgram::CrusadeSacrifices) {
        enemyLevel = crusadeSacrificesFixedEnemyLevel;
        playerPower = crusadeSacrificesFixedTeamPower;
    }
    encounter.enemyLevel = enemyLevel;
    if (tierValidation && tierEncounter != nullptr) {
        encounter.power = power;
        const CrusadeConfiguration* crusades = headlessGlobals->universe->crusadeConfiguration;
        if (crusades != nullptr && tierEncounter->crusadeLevel != nullptr) {
            // The scale is set only in tier validation, and only if the configuration has one for
            // this level and power; otherwise the encounter is left without.
            if (const std::optional<LevelPowerScale> scaling =
                    crusades->GetScaling(tierEncounter->crusadeLevel->crusadeLevelId, power)) {
                encounter.powerScale = std::make_shared<LevelPowerScale>(*scaling);
            }
        }
    }

    crusadeRound = std::make_shared<BattleProgressionData>();
    // Initialised last, from the record as the spin left it.
    crusadeRound->crusade.Init(*crusade);
}

// Advances the bots' record past the encounter just played. A result without a game or an
// encounter leaves the record unchanged.
void GameTester::CompleteBotCrusadeEncounter(const LevelTestResult& result) {
    if (!result.gameResult || !result.gameResult->gameRoundValues.encounter) {
        return;
    }
    // Won whatever the battle's outcome: the measurement goes on at the next encounter.
    GetCrusadeProgression(false)->CompleteEncounter(*result.gameResult->gameRoundValues.encounter, true);
}

// Plays one level until the long window holds 50 results, then writes the mean number of
// sacrifices and dropped coins and asks for the next level.
void GameTester::StepCrusadeSacrifices(LevelTestResult& result) {
    constexpr size_t kFew = 6;
    constexpr size_t kMany = 50;
    UpdateLatestResults(result, kFew, kMany);
    if (!latestResultsMany.IsFull(kMany)) {
        return;
    }

    const std::vector<LevelTestResult>& all = latestResultsMany.results;
    const float sacrificed = MeanSacrificed(all);
    float coins = 0;
    for (const LevelTestResult& measured : all) {
        const CrusadeEncounterState* state = CrusadeStateOf(measured);
        coins += state != nullptr ? static_cast<float>(state->numCoinsDropped) : 0;
    }
    coins /= static_cast<float>(all.size());
    ZTLogger::LogWarning("crusade level sacrifices determined: {}", sacrificed);

    // The enemy level is fixed in this program, so the latest battle can stand for the whole
    // window.
    const BattleConfig& battle = *result.gameResult->gameRoundValues.battleConfig;
    const int sacrificerHp =
        gameConfig->crusades ? gameConfig->crusades->GetSacrificerHpFromPower(crusadeSacrificesFixedTeamPower) : 0;
    AppendAllTextIfNotOnDevice(
        OutputPath("crusade_level_sacrifices.csv"),
        fmt::format("{}\t{}\t{}\t{}\t{}\t{}\n",
                    crusadeLevelBotData != nullptr ? crusadeLevelBotData->crusadeLevelId : std::string(), sacrificed,
                    crusadeSacrificesFixedTeamPower, battle.GetEnemyLevelUnscaled(), sacrificerHp, coins));
    latestResultsFew.Clear();
    latestResultsMany.Clear();
    stepNextEncounter = true;
}

// Searches for the enemy level that costs the target number of sacrifices. The short window of 15
// battles steers the level, and the long one of 60 supplies the reported figure. Both are filled
// by the same results, but they are trimmed separately.
void GameTester::StepCrusadePowerScaling(LevelTestResult& result) {
    constexpr size_t kFew = 15;
    constexpr size_t kMany = 60;
    constexpr size_t kOldestDropped = 8;
    UpdateLatestResults(result, kFew, kMany);
    const float target = crusadeLevelBotData != nullptr ? crusadeLevelBotData->sacrificeTarget : 0;

    if (latestResultsFew.IsFull(kFew)) {
        const float mean = MeanSacrificed(latestResultsFew.results);
        if (target <= 0) {
            // Nothing can be a share of no target: the level stays as it is.
            ZTLogger::LogError("The crusade level has no sacrifice target to steer by");
            latestResultsFew.Clear();
        } else {
            // Percent above or below the target: a mean of 12 against a target of 10 gives 120 -
            // 100 = 20.
            const int off = RoundToInt(mean * 100 / target) - 100;
            std::string text =
                fmt::format("current: {}\t target: {}\t{}% off at enemyLevel {}\t", mean, target, off, enemyLevel);
            if (std::abs(off) < 5) {
                std::vector<LevelTestResult>& few = latestResultsFew.results;
                // Close enough, so the level stays. Dropping the 8 oldest of 15 leaves 7, and the
                // next check comes after 8 more battles instead of after each one.
                few.erase(few.begin(), few.begin() + static_cast<std::ptrdiff_t>(std::min(kOldestDropped, few.size())));
                latestResultsFew.Calculate();
                text += "no adjustments made\n";
            } else {
                // The step grows with both the level and the miss. At level 120 and 20% off, it is
                // max(1, 120 / 30) * (20 + 5) / 10 = 10. The integer division gives 0 below level
                // 30, which the max raises to 1.
                const int step = RoundToInt(static_cast<float>(std::max(1, enemyLevel / 30)) *
                                            static_cast<float>(std::abs(off) + 5) / 10.0f);
                // After a large miss the newest 15 results, measured at the rejected level, are
                // taken out of the long window too. Misses of 5 to 13% stay in it, and the final
                // correction allows for them.
                if (std::abs(off) > 13) {
                    std::vector<LevelTestResult>& many = latestResultsMany.results;
                    many.erase(many.end() - static_cast<std::ptrdiff_t>(std::min(kFew, many.size())), many.end());
                    latestResultsMany.Calculate();
                }
                // Too few sacrifices call for stronger enemies, too many for weaker ones: 20% too
                // many at level 120 with a step of 10 leads to 110.
                const int change = off < 0 ? step : -step;
                enemyLevel = std::max(0, enemyLevel + change);
                text += fmt::format("changing enemy level by {} to {}\n", change, enemyLevel);
                // The next adjustment must rest only on battles played at the new level.
                latestResultsFew.Clear();
            }
            AppendAllTextIfNotOnDevice(OutputPath("bot_debug.log"), text);
        }
    }

    if (!latestResultsMany.IsFull(kMany)) {
        return;
    }
    // The window may mix several enemy levels, so the levels are averaged as well, and the
    // correction scales that mean by the ratio of target to measured sacrifices.
    const std::vector<LevelTestResult>& all = latestResultsMany.results;
    float levels = 0;
    for (const LevelTestResult& measured : all) {
        levels += static_cast<float>(measured.gameResult->gameRoundValues.battleConfig->GetEnemyLevelUnscaled());
    }
    const float meanLevel = levels / static_cast<float>(all.size());
    const float sacrificed = MeanSacrificed(all);
    const int corrected = GetCorrectedCrusadeLevel(meanLevel, target, sacrificed);
    AppendAllTextIfNotOnDevice(
        OutputPath("crusade_level_scaling.csv"),
        fmt::format("{}\t{}\t{}\t{}\n",
                    crusadeLevelBotData != nullptr ? crusadeLevelBotData->crusadeLevelId : std::string(),
                    crusadePowers[powerKeyframeIndex], corrected, sacrificed));
    // The row above reads powerKeyframeIndex, so it has to be written before this call. Once the
    // index has passed the last power, no further position is started.
    NextKeyframe(crusadePowers.size());
    if (powerKeyframeIndex < crusadePowers.size()) {
        StartProgramPosition();
    }
}

}  // namespace grix
