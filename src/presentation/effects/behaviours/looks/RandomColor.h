#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace grix {

/// Tints its node's own material with one colour of a list, picked at random at start.
class RandomColor : public Component {
public:
    std::vector<Color> colors;

    void Describe(Archive& archive) override;

private:
    void OnStart() override;
};

}  // namespace grix
