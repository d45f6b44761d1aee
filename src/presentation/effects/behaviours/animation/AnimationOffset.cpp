/*
 * Looks up the node's clip player once at creation and, on every enable, plays its default clip
 * from offsetSeconds, provided such a clip exists.
 */
#include "presentation/effects/behaviours/animation/AnimationOffset.h"

#include "base/Archive.h"
#include "engine/animation/ClipPlayer.h"

namespace grix {

void AnimationOffset::Describe(Archive& archive) {
    GRIX_FIELDS(archive, offsetSeconds);
}

void AnimationOffset::OnCreate() {
    anim = GetComponent<engine::ClipPlayer>();
}

void AnimationOffset::OnEnable() {
    if (anim && anim->FindClip({}) != nullptr) {
        anim->Play({}, offsetSeconds);
    }
}

}  // namespace grix
