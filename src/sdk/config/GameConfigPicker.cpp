#include "sdk/config/GameConfigPicker.h"

#include "core/logging/ZTLogger.h"
#include "progress/small/GameConfigProgressionData.h"
#include "sdk/MultiConfigDataDto.h"
#include "sdk/config/BundledGameConfigLoader.h"
#include "sdk/config/GameConfigDownloadStorage.h"
#include "sdk/config/GameConfigUpgradeManager.h"

namespace grix {

GameConfigPicker::GameConfigPicker(GameConfigUpgradeManager& upgradeManager,
                                   const GameConfigProgressionData& progressionData,
                                   const MultiConfigDataDto& multiConfig, const IBundledGameConfigLoader& bundledLoader,
                                   IGameConfigDownloadStorage& downloadStorage)
    : upgradeManager(upgradeManager),
      progressionData(progressionData),
      multiConfig(multiConfig),
      bundledLoader(bundledLoader),
      downloadStorage(downloadStorage) {}

PickedGameConfig GameConfigPicker::Bundled(const GameConfigMetadataDto& entry, std::string multiConfigVersion) const {
    return {
        .multiConfigVersion = std::move(multiConfigVersion),
        .gameConfigVersion = entry.clientGameConfigHash,
        .bundledGameConfigFilename = bundledLoader.GetFilename(entry.variations),
    };
}

PickedGameConfig GameConfigPicker::BestMatch(bool multiConfigOverride) const {
    const GameConfigMetadataDto* entry = multiConfig.GetGameConfigBestMatch(progressionData.variations, true);
    if (entry == nullptr) {
        ZTLogger::LogError("The built-in multi-config lists no game config");
        return {.multiConfigVersion = multiConfig.multiConfigHash, .multiConfigOverride = multiConfigOverride};
    }
    PickedGameConfig picked = Bundled(*entry, multiConfig.multiConfigHash);
    picked.multiConfigOverride = multiConfigOverride;
    return picked;
}

bool GameConfigPicker::HasUpgradeFromBundled() const {
    return upgradeManager.GetGameConfigUpgrade().HasUpgradeFromMultiConfig(multiConfig.multiConfigHash);
}

bool GameConfigPicker::IsAvailable(const std::string& gameConfigVersion) const {
    return downloadStorage.IsGameConfigDownloaded(gameConfigVersion) || multiConfig.HasGameConfig(gameConfigVersion);
}

PickedGameConfig GameConfigPicker::PickGameConfig(const std::optional<std::vector<std::string>>& overrideVariations,
                                                  bool multiConfigOverride) const {
    if (overrideVariations) {
        if (const GameConfigMetadataDto* entry = multiConfig.GetGameConfig(*overrideVariations)) {
            ZTLogger::LogDebug("Picked gameconfig from gameconfig debug override setting");
            PickedGameConfig picked = Bundled(*entry, multiConfig.multiConfigHash);
            picked.gameConfigOverride = true;
            return picked;
        }
        ZTLogger::LogWarning(
            "Tried using gameconfig from gameconfig debug override setting, but could not find a "
            "bundled variation same as setting");
    } else if (multiConfigOverride) {
        return BestMatch(true);
    }

    if (HasUpgradeFromBundled()) {
        const GameConfigUpgrade& upgrade = upgradeManager.GetGameConfigUpgrade();
        ZTLogger::LogDebug("Has upgrade from bundled multiConf, from: {} to: {}", upgrade.fromMultiConfig,
                           upgrade.toClientGameConfigVersion);
        if (downloadStorage.IsGameConfigDownloaded(upgrade.toClientGameConfigVersion)) {
            ZTLogger::LogDebug("Found downloaded GameConfig, using it.");
            return {.multiConfigVersion = upgrade.toMultiConfig,
                    .gameConfigVersion = upgrade.toClientGameConfigVersion};
        }
        if (const GameConfigMetadataDto* entry = multiConfig.GetGameConfig(upgrade.toClientGameConfigVersion)) {
            ZTLogger::LogDebug("Found bundled GameConfig, using it.");
            return Bundled(*entry, upgrade.toMultiConfig);
        }
        ZTLogger::LogDebug("GameConfig upgrade not found. Likely not downloaded yet. Getting bundled 'best match'.");
        return BestMatch(false);
    }
    ZTLogger::LogDebug("No GameConfig upgrade specified. Getting bundled 'best match'.");
    return BestMatch(false);
}

bool GameConfigPicker::ShouldLoadNewGameConfig(const std::string& currentMultiConfigVersion,
                                               const std::string& currentGameConfigVersion,
                                               const std::optional<std::vector<std::string>>& overrideVariations,
                                               bool multiConfigOverride) const {
    if (overrideVariations) {
        if (const GameConfigMetadataDto* entry = multiConfig.GetGameConfig(*overrideVariations)) {
            return entry->clientGameConfigHash != currentGameConfigVersion;
        }
    } else if (multiConfigOverride) {
        const GameConfigMetadataDto* best = multiConfig.GetGameConfigBestMatch(progressionData.variations, false);
        return (best != nullptr && best->clientGameConfigHash != currentGameConfigVersion) ||
               multiConfig.multiConfigHash != currentMultiConfigVersion;
    }
    if (!HasUpgradeFromBundled()) {
        const GameConfigMetadataDto* best = multiConfig.GetGameConfigBestMatch(progressionData.variations, false);
        return best != nullptr && best->clientGameConfigHash != currentGameConfigVersion;
    }
    const std::string& target = upgradeManager.GetGameConfigUpgrade().toClientGameConfigVersion;
    return target != currentGameConfigVersion && IsAvailable(target);
}

IGameConfigPicker::State GameConfigPicker::GetState(const std::string& currentMultiConfigVersion,
                                                    const std::string& currentGameConfigVersion,
                                                    const std::optional<std::vector<std::string>>& overrideVariations,
                                                    bool multiConfigOverride) const {
    if (HasUpgradeFromBundled() && !IsAvailable(upgradeManager.GetGameConfigUpgrade().toClientGameConfigVersion)) {
        return State::Downloading;
    }
    if (ShouldLoadNewGameConfig(currentMultiConfigVersion, currentGameConfigVersion, overrideVariations,
                                multiConfigOverride)) {
        return State::ShouldLoadNewGameConfig;
    }
    return State::OnDesiredConfig;
}

bool GameConfigPicker::RemoveOldUpgrade() {
    const GameConfigUpgrade& upgrade = upgradeManager.GetGameConfigUpgrade();
    if (!upgrade.HasUpgrade() || upgrade.fromMultiConfig == multiConfig.multiConfigHash) {
        return false;
    }
    ZTLogger::LogDebug("Found old GameConfig upgrade from old client, clearing upgrade path.");
    upgradeManager.RemoveOldUpgrade(multiConfig.multiConfigHash);
    downloadStorage.DeleteAllDownloadedGameConfigs();
    return true;
}

std::optional<std::string> GameConfigPicker::LoadGameConfigJson(const PickedGameConfig& pickedGameConfig) const {
    if (pickedGameConfig.bundledGameConfigFilename) {
        return bundledLoader.Load(*pickedGameConfig.bundledGameConfigFilename);
    }
    return downloadStorage.LoadDownloadedGameConfigJson(pickedGameConfig.gameConfigVersion);
}

}  // namespace grix
