#pragma once

#include <string_view>

namespace grix {

struct AiConfig;
enum class BotType;

/// What the headless tools share: where they may write, and the bots' tuning.
namespace GameTesterUtils {

/// The folder of every file that the tools write, under the working folder.
inline constexpr std::string_view kOutputFolder = "tools_output";

/// On a phone or a tablet, where the tools write no files.
bool IsOnDevice();

/// The content's tuning of a bot of that difficulty; null, with the miss logged, when the content has none.
const AiConfig* GetAiConfig(BotType aiDifficulty);

}  // namespace GameTesterUtils
}  // namespace grix
