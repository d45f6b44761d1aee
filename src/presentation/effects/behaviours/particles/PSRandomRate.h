#pragma once

#include "engine/scene/Component.h"

namespace grix::engine {
class ParticleSystem;
}

namespace grix {

/// Gives its node's particle system an emission rate drawn between two values at start.
class PSRandomRate : public Component {
public:
    float minRate = 1;
    float maxRate = 10;

    void Describe(Archive& archive) override;

private:
    void OnStart() override;

    OptionalRef<engine::ParticleSystem> ps;
};

}  // namespace grix
