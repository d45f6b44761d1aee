#include "engine/device/SafeArea.h"

#include <algorithm>

namespace grix::engine::SafeArea {
namespace {

Insets currentInsets;

}  // namespace

void SetInsets(const Insets& insets) {
    currentInsets = insets;
}

Rect Within(Vector2 screenSize) {
    const auto [left, top, right, bottom] = currentInsets;
    return {left, bottom, std::max(screenSize.x - left - right, 0.0f), std::max(screenSize.y - bottom - top, 0.0f)};
}

}  // namespace grix::engine::SafeArea
