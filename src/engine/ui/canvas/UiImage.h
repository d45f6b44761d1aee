#pragma once

#include "engine/render/images/Sprite.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/layout/Layout.h"

namespace grix::engine {

/// How an image shows only a share of itself. It grows from the left, from the bottom or clockwise from the top. Shrink
/// is Horizontal for a sliced bar: it is drawn shorter instead of being cut, and so keeps its round end.
GRIX_ENUM(FillMethod, None, Horizontal, Vertical, Radial, Shrink);

/// A sprite in the UI, or without one a plain rectangle (or nothing, with `hideWithoutSprite`). A sprite with a border
/// is sliced. In a template: <Image>.
class UiImage : public Graphic, public ILayoutContent {
public:
    void Describe(Archive& archive) override;

    const Sprite* GetSprite() const { return sprite; }
    void SetSprite(const Sprite* newSprite);
    void SetPreserveAspect(bool preserve);
    void SetFill(FillMethod method, bool reversed = false);
    FillMethod Fill() const { return fill; }
    /// Whether the fill grows from the other end: the right, the top or anticlockwise.
    bool FillReversed() const { return fillReversed; }
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float amount);

    /// Gives the rectangle the sprite's own size.
    void SetNativeSize();

    float PreferredLength(Axis axis) const override;
    bool TakesNoRoom() const override;

    bool PreservesAspect() const { return preserveAspect; }
    /// Whether its sprite has a border, and so stretches as a panel does.
    bool IsSliced() const;
    /// The part of a rectangle of its node's space that it draws on.
    Rect DrawnRect(Rect rect) const;

protected:
    void BuildGeometry(Geometry& target, const Rect& rect) override;

private:
    void CutToFill(Geometry& target, const Rect& rect) const;

    const Sprite* sprite = nullptr;
    bool preserveAspect = false;
    /// Units of the canvas for each pixel of a sliced sprite's border.
    float borderScale = 1;
    FillMethod fill = FillMethod::None;
    bool fillReversed = false;
    float fillAmount = 1;
    /// Without a sprite, draw nothing and take no room in a layout group, instead of a plain rectangle: for an icon
    /// that a template may leave empty.
    bool hideWithoutSprite = false;
};

/// Part of a texture in the UI, such as what a camera has drawn. Without a texture it draws nothing.
class RawImage : public Graphic {
public:
    void Describe(Archive& archive) override;

    const std::shared_ptr<Texture>& GetTexture() const { return texture; }
    void SetTexture(std::shared_ptr<Texture> newTexture);
    const Rect& UvRect() const { return uvRect; }
    void SetUvRect(const Rect& rect);

protected:
    void BuildGeometry(Geometry& target, const Rect& rect) override;

private:
    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};
};

}  // namespace grix::engine

namespace grix {
using engine::RawImage;
using engine::UiImage;
}  // namespace grix
