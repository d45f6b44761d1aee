/*
 * Draws the cameras offscreen into an image and answers questions about its pixels. Capture makes
 * the image; the other functions only read it, and share one comparison of colours. A hook puts
 * input, screen size, shader globals and pooled textures back before each test, so that a picture
 * doesn't depend on the test before it.
 */
#include "support/engine/Pixels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "base/Rounding.h"
#include "base/Strings.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/render/Screen.h"
#include "engine/render/images/RenderTexture.h"
#include "engine/render/materials/ShaderGlobals.h"
#include "support/TestHook.h"

namespace grix::Pixels {
namespace {

int capturesInThisTest = 0;

// The counter starts over too, so the first saved capture of each test ends in ".1.png".
const TestHook resetDrawing({.before = [] {
    capturesInThisTest = 0;
    engine::Input::Reset();
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    engine::ShaderGlobals::Reset();
    engine::RenderTexture::EmptyPool();
}});

// Alpha counts like the other channels, and a difference of exactly the tolerance is still near.
bool IsNear(engine::Color32 pixel, const Color& color, float tolerance) {
    const Color away = pixel.ToColor() - color;
    return std::abs(away.r) <= tolerance && std::abs(away.g) <= tolerance && std::abs(away.b) <= tolerance &&
           std::abs(away.a) <= tolerance;
}

}  // namespace

engine::Image Capture() {
    engine::Display::OpenOffscreen();
    engine::Image image = engine::Display::Capture();
    if (const char* folder = std::getenv("GRIX_TEST_PNG")) {
        // GoogleTest has this only while a test runs, so with the folder set, captures belong
        // inside a test body.
        const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
        const std::string name = fmt::format("{}.{}.{}.png", test.test_suite_name(), test.name(), ++capturesInThisTest);
        // Parameterised tests have slashes in their names, which would otherwise be read as
        // subfolders.
        image.SavePng(std::filesystem::path(folder) / Replace(name, "/", "_"));
    }
    return image;
}

testing::AssertionResult Is(const engine::Image& image, Vector2 point, const Color& expected, float tolerance) {
    const engine::Color32 pixel = image.GetPixel(FloorToInt(point.x), FloorToInt(point.y));
    return testing::AssertionResult(IsNear(pixel, expected, tolerance))
           << fmt::format("the pixel at ({}, {}) is #{}, compared with #{}", point.x, point.y,
                          pixel.ToColor().ToHex(true), expected.ToHex(true));
}

int Count(const engine::Image& image, const Color& color, float tolerance) {
    return static_cast<int>(
        std::ranges::count_if(image.Pixels(), [&](engine::Color32 pixel) { return IsNear(pixel, color, tolerance); }));
}

Rect InkBounds(const engine::Image& image, const Color& background) {
    Vector2 min(image.Width(), image.Height());
    Vector2 max;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            if (!IsNear(image.GetPixel(x, y), background, kTolerance)) {
                min = glm::min(min, Vector2(x, y));
                // The far edge lies one past the pixel: a lone pixel at (3, 4) gives (3, 4) to (4,
                // 5), a size of one by one.
                max = glm::max(max, Vector2(x + 1, y + 1));
            }
        }
    }
    // Any differing pixel raises max to at least (1, 1), so a zero max means that none was found.
    return max == Vector2() ? Rect() : Rect::FromMinMax(min, max);
}

}  // namespace grix::Pixels
