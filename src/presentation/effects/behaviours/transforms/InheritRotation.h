#pragma once

#include "engine/scene/Component.h"

namespace grix {

/// Copies the local rotation of the followed node after each frame's updates.
class InheritRotation : public Component {
public:
    OptionalRef<Node> parentRotationTransform;

    void Describe(Archive& archive) override;

private:
    void OnCreate() override;
    void OnLateFrame() override;
};

}  // namespace grix
