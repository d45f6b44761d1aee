#include "tools/headless/GameTesterUtils.h"

#include "content/GameConfig.h"
#include "progression/HeadlessGlobals.h"

namespace grix::GameTesterUtils {

bool IsOnDevice() {
#if defined(__ANDROID__) || (defined(__APPLE__) && defined(TARGET_OS_IOS) && TARGET_OS_IOS)
    return true;
#else
    return false;
#endif
}

const AiConfig* GetAiConfig(BotType aiDifficulty) {
    const GameConfig* gameConfig = HeadlessGlobals::Get().gameConfig;
    return gameConfig != nullptr ? gameConfig->GetAiConfig(aiDifficulty) : nullptr;
}

}  // namespace grix::GameTesterUtils
