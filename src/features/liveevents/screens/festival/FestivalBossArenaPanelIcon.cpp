/*
 * Shows one boss level as a picture, a plain locked state or a collection lock, and turns the lock
 * into the picture once its rarity opens. Setup chooses among these and can run again on the same
 * icon: a lock kept from an earlier call is what tells it that the rarity was locked before. The
 * opening runs in UnlockLockRoutine, started by Setup or, for an icon that is inactive then, by
 * OnEnable. Init has to come before Setup, since without a menu setup there is neither tint nor
 * lock.
 */
#include "features/liveevents/screens/festival/FestivalBossArenaPanelIcon.h"

#include "base/Archive.h"
#include "content/world/CollectionLockConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Routine.h"
#include "engine/ui/canvas/UiImage.h"
#include "progress/events/FestivalBossArenaPhaseViewData.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/locks/CollectionLock.h"
#include "ui/widgets/locks/CollectionLockMenuSetup.h"
#include "ui/widgets/templates/BlueprintPlaceholderUtil.h"
#include "ui/widgets/utils/UIUtilsItems.h"

namespace grix {

void OrvelindsIcon::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, deadState, aliveState);
}

void OrvelindsIcon::Setup(bool isDead) {
    deadState->SetActive(isDead);
    aliveState->SetActive(!isDead);
}

void AnimationTrigger::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, animation);
    GRIX_METHODS(archive, TriggerAnimation);
}

void AnimationTrigger::TriggerAnimation() {
    animation->Play();
}

void FestivalBossArenaPanelIcon::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, orvelindsIcon, lutImages, collectionLockRoot, iconRoot, iconHolder, lockedState);
}

void FestivalBossArenaPanelIcon::Init(const MenuSetup& setup, const UserProgressionData& player) {
    menuSetup = &setup;
    userProgressionData = &player;
}

void FestivalBossArenaPanelIcon::Setup(const FestivalLevelViewData& level, bool phaseIsUnlocked) {
    // Picture state and tint are set ahead of the lock check, because the locked case returns
    // early and would skip them.
    if (orvelindsIcon) {
        orvelindsIcon->Setup(level.isCompleted);
    }
    if (menuSetup != nullptr) {
        UIUtils::RarityLUT(lutImages, level.rarity, *menuSetup, false);
    }

    if (!level.isRarityUnlocked) {
        const CollectionLockConfig lockConfig{.rarity = level.rarity, .all = false};
        // An icon shown again keeps the lock of the same rarity.
        if (collectionLock == nullptr || collectionLockRarity != level.rarity) {
            RenderUtil::DestroyChildren(collectionLockRoot.Get());
            const CollectionLockMenuSetup* locks = menuSetup != nullptr ? menuSetup->collectionLockMenuSetup : nullptr;
            const Node* blueprint = locks != nullptr ? locks->GetGmsLiveLock(lockConfig) : nullptr;
            // Stays null without a blueprint; the next locked Setup then tries again, as only a
            // lock that exists is kept.
            collectionLock = blueprint != nullptr
                                 ? RenderUtil::InstantiateBlueprint<CollectionLock>(blueprint, collectionLockRoot.Get())
                                 : nullptr;
            collectionLockRarity = level.rarity;
        }
        if (collectionLock != nullptr) {
            collectionLock->GetNode().SetActive(true);
            if (userProgressionData != nullptr) {
                // menuSetup needs no check here: a lock exists only if a menu setup was there when
                // it was built.
                collectionLock->Setup(lockConfig, *userProgressionData, *menuSetup, false, {}, false);
            }
            if (collectionLock->anySlot) {
                collectionLock->anySlot->SetActive(false);
            }
        }
        lockRequirement = LocalizationUtil::GetString(CollectionLock::GetLockTerm(lockConfig));
        iconHolder->GetNode().SetActive(false);
        lockedState->SetActive(false);
        return;
    }
    lockRequirement.clear();

    bool unlockPending = false;
    if (collectionLock != nullptr) {
        // The rarity has just been unlocked: the lock opens before the icon shows.
        unlockPending = true;
        if (GetNode().IsActiveInHierarchy()) {
            StartRoutine(UnlockLockRoutine());
        } else {
            // An icon that is inactive now leaves the opening to OnEnable, so the effect plays
            // when it can be seen.
            startUnlockEffectRoutine = true;
        }
    }
    const bool shown = phaseIsUnlocked && level.isUnlocked;
    iconHolder->Init(level.iconBlueprint);
    iconHolder->GetNode().SetActive(shown && !unlockPending);
    // While an opening is pending on a level that is open, neither the icon nor this state shows,
    // only the lock. With no lock left and the level or its phase still closed, this state stands
    // alone.
    lockedState->SetActive(!shown);
}

void FestivalBossArenaPanelIcon::OnEnable() {
    if (startUnlockEffectRoutine) {
        startUnlockEffectRoutine = false;
        StartRoutine(UnlockLockRoutine());
    }
}

// The lock's effect starts after 0.5 s and the icon replaces the lock at 1 s. The lock is checked
// again after each wait, as it may be gone by then. Clearing the pointer lets the next Setup show
// the icon without another opening.
engine::Routine FestivalBossArenaPanelIcon::UnlockLockRoutine() {
    co_await engine::Wait::Seconds(kUnlockStepSeconds);
    if (collectionLock != nullptr) {
        collectionLock->UnlockEffect();
    }
    co_await engine::Wait::Seconds(kUnlockStepSeconds);
    iconHolder->GetNode().SetActive(true);
    if (collectionLock != nullptr) {
        collectionLock->GetNode().Destroy();
        collectionLock = nullptr;
    }
}

}  // namespace grix
