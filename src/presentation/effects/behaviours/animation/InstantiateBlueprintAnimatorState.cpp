/*
 * Polls a bool parameter of the node's animator each frame and makes a copy of the blueprint while
 * it is set.
 */
#include "presentation/effects/behaviours/animation/InstantiateBlueprintAnimatorState.h"

#include "base/Archive.h"
#include "core/engine/RenderUtil.h"
#include "engine/animation/Animator.h"

namespace grix {

void InstantiateBlueprintAnimatorState::Describe(Archive& archive) {
    GRIX_FIELDS(archive, blueprint, AnimatorParameter);
}

void InstantiateBlueprintAnimatorState::OnStart() {
    animator = GetComponent<engine::Animator>();
}

void InstantiateBlueprintAnimatorState::OnFrame() {
    // The parameter is read but not cleared here, so a bool that stays set for 10 frames asks for
    // 10 copies.
    if (!animator || !animator->GetBool(AnimatorParameter)) {
        return;
    }
    Node* instance = RenderUtil::InstantiateBlueprint(blueprint, &GetNode());
    if (instance != nullptr) {
        instance->SetPosition(GetNode().Position());
        instance->SetRotation(GetNode().Rotation());
    }
}

}  // namespace grix
