#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Enum.h"

/// Enum values from the texts of content and server replies. More lenient than ParseEnum: white space around the text
/// is ignored, any number is taken even when no constant has it, and names joined by commas give their bits together.
namespace grix::EnumUtil {

std::optional<int> TryParse(const EnumTable& table, std::string_view value, bool ignoreCase);

template <NamedEnum E>
std::optional<E> TryParse(std::string_view value, bool ignoreCase = false) {
    const std::optional<int> number = TryParse(EnumTable::Of<E>(), value, ignoreCase);
    return number ? std::optional(static_cast<E>(*number)) : std::nullopt;
}

template <NamedEnum E>
E Parse(std::string_view value, bool ignoreCase = false, E defaultValue = {}) {
    return TryParse<E>(value, ignoreCase).value_or(defaultValue);
}

/// Silently skips the texts that do not parse.
template <NamedEnum E>
std::vector<E> ParseList(const std::vector<std::string>& values, bool ignoreCase = false) {
    std::vector<E> parsed;
    for (const std::string& value : values) {
        if (const std::optional<E> result = TryParse<E>(value, ignoreCase)) {
            parsed.push_back(*result);
        }
    }
    return parsed;
}

template <NamedEnum E>
std::optional<std::vector<E>> ParseList(const std::optional<std::vector<std::string>>& values,
                                        bool ignoreCase = false) {
    return values ? std::optional(ParseList<E>(*values, ignoreCase)) : std::nullopt;
}

}  // namespace grix::EnumUtil
