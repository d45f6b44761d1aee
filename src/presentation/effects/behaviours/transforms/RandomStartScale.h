#pragma once

#include "engine/scene/Component.h"

namespace grix {

/// Gives its node a random even scale at start.
class RandomStartScale : public Component {
public:
    float randomRangeMin = 0.5f;
    float randomRangeMax = 1;

    void Describe(Archive& archive) override;

private:
    void OnStart() override;
};

}  // namespace grix
