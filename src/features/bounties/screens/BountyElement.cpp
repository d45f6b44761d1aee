/*
 * Fills one card for a bounty or mob event encounter and keeps its look in step with the player's
 * progress. Init stores the encounter and the systems it draws from, sets the texts, portraits,
 * units, loot, collection lock and spell, and ends by choosing the card's state. OnFrame then
 * repeats only that last step, reading the progress records afresh and switching the completed,
 * active and locked groups. The lists and asset group shown last are remembered, so calling Init
 * again with the same content does not rebuild the unit and loot views.
 */
#include "features/bounties/screens/BountyElement.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/catalogue/modes/BountyConfiguration.h"
#include "content/world/LocationConfig.h"
#include "content/world/LockConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Routine.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/units/screens/FilteredUnitView.h"
#include "features/units/screens/UnitCard.h"
#include "progress/UserProgressionData.h"
#include "progress/bounties/BountiesProgressionData.h"
#include "progress/bounties/BountyProgressionData.h"
#include "progress/cooldowns/SchedulerAndCooldownManager.h"
#include "progress/encounters/BountyEncounter.h"
#include "progress/encounters/Encounter.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/rewards/RewardUtil.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/locks/CollectionLock.h"
#include "ui/widgets/portraits/BountyPortrait.h"
#include "ui/widgets/rewards/RewardList.h"
#include "ui/widgets/timers/CooldownClock.h"
#include "ui/widgets/utils/UIUtilsItemGrids.h"
#include "ui/widgets/utils/UIUtilsItems.h"
#include "ui/widgets/utils/UIUtilsLocks.h"
#include "ui/widgets/utils/UIUtilsStats.h"

namespace grix {

using RenderUtil::SetActive;

namespace {

/// How long an opened collection lock stays on the card before it gives way.
constexpr float kUnlockedLockSeconds = 1;

// Keeps the opened lock in view for kUnlockedLockSeconds, then swaps it for the plain locked icon,
// the same pairing SetupCollectionLock sets when no lock is shown.
engine::Routine HideLockAfterUnlock(Node* lockGroup, Node* lockedIcon) {
    co_await engine::Wait::Seconds(kUnlockedLockSeconds);
    SetActive(lockGroup, false);
    SetActive(lockedIcon, true);
}

}  // namespace

// Only references set from outside are listed. cooldownClock and unlockButton are derived from
// them in Init, and collectionLock is handed to the lock setup, so none of the three appears here.
void BountyElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, headerInSmallGroup, headerInBigGroup, powerInSmallGroup, powerInBigGroup, lootGridCurrent,
                lootGridNotReached, completed, locked, locked_icon, active, portraitInSmallGroup, portraitInBigGroup,
                commonSmallGroup, commonBigGroup, cooldownClockHolder, playButton, unitCards, spellRoot,
                spellItemContainer, topLineLocator, bottomLineLocator, lutImages, bossCreatureModifierGroup,
                bossCreatureModifierText, collectionLockRoot, collectionLockGroup, collectionLockFade, rarityIcon,
                unlockButtonBlueprint);
    GRIX_METHODS(archive, OnPlayButton, OnUnlockButton);
}

void BountyElement::Init(std::shared_ptr<Encounter> newEncounter, UserProgression& progression, Settings* newSettings,
                         const MenuSetup& setup, OnPlayCallback onPlay, const Universe& newUniverse,
                         const GameConfig& config, MenuSystems& menus, const std::string& assetBundleGroup, bool isBoss,
                         const std::vector<ItemMinMaxAmount>* overrideRewards, const LockConfig* availabilityLock) {
    encounter = std::move(newEncounter);
    // A plain pointer into the encounter. The shared pointer stored just above keeps the encounter
    // alive, so the two members must always be replaced together.
    bountyEncounter = encounter != nullptr ? encounter->bounty.get() : nullptr;
    userProgression = &progression;
    settings = newSettings;
    menuSetup = &setup;
    universe = &newUniverse;
    gameConfig = &config;
    menuSystems = &menus;
    onPlayCallback = std::move(onPlay);
    // With either pointer null the card stays unfilled. UpdateState and UpdateButton test the same
    // pair and return early, which is why the helpers called below can use both without checking.
    if (encounter == nullptr || bountyEncounter == nullptr) {
        return;
    }

    if (Node* holder = cooldownClockHolder.Get()) {
        cooldownClock = holder->GetComponentInChildren<CooldownClock>();
        // The clock starts hidden; UpdateButton shows it while the encounter is locked.
        SetActive(holder, false);
    }

    const std::string title = bountyEncounter->villain != nullptr ? bountyEncounter->villain->GetTitle() : "";
    const std::string power =
        LocalizationUtil::GetString2("term:ui/general_npc_power").Replace("power", encounter->power).ToString();
    // The small and the big group each carry their own header, power text and portrait. Both sets
    // are filled now because UpdateState later only switches between the groups.
    for (engine::Label* header : {headerInSmallGroup.Get(), headerInBigGroup.Get()}) {
        if (header != nullptr) {
            header->SetText(title);
        }
    }
    for (engine::Label* text : {powerInSmallGroup.Get(), powerInBigGroup.Get()}) {
        if (text != nullptr) {
            text->SetText(power);
        }
    }
    for (BountyPortrait* portrait : {portraitInSmallGroup.Get(), portraitInBigGroup.Get()}) {
        if (portrait != nullptr) {
            portrait->Init(*encounter, isBoss, &progression.userProgressionData);
        }
    }

    SetupUnitCards(assetBundleGroup);
    // Has to come before the collection lock setup, which sets whether this button can be pressed.
    unlockButton = unlockButtonBlueprint.Get();
    if (availabilityLock != nullptr && collectionLockGroup) {
        SetupCollectionLock(*availabilityLock);
    }
    SetupRewards(overrideRewards, assetBundleGroup);
    // Stored only after both setups have run. Each compares the new asset group with the old
    // value, so storing it earlier would make a change of group alone go unnoticed and leave the
    // old views in place.
    shownAssetBundleGroup = assetBundleGroup;
    // Runs after the lock setup because the play button's visibility depends on whether the lock
    // group is active.
    UpdateState();

    SetActive(spellRoot.Get(), bountyEncounter->spellItem != nullptr);
    if (Node* container = spellItemContainer.Get()) {
        // Clears the item of an earlier Init, so a reused card neither collects spells nor keeps
        // one the new encounter lacks.
        RenderUtil::DestroyChildren(container);
        if (bountyEncounter->spellItem != nullptr) {
            UIUtils::AddItemToGrid(setup, *container, UIUtils::ToItemVisuals(bountyEncounter->spellItem), 0,
                                   assetBundleGroup, true, false, false, false, false);
        }
    }
    UIUtils::LutImages(lutImages, setup.GetRarityMaterial(encounter->rarity, false));
}

// Reduces each unit to the values compared between calls and repopulates the view only when one of
// them or the asset group differs. A new value that should cause a redraw has to be added to
// ShownUnit as well.
void BountyElement::SetupUnitCards(const std::string& assetBundleGroup) {
    FilteredUnitView* view = unitCards.Get();
    if (view == nullptr) {
        return;
    }
    const std::vector<UnitConfig> units = bountyEncounter->GetUnitConfigs();
    std::vector<ShownUnit> shown;
    for (const UnitConfig& unit : units) {
        shown.push_back({.unit = unit.unit,
                         .rank = unit.rank,
                         .attackLevel = unit.attackLevel,
                         .spellLevel = unit.spellLevel,
                         .filledRuneSlots = unit.filledRuneSlots,
                         .idols = unit.idols});
    }
    if (shown == shownUnits && assetBundleGroup == shownAssetBundleGroup) {
        return;
    }
    shownUnits = std::move(shown);
    view->Init(*menuSetup, *userProgression, *gameConfig, menuSystems, true);
    UnitCardConfig options;
    options.showShardProgress = false;
    options.showHeader = false;
    options.assetGroup = assetBundleGroup;
    options.hideRedDot = true;
    options.whiteGlow = true;
    options.equipmentLevel = 0;
    view->Populate(units, options, true);
}

void BountyElement::SetupRewards(const std::vector<ItemMinMaxAmount>* overrideRewards,
                                 const std::string& assetBundleGroup) {
    std::vector<ItemMinMaxAmount> rewards;
    // A given list replaces the encounter's own loot entirely, even when it is empty. Otherwise
    // only the guaranteed part of the reward preview is shown.
    if (overrideRewards != nullptr) {
        rewards = *overrideRewards;
    } else {
        rewards =
            RewardUtil::GetRewardPreviewInfo(*universe, *gameConfig, encounter->GetReward(false).get()).guaranteedLoot;
    }
    if (rewards == shownRewards && assetBundleGroup == shownAssetBundleGroup) {
        return;
    }
    for (RewardList* grid : {lootGridCurrent.Get(), lootGridNotReached.Get()}) {
        if (grid != nullptr) {
            grid->Setup(rewards, *menuSetup, assetBundleGroup, false);
        }
    }
    shownRewards = std::move(rewards);
}

// Shows the lock that must be opened before this encounter's rarity is available. The rarity
// selects both the tutorial step that records the unlocking and the icon; a lock without simple
// requirements counts as Common.
void BountyElement::SetupCollectionLock(const LockConfig& availabilityLock) {
    Rarity lockRarity = Rarity::Common;
    if (availabilityLock.simpleCollectionRequirements) {
        lockRarity = availabilityLock.simpleCollectionRequirements->rarity;
    }
    const FtueStep lockStep = FtueProgressionData::GetBountyMobRarityLockStep(lockRarity);
    // Written by the setup call below. Without a collectionLockRoot that call is skipped and both
    // flags stay false: the lock group and fade are hidden, the button is disabled and the plain
    // locked icon is shown.
    bool canBeUnlocked = false;
    const bool shown =
        collectionLockRoot &&
        UIUtils::SetupCollectionLock(
            false,
            availabilityLock.simpleCollectionRequirements ? &*availabilityLock.simpleCollectionRequirements : nullptr,
            availabilityLock.collectionRequirements ? &*availabilityLock.collectionRequirements : nullptr, lockStep,
            Bind(this,
                 [this, lockStep] {
                     // Disabled first, so the button takes no second press while the opened lock
                     // is still on view.
                     if (unlockButton != nullptr) {
                         unlockButton->SetInteractable(false);
                     }
                     LockProgression::UnlockCollectionLock(*userProgression, lockStep);
                     OnCollectionLockUnlocked();
                 }),
            *collectionLockRoot, *userProgression, *gameConfig, *menuSetup, collectionLock, canBeUnlocked);
    SetActive(collectionLockGroup.Get(), shown);
    // The fade covers only a lock that cannot be opened yet. A lock that is ready shows the group
    // without the fade and with the button enabled.
    SetActive(collectionLockFade.Get(), shown && !canBeUnlocked);
    if (unlockButton != nullptr) {
        unlockButton->SetInteractable(canBeUnlocked);
    }
    SetActive(locked_icon.Get(), !shown);
    if (engine::UiImage* icon = rarityIcon.Get()) {
        icon->SetSprite(menuSetup->GetItemRaritySprite(lockRarity));
    }
}

void BountyElement::OnCollectionLockUnlocked() {
    StartRoutine(HideLockAfterUnlock(collectionLockGroup.Get(), locked_icon.Get()));
}

// Compares location pointers, not ids, so the encounter must refer to the very object held by the
// config. Without a configured event location every encounter is treated as an ordinary bounty.
bool BountyElement::IsLiveEventEncounter() const {
    const LocationConfig* eventLocation = gameConfig->standardLocations.bountyEvent;
    return eventLocation != nullptr && encounter->location == eventLocation;
}

bool BountyElement::CheatMode() const {
    return settings != nullptr && settings->IsCheatMode();
}

// Sets both flags on every path. Event encounters take completion from the location record and the
// lock from the live event record; ordinary bounties take both from their lane.
void BountyElement::ReadState(bool& isCompleted, bool& isLocked) const {
    const UserProgressionData& record = userProgression->userProgressionData;
    if (IsLiveEventEncounter()) {
        isCompleted = record.locations.IsEncounterCompleted(encounter->location->id, encounter->encounterIndex);
        isLocked = !record.liveEvents.IsEncounterUnlocked(*encounter);
        return;
    }
    // Not required: a card reads its lane every frame, and the screen that a lane is gone from tells it once as it
    // goes back.
    const std::shared_ptr<BountyProgressionData> bounty =
        record.bounties.GetBounty(bountyEncounter->bountyProgressId, false);
    // A lane that is gone reads as neither completed nor locked, so UpdateState shows the card as
    // active.
    if (bounty == nullptr) {
        isCompleted = false;
        isLocked = false;
        return;
    }
    isCompleted = bounty->HasCompletedEncounter(encounter->encounterIndex);
    // Completion wins over the lock: if the lane reports an encounter as both, isLocked becomes
    // false and only the completed group is shown.
    isLocked = !isCompleted && bounty->IsLocked(encounter->encounterIndex);
}

void BountyElement::UpdateState() {
    if (encounter == nullptr || bountyEncounter == nullptr) {
        return;
    }
    bool isCompleted = false;
    bool isLocked = false;
    ReadState(isCompleted, isLocked);

    if (Node* group = bossCreatureModifierGroup.Get()) {
        group->SetActive(encounter->HasUnitModifiers());
        // The modifiers are dereferenced only behind HasUnitModifiers, so that check has to stay
        // in front.
        if (encounter->HasUnitModifiers() && bossCreatureModifierText) {
            bossCreatureModifierText->SetText(
                UIUtils::GetStatModifierString(*encounter->playerUnitStatModifiers, *menuSetup, ""));
        }
    }
    const bool isActive = !isCompleted && !isLocked;
    completed->SetActive(isCompleted);
    active->SetActive(isActive);
    locked->SetActive(isLocked);
    // The big layout belongs to the active state but also stands in when the card has no small
    // group. A completed card without one therefore still shows the big layout.
    commonBigGroup->SetActive(isActive || !commonSmallGroup);
    SetActive(commonSmallGroup.Get(), isCompleted || isLocked);
    if (collectionLockGroup) {
        // The play button gives way to a visible collection lock. As this is checked every frame,
        // the button returns by itself once HideLockAfterUnlock has hidden the group.
        playButton->GetNode().SetActive(!collectionLockGroup->IsActiveInHierarchy());
    }
}

// Sets whether play can be pressed and runs the countdown to the next slot of the bounty reset
// scheduler, measured in server time.
void BountyElement::UpdateButton() {
    if (encounter == nullptr || bountyEncounter == nullptr) {
        return;
    }
    const DateTime now = TimeManager::ServerTimeUtc();
    const TimeUntilTimerReady untilNextSlot =
        SchedulerTools::GetTimeToNextSlotStart(gameConfig->standardSchedulers.bountiesResetScheduler.get(), now);
    const std::shared_ptr<BountyProgressionData> bounty =
        userProgression->userProgressionData.bounties.GetBounty(bountyEncounter->bountyProgressId, false);
    // Here a missing lane counts as locked, whereas ReadState treats it as open, and completion is
    // not considered.
    const bool lockedNow = bounty == nullptr || bounty->IsLocked(encounter->encounterIndex);
    // Cheat mode makes a locked encounter playable, but the clock follows lockedNow alone and
    // stays visible.
    playButton->SetInteractable(!lockedNow || CheatMode());
    if (Node* holder = cooldownClockHolder.Get()) {
        holder->SetActive(lockedNow);
    }
    if (lockedNow && cooldownClock != nullptr) {
        cooldownClock->UpdateTime(untilNextSlot, &CooldownClock::SingleLineFormat);
    }
}

void BountyElement::OnPlayButton() {
    if (onPlayCallback && encounter != nullptr) {
        // Calls a copy, so the running function survives even if it leads to another Init that
        // replaces onPlayCallback.
        OnPlayCallback play = onPlayCallback;
        play(encounter);
    }
}

// Passes the press on to the lock widget; without one the press does nothing.
void BountyElement::OnUnlockButton() {
    if (collectionLock != nullptr) {
        collectionLock->OnUnlockButton();
    }
}

void BountyElement::OnFrame() {
    UpdateState();
}

}  // namespace grix
