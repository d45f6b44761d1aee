/*
 * Shows an ability's icon with an optional lock over it, and plays the lock's opening. Init clears
 * the old icon and loads the new one, through the instantiator when there is one. The unlock is a
 * timed routine, started at once on an active holder or kept in unlockOnEnable until OnEnable.
 */
#include "ui/collection/AbilityIconHolder.h"

#include "base/Archive.h"
#include "core/engine/RenderUtil.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Button.h"
#include "ui/bundles/AssetBundleBlueprintReferenceInstantiator.h"

namespace grix {

void AbilityIconHolder::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, button, lockIcon, lockAnimator, unlockEffect, iconRoot, iconInstantiator, defaultIcon);
    GRIX_METHODS(archive, Button_OnClick);
}

Node& AbilityIconHolder::IconRoot() {
    return iconRoot ? *iconRoot : GetNode();
}

void AbilityIconHolder::Init(const AssetBundleBlueprintReference& iconBlueprint, const std::string& assetBundleGroup) {
    Node& root = IconRoot();
    // The old icon goes before the load starts, so it does not stand in for the new ability
    // meanwhile. Without an iconRoot this clears the holder's own children.
    RenderUtil::DestroyChildren(&root, true);
    // Without a designed icon of its own the ability shows the holder's default one.
    if (defaultIcon) {
        defaultIcon->SetActive(!iconBlueprint.HasReference());
    }
    if (!iconBlueprint.HasReference()) {
        return;
    }
    if (iconInstantiator) {
        Node* target = &root;
        // The instantiator only hands over the template, so the callback has to build it under the
        // root.
        iconInstantiator->Setup(iconBlueprint, assetBundleGroup, [target](Node* blueprint) {
            if (blueprint != nullptr) {
                RenderUtil::InstantiateBlueprint(blueprint, target, -1, true);
            }
        });
        return;
    }
    RenderUtil::InstantiateAsync(iconBlueprint, assetBundleGroup, &root, true);
}

void AbilityIconHolder::SetLocked(bool locked) {
    if (lockIcon) {
        lockIcon->SetActive(locked);
    }
}

// The lock node's active flag is the only record of the state, so a holder without a lock icon
// always counts as unlocked.
bool AbilityIconHolder::IsLocked() const {
    return lockIcon && lockIcon->IsActive();
}

void AbilityIconHolder::SetUnlockOnEnable(bool value) {
    unlockOnEnable = value;
    if (value && GetNode().IsActiveInHierarchy()) {
        StartUnlockSequence();
    }
}

void AbilityIconHolder::OnEnable() {
    if (unlockOnEnable) {
        StartUnlockSequence();
    }
}

void AbilityIconHolder::StartUnlockSequence() {
    // Cleared first, so that the next enable does not play the unlock again. Stopping the routines
    // keeps an earlier sequence from hiding the lock in the middle of the new one.
    unlockOnEnable = false;
    StopAllRoutines();
    StartRoutine(UnlockSequence());
}

engine::Routine AbilityIconHolder::UnlockSequence() {
    SetLocked(true);
    co_await engine::Wait::Seconds(kUnlockAnimationDelay);
    if (lockAnimator) {
        lockAnimator->SetTrigger("Unlock");
    }
    if (unlockEffect && lockIcon) {
        // Parented to the holder and not to the lock, so hiding the lock does not take the effect
        // with it.
        Node* effect = RenderUtil::InstantiateBlueprint(unlockEffect.Get(), &GetNode());
        if (effect != nullptr) {
            effect->SetActive(true);
            effect->SetPosition(lockIcon->Position());
        }
    }
    // The delays count from the start: the animation triggers at 0.4 s, and waiting another 0.3 s
    // hides the lock at 0.7 s.
    co_await engine::Wait::Seconds(kUnlockHideDelay - kUnlockAnimationDelay);
    SetLocked(false);
}

void AbilityIconHolder::AddButtonListener(std::function<void()> callback) {
    onClick = std::move(callback);
    if (button) {
        button->SetInteractable(true);
    }
}

// The button stays interactable; a click then finds no callback and does nothing.
void AbilityIconHolder::ClearButtonListeners() {
    onClick = nullptr;
}

void AbilityIconHolder::Button_OnClick() {
    if (onClick) {
        onClick();
    }
}

}  // namespace grix
