#pragma once

#include "engine/scene/Component.h"

namespace grix {

/// Turns its node towards a target after each frame's updates.
class LookAtPoint : public Component {
public:
    OptionalRef<Node> target;

    void Describe(Archive& archive) override;

private:
    void OnLateFrame() override;
};

}  // namespace grix
