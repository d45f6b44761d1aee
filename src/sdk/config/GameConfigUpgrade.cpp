#include "sdk/config/GameConfigUpgrade.h"

#include "base/Archive.h"
#include "core/files/SaveLoad.h"
#include "core/logging/ZTLogger.h"

namespace grix {

bool GameConfigUpgrade::Set(std::string from, std::string toClientGameConfig, std::string toMulti) {
    if (fromMultiConfig == from && toClientGameConfigVersion == toClientGameConfig && toMultiConfig == toMulti) {
        return false;
    }
    fromMultiConfig = std::move(from);
    toClientGameConfigVersion = std::move(toClientGameConfig);
    toMultiConfig = std::move(toMulti);
    return true;
}

bool GameConfigUpgrade::RemoveOldUpgrade(const std::string& multiConfigHash) {
    if (!HasUpgrade() || fromMultiConfig == multiConfigHash) {
        return false;
    }
    *this = GameConfigUpgrade();
    return true;
}

void GameConfigUpgrade::Describe(Archive& archive) {
    GRIX_FIELDS(archive, fromMultiConfig, toMultiConfig, toClientGameConfigVersion);
}

namespace StaticGameConfigUpgradeStorage {

GameConfigUpgrade LoadOrCreate() {
    return SaveLoad::LoadOrCreateJson<GameConfigUpgrade>(kFilename);
}

void Save(const GameConfigUpgrade& gameConfigUpgrade) {
    try {
        SaveLoad::SaveJsonIgnoreDefaults(kFilename, gameConfigUpgrade);
    } catch (const std::exception& error) {
        ZTLogger::LogError("Failed to save the game config upgrade: {}", error.what());
    }
}

void Delete() {
    SaveLoad::Delete(kFilename);
}

std::string GetGameConfigUpgradeFilePath() {
    return SaveLoad::fullFilenameResolver.GetFullFilename(kFilename).string();
}

}  // namespace StaticGameConfigUpgradeStorage
}  // namespace grix
