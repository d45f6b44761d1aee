#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Assets.h"

namespace grix::engine {

class FontFace;

/// A typeface with its bold cut. What it lacks comes from the installed Noto fonts, colour emoji included. A path names
/// a TTF or OTF file, an installed font ("font:LeagueSpartan-Black"), or a data asset that pairs two of these:
///
///     {"$type": "Font", "regular": "font:LeagueSpartan-Light", "bold": "fonts/Heavy.otf", "fallbacks": []}
class Font : public DataAsset {
public:
    /// League Spartan.
    static const Font& Default();

    /// Throws when the file is no font.
    static std::unique_ptr<Font> FromFile(const AssetFile& file);
    /// Where it is not installed, the fallbacks stand in.
    static std::unique_ptr<Font> FromInstalled(const std::string& name);

    void Describe(Archive& archive) override;

    /// The first face that has the character. Null only on a machine without any font.
    const FontFace* FaceFor(char32_t character, bool wantsBold) const;
    /// Draws the glyph that the character would show with ahead of its first use (`FontFace::PrepareGlyph`); false
    /// when it was drawn already.
    bool PrepareGlyph(char32_t character, bool wantsBold) const;

private:
    std::shared_ptr<FontFace> face;
    const Font* regular = nullptr;
    const Font* bold = nullptr;
    std::vector<const Font*> fallbacks;
};

}  // namespace grix::engine
