/*
 * Opens fonts and turns text into placed glyphs and glyph pictures. HarfBuzz shapes a run into
 * glyph ids with offsets in ems, and FreeType draws each id on first request, as a distance field
 * or, for colour fonts, as a picture, which goes into the texture atlas. Opened fonts, the list of
 * font files and the drawn pictures are cached and take no lock, so two threads must not use them
 * at once. Each FreeType face has a single glyph slot that the next load overwrites, so a drawing
 * method copies its pixels out before it returns.
 */
#include "engine/render/text/FontFace.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>

#include <freetype/freetype.h>
#include <freetype/ftmodapi.h>
#include <hb.h>

#include "engine/render/images/TextureAtlas.h"
#include "engine/scene/EngineLog.h"

namespace grix::engine {
namespace {

constexpr int kFieldPixelsPerEm = 64;
/// How far, in pixels, a distance field reaches from the edge. It limits the width of outlines.
constexpr FT_Int kFieldSpread = 12;

constexpr float kBoldWeight = 700;

constexpr float kEmojiSide = 1.1f;
constexpr float kEmojiAdvance = 1.2f;

// Each opened font holds a share of the library, so it is closed only after the last face is gone,
// even while static objects are being destroyed at exit.
std::shared_ptr<FT_LibraryRec_> SharedFreeType() {
    static const std::shared_ptr<FT_LibraryRec_> library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) {
            throw std::runtime_error("Cannot start FreeType");
        }
        // This is the module that makes fields from finished bitmaps, the path DrawDistanceField
        // takes.
        FT_Property_Set(made, "bsdf", "spread", &kFieldSpread);
        return std::shared_ptr<FT_LibraryRec_>(made, FT_Done_FreeType);
    }();
    return library;
}

const std::map<std::string, std::filesystem::path>& InstalledFontFiles() {
    static const auto files = [] {
        std::vector<std::filesystem::path> folders = {"/usr/share/fonts", "/usr/local/share/fonts"};
        if (const char* home = std::getenv("HOME")) {
            folders.push_back(std::filesystem::path(home) / ".local/share/fonts");
        }

        std::map<std::string, std::filesystem::path> found;
        for (const auto& folder : folders) {
            std::error_code error;
            // With an error code, a folder that is missing or cannot be read ends the loop instead
            // of throwing.
            for (std::filesystem::recursive_directory_iterator entry(folder, error), end; entry != end;
                 entry.increment(error)) {
                const auto extension = entry->path().extension();
                if (extension == ".ttf" || extension == ".otf" || extension == ".ttc") {
                    // The key is the file name without its extension. emplace keeps the first file
                    // of a name, so the system folders win over the home folder.
                    found.emplace(entry->path().stem().string(), entry->path());
                }
            }
        }
        return found;
    }();
    return files;
}

const unsigned char* BitmapRow(const FT_Bitmap& bitmap, int yFromBottom) {
    // FreeType stores the top row first while Image counts from the bottom: of 10 rows, row 0 here
    // is the bitmap's row 9. The pitch is used because rows can be padded beyond their width.
    return bitmap.buffer + static_cast<ptrdiff_t>(bitmap.rows - 1 - yFromBottom) * bitmap.pitch;
}

}  // namespace

// A field's values from 0 to 1 span the spread on both sides of the edge, 24 pixels in all. One
// texel is thus 1 / 24 of the range, and an em of 64 pixels is about 2.67 of it.
const float FontFace::kDistancePerTexel = 1 / (2.0f * kFieldSpread);
const float FontFace::kDistancePerEm = kFieldPixelsPerEm / (2.0f * kFieldSpread);

/// The font as HarfBuzz and FreeType see it. Both read the same bytes.
struct FontFace::Libraries {
    // Takes over the caller's reference to the bytes and throws when they are empty or no font. An
    // unreadable file arrives here as an empty blob.
    explicit Libraries(hb_blob_t* bytes) : blob(bytes, hb_blob_destroy) {
        unsigned length = 0;
        const auto* data = reinterpret_cast<const FT_Byte*>(hb_blob_get_data(blob.get(), &length));
        FT_Face opened = nullptr;
        if (length == 0 || FT_New_Memory_Face(freeType.get(), data, length, 0, &opened) != 0) {
            throw std::runtime_error("Unreadable font");
        }
        face.reset(opened);
        // Colour bitmaps come only in the sizes stored in the font, so the last one is selected;
        // outlines can be set to any size.
        if (FT_HAS_COLOR(opened) && opened->num_fixed_sizes > 0) {
            FT_Select_Size(opened, opened->num_fixed_sizes - 1);
        } else {
            FT_Set_Pixel_Sizes(opened, 0, kFieldPixelsPerEm);
        }

        hb_face_t* shapingFace = hb_face_create(blob.get(), 0);
        unitsPerEm = static_cast<float>(hb_face_get_upem(shapingFace));
        font.reset(hb_font_create(shapingFace));
        // The HarfBuzz font holds its own reference to the face, so this one can go.
        hb_face_destroy(shapingFace);
    }

    // The order of these members matters. They are destroyed from the bottom up, and the FreeType
    // face reads the blob in place and belongs to the library, so it must go before both.
    std::shared_ptr<FT_LibraryRec_> freeType = SharedFreeType();
    std::unique_ptr<hb_blob_t, decltype(&hb_blob_destroy)> blob;
    std::unique_ptr<FT_FaceRec_, decltype(&FT_Done_Face)> face{nullptr, FT_Done_Face};
    std::unique_ptr<hb_font_t, decltype(&hb_font_destroy)> font{nullptr, hb_font_destroy};
    float unitsPerEm = 1;
};

FontFace::FontFace(std::unique_ptr<Libraries> libraries) : libraries(std::move(libraries)) {}

FontFace::~FontFace() = default;

std::shared_ptr<FontFace> FontFace::FromBytes(std::string_view bytes) {
    // Copied, because both libraries go on reading the bytes after this call, when the caller's
    // may be gone.
    hb_blob_t* copy =
        hb_blob_create(bytes.data(), static_cast<unsigned>(bytes.size()), HB_MEMORY_MODE_DUPLICATE, nullptr, nullptr);
    return std::make_shared<FontFace>(std::make_unique<Libraries>(copy));
}

std::shared_ptr<FontFace> FontFace::FindInstalled(const std::string& name) {
    static std::map<std::string, std::shared_ptr<FontFace>> opened;

    // The entry exists as null before the file is opened. A font that is missing or fails to open
    // therefore stays null, and later calls do not try it again.
    const auto [entry, isNew] = opened.try_emplace(name);
    const auto file = InstalledFontFiles().find(name);
    if (isNew && file != InstalledFontFiles().end()) {
        EngineLog::Guarded(file->second.string(), [&face = entry->second, &file] {
            face =
                std::make_shared<FontFace>(std::make_unique<Libraries>(hb_blob_create_from_file(file->second.c_str())));
        });
    }
    return entry->second;
}

std::vector<std::string> FontFace::InstalledNames() {
    std::vector<std::string> names;
    for (const auto& [name, file] : InstalledFontFiles()) {
        names.push_back(name);
    }
    return names;
}

const FontFace* FontFace::Emoji() {
    static const std::shared_ptr<FontFace> emoji = FindInstalled("NotoColorEmoji");
    return emoji.get();
}

bool FontFace::Has(char32_t codePoint) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(libraries->font.get(), codePoint, &glyph) != 0;
}

bool FontFace::IsColor() const {
    return FT_HAS_COLOR(libraries->face) && libraries->face->num_fixed_sizes > 0;
}

bool FontFace::IsBold() const {
    return hb_style_get_value(libraries->font.get(), HB_STYLE_TAG_WEIGHT) >= kBoldWeight;
}

float FontFace::CapHeight() const {
    constexpr float kUsualCapHeight = 0.7f;

    // Measured, because the figure in a font's tables is often wrong.
    hb_codepoint_t glyph = 0;
    hb_glyph_extents_t extents{};
    // The top of a capital H above the baseline: 700 units in a font of 1000 to the em give 0.7.
    if (hb_font_get_nominal_glyph(libraries->font.get(), U'H', &glyph) == 0 ||
        hb_font_get_glyph_extents(libraries->font.get(), glyph, &extents) == 0) {
        return kUsualCapHeight;
    }
    return static_cast<float>(extents.y_bearing) / libraries->unitsPerEm;
}

std::vector<FontFace::ShapedGlyph> FontFace::Shape(std::u32string_view text, int first, int count,
                                                   bool rightToLeft) const {
    const std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> buffer(hb_buffer_create(), hb_buffer_destroy);
    // The whole text is passed along with the range, so letters at its ends take the forms their
    // neighbours outside call for, as in Arabic. Clusters then count from the start of the text,
    // not of the range.
    hb_buffer_add_utf32(buffer.get(), reinterpret_cast<const std::uint32_t*>(text.data()),
                        static_cast<int>(text.size()), first, count);
    // Joiners and other invisible characters still steer the shaping but leave no glyphs behind.
    hb_buffer_set_flags(buffer.get(), HB_BUFFER_FLAG_REMOVE_DEFAULT_IGNORABLES);
    hb_buffer_set_direction(buffer.get(), rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    // Fills in only what is still unset, such as the script; the direction must be set before this
    // to hold.
    hb_buffer_guess_segment_properties(buffer.get());
    hb_shape(libraries->font.get(), buffer.get(), nullptr, 0);
    if (rightToLeft) {
        // HarfBuzz returns such a run from left to right as seen; reversed, it is back in reading
        // order.
        hb_buffer_reverse(buffer.get());
    }

    unsigned length = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &length);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), nullptr);
    std::vector<ShapedGlyph> glyphs;
    for (unsigned i = 0; i < length; ++i) {
        // The HarfBuzz font keeps its default scale of one unit per font unit, so this division
        // gives ems: 600 of 1000 become 0.6.
        const float advance = static_cast<float>(positions[i].x_advance) / libraries->unitsPerEm;
        // After shaping, `codepoint` holds a glyph id and no longer a character. Colour glyphs
        // share one width, but those with no advance keep zero.
        glyphs.push_back({infos[i].codepoint, static_cast<int>(infos[i].cluster),
                          IsColor() && advance > 0 ? kEmojiAdvance : advance,
                          Vector2(positions[i].x_offset, positions[i].y_offset) / libraries->unitsPerEm});
    }
    return glyphs;
}

const FontFace::GlyphPicture& FontFace::Picture(std::uint32_t glyphId) const {
    const auto [entry, isNew] = pictures.try_emplace(glyphId);
    // Empty pictures are cached as well, so a space or a glyph that cannot be drawn is tried only
    // once.
    if (isNew) {
        entry->second = IsColor() ? DrawColorGlyph(glyphId) : DrawDistanceField(glyphId);
    }
    return entry->second;
}

bool FontFace::PrepareGlyph(char32_t codePoint) const {
    hb_codepoint_t glyphId = 0;
    // Only the character's plain glyph is prepared; one that shaping puts in its place is drawn
    // when it is first needed.
    if (hb_font_get_nominal_glyph(libraries->font.get(), codePoint, &glyphId) == 0 || pictures.contains(glyphId)) {
        return false;
    }
    Picture(glyphId);
    return true;
}

FontFace::GlyphPicture FontFace::DrawDistanceField(std::uint32_t glyphId) const {
    FT_Face face = libraries->face.get();
    // A reference into the face's glyph slot: the load below fills it with coverage and the second
    // render replaces that with the field. The checks rely on this order, and the size limit is
    // tested before the spread widens the bitmap on each side.
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    // Going by way of the coverage bitmap is many times faster than from the outline, and copes with overlaps.
    if (FT_Load_Glyph(face, glyphId, FT_LOAD_RENDER | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        bitmap.rows == 0 || std::max(bitmap.width, bitmap.rows) > TextureAtlas::kMaxPictureSide ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_SDF) != 0) {
        return {};
    }

    Image field(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows));
    Color32* pixel = field.Pixels().data();
    for (int y = 0; y < field.Height(); ++y) {
        const unsigned char* row = BitmapRow(bitmap, y);
        for (unsigned x = 0; x < bitmap.width; ++x) {
            (pixel++)->a = row[x];
        }
    }

    // bitmap_top is the height of the top edge above the baseline, so taking off the height gives
    // the bottom. A field 54 by 69 with left -8 and top 57 spans (-8, -12) to (46, 57), or about
    // (-0.13, -0.19) to (0.72, 0.89) in ems.
    const Vector2 min(face->glyph->bitmap_left, face->glyph->bitmap_top - field.Height());
    const Vector2 max = min + Vector2(field.Width(), field.Height());
    return {TextureAtlas::AddDistanceField(field),
            Rect::FromMinMax(min / float{kFieldPixelsPerEm}, max / float{kFieldPixelsPerEm})};
}

FontFace::GlyphPicture FontFace::DrawColorGlyph(std::uint32_t glyphId) const {
    constexpr float kMiddleOfCapitals = 0.35f;
    const Image picture = ColorImage(glyphId);
    if (picture.IsEmpty()) {
        return {};
    }
    // The side of 1.1 in an advance of 1.2 leaves 0.05 free left and right. Vertically it runs
    // from -0.2 to 0.9, centred on 0.35, half the usual height of capitals.
    return {TextureAtlas::Add(picture),
            {(kEmojiAdvance - kEmojiSide) / 2, kMiddleOfCapitals - kEmojiSide / 2, kEmojiSide, kEmojiSide}};
}

Image FontFace::ColorImage(std::uint32_t glyphId) const {
    FT_Face face = libraries->face.get();
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    // A glyph without a colour bitmap gives an empty image, which becomes an empty picture.
    if (FT_Load_Glyph(face, glyphId, FT_LOAD_COLOR) != 0 || bitmap.pixel_mode != FT_PIXEL_MODE_BGRA) {
        return {};
    }

    // The art is a square in the middle of a slightly wider bitmap. A clear rim keeps turned sprites smooth.
    constexpr int kRim = 2;
    const int side = static_cast<int>(std::min(bitmap.width, bitmap.rows));
    // A bitmap of 136 by 128 gives a side of 128 and skips 4 columns on the left; with the rim the
    // image is 132 square.
    const int left = (static_cast<int>(bitmap.width) - side) / 2;
    Image picture(side + 2 * kRim, side + 2 * kRim);
    for (int y = 0; y < side; ++y) {
        const unsigned char* source = BitmapRow(bitmap, y) + left * sizeof(Color32);
        Color32* target = &picture.Pixels()[(y + kRim) * picture.Width() + kRim];
        for (int x = 0; x < side; ++x, source += sizeof(Color32)) {
            // FreeType orders the bytes blue, green, red, alpha, so red and blue change places.
            // Stepping by sizeof(Color32) relies on its being four bytes, like the source pixel.
            target[x] = {source[2], source[1], source[0], source[3]};
        }
    }
    // FreeType's colours are already multiplied by their alpha; without this, soft edges would
    // turn dark when alpha is applied again.
    picture.Unpremultiply();
    return picture;
}

}  // namespace grix::engine
