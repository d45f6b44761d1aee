/*
 * Shows which units a lock asks for are already unlocked, and carries out the unlock. `Setup`
 * stores the callback, shows or hides the slots, routes the section's button to the lock and
 * schedules a repeating wiggle when the lock can be opened. A press travels from the section to
 * the lock, which runs the stored callback, then starts the unlock clip and effect, and last
 * cancels the wiggle.
 */
#include "ui/widgets/locks/CollectionLock.h"

#include "base/Archive.h"
#include "content/world/CollectionLockConfig.h"
#include "core/audio/SoundEvent.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/scene/Methods.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Label.h"
#include "progress/UserProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/UiSounds.h"
#include "ui/widgets/locks/CollectionLockMenuSetup.h"
#include "ui/widgets/templates/BlueprintPlaceholderUtil.h"

namespace grix {
namespace {

// Scheduling and cancelling must use this same name, because `StopWiggling` finds the repeating
// call by it.
constexpr std::string_view kWiggleCall = "PlayWiggleAnimation";

}  // namespace

void CollectionLockUnlockSection::Describe(Archive& archive) {
    GRIX_FIELDS(archive, tutorialHighilght, canUnlockGroup, cantUnlockGroup, cantUnlockText);
    GRIX_METHODS(archive, OnUnlockButton);
}

// Asks for exactly one of the two groups to be active. The requirement text is written in both
// cases, so it doesn't depend on `canUnlock`.
void CollectionLockUnlockSection::Setup(std::function<void()> unlock, bool canUnlock, const std::string& unlockText) {
    onUnlock = std::move(unlock);
    RenderUtil::SetActive(canUnlockGroup.Get(), canUnlock);
    RenderUtil::SetActive(cantUnlockGroup.Get(), !canUnlock);
    if (cantUnlockText) {
        cantUnlockText->SetText(unlockText);
    }
}

void CollectionLockUnlockSection::OnUnlockButton() {
    if (onUnlock) {
        // Runs a copy, because the callback may lead to another `Setup`, which would replace
        // `onUnlock` while it is still executing.
        const auto unlock = onUnlock;
        unlock();
    }
}

void CollectionLock::Describe(Archive& archive) {
    GRIX_FIELDS(archive, redSlot, yellowSlot, greenSlot, purpleSlot, anySlot, unlockableGroup, animation,
                unlockAnimClip, unlockEffect, unlockEffectLocator, wiggleLock, spawnSound);
    GRIX_METHODS(archive, OnUnlockButton);
}

// Picks the text key from rarity and mode: an Epic lock with `all` set gives the `each_color_epic`
// key, without it the `any_color_epic` one.
std::string CollectionLock::GetLockTerm(const CollectionLockConfig& lockConfig) {
    switch (lockConfig.rarity) {
        case Rarity::Rare:
            return lockConfig.all ? "ui/rarity_lock_requirement_each_color_rare"
                                  : "ui/rarity_lock_requirement_any_color_rare";
        case Rarity::Epic:
            return lockConfig.all ? "ui/rarity_lock_requirement_each_color_epic"
                                  : "ui/rarity_lock_requirement_any_color_epic";
        case Rarity::Legendary:
            return lockConfig.all ? "ui/rarity_lock_requirement_each_color_legendary"
                                  : "ui/rarity_lock_requirement_any_color_legendary";
        case Rarity::Mythical:
            return lockConfig.all ? "ui/rarity_lock_requirement_each_color_mythical"
                                  : "ui/rarity_lock_requirement_any_color_mythical";
        default:
            return {};
    }
}

void CollectionLock::Setup(const CollectionLockConfig& lockConfig, const UserProgressionData& userProgressionData,
                           const MenuSetup& menuSetup, bool canUnlock, std::function<void()> unlocked,
                           bool showTutorialHighlight) {
    onUnlocked = std::move(unlocked);

    const UnitProgressionData& units = userProgressionData.units;
    // With `all`, each colour is checked separately: if only red and green units of the rarity are
    // unlocked, those two slots show while yellow and purple hide. Otherwise a single slot stands
    // for a unit of any colour.
    if (lockConfig.all) {
        const std::pair<OptionalRef<Node>*, UnitElement> slots[] = {{&redSlot, UnitElement::RED},
                                                                    {&yellowSlot, UnitElement::YELLOW},
                                                                    {&greenSlot, UnitElement::GREEN},
                                                                    {&purpleSlot, UnitElement::PURPLE}};
        for (const auto& [slot, element] : slots) {
            RenderUtil::SetActive(slot->Get(), units.HasUnlockedUnitOfColorAndRarity(element, lockConfig.rarity));
        }
    } else {
        RenderUtil::SetActive(anySlot.Get(), units.HasUnlockedUnitOfRarity(lockConfig.rarity));
    }

    if (unlockableGroup) {
        if (auto* section = unlockableGroup->Get<CollectionLockUnlockSection>()) {
            section->Setup([this] { OnUnlockButton(); }, canUnlock,
                           LocalizationUtil::GetString(GetLockTerm(lockConfig)));
            RenderUtil::SetActive(section->tutorialHighilght.Get(), showTutorialHighlight);
        }
    }

    const CollectionLockMenuSetup* lockSetup = menuSetup.collectionLockMenuSetup;
    wiggleAnimationClip = lockSetup != nullptr ? lockSetup->wiggleAnimationClip : nullptr;
    // Cancelling first keeps a repeated `Setup` from leaving two wiggle schedules running, and
    // ends an earlier one when the lock can no longer be opened.
    StopWiggling();
    if (canUnlock && wiggleLock && wiggleAnimationClip != nullptr && animation) {
        if (animation->FindClip(wiggleAnimationClip->Name()) == nullptr) {
            animation->AddClip(*wiggleAnimationClip);
        }
        // `lockSetup` is not null here: without it the clip would be null and the condition above
        // would fail.
        const float cycle = lockSetup->wiggleRepeatCycleInSeconds;
        (void)ScheduleRepeating(cycle, cycle, [this] { PlayWiggleAnimation(); }, kWiggleCall);
    }

    PlayUiSoundEvent(spawnSound);
}

// Checks the clip and the player again on every repeat, as time passes between `Setup` and this
// call.
void CollectionLock::PlayWiggleAnimation() {
    if (wiggleAnimationClip == nullptr || !animation) {
        return;
    }
    // Once the unlock clip has taken over, the lock stops wiggling for good.
    if (unlockAnimClip != nullptr && animation->IsPlaying(unlockAnimClip->Name())) {
        StopWiggling();
        return;
    }
    animation->Play(wiggleAnimationClip->Name());
}

void CollectionLock::OnUnlockButton() {
    if (onUnlocked) {
        // The copy stays valid if the callback runs `Setup` again and overwrites `onUnlocked`.
        const auto unlocked = onUnlocked;
        unlocked();
        UnlockEffect();
    }
    // Comes last and runs even without a callback, so it also cancels a wiggle that a `Setup` made
    // from inside the callback has just scheduled.
    StopWiggling();
}

// The clip and the effect are independent: either plays without the other, and the effect needs
// both its template and its locator.
void CollectionLock::UnlockEffect() {
    if (unlockAnimClip != nullptr && animation) {
        if (animation->FindClip(unlockAnimClip->Name()) == nullptr) {
            animation->AddClip(*unlockAnimClip);
        }
        animation->Play(unlockAnimClip->Name());
    }
    if (unlockEffect && unlockEffectLocator) {
        Node* effect = RenderUtil::InstantiateBlueprint(unlockEffect.Get(), unlockEffectLocator.Get());
        // The effect takes the sorting layer of the canvas around the lock, so that it is sorted
        // in the same layer as the lock's own UI.
        const auto* canvas = GetComponentInParent<engine::Canvas>(true);
        if (effect != nullptr && canvas != nullptr) {
            RenderUtil::SetSortingLayer(*effect, canvas->sortingLayer);
        }
    }
}

// Also called when nothing is scheduled, as on the first `Setup`.
void CollectionLock::StopWiggling() {
    CancelScheduled(kWiggleCall);
}

}  // namespace grix
