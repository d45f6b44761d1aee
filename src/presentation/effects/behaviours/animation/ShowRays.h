#pragma once

#include "engine/scene/Component.h"

namespace grix {

/// A look at a mesh's normals while the debug lines are on: from each vertex, the view direction reflected about its
/// normal, coloured by that direction. Nothing in play.
class ShowRays : public Component {
public:
    /// The length of each ray, in world units.
    float gizmosSize = 1;

    void Describe(Archive& archive) override;

private:
    void OnEnable() override { warned = false; }
    void OnLateFrame() override;

    bool warned = false;
};

}  // namespace grix
