#pragma once

#include "engine/scene/Component.h"

namespace grix::engine {
class MeshRenderer;
}

namespace grix {

/// Hides its node's mesh for a while after the node starts.
class RenderDelay : public Component {
public:
    float startDelay = 0;

    void Describe(Archive& archive) override;

private:
    void OnStart() override;

    OptionalRef<engine::MeshRenderer> thisRenderer;
};

}  // namespace grix
