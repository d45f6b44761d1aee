/*
 * Runs a screen with two faces, the list of game modes and the overlay on the campaign map, with
 * `displayMode` deciding between them. Init has to run first: it stores the shared pointers, sets
 * up the sections and picks the starting face. Changes of face lead to Show, which fills the list
 * before turning it on and then brings overlay, modal entry and sound into line. While the list is
 * in front, OnFrame refreshes it, and a game-state sync comes back through Show. The tutorial
 * helpers at the end scroll the same list and measure its layout again when it may have moved.
 */
#include "features/gamemodes/screens/GameModesMenu.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "core/engine/KeyboardInputUtil.h"
#include "core/events/GlobalEvents.h"
#include "core/logging/PerformanceSnapshot.h"
#include "core/text/LocalizationUtil.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Time.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/gamemodes/screens/GameModesMenuNextUnlockSection.h"
#include "features/gamemodes/screens/GameModesMenuPvpSection.h"
#include "features/gamemodes/screens/GameModesMenuPvpTournamentSection.h"
#include "features/gamemodes/screens/GameModesMenuUnlockablePanel.h"
#include "features/gamemodes/screens/PanelSection.h"
#include "features/gamemodes/screens/PosterSection.h"
#include "features/guild/logic/GuildProgression.h"
#include "features/reddots/logic/RedDotCalculator.h"
#include "features/units/screens/ConversionPopup.h"
#include "features/worldmap/screens/CampaignSection.h"
#include "features/worldmap/screens/WorldMap.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "platform/tracking/GameTrackingServices.h"
#include "platform/tracking/Trackers.h"
#include "presentation/sound/SoundPlayer.h"
#include "presentation/sound/SoundSetup.h"
#include "progress/LockProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progression/Globals.h"
#include "progression/HeadlessGlobals.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/widgets/templates/BlueprintPlaceholderUtil.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/utils/UIUtilsLayout.h"
#include "ui/widgets/utils/UIUtilsPopups.h"

namespace grix {
namespace {

constexpr float kMixerSnapshotTransitionTime = 0.5f;
constexpr float kCampaignSwitchDelaySeconds = 0.2f;
constexpr float kScrollSeconds = 0.5f;
// Longer than the first scroll (0.6 against 0.5 seconds), so that scroll has ended before the
// target is measured again.
constexpr float kHeroChallengeSettleSeconds = 0.6f;
constexpr float kHeroChallengeSecondScrollSeconds = 0.1f;
// An anchored position of the list's content, not a normalised scroll value as the other scrolls
// use.
constexpr float kIntroScrollPosition = 215;
constexpr std::string_view kTrackingId = "gamemode";
constexpr int kModalDepth = 500;

}  // namespace

void GameModesMenu::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, contentRoot, content, nextUnlockSection, campaignSection, liveEventsSection,
                panelSectionHolder, gameModeButton, scrollRect, worldMenuOverlay, campaignModeToggleRoot,
                campaignModeToggleNormal, campaignModeToggleElite, campaignModeSwitchSequence, cheatButtonsRoot);
    GRIX_METHODS(archive, ToggleDisplayMode, OnCampaignMapModeToggle, BackToWorldMap, ToBountyMob, ToTreasureCavesLive,
                 ToCrusade, ToPvp, ToGuildBoss);
}

// Set-up

void GameModesMenu::Init(const MenuReference& reference, GameTrackingServices* tracking, AdsManager* adsManager) {
    menuReference = reference;
    gameTrackingServices = tracking;
    menuSystems = reference.menuSystems;
    worldMenu = menuSystems != nullptr ? menuSystems->WorldMenu() : nullptr;
    userProgression = reference.userProgression;
    // Points into the UserProgression object, so it is valid only as long as that object lives.
    userProgressionData = userProgression != nullptr ? &userProgression->userProgressionData : nullptr;
    gameConfig = reference.gameConfig;
    // An early return here leaves the sections without their set-up and the mode at its initial
    // value.
    if (userProgressionData == nullptr || gameConfig == nullptr || menuSystems == nullptr) {
        return;
    }

    if (liveEventsSection) {
        liveEventsSection->Init(DisplayLocationConfig::GameModesMenuConfig, menuReference, adsManager, true,
                                kAssetBundleGroup);
    }
    campaignSection->Init(*userProgressionData, *menuSystems);

    // The slots that the template shows; the list itself is still hidden. The list's node is a required field, so a
    // template without it never loads.
    for (GameModesMenuUnlockablePanel* panel : contentRoot->GetComponentsInChildren<GameModesMenuUnlockablePanel>()) {
        panel->Init(menuReference, kAssetBundleGroup);
        unlockablePanels.emplace_back(panel);
        // The arena's slot is noted as the place the hero challenge tutorial scrolls to.
        if (panel->gameMode == GameMode::Pvp) {
            pvpSectionScrollTarget = &panel->GetNode();
        }
    }
    contentRoot->SetActive(false);

    if (nextUnlockSection && reference.universe != nullptr) {
        nextUnlockSection->Init(*userProgressionData, reference.universe->GetPlayerLevelUnlockDataTable(),
                                gameConfig->playerLevelXpTable.get(), *gameConfig);
    }
    if (panelSectionHolder) {
        panelSection = panelSectionHolder->Get<PanelSection>();
        if (panelSection) {
            panelSection->Init(menuReference, kAssetBundleGroup);
        }
    }

    // The list is the starting face only when the caves are unlocked and its intro has been shown.
    // A player who has reached the caves but not seen the intro still starts on the map.
    const bool cavesReached =
        LockProgression::IsLocationUnlocked(*userProgressionData, gameConfig->standardLocations.treasureCaves);
    displayMode = cavesReached && userProgressionData->ftue.IsStepCompleted(FtueStep::GmsIntroShown)
                      ? DisplayMode::GameModeScreen
                      : DisplayMode::CampaignOverlay;
}

bool GameModesMenu::IsGameModeScreenUnlocked() const {
    return userProgressionData != nullptr && userProgressionData->ftue.HasUnlockedThirdUnit();
}

bool GameModesMenu::NeedsDLC() const {
    for (const Ref<GameModesMenuUnlockablePanel>& panel : unlockablePanels) {
        // One unlocked panel is enough. The sync handler uses the answer to decide whether the
        // download has to be waited for.
        if (panel && panel->IsUnlocked()) {
            return true;
        }
    }
    return false;
}

// Faces

void GameModesMenu::Show(bool reloadGameConfig) {
    // Overrules the requested face: until the third unit is unlocked, a call for the list still
    // ends on the map.
    if (!IsGameModeScreenUnlocked()) {
        displayMode = DisplayMode::CampaignOverlay;
    }
    if (menuSystems != nullptr) {
        if (TopBar* topBar = MenuOf(menuSystems->topBar, false)) {
            topBar->ResetContext();
        }
    }
    // The sync handler passes false, so a sync refreshes the list without asking for the
    // configuration again.
    if (reloadGameConfig) {
        if (Globals* globals = Globals::GetDontCreate()) {
            globals->LoadGameConfigIfUpdated(kAssetBundleGroup);
        }
    }

    if (displayMode == DisplayMode::CampaignOverlay) {
        // The list is not on show over the map, so syncs have nothing to refresh there.
        DeregisterListeners();
    } else if (displayMode == DisplayMode::GameModeScreen && userProgression != nullptr) {
        // The sections are filled while the screen may still be hidden; the nodes are turned on
        // further down, so the list appears complete.
        SetupCampaign();
        ShowUnlockableGameModePanels();
        SetupMainEvent();
        if (liveEventsSection) {
            liveEventsSection->UpdatePosters({}, true);
        }
        if (nextUnlockSection) {
            nextUnlockSection->UpdateState();
        }
        // Show runs again after each sync, and the flag keeps the subscription to a single one.
        if (!isSyncListenerRegistered) {
            GlobalEvents::onGameStateSynced.Subscribe(this, &GameModesMenu::OnGameStateSynced);
            isSyncListenerRegistered = true;
        }
    }

    GetNode().SetActive(true);
    // Together with SetupMapOverlay this shows one face at most, as both test the same mode.
    contentRoot->SetActive(displayMode == DisplayMode::GameModeScreen);
    SetupMapOverlay();
    UpdateModalEntry();

    SoundPlayer* soundPlayer = menuReference.soundPlayer;
    const SoundSetup* soundSetup = menuReference.soundSetup;
    if (soundPlayer != nullptr && soundSetup != nullptr) {
        // The sound mix follows the face too, fading over half a second.
        soundPlayer->SetMixerSnapshot(displayMode == DisplayMode::CampaignOverlay
                                          ? soundSetup->mapAudioMixerSnapshot
                                          : soundSetup->mainMenuAudioMixerSnapshot,
                                      kMixerSnapshotTransitionTime);
    }
}

void GameModesMenu::UpdateModalEntry() {
    if (menuSystems == nullptr) {
        return;
    }
    // The list is a screen of the play area as the store and the collection are; over the map only the overlay shows,
    // and the map's own input, camera and tutorials must not take it for a screen in front of them.
    ModalManager& stack = menuSystems->modalManager;
    if (displayMode == DisplayMode::GameModeScreen) {
        stack.Show(*this, std::string(kTrackingId), kModalDepth, false, true, false, false, ModalGroup::GameModes);
    } else if (stack.GetLayerStack(*this) != nullptr) {
        // Reached only when the list has an entry on the stack, as after a switch from the list to
        // the map.
        stack.Hide(*this, GetNode());
    }
}

void GameModesMenu::Show(DisplayMode mode) {
    // None means no preference: the screen opens with the face it had last.
    if (mode != DisplayMode::None) {
        displayMode = mode;
    }
    Show(true);
}

void GameModesMenu::Hide() {
    // Hiding leaves `displayMode` as it is, so a sync that still arrived would pass the handler's
    // check and Show would turn the screen on again. The listener therefore has to go.
    DeregisterListeners();
    ClearDynamicallyLoadedPanels();
    GetNode().SetActive(false);
}

void GameModesMenu::ToggleDisplayMode() {
    if (displayMode == DisplayMode::GameModeScreen) {
        displayMode = DisplayMode::CampaignOverlay;
    } else if (displayMode == DisplayMode::CampaignOverlay) {
        displayMode = DisplayMode::GameModeScreen;
    }
    Show(true);
    // Tracked after Show, since Show may fall back to the map; the report then names the face that
    // is really shown.
    TrackNavigation();
}

bool GameModesMenu::IsShowingDisplayMode(DisplayMode mode) const {
    // The mode alone is not enough, because it outlives Hide.
    if (mode != displayMode || !GetNode().IsActiveInHierarchy()) {
        return false;
    }
    switch (mode) {
        case DisplayMode::GameModeScreen:
            return contentRoot->IsActiveInHierarchy();
        case DisplayMode::CampaignOverlay:
            // The overlay can be off while the mode still says map, as after HideBackToGms, so its
            // own node is asked.
            return worldMenuOverlay->IsActiveInHierarchy();
        case DisplayMode::None:
            return false;
    }
    return false;
}

void GameModesMenu::DeregisterListeners() {
    if (isSyncListenerRegistered) {
        GlobalEvents::onGameStateSynced.Unsubscribe(this, &GameModesMenu::OnGameStateSynced);
        isSyncListenerRegistered = false;
    }
}

// Sections

void GameModesMenu::SetupCampaign() {
    if (userProgression == nullptr || gameConfig == nullptr || menuReference.universe == nullptr) {
        return;
    }
    // The choice of normal or elite comes back through this bound callback and goes on to
    // ToCampaign.
    campaignSection->Setup(*userProgression, *gameConfig, *menuReference.universe, kAssetBundleGroup,
                           Bind(this, [this](bool elite) { ToCampaign(elite); }));
}

void GameModesMenu::ShowUnlockableGameModePanels() {
    for (const Ref<GameModesMenuUnlockablePanel>& panel : unlockablePanels) {
        if (panel) {
            panel->Show();
        }
    }
}

void GameModesMenu::SetupMainEvent() {
    // Called on every frame that the list is uncovered as well as from Show, so it has to go
    // through the call that acts on a change rather than a full set-up each time.
    if (panelSection) {
        panelSection->SetupIfChanged(PanelSection::GameModesMenuDisplayLocation, nullptr);
    }
}

void GameModesMenu::ClearDynamicallyLoadedPanels() {
    // Empties what Show has filled; the next Show of the list fills the campaign and the slots
    // again.
    campaignSection->Clear();
    for (const Ref<GameModesMenuUnlockablePanel>& panel : unlockablePanels) {
        if (panel) {
            panel->Clear();
        }
    }
}

void GameModesMenu::CloseOpenMenus() {
    // The panels are emptied here while the screen's own node stays as it is, unlike in Hide.
    ClearDynamicallyLoadedPanels();
    if (worldMenu != nullptr) {
        worldMenu->CloseAllGameModeMenus();
    }
    isShowingPvpTournament = false;
}

void GameModesMenu::SetupMapOverlay() {
    worldMenuOverlay->SetActive(displayMode == DisplayMode::CampaignOverlay);
    if (userProgressionData != nullptr && gameConfig != nullptr && campaignModeToggleRoot) {
        // The switch between the two campaigns appears only once the first elite location is
        // unlocked.
        campaignModeToggleRoot->SetActive(LockProgression::IsLocationUnlocked(
            *userProgressionData, gameConfig->standardLocations.firstLocationElite));
    }
    const bool hasMap = GetWorldMap() != nullptr;
    if (campaignModeToggleElite) {
        // Each object stands for the map the player can go to, not the one they are on: on the
        // normal map the elite one shows, and on the elite map the normal one. Without a map
        // neither does.
        campaignModeToggleElite->SetActive(hasMap && !WorldMap::isOnEliteMap);
    }
    if (campaignModeToggleNormal) {
        campaignModeToggleNormal->SetActive(hasMap && WorldMap::isOnEliteMap);
    }
}

void GameModesMenu::OnCampaignMapModeToggle() {
    // The target is fixed at the press. A map change during the delay does not turn the choice
    // around.
    const bool wasElite = WorldMap::isOnEliteMap;
    if (campaignModeSwitchSequence) {
        campaignModeSwitchSequence->SetActive(true);
    }
    StartRoutine(SwitchCampaignAfterDelay(!wasElite));
}

engine::Routine GameModesMenu::SwitchCampaignAfterDelay(bool toElite) {
    // The switch sequence has this fifth of a second on screen before the map is asked to change.
    co_await engine::Wait::Seconds(kCampaignSwitchDelaySeconds);
    ToCampaign(toElite);
}

// Each frame

void GameModesMenu::OnFrame() {
    // UpdateCovered uses both pointers without a check of its own, so this test has to stay ahead
    // of it.
    if (userProgression == nullptr || menuSystems == nullptr) {
        return;
    }
    if (cheatButtonsRoot) {
        // Read each frame, so a change of cheat mode in the settings takes effect while the screen
        // is open.
        cheatButtonsRoot->SetActive(menuReference.settings != nullptr && menuReference.settings->IsCheatMode());
    }

    if (displayMode != DisplayMode::GameModeScreen) {
        if (gameModeButton) {
            // Followed each frame as well: the way to the list appears as soon as the third unit
            // is unlocked, without another Show.
            gameModeButton->SetActive(IsGameModeScreenUnlocked());
        }
    } else {
        UpdateScrollLock();
        UpdateCovered();
    }

    if (KeyboardInputUtil::GetKeyDown(engine::KeyCode::L)) {
        campaignSection->UnlockEliteSequence();
    }
}

void GameModesMenu::UpdateScrollLock() {
    const WorldFtueTutorialManager* director =
        worldMenu != nullptr ? worldMenu->GetWorldFtueTutorialManager() : nullptr;
    // Held while a lesson's popup stands over the list, not once it has closed and its step waits for the player's
    // move, as the hero challenge's waits for the tournament and a new event's for the player to leave the list.
    if (director != nullptr && director->IsShowingTutorialPopup()) {
        // The scroll view stops a frame late, so that the tutorial's own first scroll still lands.
        if (waitOneFrameBeforeDisablingScrollRectCounter > 0) {
            scrollRect->SetEnabled(false);
        }
        // On the popup's first frame the counter is 0 and the view stays enabled; on the second it
        // is 1 and the view is switched off. Once the popup is gone the counter returns to 0, so
        // the next one gets its free frame too.
        ++waitOneFrameBeforeDisablingScrollRectCounter;
    } else {
        waitOneFrameBeforeDisablingScrollRectCounter = 0;
        scrollRect->SetEnabled(true);
    }
}

void GameModesMenu::UpdateCovered() {
    const bool covered = menuSystems->modalManager.IsModalCovered();
    // Stands before the covered check, so the guild's state keeps up while another screen is in
    // front.
    userProgression->guildProgression->RefreshGuildStateIfNeeded();
    // Equal values mean a mismatch, such as content active while covered. Only then is the node
    // switched, and not on every frame.
    if (content->IsActive() == covered) {
        content->SetActive(!covered);
    }
    // A covered list does no work. Its two timers get no time either, so they go on from where
    // they stood once it is uncovered.
    if (covered) {
        return;
    }
    const float delta = engine::Time::Delta();
    // The slots are refreshed at the scheduler's pace and not on each frame.
    if (gameModePanelsUpdateScheduler.IsScheduled(delta)) {
        for (const Ref<GameModesMenuUnlockablePanel>& panel : unlockablePanels) {
            if (panel) {
                panel->UpdateState();
            }
        }
    }
    // The timer is asked first, so it receives the frame's time even when there is no live events
    // section.
    if (posterUpdateTimer.IsScheduled(delta) && liveEventsSection) {
        liveEventsSection->UpdatePosters({}, false);
    }
    SetupMainEvent();
}

void GameModesMenu::OnGameStateSynced() {
    // The check is needed on each entry, because this method is also the callback of the download
    // below and the player may have gone to the map in the meantime.
    if (displayMode != DisplayMode::GameModeScreen || menuSystems == nullptr || userProgression == nullptr ||
        gameConfig == nullptr) {
        return;
    }
    const MainNavigationMenus* navigation = menuSystems->MainNavigationMenus();
    const GameModesMenu* mainScreen = navigation != nullptr ? navigation->GetPlayArea() : nullptr;
    // The order matters: with no unlocked panel the wait is not even asked for. If a wait begins,
    // this call ends, and the same method runs again from its first check when the download calls
    // back.
    if (mainScreen != nullptr && mainScreen->NeedsDLC() &&
        UIUtils::WaitForDownload(DownloadGroupId::GameModesMenuFull, Bind(this, &GameModesMenu::OnGameStateSynced), {},
                                 *menuSystems)) {
        return;
    }
    PerformanceSnapshot snapshot("GameModeMenu.OnGameStateSynced");
    Show(false);
    // After Show, so the popup is offered over a list that is already up to date.
    ConversionPopup::TryShow(*gameConfig, *userProgression, *menuSystems);
}

// Tracking

void GameModesMenu::TrackNavigation() {
    // The map is reported without a red dot; only the list's report looks one up.
    if (displayMode != DisplayMode::GameModeScreen) {
        Track("map", false);
        return;
    }
    const HeadlessGlobals* globals = HeadlessGlobals::GetHeadlessDontCreate();
    // Without globals or a calculator the list is reported as having no dot.
    const bool redDot =
        globals != nullptr && globals->redDotCalculator != nullptr && globals->redDotCalculator->GameModeScreen() > 0;
    Track("gamemode", redDot);
}

void GameModesMenu::Track(const std::string& screen, bool redDot) {
    if (gameTrackingServices != nullptr && gameTrackingServices->uiTracker != nullptr) {
        gameTrackingServices->uiTracker->Show(screen, redDot, false);
    }
}

// Returning

void GameModesMenu::OnGameModeSpecificMenuClosed() {
    // The play area's state is cleared before this screen is shown again, so the world menu no
    // longer counts a mode's menu as open.
    if (worldMenu != nullptr) {
        worldMenu->ClearPlayIsOnGameMode();
    }
    TrackNavigation();
    GetNode().SetActive(true);
    // The mode was left alone while the other menu was open, so the player returns to the face
    // they came from.
    Show(true);
}

void GameModesMenu::BackToWorldMap() {
    OnGameModeSpecificMenuClosed();
    if (worldMenu != nullptr) {
        worldMenu->BackToWorldMap();
    }
}

void GameModesMenu::OnModalBackButtonPressed(bool& consume) {
    // The list's other face: the campaign map.
    consume = true;
    // The press counts as consumed even when there is no world menu to act on it.
    if (worldMenu != nullptr) {
        worldMenu->ShowPlay(false, false, DisplayMode::CampaignOverlay);
    }
}

// Focus and tutorials

GameModesMenuPanel* GameModesMenu::GetFirstActiveRainbowEvent() {
    if (!liveEventsSection) {
        return nullptr;
    }
    // A caller may ask before the posters have been updated. One update is made and the section is
    // asked again; the answer can still be null, so callers have to check it.
    if (liveEventsSection->FirstActiveRainbowEventPanel() == nullptr) {
        liveEventsSection->UpdatePosters({}, false);
    }
    return liveEventsSection->FirstActiveRainbowEventPanel();
}

GameModesMenuPanel* GameModesMenu::GetFirstActiveTreasureEvent() {
    if (!liveEventsSection) {
        return nullptr;
    }
    // Looks a second time after an update, as for the rainbow event; a panel that is already there
    // saves the update.
    if (liveEventsSection->FirstActiveTreasureEventPanel() == nullptr) {
        liveEventsSection->UpdatePosters({}, false);
    }
    return liveEventsSection->FirstActiveTreasureEventPanel();
}

GameModesMenuPanel* GameModesMenu::GetFirstActiveBountyEvent() {
    if (!liveEventsSection) {
        return nullptr;
    }
    // The same two-step lookup, with null when the update brings no bounty panel.
    if (liveEventsSection->FirstActiveBountyEventPanel() == nullptr) {
        liveEventsSection->UpdatePosters({}, false);
    }
    return liveEventsSection->FirstActiveBountyEventPanel();
}

void GameModesMenu::ScrollToTop() {
    // The vertical position is normalised, with 1 as the top of the list.
    scrollRect->SetVerticalPosition(1);
}

void GameModesMenu::FocusOnPoster(Node& node) {
    if (liveEventsSection) {
        liveEventsSection->FocusOnSceneNode(node);
    }
}

void GameModesMenu::ScrollTo(Node& node) {
    // The target is worked out once, at the call. A layout change during the scroll is not
    // followed, which is why the hero challenge has a routine of its own.
    TweenScrollTo(UIUtils::GetNormalizedVerticalScrollValue2(scrollRect.Get(), &node, UIUtils::FocusOn::Middle, 0),
                  kScrollSeconds);
}

void GameModesMenu::TweenScrollTo(float normalizedPosition, float duration) {
    engine::ScrollView& scroll = *scrollRect;
    // Starts from where the view stands now, so the list does not jump first. The easing moves
    // fast at the beginning and slows towards the target.
    engine::Tweens::Value(scroll, scroll.VerticalPosition(), normalizedPosition, duration,
                          [view = &scroll](float position) { view->SetVerticalPosition(position); })
        .Eased(engine::Ease::ExpoOut);
}

void GameModesMenu::ScrollToHeroChallenge() {
    StartRoutine(ScrollToHeroChallengeRoutine());
}

engine::Routine GameModesMenu::ScrollToHeroChallengeRoutine() {
    // The list settles its layout over the two frames after the tournament's panel comes in.
    co_await engine::Wait::NextFrame();
    co_await engine::Wait::NextFrame();
    // Checked after the waits, as the slot may have gone while the routine was suspended.
    if (!pvpSectionScrollTarget) {
        co_return;
    }
    // A function and not a stored value, because the same slot has another normalised position
    // whenever the list's height changes.
    const auto centring = [this] {
        return UIUtils::GetNormalizedVerticalScrollValue2(scrollRect.Get(), pvpSectionScrollTarget.Get(),
                                                          UIUtils::FocusOn::Middle, 0);
    };
    TweenScrollTo(centring(), kScrollSeconds);
    // Lets the first scroll finish; measuring and scrolling again sooner would set two tweens on
    // the same view.
    co_await engine::Wait::Seconds(kHeroChallengeSettleSeconds);
    if (!pvpSectionScrollTarget) {
        co_return;
    }
    // Taken again: the sections above the arena's slot may have grown meanwhile.
    TweenScrollTo(centring(), kHeroChallengeSecondScrollSeconds);
    co_await engine::Wait::Seconds(kHeroChallengeSecondScrollSeconds);
    // The list stands still under the lesson that points at the slot, and a section above it that grows later (the
    // guild boss's season, as its state comes in) would push the slot down under the bottom bar: the list follows the
    // slot for as long as the lesson's popup stands.
    float height = scrollRect->Content().Height();
    // The tutorial manager is looked up at each call, not held across the frames that the loop
    // below waits.
    const auto lessonShows = [this] {
        const WorldFtueTutorialManager* director =
            worldMenu != nullptr ? worldMenu->GetWorldFtueTutorialManager() : nullptr;
        return director != nullptr && director->IsShowingTutorialPopup();
    };
    // Ends when the popup closes or the slot is gone, whichever comes first.
    while (pvpSectionScrollTarget && lessonShows()) {
        // A normalised position shifts in meaning as the content grows. In a view 1000 high, 0.5
        // lies 1000 below the top of a list of 3000, but 1200 below the top of one of 3400. So a
        // new height calls for a new position, while an unchanged one leaves the list alone.
        if (scrollRect->Content().Height() != height) {
            height = scrollRect->Content().Height();
            // Set at once and not tweened, so the slot does not visibly drift away from the lesson
            // that points at it.
            scrollRect->SetVerticalPosition(centring());
        }
        co_await engine::Wait::NextFrame();
    }
}

const Node* GameModesMenu::GetHeroChallengeTarget() const {
    if (!pvpSectionScrollTarget) {
        return nullptr;
    }
    // The tournament's own panel where the slot shows one beside the arena's.
    const auto* section = pvpSectionScrollTarget->GetComponentInChildren<GameModesMenuPvpSection>();
    const GameModesMenuPvpTournamentSection* tournament =
        section != nullptr ? section->GetTournamentSection() : nullptr;
    // Without a tournament panel the whole arena slot is the target, so the result is null only
    // when there is no slot.
    return tournament != nullptr ? &tournament->GetNode() : pvpSectionScrollTarget.Get();
}

void GameModesMenu::PrepareScrollForGmsIntroTutorial() {
    if (liveEventsEmpty) {
        return;
    }
    // Below a strip of posters the campaign's panel starts lower, where the intro points at it.
    RectTransform& list = scrollRect->Content();
    // Only the height is set; the horizontal position is carried over.
    list.SetAnchoredPosition({list.AnchoredPosition().x, kIntroScrollPosition});
}

void GameModesMenu::HideBackToGms() {
    // The mode stays on the map, so IsShowingDisplayMode answers false for it until the overlay is
    // back. A later Show sets the overlay by the mode again and so undoes this.
    worldMenuOverlay->SetActive(false);
}

void GameModesMenu::ShowBackToGms() {
    // Turns the overlay on without asking for the mode, so it belongs after HideBackToGms on the
    // map's face.
    worldMenuOverlay->SetActive(true);
}

void GameModesMenu::SetGameModeLocked(engine::Label& text, int unlocksAtHeroLevel) {
    // A level below 1 means that no hero level opens the mode: 0 gives the campaign text, while 12
    // gives the hero-level text with 12 put in.
    text.SetText(unlocksAtHeroLevel < 1 ? LocalizationUtil::GetString2("term:ui/gamemode_unlocks_in_campaign")
                                        : LocalizationUtil::GetString2("term:ui/gamemode_unlocks_at_hero_level")
                                              .Replace("hero_level", unlocksAtHeroLevel)
                                              .ToString());
}

WorldMap* GameModesMenu::GetWorldMap() const {
    // Null without a world menu; SetupMapOverlay takes that as no map and hides both switch
    // objects.
    return worldMenu != nullptr ? worldMenu->GetWorldMap() : nullptr;
}

}  // namespace grix
