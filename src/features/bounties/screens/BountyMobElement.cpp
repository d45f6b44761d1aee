/*
 * Fills a panel that sums up one family: its boss, possible loot, captures so far and the lock of
 * its lane. `Setup` works out completion and lock, then passes both to `SetLockState`, which
 * decides whether the locked, active or completed content shows. A press on unlock goes through
 * `OnUnlockButton` to the collection lock; the handler given to it in `Setup` records the unlock
 * and, after a short wait, calls `SetLockState` again without a lock. `OnEnterButton` runs the
 * callback that `Setup` stored.
 */
#include "features/bounties/screens/BountyMobElement.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/modes/BountyConfiguration.h"
#include "content/modes/BountiesConfig.h"
#include "content/world/LocationConfig.h"
#include "content/world/LockConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/scene/Node.h"
#include "engine/scene/Routine.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "features/ftue/logic/FtueProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/BountyEncounter.h"
#include "progress/encounters/Encounter.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/locks/CollectionLock.h"
#include "ui/widgets/portraits/BountyPortrait.h"
#include "ui/widgets/utils/UIUtilsItemGrids.h"
#include "ui/widgets/utils/UIUtilsItems.h"
#include "ui/widgets/utils/UIUtilsLocks.h"

namespace grix {

namespace {

/// How long an opened lock stays in sight before the panel shows its family.
constexpr float kUnlockedLockSeconds = 1.0f;

}  // namespace

void BountyMobElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, headerText, lockedContent, activeContent, bossCompletedContent, completedContent,
                collectionLockRoot, collectionLockFade, unlockButtonBlueprint, rarityIcon, gemsCollectedText,
                mobProgressText, lootGrid, portrait, lineAnchorTop, lineAnchorBottom, cooldownClockHolder, playButton,
                playButtonText, PreviewBg, PlayableBg, lutImages, debugText, lootAmountTextBlueprint);
    GRIX_METHODS(archive, OnEnterButton, OnUnlockButton, SetupAsBoss);
}

// Counts the indices of the group, not the encounters found for them, and the boss is always one.
// With 3 middle and 4 bottom indices the total is 8.
int BountyMobElement::GetNumEncounters(const BountyProgression::Group& mob) {
    return 1 + static_cast<int>(mob.middleIndices.size()) + static_cast<int>(mob.bottomIndices.size());
}

// Completion is recorded by location and index together, so an encounter without a location counts
// as not completed.
bool BountyMobElement::IsEncounterCompleted(const Encounter& encounter, const UserProgressionData& record) {
    return encounter.location != nullptr &&
           record.locations.IsEncounterCompleted(encounter.location->id, encounter.encounterIndex);
}

// A null list counts as zero, and an index without an encounter in the list adds nothing.
int BountyMobElement::GetNumCompletedEncounters(const std::vector<int>* encounterIndices,
                                                const std::vector<std::shared_ptr<Encounter>>& encounters,
                                                const UserProgressionData& record) {
    if (encounterIndices == nullptr) {
        return 0;
    }
    int completed = 0;
    for (const int index : *encounterIndices) {
        const std::shared_ptr<Encounter> encounter = BountyProgression::FindEncounter(encounters, index);
        if (encounter != nullptr && IsEncounterCompleted(*encounter, record)) {
            ++completed;
        }
    }
    return completed;
}

int BountyMobElement::GetNumCompletedEncounters(const BountyProgression::Group& mob,
                                                const std::vector<std::shared_ptr<Encounter>>& encounters,
                                                const UserProgressionData& record) {
    // The single boss index is wrapped in a list so that one helper counts all three parts. With
    // the boss still free, 2 middle and 4 bottom captures give 0 + 2 + 4 = 6.
    const std::vector<int> boss{mob.bossIndex};
    return GetNumCompletedEncounters(&boss, encounters, record) +
           GetNumCompletedEncounters(&mob.middleIndices, encounters, record) +
           GetNumCompletedEncounters(&mob.bottomIndices, encounters, record);
}

void BountyMobElement::Setup(const std::shared_ptr<LiveEventProgressionData>& /*liveEvent*/,
                             const BountyProgression::Group& mob,
                             const std::vector<std::shared_ptr<Encounter>>& encounters, std::function<void()> enter,
                             UserProgression& progression, const GameConfig& gameConfig, const MenuSetup& menuSetup,
                             bool isPreview, bool isChief, const std::string& assetBundleGroup) {
    userProgression = &progression;
    onEnterButton = std::move(enter);
    unlockButton = unlockButtonBlueprint.Get();
    const UserProgressionData& record = progression.userProgressionData;

    // Looked up by encounter index: an encounter whose villain is missing is not in the list.
    const std::shared_ptr<Encounter> boss = BountyProgression::FindEncounter(encounters, mob.bossIndex);
    const BountyEncounter* bounty = boss != nullptr ? boss->bounty.get() : nullptr;
    // An empty title is set when the boss or its villain is missing, so a reused panel does not
    // keep the name of the family before.
    headerText->SetText(bounty != nullptr && bounty->villain != nullptr ? bounty->villain->GetTitle() : std::string());
    if (boss != nullptr) {
        portrait->Init(*boss, isChief, &progression.userProgressionData);
    }

    // Emptied first, or a second `Setup` would add its loot behind the old icons.
    RenderUtil::DestroyChildren(lootGrid.Get());
    for (const ItemMinMaxAmount& reward : mob.rewards) {
        if (reward.item != nullptr) {
            const ItemVisuals visuals = UIUtils::ToItemVisuals(reward.item);
            ItemIcon& icon = UIUtils::AddItemToGrid(menuSetup, *lootGrid, visuals, reward.maxAmount, assetBundleGroup,
                                                    true, false, true, false, false);
            // The grid call takes a single amount, the maximum. This second `Init` on the same
            // icon gives it the whole range: for a reward of 5 to 10, the grid gets 10 and the
            // icon then gets 5 and 10.
            icon.Init(visuals, menuSetup, assetBundleGroup, reward.minAmount, reward.maxAmount, false, true, false,
                      lootAmountTextBlueprint.Get());
        }
    }
    if (debugText) {
        debugText->SetText(bounty != nullptr
                               ? bounty->bountyProgressId + " tier " + std::to_string(bounty->bountyTier + 1)
                               : std::string());
    }

    const int total = GetNumEncounters(mob);
    const int done = GetNumCompletedEncounters(mob, encounters, record);
    StringReplaceParameters progress;
    progress.AddParameter("num_captured", done);
    progress.AddParameter("num_total", total);
    mobProgressText->SetText(LocalizationUtil::GetString("term:bounties/bounties_num_mobs_captured", progress));
    const bool completed = done == total;
    // Kept apart from `completed`, since the boss can be caught while underlings are still free.
    const bool bossCompleted = boss != nullptr && IsEncounterCompleted(*boss, record);
    // Completion alone decides here. `SetLockState` runs later on both paths and sets the two
    // again with the lock taken into account, so its result is the one that stays.
    activeContent->SetActive(!completed);
    completedContent->SetActive(completed);

    // A preview changes the background and the button's label, but not what a press does.
    PlayableBg->SetActive(!isPreview);
    PreviewBg->SetActive(isPreview);
    playButtonText->SetText(LocalizationUtil::GetString(isPreview ? "term:buttons/open" : "term:buttons/go"));

    // The lane is found through the boss's bounty. Without a boss, its bounty or the bounties
    // config there is no lane, and the panel is shown as unlocked.
    const BountyConfig* lane = bounty != nullptr && gameConfig.bounties != nullptr
                                   ? gameConfig.bounties->GetBounty(bounty->bountyProgressId)
                                   : nullptr;
    if (lane != nullptr && lane->availabilityLock) {
        const LockConfig& lock = *lane->availabilityLock;
        // Falls back to Common when the lock has no simple requirement. This rarity picks both the
        // step to unlock and the rarity icon.
        const Rarity lockRarity =
            lock.simpleCollectionRequirements ? lock.simpleCollectionRequirements->rarity : Rarity::Common;
        const FtueStep lockStep = FtueProgressionData::GetBountyMobRarityLockStep(lockRarity);
        // Starts false, so unless `SetupCollectionLock` changes it, a locked panel keeps its fade.
        bool canBeUnlocked = false;
        const bool shown = UIUtils::SetupCollectionLock(
            false, lock.simpleCollectionRequirements ? &*lock.simpleCollectionRequirements : nullptr,
            lock.collectionRequirements ? &*lock.collectionRequirements : nullptr, lockStep,
            Bind(this,
                 [this, lockStep, bossCompleted, completed] {
                     // Turned off before the unlock, so the button takes no second press during
                     // the wait that follows.
                     if (unlockButton != nullptr) {
                         unlockButton->SetInteractable(false);
                     }
                     LockProgression::UnlockCollectionLock(*userProgression, lockStep);
                     // The routine outlives this lambda object, so it captures nothing: captures
                     // would be gone after the first wait. The parameters are kept in the
                     // routine's own frame instead. The two flags hold the completion as it was at
                     // `Setup`.
                     StartRoutine([](BountyMobElement& self, bool boss, bool all) -> engine::Routine {
                         co_await engine::Wait::Seconds(kUnlockedLockSeconds);
                         self.SetLockState(nullptr, false, boss, all, false);
                     }(*this, bossCompleted, completed));
                 }),
            *collectionLockRoot, progression, gameConfig, menuSetup, collectionLock, canBeUnlocked);
        // `SetLockState` keeps the address of this lock, which belongs to the config, so the
        // config must outlive the panel's use of it.
        SetLockState(&lock, shown, bossCompleted, completed, canBeUnlocked);
        rarityIcon->SetSprite(menuSetup.GetItemRaritySprite(lockRarity));
    } else {
        SetLockState(nullptr, false, bossCompleted, completed, false);
    }
    // The tint follows the boss's rarity, while the icon above follows the lock's; the two can
    // differ.
    UIUtils::LutImages(lutImages, menuSetup.GetRarityMaterial(boss != nullptr ? boss->rarity : Rarity::Common, false));
}

// A shown lock hides everything else, even for a finished family. Otherwise active and completed
// content exclude each other, and the boss mark comes on top: with the boss caught and underlings
// free, both the active content and the boss mark show.
void BountyMobElement::SetLockState(const LockConfig* lockConfig, bool isLocked, bool isBossCompleted, bool isCompleted,
                                    bool canBeUnlocked) {
    shownLock = lockConfig;
    const bool shownAsLocked = lockConfig != nullptr && isLocked;
    lockedContent->SetActive(shownAsLocked);
    activeContent->SetActive(!shownAsLocked && !isCompleted);
    completedContent->SetActive(!shownAsLocked && isCompleted);
    bossCompletedContent->SetActive(!shownAsLocked && isBossCompleted);
    // The fade lies over a lock that cannot be opened yet and goes once it can.
    collectionLockFade->SetActive(isLocked && !canBeUnlocked);
    // A locked family has nothing to enter: its unlock is the panel's one action.
    playButton->GetNode().SetActive(!shownAsLocked);
    // Past this point `lockConfig` is not null, because `shownAsLocked` includes that check; the
    // lines below rely on it.
    if (!shownAsLocked || userProgression == nullptr) {
        return;
    }
    const bool reached = userProgression->userProgressionData.units.HasReachedCollectionRequirement(
        lockConfig->collectionRequirements ? &*lockConfig->collectionRequirements : nullptr);
    if (unlockButton != nullptr) {
        unlockButton->SetInteractable(reached);
    }
    // The requirement counts as one thing that is met or not, so the text is never a partial
    // count.
    gemsCollectedText->SetText(reached ? "1/1" : "0/1");
}

void BountyMobElement::OnEnterButton() {
    // Runs a copy, so a callback that leads to another `Setup` can replace `onEnterButton` without
    // destroying the function being run. An unset callback does nothing.
    if (std::function<void()> enter = onEnterButton) {
        enter();
    }
}

void BountyMobElement::OnUnlockButton() {
    // Without a collection lock a press has no effect.
    if (collectionLock != nullptr) {
        collectionLock->OnUnlockButton();
    }
}

void BountyMobElement::SetupAsBoss() {
    portrait->SetAsBoss();
}

}  // namespace grix
