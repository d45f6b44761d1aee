/*
 * Reads numbers, flags and enums from text and falls back to a default instead of failing. The
 * floating-point readers share GetReal, which logs unreadable text, while the integer readers stay
 * silent.
 */
#include "content/parser/TextReaders.h"

#include "base/Numbers.h"
#include "base/Strings.h"
#include "core/collections/ListExtensions.h"

namespace grix::GameConfigParser {
namespace {

template <typename Real>
Real GetReal(std::optional<std::string_view> value, Real defaultValue, std::string_view typeName) {
    if (!value) {
        return defaultValue;
    }
    const std::optional<Real> number = TryParse<Real>(*value);
    if (!number) {
        ZTLogger::LogError("Failed to parse {}: {}", typeName, *value);
    }
    return number.value_or(defaultValue);
}

}  // namespace

// An absent value is read as empty text, which does not parse, so both cases end in the default.
int GetInt(std::optional<std::string_view> value, int defaultValue) {
    return TryParse<int>(value.value_or("")).value_or(defaultValue);
}

int64_t GetLong(std::optional<std::string_view> value, int64_t defaultValue) {
    return TryParse<int64_t>(value.value_or("")).value_or(defaultValue);
}

float GetFloat(std::optional<std::string_view> value, float defaultValue) {
    return GetReal(value, defaultValue, "float");
}

double GetDouble(std::optional<std::string_view> value, double defaultValue) {
    return GetReal(value, defaultValue, "double");
}

bool GetBool(std::optional<std::string_view> value, bool defaultValue) {
    if (value && EqualsIgnoreCase(*value, "true")) {
        return true;
    }
    if (value && EqualsIgnoreCase(*value, "false")) {
        return false;
    }
    return defaultValue;
}

Rarity GetRarity(std::string_view rarityString) {
    return GetEnum(rarityString, Rarity::Common);
}

GameMode GetGameMode(std::string_view gameMode) {
    return GetEnum(gameMode, GameMode::Campaign);
}

std::optional<GameMode> GetGameModeNullable(std::string_view gameModeString) {
    return TryGetEnum<GameMode>(gameModeString);
}

// Without the flag an empty list stays empty. Otherwise the result has one mode for each name, in
// order, and an unknown name becomes Campaign through GetGameMode: two unknown names give Campaign
// twice.
std::vector<GameMode> GetGameModes(const std::vector<std::string>& names, bool emptyOrNullMeansAllGameModes) {
    if (names.empty() && emptyOrNullMeansAllGameModes) {
        return EnumValues<GameMode>();
    }
    return Map(names, GetGameMode);
}

}  // namespace grix::GameConfigParser
