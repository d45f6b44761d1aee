#pragma once

#include <string>

namespace grix {

class Archive;

/// The game config that the server named for this player, as an upgrade from the built-in set of configs. Kept in
/// "gameconfigupgrade.json".
struct GameConfigUpgrade {
    std::string fromMultiConfig;
    std::string toMultiConfig;
    std::string toClientGameConfigVersion;

    /// Returns whether anything changed.
    bool Set(std::string from, std::string toClientGameConfig, std::string toMulti);
    /// Clears an upgrade from another built-in set; returns whether it did.
    bool RemoveOldUpgrade(const std::string& multiConfigHash);
    bool HasUpgradeFromMultiConfig(const std::string& multiConfigVersion) const {
        return HasUpgrade() && fromMultiConfig == multiConfigVersion;
    }
    bool HasUpgrade() const { return !fromMultiConfig.empty() && !toClientGameConfigVersion.empty(); }

    void Describe(Archive& archive);
};

class IGameConfigUpgradeStorage {
public:
    virtual ~IGameConfigUpgradeStorage() = default;

    virtual GameConfigUpgrade LoadOrCreate() = 0;
    virtual void Save(const GameConfigUpgrade& gameConfigUpgrade) = 0;
    virtual void Delete() = 0;
};

/// The file in the persistent folder.
namespace StaticGameConfigUpgradeStorage {
inline constexpr const char* kFilename = "gameconfigupgrade.json";

GameConfigUpgrade LoadOrCreate();
void Save(const GameConfigUpgrade& gameConfigUpgrade);
void Delete();
std::string GetGameConfigUpgradeFilePath();
}  // namespace StaticGameConfigUpgradeStorage

class GameConfigUpgradeStorage : public IGameConfigUpgradeStorage {
public:
    GameConfigUpgrade LoadOrCreate() override { return StaticGameConfigUpgradeStorage::LoadOrCreate(); }
    void Save(const GameConfigUpgrade& upgrade) override { StaticGameConfigUpgradeStorage::Save(upgrade); }
    void Delete() override { StaticGameConfigUpgradeStorage::Delete(); }
};

}  // namespace grix
