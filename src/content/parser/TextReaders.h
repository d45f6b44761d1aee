#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/GameMode.h"
#include "content/Rarity.h"
#include "core/collections/EnumUtil.h"
#include "core/logging/ZTLogger.h"

// The values that messages carry as text. An absent or unreadable one gives the default.

namespace grix::GameConfigParser {

int GetInt(std::optional<std::string_view> value, int defaultValue);
int64_t GetLong(std::optional<std::string_view> value, int64_t defaultValue);

// These two log a text that is present but unreadable, the empty one included.
float GetFloat(std::optional<std::string_view> value, float defaultValue);
double GetDouble(std::optional<std::string_view> value, double defaultValue);

/// "true" or "false" in any letter case, without spaces.
bool GetBool(std::optional<std::string_view> value, bool defaultValue);

/// By name in any letter case, or by number. A number that no enumerator has is not taken, since enums index tables.
template <NamedEnum E>
std::optional<E> TryGetEnum(std::string_view name) {
    const std::optional<E> value = EnumUtil::TryParse<E>(name, true);
    return value && IsDefined(*value) ? value : std::nullopt;
}

template <NamedEnum E>
E GetEnum(std::string_view name, E defaultValue) {
    return TryGetEnum<E>(name).value_or(defaultValue);
}

/// Logs a name that is unknown, but not an empty one.
template <NamedEnum E>
std::optional<E> ParseNullableEnum(std::string_view input) {
    const std::optional<E> value = TryGetEnum<E>(input);
    if (!value && !input.empty()) {
        ZTLogger::LogError("Failed to parse enum: {}", input);
    }
    return value;
}

/// Common by default.
Rarity GetRarity(std::string_view rarityString);
/// Campaign by default.
GameMode GetGameMode(std::string_view gameMode);
std::optional<GameMode> GetGameModeNullable(std::string_view gameModeString);
std::vector<GameMode> GetGameModes(const std::vector<std::string>& names, bool emptyOrNullMeansAllGameModes);

}  // namespace grix::GameConfigParser
