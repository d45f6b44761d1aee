#pragma once

#include "engine/scene/Component.h"

namespace grix::engine {
class Camera;
}

namespace grix {

/// Has a camera render a depth texture while it is enabled, for shaders that read the scene's depth.
class CameraDepth : public Component {
public:
    /// The node's own camera when unset.
    OptionalRef<engine::Camera> camera;

    void Describe(Archive& archive) override;

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace grix
