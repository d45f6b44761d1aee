#include "TourBattles.h"

#include <set>
#include <string>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/Globals.h"
#include "base/Require.h"
#include "battle/flow/GameLogic.h"
#include "content/GameConfig.h"
#include "content/heroes/LevelXpTable.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Display.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/controls/Button.h"
#include "features/energy/logic/EnergyProgression.h"
#include "features/hero/logic/HeroProgression.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/postgame/screens/NavigationPrompt.h"
#include "features/postgame/screens/PostGameMenu.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "presentation/battle/Main.h"
#include "presentation/effects/EffectPool.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/ScreenTour.h"
#include "ui/framework/AModal.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

constexpr float kOpenSeconds = 3;
constexpr float kStartLimitSeconds = 60;
constexpr float kWinLimitSeconds = 60;
constexpr float kWinKeyAgainSeconds = 15;
constexpr float kRoadOutLimitSeconds = 90;
constexpr float kTapEverySeconds = 1;
/// For effects to be handed back to their pools and for what was destroyed to go.
constexpr float kSettleSeconds = 3;

/// The active node of that name under the root, the root included.
const Node* FindActive(const Node& root, const std::string& name) {
    if (root.Name() == name && root.IsActiveInHierarchy()) {
        return &root;
    }
    for (const Node* child : root.Children()) {
        if (const Node* found = FindActive(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

const Node* FindActiveInScenes(const std::string& name) {
    for (const engine::Scene* scene : engine::Scene::Loaded()) {
        for (const Node* root : scene->Roots()) {
            if (const Node* found = FindActive(*root, name)) {
                return found;
            }
        }
    }
    return nullptr;
}

/// Taps the node when it is shown and, for a button, takes the tap.
bool TapNode(const Node* node) {
    if (node == nullptr) {
        return false;
    }
    const engine::Button* button = node->GetComponent<engine::Button>();
    if (button != nullptr && !button->IsInteractable()) {
        return false;
    }
    const std::optional<Vector2> point = ScreenTour::ScreenPointOf(*node);
    if (!point) {
        return false;
    }
    ScreenTour::Tap(*point);
    return true;
}

GameLogic* RunningBattle() {
    for (const Main* main : engine::Scene::FindComponents<Main>()) {
        GameLogic* logic = main->GetGameLogic();
        if (logic != nullptr && logic->IsGameRunning()) {
            return logic;
        }
    }
    return nullptr;
}

void PressBack() {
    engine::Input::Inject(engine::KeyEvent{.key = engine::KeyCode::Escape, .down = true});
    QaClient::Frame();
    engine::Input::Inject(engine::KeyEvent{.key = engine::KeyCode::Escape, .down = false});
    QaClient::Frame();
}

void PressWinKey() {
    engine::Input::Inject(engine::KeyEvent{.key = engine::KeyCode::W, .down = true});
    QaClient::Frame();
    engine::Input::Inject(engine::KeyEvent{.key = engine::KeyCode::W, .down = false});
    QaClient::Frame();
}

}  // namespace

TourBattles::TourBattles(QaClient& qaClient, Options tourOptions) : client(qaClient), options(tourOptions) {}

int TourBattles::Run() {
    if (!QaClient::IsOnTheMap()) {
        Fault("the game is not on the map");
        return faults;
    }
    // The hero starts at the top level: a level gained on the way would open places of the map, whose markers then
    // show that they can be played, and the counts after the last battle would differ from those after the first
    // for that alone.
    UserProgression& progression = client.Progression();
    progression.heroProgression->Cheat_SetHeroLevel(
        Required(client.Root().gameConfig).playerLevelXpTable->GetMaxLevel());
    QaClient::StepSeconds(1);
    ScreenTour::Counts first;
    for (int battle = 1; battle <= options.battles; ++battle) {
        const int errorsBefore = client.ErrorCount();
        const bool played = Battle(battle);
        for (const std::string& error : client.ErrorsSince(errorsBefore)) {
            Fault(fmt::format("battle {} logged an error: {}", battle, error));
        }
        if (!played) {
            break;
        }
        QaClient::StepSeconds(kSettleSeconds);
        EffectPool::Clear();
        QaClient::Frame();
        engine::Display::DrawOffscreen();
        const ScreenTour::Counts now = ScreenTour::Counts::Now();
        client.Print("battle {}: {}\n", battle, now.Describe());
        if (battle == 1) {
            first = now;
        } else if (battle == options.battles && now.GrewFrom(first)) {
            Fault(fmt::format("after the last battle {}, after the first {}", now.Describe(), first.Describe()));
        }
    }
    client.Print("{} battles through the pre-game and post-game screens: {} faults\n", options.battles, faults);
    return faults;
}

bool TourBattles::Battle(int battle) {
    // Energy is not what this run is about: a player who runs dry would buy more.
    UserProgression& progression = client.Progression();
    progression.energyProgression->Cheat_RefillEnergy();
    QaClient::StepSeconds(1);
    const std::set<std::string> before = OpenScreens();
    return OpenPreGame(battle) && StartBattle(battle) && WinBattle(battle) && BackToTheMap(battle, before);
}

bool TourBattles::OpenPreGame(int battle) {
    if (!TapNode(FindActiveInScenes(options.location))) {
        Fault(fmt::format("battle {}: the place {} is not shown on the map", battle, options.location));
        return false;
    }
    QaClient::StepSeconds(kOpenSeconds);
    const PreGameMenu* menu = client.Menus().GetPreGameMenu(false);
    if (menu == nullptr || !menu->IsOpen(false)) {
        Fault(fmt::format("battle {}: the place {} opened no pre-game screen", battle, options.location));
        return false;
    }
    return true;
}

bool TourBattles::StartBattle(int battle) {
    const PreGameMenu* menu = client.Menus().GetPreGameMenu(false);
    if (menu == nullptr || !TapNode(FindActive(menu->GetNode(), "PlayButton"))) {
        Fault(fmt::format("battle {}: the pre-game screen shows no Play button to tap", battle));
        return false;
    }
    if (!QaClient::StepUntil([] { return RunningBattle() != nullptr; }, kStartLimitSeconds)) {
        Fault(fmt::format("battle {}: Play started no battle", battle));
        return false;
    }
    return true;
}

bool TourBattles::WinBattle(int battle) {
    const auto postGameShown = [this] {
        const PostGameMenu* menu = client.Menus().GetPostGameMenu(false);
        return menu != nullptr && menu->IsOpen(false);
    };
    // The key counts once the battle takes input; it is pressed again only while the battle still runs.
    for (float waited = 0; waited < kWinLimitSeconds; waited += kWinKeyAgainSeconds) {
        QaClient::StepUntil(
            [] {
                GameLogic* logic = RunningBattle();
                return logic == nullptr || logic->AcceptsUserScreenInput();
            },
            kWinKeyAgainSeconds);
        if (RunningBattle() != nullptr) {
            PressWinKey();
        }
        if (QaClient::StepUntil(postGameShown, kWinKeyAgainSeconds)) {
            return true;
        }
    }
    Fault(fmt::format("battle {}: the won battle showed no post-game screen", battle));
    return false;
}

const AModal* TourBattles::ScreenToTapThrough() const {
    // The top bar and the experience circle stand over what is shown and wait for no tap.
    const AModal* found = nullptr;
    for (const ModalManager::LayerStack& entry : client.Menus().modalManager.Stack()) {
        const AModal* modal = entry.modal.Get();
        if (modal != nullptr && modal->IsOpen(false) && modal->TypeName() != "TopBar" &&
            modal->TypeName() != "PostGameHeroXpCircleSequence" && modal->TypeName() != "GameHud") {
            found = modal;
        }
    }
    return found;
}

std::set<std::string> TourBattles::OpenScreens() const {
    std::set<std::string> open;
    for (const ModalManager::LayerStack& entry : client.Menus().modalManager.Stack()) {
        if (const AModal* modal = entry.modal.Get(); modal != nullptr && modal->IsOpen(false)) {
            open.emplace(modal->TypeName());
        }
    }
    return open;
}

bool TourBattles::BackToTheMap(int battle, const std::set<std::string>& before) {
    const auto back = [this, &before] { return QaClient::IsOnTheMap() && OpenScreens() == before; };
    for (float waited = 0; waited < kRoadOutLimitSeconds; waited += kTapEverySeconds) {
        if (back()) {
            return true;
        }
        const PostGameMenu* postGame = client.Menus().GetPostGameMenu(false);
        if (const NavigationPrompt* prompt = client.Menus().GetNavigationPrompt(false);
            prompt != nullptr && prompt->IsOpen(false)) {
            // The loot lets a creature grow: the prompt leads to its profile, which back then leaves.
            TapNode(FindActive(prompt->GetNode(), "ActionButton"));
        } else if (postGame != nullptr && postGame->IsOpen(false)) {
            TapNode(FindActive(postGame->GetNode(), "ContinueButton"));
        } else if (const LootOpeningMenu* loot = client.Menus().GetLootOpeningMenu(false);
                   loot != nullptr && loot->IsOpen()) {
            // Loot that came after the player left the battle's result opens on the map: taps reveal it.
            TapNode(&loot->GetNode());
        } else if (QaClient::IsOnTheMap()) {
            // The road out may end on a screen of the map, such as the next place's pre-game screen: back leaves it.
            PressBack();
        } else if (const AModal* screen = ScreenToTapThrough(); screen != nullptr) {
            // A level-up or a reward popup on the way out: a tap goes on.
            TapNode(&screen->GetNode());
        }
        QaClient::StepSeconds(kTapEverySeconds);
    }
    const std::set<std::string> open = OpenScreens();
    Fault(fmt::format("battle {}: the map did not come back after the post-game screens ({}; open: {})", battle,
                      QaClient::IsOnTheMap() ? "on the map" : "not on the map", fmt::join(open, ", ")));
    return false;
}

void TourBattles::Fault(const std::string& what) {
    ++faults;
    client.Print("FAULT: {}\n", what);
}

}  // namespace grix
