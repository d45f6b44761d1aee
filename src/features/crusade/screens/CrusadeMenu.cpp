/*
 * Runs the main screen of one crusade lane: it shows the run's state, starts battles and new runs,
 * and opens the wheel, reward and draft popups. Init has to come before Show, because the handlers
 * use the pointers it stores. Show picks the lane, RefreshInfo rebuilds the panels from it and
 * chooses the visible section, and OnFrame keeps buttons, timers and counts current between
 * refreshes. Popups and progression calls answer through bound callbacks, many of which end in
 * another RefreshInfo. The shared view semaphore marks a pending popup, and holdsViewSemaphore
 * records whether this menu must release it. The flags inPlaySequence and inRestartSequence keep a
 * second start from overlapping the first.
 */
#include "features/crusade/screens/CrusadeMenu.h"

#include <algorithm>

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/GameMode.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/modes/CrusadeConfiguration.h"
#include "content/items/ItemConfig.h"
#include "content/modes/CrusadesConfig.h"
#include "content/store/Product.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "core/time/TimeManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/crusade/logic/CrusadeProgression.h"
#include "features/crusade/screens/CrusadeCollectionStatusWidget.h"
#include "features/crusade/screens/CrusadeHealth.h"
#include "features/crusade/screens/CrusadeNextReward.h"
#include "features/crusade/screens/CrusadeProgressBar.h"
#include "features/crusade/screens/CrusadeRewardPopup.h"
#include "features/crusade/screens/CrusadeWheelPopup.h"
#include "features/crusade/screens/UnitDraftMenu.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/hero/screens/PregameSelectHeroSpellButtons.h"
#include "features/items/logic/ItemProgression.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/pregame/screens/UnitSlot.h"
#include "features/store/screens/GameModeStorePopup.h"
#include "features/store/screens/PurchasePopup.h"
#include "features/worldmap/screens/WorldMap.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "messages/responses/GameModeResponses.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/crusades/CrusadeProgressionData.h"
#include "progress/crusades/CrusadesProgressionData.h"
#include "progress/encounters/CompleteEncounterResponse.h"
#include "progress/encounters/CrusadeEncounter.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/hero/HeroStats.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/store/StoreProgressionData.h"
#include "progress/units/UnitCalculator.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/Loader.h"
#include "progression/UserProgression.h"
#include "services/events/GameEventService.h"
#include "settings/Settings.h"
#include "ui/framework/Menu.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/NotificationView.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/buttons/OnlineButton.h"
#include "ui/widgets/progress/SegmentedProgressBar.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/utils/TimeStringUtil.h"
#include "ui/widgets/utils/UIUtilsItems.h"

namespace grix {

namespace {

// Ties a slot's position to its element: lineupSlots[0] is red, [1] yellow, [2] green and [3]
// purple. PlayWithLineupFix walks the same list when it looks for gaps, so reordering it moves the
// slots on screen but does not change which gaps are found.
constexpr UnitElement kSlotElements[] = {UnitElement::RED, UnitElement::YELLOW, UnitElement::GREEN,
                                         UnitElement::PURPLE};
/// A tombstone or creature box that the next battle will not bring shows faded.
constexpr float kInactiveIconAlpha = 0.4f;
/// A change effect (a gain, a longer timer, a tombstone) rises this far while it fades, and is then gone.
constexpr float kChangeEffectRise = 60;
constexpr float kChangeEffectSeconds = 1.2f;

// Reads the whole colour and writes it back with a new alpha, so a tint already on the icon
// survives the fading.
void SetAlpha(engine::UiImage& image, float alpha) {
    Color color = image.GetColor();
    color.a = alpha;
    image.SetColor(color);
}

// Gives null for a missing item as well as for an item without an asset, so callers can pass a
// configured item on without testing it first.
const engine::Sprite* ItemIconSprite(const ItemConfig* item) {
    const Item* visuals = item != nullptr ? item->GetItemAsset() : nullptr;
    return visuals != nullptr ? visuals->icon.Get() : nullptr;
}

}  // namespace

// These values pace StartCrusadeRoutine: the door and the fade start together, and timeTilDraft
// alone decides when the draft opens.
void CrusadeMenuRestartStateContent::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, timeTilDraft, stuffFadeOutTime, doorAnimator, fadeCanvasGroup);
}

// Fields such as playButton, hpText and activeSection are used without a test later on, so they
// have to be set. The ones tested before use, such as nextReward, storeButton, heroSpellButtons
// and lockoutClock, may be left empty.
void CrusadeMenu::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, headerText, currentTierText, hpText, enemyLevelText, teamPowerText, playButton, grayPlayButton,
                playPassButton, playPassGroup, playPassInventoryIcon, playPassInventoryCount, energyGroup, energyCount,
                attemptsGroup, attemptsText, outOfAttemptsGroup, outOfAttemptsText);
    GRIX_FIELDS(archive, lockoutClock, lockoutText, cheatRoot, statusWidgetBlueprint, collectionStatusBlueprint,
                sacrificerTimers, sacrificerTimerRow, sacrificerHpText, sacrificerCrestContainer,
                sacrificerActiveContainer, sacrificerInactiveContainer, raraContainer, lineupSlots, tombstoneIcon,
                creatureBoxIcon, lutImages);
    GRIX_FIELDS(archive, progressBarPlaceholder, progressBarSection, activeSection, firstTimeOrTierUpSection,
                tierUpGateRoot, firstTimeSection, tierUpSection, tierUpDescriptionText, defeatSection, defeatHeaderText,
                defeatDescriptionText, defeatStatusLocator, activeStatusLocator, restartButtons, restartButtonRoots,
                nextRunText);
    GRIX_FIELDS(archive, bossActiveRoot, bossNotActiveRoot, nextReward, firstTimeRestartStateContent,
                tierUpRestartStateContent, defeatRestartStateContent, hpIncreasedEffect, sacrificerDelayIncreasedEffect,
                tombstoneAddedEffect, heroSpellButtons, storeButton);
    GRIX_METHODS(archive, OnBackButton, OnPlayButton, Button_StartCrusade, Button_OkDefeat, Button_CheatRefillAttempts,
                 Button_CheatZeroAttempts, Button_CheatRefillEnergy, Button_CheatZeroEnergy, CheatCompleteEncounter,
                 Button_CreatureBox, Button_Spin, Button_Sacrifice);
    GRIX_METHODS(archive, Button_CheatTierUp, Button_CheatTierDown, Button_CheatSetUp, Button_CheatSetDown,
                 Button_CheatEncounterUp, Button_CheatEncounterDown, Button_CheatSacrificeAll);
}

// Keeps the addresses of the references it is given, so those objects must outlive the menu. Only
// the sound player and the settings may be null: without settings, cheat mode counts as off and
// the hero spell buttons are not initialised.
void CrusadeMenu::Init(UserProgression& progression, MenuSystems& menus, const MenuSetup& setup,
                       const Universe& newUniverse, SoundPlayer* newSoundPlayer, Settings* newSettings,
                       const GameConfig& config) {
    userProgression = &progression;
    menuSystems = &menus;
    menuSetup = &setup;
    universe = &newUniverse;
    soundPlayer = newSoundPlayer;
    settings = newSettings;
    gameConfig = &config;
    outOfAttemptsGroup->SetActive(false);

    // The active panel and the defeat panel each get a copy of the same blueprint under their own
    // locator, so one can show the defeated look without disturbing the other.
    crusadeCollectionStatusWidget = RenderUtil::InstantiateBlueprint<CrusadeCollectionStatusWidget>(
        statusWidgetBlueprint.Get(), activeStatusLocator.Get());
    defeatCollectionStatusView = RenderUtil::InstantiateBlueprint<CrusadeCollectionStatusWidget>(
        statusWidgetBlueprint.Get(), defeatStatusLocator.Get());
    for (CrusadeCollectionStatusWidget* widget : {crusadeCollectionStatusWidget, defeatCollectionStatusView}) {
        if (widget != nullptr) {
            widget->Init(progression, config, soundPlayer, setup,
                         collectionStatusBlueprint ? collectionStatusBlueprint.Get() : nullptr);
        }
    }
    // A placeholder until the first show builds the lane's real encounter.
    encounter = std::make_shared<Encounter>();
    encounter->location = config.standardLocations.crusade;
    encounter->encounterIndex = 0;
    // With energy in use, a battle's price on the button is fixed here at 1. Without it,
    // RefreshAttempts replaces the price with the attempts left each time the panels are
    // refreshed.
    if (progression.userProgressionData.crusades.RequiresEnergyToPlay()) {
        if (const ItemConfig* energy = config.standardItems.crusadePlayPass) {
            playButton->SetCostIcon(ItemIconSprite(energy));
        }
        playButton->SetCost(1, 0, "");
    }
    // The bar is looked up before nextReward is set up, because nextReward is handed the bar's
    // divider root. If the placeholder carries no bar, the dividers are null and
    // RefreshProgressBar does nothing.
    progressBar = progressBarPlaceholder->GetComponent<CrusadeProgressBar>();
    if (progressBar != nullptr) {
        progressBar->Init();
    }
    if (nextReward) {
        Node* dividers =
            progressBar != nullptr && progressBar->Bar() != nullptr ? progressBar->Bar()->dividerRoot.Get() : nullptr;
        nextReward->Init(menus, progression, setup, dividers, assetBundleGroup);
    }
    if (WorldMenu* worldMenu = menus.WorldMenu()) {
        // The screen is released while a battle loads; the world menu's entry then answers for nothing.
        const LifeToken life = Life();
        // The life token is tested before IsOpen on purpose: the short circuit keeps the lambda
        // from touching a menu that has already been destroyed.
        worldMenu->RegisterPlayMenu(
            GetNode(), [life, this] { return life.IsAlive() && IsOpen(); }, Bind(this, &CrusadeMenu::Close));
    }
    if (heroSpellButtons && newSettings != nullptr) {
        heroSpellButtons->Init(setup, progression, config, *newSettings, menus, assetBundleGroup);
    }
    // The restart buttons of all the panels share one handler. It learns from the crusade's state,
    // not from the button, which panel's content to animate.
    for (const Ref<OnlineButton>& button : restartButtons) {
        button->Init(menus.services.gameEventService);
        button->OnClick(Bind(this, [this] { Button_StartCrusade(); }));
    }
}

void CrusadeMenu::ShowQaError(const std::string& text) const {
    static constexpr float kQaErrorSeconds = 10;
    if (NotificationView* notifications = menuSystems->NotificationView()) {
        notifications->ShowQaErrorNotification(text, kQaErrorSeconds);
    }
}

// Read afresh at each use, so switching the setting while the menu is open takes effect on the
// next frame.
bool CrusadeMenu::CheatMode() const {
    return settings != nullptr && settings->IsCheatMode();
}

// Showing

void CrusadeMenu::Show(std::function<void()> newOnBack, std::shared_ptr<CrusadeProgressionData> lane) {
    // Works on the refreshed lane and falls back to the one passed in when Refresh gives nothing.
    // With a null lane both are null, and Show returns before it touches the screen or the stored
    // onBack.
    crusade = lane != nullptr ? lane->Refresh() : nullptr;
    if (crusade == nullptr) {
        crusade = std::move(lane);
    }
    if (crusade == nullptr) {
        return;
    }
    // OnStartEncounter writes this id when it leaves for a battle, so opening the menu again, for
    // whichever lane, forgets it.
    menuSystems->states.crusade.lastStartedCrusadeId.reset();
    if (nextReward) {
        nextReward->Show(crusade);
    }
    if (TopBar* topBar = MenuOf(menuSystems->topBar, false)) {
        topBar->SetContext(TopBarContext::Crusade, crusade->GetRarity());
    }
    headerText->SetText(MenuSetup::GetCrusadeRarityString(crusade->GetRarity()));
    RefreshAttempts();
    onBack = std::move(newOnBack);
    GetNode().SetActive(true);
    if (soundPlayer != nullptr) {
        soundPlayer->OnEnterGameModeMenu();
    }
    // No change effects on opening: previousHp and previousHelAttackDelay may still hold another
    // lane's numbers, and comparing with them would announce a gain that never happened. The
    // refresh also builds the encounter that a box draft reads, so it has to come before
    // ShowPendingFollowUps.
    RefreshInfo(false, true);
    ShowPendingFollowUps();
    // Keeps the tint of the rarity last seen. If a wheel, reward or box is still waiting, the
    // change to the new rarity plays only after it, when a callback calls UpdateMenuRarity with
    // false.
    UpdateMenuRarity(true);
    if (storeButton) {
        storeButton->Show(GameMode::Crusade, *gameConfig, userProgression->userProgressionData, *menuSetup,
                          *menuSystems, assetBundleGroup, crusade->GetRarity());
    }
    menuSystems->modalManager.Show(*this, uiTrackingId, modalDepth, false, true, false, false, ModalGroup::GameModes);
    cheatRoot->SetActive(CheatMode());
}

// Opens at most one popup per call, in a fixed order: spins, then the set's reward, then creature
// boxes. A lane with one spin and two boxes therefore gets the wheel. If another view holds the
// semaphore, nothing opens at all.
void CrusadeMenu::ShowPendingFollowUps() {
    if (!menuSystems->viewSemaphore.Lock()) {
        return;
    }
    // Remembers that the lock belongs to this menu. The popup callbacks and Close all test and
    // clear the flag before they release, so whichever comes first releases it and the others do
    // not.
    holdsViewSemaphore = true;
    if (crusade->GetNumSpins() >= 1) {
        StartRoutine(WheelRoutine());
    } else if (crusade->GetSetReward() != nullptr) {
        StartRoutine(RewardRoutine());
    } else if (crusade->GetNumCreatureBoxes() < 1) {
        // Nothing is owed, so the lock goes back at once. Kept, it would stop RefreshInfo from
        // ever playing the rarity change, since that step waits for an unlocked semaphore.
        holdsViewSemaphore = false;
        menuSystems->viewSemaphore.Release();
    } else {
        OpenBoxDraft(crusade->GetNumCreatureBoxes(), true);
    }
}

// Serves both the boxes a run has earned and the cheat in Button_CreatureBox, which comes here
// without taking the view semaphore.
void CrusadeMenu::OpenBoxDraft(int numUnits, bool resetColors) {
    UnitDraftMenu* picker = menuSystems->GetUnitDraftMenu();
    if (picker == nullptr) {
        return;
    }
    picker->ShowDraftToCollection(numUnits, 2,
                                  Bind(this,
                                       [this](const std::vector<UnitConfig>& drafted) {
                                           // Released before the refresh below, because
                                           // RefreshInfo tests the semaphore and would otherwise
                                           // hold back the rarity change. The flag is false when
                                           // the draft came from the cheat button, and then there
                                           // is nothing to release.
                                           if (holdsViewSemaphore) {
                                               holdsViewSemaphore = false;
                                               menuSystems->viewSemaphore.Release();
                                           }
                                           // The boxes are claimed before RefreshInfo runs, so the
                                           // refresh reads the lane as it stands after the claim.
                                           userProgression->crusadeProgression->ClaimCreatureBoxes(
                                               crusade->crusadeProgressId, UnitDraftMenu::DraftedIds(drafted));
                                           RefreshInfo(false, true);
                                       }),
                                  encounter->playerUnits, crusade->sacrificedUnits, crusade, UnitElement::ALL,
                                  resetColors, true);
}

// Waits until the loading screen has faded out, so the wheel does not open behind it. The
// semaphore stays taken during the wait, which keeps RefreshInfo from starting a rarity change in
// the meantime.
engine::Routine CrusadeMenu::WheelRoutine() {
    co_await engine::Wait::Until([] { return Loader::IsLoadedAndFadedOut(); });
    if (CrusadeWheelPopup* wheel = menuSystems->GetCrusadeWheelPopup()) {
        wheel->Show(Bind(this,
                         [this] {
                             // Unlocks first and refreshes second: with no other spin, reward or
                             // box left, that refresh can go straight on to the rarity change.
                             if (holdsViewSemaphore) {
                                 holdsViewSemaphore = false;
                                 menuSystems->viewSemaphore.Release();
                             }
                             RefreshInfo(true, true);
                         }),
                    crusade);
    }
}

// Works like WheelRoutine but ends in the opposite order: the refresh runs while the semaphore is
// still held, and the rarity change is then asked for explicitly once it is free.
engine::Routine CrusadeMenu::RewardRoutine() {
    co_await engine::Wait::Until([] { return Loader::IsLoadedAndFadedOut(); });
    if (CrusadeRewardPopup* reward = menuSystems->GetCrusadeRewardPopup()) {
        reward->Show(Bind(this,
                          [this] {
                              // Close also backs out of an open reward popup, so this callback may
                              // run for a menu that is no longer open. Its panels are then left
                              // alone, and the next Show rebuilds them.
                              if (IsOpen()) {
                                  RefreshInfo(true, true);
                              }
                              if (holdsViewSemaphore) {
                                  holdsViewSemaphore = false;
                                  menuSystems->viewSemaphore.Release();
                              }
                              UpdateMenuRarity(false);
                          }),
                     crusade);
    }
}

// The state shown

void CrusadeMenu::RefreshInfo(bool playChangeEffects, bool updateProgressBar) {
    // Both flags narrow the work: playChangeEffects permits the floating gains, and
    // updateProgressBar lets the bar and the next reward be rebuilt. The panels themselves are
    // refreshed either way.
    if (crusade == nullptr) {
        return;
    }
    crusade = crusade->Refresh();
    // A defeat is shown in two steps. Until the player confirms it, defeatPanel is true and
    // freshStart false; after Button_OkDefeat sets okDefeatedPressed the two swap, and the same
    // lane shows the first-time section with its start buttons.
    const bool defeated = crusade->IsPlayerDefeated();
    const bool defeatPanel = defeated && !crusade->okDefeatedPressed;
    const bool freshStart = crusade->HasNeverStarted() || (defeated && crusade->okDefeatedPressed);
    const bool tierUp = crusade->WaitingForTierUp();
    // Between runs there is no old rarity to change from, so the current one is recorded as
    // already seen. The new run then opens in its own colours without the change sequence.
    if (freshStart || tierUp) {
        SetInitialRarity();
    }

    activeSection->SetActive(!freshStart && !tierUp && !defeatPanel);
    firstTimeOrTierUpSection->SetActive(freshStart || tierUp);
    currentTierText->GetNode().SetActive(!freshStart && !tierUp);
    // The way to the next tier stays hidden while a set's reward is still waiting to be collected.
    tierUpGateRoot->SetActive(crusade->GetSetReward() == nullptr);
    if (tierUp) {
        StringReplaceParameters parameters;
        // Tier indexes count from 0 and chambers from 1, so tier index 2 is announced as chamber
        // 3.
        parameters.AddParameter("chamber_number", crusade->GetCurrentTierIndex() + 1);
        tierUpDescriptionText->SetText(
            LocalizationUtil::GetString("crusade/crusade_tier_up_panel_description", parameters));
    }
    firstTimeSection->SetActive(freshStart);
    tierUpSection->SetActive(tierUp);
    defeatSection->SetActive(defeatPanel);

    RefreshAttempts();
    progressBarSection->SetActive(!freshStart);
    if (updateProgressBar && !freshStart) {
        RefreshProgressBar();
    }
    if (defeatPanel) {
        if (defeatCollectionStatusView != nullptr) {
            defeatCollectionStatusView->ShowForDefeated(crusade);
        }
        // Two kinds of defeat share this panel: a full prison gets its own header and description,
        // and any other defeat gets the general ones.
        const bool prisonFull = crusade->IsPrisonFull();
        defeatHeaderText->SetText(LocalizationUtil::GetString(prisonFull ? "crusade/crusade_defeat_panel_header_prison"
                                                                         : "crusade/crusade_defeat_panel_header"));
        defeatDescriptionText->SetText(
            LocalizationUtil::GetString(prisonFull ? "crusade/crusade_defeat_panel_description_prison"
                                                   : "crusade/crusade_defeat_panel_description"));
    }
    // Everything below describes the next battle, which only the active section shows. On the
    // other panels encounter, previousHp and previousHelAttackDelay keep the values of an earlier
    // refresh, so code that runs there must not take them for the present state.
    if (!activeSection->IsActive()) {
        return;
    }

    // A new encounter object replaces the old one on each refresh of the active section. That is
    // why Play copies the index and location it started with, and OnStartEncounter compares them
    // with whatever is here by then.
    encounter = userProgression->userProgressionData.crusades.CreateEncounter(crusade->crusadeProgressId, *universe);
    // An empty encounter at the crusade location stands in when none can be built, so the enemy
    // level, line-up and spell buttons below still have an object to read.
    if (encounter == nullptr) {
        encounter = std::make_shared<Encounter>();
        encounter->location = gameConfig->standardLocations.crusade;
    }
    if (crusadeCollectionStatusWidget != nullptr) {
        crusadeCollectionStatusWidget->Show(crusade, {}, {});
    }
    const CrusadeSetConfig* set = crusade->GetCurrentSetConfiguration();
    const CrusadeEncounterConfig* next =
        set != nullptr ? set->GetEncounter(crusade->GetCurrentEncounterIndex()) : nullptr;
    // A missing set, encounter or level counts as an ordinary battle, so exactly one of the two
    // roots is shown in every case.
    const bool boss = next != nullptr && next->crusadeLevel != nullptr && next->crusadeLevel->boss;
    bossActiveRoot->SetActive(boss);
    bossNotActiveRoot->SetActive(!boss);
    enemyLevelText->SetText("lvl: " + std::to_string(encounter->enemyLevel));

    const int hp = crusade->GetHp();
    // Only a gain is announced: going from 30 to 42 spawns "+12", while a drop to 25 changes the
    // text without an effect.
    if (playChangeEffects && hp > previousHp) {
        SpawnChangeEffect(hpIncreasedEffect, &hpText->GetNode(), "+" + std::to_string(hp - previousHp));
    }
    // Stored even when effects are off, so the next comparison starts from the number the player
    // last saw here.
    previousHp = hp;
    hpText->SetText(CrusadeHealth::Text(*crusade));
    RefreshSacrificer(playChangeEffects);

    const bool tombstones = crusade->creatureBoxSideQuest;
    if (tombstones && playChangeEffects) {
        SpawnChangeEffect(tombstoneAddedEffect, &tombstoneIcon->GetNode(), "");
    }
    SetAlpha(*tombstoneIcon, tombstones ? 1.0f : kInactiveIconAlpha);
    SetAlpha(*creatureBoxIcon, !crusade->GetPersistentUnits().empty() ? 1.0f : kInactiveIconAlpha);

    // The rarity change needs the stage to itself: no popup pending, the loader gone, and no spin,
    // reward or box still owed. If one of these fails, the old tint stays, and a later refresh or
    // popup callback makes the change.
    if (!menuSystems->viewSemaphore.IsLocked() && Loader::IsLoadedAndFadedOut() && crusade->GetNumSpins() < 1 &&
        crusade->GetSetReward() == nullptr && crusade->GetNumCreatureBoxes() < 1) {
        UpdateMenuRarity(false);
    }
    // Follows the rebuilding of encounter, because the slots and the team power are filled from
    // its units.
    RefreshLineup();
    if (heroSpellButtons) {
        heroSpellButtons->Show(encounter);
    }
}

// Shows what a popup changed while the menu stays open behind it, with effects so that gains are
// visible. A closed menu is skipped, since Show refreshes it anyway.
void CrusadeMenu::OnRunChangedUnderPopup() {
    if (IsOpen()) {
        RefreshInfo(true, true);
    }
}

// Follows the same pattern as the health: a longer delay than the last one stored floats up as a
// difference, so 2 becoming 4 shows "+2", and a shorter one passes without an effect.
void CrusadeMenu::RefreshSacrificer(bool playChangeEffects) {
    const int delay = crusade->GetSacrificerAttackDelay();
    if (playChangeEffects && delay > previousHelAttackDelay && !sacrificerTimers.empty()) {
        // Hung on the parent that holds the timers and not on a timer, because the loop below
        // switches the single timers on and off.
        SpawnChangeEffect(sacrificerDelayIncreasedEffect, sacrificerTimers.front()->Parent(),
                          "+" + std::to_string(delay - previousHelAttackDelay));
    }
    previousHelAttackDelay = delay;
    // At a delay of 0 no node lights, and "Attacks in" would stand over nothing.
    if (sacrificerTimerRow) {
        sacrificerTimerRow->SetActive(delay > 0);
    }
    for (size_t index = 0; index < sacrificerTimers.size(); ++index) {
        const int node = static_cast<int>(index);
        const bool last = index + 1 == sacrificerTimers.size();
        // A delay beyond the nodes lights the last one.
        sacrificerTimers[index]->SetActive(delay == node + 1 || (last && node < delay && delay > node + 1));
    }
    sacrificerHpText->SetText(std::to_string(crusade->GetSacrificerHp()) + "/" +
                              std::to_string(crusade->GetSacrificerCurrentMaxHp()));
}

// Does nothing without an effect or a parent, so a scene may leave out any of the change effects.
// Each call makes its own copy, which lets several rise at the same time.
void CrusadeMenu::SpawnChangeEffect(const OptionalRef<Node>& effect, Node* parent, const std::string& text) {
    if (!effect || parent == nullptr) {
        return;
    }
    if (Node* spawned = RenderUtil::InstantiateBlueprint(effect.Get(), parent)) {
        spawned->SetActive(true);
        if (auto* label = spawned->GetComponentInChildren<engine::Label>()) {
            // The text is set even when it is empty, as for the tombstone, so a sample text in the
            // blueprint does not show.
            label->SetText(text);
        }
        // The end is relative to where the copy starts, so the effect rises by the same distance
        // wherever the blueprint places it under its parent.
        engine::Tweens::Property(*spawned, &Node::LocalPosition, &Node::SetLocalPosition,
                                 Vector3(0, kChangeEffectRise, 0), kChangeEffectSeconds, engine::TweenEnd::Relative);
        // Each graphic fades to its own colour at alpha 0. Fading them all to one shared
        // transparent colour would shift their hue on the way.
        for (engine::Graphic* graphic : spawned->GetComponentsInChildren<engine::Graphic>()) {
            engine::Tweens::Property(*graphic, &engine::Graphic::GetColor, &engine::Graphic::SetColor,
                                     Color(graphic->GetColor().r, graphic->GetColor().g, graphic->GetColor().b, 0),
                                     kChangeEffectSeconds);
        }
        // Gone before the next refresh can show its own: a gain never stays over the health it changed.
        spawned->Destroy(kChangeEffectSeconds);
    }
}

// Returns early when energy is in use, because the button then keeps the price from Init and
// OnFrame writes the attempts into their own text.
void CrusadeMenu::RefreshAttempts() {
    if (userProgression->userProgressionData.crusades.RequiresEnergyToPlay() || crusade == nullptr) {
        return;
    }
    const DateTime now = TimeManager::ServerTimeUtc();
    StringReplaceParameters parameters;
    // A negative remainder reads as 0, so the button never shows "-1" attempts.
    parameters.AddParameter("attempts_left", std::max(0, crusade->GetNumRemainingAttempts(now)));
    parameters.AddParameter("attempts_max", crusade->GetMaxNumAttempts());
    playButton->SetCost(0, 0, "");
    playButton->SetCustomText(LocalizationUtil::GetString("term:guild_boss/guild_boss_attempts_left", parameters));
}

void CrusadeMenu::RefreshProgressBar() {
    if (progressBar == nullptr) {
        return;
    }
    progressBar->Setup(*crusade);
    int current = 0;
    int total = 0;
    int nextSet = 0;
    // Fills its three arguments by reference; they start at 0 so that they have defined values
    // before the call.
    crusade->GetVisibleProgressInTier(current, total, nextSet);
    StringReplaceParameters parameters;
    parameters.AddParameter("tier", crusade->GetVisibleTierIndex());
    currentTierText->SetText(LocalizationUtil::GetString("crusade/crusade_active_tier", parameters));
    progressBar->SetProgress(current, total);
    if (nextReward) {
        // Two rewards are passed on: that of the set being played and that of the tier's last set.
        // Either is null when the configuration has no such set, so nextReward has to accept null
        // for both.
        const CrusadeSetConfig* set = crusade->GetCurrentSetConfiguration();
        const CrusadeTierConfig* tier = crusade->GetCurrentTierConfiguration();
        const CrusadeSetConfig* last = tier != nullptr ? tier->GetLastSet() : nullptr;
        nextReward->Refresh(current, nextSet, total, set != nullptr ? set->reward : nullptr,
                            last != nullptr ? last->reward : nullptr, assetBundleGroup);
    }
}

void CrusadeMenu::RefreshLineup() {
    const std::vector<const UnitTypeConfig*> available = crusade->GetAvailableUnits();
    // Bounded by both lists, so a scene with fewer slots leaves out the later elements, and any
    // slot after the fourth is left untouched.
    for (size_t index = 0; index < lineupSlots.size() && index < std::size(kSlotElements); ++index) {
        const UnitElement element = kSlotElements[index];
        const UnitTypeConfig* unit = crusade->GetUnitInLineup(element);
        // Asks whether a free creature of this element exists at all; the answer separates an
        // empty slot that can still be filled from one that cannot.
        const bool anyLeft = std::ranges::any_of(
            available, [element](const UnitTypeConfig* each) { return each != nullptr && each->element == element; });
        UnitSlot& slot = *lineupSlots[index];
        // The slots are for display only, so switching, clicking and long pressing are off. An
        // empty slot shows a skull only if no available creature of its element is left; otherwise
        // it stays plain, and a draft may fill it.
        slot.Data() = UnitSlotData{.unitElement = element,
                                   .enabled = true,
                                   .unit = unit,
                                   .numberOfUnits = 1,
                                   .isAllowedToSwitchUnit = false,
                                   .isEligibleCreature = true,
                                   .hidePlus = true,
                                   .showSkull = unit == nullptr && !anyLeft,
                                   .showIdolSlots = false,
                                   .hideHeader = true,
                                   .hideGlow = true,
                                   .allowClickOnUnit = false,
                                   .allowLongPressUnit = false};
        slot.Init(*menuSetup, *userProgression, *gameConfig, false, false, false, false, menuUnitsAssetBundleGroup,
                  false, nullptr, nullptr, std::nullopt, CrestType::Normal, encounter.get(), nullptr, true);
    }
    // Both the hero's stats and the power read encounter->playerUnits and not the lane's line-up,
    // so the total is only as current as the encounter. A change of line-up needs a RefreshInfo
    // before this number follows.
    const HeroStats stats = userProgression->userProgressionData.hero.GetHeroStatsIncludingBuffsEquipmentUnits(
        GameMode::Crusade, encounter->playerUnits);
    teamPowerText->SetText(std::to_string(UnitCalculator::GetTeamPowerFromHeroStatsWithHeroContribution(
        encounter->playerUnits, stats.stats, *gameConfig, true)));
}

// Records the current rarity as the lane's seen one without playing anything. The entry lives in
// the shared menu states, so it outlasts this screen.
void CrusadeMenu::SetInitialRarity() {
    menuSystems->states.crusade.GetLane(crusade->crusadeProgressId).currentRarity =
        crusade->GetCurrentEncounterRarity();
}

void CrusadeMenu::UpdateMenuRarity(bool showLastSeen) {
    if (crusade == nullptr) {
        return;
    }
    // The lane's entry is taken by reference, so the assignment further down changes the shared
    // state itself and not a copy.
    CrusadeLaneState& lane = menuSystems->states.crusade.GetLane(crusade->crusadeProgressId);
    const Rarity current = crusade->GetCurrentEncounterRarity();
    const Rarity seen = lane.GetVisibleRarity(*crusade);
    // Two cases need only a tint: the caller asked for the old look, or nothing has changed. Since
    // seen equals current in the second case, the same line serves both.
    if (showLastSeen || seen == current) {
        UIUtils::RarityLUT(lutImages, seen, *menuSetup, false);
        return;
    }
    if (UnitDraftMenu* picker = menuSystems->GetUnitDraftMenu()) {
        picker->ShowRarityChangeSequence(seen, current, crusade);
    }
    // Written even when no picker was there to animate the change, so the menu takes on the new
    // rarity either way and does not hold on to the old one.
    lane.currentRarity = current;
    UIUtils::RarityLUT(lutImages, current, *menuSetup, false);
}

// Playing

void CrusadeMenu::WhenDownloaded(std::function<void(CrusadeMenu&)> next) {
    // Runs next once two downloads are ready, first the crusade's own group and then the player's
    // units. Without a holder there is nothing to wait on, and next runs at once on this menu.
    Menu<CrusadeMenu>* holder = menuSystems->crusadeMenu;
    if (holder == nullptr) {
        next(*this);
        return;
    }
    MenuSystems& menus = *menuSystems;
    // The lambda captures the holder and the menu systems but not this menu, and next receives the
    // menu as an argument. Callers should therefore use that argument and not capture their own
    // pointer.
    holder->ShowWhenDownloaded(
        [&menus, holder, next = std::move(next)](CrusadeMenu&) {
            holder->ShowWhenDownloaded(next, DownloadGroupId::PlayerUnits, menus);
        },
        DownloadGroupId::Crusade, menus);
}

void CrusadeMenu::OnPlayButton() {
    if (Loader::IsLoading() || crusade == nullptr) {
        return;
    }
    // The handler runs twice for one press. The first pass asks for the downloads and returns;
    // when they are ready, the callback sets downloadsChecked and calls the handler again, which
    // then goes on. The flag is cleared straight afterwards, so the next press checks anew.
    if (!downloadsChecked) {
        WhenDownloaded([](CrusadeMenu& menu) {
            menu.downloadsChecked = true;
            menu.OnPlayButton();
            menu.downloadsChecked = false;
        });
        return;
    }
    // Tested after the downloads and not before: two presses made while waiting lead to two
    // callbacks, and the second one has to stop here once the first has begun to play.
    if (inPlaySequence) {
        return;
    }
    // The spells go into the encounter before it is handed to StartEncounter, so the battle begins
    // with the ones last used.
    if (heroSpellButtons) {
        heroSpellButtons->LoadLastUsedSpellsAndUpdateEncounter();
    }
    std::shared_ptr<const Product> startProduct;
    // A lane that cannot be played splits three ways: on lockout the press is ignored, with an
    // affordable product the battle is paid for by startProduct, and with one that is too dear the
    // purchase popup opens instead. Cheat mode skips all of this and starts without a product.
    if (!crusade->CanPlay() && !CheatMode()) {
        if (crusade->IsOnLockout()) {
            return;
        }
        startProduct = crusade->GetStartEncounterProduct();
        if (startProduct != nullptr &&
            !userProgression->userProgressionData.store.CanPurchaseProduct(startProduct.get(), 1, false)) {
            OpenPlayPassPurchase(startProduct);
            return;
        }
    }
    PlayWithLineupFix(std::move(startProduct));
}

void CrusadeMenu::OpenPlayPassPurchase(const std::shared_ptr<const Product>& startProduct) {
    const std::shared_ptr<const Product>& pass = gameConfig->standardProducts.crusadePlayPass;
    PurchasePopup* popup = menuSystems->GetPurchasePopup();
    if (pass == nullptr || popup == nullptr) {
        return;
    }
    const CostAmount cost = crusade->GetPlayWithPassesCost();
    // Offers just the shortfall: a cost of 3 with 1 in stock gives 2. The floor of 1 keeps the
    // popup from offering nothing when the stock already covers the cost.
    const int missing = std::max(1, cost.amount - userProgression->userProgressionData.items.GetAmountOf(cost.item));
    static_cast<void>(startProduct);
    // Buying passes does not start the battle; the player has to press play again afterwards. The
    // number the popup hands to the callback is ignored, and the shortfall worked out above is
    // what gets bought.
    popup->Show(pass, PurchaseContext::PreGame,
                Bind(this,
                     [this, pass, missing](int) {
                         userProgression->productProgression->PurchaseProduct(
                             pass, false, PurchaseContext::PreGame, missing, nullptr, "",
                             Bind(this, [this](const std::shared_ptr<RewardResult>&, const MaybeError& error) {
                                 // The popup is looked up again, since it may be gone when the
                                 // answer arrives. Its Back is told whether the purchase went
                                 // through.
                                 if (PurchasePopup* open = menuSystems->GetPurchasePopup(false)) {
                                     open->Back(!error);
                                 }
                             }));
                     }),
                nullptr, "", missing);
}

void CrusadeMenu::PlayWithLineupFix(std::shared_ptr<const Product> startProduct) {
    // Stays set through the optional draft and the start request, and OnStartEncounter clears it
    // whatever the answer. Meanwhile OnFrame disables the play buttons and shows their spinners.
    inPlaySequence = true;
    std::vector<UnitElement> missing;
    const OrderedMap<UnitElement, int> free = crusade->GetNumUnitsWithCurrentRarity(false, nullptr);
    for (const UnitElement element : kSlotElements) {
        const int* left = free.Find(element);
        // An empty slot is worth a draft only if a free creature of the current rarity exists for
        // it. With red empty and 2 free, red is drafted; with purple empty and 0 free, the battle
        // starts without purple.
        if (crusade->GetUnitInLineup(element) == nullptr && left != nullptr && *left > 0) {
            missing.push_back(element);
        }
    }
    // With no gap to fill, or no picker to fill it with, the battle starts with the line-up as it
    // stands.
    UnitDraftMenu* picker = missing.empty() ? nullptr : menuSystems->GetUnitDraftMenu();
    if (picker == nullptr) {
        Play(std::move(startProduct));
        return;
    }
    // Empty slots come back as empty optionals and are dropped, so the picker receives only the
    // creatures actually present.
    std::vector<UnitConfig> lineup;
    for (std::optional<UnitConfig>& unit : crusade->GetUnitConfigs()) {
        if (unit) {
            lineup.push_back(std::move(*unit));
        }
    }
    picker->ShowDraftToLineup(missing, 2,
                              Bind(this,
                                   [this, startProduct](const std::vector<UnitConfig>& drafted) {
                                       // The order matters: the draft is saved to the lane first,
                                       // the encounter then takes its units from the lane, and
                                       // only then does the battle start. The encounter was built
                                       // before the draft, so without the middle step it would go
                                       // out with the gaps still in it.
                                       userProgression->crusadeProgression->UpdateLineup(
                                           crusade->crusadeProgressId, UnitDraftMenu::DraftedIds(drafted));
                                       encounter->playerUnits = crusade->GetNonNullLineupUnits(*encounter);
                                       Play(startProduct);
                                   }),
                              lineup, crusade->sacrificedUnits, crusade, {}, std::nullopt);
}

void CrusadeMenu::Play(std::shared_ptr<const Product> startProduct) {
    // The units' bundles were fetched before the play began, so no download can leave the play button dead here.
    const bool cheat = CheatMode();
    // Index and location are copied now, because encounter may be replaced by a refresh before the
    // answer comes. OnStartEncounter uses the copies to tell whether the answer still fits what is
    // on screen.
    const int encounterIndex = encounter->encounterIndex;
    const std::string locationId = encounter->location != nullptr ? encounter->location->id : std::string();
    userProgression->encounterProgression->StartEncounter(
        encounter,
        Bind(this,
             [this, encounterIndex, locationId](std::optional<StartEncounterResponse> response, MaybeError error) {
                 OnStartEncounter(encounterIndex, locationId, std::move(response), std::move(error));
             }),
        std::move(startProduct), cheat,
        cheat && menuSystems->services.gameEventService != nullptr &&
            !menuSystems->services.gameEventService->IsOnline(),
        false);
}

// Turns the answer to a start request into a loaded battle, or drops it. Nothing is shown to the
// player when it is dropped; the play button simply comes back to life.
void CrusadeMenu::OnStartEncounter(int encounterIndex, std::string locationId,
                                   std::optional<StartEncounterResponse> response, MaybeError error) {
    // Cleared before any of the returns below. If a failed or outdated start left it set, OnFrame
    // would keep the play button disabled and spinning.
    inPlaySequence = false;
    // An inactive node means the player left the screen while the request was under way, so the
    // battle is not forced on them.
    if (error || !response || !GetNode().IsActive() || crusade == nullptr) {
        return;
    }
    const std::string shownLocation = encounter->location != nullptr ? encounter->location->id : std::string();
    // The menu moved on to another encounter while waiting, so this answer belongs to a battle
    // that is no longer shown.
    if (encounterIndex != encounter->encounterIndex || locationId != shownLocation) {
        return;
    }
    menuSystems->states.crusade.lastStartedCrusadeId = crusade->crusadeProgressId;
    // Calls Close and not Back, so the onBack callback does not run on the way into a battle.
    // Closing first also releases the semaphore and any open popup before the level loads.
    Close();
    WorldMap::LoadLevel(std::make_shared<StartEncounterContext>(*response), encounter);
}

// Starting a run

CrusadeMenuRestartStateContent* CrusadeMenu::PickRestartContent() const {
    // Uses the same tests as RefreshInfo, so the content picked belongs to the section on screen,
    // with the defeat panel as the remaining case. The result may be null, and StartCrusadeRoutine
    // then goes to the draft without door, fade or delay.
    const auto pick = [](const OptionalRef<CrusadeMenuRestartStateContent>& content) {
        return content ? content.Get() : nullptr;
    };
    if (crusade->HasNeverStarted() || (crusade->IsPlayerDefeated() && crusade->okDefeatedPressed)) {
        return pick(firstTimeRestartStateContent);
    }
    if (crusade->WaitingForTierUp()) {
        return pick(tierUpRestartStateContent);
    }
    return pick(defeatRestartStateContent);
}

void CrusadeMenu::Button_StartCrusade() {
    if (crusade == nullptr || inRestartSequence) {
        return;
    }
    // The same two-pass scheme as in OnPlayButton: the press returns while the groups download,
    // and the callback runs the handler again with the flag set for that one call.
    if (!downloadsChecked) {
        WhenDownloaded([](CrusadeMenu& menu) {
            menu.downloadsChecked = true;
            menu.Button_StartCrusade();
            menu.downloadsChecked = false;
        });
        return;
    }
    SetInRestartSequence(true);
    // Chosen before the new run is requested, because afterwards the lane may no longer count as
    // never started, defeated or waiting for its tier.
    restartContent = PickRestartContent();
    userProgression->crusadeProgression->StartNewCrusade(
        crusade->crusadeProgressId,
        Bind(this,
             [this](std::optional<StartCrusadeResponseDto>, MaybeError error) {
                 // On failure only the buttons are given back; the panel stays as it was, so the
                 // player can try again.
                 if (error) {
                     SetInRestartSequence(false);
                     return;
                 }
                 // The last run's creatures must not carry over, since the draft that opens the
                 // new run receives this list as its starting line-up.
                 encounter->playerUnits.clear();
                 // Only a flag is raised here; OnFrame starts the routine and takes restartContent
                 // with it. The restart state stays on until the draft has opened.
                 shouldStartCrusadeRoutine = true;
                 RefreshProgressBar();
             }),
        CheatMode());
}

// Plays the way into a new run: it puts the menus around this one out of use, animates the panel,
// lets the player draft a full line-up and restores everything. An early return in the middle
// would leave the top bar closed and the world menu disabled.
engine::Routine CrusadeMenu::StartCrusadeRoutine(CrusadeMenuRestartStateContent* content) {
    if (storeButton) {
        storeButton->SetInteractible(false);
    }
    TopBar* topBar = MenuOf(menuSystems->topBar, false);
    if (topBar != nullptr) {
        topBar->Close();
    }
    WorldMenu* worldMenu = MenuOf(menuSystems->worldMenu, false);
    if (worldMenu != nullptr) {
        worldMenu->Disable();
    }
    if (content != nullptr) {
        if (content->doorAnimator) {
            content->doorAnimator->SetTrigger(openTrigger);
        }
        if (content->fadeCanvasGroup) {
            engine::CanvasGroup& group = *content->fadeCanvasGroup;
            // The fade runs beside the wait below and does not extend it: with a fade of 1 second
            // and a timeTilDraft of 0.5, the draft opens at half alpha.
            Tweens::Value(group, group.Alpha(), 0.0f, content->stuffFadeOutTime,
                          [&group](float alpha) { group.SetAlpha(alpha); });
        }
        co_await engine::Wait::Seconds(content->timeTilDraft);
    }
    co_await engine::Wait::NextFrame();
    if (UnitDraftMenu* picker = menuSystems->GetUnitDraftMenu()) {
        picker->ShowDraftToLineup({UnitElement::RED, UnitElement::YELLOW, UnitElement::GREEN, UnitElement::PURPLE}, 2,
                                  Bind(this,
                                       [this](const std::vector<UnitConfig>& drafted) {
                                           // Saved before the refresh, which then finds a running
                                           // crusade with its line-up and can switch to the active
                                           // section.
                                           userProgression->crusadeProgression->UpdateLineup(
                                               crusade->crusadeProgressId, UnitDraftMenu::DraftedIds(drafted));
                                           RefreshInfo(false, true);
                                       }),
                                  encounter->playerUnits, crusade->sacrificedUnits, crusade, {}, std::nullopt);
        // Lifted as soon as the picker is up, and in the other branch when there is none. If it
        // stayed on, the start buttons and both ways back would remain blocked.
        SetInRestartSequence(false);
        // Holds back the restoring below until the picker has closed, so the top bar does not
        // return over the draft.
        co_await engine::Wait::Until([picker] { return !picker->IsOpen(); });
    } else {
        SetInRestartSequence(false);
    }
    // The fade left the panel at alpha 0. Without this reset it would be invisible the next time
    // its section is shown.
    if (content != nullptr && content->fadeCanvasGroup) {
        content->fadeCanvasGroup->SetAlpha(1);
    }
    if (topBar != nullptr) {
        topBar->Show();
    }
    if (worldMenu != nullptr) {
        worldMenu->Enable();
    }
    if (storeButton) {
        storeButton->SetInteractible(true);
    }
    // Comes last, when the top bar and the world menu are usable again.
    if (WorldFtueTutorialManager* director =
            worldMenu != nullptr ? worldMenu->GetWorldFtueTutorialManager() : nullptr) {
        director->TryShowCrusadeMenuTutorial();
    }
}

// Keeps the flag and the buttons in step, so use it and not the flag alone. OnFrame recomputes the
// play button each frame from the same flag, but the restart buttons and their spinners are set
// only here.
void CrusadeMenu::SetInRestartSequence(bool on) {
    inRestartSequence = on;
    playButton->SetInteractable(!on);
    for (const Ref<OnlineButton>& button : restartButtons) {
        button->SetInteractable(!on);
        button->EnableSpinner(on);
    }
}

void CrusadeMenu::Button_OkDefeat() {
    if (crusade == nullptr) {
        return;
    }
    // Moves the lane from the defeat panel to the first-time section: the refresh that follows
    // reads this flag for both.
    crusade->okDefeatedPressed = true;
    RefreshInfo(false, true);
}

// Each frame

void CrusadeMenu::OnFrame() {
    // Polls the lane, since cooldowns run out with time and not through any event this menu is
    // told of.
    if (crusade == nullptr) {
        return;
    }
    const bool cheat = CheatMode();
    cheatRoot->SetActive(cheat);
    // Cheat mode ignores the cooldown between runs. The start buttons and the countdown exclude
    // each other, so one takes the other's place when the time is up.
    const bool canStart = cheat || crusade->CanStartNewCrusade();
    for (const Ref<Node>& root : restartButtonRoots) {
        root->SetActive(canStart);
    }
    if (nextRunText) {
        nextRunText->GetNode().SetActive(!canStart);
        if (!canStart) {
            StringReplaceParameters parameters;
            parameters.AddParameter("time",
                                    TimeStringUtil::GetPrimaryTimeLeft(crusade->GetStartNewCrusadeCooldown().timeLeft));
            nextRunText->SetText(LocalizationUtil::GetString("crusade/crusade_next_run_in", parameters));
        }
    }
    if (cheat && engine::Input::GetKeyDown(engine::KeyCode::R)) {
        userProgression->crusadeProgression->Cheat_Reset(crusade->crusadeProgressId);
        Refresh();
    }
    if (cheat && engine::Input::GetKeyDown(engine::KeyCode::C)) {
        userProgression->crusadeProgression->Cheat_AddSideQuest(crusade->crusadeProgressId);
        Refresh();
    }
    if (cheat) {
        playButton->ShowNoConnection(false);
        playPassButton->ShowNoConnection(false);
    }
    const bool busy = inRestartSequence || inPlaySequence;
    const bool canPlay = crusade->CanPlay();
    // Cheat mode also enables the button during a lockout, provided the lane could be played
    // without it. A sequence under way disables the button in either case.
    playButton->SetInteractable(!busy && (canPlay || (cheat && crusade->CanPlayIgnoreLockout())));
    playButton->EnableSpinner(inPlaySequence);
    playPassButton->EnableSpinner(inPlaySequence);

    const bool onLockout = crusade->IsOnLockout();
    if (lockoutClock) {
        lockoutClock->SetActive(onLockout);
        if (onLockout && lockoutText) {
            lockoutText->SetText(TimeStringUtil::GetPrimaryTimeLeft(crusade->GetCrusadeLockoutTime().timeLeft));
        }
    }
    const CrusadesProgressionData& crusades = userProgression->userProgressionData.crusades;
    if (energyCount && crusades.startEncounterCooldown) {
        energyCount->SetText(std::to_string(
            std::max(0, crusades.startEncounterCooldown->GetNumActivationsRemaining(TimeManager::ServerTimeUtc()))));
    }
    // A lane on lockout keeps the ordinary button, which is disabled above unless cheating. Only a
    // lane that is neither playable nor locked out turns to the grey button and the offer to play
    // with passes.
    if (canPlay || onLockout) {
        playButton->GetNode().SetActive(true);
        grayPlayButton->SetActive(false);
        playPassGroup->SetActive(false);
    } else {
        const CostAmount cost = crusade->GetPlayWithPassesCost();
        if (cost.item != nullptr) {
            playPassButton->SetCostIcon(ItemIconSprite(cost.item));
            playPassButton->SetCost(cost.amount, 0, "");
            if (playPassInventoryIcon) {
                playPassInventoryIcon->SetSprite(ItemIconSprite(cost.item));
            }
            if (playPassInventoryCount) {
                playPassInventoryCount->SetText(
                    std::to_string(userProgression->userProgressionData.items.GetAmountOf(cost.item)));
            }
        }
        // A shortage of passes does not disable this button; SetCanAfford below reports it
        // instead, and OnPlayButton answers it by opening the purchase popup.
        playPassButton->SetInteractable(!busy);
        playButton->GetNode().SetActive(false);
        grayPlayButton->SetActive(true);
        playPassGroup->SetActive(true);
    }
    // With energy in use, energy and attempts are shown in groups of their own. Otherwise both are
    // hidden, and the attempts stand on the play button through RefreshAttempts.
    const bool requiresEnergy = crusades.RequiresEnergyToPlay();
    attemptsGroup->SetActive(requiresEnergy);
    energyGroup->SetActive(requiresEnergy);
    if (requiresEnergy) {
        attemptsText->SetText(
            std::to_string(std::max(0, crusade->GetNumRemainingAttempts(TimeManager::ServerTimeUtc()))) + "/" +
            std::to_string(crusade->GetMaxNumAttempts()));
    }
    playPassButton->SetCanAfford(crusade->CanAffordToPlayWithPasses());
    // The notice is kept away from a defeated run and from one being restarted, where the next
    // step is a new run and not another attempt.
    const bool outOfAttempts = crusade->GetNumRemainingAttempts(TimeManager::ServerTimeUtc()) <= 0 &&
                               !crusade->IsPlayerDefeated() && !inRestartSequence;
    outOfAttemptsGroup->SetActive(outOfAttempts);
    if (outOfAttempts) {
        outOfAttemptsText->SetText(TimeStringUtil::GetPrimaryTimeLeft(crusade->GetTimeToNewAttempts().timeLeft));
    }
    if (shouldStartCrusadeRoutine) {
        // Cleared before the routine starts, so one answer starts it once. The content is handed
        // over as an argument and then forgotten, which leaves nothing behind for the next
        // restart.
        shouldStartCrusadeRoutine = false;
        StartRoutine(StartCrusadeRoutine(restartContent));
        restartContent = nullptr;
    }
}

// Leaving

void CrusadeMenu::OnBackButton() {
    if (!inRestartSequence) {
        Back();
    }
}

// The press is consumed even when it is then ignored, so nothing beneath this menu reacts to it.
// An open purchase or wheel popup, or any other modal on top, keeps the menu from closing.
void CrusadeMenu::OnModalBackButtonPressed(bool& consume) {
    consume = true;
    if (inRestartSequence || !menuSystems->modalManager.IsModalOnTop(*this)) {
        return;
    }
    const PurchasePopup* purchase = menuSystems->GetPurchasePopup(false);
    const CrusadeWheelPopup* wheel = menuSystems->GetCrusadeWheelPopup(false);
    if ((purchase != nullptr && purchase->IsOpen()) || (wheel != nullptr && wheel->IsOpen())) {
        return;
    }
    Back();
}

void CrusadeMenu::Back() {
    // Taken out and cleared before it is called: the callback may lead to a new Show, which stores
    // its own onBack, and clearing afterwards would wipe that one.
    std::function<void()> back = std::move(onBack);
    onBack = nullptr;
    Close();
    if (back) {
        back();
    }
}

void CrusadeMenu::Close() {
    // A second Close ends here, so the exit sound is not played again and the popups are not
    // backed out of twice.
    if (!GetNode().IsActive()) {
        return;
    }
    GetNode().SetActive(false);
    // Comes before the popups are backed out of, because their callbacks test the same flag. With
    // it already false they do not release the semaphore a second time.
    if (holdsViewSemaphore) {
        holdsViewSemaphore = false;
        menuSystems->viewSemaphore.Release();
    }
    if (soundPlayer != nullptr) {
        soundPlayer->OnExitGameModeMenu();
    }
    if (CrusadeRewardPopup* reward = menuSystems->GetCrusadeRewardPopup(false); reward != nullptr && reward->IsOpen()) {
        reward->Back();
    }
    if (CrusadeWheelPopup* wheel = menuSystems->GetCrusadeWheelPopup(false); wheel != nullptr && wheel->IsOpen()) {
        wheel->Back();
    }
    for (const Ref<UnitSlot>& slot : lineupSlots) {
        slot->Data().unit = nullptr;
    }
    if (TopBar* topBar = MenuOf(menuSystems->topBar, false)) {
        topBar->ResetContext();
    }
}

// Developer tools

void CrusadeMenu::Button_CheatTier(bool up) {
    const int tiers = crusade->crusadeConfig != nullptr ? static_cast<int>(crusade->crusadeConfig->tiers.size()) : 1;
    // Stays within the tiers: with 5 of them, going up from index 4 remains at 4. A lane without
    // configuration counts as one tier, and the inner max keeps the upper bound from falling below
    // 0, which std::clamp does not allow. The new tier starts at its first set and encounter.
    const int tier = std::clamp(crusade->tier + (up ? 1 : -1), 0, std::max(0, tiers - 1));
    userProgression->crusadeProgression->Cheat_SetState(crusade->crusadeProgressId, tier, 0, 0, false);
    Refresh();
}

void CrusadeMenu::Button_CheatSet(bool up) {
    // Moves within the current tier only and begins the set at its first encounter; going past the
    // last set does not lead into the next tier.
    const int set = std::clamp(crusade->set + (up ? 1 : -1), 0, std::max(0, crusade->GetNumSetsOnCurrentTier() - 1));
    userProgression->crusadeProgression->Cheat_SetState(crusade->crusadeProgressId, crusade->tier, set, 0, false);
    Refresh();
}

void CrusadeMenu::Button_CheatEncounter(bool up) {
    // Stops at the ends of the set: with 3 encounters, going up from index 2 stays at 2 and does
    // not begin the next set.
    const int encounterIndex =
        std::clamp(crusade->encounter + (up ? 1 : -1), 0, std::max(0, crusade->GetNumEncountersInCurrentSet() - 1));
    userProgression->crusadeProgression->Cheat_SetState(crusade->crusadeProgressId, crusade->tier, crusade->set,
                                                        encounterIndex, false);
    Refresh();
}

void CrusadeMenu::Button_CheatSacrifice(int numSacrifices) {
    // Zero or a negative number means no limit, so every creature that qualifies is sacrificed.
    int left = numSacrifices > 0 ? numSacrifices : std::numeric_limits<int>::max();
    const std::vector<std::string>& lineup = crusade->GetLineup();
    for (const auto& [unitId, unit] : userProgression->userProgressionData.units.units) {
        if (left <= 0) {
            break;
        }
        // Creatures already sacrificed or standing in the line-up are passed over without
        // counting, so a request for 3 takes 3 others if there are that many.
        if (crusade->IsUnitSacrificed(unitId) || std::ranges::find(lineup, unitId) != lineup.end()) {
            continue;
        }
        crusade->SacrificeUnit(unitId);
        --left;
    }
    Refresh();
}

void CrusadeMenu::Button_CheatRefillAttempts() {
    if (CheatMode()) {
        userProgression->crusadeProgression->Cheat_ResetProgressLaneCooldown(crusade->crusadeProgressId);
    }
}

void CrusadeMenu::Button_CheatZeroAttempts() {
    if (CheatMode()) {
        userProgression->crusadeProgression->Cheat_UseAttempt(TimeManager::ServerTimeUtc(), crusade->crusadeProgressId);
    }
}

void CrusadeMenu::Button_CheatRefillEnergy() {
    if (CheatMode()) {
        userProgression->crusadeProgression->Cheat_ResetEnergy();
    }
}

void CrusadeMenu::Button_CheatZeroEnergy() {
    if (CheatMode()) {
        userProgression->crusadeProgression->Cheat_UseEnergy(TimeManager::ServerTimeUtc());
    }
}

void CrusadeMenu::CheatCompleteEncounter() {
    // Starts and completes the battle in one go without loading a level. Either stage reports its
    // own failure, and the completion callback refreshes the panels even after an error.
    userProgression->encounterProgression->Cheat_StartAndCompleteEncounter(
        encounter,
        Bind(this,
             [this](const std::optional<StartEncounterResponse>&, const MaybeError& error) {
                 if (error) {
                     ShowQaError("Failed to cheat start location\n" + error->ErrorCode());
                 }
             }),
        Bind(this,
             [this](const MaybeError& error, const std::optional<CompleteEncounterResponse>&) {
                 if (error) {
                     ShowQaError("Failed to cheat complete location\n" + error->ErrorCode());
                 }
                 RefreshInfo(true, true);
             }),
        true, true, true);
}

void CrusadeMenu::Button_CreatureBox() {
    if (crusade->crusadeConfig == nullptr || crusade->crusadeConfig->creatureBoxItem == nullptr) {
        return;
    }
    // Adds as many boxes as the draft below hands out, so the claim at its end has boxes to use
    // up.
    userProgression->itemProgression->Cheat_AddItem(crusade->crusadeConfig->creatureBoxItem, 2, true);
    OpenBoxDraft(2, true);
}

void CrusadeMenu::Button_Spin() {
    if (crusade->crusadeConfig == nullptr || crusade->crusadeConfig->spinItem == nullptr) {
        return;
    }
    userProgression->itemProgression->Cheat_AddItem(crusade->crusadeConfig->spinItem, 1, true);
    if (CrusadeWheelPopup* wheel = menuSystems->GetCrusadeWheelPopup()) {
        // Opens the wheel directly, without the wait and the semaphore of WheelRoutine, so its
        // callback has nothing to release.
        wheel->Show(Bind(this, [this] { RefreshInfo(true, true); }), crusade);
    }
}

void CrusadeMenu::Button_Sacrifice() {
    std::vector<std::string> imprisoned;
    // Only filled slots yield an id, while the draft below asks for both elements regardless. The
    // ids are kept so that the picker can be told which creatures were just taken.
    for (const UnitElement element : {UnitElement::YELLOW, UnitElement::PURPLE}) {
        if (const UnitTypeConfig* unit = crusade->GetUnitInLineup(element)) {
            imprisoned.push_back(unit->id);
            crusade->SacrificeUnit(unit->id);
        }
    }
    UnitDraftMenu* picker = menuSystems->GetUnitDraftMenu();
    if (picker == nullptr) {
        return;
    }
    // Read after the sacrifices, so the picker receives the line-up as they left it.
    std::vector<UnitConfig> lineup;
    for (std::optional<UnitConfig>& unit : crusade->GetUnitConfigs()) {
        if (unit) {
            lineup.push_back(std::move(*unit));
        }
    }
    picker->ShowDraftToLineup({UnitElement::YELLOW, UnitElement::PURPLE}, 2,
                              Bind(this,
                                   [this](const std::vector<UnitConfig>& drafted) {
                                       userProgression->crusadeProgression->UpdateLineup(
                                           crusade->crusadeProgressId, UnitDraftMenu::DraftedIds(drafted));
                                       Refresh();
                                   }),
                              lineup, crusade->sacrificedUnits, crusade, imprisoned, std::nullopt);
}

// Moves one open popup forward per call and returns true while there was one to deal with. The
// loot menu is only waited for, not advanced, so the caller has to keep calling until this returns
// false.
bool CrusadeMenu::DebugNavigation_Stabilize() {
    UnitDraftMenu* picker = menuSystems->GetUnitDraftMenu(false);
    if (picker != nullptr && picker->IsOpen()) {
        picker->DebugNavigate_Proceed();
        return true;
    }
    CrusadeWheelPopup* wheel = menuSystems->GetCrusadeWheelPopup(false);
    if (wheel != nullptr && wheel->IsOpen()) {
        wheel->DebugNavigate_Proceed();
        return true;
    }
    CrusadeRewardPopup* reward = menuSystems->GetCrusadeRewardPopup(false);
    if (reward != nullptr && reward->IsOpen()) {
        // A set's reward is claimed before the next battle, which the back end refuses while the reward waits.
        reward->DebugNavigate_Proceed();
        return true;
    }
    const LootOpeningMenu* loot = menuSystems->GetLootOpeningMenu(false);
    return loot != nullptr && loot->IsOpen();
}

// Takes one step towards the next battle. True means that a popup or a restart came first and the
// caller should call again; false means that only playing was left, and that play was pressed
// unless a start was already under way.
bool CrusadeMenu::DebugNavigation_Next() {
    if (DebugNavigation_Stabilize()) {
        return true;
    }
    if (!firstTimeOrTierUpSection->IsActive()) {
        if (!inPlaySequence) {
            OnPlayButton();
        }
        return false;
    }
    // While a restart is under way the call presses nothing and still returns true, so the caller
    // waits for the draft to open.
    if (!inRestartSequence) {
        Button_StartCrusade();
    }
    return true;
}

}  // namespace grix
