#pragma once

#include "engine/scene/Component.h"

namespace grix::engine {
class ParticleSystem;
}

namespace grix {

/// Moves the pivot of its node's stretched particles with the node's scale, so they grow from their base.
class PSScalePivot : public Component {
public:
    bool update = false;

    void Describe(Archive& archive) override;

private:
    void OnCreate() override;
    void OnFixedStep() override;

    float oldScale = 0;
    OptionalRef<engine::ParticleSystem> particleSystemRenderer;
};

}  // namespace grix
