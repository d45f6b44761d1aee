#pragma once

#include "engine/scene/Component.h"

namespace grix {

/// Turns its node towards a target on every fixed step.
class LookAtObject : public Component {
public:
    Ref<Node> target;

    void Describe(Archive& archive) override;

private:
    void OnFixedStep() override;
};

}  // namespace grix
