#include "sdk/config/GameConfigUpgradeManager.h"

#include <algorithm>

#include "sdk/config/GameConfigDownloadStorage.h"

namespace grix {

GameConfigUpgradeManager::GameConfigUpgradeManager(IGameConfigUpgradeStorage& storage,
                                                   IGameConfigDownloadStorage* downloadStorage)
    : gameConfigUpgrade(storage.LoadOrCreate()), storage(storage), downloadStorage(downloadStorage) {}

void GameConfigUpgradeManager::SetUpgradePath(std::string fromMultiConfig, std::string toClientGameConfigVersion,
                                              std::string toMultiConfigVersion, bool gameConfigAvailable) {
    if (std::ranges::find(gameConfigsFailingToLoad, toClientGameConfigVersion) != gameConfigsFailingToLoad.end()) {
        return;
    }
    if (!gameConfigUpgrade.Set(std::move(fromMultiConfig), std::move(toClientGameConfigVersion),
                               std::move(toMultiConfigVersion))) {
        return;
    }
    if (gameConfigAvailable) {
        Save();
    } else {
        waitingToSave = true;
    }
}

void GameConfigUpgradeManager::Reset() {
    storage.Delete();
    gameConfigUpgrade = storage.LoadOrCreate();
}

void GameConfigUpgradeManager::SetGameConfigAvailable(const std::vector<std::string>& gameConfigVersions) {
    if (waitingToSave && std::ranges::find(gameConfigVersions, gameConfigUpgrade.toClientGameConfigVersion) !=
                             gameConfigVersions.end()) {
        Save();
    }
}

void GameConfigUpgradeManager::Save() {
    waitingToSave = false;
    storage.Save(gameConfigUpgrade);
}

bool GameConfigUpgradeManager::RemoveOldUpgrade(const std::string& multiConfigHash) {
    if (!gameConfigUpgrade.RemoveOldUpgrade(multiConfigHash)) {
        return false;
    }
    Save();
    return true;
}

void GameConfigUpgradeManager::MarkGameConfigAsFailingToLoad() {
    const std::string target = gameConfigUpgrade.toClientGameConfigVersion;
    if (!target.empty()) {
        gameConfigsFailingToLoad.push_back(target);
        // A damaged download would otherwise stay, and stop every fetch of the same version.
        if (downloadStorage != nullptr) {
            downloadStorage->DeleteDownloadedGameConfig(target);
        }
    }
    SetUpgradePath({}, {}, {}, true);
}

}  // namespace grix
