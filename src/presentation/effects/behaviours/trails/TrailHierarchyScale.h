#pragma once

#include "engine/scene/Component.h"

namespace grix::engine {
class TrailRenderer;
}

namespace grix {

/// Keeps the width, and optionally the length, of its node's trail renderer in step with the node's world scale.
class TrailHierarchyScale : public Component {
public:
    OptionalRef<engine::TrailRenderer> trailRenderer;
    bool scaleTrailTime = false;
    float multiplier = 1;

    void Describe(Archive& archive) override;

    float AverageScale() const { return averageScale; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFixedStep() override;

    /// The renderer's width and time as the template set them.
    float trailScale = 0;
    float trailLength = 0;
    float averageScale = 0;
};

}  // namespace grix
