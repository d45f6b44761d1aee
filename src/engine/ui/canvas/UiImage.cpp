/*
 * Turns a sprite, a plain rectangle or a texture into triangles when Graphic::GetGeometry asks for
 * them. An image first narrows its rectangle in DrawnRect, then adds a quad or a sliced panel, and
 * last cuts away what the fill leaves out. The setters build nothing themselves, so several
 * changes before the next build cost one rebuild.
 */
#include "engine/ui/canvas/UiImage.h"

#include <cmath>
#include <numbers>

#include "engine/render/images/Texture.h"

namespace grix::engine {
namespace {

/// Keeps the sector that begins at the top and runs clockwise, or the other way when `turn` is -1.
void CutToSector(Geometry& geometry, Vector2 center, float share, float turn) {
    const float angle = 2 * std::numbers::pi_v<float> * share;
    const Vector2 endLine = Vector2(std::sin(angle), turn * std::cos(angle));
    const Vector2 up(0, turn);

    // A cut keeps a half plane, so a sector of more than half a turn takes two pieces.
    Geometry secondHalf = geometry;
    // Cut keeps what lies to the left of its direction, so with a turn of 1 this leaves the right
    // half. At a share of 0.25 the end line is (1, 0) and the upper right quarter remains; at 0.75
    // it is (-1, 0), and the lower left quarter joins the whole right half.
    geometry.Cut(center, -up);
    if (share <= 0.5f) {
        geometry.Cut(center, endLine);
        return;
    }
    secondHalf.Cut(center, up);
    secondHalf.Cut(center, endLine);
    // The offset is the vertex count before the append, so the indices must go in before the
    // vertices.
    for (const std::uint32_t index : secondHalf.indices) {
        geometry.indices.push_back(index + static_cast<std::uint32_t>(geometry.vertices.size()));
    }
    geometry.vertices.insert(geometry.vertices.end(), secondHalf.vertices.begin(), secondHalf.vertices.end());
}

}  // namespace

void UiImage::Describe(Archive& archive) {
    Graphic::Describe(archive);
    GRIX_FIELDS(archive, sprite, preserveAspect, borderScale, fill, fillReversed, fillAmount, hideWithoutSprite);
}

void UiImage::SetSprite(const Sprite* newSprite) {
    // The sprite also decides PreferredLength and TakesNoRoom, so the layout has to hear of a
    // change.
    if (std::exchange(sprite, newSprite) != newSprite) {
        SetGeometryDirty();
        Layout::MarkDirty(GetNode());
    }
}

void UiImage::SetPreserveAspect(bool preserve) {
    preserveAspect = preserve;
    SetGeometryDirty();
}

void UiImage::SetFill(FillMethod method, bool reversed) {
    fill = method;
    fillReversed = reversed;
    SetGeometryDirty();
}

void UiImage::SetFillAmount(float amount) {
    // Both sides are clamped, so setting 1.2 on a full image rebuilds nothing.
    if (std::exchange(fillAmount, Clamp01(amount)) != Clamp01(amount)) {
        SetGeometryDirty();
    }
}

void UiImage::SetNativeSize() {
    if (sprite != nullptr) {
        GetRect().SetSize(sprite->Size());
    }
}

float UiImage::PreferredLength(Axis axis) const {
    return sprite != nullptr && !IsSliced() ? sprite->Size()[ToInt(axis)] : 0;
}

bool UiImage::TakesNoRoom() const {
    return hideWithoutSprite && sprite == nullptr && IsEnabled();
}

void UiImage::BuildGeometry(Geometry& target, const Rect& rect) {
    const Rect drawn = DrawnRect(rect);
    if (drawn.IsEmpty() || (fill != FillMethod::None && fillAmount <= 0) || (sprite == nullptr && hideWithoutSprite)) {
        return;
    }

    if (sprite == nullptr) {
        target.AddRect(drawn, {});
    } else if (IsSliced()) {
        target.AddSliced(drawn, *sprite, {}, borderScale);
    } else {
        target.AddQuad(drawn, sprite->Region());
    }
    // None and Shrink match no branch of CutToFill and stay uncut; DrawnRect has already shortened
    // a Shrink image.
    if (fillAmount < 1) {
        CutToFill(target, drawn);
    }
}

bool UiImage::IsSliced() const {
    return sprite != nullptr && sprite->Border() != Insets();
}

Rect UiImage::DrawnRect(Rect rect) const {
    if (preserveAspect && sprite != nullptr) {
        // The smaller scale fits both sides: a 100 by 50 sprite in a 200 by 200 rectangle has
        // scales 2 and 4, and is drawn 200 by 100 about the centre.
        const Vector2 scales = rect.Size() / sprite->Size();
        const Vector2 half = sprite->Size() * std::min(scales.x, scales.y) / 2.0f;
        rect = Rect::FromMinMax(rect.Center() - half, rect.Center() + half);
    }
    if (fill == FillMethod::Shrink) {
        // At a width of 200 and a fill of 0.25, 150 is hidden; reversed, the left edge moves by
        // that much so the right end stays put.
        const float hidden = rect.width * (1 - Clamp01(fillAmount));
        rect.x += fillReversed ? hidden : 0;
        rect.width -= hidden;
    }
    return rect;
}

void UiImage::CutToFill(Geometry& target, const Rect& rect) const {
    const float direction = fillReversed ? -1 : 1;
    // For x from 0 to 200 and a fill of 0.25 the edge is at 50, or at 150 when reversed, where the
    // flipped direction keeps the right side.
    const Vector2 edge = rect.Min() + rect.Size() * (fillReversed ? 1 - fillAmount : fillAmount);
    if (fill == FillMethod::Horizontal) {
        target.Cut(edge, {0, direction});
    } else if (fill == FillMethod::Vertical) {
        target.Cut(edge, {-direction, 0});
    } else if (fill == FillMethod::Radial) {
        CutToSector(target, rect.Center(), fillAmount, direction);
    }
}

void RawImage::Describe(Archive& archive) {
    Graphic::Describe(archive);
    GRIX_FIELDS(archive, texture, uvRect);
}

void RawImage::SetTexture(std::shared_ptr<Texture> newTexture) {
    texture = std::move(newTexture);
    SetGeometryDirty();
}

void RawImage::SetUvRect(const Rect& rect) {
    uvRect = rect;
    SetGeometryDirty();
}

void RawImage::BuildGeometry(Geometry& target, const Rect& rect) {
    // What a camera draws into may come frames after the image shows: until then there is nothing to show.
    if (texture == nullptr) {
        return;
    }
    target.AddQuad(rect, {texture, uvRect});
}

}  // namespace grix::engine
