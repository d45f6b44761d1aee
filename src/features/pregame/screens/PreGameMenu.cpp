/*
 * Runs the sheet that shows an encounter before its battle, and again after a defeat, and reports
 * what the player does through the callbacks given to Show. Init wires the widgets and has to come
 * first, since Show uses the systems it stores without testing them. Show clears what the last
 * encounter left, stores the new callbacks and calls SetupEncounter, which rebuilds the line-up
 * header and lets UpdateShow refresh whatever depends on the encounter. UpdateShow also runs when
 * the screen is unhidden, so it must stand being repeated. ShowLevelFailed goes through Show and
 * lays the defeat's loot, hero and experience over the result. Back, the swipe and the system's
 * back press end in Close.
 */
#include "features/pregame/screens/PreGameMenu.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "base/Archive.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/levels/GameEndConditions.h"
#include "battle/definitions/levels/Level.h"
#include "battle/flow/ViewEvents.h"
#include "battle/modes/GameEndData.h"
#include "content/GameConfig.h"
#include "content/GameMode.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/Location.h"
#include "content/catalogue/StandardAssets.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/Unlocks.h"
#include "content/items/ItemAmountConfig.h"
#include "content/schedules/EnergyConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/engine/Util.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Ease.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "features/encounters/screens/EncounterView.h"
#include "features/energy/screens/EnergyPopup.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/guildboss/screens/GuildBossTierColor.h"
#include "features/guildboss/screens/PreGameMenuGuildBossContent.h"
#include "features/guildchallenge/screens/GuildChallengeClaimChestPopup.h"
#include "features/guildchallenge/screens/PreGameMenuGuildChallengeContent.h"
#include "features/hero/screens/PregameSelectHeroSpellButtons.h"
#include "features/postgame/screens/PostGameHeroSpellWidget.h"
#include "features/postgame/screens/PostGameMenu.h"
#include "features/postgame/screens/RewardItemHolder.h"
#include "features/pregame/logic/CrestUtils.h"
#include "features/pregame/screens/LevelVisualOverrideAsset.h"
#include "features/pregame/screens/PreGameContentTreasureCaves.h"
#include "features/pregame/screens/PreGameLineupHeader.h"
#include "features/pregame/screens/PreGameMenuBossArenaContent.h"
#include "features/pregame/screens/PreGameMenuBountyContent.h"
#include "features/pregame/screens/PreGameMenuDifficulty.h"
#include "features/pregame/screens/PreGameMenuEventContents.h"
#include "features/pregame/screens/PreGameMenuPvpOpponent.h"
#include "features/pregame/screens/PreGameMenuUnitSelector.h"
#include "features/pregame/screens/PrePostGameMenuCrests.h"
#include "features/pregame/screens/ResetCooldownPopup.h"
#include "features/pregame/screens/UnitSelectMenu.h"
#include "features/pvp/screens/PreGameMenuPvpContent.h"
#include "features/pvp/screens/PreGameMenuPvpTournamentContent.h"
#include "features/store/screens/PurchasePopup.h"
#include "features/units/screens/FilteredUnitView.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "platform/tracking/FtueTrackingService.h"
#include "presentation/battle/hud/GameHud.h"
#include "presentation/hero/avatar/HeroAvatarView.h"
#include "presentation/hero/avatar/HeroGearCustomization.h"
#include "presentation/hero/avatar/HeroGearManager.h"
#include "presentation/sound/SoundPlayer.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/GuildChallengeEncounter.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/pvp/PvpMatch.h"
#include "progress/rewards/RewardUtil.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "progression/encounters/BattleConfigHelper.h"
#include "services/FtueTracking.h"
#include "services/GameServices.h"
#include "settings/GlobalGameData.h"
#include "settings/Settings.h"
#include "ui/collection/PregameHeroContributionStatsPanel.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/TextBehaviours.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/counters/AttemptsCounter.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/paging/PageIndicators.h"
#include "ui/widgets/popups/StingerPopUp.h"
#include "ui/widgets/popups/SwipeToClose.h"
#include "ui/widgets/rewards/RewardList.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/utils/UnitAttributeMenuSetup.h"

namespace grix {

namespace {

/// The panel round the two reward containers shows only while one of them shows a list: an encounter without a
/// preview, or whose reward has nothing to preview, leaves no empty panel under its caption.
void ShowRewardPanelWhenFilled(Node* horizontal, Node* vertical) {
    // The shared parent is the panel being switched, so a layout where the two containers are
    // missing or stand under different parents is left alone.
    if (horizontal == nullptr || vertical == nullptr || horizontal->Parent() == nullptr ||
        horizontal->Parent() != vertical->Parent()) {
        return;
    }
    // Filled means that the container is active and at least one direct child is. These are the
    // nodes' own flags, not their state in the hierarchy, so a panel hidden by an earlier call can
    // still be found worth showing.
    const auto showsAList = [](const Node& container) {
        return container.IsActive() &&
               std::ranges::any_of(container.Children(), [](const Node* list) { return list->IsActive(); });
    };
    horizontal->Parent()->SetActive(showsAList(*horizontal) || showsAList(*vertical));
}

/// The sheet's list brings a row that a lesson speaks of into sight in this time.
constexpr float kSightGlideSeconds = 0.3f;

/// Above this many guaranteed and "at least" rewards together, the preview stacks its rows.
constexpr size_t kMaxHorizontalRewards = 7;

// An encounter without a location counts as a campaign one, which lets callers compare types
// without a null test.
LocationType TypeOf(const Encounter& encounter) {
    return encounter.location != nullptr ? encounter.location->type : LocationType::Campaign;
}

/// What wins a campaign battle that is lost when its turns run out, in the figures that the battle holds it to: the
/// enemy's health (the boss's on a boss level) and the turns of its budget. Empty for any other battle, and for one
/// won by lasting its turns or by its kill targets, whose counters say so in the battle.
std::string TurnBudgetMission(const Encounter& encounter) {
    if (encounter.level == nullptr || encounter.location == nullptr || !encounter.location->IsCampaignLocationType() ||
        encounter.GetGameMode() != GameMode::Campaign) {
        return {};
    }
    const GameEndConditions conditions = BattleConfigHelper::GetGameEndConditions(encounter);
    // The budget must be the only thing that ends the battle: a limit of 0 or less is no budget,
    // and lasting the turns or meeting kill targets is a win of another kind.
    if (conditions.loseAfterTurns2 <= 0 || conditions.winAfterTurns2 > 0 || conditions.killTargets) {
        return {};
    }
    // Without a health figure the text names the turns alone, instead of asking the player to deal
    // 0 damage.
    const int health = encounter.GetEnemyMaxHp();
    if (health <= 0) {
        return LocalizationUtil::GetString2("term:ui/pre_game_turn_budget_turns")
            .Replace("turns", conditions.loseAfterTurns2)
            .ToString();
    }
    return LocalizationUtil::GetString2(encounter.level->data.bossLevel ? "term:ui/pre_game_turn_budget_boss"
                                                                        : "term:ui/pre_game_turn_budget")
        .Replace("health", health)
        .Replace("turns", conditions.loseAfterTurns2)
        .ToString();
}

/// The least scale at which a found thing's icon and amount still read well: below it, five or more found things
/// stand on two lines.
constexpr float kLeastReadableScale = 0.6f;
/// Fewer found things than this stand on one line however small: two lines of them would be no wider than the caption.
constexpr int kFewestOnTwoLines = 5;

/// The width of a grid's cells on one line.
float LineWidth(const engine::Grid& grid, int cells) {
    // Each cell is counted with a spacing, and one spacing is taken back because it stands only
    // between cells. Five cells of 100 with a spacing of 10 and a total padding of 20 give 5 * 110
    // - 10 + 20 = 560.
    return static_cast<float>(cells) * (grid.CellSize().x + grid.Spacing().x) - grid.Spacing().x +
           grid.Padding().Horizontal();
}

/// Room under a row's icons for a caption, which hangs under its icon (ui/widgets/reward_item_holder.xml) into the
/// padding of the panel round the row.
constexpr float kRewardCaptionRoom = 16;

/// The sparkle alone could be any reward: the hero's experience among a win's rewards says what it is, as the
/// post-game's rewards do. The row, reused for the next encounter, makes room for the caption only while it has one.
void CaptionHeroXp(RewardList& list, const Item* xpItem) {
    bool captioned = false;
    float iconHeight = 0;
    for (const Ref<ItemIcon>& icon : list.GetItemIcons()) {
        // The holder sits on the icon's parent node. An icon without one can show no caption, so
        // it is skipped and does not count towards the row's height either.
        Node* holderNode = icon ? icon->GetNode().Parent() : nullptr;
        RewardItemHolder* holder = holderNode != nullptr ? holderNode->GetComponent<RewardItemHolder>() : nullptr;
        if (holder == nullptr) {
            continue;
        }
        iconHeight = std::max(iconHeight, holderNode->GetRect().Size().y);
        if (xpItem != nullptr && icon->GetItem().visuals == xpItem) {
            holder->ShowCaption(LocalizationUtil::GetString("term:ui/post_game_hero_xp"));
            captioned = true;
        }
    }
    RectTransform* row = list.GetNode().GetComponent<RectTransform>();
    engine::LayoutGroup* layout = list.GetNode().GetComponent<engine::LayoutGroup>();
    // An empty list leaves the height at 0; the row then keeps its size instead of collapsing to
    // nothing.
    if (row == nullptr || layout == nullptr || iconHeight <= 0) {
        return;
    }
    RectTransform::Placement placement = row->GetPlacement();
    // Written in both cases, because the previous encounter may have left the taller row. Holders
    // 80 high give a row of 96 with a caption and of 80 without.
    placement.sizeDelta.y = captioned ? iconHeight + kRewardCaptionRoom : iconHeight;
    row->SetPlacement(placement);
    // Aligned to the top, the added room lies wholly under the icons, where the caption hangs;
    // centring would put half of it above them.
    layout->SetAlignment(captioned ? engine::TextAlignment::Top : engine::TextAlignment::Center);
}

}  // namespace

void PreGameMenu::GameModeSpecificLayout::Describe(Archive& archive) {
    GRIX_FIELDS(archive, headerPosition, difficultyPosition);
}

PreGameMenu::PreGameMenu() = default;
PreGameMenu::~PreGameMenu() = default;

void PreGameMenu::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, swipeToClose, playButton, playButtonLipGroup, playCostInventoryGroup, playCostInventoryText,
                playButtonExhaustedGroup, autoPickLineupButton, cheatToHereButton, playHighlight, chooseYourLineupText,
                descriptionRoot, missionText, levelText, debugText, unitSelector, lineupHeaderRoot,
                SelectHeroSpellButtons, verticalRewardContainer, guaranteedRewardVertical, atLeastRewardVertical,
                possibleRewardVertical, horizontalRewardContainer, guaranteedRewardHorizontal, possibleRewardHorizontal,
                resetCooldownPopup, raidButton, raidHighlight, raidTimerButton, restartRaidProgress, numRaidsText,
                raidGroup, raidGroupGraphics, playGroup, collectionLockRoot, buffsAndRestrictionsRoot, buffOnPopupRoot,
                buffPopupHasBuffsGroup, buffPopupNoBuffsGroup, regularStatBuffIconBlueprint, buffPopup,
                hardCampaignDisabledObjects, hardCampaignEnabledObjects, hardCampaignNormalEnabledObjects,
                hardCampaignEliteEnabledObjects, hardCampaignBossEnabledObjects, keptItemsContainer, keptLootText,
                lostLootText, bountyFailedText, topDivider, commonGroup, lootRow);
    GRIX_FIELDS(archive, playCostInventorySprite, playButtonLockedGroup, playButtonLockedText, playPassButton,
                playPassesGroup, playPassInventorySprite, playPassInventoryText, grayPlayButton, attemptsCounter3,
                attemptsCounter5, attemptsGroup, attemptsLeftText, cooldownTimerBlueprint, restartCooldownClockLocator,
                attemptsResetInGroup, attemptsResetInTimeText, bombGroup, bombButton, bombCooldownClockLocator,
                bombWaitTapArea);
    GRIX_FIELDS(archive, heroContributionStatsPanel, levelFailedHeroContainer, heroSpellWidget);
    GRIX_FIELDS(archive, slotThirdUnitTutorial, selectUnitTutorial, switchUnitTutorial, heroSpells_LevelFailedTutorial,
                raidLevelTutorial, selectEligibleCreatureTutorial, selectEligibleCreatureTwoRowsTutorial,
                noEligibleCreatureTutorial, guildBossPreGameTutorial,
                preGameCreatureRestrictionRacesAndRaritiesTutorial, preGameCreatureRestrictionRacesTutorial,
                preGameCreatureRestrictionRaritiesTutorial);
    GRIX_FIELDS(archive, encounterView, headerLocator, difficultyLocator, campaignBossGroup, campaignBossLayout,
                campaignBossLocator, downloadedContents, treasureCavesEventDownloadedContent,
                rainbowEventDownloadedContent, autoWinContent, guildChallengeContent, guildChallengeCrest,
                pvpOpponentOverlay, contentScroll);
    GRIX_FIELDS(archive, difficultySelector);
    GRIX_METHODS(archive, OnPlay, Back, OnAutoPickButton, Button_AutoWin, OnCheatToHereButton, OnRaidButton,
                 OnShowResetRaidButton, OnCooldownClockPressed, OnBombButton, OnBombWaitTapped);
}

// The references are stored as pointers, so what they refer to has to outlive the screen.
// Progress, universe and settings may be null, and the widgets that need them then stay without
// their Init. A second call is allowed for: the event handlers are removed before they are added.
void PreGameMenu::Init(const Universe* newUniverse, const GameConfig& newGameConfig,
                       UserProgression* newUserProgression, GameServices* newGameServices, Settings* newSettings,
                       SoundPlayer* newSoundPlayer, const MenuSetup& newMenuSetup, MenuSystems& newMenuSystems) {
    universe = newUniverse;
    gameConfig = &newGameConfig;
    userProgression = newUserProgression;
    userProgressionData = newUserProgression != nullptr ? &newUserProgression->userProgressionData : nullptr;
    gameServices = newGameServices;
    // The registry of a client without a settings service of its own reaches the player's.
    settings = newSettings != nullptr || newUserProgression == nullptr ? newSettings : &newUserProgression->settings;
    soundPlayer = newSoundPlayer;
    menuSetup = &newMenuSetup;
    menuSystems = &newMenuSystems;
    menuStates = &newMenuSystems.states;

    if (debugText) {
        debugText->GetNode().SetActive(false);
    }
    if (buffPopup) {
        buffPopup->Init(false);
        buffPopup->GetNode().SetActive(false);
    }
    if (keptItemsContainer) {
        RenderUtil::DestroyChildren(&keptItemsContainer->GetNode());
    }
    // The buttons' captions are inside their shared templates, so their terms are set here.
    if (playButton->text) {
        Localize::Of(*playButton->text).SetTerm("ui/pre_game_play");
    }
    if (raidButton && raidButton->text) {
        Localize::Of(*raidButton->text).SetTerm("ui/pre_game_raid");
    }
    // A null node stands for a button that this layout lacks. The loop skips it, as it does a
    // button without a label inside.
    const std::pair<Node*, std::string_view> captions[] = {
        {autoPickLineupButton ? &autoPickLineupButton->GetNode() : nullptr, "ui/pre_game_auto_pick"},
        {cheatToHereButton ? cheatToHereButton.Get() : nullptr, "ui/pre_game_cheat_to_here"}};
    for (const auto& [button, term] : captions) {
        if (engine::Label* caption =
                button != nullptr ? button->GetComponentInChildren<engine::Label>(true) : nullptr) {
            Localize::Of(*caption).SetTerm(term);
        }
    }
    // Taken before an encounter moves the locators. SetupGameModeSpecificLayout goes back to these
    // positions for encounters without a layout of their own, so reading them later would make a
    // boss's layout the default.
    defaultHeaderGroupPosition = headerLocator ? headerLocator->LocalPosition() : Vector3(0);
    defaultDifficultyGroupPosition = difficultyLocator ? difficultyLocator->LocalPosition() : Vector3(0);
    // A swipe that closes the panel leaves the screen as the back action does.
    swipeToClose->onClose = [this] { OnBack(); };
    if (PreGameMenuDifficulty* difficulty = difficultySelector.Get()) {
        difficulty->Init(newGameConfig, userProgression, settings, this);
    }
    if (EncounterView* view = encounterView.Get()) {
        view->Init(*menuSetup, std::string(kAssetBundleGroup));
    }
    for (OptionalRef<AttemptsCounter>* counter : {&attemptsCounter3, &attemptsCounter5}) {
        if (AttemptsCounter* found = counter->Get()) {
            found->Init();
        }
    }
    // The selector and the spell buttons need both the player's progress and the settings. The
    // callback passed here is how a change of line-up reaches the encounter and the play buttons.
    if (userProgression != nullptr && settings != nullptr) {
        unitSelector->Init(newMenuSystems, newMenuSetup, *userProgression, newGameConfig, *settings, universe,
                           soundPlayer, [this] { OnLineupChanged(); });
        SelectHeroSpellButtons->Init(newMenuSetup, *userProgression, newGameConfig, *settings, newMenuSystems,
                                     std::string(kAssetBundleGroup));
    }
    if (PregameHeroContributionStatsPanel* panel = heroContributionStatsPanel.Get();
        panel != nullptr && userProgression != nullptr && universe != nullptr) {
        panel->Init(*userProgression, newGameConfig, newMenuSetup, newMenuSystems, *universe);
        // The panel shows while the picker is open: above it, its stats' breakdowns are a tap away.
        panel->StandOver(&unitSelector->GetUnitSelectMenu().GetNode());
    }
    if (PostGameHeroSpellWidget* widget = heroSpellWidget.Get()) {
        widget->Init(newGameConfig, newMenuSetup, userProgression, universe, newMenuSystems,
                     std::string(kAssetBundleGroup));
    }
    if (downloadedContents) {
        gameModeContents.Init(*downloadedContents);
    }
    // A mode's holder is made only when the sheet has a place for that mode. Otherwise the
    // optional stays empty, and the code that fills or clears the modes tests for that first.
    if (DynamicallyLoadedContentView* view = gameModeContents.GetContentForGameMode(GameMode::BossArena)) {
        festivalbossArenaContent.emplace(*view);
    }
    if (DynamicallyLoadedContentView* view = gameModeContents.GetContentForGameMode(GameMode::TreasureHunt)) {
        treasureHuntContent.emplace(*view);
    }
    if (DynamicallyLoadedContentView* view = gameModeContents.GetContentForGameMode(GameMode::GuildBoss)) {
        guildBossContent.emplace(*view);
    }
    if (DynamicallyLoadedContentView* view = gameModeContents.GetContentForGameMode(GameMode::Pvp)) {
        pvpContent.emplace(*view);
    }
    if (DynamicallyLoadedContentView* view = gameModeContents.GetContentForGameMode(GameMode::HeroChallenge)) {
        pvpTournamentContent.emplace(*view);
    }
    if (treasureCavesEventDownloadedContent) {
        treasureCavesEventContent.emplace(*treasureCavesEventDownloadedContent);
    }
    if (rainbowEventDownloadedContent) {
        rainbowEventContent.emplace(*rainbowEventDownloadedContent);
    }
    if (guildChallengeContent) {
        guildChallengeContent->Init(newMenuSystems.menuReference, pvpOpponentOverlay.Get(),
                                    std::string(kAssetBundleGroup), this, swipeToClose.Get());
    }
    if (DynamicallyLoadedContentView* view = gameModeContents.GetContentForGameMode(GameMode::Bounties)) {
        bountyContent.emplace(*view);
    }
    if (DynamicallyLoadedContentView* view = gameModeContents.GetContentForGameMode(GameMode::DwarvenDwellings)) {
        treasureCavesContent.emplace(*view);
    }
    // Removed before it is added, so that repeated Init calls leave a single subscription and one
    // unhide does not refresh the sheet several times.
    onUnhide.Unsubscribe(this, &PreGameMenu::UpdateShow);
    onUnhide.Subscribe(this, &PreGameMenu::UpdateShow);
    if (userProgression != nullptr && userProgression->encounterProgression) {
        Event<const std::string&>& refused = userProgression->encounterProgression->onEncounterStartRefused;
        refused.Unsubscribe(this, &PreGameMenu::OnStartRefusedDuringHandOver);
        refused.Subscribe(this, &PreGameMenu::OnStartRefusedDuringHandOver);
    }
    saveInSnapShot = true;
}

// Opens the sheet for an encounter. The steps depend on their order: clearing comes before the new
// callbacks are stored, the encounter is set up before the modal shows, and tutorials and the boss
// layout follow once the encounter is in place. An encounter that is null or has no location
// clears the sheet and stops there, without opening it.
void PreGameMenu::Show(std::shared_ptr<Encounter> newEncounter, OnPlayCallback newOnPlayCallback,
                       std::function<void()> onHideCallback, std::function<void()> newOnAutoWinCallback,
                       bool newWasRetry, bool newIsFailed) {
    // The screen is still up, or sliding away, for this very location: the request is a second tap, not a new one.
    // It is told apart before anything is cleared, so the screen on show keeps its roads and mode contents.
    if (GetNode().IsActive() && encounter != nullptr && newEncounter != nullptr &&
        encounter->location == newEncounter->location) {
        return;
    }
    // Clear empties the three callbacks too, so it has to run before the new ones are stored
    // further down.
    Clear();
    inDiskXpRewardSequence = false;

    isFailed = newIsFailed;
    wasRetry = newWasRetry;
    // The sheet runs at normal speed, whatever time scale was set before it opened.
    Util::SetTimeScale(1, false);
    encounter = std::move(newEncounter);
    if (encounter == nullptr || encounter->location == nullptr) {
        return;
    }

    if (playHighlight) {
        playHighlight->SetActive(userProgression != nullptr &&
                                 userProgression->ftueProgression->ShowNextLocationMarkerTutorial() > 0);
    }
    swipeToClose->SetEnabled(false);
    unitSelector->SetNextTutorial(nullptr, "");
    unitSelector->SetAutoUpdateExhaust(true);
    if (FtueTrackingService* tracking = FtueTrackingOf(gameServices)) {
        tracking->TrackPreGameShow(encounter->location->id, encounter->encounterIndex);
    }

    onPlayCallback = std::move(newOnPlayCallback);
    onBack = std::move(onHideCallback);
    onAutoWinCallback = std::move(newOnAutoWinCallback);
    // A unit picker still open from the last encounter is closed, so that the new one starts on
    // the sheet itself.
    if (unitSelector->IsBlocking()) {
        unitSelector->GetUnitSelectMenu().Back();
    }
    // Back does nothing until this is set, and Close clears it again.
    isOpen = true;

    SetupEncounter(encounter);
    // Each encounter's sheet opens at its top, however far the last one was scrolled.
    if (contentScroll) {
        // A glide begun by ScrollIntoSight would pull the list away from the top again, so it is
        // stopped before the position is set. Position 1 is the top.
        contentGlide.Stop();
        contentScroll->SetVerticalPosition(1);
    }
    if (raidHighlight) {
        raidHighlight->SetActive(false);
    }
    if (soundPlayer != nullptr) {
        soundPlayer->OnScreenMove();
        soundPlayer->OnPopupOpen();
    }

    menuSystems->modalManager.ShowDirection(*this, std::string(kTrackingId), kModalDepth, false, Direction::Up,
                                            ModalGroup::SlideUps);
    swipeToClose->Open(true, false, [this] { SetHighlightedPositionForCurrentTutorial(); });
    ShowTutorials();
    SetupBossLayout();
    SetupPlayerBuffs();
    if (buffPopup) {
        buffPopup->GetNode().SetActive(false);
    }
    collectionLockUnlockSequenceRunning = false;
    // CanSwipe refuses while this is above 0, so the sheet cannot be dismissed in the moment after
    // it opens.
    closeProtectionTime = kCloseProtectionSeconds;
    HideHeroContributionPanel(false);
    const Unlocks* unlocks = universe != nullptr ? universe->GetUnlocks() : nullptr;
    const Location* boosts = unlocks != nullptr ? unlocks->unlockBoostsPreGame : nullptr;
    // The argument is false only when three things hold together: the new flow is on, the universe
    // names an unlock location, and the player has not completed it once. The progress data is
    // read only when the first two hold.
    ToggleBoostsAndRestrictions(!gameConfig->newFtueFlowEnabled || boosts == nullptr ||
                                userProgressionData->locations.IsLocationCompletedOnce(boosts->id));
    menuSystems->modalManager.UpdateModalStack();
}

// Puts the beaten hero into its slot on the defeat screen. It gives up without a slot, gear or
// progress data, and also when an avatar already stands in the slot, which keeps a second defeat
// from stacking another.
void PreGameMenu::ShowDefeatedHero() {
    Node* heroRoot = levelFailedHeroContainer.Get();
    if (heroRoot == nullptr || HeroGear() == nullptr || userProgressionData == nullptr ||
        heroRoot->GetComponentInChildren<HeroAvatarView>() != nullptr) {
        return;
    }
    // The defeated hero stands in its slot as the top bar's picture of the hero does: its head, drawn into the slot's
    // rectangle, which a bare model on a canvas would never show.
    HeroAvatarView* view = HeroAvatarView::ReplacePicture(*heroRoot, true, std::string(kAssetBundleGroup));
    if (view == nullptr) {
        return;
    }
    // The avatar may still be under construction, in which case there is no animator to tell. The
    // flag is set only on one that is enabled and active up through its parents.
    const auto defeated = [](const HeroAvatarView& shown) {
        const HeroGearCustomization* built = shown.Avatar();
        engine::Animator* animator =
            built != nullptr ? built->GetNode().GetComponentInChildren<engine::Animator>() : nullptr;
        if (animator != nullptr && animator->IsActiveAndEnabled() && animator->GetNode().IsActiveInHierarchy()) {
            animator->SetBool("Defeat", true);
        }
    };
    // The pose is applied on two occasions: at once below, for an avatar that is already built,
    // and here each time a build finishes, for one that comes later. The handler holds a Ref and
    // tests it, as the view may be gone by then.
    view->onBuildDone.Subscribe(this, [shown = Ref<HeroAvatarView>(view), defeated](bool) {
        if (const HeroAvatarView* built = shown.Get()) {
            defeated(*built);
        }
    });
    defeated(*view);
}

void PreGameMenu::HideTheBattlesHud() {
    // The screen stands over the lost battle, whose board shows dimmed above the sheet; the battle's counters and
    // buttons belong to a battle in play, and showed through between the top bar's pills. Playing again shows them
    // with the next battle, leaving closes the HUD with the battle.
    GameHud* hud = menuSystems != nullptr ? menuSystems->GetGameHud(false) : nullptr;
    if (hud != nullptr && hud->IsOpen()) {
        hud->EndGame();
    }
}

// Goes through Show with the retry and failed flags set, then adds what only a defeat has. The
// callback for an automatic win is left empty, since this screen is opened without one.
void PreGameMenu::ShowLevelFailed(const std::shared_ptr<GameEndData>& gameEndData, OnPlayCallback newOnPlayCallback,
                                  std::function<void()> onHideCallback) {
    inDiskXpRewardSequence = false;
    const std::shared_ptr<Encounter> lost = gameEndData->gameRoundValues.encounter;
    Show(lost, std::move(newOnPlayCallback), std::move(onHideCallback), {}, true, true);
    // The lesson that follows the third creature's lesson belongs to the screen before the battle: after a defeat
    // the picker opens without it.
    unitSelector->SetNextTutorial(nullptr, "");
    ShowDefeatedHero();
    HideTheBattlesHud();
    // Show returns without taking the encounter when a sheet for the same location is still up,
    // and stops early without a location. If the encounter on show is not the lost one, the loot
    // below is not filled in for it.
    if (encounter != lost || encounter == nullptr || encounter->location == nullptr) {
        return;
    }
    if (soundPlayer != nullptr) {
        soundPlayer->OnLevelFailed();
    }

    const bool rainbow = encounter->location->type == LocationType::RainbowEvent;
    PreGameMenuRainbowEventContent* rainbowContent = rainbow ? GetRainbowEventContent() : nullptr;
    // A rainbow event has a loot row of its own. When its block is not there, or has no such row,
    // the sheet's common row is used instead.
    RewardList* keptRow = rainbowContent != nullptr && rainbowContent->rainbowLoot ? rainbowContent->rainbowLoot.Get()
                                                                                   : keptItemsContainer.Get();
    std::vector<ItemAmountConfig> kept;
    // The energy that a first completion would have cost is not spent on a defeat.
    const int energy =
        gameEndData->encounterCompletedBefore || gameConfig->energy == nullptr
            ? 0
            : gameConfig->energy->GetCompleteEncounterEnergyCost(*encounter->location, encounter->encounterIndex,
                                                                 !gameEndData->encounterCompletedBefore, false);
    // The energy saved is listed as a kept item ahead of the loot. Without a campaign energy item
    // there is nothing to picture it with, and it is left off the list.
    if (energy > 0 && gameConfig->standardItems.energyCampaign != nullptr) {
        kept.emplace_back(gameConfig->standardItems.energyCampaign, energy);
    }
    const std::vector<ItemAmountConfig>& killed = gameEndData->gameStats.enemiesKilledLoot.items;
    // A rainbow event with more drops than kMaxRainbowKeptItems shows only the first
    // kShownRainbowKeptItems of them; elsewhere the whole list is shown. The copy below relies on
    // this number not exceeding the length of the list.
    const size_t shown = rainbow && killed.size() > kMaxRainbowKeptItems ? kShownRainbowKeptItems : killed.size();
    kept.insert(kept.end(), killed.begin(), killed.begin() + static_cast<std::ptrdiff_t>(shown));
    if (keptRow != nullptr) {
        keptRow->Setup(kept, *menuSetup, std::string(kAssetBundleGroup));
        keptRow->GetNode().SetActive(!kept.empty());
    }

    const bool keepsLoot = gameEndData->ShouldGetLootOnFail();
    // The two captions test keepsLoot in opposite ways, so at most one shows. With nothing dropped
    // the lost caption stays away, while the kept one can still show for saved energy alone.
    if (keptLootText) {
        keptLootText->SetActive(keepsLoot && (energy > 0 || !killed.empty()));
    }
    if (lostLootText) {
        lostLootText->SetActive(!keepsLoot && !killed.empty());
    }
    if (bountyFailedText) {
        bountyFailedText->SetActive(false);
    }
    // The panel of the kept loot, with nothing kept or lost to tell of, would stand empty beside the rewards.
    if (keptItemsContainer && keptItemsContainer->GetNode().Parent() != nullptr) {
        keptItemsContainer->GetNode().Parent()->SetActive(!kept.empty() || (!keepsLoot && !killed.empty()));
    }
    if (topDivider) {
        topDivider->SetActive(!rainbow);
    }
    if (commonGroup) {
        commonGroup->SetActive(!rainbow);
    }
    if (TopBar* topBar = menuSystems->TopBar()) {
        topBar->Show();
        topBar->SetInputEnabled(false);
    }
    if (PostGameHeroSpellWidget* widget = heroSpellWidget.Get()) {
        widget->Show(*gameEndData);
        if (gameEndData->actualDiskXpGained > 0) {
            // Raised before the routine starts and lowered at its end. Show and ShowLevelFailed
            // lower it as well, so a sheet opened anew does not begin in the middle of the
            // sequence.
            inDiskXpRewardSequence = true;
            StartRoutine(DiskXpSequence());
        }
    }
}

void PreGameMenu::ShareLootRow() {
    if (!lootRow) {
        return;
    }
    // The number of columns is settled first, because the preferred widths read below depend on
    // how the kept items are laid out.
    LineUpKeptItems();
    // Each panel's share is the width that it needs, so that at the row's width they need, or more, none is narrower
    // than what it holds.
    for (Node* panel : lootRow->Children()) {
        LayoutElement* element = panel->GetComponent<LayoutElement>();
        if (element != nullptr && panel->IsActive()) {
            // The weight is at least 1, so a visible panel that asks for no width still gets a
            // share. Panels that prefer 300 and 100 weigh 3 to 1.
            element->SetFlex(std::max(1.0f, engine::Layout::PreferredLength(*panel, Axis::Horizontal)));
        }
    }
}

// Chooses between one line and two for the kept items, by how small the loot row would have to be
// drawn to fit with one line. It reads lootRow without a test, so callers have to make sure of it
// first, as ShareLootRow does.
void PreGameMenu::LineUpKeptItems() {
    if (!keptItemsContainer) {
        return;
    }
    Node& items = keptItemsContainer->GetNode();
    engine::Grid* grid = items.GetComponent<engine::Grid>();
    Node* panel = items.Parent();
    const engine::LayoutGroup* panelLayout = panel != nullptr ? panel->GetComponent<engine::LayoutGroup>() : nullptr;
    const Node* frame = lootRow->Parent();
    if (grid == nullptr || panelLayout == nullptr || frame == nullptr) {
        return;
    }
    const int count = static_cast<int>(keptItemsContainer->GetItemIcons().size());
    // An empty list still gets one column.
    int columns = std::max(count, 1);
    if (count >= kFewestOnTwoLines) {
        // The row's width with the found things on one line: the panel is as wide as the widest of its captions and
        // its items.
        float captions = 0;
        for (const Node* part : panel->Children()) {
            // The items are left out of this maximum. Their present width reflects the columns
            // that the grid has now, while the question is how wide a single line would be.
            if (part != &items && part->IsActive()) {
                captions = std::max(captions, engine::Layout::PreferredLength(*part, Axis::Horizontal));
            }
        }
        const float panelOnOneLine = std::max(captions, LineWidth(*grid, count)) + panelLayout->Padding().Horizontal();
        // The row's width with this panel's present width taken out and its one-line width put in:
        // a row of 900 with a panel of 300 that would need 500 on one line comes to 1100.
        const float oneLine = engine::Layout::PreferredLength(*lootRow, Axis::Horizontal) -
                              engine::Layout::PreferredLength(*panel, Axis::Horizontal) + panelOnOneLine;
        const float room = frame->GetRect().LocalRect().width;
        // The ratio is the scale at which one line would fit. With room for 600 against 1100 it is
        // about 0.55, below 0.6, and the items take two lines; with room for 700 it is about 0.64,
        // and they keep to one.
        if (room / oneLine < kLeastReadableScale) {
            // Rounded up, so that an odd item goes on the first line: 5 items make 3 columns, 7
            // make 4. Rounding down would start a third line.
            columns = (count + 1) / 2;
        }
    }
    if (grid->ColumnCount() != columns) {
        grid->SetColumns(columns);
    }
}

// Plays the experience gained over the top bar. It uses the hero spell widget without a test,
// because ShowLevelFailed starts it only after finding one.
engine::Routine PreGameMenu::DiskXpSequence() {
    TopBar* topBar = menuSystems->TopBar();
    // The screen shows the bar as it opens, and it stays for as long as the screen does: the bar slides out again only
    // when this sequence slid it in, or the battle's HUD would show through at the top.
    const bool slidIn = topBar != nullptr && !topBar->GetNode().IsActive();
    if (topBar != nullptr) {
        topBar->SlideIn();
    }
    co_await Wait::Seconds(1);
    // Shared between the routine and both callbacks, so the flag is still there for whichever
    // fires, even if the routine has ended by then. Either callback releases the wait below.
    auto effectDone = std::make_shared<bool>(false);
    heroSpellWidget->TriggerXpEffect({}, [effectDone] { *effectDone = true; }, [effectDone] { *effectDone = true; });
    // A lower bound: the sequence takes these two seconds however soon the effect is over, and
    // after that waits for as long as the effect still needs.
    co_await Wait::Seconds(2);
    co_await Wait::Until([effectDone] { return *effectDone; });
    // True only when a top bar was found, which is why the pointer is used here without another
    // test.
    if (slidIn) {
        topBar->SlideOut(0);
    }
    inDiskXpRewardSequence = false;
}

void PreGameMenu::HideModeContentViews() {
    // Loading a block shows its place; an emptied place that stayed shown would still take a gap of the column, and
    // a few of them push play off the sheet of the next mode.
    std::vector<DynamicallyLoadedContentView*> views = {treasureCavesEventDownloadedContent.Get(),
                                                        rainbowEventDownloadedContent.Get()};
    for (const GameModeIdListEntry<DynamicallyLoadedContentView>& entry :
         gameModeContents.downloadedContents.idListEntries) {
        views.push_back(entry.entry);
    }
    for (DynamicallyLoadedContentView* view : views) {
        if (view != nullptr) {
            view->GetNode().SetActive(false);
        }
    }
}

// Takes away what the last encounter put on the sheet. The encounter itself stays, as Show
// replaces it right afterwards; its early check for a second tap has to come before this call.
void PreGameMenu::Clear() {
    if (festivalbossArenaContent) {
        festivalbossArenaContent->Clear();
    }
    if (treasureHuntContent) {
        treasureHuntContent->Clear([](PregameMenu::TreasureHuntContent& content) { content.Clear(); });
    }
    if (treasureCavesEventContent) {
        treasureCavesEventContent->Clear();
    }
    if (rainbowEventContent) {
        rainbowEventContent->Clear();
    }
    if (guildChallengeContent) {
        guildChallengeContent->Clear();
        guildChallengeContent->GetNode().SetActive(false);
    }
    if (guildChallengeCrest) {
        guildChallengeCrest->GetNode().SetActive(false);
    }
    // Undoes what UpdateShow set up for the guild boss. The relays are collected inside the
    // callback, while the block still exists, so that they can be taken off the swipe's blocking
    // list.
    if (guildBossContent && guildBossContent->IsInstantiated()) {
        std::vector<InputRelay*> relays;
        guildBossContent->Clear([&relays](PreGameMenuGuildBossContent& content) {
            relays = content.InputRelays();
            content.OnMenuRelease();
        });
        swipeToClose->RemoveBlockingObjects(relays);
        // The tier tints the sheet's own nodes, so the colours have to be put back or the next
        // mode would inherit them.
        GuildBossTierColor::ResetToDefaultColors(GetNode());
    }
    if (pvpContent) {
        pvpContent->Clear();
    }
    if (pvpTournamentContent) {
        pvpTournamentContent->Clear();
    }
    if (pvpOpponentOverlay) {
        pvpOpponentOverlay->Hide();
    }
    if (bountyContent) {
        bountyContent->Clear();
    }
    if (treasureCavesContent) {
        treasureCavesContent->Clear([](PreGameContentTreasureCaves& content) { content.Clear(); });
    }
    HideModeContentViews();
    DestroyTutorial();
    // UpdateEncounter returns early for the modes without a reward preview and does not touch the
    // containers then. It relies on both being hidden here, or the last encounter's rewards would
    // stay in sight.
    if (verticalRewardContainer) {
        verticalRewardContainer->SetActive(false);
    }
    if (horizontalRewardContainer) {
        horizontalRewardContainer->SetActive(false);
    }
    // Releases what the callbacks captured, and keeps a late press from answering the caller of
    // the previous Show.
    onPlayCallback = {};
    onBack = {};
    onAutoWinCallback = {};
    // Last of all, once the blocks made from this group's assets have been cleared.
    GrixAssets::UnloadAssetBundleGroup(std::string(kAssetBundleGroup));
}

// Show calls this, and so does the boss arena's block to move on to another encounter while the
// sheet stays open. It therefore leaves the callbacks, the modal and the scroll position alone.
void PreGameMenu::SetupEncounter(const std::shared_ptr<Encounter>& newEncounter) {
    encounter = newEncounter;
    if (encounter == nullptr || encounter->location == nullptr) {
        return;
    }
    gameMode = encounter->GetGameMode();
    SetupLineupHeader();
    Prepare();
    UpdateShow();
    SetupStringReplaceParameters();
    GlobalGameData::GetEncounter().location = encounter->location;
    GlobalGameData::GetEncounter().level = encounter->level;
    SetupCollectionLock();
}

// The header is built anew for each encounter, because the blueprint itself depends on whether
// there are restrictions, modifiers or both.
void PreGameMenu::SetupLineupHeader() {
    RenderUtil::DestroyChildren(lineupHeaderRoot.Get(), true);
    // Emptied at once, so that when no blueprint is found the rest of the screen sees no header
    // instead of the one just destroyed.
    lineupHeader = {};
    const UnitAttributeMenuSetup* attributes = menuSetup->unitAttributeMenuSetup;
    const bool restricted = encounter->HasLineupRestrictions();
    const bool modified = encounter->HasUnitModifiers();
    const Node* blueprint =
        attributes != nullptr ? attributes->GetLineupHeaderBlueprint(restricted, modified) : nullptr;
    if (blueprint == nullptr) {
        return;
    }
    lineupHeader = RenderUtil::InstantiateBlueprint<PreGameLineupHeader>(blueprint, lineupHeaderRoot.Get());
    const CrestType crestType = CrestUtils::GetCrestType(encounter->location, encounter->encounterIndex);
    // The modifier lists are passed by address and the header sorts them in place, which reorders
    // the encounter's own lists. The optional stat modifiers are dereferenced only when
    // HasUnitModifiers is true, so that answer has to imply that they are set.
    lineupHeader->Setup(
        restricted ? &encounter->simpleLineupRestriction : nullptr,
        modified ? &*encounter->playerUnitStatModifiers : nullptr, modified ? &encounter->unitModifiers : nullptr,
        Bind(this, [this](Node& target) { OnBuffInfoPressed(target); }), *menuSetup,
        menuSetup->GetCrestMaterial(crestType, encounter->rarity, encounter->location->elite), this, encounter->level);
    if (Node* buffsRoot = lineupHeader->BuffsRoot()) {
        SetupPlayerBuffs(*buffsRoot);
    }
    // Comes after the buffs, because it counts the icons that show; asked earlier, it would leave
    // the title in room that the buffs then need.
    lineupHeader->FitTitle();
}

// Uses the encounter and its location without a test, since SetupEncounter has returned already
// when either is missing. Other callers have to make sure of the same.
void PreGameMenu::Prepare() {
    unitSelector->Prepare(encounter->location, encounter->liveEventId, encounter->level,
                          encounter->playerUnitStatModifiers, encounter->simpleLineupRestriction,
                          gameConfig != nullptr ? encounter->GetStartEncounterProductItem(*gameConfig) : nullptr);
    if (PreGameMenuDifficulty* difficulty = difficultySelector.Get()) {
        difficulty->Prepare(encounter->location);
    }
}

// Refreshes the sheet for the encounter it holds. SetupEncounter calls it, and so does the unhide
// event, which can come while there is no encounter; hence the first test. The line-up is passed
// on last, when the selector and the rewards are up to date.
void PreGameMenu::UpdateShow() {
    if (encounter == nullptr || encounter->location == nullptr) {
        return;
    }
    SetupHardCampaign();
    if (festivalbossArenaContent && TypeOf(*encounter) == LocationType::BossArena && userProgression != nullptr) {
        // The callbacks hold a shared pointer of their own. If one runs after the sheet has moved
        // on, it still sets up the encounter that it was asked for, and the encounter is still
        // alive.
        const std::shared_ptr<Encounter> shown = encounter;
        festivalbossArenaContent->Instantiate(
            std::string(kAssetBundleGroup),
            [this](PreGameMenuBossArenaContent& content) {
                content.Init(*userProgression, *menuSetup, settings, *menuSystems,
                             Bind(this, [this](std::shared_ptr<Encounter> next) { SetupEncounter(next); }),
                             std::string(kAssetBundleGroup));
            },
            [shown](PreGameMenuBossArenaContent& content) { content.Setup(shown); },
            [this](PrePostGameMenuFestivalBossArenaCrest& crest) { crest.Init(*menuSetup); },
            [shown](PrePostGameMenuFestivalBossArenaCrest& crest) { crest.Show(shown.get()); });
    }
    ShowEventContents();
    ShowModeContents();
    ApplyDifficulty();
    if (PreGameMenuAutoWinContent* autoWin = autoWinContent.Get()) {
        autoWin->Setup(encounter);
    }
    const std::string group(kAssetBundleGroup);
    if (guildBossContent && TypeOf(*encounter) == LocationType::GuildBoss && userProgression != nullptr) {
        const std::shared_ptr<Encounter> shown = encounter;
        guildBossContent->Instantiate(
            group,
            [this, group](PreGameMenuGuildBossContent& content) {
                content.Init(*userProgression, *menuSystems, *menuSetup, settings, this, universe, HeroGear(), group);
                // Registered with the swipe so that a drag on the block's own controls is not
                // taken for closing the sheet. Clear removes them again.
                swipeToClose->AddBlockingObjects(content.InputRelays());
            },
            [shown](PreGameMenuGuildBossContent& content) { content.Setup(shown, nullptr, HeroGear()); },
            [this](PregameMenuGuildBossCrest& crest) { crest.Init(*menuSetup); },
            [this, shown](PregameMenuGuildBossCrest& crest) {
                // Needs no test of its own: Init sets the progress data together with
                // userProgression, which the condition above has checked.
                crest.Show(shown->level, userProgressionData->guild.GetGuildState());
            });
        // There may be no content to link yet; the crest is handed over only when the block is
        // there.
        if (PreGameMenuGuildBossContent* content = guildBossContent->Content()) {
            content->pregameMenuGuildBossCrest = guildBossContent->Crest();
        }
    }
    // The location's type is not enough: the encounter must also carry its match data. One without
    // it gets no block instead of one that would read a null pointer.
    if (pvpContent && TypeOf(*encounter) == LocationType::Pvp && encounter->pvp != nullptr) {
        const std::shared_ptr<Encounter> shown = encounter;
        pvpContent->Instantiate(
            group,
            [this, group](PreGameMenuPvpContent& content) {
                content.Init(menuSystems->menuReference, group, pvpOpponentOverlay.Get());
            },
            [shown](PreGameMenuPvpContent& content) { content.UpdateShow(shown); },
            [this](PrePostGameMenuPvpCrest& crest) { crest.Init(*menuSetup); },
            [shown](PrePostGameMenuPvpCrest& crest) { crest.Show(*shown); });
    }
    if (pvpTournamentContent && TypeOf(*encounter) == LocationType::PvpTournament &&
        encounter->heroChallenge != nullptr && userProgression != nullptr) {
        const std::shared_ptr<Encounter> shown = encounter;
        pvpTournamentContent->Instantiate(
            group,
            [this, group](PreGameMenuPvpTournamentContent& content) {
                content.Init(*userProgression, *gameConfig, *menuSetup, *menuSystems, group, pvpOpponentOverlay.Get());
            },
            [shown](PreGameMenuPvpTournamentContent& content) { content.UpdateShowForHeroChallenge(shown); },
            [this](PrePostGameMenuPvpCrest& crest) { crest.Init(*menuSetup); },
            [shown](PrePostGameMenuPvpCrest& crest) { crest.Show(*shown); });
    }
    if (guildChallengeContent) {
        const bool challenge =
            TypeOf(*encounter) == LocationType::GuildChallenge && encounter->guildChallenge != nullptr;
        guildChallengeContent->GetNode().SetActive(challenge);
        if (challenge) {
            guildChallengeContent->UpdateShowForGuildChallenge(encounter);
        }
        // The block needs only the challenge, but the crest also needs a match. A challenge
        // without one shows the block and hides the crest.
        const PvpMatch* match = challenge ? encounter->guildChallenge->match.get() : nullptr;
        if (guildChallengeCrest) {
            guildChallengeCrest->GetNode().SetActive(match != nullptr);
        }
        if (guildChallengeCrest && match != nullptr && userProgression != nullptr && menuSetup != nullptr) {
            guildChallengeCrest->Init(*userProgression, *menuSetup);
            guildChallengeCrest->Show(*match);
        }
    }
    UpdatePlayButtons();
    SelectHeroSpellButtons->Show(encounter);
    HandleVisualOverride();
    unitSelector->UpdateShow(false, encounter);
    if (resetCooldownPopup) {
        resetCooldownPopup->Hide();
    }
    UpdateLevelTexts();
    UpdateEncounter();
    // Only after UpdateEncounter, which decides which lists show; asked before it, the panel would
    // follow the previous encounter's rewards.
    ShowRewardPanelWhenFilled(horizontalRewardContainer.Get(), verticalRewardContainer.Get());
    // Follows the selector's own update above, so that the encounter receives the units as they
    // now stand. It also brings the play buttons up to date once more.
    OnLineupChanged();

    const bool cheat = settings != nullptr && settings->IsCheatMode();
    if (autoPickLineupButton) {
        autoPickLineupButton->GetNode().SetActive(encounter->hasAutoPick || cheat);
    }
    if (cheatToHereButton) {
        cheatToHereButton->SetActive(cheat && !EncounterCompletedOnce() &&
                                     encounter->location->GetGameMode() == GameMode::Campaign);
    }
}

// Sets the boss picture and the matching places of header and difficulty. An encounter that is not
// a boss one normally ends with a null layout, which sends both back to their default places.
void PreGameMenu::SetupBossLayout() {
    const bool bossArena = encounter->bossArenaEncounter != nullptr;
    const bool applies = TypeOf(*encounter) == LocationType::CampaignBoss || bossArena;
    const Level* level = encounter->level;
    const bool levelHasBoss = level != nullptr && level->preGameMenuBossBlueprint.HasReference();
    if (campaignBossGroup) {
        campaignBossGroup->SetActive(applies);
    }
    // Emptied whether or not a new boss follows, so the previous encounter's picture does not stay
    // behind.
    RenderUtil::DestroyChildren(campaignBossLocator.Get(), true);
    const GameModeSpecificLayout* layout = nullptr;
    const std::string group(kAssetBundleGroup);
    if (applies) {
        layout = &campaignBossLayout;
        if (campaignBossLocator && levelHasBoss) {
            RenderUtil::InstantiateBlueprint(level->preGameMenuBossBlueprint, group, campaignBossLocator.Get());
        }
    }
    // A designed look may show a campaign boss for another encounter, in place of the level's own boss.
    const LevelVisualOverrideAsset* visualOverride = VisualOverride();
    const Node* overrideBoss = visualOverride != nullptr ? visualOverride->GetBossBlueprint() : nullptr;
    // The override takes effect only where the boss layout does not apply already and the level
    // has a boss blueprint. A campaign boss or an arena encounter keeps its own picture.
    if (!applies && overrideBoss != nullptr && campaignBossLocator && levelHasBoss) {
        layout = &campaignBossLayout;
        if (campaignBossGroup) {
            campaignBossGroup->SetActive(true);
        }
        RenderUtil::DestroyChildren(campaignBossLocator.Get(), true);
        RenderUtil::InstantiateBlueprint(overrideBoss, campaignBossLocator.Get());
    }
    SetupGameModeSpecificLayout(layout);
}

void PreGameMenu::SetupGameModeSpecificLayout(const GameModeSpecificLayout* layout) {
    // A locator that the sheet lacks is skipped. Without a layout, or with one that leaves this
    // position unset, the locator returns to its default, so a place from the last encounter does
    // not carry over.
    const auto place = [](OptionalRef<Node>& locator, const OptionalRef<Node>* position, const Vector3& fallback) {
        if (!locator) {
            return;
        }
        const Node* target = position != nullptr ? position->Get() : nullptr;
        locator->SetLocalPosition(target != nullptr ? target->LocalPosition() : fallback);
    };
    place(headerLocator, layout != nullptr ? &layout->headerPosition : nullptr, defaultHeaderGroupPosition);
    place(difficultyLocator, layout != nullptr ? &layout->difficultyPosition : nullptr, defaultDifficultyGroupPosition);
}

// Null when the encounter names no override, when the menu setup does not know the name, and when
// the entry has no asset to give. Callers treat all three alike and keep the ordinary look.
const LevelVisualOverrideAsset* PreGameMenu::VisualOverride() const {
    if (encounter == nullptr || encounter->prePostGameVisualOverrideId.empty()) {
        return nullptr;
    }
    const LazyAsset<const LevelVisualOverrideAsset>* found =
        menuSetup->GetPrePostGameMenuVisualOverride(encounter->prePostGameVisualOverrideId);
    return found != nullptr ? found->Get() : nullptr;
}

void PreGameMenu::HandleVisualOverride() {
    const LevelVisualOverrideAsset* visualOverride = VisualOverride();
    if (visualOverride == nullptr) {
        return;
    }
    // The crests of the override's type belong to the mode contents: the boss arena's
    // (PrePostGameMenuFestivalBossArenaCrest::Show(crestRarity)) when the mapping has BossArena, the treasure hunt's
    // (TreasureHuntCrest::Show(encounter, crestRarity)) when it has TreasureHunt, and the treasure caves'
    // (PrePostGameMenuTreasureCavesCrest::Show(encounter, crestRarity)).
    if (visualOverride->crestStyle == CrestVisualOverrideStyle::BossArena && festivalbossArenaContent) {
        // Copied out of the asset, so the callback does not depend on the override still being
        // there when it runs.
        const Rarity rarity = visualOverride->crestRarity;
        festivalbossArenaContent->InstantiateCrest(
            std::string(kAssetBundleGroup),
            [this](PrePostGameMenuFestivalBossArenaCrest& crest) { crest.Init(*menuSetup); },
            [rarity](PrePostGameMenuFestivalBossArenaCrest& crest) { crest.Show(rarity); });
    }
    // The overrides have no treasure-hunt style, so the hunt's crest shows with its block.
    if (visualOverride->crestStyle == CrestVisualOverrideStyle::TreasureCaves && treasureCavesContent) {
        const Rarity rarity = visualOverride->crestRarity;
        const std::shared_ptr<Encounter> shown = encounter;
        treasureCavesContent->InstantiateCrest(
            std::string(kAssetBundleGroup),
            [this](PrePostGameMenuTreasureCavesCrest& crest) { crest.Init(*menuSetup); },
            [shown, rarity](PrePostGameMenuTreasureCavesCrest& crest) { crest.Show(*shown, rarity); });
    }
}

void PreGameMenu::UpdateLevelTexts() {
    const LocationType type = TypeOf(*encounter);
    const bool treasureHunt = encounter->treasureHuntEncounter != nullptr;
    std::string name;
    // A player match goes without a name here. Otherwise the encounter's own name, which is a term
    // to be looked up, goes before the level's display name, and an encounter with neither gets an
    // empty text that hides the line.
    if (encounter->pvp != nullptr) {
        name.clear();
    } else if (encounter->encounterName.empty()) {
        name = encounter->level != nullptr ? encounter->level->GetDisplayName() : std::string();
    } else {
        name = LocalizationUtil::GetString(encounter->encounterName);
    }
    levelText->SetText(name);
    // A level without a name leaves no empty line, which would push Play below a short screen.
    levelText->GetNode().SetActive(type != LocationType::GuildBoss && type != LocationType::Bounty && !treasureHunt &&
                                   !name.empty());

    if (descriptionRoot) {
        // For these encounters the common description is hidden, whatever text it would hold.
        const bool modeOwnDescription = encounter->bounty != nullptr || encounter->pvp != nullptr ||
                                        encounter->heroChallenge != nullptr || type == LocationType::GuildBoss ||
                                        type == LocationType::BossArena || type == LocationType::RainbowEvent;
        descriptionRoot->SetActive(!modeOwnDescription);
    }
    if (missionText) {
        const bool noMission = type == LocationType::TreasureCaves || type == LocationType::BossArena || treasureHunt;
        std::string mission = noMission || encounter->level == nullptr ? std::string() : encounter->level->GetMission();
        // A level whose designer wrote no mission of its own still says what wins it within a turn budget.
        if (mission.empty() && !noMission) {
            mission = TurnBudgetMission(*encounter);
        }
        missionText->SetText(mission);
        // A level without a mission leaves no empty line.
        missionText->GetNode().SetActive(!missionText->Text().empty());
    }
}

// Refreshes the encounter's picture first, then the reward preview. The picture is updated for
// every mode; the early returns below concern the rewards alone.
void PreGameMenu::UpdateEncounter() {
    if (EncounterView* view = encounterView.Get()) {
        view->SetHasCompletedOnce(EncounterCompletedOnce());
        view->UpdateEncounter(CrestUtils::GetCrestType(encounter->location, encounter->encounterIndex),
                              encounter->level, true, encounter.get(), isFailed);
    }
    if (!verticalRewardContainer || !horizontalRewardContainer || universe == nullptr) {
        return;
    }
    const LocationType type = TypeOf(*encounter);
    // A bounty hides its preview only before the battle. After a defeat it goes on and shows the
    // rewards like any other encounter that has a preview.
    if (type == LocationType::Bounty && !isFailed) {
        verticalRewardContainer->SetActive(false);
        horizontalRewardContainer->SetActive(false);
        if (possibleRewardHorizontal) {
            possibleRewardHorizontal->GetNode().SetActive(false);
        }
        return;
    }
    static constexpr LocationType kWithoutPreview[] = {LocationType::TreasureCaves, LocationType::Pvp,
                                                       LocationType::GuildBoss,     LocationType::RainbowEvent,
                                                       LocationType::BossArena,     LocationType::TreasureHuntEvent,
                                                       LocationType::PvpTournament, LocationType::GuildChallenge};
    if (std::ranges::find(kWithoutPreview, type) != std::end(kWithoutPreview)) {
        return;
    }

    // The argument is true while the encounter has not been completed, so the preview can differ
    // between a first win and a repeat.
    const std::shared_ptr<const Reward> reward = encounter->GetReward(!EncounterCompletedOnce());
    RewardPreviewInfo preview = RewardUtil::GetRewardPreviewInfo(*universe, *gameConfig, reward.get());
    RewardUtil::AddLootNodeRanges(*universe, reward.get(), userProgressionData->hero.level, preview);
    const std::string group(kAssetBundleGroup);
    // Any possible gem loot stacks the rows, whatever the count. Without it the count decides: 5
    // guaranteed and 3 "at least" rewards make 8 and stack, while 4 and 3 make 7 and stay on one
    // line.
    const bool vertical = !preview.possibleGemLoot.empty() ||
                          preview.guaranteedLoot.size() + preview.atLeastLoot.size() > kMaxHorizontalRewards;
    verticalRewardContainer->SetActive(vertical);
    horizontalRewardContainer->SetActive(!vertical);
    const LootProgressionData& loot = userProgressionData->loot;
    // One helper for lists of different item types; the extra arguments go on to the list's Setup.
    // An empty list is set up as well and then hidden, so it keeps no items from the last
    // encounter. The captions come last, because they look through the icons that Setup made.
    auto setUp = [&](OptionalRef<RewardList>& list, const auto& items, auto&&... extra) {
        if (!list) {
            return;
        }
        list->Setup(items, *menuSetup, group, extra...);
        list->GetNode().SetActive(!items.empty());
        list->UpdateLocks(loot);
        CaptionHeroXp(*list, universe->standardItems != nullptr ? universe->standardItems->xpItem : nullptr);
    };
    if (vertical) {
        setUp(guaranteedRewardVertical, preview.guaranteedLoot, false);
        setUp(atLeastRewardVertical, preview.atLeastLoot);
        setUp(possibleRewardVertical, preview.possibleGemLoot);
    } else {
        // The one-line form has no row for "at least" rewards, so they take the one for possible
        // rewards. That row is free here, since any possible gem loot would have chosen the
        // stacked form.
        setUp(guaranteedRewardHorizontal, preview.guaranteedLoot, false);
        setUp(possibleRewardHorizontal, preview.atLeastLoot);
    }
}

// The selector calls this on a change of line-up, and UpdateShow and PostSetEncounter end with it.
// The encounter receives the new units before the play buttons are updated, so that the buttons
// can go by the line-up now chosen.
void PreGameMenu::OnLineupChanged() {
    if (encounter != nullptr && userProgressionData != nullptr) {
        encounter->UpdatePlayerUnits(unitSelector->GetPlayerUnits(),
                                     unitSelector->GetPlayerUnitsForHeroStatContribution(), *userProgressionData,
                                     *gameConfig);
    }
    UpdatePlayButtons();
}

// Swaps the encounter without rebuilding the sheet: the spell buttons, the units and the play
// buttons follow, while the header, texts and rewards stay as they are. SetupEncounter is the call
// for an encounter that looks different.
void PreGameMenu::PostSetEncounter(std::shared_ptr<Encounter> newEncounter) {
    encounter = std::move(newEncounter);
    SelectHeroSpellButtons->Show(encounter);
    OnLineupChanged();
}

// The line-up header asks this before its info buttons react.
bool PreGameMenu::IsFullyOpen() const {
    return swipeToClose->IsFullyOpen();
}

// Returns true only when the row is in view already. A call that starts a glide returns false, as
// do one for a hidden row and one that can move nothing, so a caller asks again until the answer
// is true.
bool PreGameMenu::ScrollIntoSight(const Node& node) {
    if (!contentScroll || node.FindRect() == nullptr || !node.IsActiveInHierarchy()) {
        return false;
    }
    engine::ScrollView& list = *contentScroll;
    const RectTransform& view = list.Viewport();
    // The heights below are the view's own, whatever scales the sheet on its way in.
    const auto spanOf = [toView = view.GetNode().WorldToLocal()](const RectTransform& rect) {
        // Starting from the two extremes, the first corner replaces both. All the corners are
        // taken, so the span holds however the sheet is scaled or turned.
        float low = std::numeric_limits<float>::max();
        float high = std::numeric_limits<float>::lowest();
        for (const Vector3& corner : rect.WorldCorners()) {
            const float y = (toView * Vector4(corner, 1)).y;
            low = std::min(low, y);
            high = std::max(high, y);
        }
        return std::pair(low, high);
    };
    // A pixel's rounding at the fold is not a row out of sight.
    constexpr float kSlack = 2;
    const Rect shown = view.LocalRect();
    const auto [low, high] = spanOf(node.GetRect());
    // How far the row sticks out at each end, negative where it lies inside. For a view from 0 to
    // 400 and a row from -50 to 30, below is 50 and above is -370.
    const float below = shown.y - low;
    const float above = high - shown.Max().y;
    if (below <= kSlack && above <= kSlack) {
        return true;
    }
    // A finger on the list or a glide under way comes first; the next call looks at the positions
    // again.
    if (list.IsDragging() || contentGlide.IsRunning()) {
        return false;
    }
    const auto [contentLow, contentHigh] = spanOf(list.Content());
    // The distance the content can move. It is 0 or less when everything fits, and has to be ruled
    // out before it divides the offset below.
    const float travel = (contentHigh - contentLow) - shown.height;
    if (travel <= 0) {
        return false;
    }
    // The content moves up to bring a row from under the fold, down for one above the view's top; a row taller than
    // the view shows its top. The position runs from 1 at the top to 0 at the foot.
    const float moveUp = above > kSlack ? -above : below;
    const float from = list.VerticalPosition();
    // The offset becomes a share of the travel. With a travel of 500 and the position at 1, a row
    // 50 below the fold leads to 1 - 50 / 500 = 0.9; the clamp keeps a target past either end on
    // the list.
    const float to = std::clamp(from - moveUp / travel, 0.0f, 1.0f);
    // Multiplying by the travel turns the change back into a distance. One this small means that
    // the list is as far as it goes in that direction, and a glide would be invisible.
    if (std::abs(to - from) * travel <= kSlack) {
        return false;
    }
    // Momentum left over from an earlier drag would work against the glide.
    list.StopMovement();
    contentGlide = Tweens::Value(list, from, to, kSightGlideSeconds, [view = &list](float position) {
                       // A finger that takes the list meanwhile has it.
                       if (!view->IsDragging()) {
                           view->SetVerticalPosition(position);
                       }
                   }).Eased(engine::Ease::QuadOut);
    return false;
}

// One slot is enough, but it has to meet every condition: the player may change it, a unit stands
// in it, at least two units are counted for it, and its colour is among the level's own or
// optional ones.
bool PreGameMenu::IsHeroStatsPanelUnlocked() const {
    if (encounter == nullptr || encounter->level == nullptr) {
        return false;
    }
    const Level& level = *encounter->level;
    return std::ranges::any_of(unitSelector->GetPlayerSlots(), [&](const UnitSlotData& slot) {
        const bool levelColour =
            std::ranges::find(level.playerUnitColors, slot.unitElement) != level.playerUnitColors.end() ||
            std::ranges::find(level.optionalPlayerUnitColors, slot.unitElement) != level.optionalPlayerUnitColors.end();
        return slot.isAllowedToSwitchUnit && slot.unit != nullptr && slot.numberOfUnits >= 2 && levelColour;
    });
}

void PreGameMenu::ShowHeroStatsContributionPanel(const std::vector<const UnitTypeConfig*>& lineup) {
    PregameHeroContributionStatsPanel* panel = heroContributionStatsPanel.Get();
    // Without an encounter or a level the panel counts as locked, so the encounter can be used
    // below without a test.
    if (panel == nullptr || !IsHeroStatsPanelUnlocked()) {
        return;
    }
    panel->Show();
    panel->UpdateContributions(lineup, encounter->location, encounter.get());
}

void PreGameMenu::ShowHeroStatsContributionPanelWithHighlightedElement(const std::vector<const UnitTypeConfig*>& lineup,
                                                                       UnitElement element, bool showDiff) {
    PregameHeroContributionStatsPanel* panel = heroContributionStatsPanel.Get();
    if (panel == nullptr || !IsHeroStatsPanelUnlocked()) {
        return;
    }
    panel->Show();
    panel->UpdateContributionsWithPortrait(lineup, element, showDiff, encounter->location, encounter.get());
}

// Updates the figures without opening the panel, for a change of line-up while it may already be
// up. Opening it is left to the two methods above.
void PreGameMenu::SetupHeroStatsContributionPanel(const std::vector<const UnitTypeConfig*>& lineup) {
    PregameHeroContributionStatsPanel* panel = heroContributionStatsPanel.Get();
    if (panel == nullptr || !IsHeroStatsPanelUnlocked()) {
        return;
    }
    panel->UpdateContributions(lineup, encounter->location, encounter.get());
}

void PreGameMenu::HideHeroContributionPanel(bool animate) {
    PregameHeroContributionStatsPanel* panel = heroContributionStatsPanel.Get();
    if (panel == nullptr || !IsHeroStatsPanelUnlocked()) {
        return;
    }
    if (animate) {
        panel->SlideOut();
    } else {
        panel->GetNode().SetActive(false);
    }
}

// The popup object can still be there after it has closed, so its own state is asked as well.
bool PreGameMenu::IsShowingTutorial() const {
    return currentTutorial != nullptr && currentTutorial->IsOpen();
}

// Starts at most one of the three line-up lessons, tried in order, so the conditions of the later
// ones count only when the earlier ones do not apply. The hero spell lesson after a retry is
// tested separately.
void PreGameMenu::ShowTutorials() {
    FtueProgression* ftue = userProgression != nullptr ? userProgression->ftueProgression.get() : nullptr;
    if (ftue == nullptr || encounter == nullptr || gameConfig == nullptr) {
        return;
    }
    const Level* level = encounter->level;
    const LocationConfig* location = encounter->location;
    const bool green = level != nullptr &&
                       std::ranges::find(level->playerUnitColors, UnitElement::GREEN) != level->playerUnitColors.end();
    const WorldMenu* shell = menuSystems != nullptr ? MenuOf(menuSystems->worldMenu, false) : nullptr;
    // The world menu directs tutorials of its own. While it shows one, the lesson about a better
    // unit holds back; without a director nothing stands in its way.
    const WorldFtueTutorialManager* director = shell != nullptr ? shell->GetWorldFtueTutorialManager() : nullptr;
    if (ftue->SlotThirdUnit() && green && location != nullptr && location->type == LocationType::Campaign &&
        !encounter->isTutorialEncounter) {
        if (!gameConfig->newFtueFlowEnabled) {
            // The lesson points at the empty place it speaks of, which Play waits for.
            ShowBasicPopup(slotThirdUnitTutorial.Get(), "pre_game_slot_third_unit",
                           Bind(this, [this] { highlightedCreatureSpotForTutorial.reset(); }));
            // Set before the highlight is placed, since that goes by the spot named here. The
            // popup's callback clears it again.
            highlightedCreatureSpotForTutorial = UnitElement::GREEN;
            SetHighlightedPositionForCurrentTutorial();
        }
        // Given to the selector in both flows; the newer one differs only in leaving out the popup
        // about the empty place.
        unitSelector->SetNextTutorial(selectUnitTutorial.Get(), "pre_game_select_unit");
    } else if (ftue->SwitchUnitAt(*encounter)) {
        // Without a unit configured for the lesson nothing shows, and the better-unit lesson is
        // not tried in its stead, because this branch has been taken.
        if (const UnitTypeConfig* unit = gameConfig->standardUnits.switchUnitTutorialUnit) {
            SetSwitchUnitParameters(*unit);
            ShowBasicPopup(switchUnitTutorial.Get(), "pre_game_switch_unit", {});
        }
    } else if ((director == nullptr || !director->IsShowingTutorial()) && ftue->ShowSwitchToBetterUnitTutorial()) {
        ShowBetterUnitAvailableTutorial();
    }
    // The lesson is marked as shown inside the popup's callback and not here, so a screen left
    // before the callback runs does not use it up.
    if (wasRetry && ftue->ShowHeroSpellPostGameTutorial()) {
        ShowBasicPopup(heroSpells_LevelFailedTutorial.Get(), "post_game_hero_spell", Bind(this, [this] {
                           userProgression->ftueProgression->SetHeroSpellPostGameTutorialShown();
                           CompleteTutorial();
                       }));
    }
}

void PreGameMenu::CompleteTutorial() {
    if (currentTutorial == nullptr) {
        return;
    }
    // After the close this pointer serves only for the comparison below and is not followed again,
    // since closing may already have replaced or destroyed the popup.
    BasicPopupContainer* popup = currentTutorial.get();
    popup->CloseAndTrack();
    if (WorldMenu* shell = menuSystems != nullptr ? MenuOf(menuSystems->worldMenu, false) : nullptr) {
        if (WorldFtueTutorialManager* director = shell->GetWorldFtueTutorialManager()) {
            director->DestroyCurrentTutorial();
        }
    }
    // The close may have shown the next popup of another tutorial in its place.
    if (currentTutorial.get() == popup) {
        DestroyTutorial();
    }
}

bool PreGameMenu::IsBusy() const {
    return waitingForStart || waitingForOnlineStart || waitingForRaid || waitingForAttemptsReset ||
           swipeToClose->IsHiding() || swipeToClose->IsOpening();
}

AModal::OpenState PreGameMenu::GetOpenState() const {
    // The motion is asked first. A sheet on its way in or out would otherwise be reported as
    // plainly open or closed.
    if (swipeToClose->IsHiding()) {
        return OpenState::Closing;
    }
    if (swipeToClose->IsOpening()) {
        return OpenState::Opening;
    }
    return IsOpen(false) ? OpenState::Open : OpenState::Closed;
}

// Decides whether the player may dismiss the sheet. Whatever lies over it has to be closed first:
// the picker, a tooltip, a popup, a tutorial or another menu. Asking changes nothing, and the back
// press goes by the same answer as the swipe's name suggests.
bool PreGameMenu::CanSwipe() const {
    if (unitSelector->IsBlocking() || (lineupHeader && lineupHeader->IsShowingPopups()) ||
        (buffPopup && buffPopup->GetNode().IsActive()) ||
        (resetCooldownPopup && resetCooldownPopup->GetNode().IsActive()) || collectionLockUnlockSequenceRunning) {
        return false;
    }
    if (const PregameMenu::TreasureHuntContent* hunt = GetTreasureHuntContent();
        hunt != nullptr && hunt->IsShowingRewardOverview()) {
        return false;
    }
    if (IsShowingTutorial()) {
        return false;
    }
    if (menuSystems != nullptr) {
        MessagePopup* messagePopup = menuSystems->GetMessagePopup(false);
        if (messagePopup != nullptr && messagePopup->IsOpen()) {
            return false;
        }
        if (MenuSystems::IsMenuOpen(menuSystems->GetPostGameMenu(false)) ||
            MenuSystems::IsMenuOpen(menuSystems->GetPurchasePopup(false)) ||
            MenuSystems::IsMenuOpen(menuSystems->GetEnergyPopup(false))) {
            return false;
        }
    }
    // Set by Show; as long as some of it is left, the sheet stays put even with nothing over it.
    return closeProtectionTime <= 0;
}

void PreGameMenu::Back() {
    // Close clears the flag, so a second press while the sheet slides away neither hides it again
    // nor repeats the callback.
    if (!isOpen) {
        return;
    }
    if (unitSelector->IsBlocking()) {
        unitSelector->GetUnitSelectMenu().Back();
    }
    swipeToClose->Hide(true);
    // The callback is copied before it is called. What it does may reach Clear, which empties the
    // member, and a std::function must not be destroyed while it runs.
    if (std::function<void()> back = onBack) {
        back();
    }
    Close();
}

// The ending for a swipe, which has moved the sheet away by itself: the same as Back without
// hiding it again. The callback is copied for the same reason.
void PreGameMenu::OnBack() {
    if (std::function<void()> back = onBack) {
        back();
    }
    Close();
}

void PreGameMenu::OnModalBackButtonPressed(bool& consume) {
    // The press is used up even when the sheet refuses to close, so nothing beneath this screen
    // reacts to it. With the picker open, a first press closes the picker, and it takes another to
    // close the sheet.
    consume = true;
    if (unitSelector->IsBlocking()) {
        unitSelector->GetUnitSelectMenu().Back();
        return;
    }
    if (CanSwipe()) {
        Back();
    }
}

// The common end of every way out, run after the caller's callback. The encounter is kept: the
// tracking below reads it, and Show compares its location with the next one to tell a second tap
// while the sheet slides away.
void PreGameMenu::Close() {
    waitingForStart = false;
    isOpen = false;
    unitSelector->SetAutoUpdateExhaust(false);
    CloseModal();
    if (FtueTrackingService* tracking = FtueTrackingOf(gameServices);
        tracking != nullptr && encounter != nullptr && encounter->location != nullptr) {
        tracking->TrackPreGameClose(encounter->location->id, encounter->encounterIndex);
    }
    if (soundPlayer != nullptr) {
        soundPlayer->OnPopupClose();
    }
    DestroyTutorial();
    if (pvpOpponentOverlay) {
        pvpOpponentOverlay->Hide();
    }
    HideHeroContributionPanel(false);
    unitSelector->GetUnitCards().ForceUnitCardsNotToUpdate();
    // A raid leaves the snapshot alone, so the menus saved in it do not come back while the raid
    // goes on.
    if (!isRaiding) {
        menuSystems->modalManager.RestoreSnapShot();
    }
}

void PreGameMenu::OnMenuRelease() {
    unitSelector->OnMenuRelease();
}

// Both sets of callbacks are dropped, those for playing and those for raiding, which releases what
// they captured before the base class tears down.
void PreGameMenu::OnDestroy() {
    DestroyTutorial();
    onPlayCallback = {};
    onBack = {};
    onAutoWinCallback = {};
    raidPlayCallback = {};
    raidBack = {};
    raidAutoWinCallback = {};
    // A screen made without the bundle system (a preview) loaded nothing into its group.
    if (GrixAssets::IsInitialized()) {
        GrixAssets::UnloadAssetBundleGroup(std::string(kAssetBundleGroup));
    }
    AModal::OnDestroy();
}

// Asks for the globals without creating them, so the answer is null where there are none, such as
// in a preview. ShowDefeatedHero tests for that before it builds an avatar.
HeroGearManager* PreGameMenu::HeroGear() {
    Globals* globals = Globals::GetDontCreate();
    return globals != nullptr ? globals->heroGearManager.Get() : nullptr;
}

// Without progress data or an encounter the answer is false, the same as for an encounter that has
// never been completed.
bool PreGameMenu::EncounterCompletedOnce() const {
    return userProgressionData != nullptr && encounter != nullptr &&
           userProgressionData->locations.HasCompletedEncounterOnce(encounter->location, encounter->encounterIndex);
}

}  // namespace grix
