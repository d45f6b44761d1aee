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
#include "features/ftue/logic/FtueProgression.h"
#include "features/gamemodes/screens/GameModesMenu.h"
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
}

WorldFtueTutorialManager::~WorldFtueTutorialManager() = default;

// The frame

void WorldFtueTutorialManager::Update() {
    retired.clear();
    if (IsMenuTransitionActive()) {
        return;
    }
    if (!IsShowingTutorial()) {
        ShowTutorials();
        if (!IsShowingTutorial()) {
            return;
        }
    }
    UpdateCurrentTutorial();
    UpdateTutorialHighlights();
}

// Opening and ending

void WorldFtueTutorialManager::ShowTutorial(TutorialState state, const MetaTutorial* metaTutorial,
                                            const std::string& tutorialPopupId, VoidFunction closeCallback,
                                            BoolVoidFunction shouldStayOpenCriteria, VoidFunction onNextCallback,
                                            const LocationConfig* onlyAllowLocation,
                                            const StringReplaceParameters* localizationParameters) {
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
    currentTutorial = std::make_unique<BasicPopupContainer>(metaTutorial, menuSystems, menuSetup, heroGearManager,
                                                            tutorialPopupId, localizationParameters);
    currentTutorialStayOpenCriteria = std::move(shouldStayOpenCriteria);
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
    ShowTutorial(state, metaTutorial, tutorialPopupId, std::move(closeCallback));
    return true;
}

void WorldFtueTutorialManager::CompleteCurrentTutorial() {
    if (WorldMenu* shell = MenuOf(menuSystems.worldMenu, false)) {
        shell->HideAllLocationPointersExceptForLocation(nullptr);
    }
    if (currentTutorial) {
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
    Retire();
    tutorialState = TutorialState::NotShowing;
    onlyAllowUserToPressLocation = nullptr;
    currentTutorialStayOpenCriteria = nullptr;
    waitingPointer = nullptr;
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

bool WorldFtueTutorialManager::IsShowingForcedActionTutorial() const {
    return IsShowingTutorial() && BasicPopupContainer::IsShowingForcedActionTutorial(currentTutorial.get());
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
    return IsShowingTutorial() && onlyAllowUserToPressLocation != nullptr;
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

void WorldFtueTutorialManager::UpdateTutorialHighlights() {
    if (!currentTutorial) {
        return;
    }
    currentTutorial->FollowAnchors([this](const std::string& anchorName) -> const Node* {
        const auto found = namedAnchors.find(anchorName);
        return found == namedAnchors.end() ? nullptr : found->second.Get();
    });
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
    return !Suppressed() && lesson != nullptr && !lesson->modals.empty();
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

bool WorldFtueTutorialManager::IsOnlyBaseMenus() const {
    return menuSystems.modalManager.IsOnlyShowingBaseMenus();
}

bool WorldFtueTutorialManager::IsNotElite() const {
    return !WorldMap::isOnEliteMap;
}

bool WorldFtueTutorialManager::FollowingDragonOrCutscene() const {
    return worldMap != nullptr && (worldMap->FollowingDragon() || worldMap->IsShowingCutscene());
}

}  // namespace grix
