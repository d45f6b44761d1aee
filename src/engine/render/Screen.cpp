/*
 * Keeps the picture size in two file-local integers that change only through SetSize.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace grix::engine::Screen {
namespace {

int currentWidth = kDefaultWidth;
int currentHeight = kDefaultHeight;

}  // namespace

int Width() {
    return currentWidth;
}

int Height() {
    return currentHeight;
}

Vector2 Size() {
    return {currentWidth, currentHeight};
}

void SetSize(int width, int height) {
    const Vector2 before = Size();
    // At least one pixel each way. Listeners hear of the clamped size, so going from 1x1 to 0x0
    // raises no event.
    currentWidth = std::max(width, 1);
    currentHeight = std::max(height, 1);
    if (Size() != before) {
        onSizeChanged();
    }
}

}  // namespace grix::engine::Screen
