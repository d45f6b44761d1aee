#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace grix {

struct GameConfigMetadataDto;
struct MultiConfigDataDto;

/// The built-in manifest of the config variants that the app carries.
namespace MultiConfigLoader {

inline constexpr std::string_view multiConfigFilename = "GameConfig/MultiConfigManifest";

/// Nothing, with the reason logged, when the package has no readable manifest.
std::optional<MultiConfigDataDto> LoadMultiConfig();

}  // namespace MultiConfigLoader

/// Checks of the built-in manifest, which start-up runs when it reads it. They only log.
namespace MultiConfigValidator {

bool ValidateMultiConfig(const MultiConfigDataDto& multiConfigData);
/// Whether an entry has no variations: the config for players in no experiment.
bool VerifyHasDefaultGameConfig(const MultiConfigDataDto& multiConfigData);
/// Every variant of the manifest is built in, so there is nothing to check.
bool VerifyGameConfigIsBundled(const GameConfigMetadataDto& gameConfigMetadataDto);
/// Whether the file holds a game config of that version. For tools.
bool Editor_IsGameConfigOnDisk(const std::filesystem::path& filename, std::string_view clientGameConfigHash);

}  // namespace MultiConfigValidator
}  // namespace grix
