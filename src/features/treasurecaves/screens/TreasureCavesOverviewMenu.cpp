/*
 * Builds the list of treasure caves and keeps each cave's row up to date while the list is open.
 * Showing the menu either goes straight to the last started cave or rebuilds the rows from the
 * config, pairing each cave with its progress record and handing the row callbacks that lead back
 * into the menu. A row draws its fixed parts once in its setup, then rereads attempts, cooldown
 * and reset time from the shared record at intervals. The menu and its rows share one focus
 * target: the rebuild or a row's unlock callback sets it, and the frame update scrolls to it after
 * a short delay and clears it. Init must run before any show, since it stores the pointers that
 * the rest uses unchecked.
 */
#include "features/treasurecaves/screens/TreasureCavesOverviewMenu.h"

#include <algorithm>

#include "base/Archive.h"
#include "base/Bind.h"
#include "base/Strings.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/items/ItemType.h"
#include "content/modes/TreasureCavesConfig.h"
#include "content/schedules/SchedulerConfig.h"
#include "content/world/LockConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/gamemodes/screens/GameModeMenu.h"
#include "features/store/screens/GameModeStorePopup.h"
#include "features/treasurecaves/logic/TreasureCavesProgression.h"
#include "features/treasurecaves/screens/TreasureCavesMenu.h"
#include "features/treasurecaves/screens/TreasureCavesSimulatePopup.h"
#include "features/treasurecaves/screens/TreasureCavesWidgets.h"
#include "progress/UserProgressionData.h"
#include "progress/caves/TreasureCaveProgressionData.h"
#include "progress/caves/TreasureCavesProgressionData.h"
#include "progress/caves/TreasureCavesSimulationData.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/items/LootProgressionData.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuStates.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/locks/CollectionLockedElement.h"
#include "ui/widgets/progress/SegmentedProgressBar.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/utils/TimeStringUtil.h"
#include "ui/widgets/utils/UIUtilsItemGrids.h"
#include "ui/widgets/utils/UIUtilsLayout.h"

namespace grix {
namespace {

/// The wait before the list scrolls to its focused cave, once the layout has placed it.
constexpr float kFocusDelaySeconds = 0.5f;

}  // namespace

// The lockable auto-harvest button

void TreasureCavesLockableSimulateButton::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, lockText, simulateButtonBlueprint, simulationLockedContent, simulationUnlockedContent);
}

// Hides, locks or unlocks the button by comparing the cave's current set, counted across all
// tiers, with the set from which simulation is available.
void TreasureCavesLockableSimulateButton::Setup(const TreasureCaveConfig& cave, int globalSetIndex) {
    // A cave without a starting set offers no simulation at all, so everything under this node is
    // switched off and the fields below are left as they are.
    if (!cave.simulationAvailableFromSet) {
        for (Node* child : GetNode().Children()) {
            child->SetActive(false);
        }
        return;
    }
    const int from = *cave.simulationAvailableFromSet;
    // The starting set itself already counts as unlocked. With a start at 12, set 9 is locked with
    // 3 levels left to show, and set 12 is open.
    const bool locked = globalSetIndex < from;
    simulateButtonBlueprint->SetInteractable(!locked);
    simulationLockedContent->SetActive(locked);
    simulationUnlockedContent->SetActive(!locked);
    if (locked) {
        StringReplaceParameters parameters;
        parameters.AddParameter("levels", from - globalSetIndex);
        // The icon parameter is filled with nothing, and the trim then drops any blank that this
        // leaves at either end of the text.
        parameters.AddParameter("lock_icon", "");
        lockText->SetText(Trim(
            LocalizationUtil::GetString("term:treasure_caves/treasure_caves_levels_left_until_simulate", parameters)));
    }
}

// One cave

void TreasureCavesOverviewElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, lockedName, unlockedName, collectionLockedElement, enterButtonBlueprint, progressBar,
                progressText, discoverableCreaturesContainer, enterAutoButtonPlayPassIcon, enterButtonPlayPassIcon,
                lockableSimulateButton, attemptsText, remainingRewardLabel, simulateRewardLabel, timerText,
                autoHarvestGroup, timerGroup, lutImages);
    GRIX_METHODS(archive, OnEnterButton, OnSimulateButton);
}

// Turns the record's tier and set into one index over the whole cave by looking the set up in the
// config. A cave without a record counts as tier 0, set 0, and a position that the config doesn't
// hold gives 0, so callers always get a usable number.
int TreasureCavesOverviewElement::GlobalSetIndex() const {
    const int tier = treasureCaveProgressionData != nullptr ? treasureCaveProgressionData->tierIndex : 0;
    const int set = treasureCaveProgressionData != nullptr ? treasureCaveProgressionData->setIndex : 0;
    const TreasureCavesSetConfig* current = config->GetSet(tier, set);
    return current != nullptr ? current->globalSetIndex : 0;
}

// Binds the row to one cave and draws it. The record may be null for a cave without progress:
// positions then start at tier 0, set 0, and the attempts and harvest texts keep what they held.
void TreasureCavesOverviewElement::Setup(
    const TreasureCaveConfig& cave, std::shared_ptr<TreasureCaveProgressionData> record, std::function<void()> enter,
    std::function<void()> simulate, UserProgression& userProgression, const GameConfig& gameConfig,
    const MenuSetup& menuSetup, std::function<void(TreasureCavesOverviewElement&)> unlock, const std::string& group) {
    // Only the address is kept, so the cave's config must outlive the row. Config and record must
    // both be set before GlobalSetIndex and UpdateState run below, as those read the members
    // rather than the arguments.
    config = &cave;
    treasureCaveProgressionData = std::move(record);
    onEnter = std::move(enter);
    onSimulate = std::move(simulate);
    onUnlock = std::move(unlock);
    assetBundleGroup = group;
    // Kept for the later cooldown updates, which decide by it whether the auto-harvest button may
    // show its pass icon.
    canSimulate = cave.CanSimulate();

    if (cave.availabilityLock && collectionLockedElement) {
        // A lock without simple collection requirements has no rarity to read, so its tutorial
        // step is looked up as for Common.
        const Rarity lockRarity = cave.availabilityLock->simpleCollectionRequirements
                                      ? cave.availabilityLock->simpleCollectionRequirements->rarity
                                      : Rarity::Common;
        collectionLockedElement->Setup(*cave.availabilityLock,
                                       FtueProgressionData::GetTreasureCavesRarityLockStep(lockRarity), userProgression,
                                       gameConfig, menuSetup, Bind(this, [this] { CallIfSet(onUnlock, *this); }));
    }
    const std::string name = MenuSetup::GetTreasureCavesRarityString(cave.rarity);
    lockedName->SetText(name);
    unlockedName->SetText(name);
    for (const Ref<engine::UiImage>& image : lutImages) {
        image->SetMaterial(menuSetup.GetRarityMaterial(cave.rarity, false));
    }

    // The harvests along the bar, and the creatures of the sets still to come over their segments.
    const int global = GlobalSetIndex();
    progressBar->Init(cave.numSets);
    // The index starts at 0 and so equals the number of sets already passed. At index 4 the bar
    // stands at 4 with the next mark at 5, while the harvest text reads 5, the set being played.
    progressBar->SetProgress(static_cast<float>(global), cave.numSets, true);
    progressBar->SetNextProgress(static_cast<float>(global + 1), cave.numSets);
    // These two lists run in parallel: the stone at a position belongs to the segment at the same
    // position, so both must be appended to together.
    std::vector<const ItemConfig*> stones;
    std::vector<int> segments;
    const int tierNow = treasureCaveProgressionData != nullptr ? treasureCaveProgressionData->tierIndex : 0;
    const int setNow = treasureCaveProgressionData != nullptr ? treasureCaveProgressionData->setIndex : 0;
    for (int tier = tierNow; tier < std::ssize(cave.tiers); ++tier) {
        const int sets = static_cast<int>(cave.tiers[static_cast<size_t>(tier)].sets.size());
        // The current tier starts one past the current set, and later tiers start at their first.
        // From tier 1, set 3 with 5 sets a tier, the walk begins at tier 1, set 4 and goes on with
        // tier 2, set 0. On a tier's last set the inner loop simply doesn't run for that tier.
        for (int set = tier == tierNow ? setNow + 1 : 0; set < sets; ++set) {
            for (const ItemConfig* item : userProgression.userProgressionData.loot.GetDiscoverableItemsOnSet(
                     GameMode::DwarvenDwellings, cave.treasureCaveProgressId, tier, set, true, true)) {
                if (item != nullptr && item->itemType == ItemType::CreatureStone) {
                    stones.push_back(item);
                    // The segment number counts tiers of equal length: with 5 sets in each, tier
                    // 2, set 3 lands on segment 13.
                    segments.push_back(tier * sets + set);
                    // One stone per set is enough, since each segment gets a single creature;
                    // further stones of the same set are passed over.
                    break;
                }
            }
        }
    }
    UIUtils::SetupDiscoverableCreaturesOnProgressBar(*discoverableCreaturesContainer, *progressBar->dividerRoot, stones,
                                                     segments, menuSetup, assetBundleGroup);

    lockableSimulateButton->Setup(cave, global);
    autoHarvestGroup->SetActive(canSimulate);

    const ItemConfig* scoreItem = cave.scoreItems.empty() ? nullptr : cave.scoreItems.front();
    const std::string icon = TreasureCavesTexts::IconTag(scoreItem);
    const TreasureCavesSetConfig* current = cave.GetSet(tierNow, setNow);
    StringReplaceParameters remaining;
    // The reward shown is the current set's score target, or 0 when the config has no such set.
    remaining.AddParameter("num", current != nullptr ? current->scoreTarget : 0);
    remaining.AddParameter("currency", icon);
    remainingRewardLabel->SetText(
        LocalizationUtil::GetString("term:treasure_caves/treasure_caves_overview_max_reward", remaining));
    // The forecast stays 0 without a record, without a prediction or with empty loot; otherwise
    // the first loot entry supplies the amount.
    int expected = 0;
    if (treasureCaveProgressionData != nullptr) {
        if (const std::optional<TreasureCavesSimulationData> prediction =
                treasureCaveProgressionData->GetSimulationData()) {
            const std::vector<ItemAmountConfig> loot = prediction->GetLoot();
            expected = loot.empty() ? 0 : loot.front().amount;
        }
    }
    StringReplaceParameters simulated;
    simulated.AddParameter("num", expected);
    simulated.AddParameter("currency", icon);
    simulateRewardLabel->SetText(
        LocalizationUtil::GetString("term:treasure_caves/treasure_caves_overview_auto_harvest_reward", simulated));
    UpdateState();
}

// Writes attempts as left over maximum, such as 3/5, and the harvest as the current set over all
// sets. The attempts left are floored at 0, so a negative count never reaches the player.
void TreasureCavesOverviewElement::UpdateAttempts() {
    if (treasureCaveProgressionData == nullptr) {
        return;
    }
    StringReplaceParameters attempts;
    attempts.AddParameter("num_attempts", std::to_string(std::max(treasureCaveProgressionData->GetAttemptsLeft(), 0)) +
                                              "/" + std::to_string(treasureCaveProgressionData->GetMaxAttempts()));
    attemptsText->SetText(LocalizationUtil::GetString("term:ui/attempts_left", attempts));
    StringReplaceParameters harvest;
    harvest.AddParameter("harvest", std::to_string(GlobalSetIndex() + 1) + "/" + std::to_string(config->numSets));
    progressText->SetText(LocalizationUtil::GetString("term:treasure_caves/harvest_set_number", harvest));
}

// Shows the pass icons when no attempts remain or the cave is cooling down; either alone is
// enough. The auto-harvest icon also needs a cave that can simulate, as its button is otherwise
// hidden. Both icons are optional in the layout.
void TreasureCavesOverviewElement::UpdateCooldown() {
    if (treasureCaveProgressionData == nullptr) {
        return;
    }
    const bool needsPass = treasureCaveProgressionData->GetAttemptsLeft() <= 0 ||
                           treasureCaveProgressionData->IsOnCooldown(TimeManager::ServerTimeUtc());
    if (enterButtonPlayPassIcon) {
        enterButtonPlayPassIcon->SetActive(needsPass);
    }
    if (enterAutoButtonPlayPassIcon) {
        enterAutoButtonPlayPassIcon->SetActive(needsPass && canSimulate);
    }
}

// Keeps the enter button pressable whatever the attempts or cooldown say; those change the pass
// icon, not the button. Needs no record, so it also fills the timer of a cave without progress.
void TreasureCavesOverviewElement::UpdateAvailability() {
    enterButtonBlueprint->SetInteractable(true);
    attemptsText->GetNode().SetActive(true);
    timerGroup->SetActive(true);
    // This local is the config's slot schedule and hides the member of the same name, which paces
    // OnFrame. A cave without a schedule shows a time left of zero.
    const SchedulerConfig* scheduler = config->startEncounterCooldownResetScheduler.get();
    const TimeSpan left =
        scheduler != nullptr ? scheduler->GetTimeLeftInSlot(TimeManager::ServerTimeUtc()) : TimeSpan::Zero();
    timerText->SetText(LocalizationUtil::GetString("term:pre_game/pre_game_attempts_reset_in") + " " +
                       TimeStringUtil::GetPrimaryTimeLeft(left));
}

void TreasureCavesOverviewElement::UpdateState() {
    UpdateAttempts();
    UpdateCooldown();
    UpdateAvailability();
}

// Refreshes the texts that change with time, at the scheduler's pace instead of on each frame.
// Locked rows and rows without a record are skipped, so those keep what Setup drew.
void TreasureCavesOverviewElement::OnFrame() {
    if (!scheduler.IsScheduled(engine::Time::Delta())) {
        return;
    }
    const bool locked = collectionLockedElement && collectionLockedElement->IsLocked();
    if (!locked && treasureCaveProgressionData != nullptr) {
        UpdateState();
    }
}

// Both results are written first, so a caller gets false for each when the row has no lock widget,
// no config yet or a cave without a lock. Such a cave therefore counts as open.
void TreasureCavesOverviewElement::GetLockState(bool& locked, bool& unlockable) const {
    locked = false;
    unlockable = false;
    if (collectionLockedElement && config != nullptr && config->availabilityLock) {
        collectionLockedElement->GetCollectionLockState(locked, unlockable);
    }
}

bool TreasureCavesOverviewElement::IsLockStepCompleted() const {
    return collectionLockedElement && collectionLockedElement->IsUnlockableLockUnlocked();
}

void TreasureCavesOverviewElement::OnEnterButton() {
    CallIfSet(onEnter);
}

void TreasureCavesOverviewElement::OnSimulateButton() {
    CallIfSet(onSimulate);
}

// The overview

void TreasureCavesOverviewMenu::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, cavesRoot, elementBlueprint, scroller, discoverableUnitsContainer, discoverableUnitsGroup,
                cheatResetCooldownsButton, storeButton);
    GRIX_METHODS(archive, OnCheatResetCooldownsButton);
}

// Stores the addresses of what it is given, so all of it must outlive the menu. The frame
// component is taken from this same node; without one, IsOpen stays false and OnFrame does
// nothing.
void TreasureCavesOverviewMenu::Init(UserProgression& progression, const GameConfig& config, const MenuSetup& setup,
                                     MenuSystems& menus, SoundPlayer* soundPlayer, Settings* gameSettings) {
    userProgression = &progression;
    gameConfig = &config;
    menuSetup = &setup;
    menuSystems = &menus;
    settings = gameSettings;
    gameModeMenu = GetNode().GetComponent<GameModeMenu>();
    if (gameModeMenu) {
        gameModeMenu->Init(menus, soundPlayer, {});
    }
}

// Opens the frame, then either jumps to a cave or rebuilds the list. The rarity picks the row to
// scroll to; if no cave has it, the choice made inside the loop stands.
void TreasureCavesOverviewMenu::Show(std::function<void()> back, Rarity rarityToFocusOn) {
    onBack = std::move(back);
    if (gameModeMenu) {
        gameModeMenu->Show(Bind(this, [this] {
            // The callback is moved out and the member cleared before the call, so that it runs
            // once, and a new callback stored by a Show during the call isn't wiped afterwards.
            std::function<void()> back = std::move(onBack);
            onBack = {};
            CallIfSet(back);
        }));
    }
    if (TopBar* topBar = MenuOf(menuSystems->topBar, false)) {
        topBar->SetContext(TopBarContext::TreasureCaves, Rarity::Poor);
    }
    // While a last started cave is set, every Show ends here, including the one run on the way
    // back from a cave. It must come after onBack is stored, because ShowTreasureCave copies that
    // into the cave's way back.
    if (const std::optional<std::string> last = menuSystems->states.treasureCaves.lastStartedTreasureCaveId) {
        ShowTreasureCave(*last);
        return;
    }

    RenderUtil::DestroyChildren(cavesRoot.Get());
    collectionLockTutorialUtility.Reset();
    // The old target may be a node among the rows just destroyed, so it is dropped before new rows
    // are made.
    elementToFocusOn = nullptr;
    bool showStore = false;
    Rarity bestRarity = Rarity::Poor;
    const std::string group = gameModeMenu ? gameModeMenu->menuAssetBundleGroup : std::string();
    const std::vector<const TreasureCaveConfig*>& caves = gameConfig->treasureCaves->GetTreasureCaves(false);
    for (size_t index = 0; index < caves.size(); ++index) {
        const TreasureCaveConfig* cave = caves[index];
        auto* element =
            RenderUtil::InstantiateBlueprint<TreasureCavesOverviewElement>(elementBlueprint.Get(), cavesRoot.Get());
        if (cave == nullptr || element == nullptr) {
            continue;
        }
        element->GetNode().SetActive(true);
        const std::string caveId = cave->treasureCaveProgressId;
        std::shared_ptr<TreasureCaveProgressionData> record =
            userProgression->userProgressionData.treasureCaves.GetTreasureCave(caveId);
        // The id and the record are captured by value, since the buttons are pressed long after
        // this loop's locals are gone. The record handle also keeps the data alive for the
        // simulate popup.
        element->Setup(*cave, record, Bind(this, [this, caveId] { ShowTreasureCave(caveId); }),
                       Bind(this, [this, record] { ShowSimulatePopup(record); }), *userProgression, *gameConfig,
                       *menuSetup,
                       Bind(this,
                            [this](TreasureCavesOverviewElement& unlocked) {
                                // Unlocking a row makes it the target again and restarts the wait,
                                // so the list scrolls to it even after the opening scroll has
                                // cleared the earlier target.
                                elementToFocusOn = &unlocked.GetNode();
                                focusDelay = kFocusDelaySeconds;
                            }),
                       group);
        bool locked = false;
        bool unlockable = false;
        element->GetLockState(locked, unlockable);
        // The check can be asked for after the rows have been rebuilt. The token is tested first,
        // so the raw pointer is not followed once its row is gone.
        const LifeToken life = element->Life();
        collectionLockTutorialUtility.Update(locked, unlockable, &element->GetNode().GetRect(), [life, element] {
            return life.IsAlive() && element->IsLockStepCompleted();
        });
        // The first open cave above Poor takes the focus and brings up the store button; the null
        // test then shuts out later ones. With Common and Rare both open and Common listed first,
        // the list opens on Common.
        if (!locked && cave->rarity > bestRarity && elementToFocusOn == nullptr) {
            elementToFocusOn = &element->GetNode();
            showStore = true;
            bestRarity = cave->rarity;
        }
        // With nothing chosen by the last entry, for instance when all caves are locked, the end
        // of the list becomes the target.
        if (index + 1 == caves.size() && elementToFocusOn == nullptr) {
            elementToFocusOn = &element->GetNode();
        }
        // The requested rarity is tested last so that it overrides the choices above, even for a
        // locked cave.
        if (cave->rarity == rarityToFocusOn) {
            elementToFocusOn = &element->GetNode();
        }
    }
    if (storeButton) {
        storeButton->GetNode().SetActive(showStore);
        if (showStore) {
            storeButton->Show(GameMode::DwarvenDwellings, *gameConfig, userProgression->userProgressionData, *menuSetup,
                              *menuSystems, group, Rarity::Poor);
        }
    }
    // The number of gems added decides whether the group shows, so an empty heading isn't left on
    // screen.
    const int added = UIUtils::AddDiscoverableCreatureGems(
        *gameConfig, GameMode::DwarvenDwellings, *discoverableUnitsContainer, userProgression->userProgressionData.loot,
        *menuSetup, group, "", -1, nullptr, false);
    discoverableUnitsGroup->SetActive(added > 0);
    focusDelay = kFocusDelaySeconds;
}

// Does nothing without a popup or a record, so the simulate callback of a cave without progress is
// harmless. The callback passed along sets the top bar to the treasure caves context again.
void TreasureCavesOverviewMenu::ShowSimulatePopup(const std::shared_ptr<TreasureCaveProgressionData>& cave) {
    TreasureCavesSimulatePopup* popup = menuSystems->GetTreasureCavesSimulatePopup();
    if (popup == nullptr || cave == nullptr) {
        return;
    }
    popup->Show(Bind(this,
                     [this] {
                         if (TopBar* topBar = MenuOf(menuSystems->topBar, false)) {
                             topBar->SetContext(TopBarContext::TreasureCaves, Rarity::Poor);
                         }
                     }),
                cave);
}

// Closes the overview's frame and opens the cave's screen in its place.
void TreasureCavesOverviewMenu::ShowTreasureCave(const std::string& caveId) {
    if (gameModeMenu) {
        gameModeMenu->Close();
    }
    TreasureCavesMenu* cave = menuSystems->GetTreasureCavesMenu();
    if (cave == nullptr) {
        return;
    }
    // A copy is handed on, so leaving the cave reopens the overview with the same way out: the
    // cave returns here, and a second back goes to whoever opened the overview.
    std::function<void()> back = onBack;
    cave->Show(caveId, Bind(this, [this, back] { Show(back, Rarity::Poor); }));
}

// Goes through the frame, which was given the callback that empties onBack, rather than running
// onBack here.
void TreasureCavesOverviewMenu::Back() {
    if (gameModeMenu) {
        gameModeMenu->Back();
    }
}

void TreasureCavesOverviewMenu::Close() {
    if (gameModeMenu) {
        gameModeMenu->Close();
    }
}

bool TreasureCavesOverviewMenu::IsOpen() const {
    return gameModeMenu && gameModeMenu->IsShowing();
}

// Opens the first cave of the given rarity without looking at its lock; when none matches, the
// screen stays as it is.
void TreasureCavesOverviewMenu::DebugNavigate_ToRarity(Rarity rarity) {
    for (const TreasureCaveConfig* cave : gameConfig->treasureCaves->GetTreasureCaves(false)) {
        if (cave != nullptr && cave->rarity == rarity) {
            ShowTreasureCave(cave->treasureCaveProgressId);
            return;
        }
    }
}

void TreasureCavesOverviewMenu::OnCheatResetCooldownsButton() {
    userProgression->treasureCavesProgression->Cheat_ResetEnergy();
}

// Clearing the target after the scroll makes this a single jump, so the player can then move the
// list freely. Without a scroller the target is kept.
void TreasureCavesOverviewMenu::ScrollToFocus() {
    if (elementToFocusOn == nullptr || !scroller) {
        return;
    }
    scroller->SetVerticalPosition(
        UIUtils::GetNormalizedVerticalScrollValue2(scroller.Get(), elementToFocusOn, UIUtils::FocusOn::Middle, 0));
    elementToFocusOn = nullptr;
}

void TreasureCavesOverviewMenu::OnFrame() {
    if (!IsOpen()) {
        return;
    }
    // Read on each frame while open, so switching cheat mode shows or hides the button at once;
    // without settings it stays hidden.
    const bool cheats = settings != nullptr && settings->IsCheatMode();
    if (cheatResetCooldownsButton) {
        cheatResetCooldownsButton->SetActive(cheats);
    }
    if (elementToFocusOn != nullptr) {
        // The wait runs down only while the menu is open. From 0.5 seconds, at 60 frames a second,
        // the scroll comes after about 30 frames.
        focusDelay -= engine::Time::Delta();
        if (focusDelay <= 0) {
            ScrollToFocus();
        }
    }
}

}  // namespace grix
