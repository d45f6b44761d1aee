#pragma once

#include <optional>
#include <string_view>

#include "engine/math/Color.h"

/// Reads the colours of composer modifiers: "#" and 3, 4, 6 or 8 hexadecimal digits, or an HTML colour name.
namespace grix::ParseColorUtil {

/// `defaultColor` for an empty or unreadable text; the latter is logged with `logContext`.
Color ParseRgb(std::string_view rgb, const Color& defaultColor, std::string_view logContext);
/// Nothing for an empty text, silently, and for an unreadable one, with a warning naming `logContext`.
std::optional<Color> ParseNullableRgb(std::string_view rgb, std::string_view logContext);

}  // namespace grix::ParseColorUtil
