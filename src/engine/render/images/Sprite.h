#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/render/Geometry.h"
#include "engine/render/images/Texture.h"

namespace grix::engine {

/// A picture for a UI image or a sprite renderer. Small ones share the atlas. A path names one of these:
///
/// - "emoji:🦊", a colour glyph of 100 by 100 pixels;
/// - "builtin:white", "builtin:circle" or "builtin:glow", a soft white dot;
/// - a PNG or JPEG file;
/// - an SVG file, whose units are pixels. Its root element may carry `data-border="left top right bottom"`,
///   `data-pivot="0.5 0"`, and `data-density`: how many times finer than its size it is drawn, 2 unless given;
/// - a data asset that takes part of another sprite or gives it a border:
///   `{"$type": "Sprite", "image": "ui/sheet.png", "rect": "0 0 64 64", "border": "12"}`.
class Sprite : public DataAsset {
public:
    Sprite() = default;
    /// Shows a whole texture, without the atlas. Its maker keeps the sprite for as long as it is shown.
    explicit Sprite(std::shared_ptr<Texture> texture);

    /// These throw for a damaged document and for an emoji that the installed font lacks. Pixels are decoded later.
    static std::unique_ptr<Sprite> FromImageFile(const AssetFile& file);
    static std::unique_ptr<Sprite> FromSvgFile(const AssetFile& file);
    static std::unique_ptr<Sprite> FromEmoji(const std::string& emoji);

    void Describe(Archive& archive) override;
    void OnLoaded() override;
    std::vector<Object*> Parts() override;
    void ReleaseMemory() override;

    /// In pixels.
    Vector2 Size() const;
    /// Width over height.
    float Aspect() const;
    /// The rim that keeps its size when the sprite is sliced, in pixels.
    const Insets& Border() const { return border; }
    /// From (0, 0) at the bottom-left to (1, 1).
    const Vector2& Pivot() const { return pivot; }
    /// How many of its pixels make one unit of the world.
    float PixelsPerUnit() const { return pixelsPerUnit; }

    const TextureRegion& Region() const;

    /// The whole picture as a texture of its own, for a material.
    std::shared_ptr<Texture> GetTexture() const;

private:
    static std::unique_ptr<Sprite> FromDecoder(const std::string& name, std::string_view content,
                                               std::function<Image()> decoder);

    const Sprite* image = nullptr;
    std::optional<Rect> rect;
    Insets border;
    Vector2 pivot{0.5f};
    float pixelsPerUnit = 100;

    std::shared_ptr<Texture> texture;
    /// Empty for a sprite that stays out of the atlas.
    std::string atlasKey;
    std::optional<Vector2> nominalSize;
    mutable TextureRegion region;
};

}  // namespace grix::engine
