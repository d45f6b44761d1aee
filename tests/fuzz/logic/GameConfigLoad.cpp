// Any game config is parsed and initialised, or refused with an exception that the load boundary catches; it never
// crashes or hangs. The input is the config itself: the digest check in front of it is fuzzed as a message too.

#include <cstdint>
#include <exception>
#include <string_view>

#include "base/Json.h"
#include "content/GameConfig.h"
#include "content/loading/GameConfigLoader.h"
#include "content/parser/GameConfigParser.h"
#include "messages/config/GameConfigWrapperDto.h"

namespace grix {
namespace {

void ParseAndInitialise(std::string_view text) {
    GameConfigWrapperDto message{.clientGameConfigVersion = "FUZZ"};
    try {
        message.clientGameConfig = FromJson<GameConfigDto>(text);
    } catch (const ArchiveError&) {
        return;
    }

    GameConfig gameConfig;
    try {
        GameConfigParser::Parse(gameConfig, &message, "GooglePlayStore", "com.grix.game");
        gameConfig.Init(nullptr);
    } catch (const std::exception&) {
        // Start-up reports this and loads the config before.
    }
}

}  // namespace
}  // namespace grix

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    grix::GameConfigLoader::Load(text);
    grix::ParseAndInitialise(text);
    return 0;
}
