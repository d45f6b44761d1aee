#pragma once

#include <functional>

#include "engine/scene/Ref.h"

namespace grix::engine {
class RectTransform;
}  // namespace grix::engine

namespace grix {

/// Lets a mode overview screen record, while it lays out its entries, which entry carries a collection lock, so that
/// the world-map tutorial can point at it: the last lock that can be opened now when there is one, else the last lock.
class CollectionLockTutorialUtility {
public:
    /// Forgets the recorded entry and the locks seen; the recorded unlock check stays.
    void Reset();
    /// Called for each entry the screen lays out.
    void Update(bool isLocked, bool canBeUnlocked, engine::RectTransform* element,
                std::function<bool()> isUnlockedFunc);

    bool HasUnlockableLock() const { return hasUnlockableLock; }
    bool HasLock() const { return hasLock; }
    engine::RectTransform* ElementWithLock() const { return elementWithLock.Get(); }
    /// Whether the recorded entry's lock has been opened; false without a check.
    bool IsUnlocked() const { return isUnlocked && isUnlocked(); }

private:
    bool hasUnlockableLock = false;
    bool hasLock = false;
    OptionalRef<engine::RectTransform> elementWithLock;
    std::function<bool()> isUnlocked;
};

}  // namespace grix
