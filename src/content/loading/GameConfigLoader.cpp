/*
 * Checks a game-config text against its digest and only then reads it into the typed message. Load
 * goes through Validate, which times and logs the check done by DoValidate, so a text is
 * deserialised twice, first in raw form and then in full. Failures come back as an empty optional
 * or false, not as exceptions from the reader.
 */
#include "content/loading/GameConfigLoader.h"

#include "core/collections/CollectionExtensions.h"
#include "core/files/Json.h"
#include "core/files/Md5.h"
#include "core/logging/GrixCrashlytics.h"
#include "core/logging/PerformanceSnapshot.h"
#include "core/logging/ZTLogger.h"
#include "settings/ActiveBuildSettings.h"

namespace grix::GameConfigLoader {
namespace {

// Also keeps the fixed offsets below inside the text, since substr throws when its start lies past
// the end.
constexpr size_t kMinFastCheckLength = 1000;
constexpr size_t kVersionStart = 28;
// The length of an MD5 digest in hexadecimal.
constexpr size_t kVersionLength = 32;
constexpr size_t kConfigStart = 81;

}  // namespace

std::optional<GameConfigWrapperDto> Load(std::string_view json) {
    if (!Validate(json)) {
        GrixCrashlytics::TrackError("Failed to load game config", "Not valid");
        return std::nullopt;
    }

    try {
        auto message = Json::DeserializeObject<GameConfigWrapperDto>(json, "GameConfig");
        // A message without a config is still returned, so the variations may be absent here and
        // the log call has to cope with null.
        const std::vector<std::string>* variations =
            message.clientGameConfig ? &message.clientGameConfig->variations : nullptr;
        ZTLogger::LogDebug("Loaded gameconfig with version: {} and variations {}", message.clientGameConfigVersion,
                           ToStringNullSafe(variations));
        return message;
    } catch (const std::exception& error) {
        GrixCrashlytics::TrackException(error);
        ZTLogger::LogError("Failed to deserialize game config {}", error.what());
        return std::nullopt;
    }
}

bool Validate(std::string_view json) {
    PerformanceSnapshot snapshot("Validate game config");
    const bool isValid = DoValidate(json);
    if (!isValid) {
        ZTLogger::LogError("Failed to validate game config");
    }
    snapshot.End();
    return isValid;
}

bool DoValidate(std::string_view json) {
    try {
        const auto message = Json::DeserializeObject<GameConfigWrapperRawDto>(json, "GameConfigData");
        return message.Validate();
    } catch (const std::exception&) {
        // The reader has logged what it could not read.
        return false;
    }
}

bool DoValidateJsonFast(std::string_view json) {
    if (json.size() < kMinFastCheckLength) {
        return false;
    }
    const std::string_view version = json.substr(kVersionStart, kVersionLength);
    // Leaves out the last character, which closes the wrapper. For 1000 characters the length is
    // 1000 - 1 - 81 = 918, covering positions 81 to 998.
    const std::string_view config = json.substr(kConfigStart, json.size() - 1 - kConfigStart);
    return Md5::CreateMd5(config) == version;
}

}  // namespace grix::GameConfigLoader

namespace grix::GameConfigDownloadUrl {

std::string GetUrl(std::string_view gameConfigVersion) {
    return ActiveBuildSettings::Load().gameConfigHost + std::string(gameConfigVersion);
}

}  // namespace grix::GameConfigDownloadUrl
