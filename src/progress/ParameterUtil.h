#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/OrderedMap.h"
#include "core/collections/EnumUtil.h"
#include "engine/math/Color.h"

/// Typed values from the text parameters that live events, festivals and guild-boss seasons come with.
/// Only a required parameter is logged when it is missing.
namespace grix::ParameterUtil {

using Parameters = OrderedMap<std::string, std::string>;

std::optional<std::string> GetParameter(const Parameters& parameters, std::string_view key, bool required = false);
bool TryGetParameter(const Parameters& parameters, std::string_view key, std::string& value, bool required = false);

/// The pieces are trimmed, and empty ones are kept.
std::optional<std::vector<std::string>> GetListParameter(const Parameters& parameters, std::string_view key,
                                                         bool defaultEmptyList, char delimiter = ',');
bool TryGetListParameter(const Parameters& parameters, std::string_view key, std::vector<std::string>& values,
                         char delimiter = ',');

/// A text other than true or false is logged.
bool GetBoolParameter(const Parameters& parameters, std::string_view key, bool defaultValue, bool required = false);
int GetIntParameter(const Parameters& parameters, std::string_view key, int defaultValue);

template <NamedEnum E>
std::optional<E> GetNullableEnum(const Parameters& parameters, std::string_view key) {
    const std::string* value = parameters.Find(key);
    return value != nullptr ? EnumUtil::TryParse<E>(*value, true) : std::nullopt;
}

template <NamedEnum E>
E GetEnum(const Parameters& parameters, std::string_view key, E defaultValue) {
    return GetNullableEnum<E>(parameters, key).value_or(defaultValue);
}

/// From "#AARRGGBB". The components from the first bad pair on stay those of the default.
Color GetColorParameter(const Parameters& parameters, std::string_view key, Color defaultColor);
/// The same form. Throws std::invalid_argument for any other text.
Color ParseColor(std::string_view text);

}  // namespace grix::ParameterUtil
