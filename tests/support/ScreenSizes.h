#pragma once

#include <array>

namespace grix {

/// A device's screen, in pixels.
struct ScreenSize {
    int width;
    int height;
};

/// The phone's screen and the tablet's that the layouts are checked on: 540x960 and 768x1024.
inline constexpr std::array<ScreenSize, 2> kScreenSizes{
    {{.width = 540, .height = 960}, {.width = 768, .height = 1024}}};

}  // namespace grix
