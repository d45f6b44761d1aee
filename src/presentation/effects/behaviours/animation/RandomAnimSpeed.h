#pragma once

#include "engine/scene/Component.h"

namespace grix {

/// Gives every clip of a creature gem's clip player a random speed at start, in the range of the creature-gem setup,
/// so that a row of gems does not move in step.
class RandomAnimSpeed : public Component {
public:
    void Describe(Archive& archive) override;

private:
    void OnStart() override;
};

}  // namespace grix
