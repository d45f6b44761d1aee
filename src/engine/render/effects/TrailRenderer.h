#pragma once

#include <deque>

#include "engine/render/effects/RibbonRenderer.h"

namespace grix::engine {

/// A streak behind a moving node; its first point is at the node. Disabling it wipes the streak, so a pooled effect
/// starts clean.
class TrailRenderer : public RibbonRenderer {
public:
    /// How many seconds a point lasts.
    float time = 0.5f;
    float minVertexDistance = 0.1f;
    bool emitting = true;

    void Describe(Archive& archive) override;

    void Clear() { points.clear(); }
    int PointCount() const { return static_cast<int>(points.size()); }

protected:
    void OnLateFrame() override;
    void OnDisable() override;
    std::vector<Vector3> WorldPoints() const override;

private:
    struct Point {
        Vector3 position;
        float age = 0;
    };

    /// The newest first.
    std::deque<Point> points;
};

}  // namespace grix::engine
