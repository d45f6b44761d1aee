#pragma once

#include "engine/scene/Component.h"

namespace grix::engine {
class Light;
}

namespace grix {

/// Keeps the range of its node's light in step with the node's world x scale.
class LightHierarchyScale : public Component {
public:
    void Describe(Archive& archive) override;

private:
    void OnCreate() override;
    void OnFixedStep() override;

    OptionalRef<engine::Light> light;
    float range = 0;
};

}  // namespace grix
