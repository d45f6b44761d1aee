// Any save file is either refused or read, migrated and bound to the content, and what was read writes and reads back
// the same.

#include <cstdint>
#include <string>
#include <string_view>

#include "SampleGame.h"
#include "base/Json.h"
#include "base/Require.h"
#include "content/GameConfig.h"
#include "progress/UserProgressionData.h"
#include "progress/save/HashedFileSaveLoad.h"
#include "progress/save/UserProgressionDataMigrator.h"
#include "settings/Settings.h"

namespace grix {
namespace {

void LoadAndBind(std::string_view json) {
    UserProgressionData data;
    try {
        ReadJson(json, data, {.source = "user_progression2.json"});
    } catch (const ArchiveError&) {
        return;
    }
    if (!data.CheckVersion()) {
        return;
    }

    UserProgressionDataMigrator::Migrate(data);
    data.OnLoad();
    // Bound to the sample game, so that the records' look-ups of units, items and locations find real content.
    static const HeadlessGlobals& game = SampleGame();
    data.InitModel(game.universe, *game.gameConfig, *game.settings);

    const std::string written = ToJson(data, {.omitDefaults = true});
    UserProgressionData copy;
    ReadJson(written, copy);
    Require(ToJson(copy, {.omitDefaults = true}) == written, "a save reads back as it was written");
}

}  // namespace
}  // namespace grix

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    grix::LoadAndBind(text);
    // The older form, whose check value a fuzzer would never guess.
    if (text.size() >= grix::FileDataHash::kLength) {
        grix::LoadAndBind(text.substr(grix::FileDataHash::kLength));
    }
    return 0;
}
