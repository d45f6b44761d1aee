#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/render/text/TextStyle.h"

namespace grix::engine {

class FontFace;
class Sprite;

/// A text as glyphs in reading order, not yet broken into lines. Lengths are in ems of the label's font size, so one
/// shaping serves every box and every automatic size.
struct ShapedText {
    enum class Break { Forbidden, Allowed, Required };

    struct Glyph {
        /// A glyph has a face or a sprite; a line break has neither.
        const FontFace* face = nullptr;
        std::uint32_t id = 0;
        const Sprite* sprite = nullptr;
        /// The index of its first code point in the text without markup.
        int character = 0;
        float advance = 0;
        Vector2 offset;
        float scale = 1;
        std::optional<Color> color;
        /// Bold is wanted from a face that has no bold cut.
        bool thickened = false;
        bool isSpace = false;
        bool rightToLeft = false;
        Break breakAfter = Break::Forbidden;
    };

    /// An inline sprite is this high, and as wide as its shape makes it.
    static constexpr float kSpriteHeight = 1.1f;
    static constexpr float kSpriteMargin = 0.05f;

    std::vector<Glyph> glyphs;
    int characterCount = 0;
    float capHeight = 0;

    static ShapedText Shape(std::string_view text, const TextStyle& style);

    /// How often Shape has run. An unchanged screen must not move it.
    static std::int64_t ShapeCount();
};

}  // namespace grix::engine
