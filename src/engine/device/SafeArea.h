#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

/// The part of the screen that no notch, rounded corner or system bar covers. Main thread only.
namespace grix::engine::SafeArea {

/// Pixels lost at each edge. A desktop window loses none; tests and previews set them to stand in for a phone.
void SetInsets(const Insets& insets);

/// In pixels from the bottom-left corner of a screen of that size; a status bar that shows keeps its height clear at
/// the top.
Rect Within(Vector2 screenSize);

}  // namespace grix::engine::SafeArea
