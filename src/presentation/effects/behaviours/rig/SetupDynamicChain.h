#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace grix {

/// Makes a chain of bones swing: each bone gets a physics body that hangs on the one before it by a springy joint,
/// and the bones copy the bodies after each frame. Hair, tails and cloth use it.
class SetupDynamicChain : public Component {
public:
    Ref<Node> Root;
    /// Swing limit in degrees; the twist may go half of it either way.
    float AngularLimit = 10;
    float SpringForce = 400;
    /// Of the first simulated link and towards the end of the chain.
    float AngularDragStart = 1;
    float AngularDragEnd = 0.1f;

    void Describe(Archive& archive) override;

    const std::vector<Ref<Node>>& SimulationNodes() const { return _simObjects; }

private:
    void OnStart() override;

    void MakeLink(Node& bone, int index, int count);
    void JoinLinks(const std::vector<Node*>& bones);

    std::vector<Ref<Node>> _simObjects;
};

}  // namespace grix
