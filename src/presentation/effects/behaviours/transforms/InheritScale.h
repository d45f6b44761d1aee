#pragma once

#include "engine/scene/Component.h"

namespace grix {

/// Copies the local scale of the followed node after each frame's updates.
class InheritScale : public Component {
public:
    OptionalRef<Node> parentScaleTransform;

    void Describe(Archive& archive) override;

private:
    void OnCreate() override;
    void OnLateFrame() override;
};

}  // namespace grix
