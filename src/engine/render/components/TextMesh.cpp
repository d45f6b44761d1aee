/*
 * Lays out text in pixels and draws it in world units. The public fields can change at any time,
 * so measuring and drawing both begin with Refresh, which passes them to the block and marks stale
 * geometry. The geometry itself is rebuilt only when the text is next drawn.
 */
#include "engine/render/components/TextMesh.h"

#include <glm/ext/matrix_transform.hpp>

#include "base/Archive.h"

namespace grix::engine {

void TextMesh::Describe(Archive& archive) {
    Renderer::Describe(archive);
    style.Describe(archive);
    GRIX_FIELDS(archive, text, color, size, billboard);
}

void TextMesh::Refresh() {
    // Both setters must run, so their results are taken before the test; joined by || the second
    // could be skipped.
    const bool textChanged = block.SetText(text);
    const bool styleChanged = block.SetStyle(style);
    if (!textChanged && !styleChanged && boxedSize == size) {
        return;
    }

    const bool hasBox = size != Vector2();
    const Vector2 extent = hasBox ? size * kPixelsPerUnit : block.PreferredSize();
    const Vector2 pivot = hasBox ? Vector2(0.5f) : AlignmentFactors(style.align);
    // A size of (2, 1) gives a box from (-100, -50) to (100, 50) pixels.
    box = Rect::FromMinMax(-pivot * extent, (1.0f - pivot) * extent);
    boxedSize = size;
    // An empty colour equals no other, which makes Submit rebuild the geometry.
    builtColor.reset();
}

Bounds TextMesh::WorldBounds() {
    Refresh();
    const Rect rect = block.Arrange(box).bounds;
    const Bounds local{{rect.Center() / kPixelsPerUnit, 0}, {rect.Size() / kPixelsPerUnit, 0}};
    return local.Transformed(GetNode().LocalToWorld());
}

std::optional<Bounds> TextMesh::CullingBounds() {
    if (!billboard) {
        return WorldBounds();
    }
    Refresh();
    const Rect rect = block.Arrange(box).bounds;
    return FacingBounds(Rect::FromMinMax(rect.Min() / kPixelsPerUnit, rect.Max() / kPixelsPerUnit));
}

Vector2 TextMesh::LocalSize() {
    Refresh();
    return block.Arrange(box).bounds.Size() / kPixelsPerUnit;
}

void TextMesh::Submit(DrawQueue& queue) {
    Refresh();
    // Fading is common and goes through the tint, which needs no new geometry.
    if (const Color opaque = color.WithAlpha(1); builtColor != opaque) {
        builtColor = opaque;
        geometry.Clear();
        block.AppendGeometry(geometry, box, opaque);
    }

    Paint paint = PaintFor();
    paint.tint.a = color.a;
    queue.Add(geometry, glm::scale(Placement(queue.View(), billboard), Vector3(1 / kPixelsPerUnit)), paint);
}

}  // namespace grix::engine
