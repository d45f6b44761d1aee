#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace grix::engine {
class Animator;
}

namespace grix {

/// Makes a copy of a template at its node on every frame in which a bool parameter of its animator is set.
class InstantiateBlueprintAnimatorState : public Component {
public:
    OptionalRef<Node> blueprint;
    std::string AnimatorParameter;

    void Describe(Archive& archive) override;

private:
    void OnStart() override;
    void OnFrame() override;

    OptionalRef<engine::Animator> animator;
};

}  // namespace grix
