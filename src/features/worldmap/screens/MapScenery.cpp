/*
 * Bakes the sprites below a node into one geometry in that node's own space and submits it with
 * the node's current matrix. The bake runs once, at the first bounds query or submission, and
 * switches the source renderers off. Later changes to those sprites do not show, while moving this
 * node still moves the whole batch.
 */
#include "features/worldmap/screens/MapScenery.h"

#include <algorithm>
#include <vector>

#include "engine/render/components/SpriteRenderer.h"
#include "engine/render/images/Sprite.h"
#include "engine/scene/Node.h"
#include "features/worldmap/screens/MapGround.h"

namespace grix {

namespace {

struct Picture {
    engine::SpriteRenderer* renderer = nullptr;
    engine::Matrix4 toRoot{1};
    float depth = 0;
};

// The quad around the pivot; a renderer without a size takes the sprite's own, so 200 pixels at
// 100 per unit with a pivot of 0.5 run from -1 to 1.
Rect LocalRect(const engine::SpriteRenderer& renderer) {
    const engine::Sprite& sprite = *renderer.sprite;
    const Vector2 extent = renderer.size == Vector2() ? sprite.Size() / sprite.PixelsPerUnit() : renderer.size;
    return Rect::FromMinMax(-sprite.Pivot() * extent, (1.0f - sprite.Pivot()) * extent);
}

}  // namespace

engine::Bounds MapScenery::WorldBounds() {
    // Without the bake there would be no bounds yet to answer with.
    if (!merged) {
        Merge();
    }
    return localBounds.Transformed(GetNode().LocalToWorld());
}

void MapScenery::Submit(engine::DrawQueue& queue) {
    if (!merged) {
        Merge();
    }
    if (geometry.IsEmpty()) {
        return;
    }
    queue.Add(geometry, GetNode().LocalToWorld(), PaintFor());
}

void MapScenery::Merge() {
    merged = true;
    const engine::Matrix4 toLocal = GetNode().WorldToLocal();
    std::vector<Picture> pictures;
    for (engine::SpriteRenderer* renderer : GetNode().GetComponentsInChildren<engine::SpriteRenderer>(false)) {
        if (renderer->sprite == nullptr || !renderer->IsEnabled()) {
            continue;
        }
        const engine::Node& node = renderer->GetNode();
        const Vector3 flip(renderer->flipX ? -1 : 1, renderer->flipY ? -1 : 1, 1);
        // The flip is applied first, in the sprite's own space, so it mirrors about the pivot.
        pictures.push_back(
            {renderer, toLocal * node.LocalToWorld() * glm::scale(engine::Matrix4(1), flip), node.Position().z});
    }
    // The map's camera looks along the depth, so what lies farther is drawn first and nearer things cover it.
    std::ranges::stable_sort(pictures, [](const Picture& a, const Picture& b) { return a.depth > b.depth; });

    engine::Geometry picture;
    for (const Picture& each : pictures) {
        picture.Clear();
        picture.AddSliced(LocalRect(*each.renderer), *each.renderer->sprite,
                          engine::Color32::From(each.renderer->color));
        // Each picture counts its vertices from 0, so its indices are moved past those already
        // stored: after 8 vertices, index 2 becomes 10. Must be read before this picture's
        // vertices are added.
        const auto first = static_cast<std::uint32_t>(geometry.vertices.size());
        const std::span<const engine::Geometry::Section> sections = picture.Sections();
        for (size_t section = 0; section < sections.size(); ++section) {
            const size_t begin = sections[section].firstIndex;
            // A section ends where the next begins, the last one at the end of the indices.
            const size_t end =
                section + 1 < sections.size() ? sections[section + 1].firstIndex : picture.indices.size();
            if (begin == end) {
                continue;
            }
            geometry.SetTexture(sections[section].texture);
            for (size_t index = begin; index < end; ++index) {
                geometry.indices.push_back(first + picture.indices[index]);
            }
        }
        for (engine::Vertex vertex : picture.vertices) {
            vertex.position = Vector3(each.toRoot * Vector4(vertex.position, 1));
            geometry.vertices.push_back(vertex);
        }
        // Otherwise the sprite would be drawn twice.
        each.renderer->SetEnabled(false);
    }
    localBounds = engine::BoundsOf(geometry.vertices);
}

}  // namespace grix
