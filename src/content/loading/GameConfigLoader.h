#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "messages/config/GameConfigWrapperDto.h"

namespace grix {

/// The front through which a game config enters the client: checks the message against its own digest and reads it.
/// Start-up hands the result to GameConfigParser, then to GameConfig::Init and the binding.
namespace GameConfigLoader {

/// Nothing when the text fails the check or cannot be read; the reason is logged and reported.
std::optional<GameConfigWrapperDto> Load(std::string_view json);

/// Whether the text is a message whose "clientGameConfig" is exactly the config that its version is the digest of.
bool Validate(std::string_view json);
bool DoValidate(std::string_view json);

/// The same check by position, for a message in the compact layout: the version at characters 28 to 59 and the
/// config from character 81 to the last but one. Nothing in the game calls it; tools do.
bool DoValidateJsonFast(std::string_view json);

}  // namespace GameConfigLoader

/// Where a version of the game config is downloaded from.
namespace GameConfigDownloadUrl {

/// The build's game-config address followed directly by the version.
std::string GetUrl(std::string_view gameConfigVersion);

}  // namespace GameConfigDownloadUrl
}  // namespace grix
