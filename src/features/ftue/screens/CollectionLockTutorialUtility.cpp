#include "features/ftue/screens/CollectionLockTutorialUtility.h"

#include <utility>

#include "engine/scene/RectTransform.h"

namespace grix {

void CollectionLockTutorialUtility::Reset() {
    elementWithLock = nullptr;
    hasUnlockableLock = false;
    hasLock = false;
}

void CollectionLockTutorialUtility::Update(bool isLocked, bool canBeUnlocked, engine::RectTransform* element,
                                           std::function<bool()> isUnlockedFunc) {
    if (!isLocked) {
        return;
    }
    hasLock = true;
    if (canBeUnlocked) {
        hasUnlockableLock = true;
    } else if (hasUnlockableLock) {
        // A lock that can be opened now is the better one to point at.
        return;
    }
    elementWithLock = element;
    isUnlocked = std::move(isUnlockedFunc);
}

}  // namespace grix
