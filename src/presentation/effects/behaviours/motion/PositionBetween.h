#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace grix {

/// Makes a row of nodes and keeps them spread evenly from one point to another.
class PositionBetween : public Component {
public:
    std::string scenenodeName;
    OptionalRef<Node> parent;
    int amount = 0;
    OptionalRef<Node> pointA;
    OptionalRef<Node> pointB;

    void Describe(Archive& archive) override;

    const std::vector<Ref<Node>>& Made() const { return go; }

private:
    void OnCreate() override;
    void OnFixedStep() override;

    std::vector<Ref<Node>> go;
};

}  // namespace grix
