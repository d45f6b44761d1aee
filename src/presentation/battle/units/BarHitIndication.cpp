/*
 * Ties the collider's particle hits to the animator while the component is enabled: OnEnable
 * subscribes the handler and OnDisable removes it from the same collider.
 */
#include "presentation/battle/units/BarHitIndication.h"

#include "engine/animation/Animator.h"
#include "engine/render/physics/Collider.h"
#include "engine/scene/Node.h"

namespace grix {

void BarHitIndication::OnEnable() {
    collider = GetNode().GetComponent<engine::Collider>();
    if (collider) {
        collider->onParticleHit.Subscribe(this, &BarHitIndication::OnParticleHit);
    }
}

void BarHitIndication::OnDisable() {
    if (collider) {
        collider->onParticleHit.Unsubscribe(this, &BarHitIndication::OnParticleHit);
    }
    collider = nullptr;
}

void BarHitIndication::OnParticleHit(Node& /*particleSystem*/) {
    // Looked up at each hit, so a node without an animator ignores it.
    if (engine::Animator* animator = GetNode().GetComponent<engine::Animator>()) {
        animator->Play(kHitState);
    }
}

}  // namespace grix
