/*
 * Turns the world points a subclass supplies into a band of quads facing the camera. Submit drops
 * repeated neighbours, measures the path, then lays pairs of vertices across it, reading width,
 * colour and texture at the share of the length covered so far. The mesh is rebuilt in the same
 * geometry member at each submit.
 */
#include "engine/render/effects/RibbonRenderer.h"

#include <algorithm>

#include "base/Archive.h"
#include "engine/render/images/TextureAtlas.h"

namespace grix::engine {
namespace {

/// Long segments are divided, so that a gradient or a width curve shows between two points too.
constexpr float kStepsPerRibbon = 12;

}  // namespace

void RibbonRenderer::Describe(Archive& archive) {
    Renderer::Describe(archive);
    GRIX_FIELDS(archive, width, widthCurve, colorGradient, sprite);
}

Bounds RibbonRenderer::WorldBounds() {
    const std::vector<Vector3> points = WorldPoints();
    // Starting at the first point keeps the world origin out of the box; without points it stays
    // at the node.
    Bounds bounds{points.empty() ? GetNode().Position() : points.front(), {}};
    for (const Vector3& point : points) {
        bounds.Encapsulate(Bounds{point, Vector3(width)});
    }
    return bounds;
}

void RibbonRenderer::Submit(DrawQueue& queue) {
    std::vector<Vector3> points = WorldPoints();
    points.erase(std::unique(points.begin(), points.end()), points.end());
    std::vector<float> distances(points.size());
    for (size_t i = 1; i < points.size(); ++i) {
        distances[i] = distances[i - 1] + glm::distance(points[i - 1], points[i]);
    }
    // The shares below divide by the total length, so a zero, infinite or NaN one is turned away
    // here.
    if (points.size() < 2 || !std::isnormal(distances.back())) {
        return;
    }

    const bool materialHasTexture = SharedMaterial()->MainTexture() != nullptr;
    const TextureRegion region = sprite != nullptr    ? sprite->Region()
                                 : materialHasTexture ? TextureRegion()
                                                      : TextureAtlas::White();
    const Vector3 forward = queue.View().rotation * kForward;
    // The sum of the directions into and out of a point splits the bend evenly. At either end one
    // difference is zero, which leaves the other segment to decide.
    const auto sideAt = [&](size_t i) {
        const Vector3 along = Normalized(points[i] - points[i > 0 ? i - 1 : i]) +
                              Normalized(points[std::min(i + 1, points.size() - 1)] - points[i]);
        return Normalized(glm::cross(forward, along));
    };

    geometry.Clear();
    geometry.SetTexture(region.texture);
    const auto addRung = [&](const Vector3& center, const Vector3& side, float share) {
        const Vector3 half = side * (width * widthCurve.Evaluate(share) / 2);
        const Color32 color = Color32::From(colorGradient.Evaluate(share));
        const float u = region.uv.x + region.uv.width * share;
        geometry.vertices.push_back({center - half, color, {u, region.uv.y}});
        geometry.vertices.push_back({center + half, color, {u, region.uv.Max().y}});
        // The first rung has nothing to join; the second makes 4 vertices and the triangles 0 1 3
        // and 0 3 2.
        if (const auto end = static_cast<std::uint32_t>(geometry.vertices.size()); end > 2) {
            geometry.indices.insert(geometry.indices.end(), {end - 4, end - 3, end - 1, end - 4, end - 1, end - 2});
        }
    };

    addRung(points[0], sideAt(0), 0);
    for (size_t i = 1; i < points.size(); ++i) {
        const float from = distances[i - 1] / distances.back();
        const float to = distances[i] / distances.back();
        // A segment with half the length gets 1 + 6 = 7 steps, one with a twentieth gets 1 + 0.
        // Step 0 is left out, as the previous rung already stands there.
        const int steps = 1 + static_cast<int>((to - from) * kStepsPerRibbon);
        for (int step = 1; step <= steps; ++step) {
            const float t = static_cast<float>(step) / static_cast<float>(steps);
            addRung(glm::mix(points[i - 1], points[i], t), glm::mix(sideAt(i - 1), sideAt(i), t),
                    glm::mix(from, to, t));
        }
    }
    queue.Add(geometry, Matrix4(1), PaintFor());
}

}  // namespace grix::engine
