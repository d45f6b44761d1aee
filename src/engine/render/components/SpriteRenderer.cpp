/*
 * Draws a sprite as a sliced rectangle around its pivot. The geometry is kept between draws and
 * rebuilt only for another sprite or size; colour goes through the tint, and flips and
 * billboarding through the matrix.
 */
#include "engine/render/components/SpriteRenderer.h"

#include "base/Archive.h"

namespace grix::engine {

void SpriteRenderer::Describe(Archive& archive) {
    Renderer::Describe(archive);
    GRIX_FIELDS(archive, sprite, color, size, flipX, flipY, billboard);
}

Rect SpriteRenderer::LocalRect() const {
    if (sprite == nullptr) {
        return {};
    }
    const Vector2 extent = size == Vector2() ? sprite->Size() / sprite->PixelsPerUnit() : size;
    // A sprite of 200 by 100 pixels at 100 per unit, with its pivot at (0.5, 0), spans (-1, 0) to
    // (1, 1).
    return Rect::FromMinMax(-sprite->Pivot() * extent, (1.0f - sprite->Pivot()) * extent);
}

Matrix4 SpriteRenderer::Flip() const {
    return ComposeMatrix({}, {}, {flipX ? -1 : 1, flipY ? -1 : 1, 1});
}

Bounds SpriteRenderer::WorldBounds() {
    const Rect rect = LocalRect();
    return Bounds{{rect.Center(), 0}, {rect.Size(), 0}}.Transformed(GetNode().LocalToWorld() * Flip());
}

std::optional<Bounds> SpriteRenderer::CullingBounds() {
    return billboard ? FacingBounds(LocalRect()) : WorldBounds();
}

void SpriteRenderer::Submit(DrawQueue& queue) {
    if (sprite == nullptr) {
        return;
    }
    if (builtSprite != sprite || builtSize != size) {
        builtSprite = sprite;
        builtSize = size;
        geometry.Clear();
        geometry.AddSliced(LocalRect(), *sprite, {}, 1 / sprite->PixelsPerUnit());
    }

    Paint paint = PaintFor();
    paint.tint = color;
    const Matrix4 placement = Placement(queue.View(), billboard);
    // The flip is applied first, in the sprite's own plane, so it mirrors about the pivot before
    // the node or the camera turns it.
    queue.Add(geometry, flipX || flipY ? placement * Flip() : placement, paint);
}

}  // namespace grix::engine
