/*
 * Publishes where the ground lies in the world so that shaders can map onto it. OnStart looks up
 * the renderer and publishes once; later changes need another call of UpdateWorldMaterial, also
 * after SetBoundaries, which only makes the markers.
 */
#include "presentation/effects/behaviours/terrain/WorldMapMapping.h"

#include "base/Archive.h"
#include "engine/render/components/Renderer.h"
#include "engine/render/materials/Material.h"
#include "engine/render/materials/ShaderGlobals.h"

namespace grix {

void WorldMapMapping::Describe(Archive& archive) {
    GRIX_FIELDS(archive, offset, level, bottomLeft, topRight);
}

void WorldMapMapping::OnStart() {
    rend = GetComponent<engine::Renderer>();
    UpdateWorldMaterial();
}

void WorldMapMapping::SetBoundaries() {
    auto* renderer = GetComponent<engine::Renderer>();
    if (renderer == nullptr) {
        return;
    }
    const engine::Bounds bounds = renderer->WorldBounds();
    Node& low = Node::Create("BottomLeft");
    low.SetPosition(bounds.Min());
    Node& high = Node::Create("TopRight");
    high.SetPosition(bounds.Max());
    bottomLeft = &low;
    topRight = &high;
}

void WorldMapMapping::UpdateWorldMaterial() {
    // A level that lacks a marker falls through to the material offset.
    if (level && bottomLeft && topRight) {
        engine::ShaderGlobals::Values().SetVector("_SnowOffsetBL", {bottomLeft->Position(), 0});
        engine::ShaderGlobals::Values().SetVector("_SnowOffsetTR", {topRight->Position(), 0});
        return;
    }
    if (!rend) {
        return;
    }
    // A lowest corner of (-50, 0, -50) with an offset of (10, 0, 10) gives (-60, 0, -60).
    worldOffset = rend->WorldBounds().Min() - offset;
    rend->SharedMaterial()->SetVector("_WorldOffset", {worldOffset, 0});
}

}  // namespace grix
