/*
 * At start, takes the speed range from the creature-gem setup, reached through the globals and the
 * menu setup, and applies random speeds to the node's clips.
 */
#include "presentation/effects/behaviours/animation/RandomAnimSpeed.h"

#include "base/Archive.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/math/Random.h"
#include "presentation/effects/behaviours/animation/CreatureGemSetup.h"
#include "progression/Globals.h"
#include "ui/framework/MenuSetup.h"

namespace grix {

void RandomAnimSpeed::Describe(Archive& /*archive*/) {}

void RandomAnimSpeed::OnStart() {
    auto* player = GetComponent<engine::ClipPlayer>();
    const Globals* globals = Globals::GetDontCreate();
    const MenuSetup* menuSetup = globals != nullptr ? globals->menuSetup() : nullptr;
    // Without the application root, as in a preview, the clips keep the speeds of their template.
    if (player == nullptr || menuSetup == nullptr || menuSetup->creatureGemSetup == nullptr) {
        return;
    }

    const CreatureGemSetup& gems = *menuSetup->creatureGemSetup;
    for (const engine::AnimationClip* clip : player->Clips()) {
        // The draw is made per clip, so clips of one gem differ too: with a range of 0.8 to 1.2,
        // one may run at 0.9 and the next at 1.1.
        player->SetClipSpeed(
            clip->Name(), engine::Random::Range(gems.animationSpeedRandomRangeLow, gems.animationSpeedRandomRangeHigh));
    }
}

}  // namespace grix
