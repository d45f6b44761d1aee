#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace grix::engine {
class Camera;
}

namespace grix {

/// Gives a camera another set of layers once, when an animation sets the trigger.
class CameraCullingAnimation : public Component {
public:
    OptionalRef<engine::Camera> camera;
    engine::LayerMask layerMask;
    /// The trigger, usually animated.
    bool setLayersToCamera = false;
    bool getLayersFromCamera = false;

    void Describe(Archive& archive) override;

private:
    void OnFixedStep() override;

    bool setLayers = false;
};

}  // namespace grix
