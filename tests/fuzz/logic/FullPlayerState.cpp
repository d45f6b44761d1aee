// Any full player state is either refused or applied to a player record bound to the sample content: it never
// crashes or hangs, and a record that it filled writes a save that reads back the same. Run from the checkout, whose
// sample content it loads.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <unistd.h>

#include "base/Json.h"
#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/authoring/ConfigAssembler.h"
#include "content/items/ItemValueConfigDto.h"
#include "content/loading/ContentCheck.h"
#include "core/files/ZTFileUtil.h"
#include "engine/device/AppFolders.h"
#include "progress/UserProgressionData.h"
#include "sdk/MultiConfigDataDto.h"
#include "sdk/config/GameConfigDownloadManager.h"
#include "sdk/config/GameConfigDownloadStorage.h"
#include "sdk/config/GameConfigUpgrade.h"
#include "sdk/config/GameConfigUpgradeManager.h"
#include "sdk/download/FileDownloader.h"
#include "services/sync/GameStateSynchronizer.h"
#include "settings/BuildSettings.h"
#include "settings/Settings.h"

namespace grix {
namespace {

/// A state names a config to download now and then; nothing is fetched.
class NoDownloads : public IFileDownloader {
public:
    void DownloadFile(const std::string&, const std::string&, DownloadFinishCallback, DownloadProgressCallback, float,
                      bool) override {}
};

const GameConfig& SampleContent() {
    static const std::unique_ptr<GameConfig> content = [] {
        auto loaded = std::make_unique<GameConfig>();
        auto itemValues = std::make_shared<ItemValueConfigDto>(
            FromJson<ItemValueConfigDto>(ZTFileUtil::ReadAllText("assets/content/item_values.json")));
        itemValues->Init();
        const std::string message = ConfigAssembler::AssembleFolder("assets/content/config").message;
        Require(ContentCheck::Load(*loaded, message, itemValues), "the sample content loads");
        return loaded;
    }();
    return *content;
}

void Apply(std::string_view text) {
    const GameConfig& content = SampleContent();
    static const Settings settings;
    static const BuildSettings buildSettings;
    static const MultiConfigDataDto builtIn;
    static GameConfigDownloadStorage downloadStorage;
    static GameConfigUpgradeStorage upgradeStorage;
    static GameConfigUpgradeManager upgrades{upgradeStorage, &downloadStorage};
    static NoDownloads fileDownloader;
    static GameConfigDownloadManager downloads{fileDownloader, downloadStorage,
                                               [](const std::string& version) { return "config/" + version; }};

    UserProgressionData player;
    player.neverSave = true;
    player.InitModel(nullptr, content, settings);
    GameStateSynchronizer sync{buildSettings, nullptr, content, player, upgrades, builtIn, downloads};
    if (!sync.SetProgression(std::string(text))) {
        return;
    }

    const std::string written = ToJson(player, {.omitDefaults = true});
    UserProgressionData copy;
    copy.neverSave = true;
    copy.InitModel(nullptr, content, settings);
    ReadJson(written, copy);
    Require(ToJson(copy, {.omitDefaults = true}) == written, "a synchronised record reads back as it was written");
}

}  // namespace
}  // namespace grix

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Whatever the states make the SDK store stays out of the player's own folders, and goes with the run.
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("grix-fuzz-full-state-" + std::to_string(getpid()));
    grix::engine::AppFolders::SetDataFolder(folder);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    grix::Apply(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
