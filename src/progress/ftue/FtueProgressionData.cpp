/*
 * Keeps the tutorial steps that the player has completed and answers what the player has unlocked.
 * The saved list completedSteps is the source: OnLoad sorts its names into two lookup sets, one
 * for those that parse as an FtueStep and one for the rest, so it has to run between reading the
 * archive and asking for a step. Completing a step enters it in its set first, which weeds out
 * repeats, then in the list, and then raises onStepCompleted. The unlock questions go through the
 * catalogue's locks, and the static functions map a rarity to a mode's step.
 */
#include "progress/ftue/FtueProgressionData.h"

#include <algorithm>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "progress/LockProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/crusades/CrusadeProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/store/StoreProgressionData.h"
#include "progress/units/UnitProgressionData.h"

namespace grix {

namespace {

/// Whether the catalogue's lock is open. Without a catalogue there is no lock to keep anything closed.
bool IsSimpleLockOpen(const UserProgressionData& root, SimpleLock Unlocks::* lock) {
    // The catalogue, its locks and the game config may each be missing; all three cases end in the
    // open answer below.
    const Universe* universe = root.GetUniverse();
    const Unlocks* unlocks = universe != nullptr ? universe->GetUnlocks() : nullptr;
    if (unlocks == nullptr || root.GetGameConfig() == nullptr) {
        return true;
    }
    return LockProgression::HasUnlockedSimpleLock(root, *root.GetGameConfig(), unlocks->*lock);
}

/// The step at `first + rarity` for Rare to Mythical, else the mode's Common step.
FtueStep RarityStep(Rarity rarity, int first, FtueStep common) {
    // The rarity's numeric value is the offset, so with `first` 90 a rarity of value n gives step
    // 90 + n. The cast does not check that such a step exists: renumbering Rarity or FtueStep
    // silently changes which step is meant.
    if (rarity >= Rarity::Rare && rarity <= Rarity::Mythical) {
        return static_cast<FtueStep>(first + static_cast<int>(rarity));
    }
    return common;
}

}  // namespace

// The two sets and the level counter are left out: OnLoad rebuilds the sets from completedSteps,
// and the counter starts again at zero.
void FtueProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, activeSpecialOfferViewedDate, numTimesMoveCounterTutorialShown, gmsUnlockedTime,
                completedSteps);
}

void FtueProgressionData::OnLoad() {
    completedStepsEnumCache.clear();
    completedStepsStringCache.clear();
    for (const std::string& name : completedSteps) {
        if (const std::optional<FtueStep> step = ParseEnum<FtueStep>(name)) {
            completedStepsEnumCache.insert(static_cast<int>(*step));
        } else {
            completedStepsStringCache.insert(name);
        }
    }
}

// The list and both sets go together, so that they keep agreeing. With false, the dates and
// counters stay as they are.
void FtueProgressionData::Reset(bool resetNotSynched) {
    completedSteps.clear();
    completedStepsEnumCache.clear();
    completedStepsStringCache.clear();
    if (resetNotSynched) {
        levelsPlayedSinceAppStartCounter = 0;
        gmsUnlockedTime.reset();
        activeSpecialOfferViewedDate.reset();
        numTimesMoveCounterTutorialShown = 0;
    }
}

bool FtueProgressionData::SetStepCompleted(const std::string& completedStep) {
    if (const std::optional<FtueStep> step = ParseEnum<FtueStep>(completedStep)) {
        return SetStepCompleted(*step);
    }
    return SetCompletedStepString(completedStep);
}

bool FtueProgressionData::SetStepCompleted(FtueStep step) {
    // The insertion both tests and records the step: a repeat comes back as not inserted and
    // leaves the list and the listeners alone.
    if (step == FtueStep::None || !completedStepsEnumCache.insert(static_cast<int>(step)).second) {
        return false;
    }
    AppendStep(EnumName(step));
    return true;
}

// An FtueStep's name passed here would land in the string set, where IsStepCompleted(FtueStep)
// does not look. The string overload of SetStepCompleted sorts the names first.
bool FtueProgressionData::SetCompletedStepString(const std::string& step) {
    if (!completedStepsStringCache.insert(step).second) {
        return false;
    }
    AppendStep(step);
    return true;
}

void FtueProgressionData::AppendStep(const std::string& name) {
    completedSteps.push_back(name);
    // Raised last, when the set and the list both hold the step, so a listener that asks for it
    // finds it completed.
    onStepCompleted(name);
}

bool FtueProgressionData::IsStepCompleted(FtueStep step) const {
    return step != FtueStep::None && completedStepsEnumCache.contains(static_cast<int>(step));
}

void FtueProgressionData::TempRemoveFtueStep(FtueStep step) {
    if (!IsStepCompleted(step)) {
        return;
    }
    completedStepsEnumCache.erase(static_cast<int>(step));
    const auto found = std::ranges::find(completedSteps, EnumName(step));
    if (found != completedSteps.end()) {
        completedSteps.erase(found);
    }
}

void FtueProgressionData::TempRemoveFtueSteps(std::string_view prefix) {
    // The loop runs over a copy because std::erase shifts the elements of completedSteps, which
    // would invalidate both the iteration and the `step` reference.
    const std::vector<std::string> steps = completedSteps;
    for (const std::string& step : steps) {
        if (step.starts_with(prefix)) {
            std::erase(completedSteps, step);
            completedStepsStringCache.erase(step);
        }
    }
}

void FtueProgressionData::OnCompleteEncounter(const GameConfig& gameConfig, DateTime clientNow) {
    levelsPlayedSinceAppStartCounter += 1;
    // The time is taken once. Later encounters skip the lock check and leave it unchanged until
    // Reset(true) clears it.
    if (!gmsUnlockedTime && LockProgression::IsLocationUnlocked(Root(), gameConfig.standardLocations.treasureCaves)) {
        gmsUnlockedTime = clientNow;
    }
}

bool FtueProgressionData::HasUnlockedThirdUnit() const {
    return Root().units.HasCollectedUnit(Content().standardUnits.thirdUnit);
}

bool FtueProgressionData::HasUnlockedWorldMenu() const {
    return IsSimpleLockOpen(Root(), &Unlocks::unlockWorldMenu);
}

bool FtueProgressionData::IsFreeChestsUnlocked() const {
    // A missing catalogue opens the lock but does not replace the third unit, which is still
    // required.
    return HasUnlockedThirdUnit() && IsSimpleLockOpen(Root(), &Unlocks::unlockFreeChests);
}

bool FtueProgressionData::CanOpenFreeChest() const {
    return IsFreeChestsUnlocked() && Root().store.CanPurchaseProduct(Content().standardProducts.freeChestProduct, 1);
}

FtueStep FtueProgressionData::GetCollectionLockId(Maybe<const LiveEventProgressionData> liveEvent) {
    if (liveEvent == nullptr || !liveEvent->availabilityLockConfig ||
        !liveEvent->availabilityLockConfig->simpleCollectionRequirements || liveEvent->encounters.empty() ||
        liveEvent->encounters.front() == nullptr) {
        return FtueStep::None;
    }
    // The first encounter's rarity stands for the whole event. Events that are neither a treasure
    // hunt nor a rainbow end in None, which IsStepCompleted answers with false and
    // SetStepCompleted refuses.
    const Rarity rarity = liveEvent->encounters.front()->rarity;
    if (liveEvent->IsTreasureHunt()) {
        return GetTreasureEventRarityLockStep(rarity);
    }
    if (liveEvent->IsRainbow()) {
        return GetRainbowEventRarityLockStep(rarity);
    }
    return FtueStep::None;
}

FtueStep FtueProgressionData::GetTreasureEventRarityLockStep(Rarity rarity) {
    return RarityStep(rarity, 90, FtueStep::CollectionLockUnlocked_TreasureCommon);
}

FtueStep FtueProgressionData::GetRainbowEventRarityLockStep(Rarity rarity) {
    return RarityStep(rarity, 95, FtueStep::CollectionLockUnlocked_RainbowCommon);
}

FtueStep FtueProgressionData::GetTreasureCavesRarityLockStep(Rarity rarity) {
    return RarityStep(rarity, 100, FtueStep::CollectionLockUnlocked_TreasureCavesCommon);
}

FtueStep FtueProgressionData::GetBountiesRarityLockStep(Rarity rarity) {
    return RarityStep(rarity, 105, FtueStep::CollectionLockUnlocked_BountiesCommon);
}

FtueStep FtueProgressionData::GetBountyMobRarityLockStep(Rarity rarity) {
    return RarityStep(rarity, 110, FtueStep::CollectionLockUnlocked_BountyMobCommon);
}

FtueStep FtueProgressionData::GetCrusadeRarityLockStep(Rarity rarity) {
    return rarity == Rarity::Legendary ? FtueStep::CollectionLockUnlocked_CrusadeLegendary
                                       : FtueStep::CollectionLockUnlocked_CrusadeEpic;
}

FtueStep FtueProgressionData::GetCrusadeRarityLockStep(const CrusadeProgressionData& crusade) {
    const LockConfig* lock = crusade.GetAvailabilityLock();
    const Rarity rarity = lock != nullptr && lock->simpleCollectionRequirements
                              ? lock->simpleCollectionRequirements->rarity
                              : Rarity::Poor;
    // Any rarity but Legendary gives the epic step, so Poor serves for a crusade without such a
    // lock.
    return GetCrusadeRarityLockStep(rarity);
}

}  // namespace grix
