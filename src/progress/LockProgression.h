#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "base/DateTime.h"
#include "content/GameMode.h"
#include "content/world/LockConfig.h"

namespace grix {

class UserProgressionData;
enum class FtueStep;
struct LiveEventProgressionData;
struct Product;
struct QuestInstanceConfig;
struct SimpleLock;

/// Decides whether something is unlocked for the player. Without a lock it is. `liveEventScope`, which may be null, is
/// the event whose products the product locks look at.
namespace LockProgression {

bool IsUnlocked(const UserProgressionData& root, const LockConfig* lockConfig,
                const LiveEventProgressionData* liveEventScope, DateTime serverTime, bool ignoreProductLock);

// At the server's time now.
bool IsUnlocked(const UserProgressionData& root, const LockConfig* lockConfig,
                const LiveEventProgressionData* liveEventScope, bool ignoreProductLock);
bool IsUnlocked(const UserProgressionData& root, const LockConfig* lockConfig, bool ignoreProductLock = false);

// The same for a lock as the content holds it.
bool IsUnlocked(const UserProgressionData& root, const std::optional<LockConfig>& lockConfig,
                const LiveEventProgressionData* liveEventScope, DateTime serverTime, bool ignoreProductLock);
bool IsUnlocked(const UserProgressionData& root, const std::optional<LockConfig>& lockConfig,
                const LiveEventProgressionData* liveEventScope, bool ignoreProductLock);
bool IsUnlocked(const UserProgressionData& root, const std::optional<LockConfig>& lockConfig,
                bool ignoreProductLock = false);
bool IsUnlocked(const UserProgressionData& root, const LockConfig& lockConfig, bool ignoreProductLock = false);

bool IsUnlocked(const UserProgressionData& root, const std::optional<LockInstanceConfig>& lockInstanceConfig);

/// False for no location.
bool IsLocationUnlocked(const UserProgressionData& root, const LocationConfig* location);

/// `lockConfig` receives the lock that the screens show, or null. Modes that only live events open count as locked.
bool IsGameModeUnlocked(const UserProgressionData& root, GameMode gameMode, const GameConfig& gameConfig,
                        const LockConfig*& lockConfig);
bool IsGameModeUnlocked(const UserProgressionData& root, GameMode gameMode, const GameConfig& gameConfig);
/// Besides the campaign and the guild challenge.
bool IsAnyGameModeUnlocked(const UserProgressionData& root, const GameConfig& gameConfig);

bool HasClaimedQuest(const UserProgressionData& root, const QuestConfig* quest);
bool HasClaimedQuest(const UserProgressionData& root, const QuestInstanceConfig* questInstance);
bool HasCompletedLocations(const UserProgressionData& root, const std::vector<const LocationConfig*>& locations);
bool HasUnlockedSimpleLock(const UserProgressionData& root, const GameConfig& gameConfig, const SimpleLock& simpleLock);

// A collection lock is open once the tutorial step of the same value is completed.
bool IsCollectionLockUnlocked(const UserProgressionData& root, FtueStep collectionLockId);
/// Still closed, and the collection meets the requirements.
bool CanBeUnlocked(const UserProgressionData& root, FtueStep lockId, const LineupFiltersConfig* collectionRequirements);
// UnlockCollectionLock, which completes the step, stands beside the first-time experience's logic.

bool HasUnlockedProductLock(const UserProgressionData& root, const ProductLockConfig& productLock,
                            const LiveEventProgressionData* liveEventScope);
/// Appends.
void GetMatchingProducts(std::vector<std::shared_ptr<const Product>>& result, const UserProgressionData& root,
                         const ProductLockConfig& productLock, const LiveEventProgressionData* liveEventScope);

}  // namespace LockProgression
}  // namespace grix
