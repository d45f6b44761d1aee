/*
 * Plays the unlock burst and the idle glow of a mode's icon. The burst runs from StartUnlock
 * through a delay to TriggerUnlock, and is held back until OnEnable while the icon is out of view.
 * Idle and OnCooldown create and destroy the glow, with a flag that keeps a second one from being
 * added.
 */
#include "features/gamemodes/screens/GameModeUnlockSequence.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene/Routine.h"
#include "ui/widgets/utils/UIUtilsLayout.h"

namespace grix {
namespace {

engine::Routine TriggerAfter(float seconds, std::function<void()> trigger) {
    co_await engine::Wait::Seconds(seconds);
    trigger();
}

}  // namespace

void GameModeUnlockSequence::Describe(Archive& archive) {
    GRIX_FIELDS(archive, iconRoot, iconUnlockEffectBlueprint, iconIdleEffectBlueprint, iconIdleEffectBlueprintParent,
                iconAnimator, startDelay);
    GRIX_METHODS(archive, StartUnlock, TriggerUnlock);
}

void GameModeUnlockSequence::OnStart() {
    Idle();
}

void GameModeUnlockSequence::StartUnlock() {
    // A section is set up before its list shows: the delay then starts as the icon comes into view.
    if (!GetNode().IsActiveInHierarchy()) {
        unlockPending = true;
        return;
    }
    // Cleared before the routine starts, so that hiding and showing the icon later does not play
    // the burst again.
    unlockPending = false;
    // Bound to the component, so a trigger that falls due after it is gone does nothing.
    StartRoutine(TriggerAfter(startDelay, Bind(this, &GameModeUnlockSequence::TriggerUnlock)));
}

void GameModeUnlockSequence::OnEnable() {
    if (unlockPending) {
        StartUnlock();
    }
}

void GameModeUnlockSequence::TriggerUnlock() {
    if (iconAnimator) {
        iconAnimator->SetTrigger("Enable");
    }
    if (iconUnlockEffectBlueprint && iconRoot) {
        engine::Instantiate(*iconUnlockEffectBlueprint, iconIdleEffectBlueprintParent.Get());
    }
}

void GameModeUnlockSequence::Idle() {
    if (!idle && iconIdleEffectBlueprintParent && iconIdleEffectBlueprint) {
        Node& effect = engine::Instantiate(*iconIdleEffectBlueprint, iconIdleEffectBlueprintParent.Get());
        // Kept so that OnCooldown can destroy this very instance.
        idleEffect = &effect;
        UIUtils::InheritSortingLayer(effect, false);
    }
    idle = true;
}

void GameModeUnlockSequence::OnCooldown() {
    if (idleEffect) {
        idleEffect->Destroy();
        // Reset along with the reference, so the next Idle builds a new glow.
        idle = false;
        idleEffect = nullptr;
    }
}

}  // namespace grix
