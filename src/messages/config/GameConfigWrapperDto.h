#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/Json.h"
#include "messages/config/GameConfigDto.h"

namespace grix {

/// A game-config document. Read it only after the same text has passed as a GameConfigWrapperRawDto.
struct GameConfigWrapperDto {
    std::string clientGameConfigVersion;  ///< The upper-case MD5 of the config's text.
    std::optional<GameConfigDto> clientGameConfig;

    void Describe(Archive& archive);
};

/// A game-config document with the config left as the exact text that its version is the digest of.
struct GameConfigWrapperRawDto {
    std::string clientGameConfigVersion;
    RawJson clientGameConfig;

    /// Whether the config is there and is the one that its version names.
    bool Validate() const;

    void Describe(Archive& archive);
};

namespace GameConfigFileValidator {

/// Whether the hash is exactly the upper-case MD5 of the text. No text is never valid.
bool IsValid(std::string_view json, std::string_view clientGameConfigHash);

}  // namespace GameConfigFileValidator

}  // namespace grix
