#pragma once

#include "base/Event.h"
#include "engine/math/Vector.h"

/// The size of the picture in pixels. It is known without a window, so cameras and layout work in any test.
namespace grix::engine::Screen {

inline constexpr int kDefaultWidth = 540;
inline constexpr int kDefaultHeight = 960;

inline StaticEvent<> onSizeChanged;

int Width();
int Height();
Vector2 Size();

/// For tests and tools. An open window sets its own size at the start of every frame.
void SetSize(int width, int height);

}  // namespace grix::engine::Screen
