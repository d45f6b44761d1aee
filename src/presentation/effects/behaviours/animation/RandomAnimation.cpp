/*
 * Fills in the player and the clip names where the template left them out, then plays one.
 */
#include "presentation/effects/behaviours/animation/RandomAnimation.h"

#include "base/Archive.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/math/Random.h"

namespace grix {

void RandomAnimation::Describe(Archive& archive) {
    GRIX_FIELDS(archive, anim, animations);
}

void RandomAnimation::OnStart() {
    if (!anim) {
        anim = GetComponent<engine::ClipPlayer>();
    }
    if (!anim) {
        return;
    }
    if (animations.empty()) {
        for (const engine::AnimationClip* clip : anim->Clips()) {
            animations.push_back(clip->Name());
        }
    }
    if (animations.empty()) {
        return;
    }
    // The pick is used as an index, so the integer range has to leave out its upper end: three
    // names give 0, 1 or 2.
    const int pick = engine::Random::Range(0, static_cast<int>(animations.size()));
    anim->PlayOnce(animations[pick]);
}

}  // namespace grix
