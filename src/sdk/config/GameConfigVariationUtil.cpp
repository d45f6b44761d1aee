#include "sdk/config/GameConfigVariationUtil.h"

#include <algorithm>

#include "base/Strings.h"
#include "sdk/MultiConfigDataDto.h"

namespace grix {

namespace GameConfigVariationUtil {

std::string GetVariationNames(const std::vector<std::string>& variations) {
    return variations.empty() ? std::string("Default") : Join(variations, ", ");
}

std::string GetCombinedVariation(const std::vector<std::string>& variations, std::string_view delimiter) {
    return Join(variations, delimiter);
}

std::string GetVariationFileEnding(const std::vector<std::string>& variations) {
    return GetVariationFileEnding(GetCombinedVariation(variations, "_"));
}

std::string GetVariationFileEnding(std::string_view combinedVariations) {
    return combinedVariations.empty() ? std::string() : "_" + std::string(combinedVariations);
}

}  // namespace GameConfigVariationUtil

namespace BundledGameConfigFileLocator {

std::string GetGameConfigFilename(const std::vector<std::string>& variations, std::string_view multiConfigVariation) {
    return "GameConfig" + std::string(multiConfigVariation) + "/GameConfigs/GameConfig" +
           GameConfigVariationUtil::GetVariationFileEnding(variations);
}

std::string GetGameConfigFullFilename(const std::vector<std::string>& variations,
                                      std::string_view multiConfigVariation) {
    return "Assets/Resources/" + GetGameConfigFilename(variations, multiConfigVariation) + ".json";
}

}  // namespace BundledGameConfigFileLocator

namespace GameConfigVariationMatcher {

bool IsVariation(const std::vector<std::string>& variations, const std::vector<std::string>& otherVariations) {
    return variations == otherVariations;
}

const GameConfigMetadataDto* GetMostCloselyMatchedGameConfig(
    const std::vector<std::string>& variationsToUse, const std::vector<GameConfigMetadataDto>& bundledGameConfigs) {
    const GameConfigMetadataDto* best = nullptr;
    int bestScore = -1;
    for (const GameConfigMetadataDto& config : bundledGameConfigs) {
        int score = 0;
        for (const std::string& variation : config.variations) {
            if (std::ranges::find(variationsToUse, variation) == variationsToUse.end()) {
                score = -1;
                break;
            }
            for (const std::string& used : variationsToUse) {
                if (ContainsText(variation, used)) {
                    score++;
                }
            }
        }
        if (score > bestScore) {
            best = &config;
            bestScore = score;
        }
    }
    return bestScore < 0 ? nullptr : best;
}

}  // namespace GameConfigVariationMatcher
}  // namespace grix
