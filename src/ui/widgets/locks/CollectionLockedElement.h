#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "progress/ftue/FtueStep.h"

namespace grix {

namespace engine {
class Label;
class UiImage;
}  // namespace engine

class CollectionLock;
class GameConfig;
class MenuSetup;
class TextButton;
class TextButtonBlueprint;
class UserProgression;
struct LockConfig;

/// Puts a collection lock in front of content that waits for the player's collection: the padlock, the rarity asked
/// for, how many of the required creatures are owned, and an unlock button once all of them are. Unlocking records
/// the lock for good and shows the content a moment later.
class CollectionLockedElement : public Component {
public:
    void Describe(Archive& archive) override;

    /// Takes whether it is locked from the player record.
    void Setup(const LockConfig& availabilityLock, FtueStep lockId, UserProgression& userProgression,
               const GameConfig& gameConfig, const MenuSetup& menuSetup, std::function<void()> onUnlocked);
    /// Takes whether it is locked from the caller.
    void Setup(const LockConfig& availabilityLock, FtueStep lockId, UserProgression& userProgression,
               const GameConfig& gameConfig, const MenuSetup& menuSetup, bool isUnlocked,
               std::function<void()> onUnlocked);
    void UpdateState(bool locked);
    /// What keeps the content behind the lock from being entered even once the lock is open (too few creatures for a
    /// line-up, say). While it answers a text, the lock is out of reach: it says that text and offers no unlock. Set
    /// after `Setup`; a later `Setup` keeps it.
    void SetEntryRefusal(std::function<std::optional<std::string>()> refusal);
    void OnUnlockButton();
    bool IsLocked() const { return isLocked; }
    void GetCollectionLockState(bool& locked, bool& unlockable) const;
    /// The lock id is recorded as unlocked in the player record.
    bool IsUnlockableLockUnlocked() const;

    OptionalRef<Node> collectionLockRoot;
    OptionalRef<Node> unlockedContent;
    OptionalRef<Node> lockedContent;
    OptionalRef<TextButtonBlueprint> unlockButtonBlueprint;
    OptionalRef<engine::Label> unlockText;
    OptionalRef<engine::UiImage> rarityIcon;
    OptionalRef<engine::Label> gemsCollectedText;
    OptionalRef<Node> notUnlockableFade;
    std::vector<Ref<Node>> hideWhenLockedAndNotUnlockable;

protected:
    void OnCreate() override;

private:
    void Place(const LockConfig& availabilityLock, FtueStep lockId, UserProgression& userProgression,
               const GameConfig& gameConfig, const MenuSetup& menuSetup, std::function<void()> onUnlocked,
               bool requestRedDotUpdate);
    void StartUnlockSequence();
    bool IsReachable() const;
    std::optional<std::string> EntryRefused() const;

    OptionalRef<TextButton> unlockButton;
    OptionalRef<CollectionLock> collectionLock;
    UserProgression* userProgressionData = nullptr;
    const LockConfig* availabilityLock = nullptr;
    FtueStep lockId = FtueStep::None;
    std::function<void()> onUnlocked;
    /// What the unlock button does: the placed lock calls it, and so does the button itself where no lock was placed
    /// (a lock that asks for a level and no creatures).
    std::function<void()> unlock;
    std::function<std::optional<std::string>()> entryRefusal;
    bool isLocked = false;
    bool canBeUnlocked = false;
};

/// The collection lock of locked content that is opened elsewhere: the padlock, the rarity asked for and how many of
/// the required creatures are owned, without a button.
class CollectionLockedElementWithoutButton : public Component {
public:
    void Describe(Archive& archive) override;

    void Setup(const LockConfig& availabilityLock, FtueStep lockId, UserProgression& userProgression,
               const MenuSetup& menuSetup, std::function<void()> onUnlock);
    void UpdateText();

    OptionalRef<Node> collectionLockRoot;
    OptionalRef<engine::UiImage> rarityIcon;
    OptionalRef<engine::Label> gemsCollectedText;

private:
    UserProgression* userProgressionData = nullptr;
    const LockConfig* availabilityLock = nullptr;
    FtueStep lockId = FtueStep::None;
    std::function<void()> onUnlocked;
};

/// "3/4": the filters of the requirement that the player's creatures meet, of all its filters.
std::string CollectionRequirementCount(const UserProgression& userProgression, const LockConfig& availabilityLock);

}  // namespace grix
