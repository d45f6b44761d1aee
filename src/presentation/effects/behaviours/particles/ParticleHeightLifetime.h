#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"

namespace grix::engine {
class ParticleSystem;
}

namespace grix {

/// Cuts short the particles of its node's system that fall to a height, and can put an effect where each one does.
class ParticleHeightLifetime : public Component {
public:
    OptionalRef<engine::ParticleSystem> ps;
    float killHeight = 0;
    /// Lifetime left to a particle that reaches `killHeight`.
    float remainingLife = 0;
    /// Instantiated where such a particle is.
    OptionalRef<Node> instantiateOnKill;
    /// Taken from the effect pool and put where such a particle is.
    OptionalRef<Node> instantiateOnKill2;

    void Describe(Archive& archive) override;

private:
    void OnCreate() override;
    void OnLateFrame() override;

    void Handle(const Vector3& position);

    /// The particles already cut short; a particle that stays low lives on without spawning again.
    std::vector<std::uint32_t> handled;
};

}  // namespace grix
