#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "base/Numbers.h"
#include "base/Strings.h"
#include "engine/render/images/Image.h"

namespace grix {

/// A device's screen in pixels, read from "WxH" as the sub-commands' `--size` takes it; none when it is not a size that
/// a picture can have.
inline std::optional<glm::ivec2> ParseSize(const std::string& text) {
    const std::vector<std::string> sides = Split(text, 'x');
    const glm::ivec2 size(TryParse<int>(sides.front()).value_or(0), TryParse<int>(sides.back()).value_or(0));
    const bool isValid =
        sides.size() == 2 && std::min(size.x, size.y) > 0 && std::max(size.x, size.y) <= engine::Image::kMaxSide;
    return isValid ? std::optional(size) : std::nullopt;
}

/// The check of a `--size` option: empty when it reads as a size, else what was expected.
inline std::string CheckSize(const std::string& text) {
    return ParseSize(text) ? "" : "expected a size such as 540x960";
}

}  // namespace grix
