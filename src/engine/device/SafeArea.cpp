#include "engine/device/SafeArea.h"

#include <algorithm>

#include "engine/device/StatusBar.h"

namespace grix::engine::SafeArea {
namespace {

Insets currentInsets;

}  // namespace

void SetInsets(const Insets& insets) {
    currentInsets = insets;
}

Rect Within(Vector2 screenSize) {
    const auto [left, deviceTop, right, bottom] = currentInsets;
    // A showing status bar lies inside the device's top inset where that is taller, and takes its own height else.
    const float top = std::max(deviceTop, StatusBar::CoveredHeight());
    return {left, bottom, std::max(screenSize.x - left - right, 0.0f), std::max(screenSize.y - bottom - top, 0.0f)};
}

}  // namespace grix::engine::SafeArea
