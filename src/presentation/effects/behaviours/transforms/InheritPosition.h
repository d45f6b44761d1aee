#pragma once

#include "engine/scene/Component.h"

namespace grix {

/// Keeps its node at the followed node's world position plus its own world position at creation.
class InheritPosition : public Component {
public:
    OptionalRef<Node> parentPositionTransform;
    /// Brings the followed node to this node's height before following it.
    bool notYAxis = false;

    void Describe(Archive& archive) override;

private:
    void OnCreate() override;
    void OnFrame() override;

    Vector3 offset;
};

}  // namespace grix
