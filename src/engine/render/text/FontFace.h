#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Geometry.h"
#include "engine/render/images/Image.h"

namespace grix::engine {

/// One font file: it shapes runs of text and draws their glyphs into the atlas. All measures are in ems.
///
/// Outline glyphs are kept as distance fields, so one copy is sharp at every size and can be thickened to an outline.
class FontFace {
public:
    /// How much a glyph's distance value falls over one em; the glyph's own edge is at one half.
    static const float kDistancePerEm;
    static const float kDistancePerTexel;

    struct ShapedGlyph {
        std::uint32_t id = 0;
        /// The index of the first code point that it stands for.
        int character = 0;
        float advance = 0;
        Vector2 offset;
    };

    struct GlyphPicture {
        /// Without a texture for a blank glyph.
        TextureRegion region;
        /// From the pen, on the baseline.
        Rect rect;
    };

    /// Throws when the bytes are not a font.
    static std::shared_ptr<FontFace> FromBytes(std::string_view bytes);

    /// An installed font by its file name without the extension, such as "NotoSans-Bold"; null when there is none.
    static std::shared_ptr<FontFace> FindInstalled(const std::string& name);
    static std::vector<std::string> InstalledNames();

    /// The installed colour emoji; null when there are none.
    static const FontFace* Emoji();

    struct Libraries;
    explicit FontFace(std::unique_ptr<Libraries> libraries);
    ~FontFace();

    bool Has(char32_t codePoint) const;
    bool IsColor() const;
    bool IsBold() const;
    float CapHeight() const;

    /// Shapes `count` code points from `first` on. The glyphs come in reading order, also for right-to-left text.
    std::vector<ShapedGlyph> Shape(std::u32string_view text, int first, int count, bool rightToLeft) const;

    const GlyphPicture& Picture(std::uint32_t glyphId) const;
    /// Draws the picture of a character's own glyph ahead of its first use, which costs a few milliseconds; false when
    /// it was drawn already or the face lacks the character.
    bool PrepareGlyph(char32_t codePoint) const;

    /// The square picture of a colour glyph; empty when it has none.
    Image ColorImage(std::uint32_t glyphId) const;

private:
    GlyphPicture DrawDistanceField(std::uint32_t glyphId) const;
    GlyphPicture DrawColorGlyph(std::uint32_t glyphId) const;

    std::unique_ptr<Libraries> libraries;
    mutable std::unordered_map<std::uint32_t, GlyphPicture> pictures;
};

}  // namespace grix::engine
