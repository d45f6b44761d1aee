#include "features/ftue/screens/WorldFtueTutorialManager.h"

#include <algorithm>
#include <utility>

#include "content/catalogue/Universe.h"
#include "content/tutorials/MetaTutorial.h"
#include "content/tutorials/MetaTutorials.h"
#include "content/world/LocationConfig.h"
#include "core/events/GlobalEvents.h"
#include "core/logging/GrixLogger.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Time.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/hero/logic/HeroSpellsProgression.h"
#include "features/hero/screens/HeroProfileMenu.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "features/worldmap/screens/LocationMarker.h"
#include "features/worldmap/screens/LocationMarkerHolder.h"
#include "features/worldmap/screens/WorldMap.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/popups/SimplePopups.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/utils/ViewSemaphore.h"

namespace grix {

WorldFtueTutorialManager::WorldFtueTutorialManager(MenuSystems& menuSystems, const Universe& universe,
                                                   const GameConfig& gameConfig, UserProgression& userProgression,
                                                   const Settings& settings, const MenuSetup& menuSetup,
                                                   HeroGearManager* heroGearManager, WorldMap* worldMap)
    : menuSystems(menuSystems),
      universe(universe),
      gameConfig(gameConfig),
      userProgression(userProgression),
      settings(settings),
      menuSetup(menuSetup),
      heroGearManager(heroGearManager),
      worldMap(worldMap),
      ftueProgression(*userProgression.ftueProgression) {
    GlobalEvents::onGameStateSynced.Subscribe(this, &WorldFtueTutorialManager::OnGameStateSynced);
    if (EncounterProgression* encounters = userProgression.encounterProgression.get()) {
        encounters->onEncounterCompleted.Subscribe(
            this, [this](const std::shared_ptr<Encounter>&, const EncounterEndData&, bool) { OnEncounterCompleted(); });
    }
}

WorldFtueTutorialManager::~WorldFtueTutorialManager() = default;

// The frame

void WorldFtueTutorialManager::Update() {
    retired.clear();
    if (IsMenuTransitionActive()) {
        return;
    }
    MarkThePlacesOpened();
    if (!IsShowingTutorial()) {
        opening = true;
        ShowTutorials();
        opening = false;
        if (!IsShowingTutorial()) {
            return;
        }
    }
    UpdateCurrentTutorial();
    FollowThePlayer();
    UpdateTutorialHighlights();
}

void WorldFtueTutorialManager::MarkThePlacesOpened() {
    // The map's lesson of the arena and of the guild boss points at the place to open its screen: a player who has
    // opened that screen, from the map or the guild, has no need of it, though no battle has been played there.
    if (IsPvpMenuOpen() && !ftueProgression.IsStepCompleted(FtueStep::PvPTutorialShown) &&
        tutorialState != TutorialState::ShowingPvpTutorialOnMap) {
        Mark(FtueStep::PvPTutorialShown);
    }
    if (IsGuildRaidMenuOpen() && !ftueProgression.IsStepCompleted(FtueStep::GuildBossTutorialShown) &&
        tutorialState != TutorialState::ShowingGuildBossTutorialOnMap) {
        Mark(FtueStep::GuildBossTutorialShown);
    }
}

// The player's own way

std::vector<AModal*> WorldFtueTutorialManager::ScreensUnderTheLesson() const {
    std::vector<AModal*> screens;
    const std::vector<ModalManager::LayerStack>& stack = menuSystems.modalManager.Stack();
    for (size_t index = stack.size(); index-- > 0;) {
        AModal* modal = stack[index].modal.Get();
        const ModalGroup group = stack[index].group;
        if (modal == nullptr || !modal->IsOpen(false) || dynamic_cast<const BasicPopup*>(modal) != nullptr ||
            group == ModalGroup::HUD || group == ModalGroup::WorldMenu || group == ModalGroup::TopMenu ||
            group == ModalGroup::TopBar || std::ranges::find(screens, modal) != screens.end()) {
            continue;
        }
        screens.push_back(modal);
    }
    return screens;
}

void WorldFtueTutorialManager::FollowThePlayer() {
    // The next battle's pointer waits away from the map by its own rule, and the download of a screen's content is
    // the way to that screen.
    if (!IsShowingTutorial() || !currentTutorial || tutorialState == TutorialState::ShowingNextLocationTutorial ||
        IsDownloadPopupOpen()) {
        return;
    }
    // A lesson's steps point the way; the screen under them, and the shell's bars above it, stay the player's.
    currentTutorial->DisableInputBlocker(true);
    currentTutorial->SetSpotlightBlocksTaps(false);
    const std::vector<AModal*> screens = ScreensUnderTheLesson();
    const auto remember = [this, &screens] {
        stepScreenKnown = true;
        stepScreens.assign(screens.begin(), screens.end());
    };
    if (!stepScreenKnown) {
        // The screen a step stands on is the one it showed over: a step that waits for a scene to load is not left
        // by the screens that change meanwhile.
        if (!currentTutorial->IsOpen()) {
            return;
        }
        remember();
        stepOnMap = screens.empty() && IsMapShowing();
        return;
    }
    bool under = false;
    const bool left = IsAwayFromTheStep(screens, under);
    if (under) {
        remember();
    }
    // A screen that gives way to the one the step leads to may close a moment before that one counts as open.
    if (!left) {
        leftSince.reset();
    } else if (!leftSince) {
        leftSince = engine::Time::Now();
    } else if (engine::Time::Now() - *leftSince >= kLeaveSeconds) {
        LeaveLesson();
    }
}

bool WorldFtueTutorialManager::IsAwayFromTheStep(const std::vector<AModal*>& screens, bool& under) const {
    // A screen that opens over the map is one the lesson leads to, or not, as its follow-up tells; the map giving
    // way to another of the shell's screens is the player leaving. A step's own screen that closes leaves the lesson
    // on a screen that stood under it, as when a popup over it closes; anywhere else the player has left it.
    under = false;
    if (stepScreens.empty()) {
        return stepOnMap && !IsMapShowing();
    }
    const AModal* standsOn = stepScreens.front().Get();
    if (standsOn != nullptr && standsOn->IsOpen(false) &&
        menuSystems.modalManager.GetLayerStack(*standsOn) != nullptr) {
        return false;
    }
    const AModal* now = screens.empty() ? nullptr : screens.front();
    under = now != nullptr &&
            std::ranges::any_of(stepScreens, [now](const OptionalRef<AModal>& screen) { return screen.Get() == now; });
    return !under;
}

void WorldFtueTutorialManager::LetGoOfALessonLeftBehind() {
    // The follow-up lets it go half a second after the player left it; a screen that asks once, as it opens, for its
    // own lesson would find the director busy with a lesson of a screen no longer shown, as the map's whose popup the
    // player closed by its OK and that waits for the tap on its place.
    if (!IsShowingTutorial() || !currentTutorial || !stepScreenKnown ||
        tutorialState == TutorialState::ShowingNextLocationTutorial) {
        return;
    }
    bool under = false;
    if (IsAwayFromTheStep(ScreensUnderTheLesson(), under)) {
        LeaveLesson();
    }
}

void WorldFtueTutorialManager::OnBackKeyOverLesson(bool& consume) {
    if (!IsShowingTutorial() || !currentTutorial || tutorialState == TutorialState::ShowingNextLocationTutorial) {
        return;
    }
    const MetaTutorial::Modal* step = currentTutorial->GetCurrentModal();
    if (step != nullptr && step->dialog.closeButton && currentTutorial->IsOpen()) {
        // Its close button takes the key.
        consume = true;
        return;
    }
    // Over the map the shell answers the key as ever; a screen opened over the step's screen has it first.
    const std::vector<AModal*> screens = ScreensUnderTheLesson();
    if (!stepScreenKnown || stepScreens.empty() || screens.empty() || screens.front() != stepScreens.front().Get()) {
        return;
    }
    LeaveLesson(true);
}

void WorldFtueTutorialManager::LeaveLesson(bool byBackKey) {
    const MetaTutorial::Modal* step = currentTutorial ? currentTutorial->GetCurrentModal() : nullptr;
    const MetaTutorial* lesson = currentTutorial ? currentTutorial->GetCurrentTutorial() : nullptr;
    const bool lastStep = lesson != nullptr &&
                          currentTutorial->GetCurrentTutorialModalId() + 1 == static_cast<int>(lesson->modals.size());
    // A last step that the player may close is closed by leaving it, as by its close button or the back key.
    if (step != nullptr && step->dialog.closeButton && lastStep && currentTutorial->IsOpen()) {
        // A lesson whose close marks nothing, as the map's that waits for the tap on its place, would be due again as
        // soon as its screen shows: like any lesson left, it waits for the player's next battle.
        if (openedLesson != nullptr) {
            restingLessons.insert(openedLesson);
        }
        CompleteCurrentTutorial();
        return;
    }
    LeftLessonCleanUp();
    if (openedLesson != nullptr) {
        restingLessons.insert(openedLesson);
    }
    if (WorldMenu* shell = MenuOf(menuSystems.worldMenu, false)) {
        shell->HideAllLocationPointersExceptForLocation(nullptr);
    }
    if (byBackKey && currentTutorial) {
        NoteEnd(false);
        // The stack is handing the key down as it goes: the popup only hides now, and goes with the next frame.
        currentTutorial->Hide();
        retired.push_back(std::move(currentTutorial));
    }
    DestroyCurrentTutorial();
}

void WorldFtueTutorialManager::OnEncounterCompleted() {
    restingLessons.clear();
    restingOffers.clear();
}

// Opening and ending

void WorldFtueTutorialManager::ShowTutorial(TutorialState state, const MetaTutorial* metaTutorial,
                                            const std::string& tutorialPopupId, VoidFunction closeCallback,
                                            BoolVoidFunction shouldStayOpenCriteria, VoidFunction onNextCallback,
                                            const LocationConfig* onlyAllowLocation,
                                            const StringReplaceParameters* localizationParameters) {
    // A lesson that the player left waits for their next battle; the later steps of a sequence are not held back.
    if (opening && IsResting(metaTutorial)) {
        return;
    }
    if (opening) {
        openedLesson = metaTutorial;
    }
    stepScreenKnown = false;
    stepScreens.clear();
    leftSince.reset();
    tutorialState = state;
    onlyAllowUserToPressLocation = onlyAllowLocation;
    waitingPointer = nullptr;
    if (currentTutorial) {
        // A popup that a follow-up replaces without ending it would be left on screen without an owner.
        currentTutorial->Destroy();
        retired.push_back(std::move(currentTutorial));
    }
    const bool designed = metaTutorial != nullptr && !metaTutorial->modals.empty();
    if (!designed && !loggedMissingTutorials.insert(tutorialPopupId).second) {
        // Its reasons to show may hold on, as for a guide that only its own later steps would mark done, which would
        // make a popup container, and its warning, in every frame. It ends as the container would have ended it.
        if (closeCallback) {
            closeCallback();
        }
        if (tutorialState == state) {
            CompleteCurrentTutorial();
        }
        return;
    }
    if (!designed) {
        GrixLogger::LogWarning("The tutorial {} has no designed popup", tutorialPopupId);
    }
    if (Suppressed()) {
        // Held back, it shows nothing and ends as its container would end it: its close runs at once. Nothing is
        // made for it, as a lesson whose reasons hold is asked for again in every frame.
        currentTutorialStayOpenCriteria = std::move(shouldStayOpenCriteria);
        if (closeCallback) {
            closeCallback();
        }
        if (!designed && tutorialState == state) {
            CompleteCurrentTutorial();
        }
        return;
    }
    currentTutorial = std::make_unique<BasicPopupContainer>(metaTutorial, menuSystems, menuSetup, heroGearManager,
                                                            tutorialPopupId, localizationParameters);
    currentTutorialStayOpenCriteria = std::move(shouldStayOpenCriteria);
    currentTutorial->SetOnBackKey([this](bool& consume) { OnBackKeyOverLesson(consume); });
    // The container may end at once (suppressed, or nothing to show), running a close callback that completes.
    BasicPopupContainer* shown = currentTutorial.get();
    shown->Show(std::move(closeCallback), std::move(onNextCallback));
    // A tutorial with nothing to show would otherwise hold the director for good, since no player can end it.
    if (!designed && currentTutorial.get() == shown && tutorialState == state) {
        CompleteCurrentTutorial();
    }
}

bool WorldFtueTutorialManager::TryShowTutorial(TutorialState state, const MetaTutorial* metaTutorial,
                                               const std::string& tutorialPopupId, VoidFunction closeCallback) {
    if (IsShowingTutorial()) {
        return false;
    }
    opening = true;
    ShowTutorial(state, metaTutorial, tutorialPopupId, std::move(closeCallback));
    opening = false;
    return true;
}

void WorldFtueTutorialManager::CompleteCurrentTutorial() {
    if (WorldMenu* shell = MenuOf(menuSystems.worldMenu, false)) {
        shell->HideAllLocationPointersExceptForLocation(nullptr);
    }
    if (currentTutorial) {
        NoteEnd(true);
        BasicPopupContainer* popup = currentTutorial.get();
        popup->CloseAndTrack();
        if (currentTutorial.get() == popup) {
            Retire();
        }
    }
    tutorialState = TutorialState::NotShowing;
    onlyAllowUserToPressLocation = nullptr;
    currentTutorialStayOpenCriteria = nullptr;
    waitingPointer = nullptr;
}

void WorldFtueTutorialManager::DestroyCurrentTutorial() {
    NoteEnd(false);
    Retire();
    tutorialState = TutorialState::NotShowing;
    onlyAllowUserToPressLocation = nullptr;
    currentTutorialStayOpenCriteria = nullptr;
    waitingPointer = nullptr;
}

void WorldFtueTutorialManager::NoteEnd(bool passed) {
    if (!currentTutorial) {
        return;
    }
    // A lesson whose steps have all been passed is done, however its owner lets go of it after.
    endedLessons.push_back({.lesson = currentTutorial->GetCurrentTutorial(),
                            .step = currentTutorial->GetCurrentTutorialModalId(),
                            .passed = passed || currentTutorial->GetCurrentModal() == nullptr,
                            .serial = ++endedCount});
    if (endedLessons.size() > kEndsKept) {
        endedLessons.pop_front();
    }
}

void WorldFtueTutorialManager::Retire() {
    if (currentTutorial) {
        currentTutorial->Destroy();
        retired.push_back(std::move(currentTutorial));
    }
}

void WorldFtueTutorialManager::SetAsideWaitingPointer() {
    if (tutorialState != TutorialState::ShowingNextLocationTutorial || !currentTutorial) {
        return;
    }
    waitingPointer = currentTutorial->GetCurrentTutorial();
    Retire();
}

bool WorldFtueTutorialManager::TryCompleteTutorial(TutorialState state) {
    if (tutorialState != state) {
        return false;
    }
    CompleteCurrentTutorial();
    return true;
}

bool WorldFtueTutorialManager::IsShowingTutorialPopup() const {
    return IsShowingTutorial() && currentTutorial != nullptr && currentTutorial->IsOpen();
}

bool WorldFtueTutorialManager::IsShowingForcedActionTutorial() const {
    // A step whose element is missing offers its close, which the back key presses as on any step with one.
    return IsShowingTutorial() && BasicPopupContainer::IsShowingForcedActionTutorial(currentTutorial.get()) &&
           !currentTutorial->IsMissingAnchor();
}

bool WorldFtueTutorialManager::IsNextBattleReminderClosed() const {
    return ftueProgression.GetFtueProgress().IsStepCompleted(kNextBattleReminderClosedStep);
}

void WorldFtueTutorialManager::OnNextLocationPopupClosed(int marker) {
    // Saved and reported, so that neither the next return to the map nor the next start of the game brings it back.
    if (marker == 2) {
        ftueProgression.SetStepCompleted(std::string(kNextBattleReminderClosedStep), true);
    }
    DestroyCurrentTutorial();
}

bool WorldFtueTutorialManager::IsShowingTheNextBattleReminder() const {
    return tutorialState == TutorialState::ShowingNextLocationTutorial &&
           ftueProgression.ShowNextLocationMarkerTutorial() == 2;
}

bool WorldFtueTutorialManager::IsInputBlockedByTutorial() const {
    // Once the player has closed the popup, as the rift's news that waits for its pointer to be followed, nothing on
    // the screen would say why a tap elsewhere was held.
    return IsShowingTutorialPopup() && onlyAllowUserToPressLocation != nullptr;
}

bool WorldFtueTutorialManager::CanClickLocation(const LocationConfig* location) const {
    return IsShowingTutorial() && location != nullptr && location == onlyAllowUserToPressLocation;
}

void WorldFtueTutorialManager::OnGameStateSynced() {
    if (currentTutorialStayOpenCriteria && !currentTutorialStayOpenCriteria()) {
        CompleteCurrentTutorial();
    }
}

void WorldFtueTutorialManager::ShowAndCompleteClosableTutorial(const MetaTutorial* tutorial, TutorialState state,
                                                               const std::string& tutorialPopupId, FtueStep ftueStep,
                                                               ViewSemaphore* viewSemaphore,
                                                               std::vector<VoidFunction> steps) {
    if (Suppressed()) {
        Mark(ftueStep);
        if (viewSemaphore != nullptr) {
            viewSemaphore->Release();
        }
        return;
    }
    stepCounter = 0;
    auto close = [this, viewSemaphore, ftueStep] {
        CompleteCurrentTutorial();
        if (viewSemaphore != nullptr) {
            viewSemaphore->Release(0.5f);
        }
        Mark(ftueStep);
    };
    auto next = [this, actions = std::move(steps)] {
        if (stepCounter < static_cast<int>(actions.size())) {
            const VoidFunction& action = actions[static_cast<size_t>(stepCounter)];
            ++stepCounter;
            if (action) {
                action();
            }
        }
    };
    ShowTutorial(state, tutorial, tutorialPopupId, close, {}, next);
}

// The map

void WorldFtueTutorialManager::HighlightLocation(const LocationConfig* location, float zoom) {
    if (worldMap == nullptr || location == nullptr) {
        return;
    }
    worldMap->ResetZoom();
    worldMap->FocusLocation(location->id, zoom, 0);
    if (LocationMarkerHolder* holder = worldMap->GetLocationMarker(location)) {
        if (LocationMarker* marker = holder->locationMarker.Get()) {
            marker->SetTutorialHighlighted(true);
        }
    }
}

void WorldFtueTutorialManager::HighlightLocationFor(const MetaTutorial* lesson, const LocationConfig* location) {
    if (WillShow(lesson)) {
        HighlightLocation(location, 0);
    }
}

void WorldFtueTutorialManager::HighlightLocationWhileShown(const LocationConfig* location) {
    // Once its OK has closed the popup, a lesson that waits for the place's tap leaves the map to the player: held on
    // the place in every frame, the map would take no drag, nor glide to where a pointer's tap sends it.
    if (IsShowingTutorialPopup() && WillShow(currentTutorial->GetCurrentTutorial())) {
        HighlightLocation(location, 0);
    }
}

void WorldFtueTutorialManager::GiveTheMapBack() {
    if (worldMap != nullptr) {
        worldMap->AutoFocus();
    }
}

void WorldFtueTutorialManager::UnHighlightLocation(const LocationConfig* location) {
    if (worldMap == nullptr || location == nullptr) {
        return;
    }
    if (LocationMarkerHolder* holder = worldMap->GetLocationMarker(location)) {
        if (LocationMarker* marker = holder->locationMarker.Get()) {
            marker->SetTutorialHighlighted(false);
        }
    }
}

void WorldFtueTutorialManager::SetHighlightPosition(const LocationConfig* location) {
    if (worldMap == nullptr || location == nullptr) {
        return;
    }
    SetHighlightPosition(worldMap->GetLocationMarker(location));
}

void WorldFtueTutorialManager::SetHighlightPosition(const LocationMarkerHolder* holder) {
    if (!currentTutorial || holder == nullptr || worldMap == nullptr) {
        return;
    }
    // A step designed without a highlight keeps none: one placed here would darken the screen around nothing.
    const MetaTutorial::Modal* modal = currentTutorial->GetCurrentModal();
    if (modal == nullptr || modal->dialog.highlights.empty()) {
        return;
    }
    const engine::Camera* camera = worldMap->GetWorldCamera();
    if (camera == nullptr) {
        return;
    }
    const LocationMarker* marker = holder->locationMarker.Get();
    const Vector3 position = marker != nullptr ? marker->GetNode().Position() : holder->GetNode().Position();
    const Vector3 viewport = camera->WorldToViewportPoint(position);
    currentTutorial->SetHighlightPositionFromViewport({viewport.x, viewport.y});
}

void WorldFtueTutorialManager::FocusCurrentHighlightPositionOn(const Node* node) {
    if (currentTutorial && node != nullptr) {
        currentTutorial->SetHighlightPositionFromRectTransform(node->GetRect());
    }
}

void WorldFtueTutorialManager::SetNamedAnchor(const std::string& name, const Node* element) {
    if (element == nullptr) {
        return;
    }
    namedAnchors[name] = const_cast<Node*>(element);
}

const Node* WorldFtueTutorialManager::NamedAnchor(const std::string& name) const {
    const auto found = namedAnchors.find(name);
    return found == namedAnchors.end() ? nullptr : found->second.Get();
}

void WorldFtueTutorialManager::UpdateTutorialHighlights() {
    if (!currentTutorial) {
        return;
    }
    // The top bar's hero button and the hero profile's spellbook button, which the hero's lessons point at, and the
    // creature profile's Spell, which the ability's lessons point at.
    if (const TopBar* topBar = MenuOf(menuSystems.topBar, false); topBar != nullptr && topBar->heroHighlightPosition) {
        SetNamedAnchor(kHeroButtonAnchor, topBar->heroHighlightPosition.Get());
    }
    if (const HeroProfileMenu* profile = menuSystems.GetHeroProfileMenu(false); profile != nullptr) {
        SetNamedAnchor(kHeroSpellsButtonAnchor, profile->GetSpellsButton());
    }
    if (const UnitProfileMenu* profile = menuSystems.GetUnitProfileMenu(false);
        profile != nullptr && profile->spellButton) {
        SetNamedAnchor(kUnitSpellButtonAnchor, &profile->spellButton->GetNode());
    }
    currentTutorial->FollowAnchors([this](const std::string& anchorName) { return NamedAnchor(anchorName); });
}

// What the shell and the screens tell

void WorldFtueTutorialManager::ShowTeam() {
    if (tutorialState == TutorialState::ShowingCollectionTutorial && ftueProgression.InCollectionTutorial()) {
        CompleteCurrentTutorial();
    }
}

void WorldFtueTutorialManager::ShowStore(bool can) {
    if (can && tutorialState == TutorialState::ShowingGoToFreeChestTutorial) {
        CompleteCurrentTutorial();
    }
}

void WorldFtueTutorialManager::OnCheatLevel() {
    switch (tutorialState) {
        case TutorialState::ShowingDwarvenDwellingsTutorialOnMap:
            Mark(FtueStep::TreasureCavesReached);
            break;
        case TutorialState::ShowingPvpTutorialOnMap:
            Mark(FtueStep::PvPTutorialShown);
            break;
        case TutorialState::ShowingBountiesTutorial:
            Mark(FtueStep::BountiesTutorialShown);
            break;
        case TutorialState::ShowingPlayHeroicLevelTutorial:
            Mark(FtueStep::HeroicLevelPlayed);
            break;
        case TutorialState::ShowingRaidTutorial:
            Mark(FtueStep::RaidTutorialShown);
            break;
        case TutorialState::ShowingLocationTutorial:
            viewedLocationTutorials.push_back(currentLocationTutorialIndex);
            break;
        case TutorialState::ShowingGuildBossTutorialOnMap:
            Mark(FtueStep::GuildBossTutorialShown);
            break;
        case TutorialState::ShowingCrusadeTutorial:
            Mark(FtueStep::CrusadeTutorialFromMapShown);
            break;
        default:
            break;
    }
    DestroyCurrentTutorial();
}

// Helpers

const MetaTutorials* WorldFtueTutorialManager::Tutorials() const {
    return universe.GetMetaTutorials().Get();
}

bool WorldFtueTutorialManager::WillShow(const MetaTutorial* lesson) const {
    // A lesson that ends as soon as it is asked for, held back or without a designed popup, is asked for again in
    // every frame while its reasons hold: what it would point at is not brought into view each time, which would hold
    // the map or the list there.
    return !Suppressed() && lesson != nullptr && !lesson->modals.empty() && !IsResting(lesson);
}

bool WorldFtueTutorialManager::Suppressed() const {
    return settings.IsSuppressingTutorials();
}

void WorldFtueTutorialManager::Mark(FtueStep step) {
    ftueProgression.SetStepCompleted(step, true);
}

bool WorldFtueTutorialManager::IsMenuTransitionActive() const {
    return menuSystems.IsTransitionActive();
}

bool WorldFtueTutorialManager::IsNoModalVisible() const {
    // The list of game modes is the play screen, over which the tutorials of the world show as over the map.
    const MainNavigationMenus* navigation = MenuOf(menuSystems.mainNavigationMenus, false);
    return !menuSystems.modalManager.IsModalVisible(navigation != nullptr ? navigation->GetPlayArea() : nullptr);
}

bool WorldFtueTutorialManager::IsNoModalVisibleBut(AModal* screen) const {
    const MainNavigationMenus* navigation = MenuOf(menuSystems.mainNavigationMenus, false);
    const std::vector<AModal*> ignored{navigation != nullptr ? navigation->GetPlayArea() : nullptr, screen};
    return !menuSystems.modalManager.IsModalVisible(&ignored, false);
}

bool WorldFtueTutorialManager::IsOnlyBaseMenus() const {
    return menuSystems.modalManager.IsOnlyShowingBaseMenus();
}

bool WorldFtueTutorialManager::IsNotElite() const {
    return !WorldMap::isOnEliteMap;
}

bool WorldFtueTutorialManager::IsOnTheMap(const LocationConfig* location) const {
    // A lesson that points at a place that the map does not show, as one of the other campaign, would light empty
    // ground, and no tap would end it.
    return worldMap == nullptr || (location != nullptr && worldMap->GetLocationMarker(location) != nullptr);
}

bool WorldFtueTutorialManager::HeroSpellsUnlocked() const {
    bool justNow = false;
    const HeroSpellsProgression* spells = userProgression.heroSpellsProgression.get();
    return spells != nullptr && spells->IsHeroSpellsFeatureUnlocked(justNow);
}

bool WorldFtueTutorialManager::FollowingDragonOrCutscene() const {
    return worldMap != nullptr && (worldMap->FollowingDragon() || worldMap->IsShowingCutscene());
}

}  // namespace grix
