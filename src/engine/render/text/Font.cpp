/*
 * Chooses the face that draws a character. A Font tries its own cuts first, then the fallbacks it
 * names, and last the installed fonts, whose search results are remembered by character for all
 * Fonts together. A Font may exist without a face, when its installed font is absent or when it
 * only pairs others, and the lookup then passes over it.
 */
#include "engine/render/text/Font.h"

#include <unordered_map>

#include "engine/render/text/FontFace.h"

namespace grix::engine {
namespace {

/// Tried first, in this order; then every other installed Noto Sans, of which there is one for each script.
constexpr const char* kPreferredFallbacks[] = {"NotoSans-Regular", "NotoColorEmoji", "NotoSansSymbols2-Regular",
                                               "NotoSansSymbols-Regular", "NotoSansMath-Regular"};
constexpr const char* kLastFallback = "DejaVuSans";

const FontFace* InstalledFaceWith(const std::string& name, char32_t character) {
    // The plain pointer stays valid because FindInstalled keeps the faces it has opened in a
    // static map.
    const FontFace* face = FontFace::FindInstalled(name).get();
    return face != nullptr && face->Has(character) ? face : nullptr;
}

const FontFace* SearchInstalledFaces(char32_t character) {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list(std::begin(kPreferredFallbacks), std::end(kPreferredFallbacks));
        // Preferred names can come up again here, which only repeats a lookup in the later, slower
        // part of the search.
        for (const std::string& name : FontFace::InstalledNames()) {
            if (name.starts_with("NotoSans") && name.ends_with("-Regular")) {
                list.push_back(name);
            }
        }
        list.emplace_back(kLastFallback);
        return list;
    }();

    for (const std::string& name : names) {
        if (const FontFace* face = InstalledFaceWith(name, character)) {
            return face;
        }
    }
    return nullptr;
}

const FontFace* FallbackFor(char32_t character, bool wantsBold) {
    // The bold face is tried outside the cache, which is keyed by character alone; storing it
    // there would hand bold faces to regular text.
    if (const FontFace* face = wantsBold ? InstalledFaceWith("NotoSans-Bold", character) : nullptr) {
        return face;
    }

    static std::unordered_map<char32_t, const FontFace*> found;
    const auto [entry, isNew] = found.try_emplace(character);
    // A failed search is remembered as null too, so a character that no font has costs the long
    // walk only once.
    if (isNew) {
        entry->second = SearchInstalledFaces(character);
    }
    return entry->second;
}

}  // namespace

const Font& Font::Default() {
    // Made before the font that points to it, and therefore destroyed after it.
    static const std::unique_ptr<Font> boldCut = FromInstalled("LeagueSpartan-Bold");
    static const std::unique_ptr<Font> font = [] {
        std::unique_ptr<Font> made = FromInstalled("LeagueSpartan-Medium");
        made->bold = boldCut.get();
        return made;
    }();
    return *font;
}

std::unique_ptr<Font> Font::FromFile(const AssetFile& file) {
    auto font = std::make_unique<Font>();
    font->face = FontFace::FromBytes(*file.bytes);
    return font;
}

std::unique_ptr<Font> Font::FromInstalled(const std::string& name) {
    auto font = std::make_unique<Font>();
    font->face = FontFace::FindInstalled(name);
    return font;
}

void Font::Describe(Archive& archive) {
    GRIX_FIELDS(archive, regular, bold, fallbacks);
}

const FontFace* Font::FaceFor(char32_t character, bool wantsBold) const {
    const auto faceOf = [character](const Font* font) -> const FontFace* {
        return font != nullptr && font->face != nullptr && font->face->Has(character) ? font->face.get() : nullptr;
    };
    // Bold text falls back to the regular cut before any other typeface: a character that only the
    // regular cut has is shown in that, not in bold from elsewhere.
    for (const Font* cut : {wantsBold ? bold : nullptr, regular, this}) {
        if (const FontFace* found = faceOf(cut)) {
            return found;
        }
    }
    for (const Font* fallback : fallbacks) {
        if (const FontFace* found = faceOf(fallback)) {
            return found;
        }
    }

    // A face without the character draws its box for a missing one.
    const FontFace* installed = FallbackFor(character, wantsBold);
    // A question mark is merely a character that nearly any text font has; the face found this way
    // serves for its missing-glyph box.
    return installed != nullptr ? installed : FallbackFor(U'?', false);
}

bool Font::PrepareGlyph(char32_t character, bool wantsBold) const {
    const FontFace* face = FaceFor(character, wantsBold);
    // Also false when the chosen face lacks the character, as it does when it was picked for its
    // box.
    return face != nullptr && face->PrepareGlyph(character);
}

}  // namespace grix::engine
