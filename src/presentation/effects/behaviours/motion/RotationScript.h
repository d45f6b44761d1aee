#pragma once

#include "engine/scene/Component.h"

namespace grix {

/// Spins a piece of debris: a random speed, size and start turn, half of them mirrored and spinning the other way.
class RotationScript : public Component {
public:
    float speedMin = 200;
    float speedMax = 400;
    float scaleMin = 0.5f;
    float scaleMax = 1.5f;

    void Describe(Archive& archive) override;

    float Speed() const { return speed; }

private:
    void OnStart() override;
    void OnFrame() override;

    float speed = 0;
    float scale = 1;
};

}  // namespace grix
