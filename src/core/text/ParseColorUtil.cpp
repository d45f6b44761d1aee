/*
 * Wraps Color::Parse so that bad content costs a warning and not a failure. An empty text means
 * that no colour was set, which is why it returns before the parser and logs nothing.
 */
#include "core/text/ParseColorUtil.h"

#include "core/logging/GrixLogger.h"

namespace grix::ParseColorUtil {

std::optional<Color> ParseNullableRgb(std::string_view rgb, std::string_view logContext) {
    if (rgb.empty()) {
        return std::nullopt;
    }
    const std::optional<Color> color = Color::Parse(rgb);
    if (!color) {
        GrixLogger::LogWarning("Invalid color value \"{}\" format in: {}", rgb, logContext);
    }
    return color;
}

Color ParseRgb(std::string_view rgb, Color defaultColor, std::string_view logContext) {
    return ParseNullableRgb(rgb, logContext).value_or(defaultColor);
}

}  // namespace grix::ParseColorUtil
