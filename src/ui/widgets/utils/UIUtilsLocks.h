#pragma once

#include <functional>

#include "engine/scene/SceneFwd.h"
#include "progress/ftue/FtueStep.h"

namespace grix {

class CollectionLock;
class GameConfig;
class MenuSetup;
class UserProgression;
struct CollectionLockConfig;
struct LineupFiltersConfig;
struct LiveEventProgressionData;

/// The collection locks that keep an event or mode closed until the player owns creatures of a rarity.
namespace UIUtils {

/// Replaces what the root holds by the lock, when both requirements are given and the lock is not open yet; the
/// root shows exactly then. `canBeUnlocked` tells whether the player's creatures meet the full requirement.
bool SetupCollectionLock(bool isPreGame, const CollectionLockConfig* simpleCollectionRequirements,
                         const LineupFiltersConfig* collectionRequirements, FtueStep lockId,
                         std::function<void()> onUnlocked, Node& collectionLockRoot, UserProgression& userProgression,
                         const GameConfig& gameConfig, const MenuSetup& menuSetup, CollectionLock*& collectionLock,
                         bool& canBeUnlocked);
/// The lock of a live event's availability; none without the event or its lock.
bool SetupCollectionLock(bool isPreGame, const LiveEventProgressionData* liveEvent, FtueStep lockId,
                         std::function<void()> onUnlocked, Node& collectionLockRoot, UserProgression& userProgression,
                         const GameConfig& gameConfig, const MenuSetup& menuSetup, bool& canBeUnlocked);
/// The lock of the simple requirement alone, on the game-mode screens' template, which cannot be opened from it.
bool SetupCollectionLockSimple(const CollectionLockConfig* simpleCollectionRequirements, FtueStep lockId,
                               std::function<void()> onUnlocked, Node& collectionLockRoot,
                               UserProgression& userProgression, const MenuSetup& menuSetup,
                               CollectionLock*& collectionLock);

}  // namespace UIUtils
}  // namespace grix
