/*
 * Reads the clip names from the player at start and queues them in that order.
 */
#include "presentation/effects/behaviours/animation/AnimationSequence.h"

#include "base/Archive.h"
#include "engine/animation/ClipPlayer.h"

namespace grix {

void AnimationSequence::Describe(Archive& archive) {
    GRIX_FIELDS(archive, anim, clipNames);
}

void AnimationSequence::OnStart() {
    if (!anim) {
        anim = GetComponent<engine::ClipPlayer>();
    }
    if (!anim) {
        return;
    }
    // Names that came with the template are dropped, so the player's own clips alone decide what
    // is queued.
    clipNames.clear();
    for (const engine::AnimationClip* clip : anim->Clips()) {
        clipNames.push_back(clip->Name());
    }
    for (const std::string& clipName : clipNames) {
        anim->Queue(clipName);
    }
}

}  // namespace grix
