#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace grix {

class Archive;

/// One of the game configs that are built into the app.
struct GameConfigMetadataDto {
    std::string clientGameConfigHash;
    std::string serverGameConfigHash;

    /// Empty for the default config.
    std::vector<std::string> variations;

    /// The order matters.
    bool IsVariations(const std::vector<std::string>& otherVariations) const { return variations == otherVariations; }

    void Describe(Archive& archive);
};

/// The manifest of the built-in game configs, one per combination of experiment variations.
struct MultiConfigDataDto {
    std::string multiConfigHash;
    std::vector<GameConfigMetadataDto> gameConfigs;

    /// The config with exactly these variations, or null.
    const GameConfigMetadataDto* GetGameConfig(const std::vector<std::string>& variations) const;
    /// The first config of that version, or null.
    const GameConfigMetadataDto* GetGameConfig(std::string_view clientGameConfigHash) const;
    bool HasGameConfig(std::string_view clientGameConfigHash) const { return GetGameConfig(clientGameConfigHash); }
    /// The exact match, else the closest, else the default config, else the first; null only for an empty manifest.
    const GameConfigMetadataDto* GetGameConfigBestMatch(const std::vector<std::string>& variations, bool log) const;

    void Describe(Archive& archive);
};

}  // namespace grix
