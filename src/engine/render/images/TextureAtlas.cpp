/*
 * Packs small pictures into square pages and answers with the page and the part of it that the
 * picture takes. Place adds a rim and offers the slot to the pages in turn; a page finds it a spot
 * on a shelf and holds its pixels in memory. GL is first touched when the page is bound: waiting
 * pixels are uploaded then and dropped, so adding a picture needs no context.
 */
#include "engine/render/images/TextureAtlas.h"

#include <optional>
#include <unordered_map>
#include <vector>

#include <GLES3/gl3.h>

#include "engine/render/images/Texture.h"

namespace grix::engine::TextureAtlas {
namespace {

constexpr int kPageSide = 4096;
constexpr int kMipLevels = 4;
/// One pixel of the smallest mip level. Slots lie on this grid, so no level mixes two pictures.
constexpr int kCell = 1 << (kMipLevels - 1);

// With cells of 8 pixels, 17 becomes (17 + 7) / 8 * 8 = 24, while 16 stays 16.
int RoundUpToCell(int pixels) {
    return (pixels + kCell - 1) / kCell * kCell;
}

/// One texture of the atlas, filled in shelves from the bottom up.
class Page : public Texture {
public:
    Page() : Texture(kPageSide, kPageSide) {}

    /// Takes the slot's pixels and answers where they went, unless the page is too full.
    std::optional<glm::ivec2> TryAdd(Image& slot, int levels) {
        Shelf* shelf = FindShelf(slot.Width(), slot.Height());
        // The slot is still whole here, since it is moved from on success only; Place can offer it
        // to the next page.
        if (shelf == nullptr) {
            return std::nullopt;
        }

        const glm::ivec2 corner(shelf->usedWidth, shelf->y);
        shelf->usedWidth += slot.Width();
        pending.push_back({corner, std::move(slot), levels});
        return corner;
    }

    void Bind() const override {
        const bool isNew = !handle.Exists();
        glBindTexture(GL_TEXTURE_2D, handle.Name());
        if (isNew) {
            glTexStorage2D(GL_TEXTURE_2D, kMipLevels, GL_RGBA8, kPageSide, kPageSide);
            ApplySampling(true);
            // Blending two levels costs the software renderer a seventh of its frame, and only softens the picture.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        }

        for (Upload& upload : pending) {
            for (int level = 0; level < upload.levels; ++level) {
                if (level > 0) {
                    upload.image = upload.image.Halved();
                }
                // Corners are multiples of 8, so the shifts lose nothing: x = 24 becomes 12, 6 and
                // 3 on the smaller levels.
                glTexSubImage2D(GL_TEXTURE_2D, level, upload.corner.x >> level, upload.corner.y >> level,
                                upload.image.Width(), upload.image.Height(), GL_RGBA, GL_UNSIGNED_BYTE,
                                upload.image.Pixels().data());
            }
        }
        pending.clear();
    }

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int usedWidth = 0;
    };

    struct Upload {
        glm::ivec2 corner;
        Image image;
        int levels = 1;
    };

    Shelf* FindShelf(int slotWidth, int slotHeight) {
        for (Shelf& shelf : shelves) {
            // A slot must fill at least two thirds of the shelf's height, which limits the waste
            // above it. A shelf 24 high takes heights from 16 to 24; a slot of 8 opens a shelf of
            // its own.
            const bool suitsHeight = slotHeight <= shelf.height && slotHeight * 3 >= shelf.height * 2;
            if (suitsHeight && shelf.usedWidth + slotWidth <= kPageSide) {
                return &shelf;
            }
        }

        // Shelves are stacked without gaps and never grow, so the last one tells where the free
        // space begins.
        const int top = shelves.empty() ? 0 : shelves.back().y + shelves.back().height;
        if (top + slotHeight > kPageSide) {
            return nullptr;
        }
        shelves.push_back({top, slotHeight});
        return &shelves.back();
    }

    std::vector<Shelf> shelves;
    mutable std::vector<Upload> pending;
};

/// `margin` pixels around the picture repeat its edge, so that filtering never reaches a neighbour.
TextureRegion Place(const Image& picture, int margin, int levels) {
    static std::vector<std::shared_ptr<Page>> pages;

    Image slot = picture.Crop(-margin, -margin, RoundUpToCell(picture.Width() + 2 * margin),
                              RoundUpToCell(picture.Height() + 2 * margin));
    for (size_t index = 0;; ++index) {
        if (index == pages.size()) {
            pages.push_back(std::make_shared<Page>());
        }
        if (const auto corner = pages[index]->TryAdd(slot, levels)) {
            // The region leaves out the rim. A picture of 64 by 64 in the first slot, with a
            // margin of 8, covers pixels 8 to 72 of 4096.
            const Vector2 min(*corner + margin);
            const Vector2 max = min + Vector2(picture.Width(), picture.Height());
            return {pages[index], Rect::FromMinMax(min / float{kPageSide}, max / float{kPageSide})};
        }
    }
}

}  // namespace

TextureRegion Add(Image picture) {
    if (picture.Width() > kMaxPictureSide || picture.Height() > kMaxPictureSide) {
        // This one goes with straight alpha, because Texture::Bind premultiplies it; a page
        // uploads its pixels as they are, so the others are premultiplied below.
        return {std::make_shared<Texture>(std::move(picture))};
    }
    picture.Premultiply();
    return Place(picture, kCell, kMipLevels);
}

TextureRegion FindOrAdd(const std::string& key, const std::function<Image()>& draw) {
    static std::unordered_map<std::string, TextureRegion> regions;
    if (const auto known = regions.find(key); known != regions.end()) {
        return known->second;
    }

    TextureRegion region = Add(draw());
    // A picture too large for a page is not remembered, as the map would hold its texture for the
    // whole run. It is drawn again on the next call with the same key.
    if (dynamic_cast<const Page*>(region.texture.get()) != nullptr) {
        regions.emplace(key, region);
    }
    return region;
}

TextureRegion AddDistanceField(const Image& field) {
    // One level needs no more than one pixel of rim, whereas four levels need 8, which shrink to
    // one pixel on the smallest.
    return Place(field, 1, 1);
}

const TextureRegion& White() {
    static const TextureRegion white = Place(Image(1, 1, Color32{}), kCell, kMipLevels);
    return white;
}

}  // namespace grix::engine::TextureAtlas
