#pragma once

#include "engine/scene/Component.h"

namespace grix::engine {
class MeshRenderer;
}

namespace grix {

/// Makes its node's particle system emit from the surface of a mesh.
class AssignMeshEmitter : public Component {
public:
    OptionalRef<engine::MeshRenderer> meshRenderer;

    void Describe(Archive& archive) override;

private:
    void OnStart() override;
};

}  // namespace grix
