#pragma once

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Geometry.h"
#include "engine/render/text/ShapedText.h"
#include "engine/render/text/TextStyle.h"

namespace grix::engine {

/// A text and its style, measured and laid out on demand: the heart of UI labels and of 3-D text. It shapes once for
/// each change of text or style, and needs no GL context.
///
/// A line is 1.2 font sizes high with its capitals in the middle, so centred text looks centred in any font.
class TextBlock {
public:
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    struct Line {
        /// The range of its glyphs.
        int first = 0;
        int end = 0;
        /// Without trailing spaces.
        Rect rect;
        float baseline = 0;
        bool endsInEllipsis = false;
    };

    struct Layout {
        /// Smaller than the style's when the automatic size had to shrink it.
        float fontSize = 0;
        std::vector<Line> lines;
        /// Around all lines.
        Rect bounds;
        bool isTruncated = false;
    };

    const std::string& Text() const { return text; }
    const TextStyle& Style() const { return style; }

    /// Whether tags in the text are read: as the style says, but never for a text set as typed.
    bool ReadsTags() const { return style.richText && !asTyped; }
    bool IsAsTyped() const { return asTyped; }

    /// Both return whether anything changed. A text `asTyped` shows its tags and braces as the characters they are,
    /// whatever the style says: what a player wrote.
    bool SetText(std::string_view newText, bool asTyped = false);
    bool SetStyle(const TextStyle& newStyle);

    /// The box that the text would fill at its full font size when wrapped at `maxWidth`. Zero without text.
    Vector2 PreferredSize(float maxWidth = kUnlimited) const;

    /// The result is kept until the box, the text or the style changes.
    const Layout& Arrange(const Rect& box) const;

    /// Adds shadow, outline and letters. Colour tags replace `color` but keep its alpha.
    void AppendGeometry(Geometry& geometry, const Rect& box, const Color& color) const;

    // For text fields. An index counts the code points of the text without markup.
    int CharacterCount() const { return Shaped().characterCount; }
    /// A rectangle without width, one line high, just before that character.
    Rect CaretRect(const Rect& box, int index) const;
    /// The caret index nearest to the point.
    int IndexAt(const Rect& box, Vector2 point) const;

private:
    struct PlacedGlyph {
        const ShapedText::Glyph* glyph = nullptr;
        Vector2 pen;
    };

    const ShapedText& Shaped() const;
    const ShapedText& Ellipsis() const;
    float ChooseFontSize(const Rect& box) const;
    void Truncate(Layout& target, const Rect& box) const;
    void Align(Layout& target, const Rect& box) const;
    void PlaceLine(const Line& line, float fontSize, std::vector<PlacedGlyph>& placed) const;

    std::string text;
    bool asTyped = false;
    TextStyle style;

    mutable std::optional<ShapedText> shaped;
    mutable std::optional<ShapedText> ellipsis;
    mutable std::optional<Rect> layoutBox;
    mutable Layout layout;
};

}  // namespace grix::engine
