#pragma once

#include "base/Enum.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/text/Font.h"

namespace grix::engine {

GRIX_ENUM(TextAlignment, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight);

/// What becomes of text that its box cannot hold, even at the smallest automatic size. Text that is cut keeps its
/// words whole: one too long for a line is cut there rather than split over two.
GRIX_ENUM(TextOverflow, Overflow, Truncate, Ellipsis);

/// How a label or a 3-D text looks, its colour aside. Lengths are in the units of the text's box.
struct TextStyle {
    /// None for Font::Default.
    const Font* font = nullptr;
    float fontSize = 24;
    /// The size shrinks from `fontSize` towards `minFontSize` until the text fits its box.
    bool autoSize = false;
    float minFontSize = 10;
    bool bold = false;
    bool uppercase = false;
    /// Whether tags are read (see RichText). Off for what other players wrote.
    bool richText = true;
    bool wrap = true;
    TextAlignment align = TextAlignment::Center;
    TextOverflow overflow = TextOverflow::Overflow;
    /// Times the usual distance between lines.
    float lineSpacing = 1;
    /// In ems.
    float letterSpacing = 0;
    /// At most about a sixth of the font size shows.
    float outlineWidth = 0;
    Color outlineColor = Color::Black();
    Vector2 shadowOffset{0, -2};
    /// Clear for no shadow.
    Color shadowColor;

    /// A component calls this from its own Describe, which makes the fields attributes of its element.
    void Describe(Archive& archive);

    bool operator==(const TextStyle&) const = default;
};

/// Where an alignment puts things: 0 is left or bottom, 1 is right or top.
Vector2 AlignmentFactors(TextAlignment alignment);

}  // namespace grix::engine
