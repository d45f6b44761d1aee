#pragma once

#include "engine/scene/Component.h"

namespace grix::engine {
class ParticleSystem;
}

namespace grix {

/// Makes its node's particle system emit at a rate drawn at random between two values, from its start on.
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
