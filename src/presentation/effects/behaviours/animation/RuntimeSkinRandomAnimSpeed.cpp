/*
 * Draws a speed between 0.1 and 2.5 for each clip once at start.
 */
#include "presentation/effects/behaviours/animation/RuntimeSkinRandomAnimSpeed.h"

#include "base/Archive.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/math/Random.h"

namespace grix {

void RuntimeSkinRandomAnimSpeed::Describe(Archive& /*archive*/) {}

void RuntimeSkinRandomAnimSpeed::OnStart() {
    auto* player = GetComponent<engine::ClipPlayer>();
    if (player == nullptr) {
        return;
    }
    // Drawing inside the loop gives clips of the same player different speeds from one another.
    for (const engine::AnimationClip* clip : player->Clips()) {
        player->SetClipSpeed(clip->Name(), engine::Random::Range(kSpeedMin, kSpeedMax));
    }
}

}  // namespace grix
