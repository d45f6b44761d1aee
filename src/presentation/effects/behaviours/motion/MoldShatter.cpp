/*
 * Runs the whole effect as one routine begun at start. The routine first sets up each body and
 * pushes it from the explosion's centre, then swaps the materials, then shrinks and turns the
 * pieces frame by frame. The physics bodies carry the flight itself; the loop touches just scale
 * and rotation.
 */
#include "presentation/effects/behaviours/motion/MoldShatter.h"

#include "base/Archive.h"
#include "engine/math/Random.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/physics/RigidBody.h"

namespace grix {

void MoldShatter::Describe(Archive& archive) {
    GRIX_FIELDS(archive, moldPieces, meshRenderers, rotationSpeedRandomness, scaleDuration, inheritMaterial,
                destroyAfterScale, explosionSource, power, mass, massRandomness, lift, radius, freeze);
}

void MoldShatter::OnStart() {
    StartRoutine(Shatter());
}

Routine MoldShatter::Shatter() {
    const Vector3 centre = explosionSource ? explosionSource->Position() : GetNode().Position();
    for (engine::RigidBody* piece : moldPieces) {
        piece->constraints = freeze ? engine::BodyConstraints::FreezeAll : engine::BodyConstraints::None;
        // With mass 1 and randomness 0.5 a piece weighs between 0.5 and 1.5.
        piece->mass = engine::Random::Range(mass - massRandomness, mass + massRandomness);
        piece->AddExplosionForce(power * kForceUnit, centre, radius, lift);
    }
    for (engine::MeshRenderer* renderer : meshRenderers) {
        renderer->SetMaterial(inheritMaterial);
    }
    const float x = engine::Random::Range(-rotationSpeedRandomness.x, rotationSpeedRandomness.x);
    const float y = engine::Random::Range(-rotationSpeedRandomness.y, rotationSpeedRandomness.y);
    const float z = engine::Random::Range(-rotationSpeedRandomness.z, rotationSpeedRandomness.z);
    // Drawn once and shared, so all pieces turn at the same rate.
    randomRot = {x, y, z};

    float elapsed = 0;
    while (true) {
        // With a duration of 2, half a second in gives 1 - 0.25 = 0.75. The scale is absolute: the
        // first pass sets each piece to 1, whatever its size was.
        const float remaining = 1 - std::clamp(elapsed / scaleDuration, 0.0f, 1.0f);
        for (engine::RigidBody* piece : moldPieces) {
            Node& node = piece->GetNode();
            node.SetLocalScale(remaining);
            piece->MoveRotation(node.Rotation() * engine::FromEuler(randomRot * engine::Time::Delta()));
        }
        elapsed += engine::Time::Delta();
        co_await Wait::NextFrame();
        // Tested after the wait, so at least one pass runs before the node can be destroyed.
        if (elapsed > scaleDuration) {
            break;
        }
    }
    if (destroyAfterScale) {
        GetNode().Destroy();
    }
}

}  // namespace grix
