#pragma once

#include <string>
#include <vector>

#include "sdk/config/GameConfigUpgrade.h"

namespace grix {

class IGameConfigDownloadStorage;

/// Keeps the upgrade path to the game config that the server named, and the versions that failed to load in this
/// run, which are refused as targets until the run ends.
class GameConfigUpgradeManager {
public:
    /// The download storage, when given, loses a download that is marked as failing, so that it can be fetched anew.
    GameConfigUpgradeManager(IGameConfigUpgradeStorage& storage, IGameConfigDownloadStorage* downloadStorage = nullptr);

    const GameConfigUpgrade& GetGameConfigUpgrade() const { return gameConfigUpgrade; }
    void SetUpgradePath(std::string fromMultiConfig, std::string toClientGameConfigVersion,
                        std::string toMultiConfigVersion, bool gameConfigAvailable);
    /// Deletes the file and forgets the upgrade.
    void Reset();
    /// Saves an upgrade that waited for its config.
    void SetGameConfigAvailable(const std::vector<std::string>& gameConfigVersions);
    void Save();
    bool RemoveOldUpgrade(const std::string& multiConfigHash);
    /// The target failed to load: it is refused for the rest of the run, and the upgrade is cleared.
    void MarkGameConfigAsFailingToLoad();

    const std::vector<std::string>& GameConfigsFailingToLoad() const { return gameConfigsFailingToLoad; }

private:
    GameConfigUpgrade gameConfigUpgrade;
    IGameConfigUpgradeStorage& storage;
    IGameConfigDownloadStorage* downloadStorage;
    std::vector<std::string> gameConfigsFailingToLoad;
    bool waitingToSave = false;
};

}  // namespace grix
