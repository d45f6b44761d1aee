/*
 * Drives the regular caves' screen, where the cave's progress data holds the truth and the panels
 * are redrawn from it. Show opens the frame, reuses or rebuilds the panels, and calls Refresh
 * before it starts the reward routine, which fills the bar of a completed set and offers its
 * harvest. Claiming the harvest moves the cave on and leads back to Refresh. Tiers are indexed by
 * number, and the set panels of a tier are made only when it becomes current. Closing goes through
 * the game mode frame, whose close action tidies up in OnClosed.
 */
#include "features/treasurecaves/screens/TreasureCavesMenu.h"

#include <algorithm>

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/modes/TreasureCavesConfig.h"
#include "content/store/ProductDisplayLocationConfig.h"
#include "core/engine/KeyboardInputUtil.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/layout/Layout.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/gamemodes/screens/GameModeMenu.h"
#include "features/inbox/logic/InboxProgression.h"
#include "features/store/screens/GameModeStorePopup.h"
#include "features/treasurecaves/logic/TreasureCavesProgression.h"
#include "features/treasurecaves/screens/TreasureCavesOverviewMenu.h"
#include "features/treasurecaves/screens/TreasureCavesPanels.h"
#include "features/treasurecaves/screens/TreasureCavesTierUpPopup.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/caves/TreasureCaveProgressionData.h"
#include "progress/caves/TreasureCavesProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progression/Loader.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuStates.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalComponent.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/progress/ProgressBar2.h"
#include "ui/widgets/progress/SingleLevelProgressElement.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/utils/UIUtilsItemGrids.h"
#include "ui/widgets/utils/UIUtilsLayout.h"

namespace grix {

void TreasureCavesMenu::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, increaseGemsButton, decreaseGemsButton, headerText, tierRoot, treasureCavesTierBlueprint,
                treasureCavesSetBlueprint, scroller, discoverableUnitsContainer, discoverableUnitsGroup,
                cheatResetCooldownButton, storeButton);
    GRIX_METHODS(archive, OnBackButton, OnPlayButton, OnCheatResetCooldownsButton, OnIncreaseGemsButton,
                 OnDecreaseGemsButton);
}

// The frame component sits on the same node and decides whether the screen counts as open. The
// references are kept as plain pointers, so what they point to has to outlive the screen. Of the
// pointers passed in, settings is checked for null before the cheat tests read it.
void TreasureCavesMenu::Init(UserProgression& progression, MenuSystems& menus, const Universe& catalogue,
                             SoundPlayer* soundPlayer, Settings* gameSettings, const MenuSetup& setup,
                             const GameConfig& config) {
    userProgression = &progression;
    userProgressionData = &progression.userProgressionData;
    menuSystems = &menus;
    universe = &catalogue;
    settings = gameSettings;
    menuSetup = &setup;
    gameConfig = &config;
    gameModeMenu = GetNode().GetComponent<GameModeMenu>();
    if (gameModeMenu) {
        // Every way out (back, a fight started, the world menu's next screen) closes through the frame.
        gameModeMenu->Init(menus, soundPlayer, Bind(this, [this] { OnClosed(); }));
    }
    LocalizationUtil::onLanguageChangedDebug.Subscribe(this, [this] { OnDebugLanguageChanged(); });
}

void TreasureCavesMenu::OnDestroy() {
    // Pairs with the subscription in Init; without it the event would keep calling a screen that
    // is gone.
    LocalizationUtil::onLanguageChangedDebug.Unsubscribe(this);
}

void TreasureCavesMenu::OnDebugLanguageChanged() {
    if (!IsOpen()) {
        return;
    }
    // The cave id and the way back are copied before closing, so that the reopened screen gets the
    // same ones whatever closing does to the members.
    const std::string caveId = treasureCavesProgressId;
    std::function<void()> back = onBack;
    Close();
    // Every panel's texts are in the old language.
    ForgetPanels();
    Show(caveId, std::move(back));
}

// Looks the cave up by its id on each call, so callers get the present data after a wait or a
// claim. Null before Init, and callers have to expect null for an id without a cave as well.
std::shared_ptr<TreasureCaveProgressionData> TreasureCavesMenu::Cave() const {
    return userProgressionData != nullptr ? userProgressionData->treasureCaves.GetTreasureCave(treasureCavesProgressId)
                                          : nullptr;
}

// On a screen that is already open, a call replaces only the way back and the cave id and clears
// the last started cave. Otherwise the order counts: the frame opens first, then the bar model and
// the panels are made, then Refresh draws them, and only then does the routine start.
void TreasureCavesMenu::Show(const std::string& caveId, std::function<void()> back) {
    onBack = std::move(back);
    menuSystems->states.treasureCaves.lastStartedTreasureCaveId.reset();
    treasureCavesProgressId = caveId;
    if (IsOpen()) {
        return;
    }
    if (gameModeMenu) {
        gameModeMenu->Show(Bind(this, [this] {
            // The action is moved out before it runs, so it can run only once, and a call to Show
            // from inside it can store a new one.
            std::function<void()> back = std::move(onBack);
            onBack = {};
            if (back) {
                back();
            }
        }));
    }
    const int added = UIUtils::AddDiscoverableCreatures(
        *gameConfig, GameMode::DwarvenDwellings, caveId, *discoverableUnitsContainer, userProgressionData->loot,
        *menuSetup, false, gameModeMenu ? gameModeMenu->menuAssetBundleGroup : std::string(), -1, nullptr, false);
    // The whole group is hidden when there are no creatures to list, so no empty heading stays
    // behind.
    discoverableUnitsGroup->SetActive(added > 0);

    const std::shared_ptr<TreasureCaveProgressionData> cave = Cave();
    if (cave == nullptr || cave->treasureCaveConfig == nullptr) {
        return;
    }
    if (TopBar* topBar = MenuOf(menuSystems->topBar, false)) {
        topBar->SetContext(TopBarContext::TreasureCaves, cave->treasureCaveConfig->rarity);
    }
    headerText->SetText(MenuSetup::GetTreasureCavesRarityString(cave->treasureCaveConfig->rarity));
    InitTier(*cave);
    // The panels of the last show stand while they show this cave of this content: a refresh moves them on to where
    // the cave is now.
    if (panelsCaveId != caveId || panelsConfig != cave->treasureCaveConfig || tiers.empty()) {
        InitTiers(*cave);
    }
    if (storeButton) {
        storeButton->Show(GameMode::DwarvenDwellings, *gameConfig, *userProgressionData, *menuSetup, *menuSystems,
                          gameModeMenu ? gameModeMenu->menuAssetBundleGroup : std::string(),
                          cave->treasureCaveConfig->rarity);
    }
    Refresh();
    // Started once the panels stand: a screen that shows at once goes on into the routine before the next line.
    StartRoutine(ShowRewardSequence2());
    UIUtils::NestedCanvasBugWorkaround(GetNode());
}

// Rebuilds the bar model from the score targets of the cave's tier, one level per set. It is
// skipped while the tier index stays the same; a caller that needs it rebuilt regardless sets
// currentTier to -1 first, as the reward routine does. A tier without a config gives a model with
// no levels, and HasLevel then refuses every index.
void TreasureCavesMenu::InitTier(const TreasureCaveProgressionData& cave) {
    if (cave.tierIndex == currentTier) {
        return;
    }
    currentTier = cave.tierIndex;
    std::vector<int> targets;
    if (const TreasureCavesTierConfig* tier = cave.GetTierConfig(cave.tierIndex)) {
        for (const TreasureCavesSetConfig& set : tier->sets) {
            targets.push_back(set.scoreTarget);
        }
    }
    progressionModel = MultiLevelProgressionModel(targets);
    progressionLevels = static_cast<int>(targets.size());
}

// A set of the regular caves is either won or not: there is no partial amount to report. The bar
// therefore starts at 0, and the only thing left to count is the whole level of a completed set.
LevelProgression TreasureCavesMenu::GetLevelProgression(const TreasureCaveProgressionData& cave) {
    LevelProgression progression;
    progression.progress = CurrentProgression{.progressOnLevel = 0, .level = cave.setIndex};
    progression.unclaimedProgress = 0;
    progression.hasUnclaimedLevelUpReward = cave.IsSetCompleted();
    return progression;
}

// Guards calls into the model, whose levels are the sets of the current tier.
bool TreasureCavesMenu::HasLevel(int level) const {
    return level >= 0 && level < progressionLevels;
}

// The nodes, the pointers to them and the note of what they show go together. Emptying the id and
// the config also makes the next Show rebuild.
void TreasureCavesMenu::ForgetPanels() {
    RenderUtil::DestroyChildren(tierRoot.Get());
    tiers.clear();
    panelsCaveId.clear();
    panelsConfig = nullptr;
}

// Makes a panel for every tier of the cave, but set panels for the current tier alone. It records
// which cave and which config the panels show, which is what Show compares to decide whether they
// can stay.
void TreasureCavesMenu::InitTiers(const TreasureCaveProgressionData& cave) {
    ForgetPanels();
    const TreasureCaveConfig& config = *cave.treasureCaveConfig;
    panelsCaveId = cave.treasureCaveProgressId;
    panelsConfig = &config;
    const std::string group = gameModeMenu ? gameModeMenu->menuAssetBundleGroup : std::string();
    // From the top tier down, so the last tier becomes the first child. The insert at the front
    // below restores the order, and tiers can then be indexed by tier number.
    for (int index = std::ssize(config.tiers) - 1; index >= 0; --index) {
        auto* tier =
            RenderUtil::InstantiateBlueprint<TreasureCavesTier>(treasureCavesTierBlueprint.Get(), tierRoot.Get());
        if (tier == nullptr) {
            continue;
        }
        tier->GetNode().SetActive(true);
        tier->SetSettings(settings);
        // With the cave on tier 1 of three, tier 2 is not reached, tier 1 is current and tier 0 is
        // completed.
        const TreasureCavesTier::State state = index > cave.tierIndex   ? TreasureCavesTier::State::NotReached
                                               : index < cave.tierIndex ? TreasureCavesTier::State::Completed
                                                                        : TreasureCavesTier::State::Current;
        const TreasureCavesTierConfig& tierConfig = config.tiers[static_cast<size_t>(index)];
        tier->Init(cave, tierConfig, index, state, Bind(this, [this] { OnPlayButton(); }),
                   Bind(this, [this, index] { CheatSetTier(index); }), *menuSetup, userProgressionData->loot,
                   *gameConfig, group);
        tiers.insert(tiers.begin(), tier);
        // The tier shows the best large urn found in its sets: scores of 40, 70 and 55 give 70. A
        // tier without sets shows 0.
        int largest = 0;
        for (const TreasureCavesSetConfig& set : tierConfig.sets) {
            int small = 0;
            int medium = 0;
            int large = 0;
            TreasureCavesSetConfigExtension::GetUrnScores(set, *gameConfig, *universe, small, medium, large);
            largest = std::max(largest, large);
        }
        tier->SetLargeUrnScore(config.scoreItems.empty() ? nullptr : config.scoreItems.front(), largest);
        if (index == cave.tierIndex) {
            InitTierAsCurrent(*tier, index, cave);
        }
    }
    UpdateCoolDown(cave);
}

// Gives a tier its set panels. It adds to whatever the tier already holds, so callers run it only
// on a tier without sets: InitTiers on a new one, Refresh after checking the count.
void TreasureCavesMenu::InitTierAsCurrent(TreasureCavesTier& tier, int tierIndex,
                                          const TreasureCaveProgressionData& cave) {
    const TreasureCavesTierConfig* tierConfig = cave.GetTierConfig(tierIndex);
    if (tierConfig == nullptr) {
        return;
    }
    const std::string group = gameModeMenu ? gameModeMenu->menuAssetBundleGroup : std::string();
    for (int index = std::ssize(tierConfig->sets) - 1; index >= 0; --index) {
        auto* set =
            RenderUtil::InstantiateBlueprint<TreasureCavesSet>(treasureCavesSetBlueprint.Get(), tier.setRoot.Get());
        if (set == nullptr) {
            continue;
        }
        set->GetNode().SetActive(true);
        const TreasureCavesSet::State state = index == cave.setIndex  ? TreasureCavesSet::State::Current
                                              : index < cave.setIndex ? TreasureCavesSet::State::Completed
                                                                      : TreasureCavesSet::State::NotReached;
        set->SetupLWP(tierIndex, index, tierConfig->sets[static_cast<size_t>(index)], state,
                      Bind(this, [this] { OnPlayButton(); }), *menuSetup, *universe, *gameConfig, *menuSystems,
                      Bind(this, [this, index] { CheatSetSet(index); }), group, cave.treasureCaveProgressId,
                      *userProgressionData, {});
        tier.AddSet(*set);
    }
}

std::string TreasureCavesMenu::GetProductStoreId() const {
    const std::shared_ptr<TreasureCaveProgressionData> cave = Cave();
    if (cave == nullptr || cave->treasureCaveConfig == nullptr) {
        return {};
    }
    const ProductDisplayLocationConfig::StoreIdsByRarity& stores =
        ProductDisplayLocationConfig::treasureCavesGameModeStoreStoreIdsByRarity;
    // A rarity without a store gives an empty id, which GetCurrency turns into null.
    const auto found = stores.find(cave->treasureCaveConfig->rarity);
    return found != stores.end() ? found->second : std::string();
}

const ItemConfig* TreasureCavesMenu::GetCurrency() const {
    const std::string storeId = GetProductStoreId();
    return storeId.empty() ? nullptr : GameModeStorePopup::GetCurrency(storeId, 0, *gameConfig);
}

// Brings the standing panels in line with the cave's data and can be called at any time; without a
// cave or panels it does nothing. The bar model comes first because the current set's bar is
// measured with it, and the stamp comes after the drawing, so that it describes what is on screen.
void TreasureCavesMenu::Refresh() {
    const std::shared_ptr<TreasureCaveProgressionData> cave = Cave();
    if (cave == nullptr || tiers.empty()) {
        return;
    }
    // A claim may have moved the cave up a tier, whose sets the bars then count.
    InitTier(*cave);
    if (cave->tierIndex >= 0 && cave->tierIndex < std::ssize(tiers)) {
        TreasureCavesTier& current = *tiers[static_cast<size_t>(cave->tierIndex)];
        // A claim that moved the cave up a tier finds that tier's panel without its sets.
        if (current.GetSetCount() == 0) {
            InitTierAsCurrent(current, cave->tierIndex, *cave);
        }
        if (TreasureCavesSet* set = current.GetSet(cave->setIndex)) {
            set->RefreshCurrent(*cave);
            if (ProgressBar2* bar = set->GetProgressBar()) {
                // Sets the bar back to the start of its level. For a completed set, the reward
                // routine then fills it.
                ShowLevelProgression(*bar, GetLevelProgression(*cave).progress);
                // Only marks the target: the scroll itself happens in the next uncovered frame,
                // through ScrollToCurrent. The large urn is preferred to the whole panel, where
                // there is one.
                objectToFocusScrollerOn = set->largeUrnHolder ? set->largeUrnHolder.Get() : &set->GetNode();
            }
        }
    }
    // All tiers are gone through, not just the current one, because a claim also turns the tier
    // just left into a completed one.
    for (int index = 0; index < std::ssize(tiers); ++index) {
        TreasureCavesTier& tier = *tiers[static_cast<size_t>(index)];
        const TreasureCavesTier::State state = index > cave->tierIndex   ? TreasureCavesTier::State::NotReached
                                               : index < cave->tierIndex ? TreasureCavesTier::State::Completed
                                                                         : TreasureCavesTier::State::Current;
        tier.SetState(state, cave->setIndex);
        // No best harvest is kept for the regular caves: the texts hold fixed placeholders.
        tier.SetBestHarvest(kBestHarvestPlaceholderOfTier);
        tier.RefreshDroppable(index, false);
        for (int set = 0; set < tier.GetSetCount(); ++set) {
            if (TreasureCavesSet* panel = tier.GetSet(set)) {
                panel->SetBestHarvest(kBestHarvestPlaceholderOfSet);
            }
        }
    }
    UpdateCoolDown(*cave);
    refreshed = RefreshStamp(*cave);
    menuSystems->modalManager.UpdateModalStack();
}

// The values whose change calls for a redraw. The reward routine compares them with those of the
// last Refresh, to avoid drawing the same state twice.
TreasureCavesMenu::Stamp TreasureCavesMenu::RefreshStamp(const TreasureCaveProgressionData& cave) {
    return {cave.tierIndex, cave.setIndex, cave.encounterIndex, cave.highestScoreOnCurrentSet, cave.GetAttemptsLeft()};
}

// Touches the current set alone. It is called far more often than Refresh, so it only renews the
// timer; an index outside the panels is ignored.
void TreasureCavesMenu::UpdateCoolDown(const TreasureCaveProgressionData& cave) {
    if (cave.tierIndex < 0 || cave.tierIndex >= std::ssize(tiers)) {
        return;
    }
    TreasureCavesSet* set = tiers[static_cast<size_t>(cave.tierIndex)]->GetSet(cave.setIndex);
    if (set == nullptr) {
        return;
    }
    const TimeUntilTimerReady untilReady = cave.GetTimeUntilNextAttempt();
    set->UpdateCooldown(cave.IsOnCooldown(TimeManager::ServerTimeUtc()), untilReady.timeLeft, untilReady.duration);
}

// Leaves the bar as it is when the model has no such level, for instance when the tier has no
// config.
void TreasureCavesMenu::ShowLevelProgression(ProgressBar2& bar, const CurrentProgression& position) const {
    if (!HasLevel(position.level)) {
        return;
    }
    bar.SetProgress(static_cast<float>(progressionModel.GetProgressOnLevel(position, position.level)),
                    progressionModel.GetLevelSize(position.level), true, false);
}

// Fills the bar of a completed set, then offers the harvest. For a set still in play it redraws
// only if the data changed since the last Refresh. The cave is looked up again after each wait,
// since it may have changed or gone in the meantime.
engine::Routine TreasureCavesMenu::ShowRewardSequence2() {
    // Back from a fight, the screen may show again while the world still loads, under the loading screen.
    co_await engine::Wait::Until([this] { return !Loader::IsLoading() && IsOpen(); });
    std::shared_ptr<TreasureCaveProgressionData> cave = Cave();
    if (cave == nullptr) {
        co_return;
    }
    const LevelProgression progression = GetLevelProgression(*cave);
    TreasureCavesSet* set = cave->tierIndex >= 0 && cave->tierIndex < std::ssize(tiers)
                                ? tiers[static_cast<size_t>(cave->tierIndex)]->GetSet(cave->setIndex)
                                : nullptr;
    ProgressBar2* bar = set != nullptr ? set->GetProgressBar() : nullptr;
    if (bar != nullptr && HasLevel(progression.progress.level) &&
        (progression.unclaimedProgress != 0 || progression.hasUnclaimedLevelUpReward)) {
        // A set won whole fills its level on the bar before its harvest is offered.
        const int size = progressionModel.GetLevelSize(progression.progress.level);
        const int from = progressionModel.GetProgressOnLevel(progression.progress, progression.progress.level);
        const int to =
            progression.hasUnclaimedLevelUpReward ? size : std::clamp(from + progression.unclaimedProgress, 0, size);
        // Shared with the bar's count, which may end after this routine has stopped with the screen.
        const auto done = std::make_shared<bool>(false);
        bar->CountUp(from, to, size, {},
                     Bind(this,
                          [this, done] {
                              // The claim moves the cave on: the model follows its tier.
                              currentTier = -1;
                              if (const std::shared_ptr<TreasureCaveProgressionData> shown = Cave()) {
                                  InitTier(*shown);
                              }
                              *done = true;
                          }),
                     true, false, kBarFillSeconds, 0);
        // The panels can be destroyed during the count, for example by a language change or a tier
        // cheat. The reference then tests false and the wait ends, where waiting for the callback
        // alone might go on for good.
        const Ref<ProgressBar2> shownBar(bar);
        co_await engine::Wait::Until([done, shownBar] { return *done || !shownBar; });
        cave = Cave();
        if (cave == nullptr) {
            co_return;
        }
    }
    // Tested on the fresh data, so a harvest claimed while the bar was filling is not offered
    // again.
    if (cave->IsSetCompleted()) {
        ShowHarvestComplete(*cave);
    } else if (RefreshStamp(*cave) != refreshed) {
        // What the screen shows now; the show that started the routine may have drawn it just now.
        Refresh();
    }
}

// No world menu or no tutorial manager counts as no lesson.
bool TreasureCavesMenu::IsLessonShowing() const {
    const WorldMenu* world = MenuOf(menuSystems->worldMenu, false);
    const WorldFtueTutorialManager* lessons = world != nullptr ? world->GetWorldFtueTutorialManager() : nullptr;
    return lessons != nullptr && lessons->IsShowingTutorial();
}

void TreasureCavesMenu::ShowHarvestComplete(const TreasureCaveProgressionData& cave) {
    // Never over a first-time lesson; the next show offers the harvest again.
    if (IsLessonShowing()) {
        // OnFrame watches this flag and makes the offer once the lesson is over, if the screen is
        // still open.
        harvestOfferHeld = true;
        return;
    }
    harvestOfferHeld = false;
    const TreasureCaveConfig& config = *cave.treasureCaveConfig;
    const TreasureCavesSetConfig* set = cave.GetSetConfig();
    std::optional<int> levelsUntilAutoHarvest;
    if (config.simulationAvailableFromSet && set != nullptr) {
        // Global set indices count from 0. If auto harvest starts from set 12 and this one has
        // index 8, that leaves 12 - 8 - 1 = 3 levels; index 11 gives 0, and sets beyond it give
        // negative numbers. Without a starting set in the config the value stays empty.
        levelsUntilAutoHarvest = *config.simulationAvailableFromSet - set->globalSetIndex - 1;
    }
    tierUpPopup = menuSystems->GetTreasureCavesHarvestCompletePopup();
    if (tierUpPopup == nullptr) {
        return;
    }
    // The id is captured rather than the cave, which the caller's pointer keeps alive only for
    // this call. The claim looks the cave up again when the player presses the button.
    const std::string caveId = cave.treasureCaveProgressId;
    tierUpPopup->Show(
        Bind(this,
             [this, caveId] {
                 const std::shared_ptr<TreasureCaveProgressionData> claimed =
                     userProgressionData->treasureCaves.GetTreasureCave(caveId);
                 if (claimed == nullptr) {
                     return;
                 }
                 userProgression->treasureCavesProgression->ClaimSet(
                     *claimed, Bind(this, [this](const MaybeError&, const std::shared_ptr<RewardResult>& result) {
                         if (result != nullptr) {
                             userProgression->inboxProgression->ClaimRewardResult(result);
                         }
                         if (TreasureCavesTierUpPopup* popup =
                                 menuSystems->GetTreasureCavesHarvestCompletePopup(false)) {
                             popup->Close();
                         }
                         Refresh();
                     }));
             }),
        caveId, GetProgressAfterClaim(cave), gameModeMenu ? gameModeMenu->menuAssetBundleGroup : std::string(),
        levelsUntilAutoHarvest);
}

// Packs the position into one number, tier times ten plus set. In a tier of three sets, claiming
// tier 1, set 1 gives 12, and claiming set 2 gives 20 if there is a tier 2, or 12 again if not.
// The numbers stay distinct only while a tier has at most ten sets: an eleventh would share its
// number with the next tier's first.
int TreasureCavesMenu::GetProgressAfterClaim(const TreasureCaveProgressionData& cave) {
    // A set not yet complete is still the one to play.
    if (!cave.IsSetCompleted()) {
        return cave.tierIndex * 10 + cave.setIndex;
    }
    // The next set of the tier, or the first of the next tier; after the last set of the last tier the cave stays on
    // that set, which is played again.
    const TreasureCavesTierConfig* tier = cave.GetTierConfig();
    // A missing tier config counts as no sets, which leads on to the test for a next tier.
    const int setsOfTier = tier != nullptr ? static_cast<int>(tier->sets.size()) : 0;
    if (cave.setIndex + 1 < setsOfTier) {
        return cave.tierIndex * 10 + cave.setIndex + 1;
    }
    if (cave.GetTierConfig(cave.tierIndex + 1) != nullptr) {
        return (cave.tierIndex + 1) * 10;
    }
    return cave.tierIndex * 10 + cave.setIndex;
}

void TreasureCavesMenu::OnPlayButton() {
    // A set whose fights are all won has no fight left: its button claims the harvest.
    if (const std::shared_ptr<TreasureCaveProgressionData> cave = Cave(); cave != nullptr && cave->IsSetCompleted()) {
        ShowHarvestComplete(*cave);
        return;
    }
    const std::shared_ptr<Encounter> encounter =
        userProgressionData->treasureCaves.CreateEncounter(treasureCavesProgressId, *universe);
    // No encounter for this cave, or no frame to start it through, leaves the button without
    // effect.
    if (encounter == nullptr || !gameModeMenu) {
        return;
    }
    // The callback notes the cave the fight was made for, even if the screen has been given
    // another id by then. The next Show clears the note.
    const std::string caveId = treasureCavesProgressId;
    gameModeMenu->OnPlay(
        encounter, settings, *userProgression,
        Bind(this, [this, caveId] { menuSystems->states.treasureCaves.lastStartedTreasureCaveId = caveId; }),
        Bind(this, [this] { Refresh(); }));
}

// Leaves through the frame, which runs the action that Show gave it and so reaches onBack.
void TreasureCavesMenu::Back() {
    if (gameModeMenu) {
        gameModeMenu->Back();
    }
}

// Closing twice is harmless, because a screen that is not open returns at once. OnClosed is not
// called directly here when there is a frame, as Init has already handed it over as the frame's
// close action.
void TreasureCavesMenu::Close() {
    if (!IsOpen()) {
        return;
    }
    if (gameModeMenu) {
        // The frame's close action tidies the screen.
        gameModeMenu->Close();
    } else {
        OnClosed();
    }
}

// Runs for every way out and resets what belongs to one showing: the scroll target, the redraw
// stamp, the covered flag and the held offer. The panels stay, so that the next Show of the same
// cave can use them again.
void TreasureCavesMenu::OnClosed() {
    objectToFocusScrollerOn = nullptr;
    refreshed.reset();
    wasCovered = false;
    harvestOfferHeld = false;
    // The popup belongs to this screen's cave and must not stay open over whatever comes next.
    if (TreasureCavesTierUpPopup* popup = menuSystems->GetTreasureCavesHarvestCompletePopup(false);
        popup != nullptr && popup->IsOpen()) {
        popup->Close();
    }
    // Back to the caves' list, which has shown itself by then with the caves' own bar, the bar stays.
    const TreasureCavesOverviewMenu* list = MenuOf(menuSystems->treasureCavesOverviewMenu, false);
    if (TopBar* topBar = MenuOf(menuSystems->topBar, false);
        topBar != nullptr && (list == nullptr || !list->IsOpen())) {
        topBar->ResetContext();
    }
}

bool TreasureCavesMenu::IsOpen() const {
    return gameModeMenu && gameModeMenu->IsShowing();
}

// Moves the list once per target: the target is cleared at the end, so the player can scroll
// freely until the next Refresh sets one.
void TreasureCavesMenu::ScrollToCurrent() {
    if (objectToFocusScrollerOn == nullptr || !scroller) {
        return;
    }
    // The panels were made this frame, or the list was hidden until now: they stand where they will stand only once
    // the list is laid out.
    engine::Layout::RebuildNow(scroller->GetNode());
    // Measured on the drawn rectangles: the panels' layouts anchor their children in every way (centred, stretched),
    // which a sum of the anchored positions up the tree does not follow.
    const RectTransform& content = scroller->Content();
    const Rect contentRect = engine::WorldRectOf(content);
    const Rect shown = engine::WorldRectOf(objectToFocusScrollerOn->GetRect());
    // World sizes have to be turned back into layout units. An empty content would mean a division
    // by zero, so the scale is then taken as 1.
    const float scale = content.Height() > 0 && contentRect.height > 0 ? contentRect.height / content.Height() : 1;
    // Example: a content height of 2000 drawn 1000 high gives a scale of 0.5. A target whose top
    // lies 300 below the content's top in the world is 600 down in the layout. With a view 800
    // high there is room to scroll 1200, so the position is 1 - 600 / 1200 = 0.5.
    const float belowTop = (contentRect.Max().y - shown.Max().y) / scale;
    const float room = content.Height() - scroller->GetRect().Height();
    // Position 1 is the top of the list. It is also used when the content fits the view and there
    // is nothing to scroll, which avoids dividing by zero or a negative room.
    scroller->SetVerticalPosition(room > 0 ? std::clamp(1 - belowTop / room, 0.0f, 1.0f) : 1);
    objectToFocusScrollerOn = nullptr;
}

// The order of the steps counts. Cheats are read first, then a covered screen stops here, and only
// an uncovered one is redrawn, offers a held harvest, renews its timer and scrolls. Scrolling
// comes last because Refresh sets the target and the list must be active to be measured.
void TreasureCavesMenu::OnFrame() {
    if (!IsOpen()) {
        return;
    }
    const bool cheats = settings != nullptr && settings->IsCheatMode();
    if (cheatResetCooldownButton) {
        cheatResetCooldownButton->SetActive(cheats);
    }
    if (cheats && KeyboardInputUtil::GetKeyDown(KeyboardInputUtil::KeyCode::C)) {
        OnCheatResetCooldownsButton();
    }
    // Another full screen over this one hides the list; a popup leaves it in view behind it, and the screen's own
    // entry does not count.
    ModalComponent* own = gameModeMenu ? gameModeMenu->GetModalComponent() : nullptr;
    const bool covered = own != nullptr && menuSystems->modalManager.IsModalCoveredAbove(*own);
    scroller->GetNode().SetActive(!covered);
    if (covered) {
        wasCovered = true;
        return;
    }
    if (increaseGemsButton) {
        increaseGemsButton->SetActive(cheats);
    }
    if (decreaseGemsButton) {
        decreaseGemsButton->SetActive(cheats);
    }
    const std::shared_ptr<TreasureCaveProgressionData> cave = Cave();
    if (cave == nullptr) {
        return;
    }
    // The cave may have changed while another screen was on top, so the first uncovered frame
    // redraws once.
    if (wasCovered) {
        wasCovered = false;
        Refresh();
    }
    // A held offer is dropped if the set is no longer complete, for example after a cheat.
    // ShowHarvestComplete clears the flag itself, so the offer is not repeated every frame.
    if (harvestOfferHeld && !IsLessonShowing()) {
        if (cave->IsSetCompleted()) {
            ShowHarvestComplete(*cave);
        } else {
            harvestOfferHeld = false;
        }
    }
    // The scheduler spaces out the timer's updates, so the cooldown text is not rebuilt each
    // frame.
    if (updateScheduler.IsScheduled(engine::Time::Delta())) {
        UpdateCoolDown(*cave);
    }
    ScrollToCurrent();
}

// Developer cheats

void TreasureCavesMenu::OnCheatResetCooldownsButton() {
    // Reached from the button and from the C key, which OnFrame accepts in cheat mode even while
    // the screen is covered.
    userProgression->treasureCavesProgression->Cheat_ResetProgressLaneCooldown(treasureCavesProgressId);
    Refresh();
}

void TreasureCavesMenu::OnIncreaseGemsButton() {
    if (const std::shared_ptr<TreasureCaveProgressionData> cave = Cave()) {
        // Steps one fight on. If that completes the set, the routine started below fills the bar
        // and offers the harvest, as after a real fight.
        userProgression->treasureCavesProgression->Cheat_SetSetEncounter(*cave, cave->encounterIndex + 1);
        Refresh();
        StartRoutine(ShowRewardSequence2());
    }
}

void TreasureCavesMenu::OnDecreaseGemsButton() {
    if (const std::shared_ptr<TreasureCaveProgressionData> cave = Cave()) {
        userProgression->treasureCavesProgression->Cheat_SetSetEncounter(*cave, cave->encounterIndex - 1);
        Refresh();
        // Also needed on the way down: the routine checks the set again and makes no offer when it
        // is no longer complete.
        StartRoutine(ShowRewardSequence2());
    }
}

void TreasureCavesMenu::CheatSetTier(int tier) {
    const std::shared_ptr<TreasureCaveProgressionData> cave = Cave();
    if (cave == nullptr || settings == nullptr || !settings->IsCheatMode()) {
        return;
    }
    // The data changes first, then the bar model, then the panels. They are all rebuilt because
    // set panels exist only in the tier that was current, and Refresh then fills the bar and picks
    // the scroll target.
    userProgression->treasureCavesProgression->Cheat_SetTier(*cave, tier);
    InitTier(*cave);
    InitTiers(*cave);
    Refresh();
}

void TreasureCavesMenu::CheatSetSet(int set) {
    const std::shared_ptr<TreasureCaveProgressionData> cave = Cave();
    if (cave == nullptr || settings == nullptr || !settings->IsCheatMode()) {
        return;
    }
    userProgression->treasureCavesProgression->Cheat_SetSet(*cave, set);
    // The tier stays the same and its set panels exist already, so a redraw is enough, unlike a
    // change of tier.
    Refresh();
}

}  // namespace grix
