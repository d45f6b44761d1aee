#pragma once

#include <optional>
#include <string_view>

#include "engine/math/Color.h"

/// Colours from the texts of the content: "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or an HTML name. An empty text gives
/// no colour; so does any other, with a warning that names `logContext`.
namespace grix::ParseColorUtil {

std::optional<Color> ParseNullableRgb(std::string_view rgb, std::string_view logContext);
Color ParseRgb(std::string_view rgb, Color defaultColor, std::string_view logContext);

}  // namespace grix::ParseColorUtil
