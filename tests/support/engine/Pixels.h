#pragma once

#include <gtest/gtest.h>

#include "engine/math/Rect.h"
#include "engine/render/images/Image.h"

/// Looks at what the game really draws, without a display. Points are pixels from the bottom-left corner.
///
///     const engine::Image shot = Pixels::Capture();
///     EXPECT_TRUE(Pixels::Is(shot, {270, 480}, Color::Red()));
///
/// With GRIX_TEST_PNG set to a folder, every capture is also saved there under the name of its test.
namespace grix::Pixels {

/// For each channel, in 0..1.
inline constexpr float kTolerance = 0.02f;

/// What the enabled cameras see now.
engine::Image Capture();

testing::AssertionResult Is(const engine::Image& image, Vector2 point, const Color& expected,
                            float tolerance = kTolerance);

int Count(const engine::Image& image, const Color& color, float tolerance = kTolerance);

/// The smallest rectangle around all that differs from the background; empty when nothing does.
Rect InkBounds(const engine::Image& image, const Color& background);

}  // namespace grix::Pixels
