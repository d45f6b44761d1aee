#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace grix::engine {
class Camera;
}

namespace grix {

/// On enabling, moves its node over the spot of the screen where a named node of the UI shows.
class MoveToObjectByName : public Component {
public:
    std::string objectName;
    /// The camera that sees this node; the UI camera when unset.
    OptionalRef<engine::Camera> optionalLocalCamera;

    void Describe(Archive& archive) override;

private:
    void OnEnable() override;
};

}  // namespace grix
