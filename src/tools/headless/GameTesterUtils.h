#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace grix {

class GameConfig;
struct AiConfig;
struct LevelTestResult;
struct UnitConfig;
enum class BotType;

/// What the headless tools share: where they may write, and the bots' tuning.
namespace GameTesterUtils {

/// The folder of every file that the tools write, under the working folder.
inline constexpr std::string_view kOutputFolder = "tools_output";

/// On a phone or a tablet, where the tools write no files.
bool IsOnDevice();

/// The content's tuning of a bot of that difficulty; null, with the miss logged, when the content has none.
const AiConfig* GetAiConfig(BotType aiDifficulty);

/// The line of one battle in the result files: validation, time, level, powers, outcome, levels, hit points and
/// both teams.
std::string GetResultLine(const LevelTestResult& result, int enemyLevel, const std::vector<UnitConfig>& playerUnits,
                          const std::vector<UnitConfig>& enemyUnits, const GameConfig& gameConfig);
/// Appends the line to "game_tester_results.csv" and "bot_debug.log", and logs it.
void SaveResultCsv(const LevelTestResult& result, int enemyLevel, const std::vector<UnitConfig>& playerUnits,
                   const std::vector<UnitConfig>& enemyUnits, const GameConfig& gameConfig);

}  // namespace GameTesterUtils
}  // namespace grix
