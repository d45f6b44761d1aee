#include "presentation/effects/behaviours/transforms/InheritRotationToPS.h"

#include "base/Archive.h"
#include "engine/render/effects/ParticleSystem.h"

namespace grix {

void InheritRotationToPS::Describe(Archive& /*archive*/) {}

void InheritRotationToPS::OnStart() {
    main = GetComponent<engine::ParticleSystem>();
    if (main) {
        // Each axis from now on comes from the parent; the random turn about z would add to it.
        main->startRotation = 0;
    }
}

void InheritRotationToPS::OnFrame() {
    const Node* parent = GetNode().Parent();
    if (!main || parent == nullptr) {
        return;
    }
    // The system takes its start rotations as Euler angles in degrees, each in [0, 360) as the parent gives them.
    main->startRotation3D = parent->LocalEulerAngles();
}

}  // namespace grix
