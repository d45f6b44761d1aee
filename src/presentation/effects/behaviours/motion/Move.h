#pragma once

#include "engine/scene/Component.h"

namespace grix {

/// Bobs its node around its starting place, each axis by a sine of its own random amount and frequency.
class Move : public Component {
public:
    Vector3 amountMin;
    Vector3 amountMax{1, 1, 1};
    Vector3 frequencyMin{1, 1, 1};
    Vector3 frequencyMax{2, 2, 2};

    void Describe(Archive& archive) override;

private:
    void OnStart() override;
    void OnFixedStep() override;

    Vector3 amount;
    Vector3 frequency;
    Vector3 startPos;
};

}  // namespace grix
