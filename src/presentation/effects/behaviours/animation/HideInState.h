#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/scene/Ref.h"

namespace grix {

class LockShadowTransform;

/// Hides the skinned meshes right below the animator's node, and its ground shadow, while the state runs.
class HideInState : public engine::StateBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;

private:
    static void SetChildMeshesEnabled(engine::Animator& animator, bool enabled);

    engine::OptionalRef<LockShadowTransform> shadow;
};

}  // namespace grix
