// Any text is either refused as a replay, with its reason logged, or loaded; and what was loaded writes and loads again
// to the same text.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/Require.h"
#include "battle/definitions/levels/Level.h"
#include "battle/replay/ReplayData.h"
#include "battle/replay/ReplayManager.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "core/files/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const grix::GameConfig content;
    // The level that the seeds play, so that what they hold is made ready and written again.
    static const grix::Level level = [] {
        grix::Level tiny;
        tiny.data.id = "tiny";
        return tiny;
    }();
    static const grix::Universe universe = [] {
        grix::Universe catalogue;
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
