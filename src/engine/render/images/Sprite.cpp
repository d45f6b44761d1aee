/*
 * Makes sprites from image files, SVG documents, emoji or a rectangle of another sprite's image,
 * and finds where each lies in a texture. The From functions parse and check what they can, then
 * hand the Texture a decoder that produces the pixels. A sprite either owns a texture or borrows
 * one through `image`, which OnLoaded enforces. Region looks up the place once, through
 * TextureAtlas or the borrowed sprite, and keeps it.
 */
#include "engine/render/images/Sprite.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "base/Numbers.h"
#include "base/Rounding.h"
#include "base/Strings.h"
#include "base/Utf8.h"
#include "engine/render/images/TextureAtlas.h"
#include "engine/render/text/FontFace.h"

namespace grix::engine {
namespace {

constexpr float kEmojiPixels = 100;
constexpr float kUsualSvgDensity = 2;
constexpr float kMaxSvgPixels = 2048;

Vector2 SvgSize(const pugi::xml_node& root) {
    const auto length = [&](const char* name) {
        return TryParse<float>(RemoveSuffix(root.attribute(name).value(), "px"));
    };
    // Both lengths must parse, or the viewBox decides: "0 0 24 24" gives 24 by 24. With neither,
    // the size is zero, which FromSvgFile refuses.
    if (length("width") && length("height")) {
        return {*length("width"), *length("height")};
    }
    const std::vector<std::string> box = SplitAny(root.attribute("viewBox").value(), " ,", SplitOptions::RemoveEmpty);
    return box.size() == 4 ? Vector2(Parse<float>(box[2]), Parse<float>(box[3])) : Vector2();
}

/// The `data-` attributes of the root element, as the fields of a record.
FieldValue SvgSettings(const pugi::xml_node& root, const std::string& path) {
    FieldValue settings = FieldValue::Record({}, path);
    for (const pugi::xml_attribute& attribute : root.attributes()) {
        if (std::string_view(attribute.name()).starts_with("data-")) {
            // An attribute data-density="3" becomes the field "density" with the text "3".
            settings.Set(FieldValue::Text(RemovePrefix(attribute.name(), "data-"), attribute.value()));
        }
    }
    return settings;
}

}  // namespace

Sprite::Sprite(std::shared_ptr<Texture> texture) : texture(std::move(texture)) {}

std::unique_ptr<Sprite> Sprite::FromDecoder(const std::string& name, std::string_view content,
                                            std::function<Image()> decoder) {
    // An error from the decoder itself would not say which picture failed, so the name is put in
    // front.
    const auto namingFailures = [name, decoder = std::move(decoder)] {
        try {
            return decoder();
        } catch (const std::exception& error) {
            throw AssetError(fmt::format("{}: {}", name, error.what()));
        }
    };
    auto sprite = std::make_unique<Sprite>(std::make_shared<Texture>(namingFailures));
    sprite->texture->SetName(name);
    // The hash gives changed content under the same name a key of its own. Emoji pass no content,
    // so their name alone decides.
    sprite->atlasKey = fmt::format("{}:{}", name, std::hash<std::string_view>()(content));
    return sprite;
}

std::unique_ptr<Sprite> Sprite::FromImageFile(const AssetFile& file) {
    return FromDecoder(file.path, *file.bytes, [bytes = file.bytes] { return Image::Decode(*bytes); });
}

std::unique_ptr<Sprite> Sprite::FromSvgFile(const AssetFile& file) {
    pugi::xml_document document;
    if (const pugi::xml_parse_result parsed = document.load_buffer(file.bytes->data(), file.bytes->size()); !parsed) {
        throw std::runtime_error(fmt::format("not an SVG document: {}", parsed.description()));
    }
    const Vector2 size = SvgSize(document.child("svg"));
    if (size.x <= 0 || size.y <= 0) {
        throw std::runtime_error("an SVG document needs a width and a height, or a viewBox");
    }

    FieldValue settings = SvgSettings(document.child("svg"), file.path);
    FieldReader reader(settings);
    float density = kUsualSvgDensity;
    GRIX_FIELDS(reader, density);
    // Density is lowered until the longer side fits: 100x50 at density 2 is drawn at 200x100, but
    // 3000x1500 at 2048x1024. The lower limit keeps a very thin side at one pixel.
    const Vector2 pixels = glm::max(size * std::min(density, kMaxSvgPixels / std::max(size.x, size.y)), 1.0f);

    // Capturing the shared bytes keeps the document alive for as long as the decoder may need it.
    auto sprite = FromDecoder(file.path, *file.bytes, [bytes = file.bytes, pixels] {
        return Image::RenderSvg(*bytes, RoundToInt(pixels.x), RoundToInt(pixels.y));
    });
    // Size() keeps answering in the document's units, whatever density it is rasterised at.
    sprite->nominalSize = size;
    sprite->Describe(reader);
    return sprite;
}

std::unique_ptr<Sprite> Sprite::FromEmoji(const std::string& emoji) {
    const FontFace* font = FontFace::Emoji();
    std::uint32_t glyph = 0;
    if (font != nullptr) {
        const std::u32string characters = Utf8::Decode(emoji);
        const auto glyphs = font->Shape(characters, 0, static_cast<int>(characters.size()), false);
        // An emoji of several characters must shape into a single glyph; id 0 is a font's sign for
        // a missing one.
        if (glyphs.size() != 1 || glyphs.front().id == 0) {
            throw std::runtime_error("the emoji font has no such picture");
        }
        glyph = glyphs.front().id;
    }

    auto sprite = FromDecoder("emoji:" + emoji, {}, [font, glyph] {
        // A missing font is reported by the decoder rather than by FromEmoji, so the sprite itself
        // can still be made.
        if (font == nullptr) {
            throw std::runtime_error("the emoji font is not installed");
        }
        return font->ColorImage(glyph);
    });
    sprite->nominalSize = Vector2(kEmojiPixels);
    return sprite;
}

void Sprite::Describe(Archive& archive) {
    GRIX_FIELDS(archive, image, rect, border, pivot, pixelsPerUnit);
    // Size() and Region() rely on a rectangle that is not empty.
    if (pixelsPerUnit <= 0 || (rect && rect->IsEmpty())) {
        archive.Fail("a sprite's rect and pixelsPerUnit must be above zero");
    }
}

void Sprite::OnLoaded() {
    // The borrowed sprite must own its texture, so borrowing goes one level deep. `image` is
    // cleared before throwing so that the other methods do not follow it.
    if (texture == nullptr && (image == nullptr || image->texture == nullptr)) {
        image = nullptr;
        throw AssetError(fmt::format("{}: a sprite's image must be an image file or an emoji", Path()));
    }
}

std::vector<Object*> Sprite::Parts() {
    return texture != nullptr ? std::vector<Object*>{texture.get()} : std::vector<Object*>{};
}

void Sprite::ReleaseMemory() {
    if (texture != nullptr) {
        texture->ReleaseMemory();
        // Dropped with the texture's memory, so that the next Region() looks the place up afresh.
        region = {};
    }
}

std::shared_ptr<Texture> Sprite::GetTexture() const {
    return texture == nullptr && image != nullptr ? image->texture : texture;
}

Vector2 Sprite::Size() const {
    if (nominalSize) {
        return *nominalSize;
    }
    if (texture != nullptr) {
        return texture->Size();
    }
    // A borrowing sprite is as large as its rect, or as the whole image without one; with no image
    // at all it counts as 1 by 1.
    return rect ? rect->Size() : image != nullptr ? image->Size() : Vector2(1);
}

float Sprite::Aspect() const {
    const Vector2 size = Size();
    return size.y > 0 ? size.x / size.y : 1;
}

const TextureRegion& Sprite::Region() const {
    if (region.texture != nullptr) {
        return region;
    }

    if (texture != nullptr) {
        // A sprite built straight from a texture has no key and uses that texture as it is,
        // outside the atlas.
        region = atlasKey.empty() ? TextureRegion{texture}
                                  : TextureAtlas::FindOrAdd(atlasKey, [this] { return texture->ReadPixels(); });
    } else if (image != nullptr) {
        region = image->Region();
        if (rect) {
            // Converts the rect from the image's units to its share of the texture. For an image
            // 200 wide that spans 0.5 in u, one unit is 0.0025, so a rect from x 20 to 60 covers
            // 0.05 to 0.15 past the region's left edge.
            const Vector2 uvPerPixel = region.uv.Size() / image->Size();
            region.uv = Rect::FromMinMax(region.uv.Min() + rect->Min() * uvPerPixel,
                                         region.uv.Min() + rect->Max() * uvPerPixel);
        }
    }
    return region;
}

}  // namespace grix::engine
