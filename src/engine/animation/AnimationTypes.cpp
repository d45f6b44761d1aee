/*
 * Registers the animation components and the data assets they play, clips and animator
 * controllers, with the engine's type registries.
 */
#include "engine/animation/AnimationTypes.h"

#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/animation/ParentConstraint.h"
#include "engine/scene/ComponentTypes.h"

namespace grix::engine {

void RegisterAnimationTypes() {
    RegisterComponents<Animator, ClipPlayer, ParentConstraint>();
    RegisterDataAssets<AnimationClip, AnimatorController>();
}

}  // namespace grix::engine
