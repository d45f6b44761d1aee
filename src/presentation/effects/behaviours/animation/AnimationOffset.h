#pragma once

#include "engine/scene/Component.h"

namespace grix::engine {
class ClipPlayer;
}

namespace grix {

/// Starts its node's default clip some seconds in whenever the node is enabled, so copies side by side move apart.
class AnimationOffset : public Component {
public:
    float offsetSeconds = 0;

    void Describe(Archive& archive) override;

private:
    void OnCreate() override;
    void OnEnable() override;

    OptionalRef<engine::ClipPlayer> anim;
};

}  // namespace grix
