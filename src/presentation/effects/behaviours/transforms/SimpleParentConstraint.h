#pragma once

#include "engine/scene/Component.h"

namespace grix {

/// Copies the world position and rotation and the local scale of its target after each frame's updates, as if it hung
/// below it.
class SimpleParentConstraint : public Component {
public:
    OptionalRef<Node> target;

    void Describe(Archive& archive) override;

private:
    void OnLateFrame() override;
};

}  // namespace grix
