#pragma once

#include "engine/render/effects/ParticleSettings.h"
#include "engine/scene/Component.h"

namespace grix {

/// Keeps a particle system's start size and speed in step with its node's world scale, for effects in scaled UI.
class ParticleSystemScaler : public Component {
public:
    void Describe(Archive& archive) override;

    float scale = 1;

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    void Apply(float factor);

    float previousScale = 0;
    engine::RandomRange originalStartSize;
    engine::RandomRange originalStartSpeed;
};

}  // namespace grix
