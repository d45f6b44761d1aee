#include "tools/qa/screens/FirstTimeTour.h"

#include <memory>
#include <optional>
#include <vector>

#include "app/Globals.h"
#include "app/Loader.h"
#include "battle/definitions/levels/Level.h"
#include "battle/flow/GameLogic.h"
#include "battle/flow/GameRoundValues.h"
#include "content/GameConfig.h"
#include "content/catalogue/LevelBackground.h"
#include "content/world/LocationConfig.h"
#include "core/engine/SceneLoader.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/controls/Button.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/postgame/screens/PostGameMenu.h"
#include "features/postgame/screens/PostGameSharedContent.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/battle/Main.h"
#include "presentation/battle/tutorial/TutorialManager.h"
#include "presentation/intro/IntroMain2.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/StartEncounterContext.h"
#include "settings/GlobalGameData.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "tools/qa/screens/ScreenTour.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"

namespace grix {
namespace {

/// Between two taps the game plays on for this long.
constexpr float kSecondsBetweenTaps = 1.5f;
constexpr int kMostTaps = 160;
constexpr float kSceneSeconds = 60;

/// The buttons that the first-time screens wait for, the one to press first ranked highest.
int RankOf(const std::string& name) {
    return name == "CloseButton" ? 4 : name == "Summon" ? 3 : name == "Back" ? 2 : name == "Skip" ? 1 : 0;
}

Main* BattleDriver() {
    const Ref<Main> main = engine::Scene::FindComponent<Main>();
    return main ? main.Get() : nullptr;
}

/// The campaign's first battle runs in its own round, after the intro's recording.
bool FirstBattleRuns() {
    const Main* main = BattleDriver();
    const Globals* root = Globals::GetDontCreate();
    if (main == nullptr || root == nullptr || root->gameConfig == nullptr || !main->IsStarted() ||
        main->GetGameRoundValues().replay || !Loader::IsLoadedAndFadedOut()) {
        return false;
    }
    const Encounter* encounter = main->GetGameRoundValues().encounter.get();
    return encounter != nullptr && encounter->location == root->gameConfig->standardLocations.firstLocation;
}

}  // namespace

FirstTimeTour::FirstTimeTour(QaClient& qaClient) : client(qaClient) {}

int FirstTimeTour::Run() {
    const int errorsBefore = client.ErrorCount();
    const bool played = PlayTheIntro() && PlayTheFirstBattle() && SeeTheMapsTutorial() && PlayTheBossIntro();
    for (const std::string& error : client.ErrorsSince(errorsBefore)) {
        Fault("error logged: " + error);
    }
    if (!played && faults == 0) {
        Fault("the first steps did not play through");
    }
    client.Print("first-time tour: {} reached", reached.size());
    for (const std::string& screen : reached) {
        client.Print(" {}", screen);
    }
    client.Print("; {} fault{}\n", faults, faults == 1 ? "" : "s");
    return faults;
}

bool FirstTimeTour::TapTheWayOn() {
    const Globals* root = Globals::GetDontCreate();
    if (root == nullptr || root->menuCanvas == nullptr || Loader::IsLoading()) {
        return false;
    }
    const engine::Button* best = nullptr;
    int bestRank = 0;
    for (const engine::Button* button : root->menuCanvas->GetNode().GetComponentsInChildren<engine::Button>()) {
        const int rank = RankOf(button->GetNode().Name());
        if (rank > bestRank && button->GetNode().IsActiveInHierarchy() && button->IsInteractable()) {
            best = button;
            bestRank = rank;
        }
    }
    const std::optional<Vector2> point = best != nullptr ? ScreenTour::ScreenPointOf(best->GetNode()) : std::nullopt;
    if (!point) {
        return false;
    }
    ScreenTour::Tap(*point);
    return true;
}

bool FirstTimeTour::PlayTheIntro() {
    if (!QaClient::StepUntil([] { return engine::Scene::FindComponent<IntroMain2>() != nullptr; }, kSceneSeconds)) {
        Fault("a new player's game did not begin with the intro");
        return false;
    }
    Reached("IntroMain2");
    for (int tap = 0; tap < kMostTaps; ++tap) {
        QaClient::AnswerStartUpQuestions();
        if (QaClient::StepUntil(FirstBattleRuns, kSecondsBetweenTaps)) {
            return true;
        }
        if (const Ref<IntroMain2> intro = engine::Scene::FindComponent<IntroMain2>()) {
            if (intro->GetDialog(0) != nullptr) {
                Reached("BasicPopupContainer");
            }
            if (intro->ChestSequenceStarted()) {
                Reached("LootOpeningMenu");
            }
        }
        if (!TapTheWayOn()) {
            // The chest waits for a tap anywhere.
            ScreenTour::Tap(Vector2(270, 380));
        }
    }
    Fault("the intro did not lead to the first battle");
    return false;
}

bool FirstTimeTour::PlayTheFirstBattle() {
    Main* main = BattleDriver();
    const TutorialManager* tutorial = main != nullptr ? main->GetTutorialManager() : nullptr;
    if (tutorial == nullptr || !tutorial->IsTutorialActiveOnCurrentLevel()) {
        Fault("the first battle has no tutorial");
        return false;
    }
    if (QaClient::StepUntil([tutorial] { return tutorial->IsShowingModal(false); }, 20)) {
        Reached("TutorialPopup.Battle");
    } else {
        Fault("the first battle's tutorial showed nothing");
    }
    main->GetGameLogic()->CheatWin();
    MenuSystems& menus = client.Menus();
    // The result, and what it shows over itself first (a level-up), are tapped through to the map.
    for (int tap = 0; tap < 60; ++tap) {
        QaClient::StepSeconds(kSecondsBetweenTaps);
        if (QaClient::IsOnTheMap()) {
            return true;
        }
        PostGameMenu* result = menus.GetPostGameMenu(false);
        if (result != nullptr && result->IsOpen() && result->SharedContent().IsContinueAvailable()) {
            result->Continue();
            continue;
        }
        if (!TapTheWayOn()) {
            ScreenTour::Tap(Vector2(270, 480));
        }
    }
    const ModalManager::LayerStack* top = menus.modalManager.GetTopVisible();
    const AModal* shown = top != nullptr ? top->modal.Get() : nullptr;
    Fault("the first battle's result did not lead to the map; on top: " +
          (shown != nullptr ? shown->GetNode().Name() : std::string("nothing")));
    return false;
}

bool FirstTimeTour::SeeTheMapsTutorial() {
    const auto directorShows = [this] {
        const WorldMenu* shell = client.Menus().GetWorldMenu(false);
        const WorldFtueTutorialManager* director = shell != nullptr ? shell->GetWorldFtueTutorialManager() : nullptr;
        return QaClient::IsOnTheMap() && director != nullptr && director->IsShowingTutorial();
    };
    for (int tap = 0; tap < 40 && !directorShows(); ++tap) {
        if (QaClient::StepUntil(directorShows, kSecondsBetweenTaps)) {
            break;
        }
        // What the return shows over the map first, a level-up or a reward, is tapped away.
        if (!TapTheWayOn()) {
            ScreenTour::Tap(Vector2(270, 300));
        }
    }
    if (!directorShows()) {
        Fault("the map showed no first-time tutorial after the first battle");
        return false;
    }
    Reached("WorldFtueTutorialManager");
    return true;
}

bool FirstTimeTour::PlayTheBossIntro() {
    ScreenSampleContext context = client.Context();
    std::shared_ptr<Encounter> encounter =
        SampleData::CampaignEncounter(context, SampleData::Location(context, "world1_ms_0060"), 0);
    const LevelBackground* background = encounter->level != nullptr ? encounter->level->levelBackground.Get() : nullptr;
    if (background == nullptr || background->levelScene.empty()) {
        Fault("the first boss's level has no scene");
        return false;
    }
    GlobalGameData::LoadLevel(
        std::make_shared<StartEncounterContext>("first-time-tour", 7, 11, DateTime(), std::vector<std::string>{},
                                                std::vector<BuffConfig>{}, false),
        encounter);
    SceneLoader::LoadScene(background->levelScene, "dynamic_scenes");
    if (!QaClient::StepUntil([] { return BattleDriver() != nullptr && BattleDriver()->IsCutScenePlaying(); },
                             kSceneSeconds)) {
        Fault("the first boss's intro did not play");
        return false;
    }
    Reached("InGameIntroSequence");
    for (int tap = 0; tap < 40 && BattleDriver() != nullptr && BattleDriver()->IsCutScenePlaying(); ++tap) {
        QaClient::StepSeconds(kSecondsBetweenTaps);
        TapTheWayOn();
    }
    if (BattleDriver() == nullptr || BattleDriver()->IsCutScenePlaying()) {
        Fault("the first boss's intro did not end by its dialogs");
        return false;
    }
    // The round was never started at the back end, so the battle is left without a result.
    Loader::LoadWorld();
    return QaClient::StepUntil(QaClient::IsOnTheMap, kSceneSeconds);
}

void FirstTimeTour::Reached(const std::string& screen) {
    reached.insert(screen);
}

void FirstTimeTour::Fault(const std::string& what) {
    ++faults;
    client.Print("fault: {}\n", what);
}

}  // namespace grix
