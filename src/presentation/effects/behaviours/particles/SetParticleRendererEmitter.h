#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace grix::engine {
class ParticleSystem;
}

namespace grix {

/// Makes a particle system emit from the skinned mesh of the nearest ancestor with a tag.
class SetParticleRendererEmitter : public Component {
public:
    std::string tag = "ParticleRenderer";
    OptionalRef<engine::ParticleSystem> particleSystem;

    /// The same search as SetCustomParticleSpace::FindParentWithTag: by tag, whatever the name says.
    static Node* FindParentWithName(const Node& node, std::string_view tag);

    void Describe(Archive& archive) override;

private:
    void OnStart() override;

    OptionalRef<Node> t;
};

}  // namespace grix
