#include "sdk/config/BundledGameConfigLoader.h"

#include "core/logging/ZTLogger.h"
#include "engine/assets/Assets.h"
#include "sdk/config/GameConfigVariationUtil.h"

namespace grix {

std::string BundledGameConfigLoader::GetFilename(const std::vector<std::string>& variations) const {
    return BundledGameConfigFileLocator::GetGameConfigFilename(variations, multiConfigVariation);
}

namespace StaticBundledGameConfigLoader {

std::optional<std::string> LoadFromResources(const std::string& filename) {
    ZTLogger::LogDebug("Loading config file from resources: {}", filename);
    std::optional<std::string> text = engine::Resources::ReadText(filename);
    if (!text) {
        ZTLogger::LogError("Failed to load game config from resources: {}", filename);
    }
    return text;
}

std::optional<std::string> Load(const std::vector<std::string>& variations) {
    return Load("", variations);
}

std::optional<std::string> Load(const std::string& multiConfigVariation, const std::vector<std::string>& variations) {
    return LoadFromResources(BundledGameConfigFileLocator::GetGameConfigFilename(variations, multiConfigVariation));
}

}  // namespace StaticBundledGameConfigLoader
}  // namespace grix
