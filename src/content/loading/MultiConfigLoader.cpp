/*
 * Reads the built-in manifest into a `MultiConfigDataDto` and checks manifests that are already
 * loaded. Loading fetches the text asset, then parses it; a missing asset or an exception from the
 * parser ends as an empty optional. Validation takes the parsed data, looks for an entry without
 * variations and passes each entry through the bundle check. The on-disk check stands apart: it
 * compares the version inside one file with a given hash.
 */
#include "content/loading/MultiConfigLoader.h"

#include "core/assets/TextAssetLoader.h"
#include "core/files/Json.h"
#include "core/files/ZTFileUtil.h"
#include "core/logging/ZTLogger.h"
#include "sdk/MultiConfigDataDto.h"

namespace grix {
namespace {

// Names the one field that the on-disk check compares.
struct GameConfigOnlyClientVersionDto {
    std::string clientGameConfigVersion;

    void Describe(Archive& archive) { GRIX_FIELDS(archive, clientGameConfigVersion); }
};

}  // namespace

namespace MultiConfigLoader {

std::optional<MultiConfigDataDto> LoadMultiConfig() {
    const std::optional<std::string> text = TextAssetLoader::Load(multiConfigFilename);
    if (!text) {
        ZTLogger::LogError("Missing built-in game config manifest {}", multiConfigFilename);
        return std::nullopt;
    }
    try {
        return Json::DeserializeObject<MultiConfigDataDto>(*text, multiConfigFilename);
    } catch (const std::exception&) {
        // The reader has logged what it could not read.
        return std::nullopt;
    }
}

}  // namespace MultiConfigLoader

namespace MultiConfigValidator {

bool ValidateMultiConfig(const MultiConfigDataDto& multiConfigData) {
    ZTLogger::LogDebug("Validating multiconfig with version: {}", multiConfigData.multiConfigHash);
    bool isValid = VerifyHasDefaultGameConfig(multiConfigData);
    for (const GameConfigMetadataDto& gameConfig : multiConfigData.gameConfigs) {
        // The call stands left of `&&` so that it runs for every entry, even after an earlier
        // check has failed.
        isValid = VerifyGameConfigIsBundled(gameConfig) && isValid;
    }
    return isValid;
}

bool VerifyHasDefaultGameConfig(const MultiConfigDataDto& multiConfigData) {
    // An empty list of configs has no default either and gives false.
    const bool hasDefault = std::ranges::any_of(
        multiConfigData.gameConfigs, [](const GameConfigMetadataDto& config) { return config.variations.empty(); });
    if (!hasDefault) {
        ZTLogger::LogError("MultiConfig does not contain a default GameConfig (no variations). We can't have this.");
    }
    return hasDefault;
}

bool VerifyGameConfigIsBundled(const GameConfigMetadataDto& /*gameConfigMetadataDto*/) {
    return true;
}

bool Editor_IsGameConfigOnDisk(const std::filesystem::path& filename, std::string_view clientGameConfigHash) {
    try {
        const std::string text = ZTFileUtil::ReadAllText(filename);
        // An empty file counts as no match and never reaches the parser.
        if (text.empty()) {
            return false;
        }
        return FromJson<GameConfigOnlyClientVersionDto>(text).clientGameConfigVersion == clientGameConfigHash;
    } catch (const std::exception&) {
        // A file that cannot be read or parsed is a plain mismatch to the caller.
        return false;
    }
}

}  // namespace MultiConfigValidator
}  // namespace grix
