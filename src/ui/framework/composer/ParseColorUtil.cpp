/*
 * Turns colour text into a Color, with the defaulting version as a thin layer over the nullable
 * one.
 */
#include "ui/framework/composer/ParseColorUtil.h"

#include "core/logging/GrixLogger.h"

namespace grix::ParseColorUtil {

Color ParseRgb(std::string_view rgb, const Color& defaultColor, std::string_view logContext) {
    return ParseNullableRgb(rgb, logContext).value_or(defaultColor);
}

std::optional<Color> ParseNullableRgb(std::string_view rgb, std::string_view logContext) {
    // Tested before parsing, so that a colour left out gives no warning.
    if (rgb.empty()) {
        return std::nullopt;
    }
    std::optional<Color> color = Color::Parse(rgb);
    if (!color) {
        GrixLogger::LogWarning("Invalid color value \"{}\" format in: {}", rgb, logContext);
    }
    return color;
}

}  // namespace grix::ParseColorUtil
