#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/Enum.h"

namespace grix {

class GameConfigUpgradeManager;
class IBundledGameConfigLoader;
class IGameConfigDownloadStorage;
struct GameConfigMetadataDto;
struct GameConfigProgressionData;
struct MultiConfigDataDto;

/// The game config that the client is to load.
struct PickedGameConfig {
    std::string multiConfigVersion;
    std::string gameConfigVersion;
    /// Absent for a downloaded config.
    std::optional<std::string> bundledGameConfigFilename;
    /// Picked by the debug variation override.
    bool gameConfigOverride = false;
    bool multiConfigOverride = false;
};

/// Decides which game config to load: a debug override, a stored upgrade to a downloaded or built-in version, or the
/// built-in config that best matches the player's variations.
class IGameConfigPicker {
public:
    GRIX_NESTED_ENUM(State, ShouldLoadNewGameConfig, Downloading, OnDesiredConfig);

    virtual ~IGameConfigPicker() = default;

    virtual State GetState(const std::string& currentMultiConfigVersion, const std::string& currentGameConfigVersion,
                           const std::optional<std::vector<std::string>>& overrideVariations,
                           bool multiConfigOverride) const = 0;
    virtual bool ShouldLoadNewGameConfig(const std::string& currentMultiConfigVersion,
                                         const std::string& currentGameConfigVersion,
                                         const std::optional<std::vector<std::string>>& overrideVariations,
                                         bool multiConfigOverride) const = 0;
    virtual PickedGameConfig PickGameConfig(const std::optional<std::vector<std::string>>& overrideVariations,
                                            bool multiConfigOverride) const = 0;
    virtual bool RemoveOldUpgrade() = 0;
    virtual std::optional<std::string> LoadGameConfigJson(const PickedGameConfig& pickedGameConfig) const = 0;
};

class GameConfigPicker : public IGameConfigPicker {
public:
    GameConfigPicker(GameConfigUpgradeManager& upgradeManager, const GameConfigProgressionData& progressionData,
                     const MultiConfigDataDto& multiConfig, const IBundledGameConfigLoader& bundledLoader,
                     IGameConfigDownloadStorage& downloadStorage);

    State GetState(const std::string& currentMultiConfigVersion, const std::string& currentGameConfigVersion,
                   const std::optional<std::vector<std::string>>& overrideVariations,
                   bool multiConfigOverride) const override;
    bool ShouldLoadNewGameConfig(const std::string& currentMultiConfigVersion,
                                 const std::string& currentGameConfigVersion,
                                 const std::optional<std::vector<std::string>>& overrideVariations,
                                 bool multiConfigOverride) const override;
    PickedGameConfig PickGameConfig(const std::optional<std::vector<std::string>>& overrideVariations,
                                    bool multiConfigOverride) const override;
    bool RemoveOldUpgrade() override;
    std::optional<std::string> LoadGameConfigJson(const PickedGameConfig& pickedGameConfig) const override;

private:
    PickedGameConfig Bundled(const GameConfigMetadataDto& entry, std::string multiConfigVersion) const;
    PickedGameConfig BestMatch(bool multiConfigOverride) const;
    bool HasUpgradeFromBundled() const;
    bool IsAvailable(const std::string& gameConfigVersion) const;

    GameConfigUpgradeManager& upgradeManager;
    const GameConfigProgressionData& progressionData;
    const MultiConfigDataDto& multiConfig;
    const IBundledGameConfigLoader& bundledLoader;
    IGameConfigDownloadStorage& downloadStorage;
};

}  // namespace grix
