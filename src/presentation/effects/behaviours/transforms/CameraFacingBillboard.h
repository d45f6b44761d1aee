#pragma once

#include "engine/scene/Component.h"

namespace grix::engine {
class Camera;
}

namespace grix {

/// Turns its node to take the main camera's orientation, once on creation and, with `update`, on every fixed step.
class CameraFacingBillboard : public Component {
public:
    bool update = true;

    void Describe(Archive& archive) override;

private:
    void OnCreate() override;
    void OnFixedStep() override;

    void Face();

    OptionalRef<engine::Camera> referenceCamera;
};

}  // namespace grix
