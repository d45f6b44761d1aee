#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace grix::engine {
class Material;
class MeshRenderer;
class RigidBody;
}  // namespace grix::engine

namespace grix {

/// Blows a mould apart when it starts: its pieces fly from an explosion, spin and shrink to nothing.
class MoldShatter : public Component {
public:
    std::vector<Ref<engine::RigidBody>> moldPieces;
    /// Take `inheritMaterial`.
    std::vector<Ref<engine::MeshRenderer>> meshRenderers;
    /// Bounds of the random spin about each axis, degrees a second.
    Vector3 rotationSpeedRandomness;
    float scaleDuration = 2;
    std::shared_ptr<engine::Material> inheritMaterial;
    bool destroyAfterScale = false;
    OptionalRef<Node> explosionSource;
    /// The explosion's force in hundreds.
    float power = 1;
    float mass = 1;
    float massRandomness = 0.5f;
    /// How far below the centre the explosion seems to come from, which lifts the pieces.
    float lift = 3;
    float radius = 10;
    /// Holds every piece still.
    bool freeze = false;

    void Describe(Archive& archive) override;

private:
    static constexpr float kForceUnit = 100;

    void OnStart() override;
    Routine Shatter();

    Vector3 randomRot;
};

}  // namespace grix
