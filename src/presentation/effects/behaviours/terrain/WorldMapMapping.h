#pragma once

#include "engine/scene/Component.h"

namespace grix::engine {
class Renderer;
}

namespace grix {

/// Hands the ground's world extent to the shaders: as an offset of its own material, or, on a battle level, as two
/// global corner positions.
class WorldMapMapping : public Component {
public:
    /// Subtracted from the ground's lowest corner.
    Vector3 offset;
    /// Publishes the corners of `bottomLeft` and `topRight` instead.
    bool level = false;
    OptionalRef<Node> bottomLeft;
    OptionalRef<Node> topRight;

    void Describe(Archive& archive) override;

    /// Makes the two corner markers from the world bounds of the node's renderer.
    void SetBoundaries();
    void UpdateWorldMaterial();

private:
    void OnStart() override;

    OptionalRef<engine::Renderer> rend;
    Vector3 worldOffset;
};

}  // namespace grix
