#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace grix {

struct GameConfigMetadataDto;

/// Texts made from a list of experiment variations.
namespace GameConfigVariationUtil {
/// Joined by ", ", or "Default" for none.
std::string GetVariationNames(const std::vector<std::string>& variations);
std::string GetCombinedVariation(const std::vector<std::string>& variations, std::string_view delimiter);
/// Empty for none, else "_" and the variations joined by "_".
std::string GetVariationFileEnding(const std::vector<std::string>& variations);
std::string GetVariationFileEnding(std::string_view combinedVariations);
}  // namespace GameConfigVariationUtil

/// The names of the built-in configs.
namespace BundledGameConfigFileLocator {
/// "GameConfig" + the multi-config variation + "/GameConfigs/GameConfig" + the variation ending.
std::string GetGameConfigFilename(const std::vector<std::string>& variations, std::string_view multiConfigVariation);
/// The same file in the project tree.
std::string GetGameConfigFullFilename(const std::vector<std::string>& variations,
                                      std::string_view multiConfigVariation);
}  // namespace BundledGameConfigFileLocator

namespace GameConfigVariationMatcher {
/// Equal when both are empty, or alike in length and at every place: the order matters.
bool IsVariation(const std::vector<std::string>& variations, const std::vector<std::string>& otherVariations);
/// The entry that shares the most with the player's variations and has none the player lacks; null when none fits.
const GameConfigMetadataDto* GetMostCloselyMatchedGameConfig(
    const std::vector<std::string>& variationsToUse, const std::vector<GameConfigMetadataDto>& bundledGameConfigs);
}  // namespace GameConfigVariationMatcher

}  // namespace grix
