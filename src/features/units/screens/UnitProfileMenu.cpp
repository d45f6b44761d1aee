/*
 * Runs the full-screen profile of one unit: it loads the model, fills the panels from the player
 * record, pages through a list of units and cleans up on closing. Init must come first, since it
 * stores the pointers that the rest dereferences. The Show variants choose the unit and a menu
 * state, then go through InstantiateUnit for the model and UpdateUnit for the numbers; record
 * events lead back to UpdateUnit, while OnFrame keeps buttons, bars and scale current. Closing
 * passes through Back, Close or the swipe, and OnClosed frees the asset group of the unit in
 * loadedGroupUnit.
 */
#include "features/units/screens/UnitProfileMenu.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/Archive.h"
#include "base/Bind.h"
#include "base/Strings.h"
#include "battle/definitions/UnitType.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/items/ItemConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/events/GlobalEvents.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/MemorySizeFormatter.h"
#include "core/text/StringReplaceParameters.h"
#include "core/time/TimeManager.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/quests/screens/UnitProfileMenuQuestButton.h"
#include "features/units/logic/UnitProgression.h"
#include "features/units/logic/UnitUtils.h"
#include "features/units/screens/AbilityCard2.h"
#include "features/units/screens/FindItemMenu.h"
#include "features/units/screens/UnitAbilityProgress.h"
#include "features/units/screens/UnitCardBasePlate.h"
#include "features/units/screens/UnitCardLock.h"
#include "features/units/screens/UnitDiscoveryInfo.h"
#include "features/units/screens/UnitPresentation.h"
#include "features/units/screens/UnitProfileMenuRankUpSection.h"
#include "features/units/screens/UnitProfileMenuSetup.h"
#include "features/units/screens/UnitProgressBar.h"
#include "features/units/screens/UnitStatsPanel.h"
#include "presentation/battle/units/UnitViewDefinition.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/units/PlayerUnitConfigFactory.h"
#include "progress/units/UnitCalculator.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/Loader.h"
#include "progression/UserProgression.h"
#include "services/downloads/AssetBundleDownloader.h"
#include "services/downloads/DownloadUtils.h"
#include "settings/BuildSettings.h"
#include "settings/Settings.h"
#include "ui/collection/AbilityIconHolder.h"
#include "ui/collection/HeroStatsPanel.h"
#include "ui/collection/StatWidgets.h"
#include "ui/collection/StatsWithContributions.h"
#include "ui/collection/UnitHeader.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"
#include "ui/framework/NotificationView.h"
#include "ui/framework/QuitPopup.h"
#include "ui/input/ForceNavigation.h"
#include "ui/widgets/animation/MenuReward.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/items/ItemLooks.h"
#include "ui/widgets/paging/PageIndicators.h"
#include "ui/widgets/popups/SwipeToClose.h"
#include "ui/widgets/popups/ToolTips.h"
#include "ui/widgets/reddots/RedDot.h"
#include "ui/widgets/units/MenuUnitView.h"
#include "ui/widgets/utils/TimeStringUtil.h"
#include "ui/widgets/utils/UIUtilsLayout.h"

namespace grix {

namespace {

void SetActive(OptionalRef<Node>& node, bool active) {
    if (node) {
        node->SetActive(active);
    }
}

}  // namespace

// The two events are static and outlive the screen, so a handler left behind would call into a
// destroyed object. OnMenuRelease clears the flag after dropping them, which leaves work here only
// for a screen destroyed without that release.
UnitProfileMenu::~UnitProfileMenu() {
    if (subscribed) {
        UnitProgression::onAbilityUpgraded.Unsubscribe(this);
        GlobalEvents::onGameStateSynced.Unsubscribe(this);
    }
}

void UnitProfileMenu::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, swipeToClose, powerText, holdText, unitHeader, unitView, modelRoot, lockGroup, loadingGroup,
                unitStatsPanel, runeHolders, commonRuneHolders, rareRuneHolders, epicRuneHolders, legendaryRuneHolders,
                mythicalRuneHolders, shardProgressBar, rankUpSection, summoningSequence, rankUpSequence, seasonalInfo,
                attackRewardWidget, spellRewardWidget, tapToContinueGroup, tapToContinueButton, tapToContinueText,
                setup, unitRankUpCheerDelay, summonButton, nextButton, previousButton, backButton, spellButton,
                attackButton, spellText, attackText, spellIconHolder, attackIconHolder, spellRedDot, attackRedDot,
                spellBoostHighlight, attackBoostHighlight, abilityHighlight, abilityCardHolder, maxedOutGroup,
                maxedOutSignGroup, celebratoryGroup, celebratoryMessage, transmuteMessage, gemAndConversionGroup,
                maxedGemsLocator, conversionItemGroup, conversionItemRoot, conversionBar, conversionAmountText,
                conversionMultiplierText, maxedOutTapGroup, maxedOutTapText, largeTargetLocator, basePlateLocator,
                unitLock, discoveryInfo, unitHeightOffset, gemSlotsHeightOffset, headerGroup, maxedRankUpSequence,
                cheatButtons, cheatRankUpButton, cheatRankDownButton, rankUpHighlight, discoveryText, newSunGemText,
                uiGroup, idolSlotHolders, idolSlotContainers, idolSlotEffects, idolSlotRedDots, findItemButton,
                findItemGemContainer, findItemGemContainerCanRankUp, canRankUpShardImage, boostedGroup,
                boostedDurationText);
    GRIX_FIELDS(archive, powerHeaderText, holdHeaderText, holdMarkers, attackProgress, spellProgress, statsPagedView,
                statsPageIndicators, heroStatsPanel, unitStatsToolTip, heroStatsToolTip, statsDebugText, statueHolders,
                idolSlotFrames, idolBlueprint, slotIdolEffectBlueprint, statIncreaseBlueprint, statIncreaseGroup,
                statueOffset, statueSizeMultiplier, filledSlotColor, emptySlotColor, statsGroup, sheetGrounds, overlay);
    GRIX_FIELDS(archive, backgroundScenePath, backgroundGroup, backgroundImage, crystalRoot, downloadGroup,
                downloadEffect, downloadSizeText, downloadHiddenInLootOpening, findItemMark, findItemCanRankUpMark);
    GRIX_METHODS(archive, OnStatsGroupPressed, OnDownloadButton);
    GRIX_METHODS(archive, OnNextButton, OnPreviousButton, OnRankUpButton, OnSummonButton, OnBackButton, OnSpellButton,
                 OnAttackButton, OnTapToContinue, OnCheatRankUpButton, OnCheatRankDownButton, OnCheatLevelUpSpellButton,
                 OnCheatLevelDownSpellButton, OnCheatLevelUpAttackButton, OnCheatLevelDownAttackButton,
                 OnCheatGetGemsButton, OnCheatRemoveGemsButton, OnLeftIdolSlot, OnRightIdolSlot, FindButtonPressed);
}

// Loading and unloading must use the same key, so both build it here. The unit's id keeps the
// groups apart: an id of "wolf" gives "unitProfileMenu-wolf", and unloading that group leaves the
// next unit's assets alone. Null gives the bare prefix.
std::string UnitProfileMenu::GetAssetBundleGroup(const UnitTypeConfig* shown) {
    return "unitProfileMenu-" + (shown != nullptr ? shown->id : std::string());
}

void UnitProfileMenu::Init(MenuSystems& newMenuSystems, UserProgression& newUserProgression,
                           const GameConfig& newGameConfig, const MenuSetup& newMenuSetup, Settings* newSettings) {
    menuSystems = &newMenuSystems;
    userProgression = &newUserProgression;
    gameConfig = &newGameConfig;
    menuSetup = &newMenuSetup;
    settings = newSettings;
    saveInSnapShot = true;

    soundPlayer = menuSystems->services.soundPlayer;
    // The rest poses are read once, before anything turns the roots. InstantiateUnit starts from
    // them each time, so the yaw for collected units cannot add up from one unit to the next.
    originalModelRotation = modelRoot->LocalRotation();
    if (crystalRoot) {
        originalCrystalRotation = crystalRoot->LocalRotation();
    }
    unitStatsPanel->Init(*userProgression->ftueProgression, *menuSetup, *menuSystems);
    if (summoningSequence) {
        summoningSequence->Init(*menuSystems, *menuSetup);
        summoningSequence->SetEnabled(false);
    }
    unitHeader->Init(*menuSetup);
    for (UnitAbilityProgress* progress : {attackProgress.Get(), spellProgress.Get()}) {
        if (progress != nullptr) {
            progress->Init(*gameConfig, *userProgression);
        }
    }
    if (HeroStatsPanel* heroStats = heroStatsPanel.Get()) {
        heroStats->Init(*menuSetup, *menuSystems, userProgression->userProgressionData, userProgression->universe);
    }
    // Coming back from hiding uses the overload without a list, which leaves the navigation units
    // as they were. The close callback is passed on again because Show overwrites it; the
    // encounter is dropped.
    onUnhide.Subscribe(this, [this] { Show(unit, onClose, false, nullptr); });

    // One subscription whatever happens to the screen: the release hook and the destructor drop it.
    UnitProgression::onAbilityUpgraded.Unsubscribe(this);
    UnitProgression::onAbilityUpgraded.Subscribe(this, [this] { OnAbilityUpgraded(); });
    // A full synchronisation replaces every unit record at once and tells only that it happened.
    GlobalEvents::onGameStateSynced.Unsubscribe(this);
    // Passing the shown unit itself makes the comparison in OnUnitChanged hold, so the refresh
    // depends only on the screen being open and outside a sequence.
    GlobalEvents::onGameStateSynced.Subscribe(this, [this] { OnUnitChanged(unit); });
    subscribed = true;
    // Another screen can change the shown unit while it is open.
    userProgression->userProgressionData.units.onUnitChanged.Subscribe(
        this, [this](const UnitTypeConfig* changed) { OnUnitChanged(changed); });
    userProgression->userProgressionData.units.onUnitAdded.Subscribe(
        this, [this](const UnitTypeConfig* changed, bool) { OnUnitChanged(changed); });

    if (SwipeToClose* swipe = swipeToClose.Get()) {
        swipe->onClose = [this] { OnSwipeClose(); };
        swipe->onClosed = [this] { OnClosed(); };
    }
    GetNode().SetActive(false);
}

// Subscriptions go first, then the assets, so a record event cannot refresh the screen once its
// unit has been taken away. The pointer test covers a release before Init.
void UnitProfileMenu::OnMenuRelease() {
    UnitProgression::onAbilityUpgraded.Unsubscribe(this);
    GlobalEvents::onGameStateSynced.Unsubscribe(this);
    subscribed = false;
    if (userProgression != nullptr) {
        userProgression->userProgressionData.units.onUnitChanged.Unsubscribe(this);
        userProgression->userProgressionData.units.onUnitAdded.Unsubscribe(this);
    }
    UnloadUnitGroup();
    DiscardUnitBackground();
}

// Opening

void UnitProfileMenu::Show(const UnitTypeConfig* shown, const UnitList* navigation, std::function<void()> close,
                           bool abilityWait, const Encounter* forEncounter) {
    // A null list clears the one from an earlier opening. Paging needs at least two units, so with
    // a list of one the arrows stay hidden.
    sortedUnitsForNavigation = navigation != nullptr ? *navigation : UnitList{};
    hasNavigation = sortedUnitsForNavigation.size() > 1;
    Show(shown, std::move(close), abilityWait, forEncounter);
}

// The flags are reset before ShowFull because the refreshes read them: an inSlotInSequence left
// over from an earlier showing, for example, would keep OnFrame from updating the stone bar.
void UnitProfileMenu::Show(const UnitTypeConfig* shown, std::function<void()> close, bool abilityWait,
                           const Encounter* forEncounter) {
    GrixLogger::LogDevDebug("UnitProfileMenu.Show({})", shown != nullptr ? shown->id : std::string("null"));
    delayedReward.reset();
    onClose = std::move(close);
    waitForAbility = abilityWait;
    encounter = forEncounter;
    unit = shown;
    if (triedInBattle != nullptr && triedInBattle == shown) {
        triedInBattle = nullptr;
        waitForTryUnitInBattleTutorial = true;
    }
    SetActive(loadingGroup, false);
    menuState = MenuState::ShowFullMenu;
    backBeforeSummon = false;
    summonCompletionToTrack = false;
    inRankUpSequence = false;
    inSlotInSequence = false;
    UpdateDiscoveryInfo();
    ShowFull();
}

void UnitProfileMenu::ShowFull() {
    // Read before the node is switched on, because afterwards the active half of the test would
    // already hold and a fresh opening could pass for a repeated one. The swipe part gets the
    // answer.
    const bool wasOpen = isOpen && GetNode().IsActive();
    GetNode().SetActive(true);
    HoldToastsBack(true);
    menuSystems->modalManager.Show(*this, std::string(kTrackingId), kModalDepth, false, false, false, true,
                                   ModalGroup::Popups);
    if (SwipeToClose* swipe = swipeToClose.Get()) {
        swipe->Open(true, wasOpen);
        swipe->SetEnabled(true);
    }
    backButton->GetNode().SetActive(true);
    // The name of a newly found unit belongs to the reveal that showed it.
    HideNewSunGemPopup();
    isOpen = true;
    if (summoningSequence) {
        summoningSequence->Reset();
    }
    if (tapToContinueGroup) {
        tapToContinueGroup->SetActive(false);
    }
    onTapToContinue = {};

    SetUnitType(unit, -1);
    uiGroup->SetActive(true);
    ShowOverlay(true);
    ShowStatsGroup(true);
    SetActive(headerGroup, true);
    ShowNavigationArrows(hasNavigation);
    StartTutorialHook();
}

// The current unit's assets go before the snapshot is stored, and Show then loads the new unit
// from nothing. No close callback is given: the flag makes InvokeCloseCallbacks bring the stored
// screens back instead.
void UnitProfileMenu::ShowOnSnapshot(const UnitTypeConfig* shown, const UnitList* navigation,
                                     const Encounter* forEncounter) {
    UnloadUnitGroup();
    menuSystems->modalManager.StoreSnapshot();
    restoreSnapshotOnClose = true;
    Show(shown, navigation, {}, false, forEncounter);
}

// Shows the model without the surrounding interface. Rune slots are populated, but the parts of
// UpdateUnit that depend on the menu state stay out until ShowUI moves the state on.
void UnitProfileMenu::ShowUnitOnly(const UnitTypeConfig* shown, std::shared_ptr<RewardResult> chestResult) {
    const UnitTypeConfig* previous = loadedGroupUnit;
    unit = shown;
    delayedReward = std::move(chestResult);
    SetActive(loadingGroup, false);
    discovered = true;
    if (discoveryText) {
        discoveryText->GetNode().SetActive(false);
    }
    onClose = {};
    isOpen = true;
    backBeforeSummon = false;
    summonCompletionToTrack = false;
    menuState = MenuState::ShowUnitOnly;
    GetNode().SetActive(true);
    HoldToastsBack(true);
    if (SwipeToClose* swipe = swipeToClose.Get()) {
        swipe->Open(false, true);
        // Without its interface the screen must not be swiped away; CanSwipe gives the same answer
        // each frame for this state.
        swipe->SetEnabled(false);
    }
    menuSystems->modalManager.Show(*this, std::string(kTrackingId) + "_UnitOnly", kModalDepth, false, false, false,
                                   true, ModalGroup::Popups);
    isLocked = !IsUnitCollected();
    InstantiateUnit(previous);
    LoadBackground();
    // The last argument holds the summon button back even when the unit can be summoned;
    // ShowSummonButton is what brings it up.
    UpdateUnit(false, true, true);

    uiGroup->SetActive(false);
    ShowOverlay(false);
    SetActive(headerGroup, true);
    backButton->GetNode().SetActive(false);
    shardProgressBar->GetNode().SetActive(true);
    ShowNavigationArrows(false);
}

// Only a unit shown alone can be given its interface, so a repeated call does nothing. The state
// changes before UpdateUnit because that method skips UpdateRunes and PopulateSpells while the
// state is ShowUnitOnly.
void UnitProfileMenu::ShowUI() {
    if (menuState != MenuState::ShowUnitOnly) {
        return;
    }
    menuState = MenuState::ShowUnitOnlyWithUi;
    backBeforeSummon = false;
    uiGroup->SetActive(true);
    ShowOverlay(true);
    backButton->GetNode().SetActive(true);
    // Back leaves the screen from here on: the summoning's tap to continue, over the whole screen, would stand beside
    // it and take its taps.
    if (tapToContinueGroup) {
        tapToContinueGroup->SetActive(false);
    }
    onTapToContinue = {};
    if (SwipeToClose* swipe = swipeToClose.Get()) {
        swipe->SetEnabled(true);
    }
    UpdateUnit(false, true);
}

void UnitProfileMenu::ShowNewSunGemPopup(const UnitType& unitAsset) {
    if (newSunGemText) {
        // On its plate the name stands in capitals, also where the texts have no capital form of it.
        newSunGemText->SetText(ToUpper(unitAsset.GetDisplayNameUpper()));
        newSunGemText->GetNode().SetActive(true);
    }
}

void UnitProfileMenu::HideNewSunGemPopup() {
    if (newSunGemText) {
        newSunGemText->GetNode().SetActive(false);
    }
}

void UnitProfileMenu::ShowSummonButton() {
    summonButton->GetNode().SetActive(true);
    UpdateStatsGroup();
}

// The stats and the summon button take turns: the group shows only for a discovered unit while the
// button is hidden. It reads the button's node, so it must run after each change to the button.
void UnitProfileMenu::UpdateStatsGroup() {
    if (statsGroup) {
        statsGroup->SetActive(!summonButton->GetNode().IsActive() && discovered);
    }
}

// Lets the player leave an uncollected unit that is still shown alone. The menu state stays the
// same; the flag is what makes OnModalBackButtonPressed accept the back key there.
void UnitProfileMenu::OfferBackBeforeSummon() {
    if (menuState != MenuState::ShowUnitOnly || IsUnitCollected()) {
        return;
    }
    backBeforeSummon = true;
    backButton->GetNode().SetActive(true);
}

void UnitProfileMenu::SetShardCount(int owned, int needed) {
    shardProgressBar->GetNode().SetActive(true);
    shardProgressBar->SetProgress(static_cast<float>(owned), needed, true);
}

// A unit without a gem, or with a gem that has no gem data, counts towards 0. The bar is switched
// on before the count starts, as it may have been hidden, and both callbacks are handed on to it.
void UnitProfileMenu::CountUpShards(int from, int to, float duration, FastForwardController* fastForwardController,
                                    std::function<void()> onCompleted, std::function<void()> onSequenceDone) {
    static constexpr float kCountUpDelay = 0.5f;
    const int needed =
        unit != nullptr && unit->gem != nullptr && unit->gem->gem ? unit->gem->gem->numGemsToUnlockUnit : 0;
    shardProgressBar->GetNode().SetActive(true);
    shardProgressBar->IncreaseShardCount(from, to, needed, duration, kCountUpDelay, fastForwardController,
                                         std::move(onCompleted), std::move(onSequenceDone));
}

// The common path of opening and paging. isLocked is settled before InstantiateUnit, which uses it
// for the crystal, and the rank-up section is set up before UpdateUnit refreshes its state.
void UnitProfileMenu::SetUnitType(const UnitTypeConfig* newUnit, int navigationIndex) {
    const UnitTypeConfig* previous = loadedGroupUnit;
    unit = newUnit;
    isLocked = !IsUnitCollected();
    InstantiateUnit(previous);
    LoadBackground();
    if (unit != nullptr) {
        rankUpSection->Setup2(*unit, *userProgression, *gameConfig, userProgression->universe, *menuSetup);
    }
    SetUpFindItemButton();
    UpdateUnit(false, true);
    if (animateNewlyEquippedIdol && isOpen) {
        StartRoutine(AnimateNewlyEquippedIdol());
    }
    if (hasNavigation) {
        if (navigationIndex >= 0) {
            currentNavigationIndex = navigationIndex;
        } else {
            // A unit that is not in the list counts as index 0, so Next then leads to the second
            // entry.
            const auto found = std::ranges::find(sortedUnitsForNavigation, unit);
            currentNavigationIndex = found != sortedUnitsForNavigation.end()
                                         ? static_cast<int>(found - sortedUnitsForNavigation.begin())
                                         : 0;
        }
    }
}

// Swaps the model. Nothing is unloaded when the same unit is shown again, so it keeps its group.
// When the unit differs, sounds are reset and the model is destroyed before the group they came
// from is unloaded.
void UnitProfileMenu::InstantiateUnit(const UnitTypeConfig* previousUnitType) {
    if (previousUnitType != nullptr && previousUnitType != unit) {
        ResetRuntimeSoundEvents();
        unitView->AbortLoadingAndDestroyUnit();
        GrixAssets::UnloadAssetBundleGroup(GetAssetBundleGroup(previousUnitType));
    }
    loadedGroupUnit = unit;
    modelRoot->SetLocalRotation(originalModelRotation);
    if (crystalRoot) {
        crystalRoot->SetLocalRotation(originalCrystalRotation);
    }
    const bool unlocked = IsUnitCollected();
    // A collected unit stands turned by kCollectedModelYaw, measured from the stored pose. During
    // a summoning the extra turn is left out, so the model faces the way it does inside the
    // crystal.
    if (unlocked && !IsSummoning()) {
        modelRoot->SetLocalRotation(originalModelRotation * engine::FromEuler(Vector3(0, kCollectedModelYaw, 0)));
    }
    SetActive(lockGroup, isLocked);
    if (UnitCardLock* lock = unitLock.Get()) {
        lock->unitContainer = unitView->unitModelRoot.Get();
        lock->Init(*menuSetup, unit, !isLocked);
        UIUtils::InheritSortingLayer(lock->GetNode(), true);
    }
    const UnitType* asset = unit != nullptr ? unit->GetUnitAsset() : nullptr;
    if (asset == nullptr) {
        unitView->AbortLoadingAndDestroyUnit();
        SetActive(downloadGroup, false);
        return;
    }
    const std::string bundle = asset->GetUnitBlueprint(Rarity::Poor).AssetBundleName();
    // Only a full-download asset with a named bundle needs the device check; the tests before it
    // short-circuit. An asset outside that group counts as present at once and goes on to load.
    const bool onDevice = !asset->fullDlc || bundle.empty() || AssetBundleDownloader::AssetBundleIsDownloaded(bundle);
    if (!onDevice) {
        unitView->AbortLoadingAndDestroyUnit();
        // The jingle goes with the model, so the sound kept for an earlier unit is not carried
        // over to one that is not on the device.
        rankupJingle = nullptr;
        const AssetBundleDownloader* downloader = menuSystems->services.assetBundleDownloader;
        if (downloader != nullptr && downloader->AssetBundleIsDownloading(bundle)) {
            SetActive(downloadGroup, false);
            SetActive(loadingGroup, true);
            return;
        }
        // A model that must be downloaded never blocks the screen: the offer stands in its place, with its size.
        SetActive(loadingGroup, false);
        SetActive(downloadGroup, true);
        if (downloadEffect) {
            ColorUiMesh(*downloadEffect, menuSetup->GetUnitColor(unit->element));
        }
        SetActive(downloadHiddenInLootOpening, menuState != MenuState::ShowUnitOnly);
        if (downloadSizeText) {
            // The size covers everything still pending in the player unit group, not the shown
            // unit's bundle alone.
            std::vector<const ZTAssetBundleInfo*> pending;
            std::vector<const DownloadGroupConfig*> groups;
            DownloadUtils::HasThingsToDownload({DownloadGroupId::PlayerUnits}, pending, groups);
            downloadSizeText->SetText(LocalizationUtil::GetString2("term:ui/download_popup_size")
                                          .Replace("dl_total", MemorySizeFormatter::GetReadableSize(
                                                                   AssetBundleDownloader::CalculateTotalSize(pending)))
                                          .ToString());
        }
        return;
    }
    SetActive(downloadGroup, false);
    SetActive(loadingGroup, true);
    // The view drops a load that a newer unit overtook, so paging faster than the models load shows the last one.
    unitView->Init(asset, GetAssetBundleGroup(unit), false, true, Bind(this, [this, unlocked] {
                       // The steps in this callback work on the loaded model, so they wait for it.
                       // Whether the unit was collected is taken from the moment the load began,
                       // while the unit itself is read when the callback runs.
                       SetActive(loadingGroup, false);
                       // The model draws with the screen's canvas, so the panel does not hide it.
                       UIUtils::InheritSortingLayer(unitView->GetNode(), true);
                       if (basePlateLocator) {
                           UIUtils::InheritSortingLayer(*basePlateLocator, true);
                       }
                       InitRuntimeSounds(GetAssetBundleGroup(unit));
                       if (UnitViewDefinition* view = unitView->GetUnit()) {
                           view->SetMenu(unlocked, false);
                       }
                       UpdateModelScale();
                   }));
    if (!unitView->IsLoading()) {
        SetActive(loadingGroup, false);
    }
}

// Navigation

void UnitProfileMenu::HoldToastsBack(bool held) {
    // Opening takes the hold; OnSwipeClose and OnClosed both give it back. When both run for one
    // closing, the second finds the flag already down and returns, so the counts stay even.
    NotificationView* toasts = menuSystems != nullptr ? MenuOf(menuSystems->notificationView, false) : nullptr;
    // The view counts each hold: the profile holds them once, however often it is shown again while up.
    if (toasts == nullptr || held == toastsHeldBack) {
        return;
    }
    toastsHeldBack = held;
    if (held) {
        toasts->Hide(std::string(kToastsReason));
    } else {
        toasts->UnHide(std::string(kToastsReason));
    }
}

void UnitProfileMenu::ShowOverlay(bool shown) {
    // A node with a canvas group stays active and is only made transparent and untouchable; one
    // without is switched off.
    for (const Ref<Node>& node : overlay) {
        if (auto* group = node->GetComponent<engine::CanvasGroup>()) {
            group->SetAlpha(shown ? 1 : 0);
            group->SetBlocksRaycasts(shown);
        } else if (node->IsActive() != shown) {
            node->SetActive(shown);
        }
    }
}

void UnitProfileMenu::ShowNavigationArrows(bool show) {
    nextButton->GetNode().SetActive(show);
    previousButton->GetNode().SetActive(show);
}

// Wraps at the end: with 4 units, index 3 goes to (3 + 1) % 4 = 0. The guard on hasNavigation also
// means at least two units, so the modulo cannot divide by zero.
void UnitProfileMenu::OnNextButton() {
    if (!hasNavigation || IsInSequence()) {
        return;
    }
    const int count = static_cast<int>(sortedUnitsForNavigation.size());
    const int index = (currentNavigationIndex + 1) % count;
    SetUnitType(sortedUnitsForNavigation[index], index);
}

// Wraps at the start: with 4 units, index 0 would give -1 and becomes 3.
void UnitProfileMenu::OnPreviousButton() {
    if (!hasNavigation || IsInSequence()) {
        return;
    }
    const int count = static_cast<int>(sortedUnitsForNavigation.size());
    const int index = currentNavigationIndex - 1 < 0 ? count - 1 : currentNavigationIndex - 1;
    SetUnitType(sortedUnitsForNavigation[index], index);
}

// Refresh

void UnitProfileMenu::UpdateUnit(bool rankUp, bool populateRunes, bool inChestOpeningSequence) {
    if (unit == nullptr) {
        return;
    }
    const UserProgressionData& record = userProgression->userProgressionData;
    // The config is rebuilt first because the helpers below read power, rank, stats and boosts
    // from it. It can be empty, so its readers have fallbacks: the rune slots, for example, then
    // take the unit's start rank.
    unitConfig = UnitConfigFactory::CreateFromProgression(unit, record, *gameConfig, encounter, true);
    isBoosted =
        record.liveEvents.GetTimeUntilCreatureBoostEnds(*unit, unitConfig ? unitConfig->rank : -1) > TimeSpan::Zero();
    if (populateRunes) {
        PopulateRunes(unitConfig ? unitConfig->rank : unit->startRank);
        PopulateIdols();
    }
    UpdateHeaders();
    UnitProfileMenuQuestButton::ShowAll(GetNode(), *menuSystems, *userProgression,
                                        menuState == MenuState::ShowUnitOnly ? nullptr : unit);
    // The stats are filled in every state: a unit shown alone shows them too, at once when it is summoned.
    UpdateStats();
    UpdateHeroContributions();
    if (menuState != MenuState::ShowUnitOnly) {
        UpdateRunes(false);
        if (!rankUp) {
            PopulateSpells(unitConfig ? unitConfig->rank : 0);
        }
    }
    UpdateMaxedOutDisplay();
    // A unit not owned yet counts the stones that summon it; the bar says so, or it reads as a bare fraction.
    std::string shardsLabel =
        IsUnitCollected() ? std::string() : LocalizationUtil::GetString("term:ui/unit_profile_stones_to_summon");
    // A hidden bar, or one in the full menu, is set up anew with the unit's element. One already
    // up in the other states only gets its label changed.
    if (!shardProgressBar->GetNode().IsActive() || menuState == MenuState::ShowFullMenu) {
        shardProgressBar->Init(*menuSetup, unit->element, std::move(shardsLabel));
    } else {
        shardProgressBar->Init(std::move(shardsLabel));
    }
    UpdateDiscoveryInfo();
    UpdateBasePlate();
    UpdateShardBar();
    UpdateRankUpSection();

    ShowNavigationArrows(hasNavigation && menuState == MenuState::ShowFullMenu && !waitForRankUp && !waitForUpgrade);
    // The button must be settled before UpdateStatsGroup, which reads whether it is active. Cheat
    // mode offers the summon even when the record would not allow it, but not for a collected unit
    // or during a chest opening.
    const bool canSummon = record.units.CanSummonUnit(unit) || IsCheatMode();
    summonButton->GetNode().SetActive(!IsUnitCollected() && !inChestOpeningSequence && canSummon);
    UpdateStatsGroup();
}

void UnitProfileMenu::UpdateHeaders() {
    unitHeader->Show(*unit);
    const UserProgressionData& record = userProgression->userProgressionData;
    const int power = unitConfig ? UnitCalculator::GetTotalUnitPowerWithIdolsAndEquipment(
                                       *unitConfig, record.items.GetTotalHeroGearLevel(true), *gameConfig)
                                 : 0;
    powerText->SetText(std::to_string(power));
    if (powerHeaderText) {
        powerHeaderText->SetText(LocalizationUtil::GetString("term:ui/creature_attribute_power"));
    }
    if (holdText) {
        // A hold of 2 with 4 markers shows markers 0 and 1 and hides the others. Missing base
        // stats count as 0, which hides them all.
        const int hold = unit->baseStats ? unit->baseStats->attackDelay : 0;
        holdText->SetText(std::to_string(hold));
        for (size_t i = 0; i < holdMarkers.size(); ++i) {
            holdMarkers[i]->SetActive(static_cast<int>(i) < hold);
        }
        if (holdHeaderText) {
            holdHeaderText->SetText(LocalizationUtil::GetString("term:ui/creature_attribute_hold"));
        }
    }
    if (attackProgress && spellProgress && unitConfig) {
        // An ability counts as boosted when anything was added to it: a level, or any other stat
        // that is not zero.
        const auto boosted = [](const UnitAbilityStats& added) { return added.level >= 1 || !added.IsZero(); };
        attackProgress->Refresh(*unitConfig, UnitAbility::Attack, boosted(unitConfig->addedAttackStats));
        spellProgress->Refresh(*unitConfig, UnitAbility::Spell, boosted(unitConfig->addedSpellStats));
    }
    if (spellRedDot && attackRedDot) {
        spellRedDot->InitAbility(unit, UnitAbility::Spell);
        attackRedDot->InitAbility(unit, UnitAbility::Attack);
    }
    UpdateAbilityRedDots();
}

void UnitProfileMenu::UpdateStats() {
    if (!unitConfig) {
        unitStatsPanel->GetNode().SetActive(false);
        return;
    }
    unitStatsPanel->GetNode().SetActive(true);
    if (engine::ScrollView* pages = statsPagedView.Get()) {
        // Each refresh returns to the first of the two pages. Movement stops first, or a swipe
        // still gliding could carry the view away from 0 again.
        pages->StopMovement();
        pages->SetHorizontalPosition(0);
    }
    if (PageIndicators* indicators = statsPageIndicators.Get()) {
        indicators->Setup(2);
        indicators->SetCurrentPage(0);
    }
    const StatsWithContributions stats = StatsWithContributions::CreateUnitStatsWithContributions(
        *unitConfig, encounter, TimeManager::ServerTimeUtc(), userProgression->userProgressionData, *menuSetup,
        userProgression->universe);
    unitStatsPanel->ShowUnitStats(stats, *unitConfig);
    if (statsDebugText) {
        statsDebugText->GetNode().SetActive(IsCheatMode());
        if (IsCheatMode()) {
            SetStatDebugTexts();
        }
    }
}

// Brings isLocked and discovered in step with the record. UpdateShardBar, UpdateStatsGroup and
// UpdateFindItemButton read discovered, so UpdateUnit calls this before them.
void UnitProfileMenu::UpdateDiscoveryInfo() {
    if (unit == nullptr) {
        return;
    }
    const UserProgressionData& record = userProgression->userProgressionData;
    isLocked = !IsUnitCollected();
    discovered = IsUnitCollected() || record.items.GetAmountOf(unit->gem) > 0 ||
                 (unit->gem != nullptr && unit->gem->UnlockedAtTime(TimeManager::ServerTimeUtc()));
    // Where the stones are found means nothing for a unit that has none, as an enemy.
    const bool hasStones = unit->gem != nullptr;
    if (discoveryText) {
        discoveryText->GetNode().SetActive(!discovered && hasStones);
    }
    // The find button follows its own rule, the full screen's alone, where the shown unit has given it the picture of
    // its stones: the unit-only showings of a reward never do, and their refreshes would show an empty picture.
    UpdateFindItemButton();
    if (UnitDiscoveryInfo* info = discoveryInfo.Get()) {
        info->Init(*userProgression, menuSystems, *menuSetup);
        // The way there closes the profile: the place that drops the stones opens in its stead.
        info->Show(!discovered && hasStones && menuState != MenuState::ShowUnitOnly, unit, *gameConfig,
                   Bind(this, [this] { Close(); }));
    }
}

void UnitProfileMenu::UpdateShardBar() {
    // For a collected unit the bar goes once all rune slots are filled. A unit not yet collected
    // keeps it as long as it is discovered, and a running sequence hides it in both cases.
    const int owned = GetOwnedShards();
    const int needed = GetShardsNeeded();
    // Only a discovered unit has stones to count: a unit without any, as an enemy, shows no bar.
    const bool shown = !IsInSequence() && (!IsUnitCollected() || !IsAllRuneSlotsFilled()) && discovered &&
                       !(IsUnitCollected() && IsMaxRank() && IsAllRuneSlotsFilled());
    // Shown alone, the bar stays up whatever the rule says, and its value is left to SetShardCount
    // and CountUpShards, whose count this refresh would otherwise overwrite.
    shardProgressBar->GetNode().SetActive(shown || menuState == MenuState::ShowUnitOnly);
    if (menuState != MenuState::ShowUnitOnly) {
        shardProgressBar->SetProgress(static_cast<float>(owned), needed);
    }
}

void UnitProfileMenu::SetUpFindItemButton() {
    const ItemConfig* gem = unit != nullptr ? unit->gem : nullptr;
    const Item* asset = gem != nullptr ? gem->GetItemAsset() : nullptr;
    if (canRankUpShardImage) {
        canRankUpShardImage->SetSprite(asset != nullptr ? asset->icon.Get() : nullptr);
    }
    // The stone model is loaded into the shown unit's own group, so it is released together with
    // that unit.
    const Node* model = asset != nullptr ? asset->LoadBlueprint(GetAssetBundleGroup(unit)) : nullptr;
    for (OptionalRef<Node>* container : {&findItemGemContainer, &findItemGemContainerCanRankUp}) {
        if (!*container) {
            continue;
        }
        // The old stones go even when the new unit has no model, so the container does not keep
        // another unit's.
        RenderUtil::DestroyChildren(container->Get(), true);
        if (model != nullptr) {
            RenderUtil::InstantiateBlueprint(model, container->Get());
        }
    }
}

void UnitProfileMenu::UpdateFindItemButton() {
    if (!findItemButton) {
        return;
    }
    bool shown = discovered && menuState == MenuState::ShowFullMenu && !InTutorialWait() && !Loader::IsInGame();
    // The stones and keys of a maxed-out unit stand enlarged over its row until the profile is back.
    if ((inSlotInSequence && !shardProgressBar->GetNode().IsActive()) || inMaxedOutSequence) {
        shown = false;
    }
    if (findItemButton->GetNode().IsActive() != shown) {
        findItemButton->GetNode().SetActive(shown);
    }
    // The two looks of the button exclude each other. For a collected unit with an open slot that
    // needs 20 stones, 20 owned turns on the rank-up container and mark, and 19 the ordinary ones.
    // Nodes are touched only on a change, since OnFrame calls this each frame.
    const bool canGoUp = HoldsStonesForNextSlot();
    for (auto [node, active] :
         {std::pair{&findItemGemContainer, !canGoUp}, std::pair{&findItemGemContainerCanRankUp, canGoUp},
          std::pair{&findItemMark, !canGoUp}, std::pair{&findItemCanRankUpMark, canGoUp}}) {
        if (*node && (*node)->IsActive() != active) {
            (*node)->SetActive(active);
        }
    }
}

// Counts the boost down while the interface is shown. When it has run out the config is rebuilt,
// because the one held dates from the time of the boost, and clearing isBoosted ends the query
// until UpdateUnit sets it again.
void UnitProfileMenu::UpdateBoostedGroup() {
    if (isBoosted) {
        const UserProgressionData& record = userProgression->userProgressionData;
        const TimeSpan left = record.liveEvents.GetTimeUntilCreatureBoostEnds(
            *unit, IsUnitCollected() && unitConfig ? unitConfig->rank : -1);
        // An event that ended is no longer asked about and answers zero: the boost has run out either way.
        if (left <= TimeSpan::Zero()) {
            unitConfig = UnitConfigFactory::CreateFromProgression(unit, record, *gameConfig, encounter, true);
            isBoosted = false;
        } else if (boostedDurationText) {
            StringReplaceParameters parameters;
            parameters.AddParameter("time_left", TimeStringUtil::GetPrimaryTimeLeft(left));
            boostedDurationText->SetText(LocalizationUtil::GetString("term:ui/time_left", parameters));
        }
    }
    for (const Ref<Node>& node : boostedGroup) {
        if (node->IsActive() != isBoosted) {
            node->SetActive(isBoosted);
        }
    }
}

void UnitProfileMenu::FindButtonPressed() {
    if (Loader::IsInGame() || IsInSequence() || unit == nullptr || unit->gem == nullptr) {
        return;
    }
    if (FindItemMenu* menu = menuSystems->GetFindItemMenu()) {
        menu->Show(unit->gem->id, {}, this, Bind(this, [this] { OnPregamePlayFromFind(); }));
    }
}

void UnitProfileMenu::OnPregamePlayFromFind() {
    ForceNavigation::ForceNavigate(typeid(UnitProfileMenu), unit);
}

void UnitProfileMenu::UpdateRankUpSection() {
    const bool canRankUp = CanRankUp() && menuState != MenuState::ShowUnitOnly;
    rankUpSection->UpdateState(canRankUp, canRankUp && UnitUtils::CanAffordToRankUp(unit, *userProgression));
    // The button stands in the row of actions, apart from the section's lines.
    Node& button = rankUpSection->rankUpButton->GetNode();
    if (button.IsActive() != canRankUp) {
        button.SetActive(canRankUp);
    }
}

void UnitProfileMenu::UpdateBasePlate() {
    if (unit == nullptr) {
        return;
    }
    // The start rank is the lower bound: no config and a start rank of 2 give 2, while a rank of 4
    // stays 4.
    const int index = std::max(unitConfig ? unitConfig->rank : 0, unit->startRank);
    // A summon keeps the rank but opens the crystal: the plate then lights up.
    if (index == plateRank && unit->rarity == plateRarity && isLocked == plateLocked) {
        return;
    }
    // Rank, rarity and lock state are remembered so that repeated refreshes do not destroy and
    // build the same plate again.
    plateRank = index;
    plateRarity = unit->rarity;
    plateLocked = isLocked;
    for (OptionalRef<StatueHolder>& statue : statueHolders) {
        if (statue) {
            statue->SetRarity(unit->rarity);
        }
    }
    if (!basePlateLocator) {
        return;
    }
    RenderUtil::DestroyChildren(basePlateLocator.Get(), true);
    // The height tables are indexed by rank and clamped: with 5 entries, rank 7 takes entry 4. An
    // empty table leaves the node where it is, which also keeps the upper clamp bound from
    // becoming -1.
    const auto lift = [index](OptionalRef<Node>& node, const std::vector<float>& heights) {
        if (node && !heights.empty()) {
            Vector3 position = node->LocalPosition();
            position.y = heights[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(heights.size()) - 1))];
            node->SetLocalPosition(position);
        }
    };
    lift(unitHeightOffset, menuSetup->basePlateUnitHeightAdjust);
    lift(gemSlotsHeightOffset, menuSetup->basePlateGemSlotsHeightAdjust);
    if (auto* plate = RenderUtil::InstantiateBlueprint<UnitCardBasePlate>(
            menuSetup->GetDetailedBasePlateBlueprint(unit->rarity), basePlateLocator.Get())) {
        plate->SetRank(index, isLocked);
        UIUtils::InheritSortingLayer(plate->GetNode(), true);
    }
}

const UnitProfileMenuSetup& UnitProfileMenu::GetSetup() const {
    // The fallback is static so that the returned reference stays valid after the call.
    static const UnitProfileMenuSetup defaults;
    return setup != nullptr ? *setup : defaults;
}

// Per frame

void UnitProfileMenu::OnFrame() {
    if (unit == nullptr) {
        return;
    }
    KeyInput();
    if (SwipeToClose* swipe = swipeToClose.Get()) {
        swipe->SetEnabled(CanSwipe());
    }
    if (menuState != MenuState::ShowUnitOnly) {
        UpdateRunes(IsInSequence());
        UpdateBoostedGroup();
        UpdateRankUpSection();
        // During a slot-in sequence the bar and the maxed-out groups are left alone, so per-frame
        // values do not overwrite what it shows.
        if (!inSlotInSequence) {
            UpdateShardBar();
            UpdateMaxedOutGroups();
        }
    }
    UpdateAbilityTutorial();
    UpdateCheatButtons();
    UpdateFindItemButton();
    SnapStatsPage();
    UpdateBackButton();
    // isLocked is kept as the opposite of collected, so equal values mean that the record changed
    // since the last look. The time noted here starts the growth in UpdateModelScale, which
    // therefore runs after this block.
    if (isLocked == IsUnitCollected()) {
        timeWhenUnlocked = engine::Time::Now();
        isLocked = !IsUnitCollected();
        SetActive(lockGroup, isLocked);
    }
    UpdateModelScale();
    UpdateBackgroundCamera();
}

void UnitProfileMenu::UpdateModelScale() {
    const UnitType* asset = unit != nullptr ? unit->GetUnitAsset() : nullptr;
    if (asset == nullptr) {
        return;
    }
    const float target = IsUnitCollected() ? asset->menuScale : asset->menuInCrystalScale;
    float scale = target;
    const float sinceUnlock = engine::Time::Now() - timeWhenUnlocked;
    // After a change the old scale is held for kCrystalScaleSeconds, where t clamps to 0, and then
    // blends over kGrowSeconds. For a unit just collected, with a crystal scale of 1.6 and a menu
    // scale of 2, half of the growth gives 1.8, and the root gets 1.8 / 2 = 0.9.
    if (sinceUnlock < kCrystalScaleSeconds + kGrowSeconds) {
        const float start = IsUnitCollected() ? asset->menuInCrystalScale : asset->menuScale;
        const float t = std::clamp((sinceUnlock - kCrystalScaleSeconds) / kGrowSeconds, 0.0f, 1.0f);
        scale = start + t * (target - start);
    }
    // The view gives the model its menu scale; the root adds how much a crystal differs from it.
    modelRoot->SetLocalScale(asset->menuScale > 0 ? scale / asset->menuScale : 1);
}

bool UnitProfileMenu::CanSwipe() const {
    // Also the gate for the back key in the full menu, so swipe and key are refused in the same
    // moments: a tutorial wait, a sequence, a summoning, another state or another modal on top.
    // Cheat mode lets the key pass it.
    return !InTutorialWait() && !IsInSequence() && !IsSummoning() && menuState == MenuState::ShowFullMenu &&
           menuSystems->modalManager.IsModalOnTop(*this);
}

// Closing

void UnitProfileMenu::Back() {
    // The callbacks run before Close, so a stored snapshot is restored while this screen is still
    // up. Close does not call them itself.
    InvokeCloseCallbacks();
    Close();
}

void UnitProfileMenu::OnBackButton() {
    TrackSummonSequenceCompleted();
    if (IsSummoning()) {
        // The summoning plays to its end; a Back pressed meanwhile is kept for then, not lost.
        if (!backAfterSummoning) {
            // The flag keeps a second press from starting a second waiting routine.
            backAfterSummoning = true;
            StartRoutine(BackAfterSummoningSequence());
        }
        return;
    }
    Back();
}

engine::Routine UnitProfileMenu::BackAfterSummoningSequence() {
    while (IsSummoning()) {
        co_await engine::Wait::NextFrame();
    }
    backAfterSummoning = false;
    if (IsOpen()) {
        Back();
    }
}

void UnitProfileMenu::UpdateBackButton() {
    // While a tutorial holds the player to one action, the back key asks whether to leave the game instead; a key
    // that a screen over the profile took (the guided slot's stone card) closes that screen alone.
    if (!IsShowingForcedActionTutorial() || !engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        return;
    }
    // The stack hands the key down first, so that the profile knows whether it reached it.
    menuSystems->modalManager.IsBackKeyHandled();
    // OnModalBackButtonPressed stamps the frame when the key reaches this screen. A different
    // number means that the key did not get this far, so no quit question appears.
    if (backKeyFrame != engine::Time::FrameCount()) {
        return;
    }
    if (QuitPopup* quit = menuSystems->GetQuitPopup()) {
        quit->Show({});
    }
}

// The key is consumed in every case, even when the screen refuses to close, so a refusal is not
// passed on.
void UnitProfileMenu::OnModalBackButtonPressed(bool& consume) {
    consume = true;
    backKeyFrame = engine::Time::FrameCount();
    // A unit shown alone would fail CanSwipe, since that asks for the full menu. With
    // backBeforeSummon set, the key is therefore judged here by the visible button and the
    // summoning alone.
    if (backBeforeSummon && menuState == MenuState::ShowUnitOnly) {
        if (backButton->GetNode().IsActiveInHierarchy() && !IsSummoning()) {
            OnBackButton();
        }
        return;
    }
    const FindItemMenu* findItemMenu = menuSystems->GetFindItemMenu(false);
    if ((!CanSwipe() && !IsCheatMode()) || !backButton->GetNode().IsActiveInHierarchy() || IsAbilityCardOpen() ||
        (findItemMenu != nullptr && findItemMenu->IsOpen())) {
        return;
    }
    OnBackButton();
}

void UnitProfileMenu::InvokeCloseCallbacks() {
    // The flag and the callback are cleared before they are acted on. The callback may show this
    // screen again and set a new onClose, which clearing afterwards would wipe out; and when Back
    // and the swipe both come here, nothing runs twice.
    if (restoreSnapshotOnClose) {
        restoreSnapshotOnClose = false;
        menuSystems->modalManager.RestoreSnapShot();
    }
    if (onClose) {
        std::function<void()> callback = std::move(onClose);
        onClose = {};
        callback();
    }
}

void UnitProfileMenu::Close() {
    if (!GetNode().IsActive()) {
        return;
    }
    backAfterSummoning = false;
    SwipeToClose* swipe = swipeToClose.Get();
    if (swipe != nullptr && swipe->IsHiding()) {
        return;
    }
    // Left in the middle of a celebration, the next profile would open on what it hid and moved, and the screen
    // below without its top bar.
    EndMaxedOutSequenceAtOnce(true);
    if (rankUpShowsBackdrop || rankUpClosedTopBar) {
        EndRankUpCelebration();
    }
    // The name of a newly found unit belongs to the reveal that showed it, not to whatever the screen shows next.
    HideNewSunGemPopup();
    if (abilityCard != nullptr && abilityCard->IsOpen()) {
        abilityCard->Close();
    }
    // The two unit-only states leave after a short wait in CustomHideSequence, and isOpen stays
    // true until it ends. The full menu counts as closed at once, before the swipe part hides it.
    if (menuState != MenuState::ShowFullMenu) {
        StartRoutine(CustomHideSequence());
        return;
    }
    isOpen = false;
    TrackCloseAfterTryInBattleTutorial();
    DestroyTutorialPopups();
    if (swipe != nullptr) {
        // With a swipe part, OnClosed comes through the onClosed hook set in Init; without one it
        // is called here directly.
        swipe->Hide(false);
    } else {
        GetNode().SetActive(false);
        OnClosed();
    }
}

engine::Routine UnitProfileMenu::CustomHideSequence() {
    // Nothing is awaited after the node is switched off, so the cleanup finishes in the same step.
    co_await engine::Wait::Seconds(kCustomHideSeconds);
    GetNode().SetActive(false);
    isOpen = false;
    OnClosed();
}

// Runs the callbacks and marks the screen closed, but leaves the unit's assets to OnClosed, as the
// screen may still be moving out.
void UnitProfileMenu::OnSwipeClose() {
    HoldToastsBack(false);
    TrackCloseAfterTryInBattleTutorial();
    DestroyTutorialPopups();
    if (soundPlayer != nullptr) {
        soundPlayer->OnScreenMove();
    }
    isOpen = false;
    InvokeCloseCallbacks();
}

// Shared cleanup of the ways out. Sounds are reset before UnloadUnitGroup frees the group they
// were loaded from. The encounter is dropped because ShowUnitOnly sets none and would otherwise
// build its config with the one from an earlier showing.
void UnitProfileMenu::OnClosed() {
    HoldToastsBack(false);
    encounter = nullptr;
    ResetRuntimeSoundEvents();
    DiscardUnitBackground();
    UnloadUnitGroup();
}

void UnitProfileMenu::OnModalClosedInSnapshot() {
    DestroyTutorialPopups();
    OnClosed();
    isOpen = false;
}

// The model is destroyed first because it uses assets of the group. A second call finds no group
// owner and unloads nothing.
void UnitProfileMenu::UnloadUnitGroup() {
    if (unitView) {
        unitView->AbortLoadingAndDestroyUnit();
    }
    if (loadedGroupUnit != nullptr) {
        GrixAssets::UnloadAssetBundleGroup(GetAssetBundleGroup(loadedGroupUnit));
        loadedGroupUnit = nullptr;
    }
}

bool UnitProfileMenu::IsOpen() const {
    return IsOpen(false);
}

bool UnitProfileMenu::IsOpen(bool ignoreHidden) const {
    // In the full menu isOpen falls as soon as closing starts, while the node may still be active,
    // so both must hold.
    return isOpen && AModal::IsOpen(ignoreHidden);
}

AModal::OpenState UnitProfileMenu::GetOpenState() const {
    return AModal::GetOpenState();
}

bool UnitProfileMenu::IsShowingProgress() const {
    return shardProgressBar->GetNode().IsActiveInHierarchy();
}

// Events from the record

void UnitProfileMenu::OnUnitChanged(const UnitTypeConfig* changed) {
    // Changes to other units do not matter here, and a running sequence is left to finish with
    // what it shows.
    if (changed == unit && IsOpen() && !IsInSequence()) {
        UpdateUnit(false, true);
    }
}

void UnitProfileMenu::OnAbilityUpgraded() {
    // Unlike OnUnitChanged, this refreshes during a sequence too, so the new ability level shows
    // at once.
    if (IsOpen()) {
        UpdateAbilityRedDots();
        UpdateUnit(false, true);
    }
}

// Lookups

bool UnitProfileMenu::IsCheatMode() const {
    // The cheat controls change the player record, so they need a developer build as well as the setting.
    const BuildSettings* build = menuSystems != nullptr ? menuSystems->services.buildSettings : nullptr;
    return settings != nullptr && settings->IsCheatMode() && build != nullptr && build->buildType == BuildType::Dev;
}

bool UnitProfileMenu::IsUnitCollected() const {
    return unit != nullptr && userProgression->userProgressionData.units.HasCollectedUnit(unit);
}

int UnitProfileMenu::GetOwnedShards() const {
    if (unit == nullptr || unit->gem == nullptr) {
        return kNoShardItemAmount;
    }
    return userProgression->userProgressionData.items.GetAmountOf(unit->gem);
}

int UnitProfileMenu::GetShardsNeeded() const {
    if (unit == nullptr || unit->gem == nullptr) {
        return 0;
    }
    return userProgression->userProgressionData.units.GetShardsNeededForUpgrade(unit, unit->gem);
}

bool UnitProfileMenu::HoldsStonesForNextSlot() const {
    // The need must be at least 1: a unit without a gem needs 0, and comparing it with the owned
    // amount alone could pass.
    const int needed = GetShardsNeeded();
    return IsUnitCollected() && !runeSlots.empty() && !IsAllRuneSlotsFilled() && needed >= 1 &&
           GetOwnedShards() >= needed;
}

bool UnitProfileMenu::IsMaxRank() const {
    // A rank above the maximum counts as maxed too, while an uncollected unit does not count at
    // all.
    return IsUnitCollected() && userProgression->userProgressionData.units.GetUnitRank(unit) >= unit->GetMaxRank();
}

bool UnitProfileMenu::IsAllRuneSlotsFilled() const {
    // True for an empty list as well, so a collected unit without rune slots counts as filled and
    // UpdateShardBar hides its bar in the full menu.
    return std::ranges::all_of(runeSlots, [](const RuneSlot& slot) { return slot.filled; });
}

bool UnitProfileMenu::IsAnyRuneSlotFilled() const {
    return std::ranges::any_of(runeSlots, [](const RuneSlot& slot) { return slot.filled; });
}

}  // namespace grix
