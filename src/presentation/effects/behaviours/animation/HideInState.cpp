/*
 * Switches off the animator's child meshes and its shadow node on entry and switches them back on
 * at exit.
 */
#include "presentation/effects/behaviours/animation/HideInState.h"

#include "engine/animation/Animator.h"
#include "engine/render/components/MeshRenderer.h"
#include "presentation/effects/behaviours/transforms/LockShadowTransform.h"

namespace grix {

void HideInState::SetChildMeshesEnabled(engine::Animator& animator, bool enabled) {
    for (const Node* child : animator.GetNode().Children()) {
        if (auto* mesh = child->GetComponent<engine::SkinnedMeshRenderer>()) {
            mesh->SetEnabled(enabled);
        }
    }
}

void HideInState::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& /*state*/) {
    SetChildMeshesEnabled(animator, false);
    // Exit uses the reference found here, so it reactivates the same node that entry switched off;
    // a rig without a shadow is fine.
    shadow = animator.GetComponentInChildren<LockShadowTransform>();
    if (shadow) {
        shadow->GetNode().SetActive(false);
    }
}

void HideInState::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& /*state*/) {
    // No earlier state is remembered: these meshes are all enabled, whatever they were before
    // entry.
    SetChildMeshesEnabled(animator, true);
    if (shadow) {
        shadow->GetNode().SetActive(true);
    }
}

}  // namespace grix
