#pragma once

#include <cstdint>

#include "engine/math/Color.h"

namespace grix::engine {

/// A colour of four bytes, as pixels and vertices hold it. Starts as opaque white.
struct Color32 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    /// Channels outside 0..1 are clamped.
    static Color32 From(const Color& color) {
        const auto bytes = color.ToBytes();
        return {bytes[0], bytes[1], bytes[2], bytes[3]};
    }

    Color ToColor() const { return Color::FromBytes(r, g, b, a); }

    bool operator==(const Color32&) const = default;

    Color32 operator*(Color32 other) const {
        return {
            static_cast<std::uint8_t>((r * other.r + 127) / 255), static_cast<std::uint8_t>((g * other.g + 127) / 255),
            static_cast<std::uint8_t>((b * other.b + 127) / 255), static_cast<std::uint8_t>((a * other.a + 127) / 255)};
    }
};

}  // namespace grix::engine
