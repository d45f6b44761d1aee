// Any text is either refused as a replay, with its reason logged, or loaded; and what was loaded writes and loads again
// to the same text.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "SampleGame.h"
#include "base/Require.h"
#include "battle/definitions/levels/Level.h"
#include "battle/replay/ReplayData.h"
#include "battle/replay/ReplayManager.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "core/files/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The sample game, so that replays of its levels are made ready against real units and skills.
    static const grix::HeadlessGlobals& game = grix::SampleGame();
    static const grix::GameConfig& content = *game.gameConfig;
    // Beside its levels, a tiny one of no content that the small seeds play.
    static const grix::Level level = [] {
        grix::Level tiny;
        tiny.data.id = "tiny";
        return tiny;
    }();
    static const grix::Universe universe = [] {
        grix::Universe catalogue = *game.universe;
        catalogue.levels.push_back(&level);
        return catalogue;
    }();

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::shared_ptr<grix::ReplayData> replay = grix::ReplayManager::LoadReplayJson(content, universe, text);
    if (!replay) {
        return 0;
    }

    const std::string written = grix::Json::SerializeIgnoreDefaults(*replay);
    const std::shared_ptr<grix::ReplayData> again = grix::ReplayManager::LoadReplayJson(content, universe, written);
    grix::Require(again != nullptr, "a written replay loads");
    grix::Require(grix::Json::SerializeIgnoreDefaults(*again) == written, "a loaded replay writes the same");
    return 0;
}
