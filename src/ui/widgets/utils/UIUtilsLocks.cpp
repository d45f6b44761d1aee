/*
 * Puts a lock widget under a given root while a collection requirement is still closed to the
 * player, and hides the root otherwise. The live event variant only digs the two requirements out
 * of the event's availability lock and hands them to the first function, while the simple variant
 * works from the simple requirement alone. Each call empties the root, asks LockProgression
 * whether the lock is already open, and if it is not, builds and sets up a new widget. A repeated
 * call therefore replaces the earlier widget.
 */
#include "ui/widgets/utils/UIUtilsLocks.h"

#include "content/world/CollectionLockConfig.h"
#include "content/world/LockConfig.h"
#include "core/engine/RenderUtil.h"
#include "engine/scene/Node.h"
#include "features/ftue/logic/FtueProgression.h"
#include "progress/LockProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/locks/CollectionLock.h"
#include "ui/widgets/locks/CollectionLockMenuSetup.h"

namespace grix::UIUtils {
namespace {

CollectionLock* PlaceLock(const Node* blueprint, Node& root) {
    return RenderUtil::InstantiateBlueprint<CollectionLock>(blueprint, &root);
}

}  // namespace

bool SetupCollectionLock(bool isPreGame, const CollectionLockConfig* simpleCollectionRequirements,
                         const LineupFiltersConfig* collectionRequirements, FtueStep lockId,
                         std::function<void()> onUnlocked, Node& collectionLockRoot, UserProgression& userProgression,
                         const GameConfig& /*gameConfig*/, const MenuSetup& menuSetup, CollectionLock*& collectionLock,
                         bool& canBeUnlocked) {
    // The old widgets go and both outputs are reset before anything is decided. A caller that gets
    // false back also sees a null lock and a false `canBeUnlocked`, even when the lock was opened
    // long ago.
    RenderUtil::DestroyChildren(&collectionLockRoot, true);
    collectionLock = nullptr;
    canBeUnlocked = false;

    const UserProgressionData& player = userProgression.userProgressionData;
    // A missing requirement counts as no lock at all, so with only one of the two given the result
    // is false and the root is hidden.
    const bool locked = simpleCollectionRequirements != nullptr && collectionRequirements != nullptr &&
                        !LockProgression::IsCollectionLockUnlocked(player, lockId);
    if (locked) {
        const CollectionLockMenuSetup* lockSetup = menuSetup.collectionLockMenuSetup;
        const Node* blueprint = lockSetup == nullptr ? nullptr
                                : isPreGame          ? lockSetup->GetPreGameLock(*simpleCollectionRequirements)
                                                     : lockSetup->GetGmsLiveLock(*simpleCollectionRequirements);
        collectionLock = PlaceLock(blueprint, collectionLockRoot);
        // Worked out apart from the widget, so the caller gets the answer even when no widget came
        // into being. The tutorial is asked for its highlight only when the requirement is met.
        canBeUnlocked = player.units.HasReachedCollectionRequirement(collectionRequirements);
        const bool showHighlight =
            canBeUnlocked && userProgression.ftueProgression->ShowPreGameCollectionLockTutorial();
        if (collectionLock != nullptr) {
            collectionLock->Setup(*simpleCollectionRequirements, player, menuSetup, canBeUnlocked,
                                  std::move(onUnlocked), showHighlight);
        }
    }
    // Follows `locked`, not the widget: the root is shown and true is returned even if
    // `collectionLock` stayed null.
    collectionLockRoot.SetActive(locked);
    return locked;
}

bool SetupCollectionLock(bool isPreGame, const LiveEventProgressionData* liveEvent, FtueStep lockId,
                         std::function<void()> onUnlocked, Node& collectionLockRoot, UserProgression& userProgression,
                         const GameConfig& gameConfig, const MenuSetup& menuSetup, bool& canBeUnlocked) {
    // These pointers refer to the event's own config and are not copies. Each step needs the one
    // before it, so a missing event, lock or requirement ends as null and the call below treats it
    // as unlocked.
    const LockConfig* lock =
        liveEvent != nullptr && liveEvent->availabilityLockConfig ? &*liveEvent->availabilityLockConfig : nullptr;
    const LineupFiltersConfig* full =
        lock != nullptr && lock->collectionRequirements ? &*lock->collectionRequirements : nullptr;
    // The simple form counts only beside the full requirement.
    const CollectionLockConfig* simple =
        full != nullptr && lock->simpleCollectionRequirements ? &*lock->simpleCollectionRequirements : nullptr;
    // Only fills the reference parameter; callers of this variant do not get the widget.
    CollectionLock* collectionLock = nullptr;
    return SetupCollectionLock(isPreGame, simple, full, lockId, std::move(onUnlocked), collectionLockRoot,
                               userProgression, gameConfig, menuSetup, collectionLock, canBeUnlocked);
}

bool SetupCollectionLockSimple(const CollectionLockConfig* simpleCollectionRequirements, FtueStep lockId,
                               std::function<void()> onUnlocked, Node& collectionLockRoot,
                               UserProgression& userProgression, const MenuSetup& menuSetup,
                               CollectionLock*& collectionLock) {
    RenderUtil::DestroyChildrenAndUnparent(&collectionLockRoot);
    collectionLock = nullptr;

    const UserProgressionData& player = userProgression.userProgressionData;
    const bool locked =
        simpleCollectionRequirements != nullptr && !LockProgression::IsCollectionLockUnlocked(player, lockId);
    if (locked) {
        const CollectionLockMenuSetup* lockSetup = menuSetup.collectionLockMenuSetup;
        collectionLock =
            PlaceLock(lockSetup != nullptr ? lockSetup->GetGmsLiveLock(*simpleCollectionRequirements) : nullptr,
                      collectionLockRoot);
        if (collectionLock != nullptr) {
            // The false takes the place of `canBeUnlocked`, since this variant never compares the
            // player's creatures with a requirement. The highlight therefore depends on the
            // tutorial alone.
            collectionLock->Setup(*simpleCollectionRequirements, player, menuSetup, false, std::move(onUnlocked),
                                  userProgression.ftueProgression->ShowPreGameCollectionLockTutorial());
        }
    }
    collectionLockRoot.SetActive(locked);
    return locked;
}

}  // namespace grix::UIUtils
