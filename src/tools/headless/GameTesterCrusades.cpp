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

constexpr std::string_view kBotCrusadeId = "bot";
constexpr std::string_view kDefaultCrusadeId = "crusade_cre";
constexpr int kMaxBotSacrifices = 999;

std::string OutputPath(std::string_view name) {
    return fmt::format("{}/{}", GameTesterUtils::kOutputFolder, name);
}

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
        sum += state != nullptr ? static_cast<float>(state->numUnitsSacrificed) : 0;
    }
    return sum / static_cast<float>(results.size());
}

}  // namespace

bool GameTester::IsCrusadeProgram() const {
    return config.program == BotProgram::CrusadeSacrifices || config.program == BotProgram::CrusadePowerScaling;
}

std::shared_ptr<CrusadeProgressionData> GameTester::GetCrusadeProgression(bool reset) {
    UserProgressionData& record = *headlessGlobals->userProgressionData;
    std::shared_ptr<CrusadeProgressionData> crusade = record.crusades.GetCrusade(std::string(kBotCrusadeId), false);
    if (!crusade) {
        crusade = std::make_shared<CrusadeProgressionData>();
        record.crusades.crusades.push_back(crusade);
    }
    crusade->crusadeProgressId = config.crusadeProgressId && !config.crusadeProgressId->empty()
                                     ? *config.crusadeProgressId
                                     : std::string(kDefaultCrusadeId);
    crusade->InitModel(*gameConfig);
    crusade->crusadeProgressId = std::string(kBotCrusadeId);
    crusade->OnLoad(record);
    if (reset) {
        crusade->StartNewBotCrusade(tierIndex, playerHeroStats.health());
    }
    return crusade;
}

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
    crusadeEncounterConfigs.push_back({.crusadeLevel = &crusadeLevelConfigs.back(),
                                       .power = crusadeSacrificesFixedTeamPower,
                                       .rarity = Rarity::Common});
    CrusadeBattleConfig levelOf;
    levelOf.crusadeEncounterConfig = &crusadeEncounterConfigs.back();
    levelOf.crusadeConfiguration = headlessGlobals->universe->crusadeConfiguration;
    testLevel = levelOf.GetLevel();
    return true;
}

void GameTester::AddCrusadeEncounter(Encounter& encounter) {
    const std::shared_ptr<CrusadeProgressionData> crusade = GetCrusadeProgression(false);
    crusade->sacrificedUnits.clear();

    auto crusadeEncounter = std::make_shared<CrusadeEncounter>();
    auto battle = std::make_shared<CrusadeBattleConfig>();
    battle->maxSacrifices = kMaxBotSacrifices;
    battle->crusadeProgressId = config.crusadeProgressId && !config.crusadeProgressId->empty()
                                    ? *config.crusadeProgressId
                                    : std::string(kBotCrusadeId);
    if (gameConfig->crusades) {
        battle->sacrificerBaseHealth = gameConfig->crusades->GetSacrificerHpFromPower(crusadeSacrificesFixedTeamPower);
    }
    battle->crusadeConfiguration = headlessGlobals->universe->crusadeConfiguration;
    battle->crusadeEncounterConfig = crusadeEncounterConfigs.empty() ? nullptr : &crusadeEncounterConfigs.back();
    battle->botMode = true;
    battle->SetUnlockedUnits(UnitConfigFactory::CreateAllFromProgression(
        *headlessGlobals->userProgressionData, *gameConfig, gameConfig->standardLocations.crusade));
    crusadeEncounter->battleConfig = battle;
    encounter.crusade = crusadeEncounter;

    testLevel = battle->GetLevel();
    encounter.level = testLevel;
    if (config.program == BotProgram::CrusadeSacrifices) {
        enemyLevel = crusadeSacrificesFixedEnemyLevel;
        playerPower = crusadeSacrificesFixedTeamPower;
    }
    encounter.enemyLevel = enemyLevel;

    crusadeRound = std::make_shared<BattleProgressionData>();
    crusadeRound->crusade.Init(*crusade);
}

void GameTester::CompleteBotCrusadeEncounter(const LevelTestResult& result) {
    if (!result.gameResult || !result.gameResult->gameRoundValues.encounter) {
        return;
    }
    // Won whatever the battle's outcome: the measurement goes on at the next encounter.
    GetCrusadeProgression(false)->CompleteEncounter(*result.gameResult->gameRoundValues.encounter, true);
}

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
            const int off = RoundToInt(mean * 100 / target) - 100;
            std::string text =
                fmt::format("current: {}\t target: {}\t{}% off at enemyLevel {}\t", mean, target, off, enemyLevel);
            if (std::abs(off) < 5) {
                std::vector<LevelTestResult>& few = latestResultsFew.results;
                few.erase(few.begin(), few.begin() + static_cast<std::ptrdiff_t>(std::min(kOldestDropped, few.size())));
                latestResultsFew.Calculate();
                text += "no adjustments made\n";
            } else {
                const int step = RoundToInt(static_cast<float>(std::max(1, enemyLevel / 30)) *
                                            static_cast<float>(std::abs(off) + 5) / 10.0f);
                if (std::abs(off) > 13) {
                    std::vector<LevelTestResult>& many = latestResultsMany.results;
                    many.erase(many.end() - static_cast<std::ptrdiff_t>(std::min(kFew, many.size())), many.end());
                    latestResultsMany.Calculate();
                }
                const int change = off < 0 ? step : -step;
                enemyLevel = std::max(0, enemyLevel + change);
                text += fmt::format("changing enemy level by {} to {}\n", change, enemyLevel);
                latestResultsFew.Clear();
            }
            AppendAllTextIfNotOnDevice(OutputPath("bot_debug.log"), text);
        }
    }

    if (!latestResultsMany.IsFull(kMany)) {
        return;
    }
    const std::vector<LevelTestResult>& all = latestResultsMany.results;
    float levels = 0;
    for (const LevelTestResult& measured : all) {
        levels += static_cast<float>(measured.gameResult->gameRoundValues.battleConfig->GetEnemyLevelUnscaled());
    }
    const float meanLevel = levels / static_cast<float>(all.size());
    const float sacrificed = MeanSacrificed(all);
    // With no unit sacrificed at all there is nothing to correct by: the level stays as it was played.
    const int corrected = sacrificed > 0 ? RoundToInt(meanLevel * (target / sacrificed)) : RoundToInt(meanLevel);
    AppendAllTextIfNotOnDevice(
        OutputPath("crusade_level_scaling.csv"),
        fmt::format("{}\t{}\t{}\t{}\n",
                    crusadeLevelBotData != nullptr ? crusadeLevelBotData->crusadeLevelId : std::string(),
                    crusadePowers[powerKeyframeIndex], corrected, sacrificed));
    NextKeyframe(crusadePowers.size());
    if (powerKeyframeIndex < crusadePowers.size()) {
        StartProgramPosition();
    }
}

}  // namespace grix
