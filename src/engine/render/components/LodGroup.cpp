/*
 * Picks the level of detail to show by how tall the group appears in a view. SetLevels measures
 * the group's box once, and Shows projects that box for each query.
 */
#include "engine/render/components/LodGroup.h"

#include <algorithm>
#include <cmath>

#include "base/Archive.h"

namespace grix::engine {

void LodGroup::Level::Describe(Archive& archive) {
    GRIX_FIELDS(archive, minHeight, renderers);
}

void LodGroup::Describe(Archive& archive) {
    GRIX_FIELDS(archive, levels);
}

void LodGroup::OnCreate() {
    SetLevels(levels);
}

void LodGroup::SetLevels(std::vector<Level> newLevels) {
    levels = std::move(newLevels);
    Bounds bounds{GetNode().Position(), {}};
    for (const Level& level : levels) {
        for (Renderer* renderer : level.renderers) {
            if (renderer != nullptr) {
                renderer->lodGroup = this;
                bounds.Encapsulate(renderer->WorldBounds());
            }
        }
    }
    // Kept in local space so that the box follows the node; renderers that move within the group
    // are not measured again until the next SetLevels.
    localBounds = bounds.Transformed(GetNode().WorldToLocal());
}

bool LodGroup::Shows(const Renderer& renderer, const CameraView& view) const {
    const auto holdsRenderer = [&](const Level& level) {
        return std::ranges::find(level.renderers, &renderer, &Ref<Renderer>::Get) != level.renderers.end();
    };
    if (std::ranges::none_of(levels, holdsRenderer)) {
        return true;
    }

    const Bounds bounds = localBounds.Transformed(GetNode().LocalToWorld());
    const float size = std::max({bounds.size.x, bounds.size.y, bounds.size.z});
    // In perspective w is the distance, in orthographic views 1. Clip space is 2 high, hence the
    // half: size 2 at distance 10 under 60 degrees gives about 0.17 of the view's height.
    const float depth = (view.viewProjection * Vector4(bounds.center, 1)).w;
    const float height = std::abs((view.viewProjection * Vector4(view.rotation * kUp * size, 0)).y / depth) / 2;

    // The first level that fits wins, so levels must run from the largest minHeight down. Below
    // the last one nothing is shown.
    const auto chosen = std::ranges::find_if(levels, [&](const Level& level) { return height >= level.minHeight; });
    return chosen != levels.end() && holdsRenderer(*chosen);
}

}  // namespace grix::engine
