/*
 * Lays a text out in a box and turns it into quads, caret places and hit indices. Arrange works in
 * a fixed order: it picks a font size, breaks lines, cuts what does not fit and then moves the
 * lines from their own coordinates into the box. AppendGeometry and CaretRect start from its
 * result, and IndexAt goes through CaretRect. The shaped text, the ellipsis and the last layout
 * are built on demand and kept until SetText or SetStyle makes them stale. Y grows upwards, so the
 * y of a line's rect is its bottom.
 */
#include "engine/render/text/TextBlock.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/render/images/Sprite.h"
#include "engine/render/text/FontFace.h"

namespace grix::engine {
namespace {

using Glyph = ShapedText::Glyph;
using Line = TextBlock::Line;

constexpr float kLineHeight = 1.2f;
/// So that a box made from PreferredSize holds its text despite rounding.
constexpr float kFitTolerance = 0.01f;
// Each step halves the range: between 12 and 40, seven leave 28 / 128, or about 0.22.
constexpr int kAutoSizeSteps = 7;

constexpr float kGlyphEdge = 0.5f;
// Lower values lie further out from the letter; a wider outline stops growing here.
constexpr float kOutermostEdge = 0.06f;
constexpr float kThickening = 0.02f;

/// Lines stacked downwards from y = 0, all starting at x = 0.
struct Paragraph {
    std::vector<Line> lines;
    /// A word was too long for a line of its own.
    bool splitsWord = false;
};

// Spaces at the end do not count, so they neither make a line too wide nor push centred text
// aside.
float WidthInEms(std::span<const Glyph> glyphs) {
    while (!glyphs.empty() && glyphs.back().isSpace) {
        glyphs = glyphs.first(glyphs.size() - 1);
    }
    float width = 0;
    for (const Glyph& glyph : glyphs) {
        width += glyph.advance;
    }
    return width;
}

std::span<const Glyph> GlyphsOf(const ShapedText& text, const Line& line) {
    return std::span(text.glyphs).subspan(line.first, line.end - line.first);
}

/// The end of the line that starts at `first`. A word longer than the line is split where it overflows, unless
/// `keepsWords`: then it runs on to its end, for the overflow to cut it.
int FindLineEnd(std::span<const Glyph> glyphs, int first, float maxEms, bool keepsWords, bool& splitsWord) {
    // Equal to first as long as no break was passed. With letters of 1 em, a space of 0.5 and
    // maxEms at 3, "aaa bb" sets this to 4 after the space; the first b brings the width to 4.5,
    // and the line ends at 4.
    int lastChance = first;
    float width = 0;
    bool overlong = false;
    for (int i = first; i < std::ssize(glyphs); ++i) {
        width += glyphs[i].advance;
        // Glyphs of one character are not parted, and the first glyph of a line is taken however
        // wide it is, so every line moves on.
        const bool startsCluster = i > first && glyphs[i].character != glyphs[i - 1].character;
        if (!overlong && width > maxEms && startsCluster && !glyphs[i].isSpace) {
            // Set for a word that is kept whole as well, since it tells ChooseFontSize to try a
            // smaller size.
            splitsWord |= lastChance == first;
            if (lastChance > first || !keepsWords) {
                return lastChance > first ? lastChance : i;
            }
            overlong = true;
        }
        if (glyphs[i].breakAfter == ShapedText::Break::Required) {
            return i + 1;
        }
        if (glyphs[i].breakAfter == ShapedText::Break::Allowed) {
            if (overlong) {
                return i + 1;
            }
            lastChance = i + 1;
        }
    }
    return static_cast<int>(glyphs.size());
}

Paragraph BreakLines(const ShapedText& text, const TextStyle& style, float fontSize, float maxWidth) {
    // Measuring the box in ems lets the same glyphs be broken at any font size without shaping
    // them again.
    const float maxEms = style.wrap && fontSize > 0 ? (maxWidth + kFitTolerance) / fontSize : TextBlock::kUnlimited;
    // Text that its box cuts keeps its words whole: a word too long for any line ends in the cut's mark.
    const bool keepsWords = style.overflow != TextOverflow::Overflow;
    Paragraph paragraph;
    float top = 0;
    for (int first = 0;;) {
        Line line{first, FindLineEnd(text.glyphs, first, maxEms, keepsWords, paragraph.splitsWord)};
        const std::span<const Glyph> glyphs = GlyphsOf(text, line);
        // The largest scale on the line sets its height; an empty line has the label's own size.
        const float size = fontSize * (glyphs.empty() ? 1 : std::ranges::max_element(glyphs, {}, &Glyph::scale)->scale);
        line.rect = {0, top - size * kLineHeight, WidthInEms(glyphs) * fontSize, size * kLineHeight};
        // Centres the capitals in the line. At size 20 with a capHeight of 0.7 the line is 24 high
        // and the baseline 19 below its top, which leaves 5 above and 5 below the capitals.
        line.baseline = top - size * (kLineHeight + text.capHeight) / 2;
        paragraph.lines.push_back(line);

        // A required break on the last glyph opens one more line, which is empty and ends the
        // loop.
        const bool forcesAnother = !glyphs.empty() && glyphs.back().breakAfter == ShapedText::Break::Required;
        if (line.end == std::ssize(text.glyphs) && !forcesAnother) {
            return paragraph;
        }
        first = line.end;
        // Line spacing changes the step to the next line, not the height of the rect.
        top -= line.rect.height * style.lineSpacing;
    }
}

// Needs at least one line, which BreakLines gives even for no glyphs, and lines still stacked from
// y = 0, where the bottom of the last one is the height.
Vector2 SizeOf(std::span<const Line> lines) {
    float width = 0;
    for (const Line& line : lines) {
        width = std::max(width, line.rect.width);
    }
    return {width, -lines.back().rect.y};
}

void AddLetter(Geometry& geometry, const Glyph& glyph, Vector2 pen, float fontSize, float grow, const Color& color) {
    const FontFace::GlyphPicture& picture = glyph.face->Picture(glyph.id);
    const float size = fontSize * glyph.scale;
    if (picture.region.texture == nullptr || size <= 0) {
        return;
    }

    // The growth comes in the units of the font size and is turned into ems, the measure of the
    // distance field. Thickening is added for shadow and outline too, so they stay outside a
    // thickened letter.
    const float growInEms = grow / size + (glyph.thickened ? kThickening : 0);
    const float edge = std::max(kGlyphEdge - growInEms * FontFace::kDistancePerEm, kOutermostEdge);
    // The offset already holds the glyph's scale, so it takes fontSize; the picture does not, so
    // it takes size.
    const Vector2 origin = pen + glyph.offset * fontSize;
    geometry.AddQuad(Rect::FromMinMax(origin + picture.rect.Min() * size, origin + picture.rect.Max() * size),
                     picture.region, Color32::From(color), {glyph.face->IsColor() ? 0 : edge, 0});
}

void AddInlineSprite(Geometry& geometry, const Glyph& glyph, Vector2 pen, float fontSize, float capHeight,
                     float alpha) {
    const float size = fontSize * glyph.scale;
    const float height = ShapedText::kSpriteHeight * size;
    // Centred on the capitals: at size 20 and a capHeight of 0.7, a sprite 22 high starts (14 -
    // 22) / 2 = -4 from the baseline and rises 4 above the capitals.
    const Rect rect{pen.x + ShapedText::kSpriteMargin * size, pen.y + (capHeight * size - height) / 2,
                    height * glyph.sprite->Aspect(), height};
    geometry.AddQuad(rect, glyph.sprite->Region(), Color32::From(Color::White().WithAlpha(alpha)));
}

// False also for sprites and blanks, which therefore get no shadow or outline.
bool IsOutlineGlyph(const Glyph& glyph) {
    return glyph.face != nullptr && !glyph.face->IsColor();
}

}  // namespace

bool TextBlock::SetText(std::string_view newText, bool newAsTyped) {
    if (text == newText && asTyped == newAsTyped) {
        return false;
    }
    text = newText;
    asTyped = newAsTyped;
    // The ellipsis stays, as it depends on the style alone.
    shaped.reset();
    layoutBox.reset();
    return true;
}

bool TextBlock::SetStyle(const TextStyle& newStyle) {
    if (style == newStyle) {
        return false;
    }
    style = newStyle;
    shaped.reset();
    ellipsis.reset();
    layoutBox.reset();
    return true;
}

const ShapedText& TextBlock::Shaped() const {
    if (!shaped) {
        TextStyle shapedStyle = style;
        // Changed in a copy, so that SetStyle goes on comparing with the style as it was given.
        shapedStyle.richText = ReadsTags();
        shaped = ShapedText::Shape(text, shapedStyle);
    }
    return *shaped;
}

const ShapedText& TextBlock::Ellipsis() const {
    if (!ellipsis) {
        ellipsis = ShapedText::Shape("…", style);
    }
    return *ellipsis;
}

// Uses the full font size, before any automatic shrinking. Empty text takes no room, although
// BreakLines would give it a line.
Vector2 TextBlock::PreferredSize(float maxWidth) const {
    return Shaped().glyphs.empty() ? Vector2() : SizeOf(BreakLines(Shaped(), style, style.fontSize, maxWidth).lines);
}

const TextBlock::Layout& TextBlock::Arrange(const Rect& box) const {
    // The returned layout is one shared object: a call with another box overwrites it.
    if (layoutBox == box) {
        return layout;
    }

    layout = {.fontSize = ChooseFontSize(box)};
    layout.lines = BreakLines(Shaped(), style, layout.fontSize, box.width).lines;
    if (style.overflow != TextOverflow::Overflow) {
        // Comes before Align, because cutting changes the line widths and needs lines that still
        // start at y = 0.
        Truncate(layout, box);
    }
    Align(layout, box);
    layoutBox = box;
    return layout;
}

float TextBlock::ChooseFontSize(const Rect& box) const {
    const auto fits = [&](float fontSize) {
        const Paragraph paragraph = BreakLines(Shaped(), style, fontSize, box.width);
        const Vector2 size = SizeOf(paragraph.lines);
        return !paragraph.splitsWord && size.x <= box.width + kFitTolerance && size.y <= box.height + kFitTolerance;
    };
    if (!style.autoSize || fits(style.fontSize)) {
        return style.fontSize;
    }

    // From here large is a size that does not fit. Between 12 and 40 the first try is 26; if it
    // fits, the search goes on from 26 to 40, else from 12 to 26. The minimum itself is not tried,
    // so it is returned even when the text overflows at it.
    float small = std::min(style.minFontSize, style.fontSize);
    float large = style.fontSize;
    for (int step = 0; step < kAutoSizeSteps; ++step) {
        const float middle = (small + large) / 2;
        (fits(middle) ? small : large) = middle;
    }
    return small;
}

void TextBlock::Truncate(Layout& target, const Rect& box) const {
    std::vector<Line>& lines = target.lines;
    const size_t fullCount = lines.size();
    // Drops lines from the bottom but keeps the first, even in a box too low for it.
    while (lines.size() > 1 && -lines.back().rect.y > box.height + kFitTolerance) {
        lines.pop_back();
    }

    for (Line& line : lines) {
        // The last line left must show that text is gone below it, even when it is narrow enough
        // itself.
        const bool lostWhatFollows = &line == &lines.back() && lines.size() < fullCount;
        if (!lostWhatFollows && line.rect.width <= box.width + kFitTolerance) {
            continue;
        }

        target.isTruncated = true;
        line.endsInEllipsis = style.overflow == TextOverflow::Ellipsis;
        const float markWidth = line.endsInEllipsis ? WidthInEms(Ellipsis().glyphs) * target.fontSize : 0;
        // Empties the line, which the loop then fills again glyph by glyph.
        const int fullEnd = std::exchange(line.end, line.first);
        // Starts with the room for the mark. In a box 100 wide with a mark of 10 and glyphs of 30,
        // the widths are 40, 70 and 100, so three glyphs stay.
        float width = markWidth;
        for (int i = line.first; i < fullEnd; ++i) {
            const Glyph& glyph = Shaped().glyphs[i];
            width += glyph.advance * target.fontSize;
            // A space does not move the end, so the mark follows the last visible glyph directly.
            if (width <= box.width + kFitTolerance && !glyph.isSpace) {
                line.end = i + 1;
            }
        }
        line.rect.width = WidthInEms(GlyphsOf(Shaped(), line)) * target.fontSize + markWidth;
    }
}

void TextBlock::Align(Layout& target, const Rect& box) const {
    const Vector2 factors = AlignmentFactors(style.align);
    const Vector2 size = SizeOf(target.lines);
    // The lower left corner of the block; a factor of 0 puts it at the box's minimum, 1 at its
    // maximum.
    const Vector2 corner = box.Min() + (box.Size() - size) * factors;
    target.bounds = Rect::FromMinMax(corner, corner + size);
    for (Line& line : target.lines) {
        // Each line is placed by its own width: one 60 wide in a box of 100 starts 20 in at a
        // factor of 0.5.
        line.rect.x = box.x + (box.width - line.rect.width) * factors.x;
        // Moves the top of the stack from 0 to the top of the block. It adds to the old value, so
        // it may run only once for a layout.
        line.rect.y += corner.y + size.y;
        line.baseline += corner.y + size.y;
    }
}

void TextBlock::PlaceLine(const Line& line, float fontSize, std::vector<PlacedGlyph>& placed) const {
    // The list gathers all lines, so reversing and placing must start where this one begins.
    const auto lineStart = std::ssize(placed);
    for (const Glyph& glyph : GlyphsOf(Shaped(), line)) {
        placed.push_back({&glyph});
    }
    if (line.endsInEllipsis) {
        for (const Glyph& glyph : Ellipsis().glyphs) {
            placed.push_back({&glyph});
        }
    }

    const auto isRightToLeft = [](const PlacedGlyph& entry) { return entry.glyph->rightToLeft; };
    for (auto run = placed.begin() + lineStart; run != placed.end();) {
        run = std::find_if(run, placed.end(), isRightToLeft);
        const auto runEnd = std::find_if_not(run, placed.end(), isRightToLeft);
        // Glyphs come in reading order, so each right-to-left stretch is turned round for drawing:
        // a, 1, 2, 3, b with the digits marked becomes a, 3, 2, 1, b. This has to wait until the
        // lines are broken.
        std::reverse(run, runEnd);
        run = runEnd;
    }

    float x = line.rect.x;
    for (PlacedGlyph& entry : std::span(placed).subspan(lineStart)) {
        entry.pen = {x, line.baseline};
        x += entry.glyph->advance * fontSize;
    }
}

void TextBlock::AppendGeometry(Geometry& geometry, const Rect& box, const Color& color) const {
    const Layout& arranged = Arrange(box);
    std::vector<PlacedGlyph> placed;
    for (const Line& line : arranged.lines) {
        PlaceLine(line, arranged.fontSize, placed);
    }

    // A whole layer at a time, so that no letter's outline covers its neighbour.
    const float outlineWidth = style.fontSize > 0 ? style.outlineWidth * arranged.fontSize / style.fontSize : 0;
    // The shadow is as wide as the outlined letter, and both fade with the label: alphas of 0.5
    // and 0.5 give 0.25.
    const auto addBacking = [&](Vector2 offset, const Color& backing) {
        for (const auto& [glyph, pen] : placed) {
            if (IsOutlineGlyph(*glyph)) {
                AddLetter(geometry, *glyph, pen + offset, arranged.fontSize, outlineWidth,
                          backing.WithAlpha(backing.a * color.a));
            }
        }
    };
    if (style.shadowColor.a > 0) {
        addBacking(style.shadowOffset, style.shadowColor);
    }
    if (outlineWidth > 0) {
        addBacking({}, style.outlineColor);
    }

    for (const auto& [glyph, pen] : placed) {
        if (glyph->sprite != nullptr) {
            AddInlineSprite(geometry, *glyph, pen, arranged.fontSize, Shaped().capHeight, color.a);
        } else if (IsOutlineGlyph(*glyph)) {
            // A colour from a tag replaces the label's colour but still takes its alpha.
            const Color own = glyph->color ? glyph->color->WithAlpha(glyph->color->a * color.a) : color;
            AddLetter(geometry, *glyph, pen, arranged.fontSize, 0, own);
        } else if (glyph->face != nullptr) {
            AddLetter(geometry, *glyph, pen, arranged.fontSize, 0, Color::White().WithAlpha(color.a));
        }
    }
}

Rect TextBlock::CaretRect(const Rect& box, int index) const {
    const Layout& arranged = Arrange(box);
    const std::vector<Glyph>& glyphs = Shaped().glyphs;
    const auto characterAt = [&](int glyph) {
        return glyph < std::ssize(glyphs) ? glyphs[glyph].character : CharacterCount();
    };
    const auto holdsIndex = [&](const Line& line) { return index < characterAt(line.end); };
    // An index at the start of a wrapped line belongs to that line, not to the end of the one
    // before. The search leaves out the last line, which serves as the answer when no other holds
    // the index.
    const Line& line = *std::find_if(arranged.lines.begin(), arranged.lines.end() - 1, holdsIndex);

    float x = line.rect.x;
    for (int i = line.first; i < line.end && glyphs[i].character < index; ++i) {
        // A ligature is shared out among its characters.
        const int characters = std::max(characterAt(i + 1) - glyphs[i].character, 1);
        // With three characters in one glyph, the caret before the second stands a third of the
        // way in. Where glyphs share a character, the minimum of 1 above prevents a division by
        // zero.
        const float share = static_cast<float>(std::min(index - glyphs[i].character, characters)) / characters;
        x += glyphs[i].advance * arranged.fontSize * share;
    }
    return {x, line.rect.y, 0, line.rect.height};
}

int TextBlock::IndexAt(const Rect& box, Vector2 point) const {
    int nearest = 0;
    std::pair nearestDistance(kUnlimited, kUnlimited);
    // Runs up to CharacterCount() itself, the place behind the last character. Arrange keeps the
    // layout for the box, so the repeated calls do not lay it out again.
    for (int index = 0; index <= CharacterCount(); ++index) {
        const Vector2 away = glm::abs(CaretRect(box, index).Center() - point);
        // The line counts first, then the place in it.
        if (const std::pair distance(away.y, away.x); distance < nearestDistance) {
            nearest = index;
            nearestDistance = distance;
        }
    }
    return nearest;
}

}  // namespace grix::engine
