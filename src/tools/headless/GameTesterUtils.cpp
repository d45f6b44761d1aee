/*
 * Turns a finished battle into one line of tab-separated text and appends it to the result files
 * and the log. SaveResultCsv has GetResultLine build the line, which in turn takes both teams'
 * cells from GameTesterStringHelper. The other functions answer on which platform the tools run
 * and how a bot is tuned.
 */
#include "tools/headless/GameTesterUtils.h"

#include <fmt/format.h>

#include "battle/flow/BattleConfig.h"
#include "battle/modes/GameEndData.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "content/GameConfig.h"
#include "core/logging/ZTLogger.h"
#include "engine/device/DeviceClock.h"
#include "progression/HeadlessGlobals.h"
#include "tools/headless/GameTester.h"
#include "tools/headless/GameTesterStringHelper.h"
#include "tools/headless/LevelTestResult.h"

namespace grix::GameTesterUtils {

// Settled at compile time. Apple's headers define TARGET_OS_IOS as 0 on macOS, so its value is
// tested as well as its presence.
bool IsOnDevice() {
#if defined(__ANDROID__) || (defined(__APPLE__) && defined(TARGET_OS_IOS) && TARGET_OS_IOS)
    return true;
#else
    return false;
#endif
}

const AiConfig* GetAiConfig(BotType aiDifficulty) {
    // The content comes from the headless globals, so the answer is also null while no GameConfig
    // is set there.
    const GameConfig* gameConfig = HeadlessGlobals::GetHeadless().gameConfig;
    return gameConfig != nullptr ? gameConfig->GetAiConfig(aiDifficulty) : nullptr;
}

std::string GetResultLine(const LevelTestResult& result, int enemyLevel, const std::vector<UnitConfig>& playerUnits,
                          const std::vector<UnitConfig>& enemyUnits, const GameConfig& gameConfig) {
    // The battle must have ended: the game result and its battle config are followed without a
    // check.
    const GameEndData& end = *result.gameResult;
    const BattleConfig& battle = *end.gameRoundValues.battleConfig;

    std::string line;
    // A battle that was not validated gets no such column, and its line starts with the time. The
    // scores count only once the validation has succeeded.
    if (result.validationDone) {
        if (!result.validationResult.validationSuccessful) {
            line += "FAILED  \t";
        } else if (result.validationResult.scoresIdentical) {
            line += "ok      \t";
        } else {
            line += "SCORE DIFF\t";
        }
    }
    line += fmt::format("{}", result.timeMs);
    // Spaces bring times of two to four digits to the same width: "42  ", "250 ", "1500".
    if (result.timeMs < 100) {
        line += "  ";
    } else if (result.timeMs < 1000) {
        line += " ";
    }
    line += fmt::format("\t{}", engine::DeviceClock::LocalNow().ToString("yyyy-MM-dd HH:mm:ss") + "Z");
    // The level of the result goes first; the id in the battle config stands in when there is
    // none.
    const std::string levelId = result.level != nullptr ? result.level->data.id : battle.levelId;
    line += fmt::format("\t{}\t{}\t{}\t{}", levelId, result.teamPower, battle.power, end.numberOfRoundsPlayed);
    // The space after "WIN" makes both words four characters long.
    line += end.IsVictory() ? "\tWIN " : "\tLOSS";
    line += fmt::format("\t{}\t{}\t", battle.playerHeroStats.level, battle.GetEnemyLevel());
    // The tabs around this column are written either way, so without a power scale it is empty and
    // the columns after it keep their place.
    if (result.powerScale) {
        line += fmt::format("{}", result.powerScale->lootScaling);
    }
    // Start and remaining health, the player's pair first: "100|40 80|0" is a player left with 40
    // of 100 and an enemy brought from 80 to 0.
    line += fmt::format("\t{}|{} {}|{}", battle.playerStartHp, end.playerHpLeft, battle.enemyMaxHp, end.enemyHpLeft);
    if (battle.crusade) {
        line += fmt::format(" {}\t", battle.crusade->state.numUnitsSacrificed);
    }
    // The battle's own enemy hero level is used when it is above 0; with 0 there and 12 from the
    // caller, the line says 12.
    const int enemyHeroLevel = battle.enemyHeroStats.level > 0 ? battle.enemyHeroStats.level : enemyLevel;
    // No tab stands before the hero level because the player's units already end with one.
    line += fmt::format("\t{}{}\t{}\n", GameTesterStringHelper::GetUnitsCsv(playerUnits, false, gameConfig),
                        enemyHeroLevel, GameTesterStringHelper::GetUnitsCsv(enemyUnits, false, gameConfig));
    return line;
}

void SaveResultCsv(const LevelTestResult& result, int enemyLevel, const std::vector<UnitConfig>& playerUnits,
                   const std::vector<UnitConfig>& enemyUnits, const GameConfig& gameConfig) {
    // Built once, so that both files and the log carry the same time stamp.
    const std::string line = GetResultLine(result, enemyLevel, playerUnits, enemyUnits, gameConfig);
    GameTester::AppendAllTextIfNotOnDevice(fmt::format("{}/game_tester_results.csv", kOutputFolder), line);
    GameTester::AppendAllTextIfNotOnDevice(fmt::format("{}/bot_debug.log", kOutputFolder), line);
    ZTLogger::LogDebug("{}", line);
}

}  // namespace grix::GameTesterUtils
