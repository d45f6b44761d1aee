/*
 * Runs content that stays shut behind a collection requirement, in a version with an unlock button
 * and one without. Setup stores the lock, the step and the player's progression, places the
 * padlock under its root and hands it a callback that records the unlock. The record is written at
 * once, while the owner's callback follows after a delay. The version with a button also redraws
 * itself on a repeating timer, so newly met requirements show up without another Setup; the other
 * version redraws its count only in Setup and UpdateText.
 */
#include "ui/widgets/locks/CollectionLockedElement.h"

#include <fmt/format.h>

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/world/LockConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/events/GlobalEvents.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "features/ftue/logic/FtueProgression.h"
#include "progress/LockProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/buttons/OnlineButton.h"
#include "ui/widgets/locks/CollectionLock.h"
#include "ui/widgets/utils/UIUtilsLocks.h"

namespace grix {
namespace {

// Scheduled calls are cancelled by these names, so scheduling and cancelling must use the same
// constant.
constexpr std::string_view kRefreshCall = "UpdateState";
constexpr std::string_view kUnlockCall = "UnlockSequence";
constexpr float kUnlockDelay = 1;

// The result points into what the lock config holds, so it must not be kept longer than the
// config. Null stands for both a missing lock and a lock without this requirement.
const CollectionLockConfig* SimpleRequirement(const LockConfig* lock) {
    return lock != nullptr && lock->simpleCollectionRequirements ? &*lock->simpleCollectionRequirements : nullptr;
}

const LineupFiltersConfig* FullRequirement(const LockConfig* lock) {
    return lock != nullptr && lock->collectionRequirements ? &*lock->collectionRequirements : nullptr;
}

// Only the simple requirement carries the rarity used here. A lock with just the full requirement
// gets no sprite, and its icon is hidden.
void ShowRarity(engine::UiImage* icon, const MenuSetup& menuSetup, const LockConfig& lock) {
    if (icon == nullptr) {
        return;
    }
    const CollectionLockConfig* simple = SimpleRequirement(&lock);
    const engine::Sprite* sprite = simple != nullptr ? menuSetup.GetItemRaritySprite(simple->rarity) : nullptr;
    icon->SetSprite(sprite);
    icon->GetNode().SetActive(sprite != nullptr);
}

}  // namespace

// The lock's filters are counted, not the creatures: a requirement with four filters, three of
// them met, gives "3/4". Without a full requirement the second number is 0.
std::string CollectionRequirementCount(const UserProgression& userProgression, const LockConfig& availabilityLock) {
    const LineupFiltersConfig* full = FullRequirement(&availabilityLock);
    const int met = userProgression.userProgressionData.units.GetCollectionRequirementCreatureProgress(full);
    const size_t required = full != nullptr ? full->lineupFilters.size() : 0;
    return fmt::format("{}/{}", met, required);
}

// With a button

void CollectionLockedElement::Describe(Archive& archive) {
    GRIX_FIELDS(archive, collectionLockRoot, unlockedContent, lockedContent, unlockButtonBlueprint, unlockText,
                rarityIcon, gemsCollectedText, notUnlockableFade, hideWhenLockedAndNotUnlockable);
    GRIX_METHODS(archive, OnUnlockButton);
}

// unlockButton stays empty when there is no blueprint, which is why later uses of it test it
// first.
void CollectionLockedElement::OnCreate() {
    if (unlockButtonBlueprint) {
        unlockButton = unlockButtonBlueprint->GetButton();
        unlockButtonBlueprint->onClick.Subscribe(this, [this] { OnUnlockButton(); });
    }
}

void CollectionLockedElement::Setup(const LockConfig& lock, FtueStep id, UserProgression& userProgression,
                                    const GameConfig& gameConfig, const MenuSetup& menuSetup,
                                    std::function<void()> unlocked) {
    // The last argument asks for a red dot update on unlocking; the overload that is told the lock
    // state by its caller passes false.
    Place(lock, id, userProgression, gameConfig, menuSetup, std::move(unlocked), true);
    UpdateState(isLocked);
}

void CollectionLockedElement::Setup(const LockConfig& lock, FtueStep id, UserProgression& userProgression,
                                    const GameConfig& gameConfig, const MenuSetup& menuSetup, bool isUnlocked,
                                    std::function<void()> unlocked) {
    Place(lock, id, userProgression, gameConfig, menuSetup, std::move(unlocked), false);
    // Must follow Place, which sets isLocked from the padlock setup. The caller's answer replaces
    // that value, while canBeUnlocked keeps what Place found.
    isLocked = !isUnlocked;
    UpdateState(isLocked);
}

void CollectionLockedElement::Place(const LockConfig& lock, FtueStep id, UserProgression& userProgression,
                                    const GameConfig& gameConfig, const MenuSetup& menuSetup,
                                    std::function<void()> unlocked, bool requestRedDotUpdate) {
    availabilityLock = &lock;
    lockId = id;
    onUnlocked = std::move(unlocked);
    userProgressionData = &userProgression;
    // An opening still pending from an earlier Setup would otherwise mark the newly placed lock as
    // open and call the new callback.
    CancelScheduled(kUnlockCall);
    ShowRarity(rarityIcon.Get(), menuSetup, lock);

    CollectionLock* placed = nullptr;
    // These defaults stand when there is no collectionLockRoot: the content then counts as
    // unlocked unless the caller says otherwise.
    canBeUnlocked = false;
    isLocked = false;
    // Has to be assigned before the padlock is set up, since it is passed to it. It reads lockId
    // and userProgressionData when it runs, but keeps the red dot choice of this Setup.
    unlock = Bind(this, [this, requestRedDotUpdate] {
        if (unlockButton) {
            unlockButton->button->SetInteractable(false);
        }
        // The unlock is recorded before the delayed sequence starts, so cancelling that sequence
        // does not undo it.
        LockProgression::UnlockCollectionLock(*userProgressionData, lockId);
        StartUnlockSequence();
        if (requestRedDotUpdate) {
            GlobalEvents::RequestRedDotUpdate();
        }
    });
    if (collectionLockRoot) {
        // Besides returning whether the lock is closed, the call fills `placed` and canBeUnlocked.
        isLocked = UIUtils::SetupCollectionLock(false, SimpleRequirement(&lock), FullRequirement(&lock), lockId, unlock,
                                                *collectionLockRoot, userProgression, gameConfig, menuSetup, placed,
                                                canBeUnlocked);
    }
    // Stays empty when no padlock was placed, which sends OnUnlockButton down its own path.
    collectionLock = placed;

    // Without this, each further Setup would add another repeating refresh. The refresh reads
    // isLocked at every tick but does not work it out again; what it renews is whether the lock
    // can be reached.
    CancelScheduled(kRefreshCall);
    (void)ScheduleRepeating(1, 1, [this] { UpdateState(isLocked); }, kRefreshCall);
}

// The order matters: entryRefusal is asked only after the creature requirement is met. Before
// Setup there is no progression and the answer is false.
bool CollectionLockedElement::IsReachable() const {
    return userProgressionData != nullptr &&
           userProgressionData->userProgressionData.units.HasReachedCollectionRequirement(
               FullRequirement(availabilityLock)) &&
           !EntryRefused();
}

std::optional<std::string> CollectionLockedElement::EntryRefused() const {
    // With no function set, nothing is refused.
    return entryRefusal ? entryRefusal() : std::nullopt;
}

// Redraws at once instead of waiting for the next tick. Passing an empty function lifts the
// refusal.
void CollectionLockedElement::SetEntryRefusal(std::function<std::optional<std::string>()> refusal) {
    entryRefusal = std::move(refusal);
    UpdateState(isLocked);
}

// Draws the given state without storing it in isLocked, so the next refresh draws the stored state
// again. Button, texts, fade and icon are touched only while locked; after opening they keep their
// last values and rely on lockedContent being hidden.
void CollectionLockedElement::UpdateState(bool locked) {
    RenderUtil::SetActive(lockedContent.Get(), locked);
    RenderUtil::SetActive(unlockedContent.Get(), !locked);

    bool reachable = false;
    // Place sets availabilityLock and userProgressionData together, so this one test also covers
    // the uses of the progression below.
    if (locked && availabilityLock != nullptr) {
        reachable = IsReachable();
        if (unlockButton) {
            unlockButton->button->SetInteractable(reachable);
        }
        if (unlockText) {
            const CollectionLockConfig* simple = SimpleRequirement(availabilityLock);
            // The lock's own creatures come first; once they are owned, what the content still asks is said.
            const bool owned = userProgressionData->userProgressionData.units.HasReachedCollectionRequirement(
                FullRequirement(availabilityLock));
            const std::optional<std::string> refused = owned ? EntryRefused() : std::nullopt;
            // The first case that fits wins. With creatures missing, `refused` is empty and the
            // simple requirement's term is shown; with all owned but entry refused, the refusal
            // replaces that term. A lock with neither a refusal nor a simple requirement gets an
            // empty text.
            unlockText->SetText(reachable           ? LocalizationUtil::GetString("term:ui/gms_status_available_now")
                                : refused           ? *refused
                                : simple != nullptr ? LocalizationUtil::GetString(CollectionLock::GetLockTerm(*simple))
                                                    : std::string());
        }
        RenderUtil::SetActive(notUnlockableFade.Get(), !reachable);
        // A lock that asks for no creatures (a level, a step) has no count to show.
        const bool counts =
            SimpleRequirement(availabilityLock) != nullptr || FullRequirement(availabilityLock) != nullptr;
        if (gemsCollectedText) {
            gemsCollectedText->SetText(CollectionRequirementCount(*userProgressionData, *availabilityLock));
            RenderUtil::SetActive(&gemsCollectedText->GetNode(), counts);
        }
        if (rarityIcon) {
            // A rarity that the menu setup gives no picture would show as a bare square.
            RenderUtil::SetActive(&rarityIcon->GetNode(), counts && rarityIcon->GetSprite() != nullptr);
        }
    }
    // These nodes disappear in one case out of four, locked and not reachable. A lock that is
    // closed but ready to open still shows them.
    for (const Ref<Node>& node : hideWhenLockedAndNotUnlockable) {
        RenderUtil::SetActive(node.Get(), !locked || reachable);
    }
}

// A placed padlock takes the press itself and ends by calling `unlock`, the callback it was given.
void CollectionLockedElement::OnUnlockButton() {
    if (collectionLock) {
        collectionLock->OnUnlockButton();
        return;
    }
    // No padlock stands for a lock that asks for no creatures: its button, offered once the lock is reachable, opens
    // the lock itself.
    if (isLocked && unlock && IsReachable() && !IsUnlockableLockUnlocked()) {
        // The copy keeps the function alive while it runs, even if something it triggers calls
        // Setup and replaces `unlock`.
        const auto unlockNow = unlock;
        unlockNow();
    }
}

void CollectionLockedElement::GetCollectionLockState(bool& locked, bool& unlockable) const {
    locked = isLocked;
    unlockable = canBeUnlocked;
}

// Turns true as soon as the unlock is recorded, while isLocked stays true until the delayed
// sequence has run. OnUnlockButton checks both, so a second press in that gap does not unlock
// again.
bool CollectionLockedElement::IsUnlockableLockUnlocked() const {
    return userProgressionData != nullptr &&
           LockProgression::IsCollectionLockUnlocked(userProgressionData->userProgressionData, lockId);
}

void CollectionLockedElement::StartUnlockSequence() {
    (void)Schedule(kUnlockDelay,
                   Bind(this,
                        [this] {
                            // Cleared before drawing, so that later ticks of the refresh keep the
                            // content open instead of drawing the lock again.
                            isLocked = false;
                            UpdateState(false);
                            if (onUnlocked) {
                                // The owner's callback comes last, when the content is already
                                // visible. It is copied because it may call Setup, which
                                // overwrites onUnlocked.
                                const auto unlocked = onUnlocked;
                                unlocked();
                            }
                        }),
                   kUnlockCall);
}

// Without a button

void CollectionLockedElementWithoutButton::Describe(Archive& archive) {
    GRIX_FIELDS(archive, collectionLockRoot, rarityIcon, gemsCollectedText);
}

void CollectionLockedElementWithoutButton::Setup(const LockConfig& lock, FtueStep id, UserProgression& userProgression,
                                                 const MenuSetup& menuSetup, std::function<void()> onUnlock) {
    availabilityLock = &lock;
    lockId = id;
    userProgressionData = &userProgression;
    onUnlocked = std::move(onUnlock);
    ShowRarity(rarityIcon.Get(), menuSetup, lock);
    if (collectionLockRoot) {
        // The call needs somewhere to put the placed padlock, but no button here forwards presses
        // to it, so the pointer is dropped.
        CollectionLock* placed = nullptr;
        (void)UIUtils::SetupCollectionLockSimple(SimpleRequirement(&lock), lockId,
                                                 Bind(this,
                                                      [this] {
                                                          // Same order as in the version with a button: record
                                                          // first, tell the owner after the delay. No content
                                                          // is switched here, so the owner's callback has to
                                                          // do that.
                                                          LockProgression::UnlockCollectionLock(*userProgressionData,
                                                                                                lockId);
                                                          (void)Schedule(kUnlockDelay, Bind(this, [this] {
                                                                             if (onUnlocked) {
                                                                                 const auto unlocked = onUnlocked;
                                                                                 unlocked();
                                                                             }
                                                                         }));
                                                      }),
                                                 *collectionLockRoot, userProgression, menuSetup, placed);
    }
    UpdateText();
}

// Does nothing before Setup. Call it again when the player's creatures change, as no timer renews
// the count here.
void CollectionLockedElementWithoutButton::UpdateText() {
    if (gemsCollectedText && userProgressionData != nullptr && availabilityLock != nullptr) {
        gemsCollectedText->SetText(CollectionRequirementCount(*userProgressionData, *availabilityLock));
    }
}

}  // namespace grix
