#pragma once

#include "engine/scene/Component.h"

namespace grix::engine {
class ParticleSystem;
}

namespace grix {

/// Starts the particles of its node's system turned as the parent node is turned.
class InheritRotationToPS : public Component {
public:
    void Describe(Archive& archive) override;

private:
    void OnStart() override;
    void OnFrame() override;

    OptionalRef<engine::ParticleSystem> main;
};

}  // namespace grix
