#pragma once

#include <optional>
#include <string>
#include <vector>

namespace grix {

/// Reads the game configs that are built into the app.
class IBundledGameConfigLoader {
public:
    virtual ~IBundledGameConfigLoader() = default;

    virtual std::string GetFilename(const std::vector<std::string>& variations) const = 0;
    virtual std::optional<std::string> Load(const std::string& filename) const = 0;
};

namespace StaticBundledGameConfigLoader {
/// Nothing, with an error logged, for a missing resource.
std::optional<std::string> LoadFromResources(const std::string& filename);
std::optional<std::string> Load(const std::vector<std::string>& variations);
std::optional<std::string> Load(const std::string& multiConfigVariation, const std::vector<std::string>& variations);
}  // namespace StaticBundledGameConfigLoader

class BundledGameConfigLoader : public IBundledGameConfigLoader {
public:
    explicit BundledGameConfigLoader(std::string multiConfigVariation = {})
        : multiConfigVariation(std::move(multiConfigVariation)) {}

    std::string GetFilename(const std::vector<std::string>& variations) const override;
    std::optional<std::string> Load(const std::string& filename) const override {
        return StaticBundledGameConfigLoader::LoadFromResources(filename);
    }

private:
    std::string multiConfigVariation;
};

}  // namespace grix
