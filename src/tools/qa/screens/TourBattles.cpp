#include "tools/qa/screens/TourBattles.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "base/EventDiagnostics.h"
#include "base/Require.h"
#include "battle/flow/GameLogic.h"
#include "content/GameConfig.h"
#include "content/heroes/LevelXpTable.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Display.h"
#include "engine/render/Screen.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/LiveRoutines.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/controls/Button.h"
#include "features/energy/logic/EnergyProgression.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/hero/logic/HeroProgression.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/postgame/screens/NavigationPrompt.h"
#include "features/postgame/screens/PostGameMenu.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/battle/Main.h"
#include "presentation/battle/hud/GameHud.h"
#include "presentation/battle/hud/IngameMenu.h"
#include "presentation/effects/EffectPool.h"
#include "presentation/tutorial/TutorialPopup.h"
#include "progress/UserProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/FirstTimeTour.h"
#include "tools/qa/screens/QaBattle.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "tools/qa/screens/ScreenTour.h"
#include "ui/framework/AModal.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/items/ItemCard.h"
#include "ui/widgets/popups/SimplePopups.h"

namespace grix {
namespace {

constexpr float kOpenSeconds = 3;
constexpr float kStartLimitSeconds = 60;
/// For the pre-game screen to come in and offer Play.
constexpr float kPlayLimitSeconds = 15;
constexpr float kRoadOutLimitSeconds = 90;
constexpr float kBotTurnsLimitSeconds = 300;
constexpr float kTapEverySeconds = 1;
/// For effects to be handed back to their pools, for what was destroyed to go, and for the top bar's fly-ins of the
/// loot, which stay a few seconds after their count, to end.
constexpr float kSettleSeconds = 7;
/// Over which a battle's counts are taken: longer than the timers that the screens start and leave to run out.
constexpr float kCountSeconds = 5;
/// A tutorial may lead to another; a player reads each and goes on.
constexpr int kMostTutorialTaps = 12;
constexpr float kTutorialSeconds = 1.5f;
/// A drag of the map moves it at most this share of the screen's height; a player drags again for more.
constexpr float kDragShareOfScreen = 0.3f;
constexpr int kDragMoves = 8;
constexpr int kMostDrags = 40;
/// Longer than the map's double tap, which would zoom.
constexpr float kBetweenDragsSeconds = 0.5f;
constexpr int kMostBackPresses = 4;
/// The list of modes, where a road out of a battle may end, and the tab of the world menu that leaves it for the map.
constexpr const char* kModesList = "GameModesMenu";
constexpr const char* kModesTab = "Play";
constexpr int kMostStepsToTheMap = 6;
constexpr float kBackSeconds = 0.8f;
/// A place counts as in view once it stands this far inside the screen's edges, clear of the bars.
constexpr float kInViewMargin = 0.2f;

const Node* FindActiveInScenes(const std::string& name) {
    for (const engine::Scene* scene : engine::Scene::Loaded()) {
        for (const Node* root : scene->Roots()) {
            if (const Node* found = ScreenTour::FindActive(*root, name)) {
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

/// The first empty gem slot that the stones held can fill, tapped; or the apply button of its open gem card.
bool TapGuidedGemSlot(const UnitProfileMenu& profile, MenuSystems& menus) {
    if (const ItemCard* card = menus.GetItemCardPopupSimple(false); card != nullptr && card->IsOpen()) {
        return TapNode(ScreenTour::FindActive(card->GetNode(), "Apply"));
    }
    for (const UnitProfileMenu::RuneSlot& slot : profile.GetRuneSlots()) {
        if (!slot.filled && slot.available) {
            return TapNode(ScreenTour::FindActive(profile.GetNode(), fmt::format("Gem{}", slot.runeSlot)));
        }
    }
    return false;
}

/// What a creature's profile on the way out waits for: its summon while the creature is still to be summoned, the
/// rank-up or the gem slot that its tutorial points at, or else, once it shows its buttons, the back key that leaves
/// it. Answers what it did, empty when it waited.
std::string TapProfileStep(const UnitProfileMenu& profile, const UserProgression& progression, MenuSystems& menus) {
    const UnitTypeConfig* unit = profile.GetUnit();
    const bool summoned = unit == nullptr || progression.userProgressionData.units.HasCollectedUnit(unit);
    if (!summoned && TapNode(ScreenTour::FindActive(profile.GetNode(), "Summon"))) {
        return "the tap on UnitProfileMenu's Summon";
    }
    // The rank-up that the profile waits for, whether a guide holds it there or its guide, with a close button, has
    // been read: without its back button the profile is left only by ranking up.
    if ((profile.IsShowingForcedActionTutorial() || profile.waitForRankUp) &&
        TapNode(ScreenTour::FindActive(profile.GetNode(), "RankUpButton"))) {
        return "the tap on UnitProfileMenu's RankUpButton";
    }
    // A rank-up waits for the slots of the rank to be filled first, as the upgrade guide does for one.
    if ((profile.waitForUpgrade || profile.waitForRankUp) && TapGuidedGemSlot(profile, menus)) {
        return "the tap on UnitProfileMenu's guided gem slot";
    }
    // A reveal still counting its stones is waited for: the profile is left only once it shows its buttons.
    if (profile.GetMenuState() != UnitProfileMenu::MenuState::ShowUnitOnly) {
        // A creature just summoned on the way out shows its profile with its buttons and waits for the player to
        // leave it, which its back button does: the back key leaves only the full profile.
        const Node* back = ScreenTour::FindActive(profile.GetNode(), "Back");
        if (profile.GetMenuState() == UnitProfileMenu::MenuState::ShowUnitOnlyWithUi && TapNode(back)) {
            return "the tap on UnitProfileMenu's Back";
        }
        // Without its back button the back key does not leave the profile; while a guide holds it there, the key
        // asks whether to leave the game, whose popup would then take every tap. The rank-up or the slot that the
        // guide waits for comes within reach first, or the guide lets go and the back button comes back.
        if (back == nullptr) {
            return {};
        }
        ScreenTour::PressBack();
        return "the back key on UnitProfileMenu";
    }
    return {};
}

/// Where the middle of the camera's view meets the level of the point.
Vector3 GroundInTheMiddle(const engine::Camera& camera, const Vector3& point) {
    const Node& node = camera.GetNode();
    const Vector3 forward = node.Forward();
    const Vector3 from = node.Position();
    const float along = forward.y != 0 ? (point.y - from.y) / forward.y : 0;
    return from + forward * along;
}

/// True when the point is on the screen, clear of its edges where the bars stand.
bool InTheMiddle(const engine::Camera& camera, const Vector3& point) {
    const Vector3 pixel = camera.WorldToScreenPoint(point);
    const Vector2 size(engine::Screen::Width(), engine::Screen::Height());
    const Vector2 margin = size * kInViewMargin;
    return pixel.z >= 0 && pixel.x >= margin.x && pixel.y >= margin.y && pixel.x < size.x - margin.x &&
           pixel.y < size.y - margin.y;
}

/// One drag of a finger from the middle of the screen.
void Drag(Vector2 by) {
    const Vector2 from = Vector2(engine::Screen::Width(), engine::Screen::Height()) * 0.5f;
    engine::Input::Inject(engine::MouseMoveEvent{from});
    engine::Input::Inject(engine::MouseButtonEvent{.down = true});
    QaClient::Frame();
    for (int move = 1; move <= kDragMoves; ++move) {
        engine::Input::Inject(engine::MouseMoveEvent{from + by * (static_cast<float>(move) / kDragMoves)});
        QaClient::Frame();
    }
    engine::Input::Inject(engine::MouseButtonEvent{.down = false});
    QaClient::Frame();
    QaClient::StepSeconds(kBetweenDragsSeconds);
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
    std::map<std::string, int> firstHandlers;
    std::set<std::string> reachedBefore;
    std::set<std::string> handlersSeen;
    int firstCounted = 1;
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
        // The closed screens that the next battle's load lets go (a creature's profile that the loot opened) are let
        // go before the count, so that every battle is counted as the next one starts.
        client.Menus().ReleaseMetaMenus();
        QaClient::Frame();
        engine::Display::DrawOffscreen();
        const ScreenTour::Counts now = ScreenTour::Counts::Settled(kCountSeconds);
        client.Print("battle {}: {}\n", battle, now.Describe());
        const std::map<std::string, int> handlers = StaticEvents::SubscribersByHandler();
        // Growth is measured from the battle that first reached every screen that the later ones reach: a screen
        // shown for the first time, such as a creature's profile that the loot lets grow, makes what it keeps.
        std::vector<std::string> newScreens;
        std::ranges::set_difference(reached, reachedBefore, std::back_inserter(newScreens));
        reachedBefore = reached;
        if (battle > 1 && !newScreens.empty()) {
            client.Print("  first reached: {}\n", fmt::join(newScreens, ", "));
        }
        // Likewise a handler that nothing had subscribed before, such as a cache of the run that a text shown for
        // the first time fills: a leak is the same handler again and again.
        std::vector<std::string> newHandlers;
        for (const auto& [handler, count] : handlers) {
            if (handlersSeen.insert(handler).second && battle > 1) {
                newHandlers.push_back(handler);
            }
        }
        if (!newHandlers.empty()) {
            client.Print("  first subscribed: {}\n", fmt::join(newHandlers, "; "));
        }
        if (battle == 1 || !newScreens.empty() || !newHandlers.empty()) {
            first = now;
            firstCounted = battle;
            firstHandlers = handlers;
        } else if (now.subscriptions != first.subscriptions) {
            PrintSubscriptionChanges(firstHandlers, handlers, firstCounted);
        }
        if (battle > firstCounted && battle == options.battles && now.GrewFrom(first)) {
            Fault(fmt::format("after the last battle {}, after battle {} {}; the live routines: {}", now.Describe(),
                              firstCounted, first.Describe(), fmt::join(engine::LiveRoutineNames(), ", ")));
        }
    }
    client.Print("{} battles through the pre-game and post-game screens: {} faults\n", options.battles, faults);
    return faults;
}

void TourBattles::PrintSubscriptionChanges(const std::map<std::string, int>& before,
                                           const std::map<std::string, int>& after, int since) const {
    std::map<std::string, int> changes;
    for (const auto& [handler, count] : after) {
        changes[handler] += count;
    }
    for (const auto& [handler, count] : before) {
        changes[handler] -= count;
    }
    for (const auto& [handler, change] : changes) {
        if (change != 0) {
            client.Print("  subscriptions {:+} since battle {}: {}\n", change, since, handler);
        }
    }
}

bool TourBattles::Battle(int battle) {
    // Energy is not what this run is about: a player who runs dry would buy more.
    UserProgression& progression = client.Progression();
    progression.energyProgression->Cheat_RefillEnergy();
    QaClient::StepSeconds(1);
    // The map opens its screens one after the other, and a tutorial that flies its camera to a place it shows may
    // hold the next (the day's login reward) past the arrival's quiet moment: whatever it opened since is answered
    // as on arrival, since it would take the drags and taps meant for the map.
    if (!client.AnswerArrival()) {
        Fault(fmt::format("battle {}: what the map showed does not leave", battle));
        return false;
    }
    // The map's tutorials are read first, and a lesson that points at a place is followed there and back: what
    // stays open then is where the road out must end.
    ReadTutorials();
    if (!FollowMapLessons(battle)) {
        return false;
    }
    // And what the map held back while the lesson showed, such as the day's login reward, comes now.
    if (!client.AnswerArrival()) {
        Fault(fmt::format("battle {}: what the map showed after its lesson does not leave", battle));
        return false;
    }
    ReadTutorials();
    const std::set<std::string> before = OpenScreens();
    return OpenPreGame(battle) && PlayFromPreGame(battle, before);
}

bool TourBattles::PlayFromPreGame(int battle, const std::set<std::string>& before) {
    return StartBattle(battle) && PauseAndResume(battle) && WinBattle(battle) && BackToTheMap(battle, before);
}

bool TourBattles::OpenPreGame(int battle) {
    const Node* place = FindActiveInScenes(options.location);
    if (place != nullptr && !DragIntoView(*place)) {
        const WorldMenu* shell = MenuOf(client.Menus().worldMenu, false);
        const WorldFtueTutorialManager* director = shell != nullptr ? shell->GetWorldFtueTutorialManager() : nullptr;
        Fault(fmt::format("battle {}: the map cannot be dragged to the place {} (the map's lesson {}, open: {})",
                          battle, options.location,
                          director != nullptr ? EnumName(director->GetTutorialState()) : std::string_view("none"),
                          fmt::join(OpenScreens(), ", ")));
        return false;
    }
    if (!TapNode(place)) {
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
    // A lesson that the pre-game screen shows over itself, as the one of a newly opened spell slot does, is read before
    // Play.
    ReadTutorials();
    // Play is tapped once it takes a tap where it stands still on the screen: a pre-game screen just opened is still
    // coming in, and one that loads its encounter offers Play only once it has it.
    MenuSystems& menus = client.Menus();
    const auto playButton = [&menus]() -> const Node* {
        const PreGameMenu* menu = menus.GetPreGameMenu(false);
        return menu != nullptr && menu->IsOpen(false) ? ScreenTour::FindActive(menu->GetNode(), "PlayButton") : nullptr;
    };
    std::optional<Vector2> last;
    const auto standsStill = [&playButton, &last] {
        const Node* play = playButton();
        const engine::Button* button = play != nullptr ? play->GetComponent<engine::Button>() : nullptr;
        const std::optional<Vector2> at =
            button != nullptr && button->IsInteractable() ? ScreenTour::ScreenPointOf(*play) : std::nullopt;
        const bool still = at && last && *at == *last;
        last = at;
        return still;
    };
    if (!QaClient::StepUntil(standsStill, kPlayLimitSeconds) || !TapNode(playButton())) {
        const Node* play = playButton();
        const engine::Button* button = play != nullptr ? play->GetComponent<engine::Button>() : nullptr;
        const std::string why = play == nullptr                                  ? "no Play button"
                                : button != nullptr && !button->IsInteractable() ? "a Play button that takes no tap"
                                : !ScreenTour::ScreenPointOf(*play)              ? "its Play button off the screen"
                                                                                 : "its Play button still moving";
        Fault(fmt::format("battle {}: the pre-game screen shows {} after {:.0f} s", battle, why, kPlayLimitSeconds));
        return false;
    }
    if (!QaClient::StepUntil([] { return QaBattle::RunningBattle() != nullptr; }, kStartLimitSeconds)) {
        Fault(fmt::format("battle {}: Play started no battle", battle));
        return false;
    }
    return true;
}

bool TourBattles::PauseAndResume(int battle) {
    // The HUD's pause button counts once the battle takes input, after its own tutorial popups are read.
    const auto takesInput = [] {
        const GameLogic* logic = QaBattle::RunningBattle();
        return logic != nullptr && logic->AcceptsUserScreenInput() && !logic->IsPaused();
    };
    const auto pauseShown = [this] {
        const IngameMenu* menu = client.Menus().GetIngameMenu(false);
        return menu != nullptr && menu->IsOpen(false);
    };
    for (float waited = 0; waited < QaBattle::kWinLimitSeconds && !takesInput(); waited += kTapEverySeconds) {
        ReadTutorials();
        QaClient::StepSeconds(kTapEverySeconds);
    }
    // A lesson that the battle shows once it takes input, as the first one on the hero's spells, stands over the HUD.
    QaClient::StepSeconds(kTutorialSeconds);
    ReadTutorials();
    const GameHud* hud = client.Menus().GetGameHud(false);
    if (!takesInput() || hud == nullptr || !TapNode(ScreenTour::FindActive(hud->GetNode(), "MenuButton"))) {
        Fault(fmt::format("battle {}: the HUD shows no pause button to tap", battle));
        return false;
    }
    QaClient::StepSeconds(kOpenSeconds);
    const IngameMenu* menu = client.Menus().GetIngameMenu(false);
    if (!pauseShown()) {
        Fault(fmt::format("battle {}: the pause button opened no pause menu", battle));
        return false;
    }
    OpenScreens();  // the pause menu among the screens reached
    if (!TapNode(ScreenTour::FindActive(menu->GetNode(), "ResumeButton"))) {
        Fault(fmt::format("battle {}: the pause menu shows no Resume button to tap", battle));
        return false;
    }
    QaClient::StepSeconds(kOpenSeconds);
    if (pauseShown() || !takesInput()) {
        Fault(fmt::format("battle {}: Resume did not take the player back to the battle", battle));
        return false;
    }
    return true;
}

bool TourBattles::WinBattle(int battle) {
    const auto postGameShown = [this] {
        const PostGameMenu* menu = client.Menus().GetPostGameMenu(false);
        return menu != nullptr && menu->IsOpen(false);
    };
    if (options.turnsBeforeTheWin > 0 && !PlayTurnsByTheBot(battle)) {
        return false;
    }
    if (QaBattle::WinOnScreen(postGameShown, [this] { ReadTutorials(); })) {
        return true;
    }
    Fault(fmt::format("battle {}: the won battle showed no post-game screen", battle));
    return false;
}

bool TourBattles::PlayTurnsByTheBot(int battle) {
    Main* main = engine::Scene::FindComponent<Main>();
    if (main == nullptr) {
        Fault(fmt::format("battle {}: no battle for the bot to play", battle));
        return false;
    }
    main->StartOrToggleBot(nullptr, false);
    const auto played = [this] {
        const GameLogic* logic = QaBattle::RunningBattle();
        return logic == nullptr || logic->GetTurn() >= options.turnsBeforeTheWin;
    };
    // The bot's turns are searched on worker threads and shown by the battle's animations, a second a step.
    const bool done = QaClient::StepUntil(
        [this, &played] {
            ReadTutorials();
            QaClient::StepSeconds(kTapEverySeconds);
            return played();
        },
        kBotTurnsLimitSeconds);
    // The battle's driver is looked for again, since the battle may have ended meanwhile.
    if (Main* still = engine::Scene::FindComponent<Main>()) {
        still->StartOrToggleBot(nullptr, false);
    }
    if (!done) {
        Fault(fmt::format("battle {}: the bot did not play {} turns", battle, options.turnsBeforeTheWin));
    }
    return done;
}

const AModal* TourBattles::OpenTutorial() const {
    for (const ModalManager::LayerStack& entry : client.Menus().modalManager.Stack()) {
        const AModal* modal = entry.modal.Get();
        if (modal != nullptr && modal->IsOpen(false) && dynamic_cast<const BasicPopup*>(modal) != nullptr) {
            return modal;
        }
    }
    return nullptr;
}

void TourBattles::ReadTutorials() {
    // A tutorial that the map or the battle shows, such as the one that points at a place that opened, is read and
    // closed with its button; one that waits for a tap anywhere gets a tap on its middle.
    for (int tap = 0; tap < kMostTutorialTaps; ++tap) {
        const AModal* popup = OpenTutorial();
        const Node* button = nullptr;
        std::optional<Vector2> spotlit;
        bool shown = popup != nullptr;
        for (const TutorialPopup* tutorial : engine::Scene::FindComponents<TutorialPopup>()) {
            if (!tutorial->GetNode().IsActiveInHierarchy()) {
                continue;
            }
            shown = true;
            spotlit = spotlit ? spotlit : FirstTimeTour::HighlightedSpot(*tutorial);
            for (const engine::Button* control : tutorial->GetNode().GetComponentsInChildren<engine::Button>()) {
                if (button == nullptr && control->GetNode().IsActiveInHierarchy() && control->IsInteractable()) {
                    button = &control->GetNode();
                }
            }
        }
        if (!shown) {
            return;
        }
        // The tap may close the tutorial and destroy its button.
        const std::string buttonName = button != nullptr ? button->Name() : std::string();
        if (TapNode(button)) {
            Did(fmt::format("the tap on a tutorial's {}", buttonName));
        } else if (spotlit) {
            // One without a button waits for the tap on what its spotlight shows, as the first cast of a spell does.
            ScreenTour::Tap(*spotlit);
            Did("a tap on what a tutorial's spotlight shows");
        } else {
            ScreenTour::Tap(Vector2(engine::Screen::Width(), engine::Screen::Height()) * 0.5f);
            Did("a tap on a tutorial's middle");
        }
        QaClient::StepSeconds(kTutorialSeconds);
    }
}

bool TourBattles::FollowMapLessons(int battle) {
    const WorldMenu* shell = MenuOf(client.Menus().worldMenu, false);
    const WorldFtueTutorialManager* director = shell != nullptr ? shell->GetWorldFtueTutorialManager() : nullptr;
    if (director == nullptr) {
        return true;
    }
    using State = WorldFtueTutorialManager::TutorialState;
    const standard::StandardLocations& standard = Required(client.Root().gameConfig).standardLocations;
    // The map's lessons that point at a mode's place and end when its screen opens; the arena's and the guild boss's
    // hold the camera on their place until then, so that no drag takes the map elsewhere.
    const std::map<State, const LocationConfig*> pointedAt = {
        {State::ShowingPvpTutorialOnMap, standard.pvp},
        {State::ShowingDwarvenDwellingsTutorialOnMap, standard.treasureCaves},
        {State::ShowingBountiesTutorial, standard.bounty},
        {State::ShowingGuildBossTutorialOnMap, standard.guildBoss},
        {State::ShowingCrusadeTutorial, standard.crusade}};
    for (int lesson = 0; lesson < static_cast<int>(pointedAt.size()); ++lesson) {
        const State state = director->GetTutorialState();
        const auto place = pointedAt.find(state);
        if (place == pointedAt.end() || place->second == nullptr) {
            return true;
        }
        const std::string name(EnumName(state));
        std::vector<const AModal*> before;
        for (const ModalManager::LayerStack& entry : client.Menus().modalManager.Stack()) {
            before.push_back(entry.modal.Get());
        }
        if (!TapNode(FindActiveInScenes(place->second->id))) {
            Fault(fmt::format("battle {}: the lesson {} points at the place {}, which is not shown", battle, name,
                              place->second->id));
            return false;
        }
        Did(fmt::format("the tap on the place {} that the lesson {} points at", place->second->id, name));
        QaClient::StepSeconds(kOpenSeconds);
        NoteOpenedScreens();
        ReadTutorials();
        // The screen that the place opened, shown last: the mode's menu, over the map.
        Ref<AModal> shown;
        for (const ModalManager::LayerStack& entry : client.Menus().modalManager.Stack()) {
            if (AModal* modal = entry.modal.Get();
                modal != nullptr && modal->IsOpen(true) && std::ranges::find(before, modal) == before.end()) {
                shown = Ref<AModal>(modal);
            }
        }
        const auto opened = [&shown] { return shown.Get() != nullptr && shown->IsOpen(true); };
        const std::string shownName = shown.Get() != nullptr ? ScreenTour::ScreenName(*shown) : "nothing";
        // Back to the map, as a player goes back once the lesson has shown what it pointed at.
        for (int press = 0; press < kMostBackPresses && opened(); ++press) {
            ScreenTour::PressBack();
            QaClient::StepSeconds(kBackSeconds);
        }
        // The mode's screen goes back to the map; should it show the list of modes, the list's tab on the world menu
        // leaves it for the map. A popup that comes over them first, as the day's login reward does once the lesson
        // has gone, is closed by the back key, or by its main action where that is free and the back key leaves it.
        for (int step = 0; step < kMostStepsToTheMap && !opened(); ++step) {
            QaClient::StepSeconds(kTutorialSeconds);
            AModal* top = nullptr;
            for (const ModalManager::LayerStack& entry : client.Menus().modalManager.Stack()) {
                if (AModal* modal = entry.modal.Get();
                    modal != nullptr && modal->IsOpen(true) && std::ranges::find(before, modal) == before.end()) {
                    top = modal;
                }
            }
            if (top == nullptr) {
                break;
            }
            const std::string topName = ScreenTour::ScreenName(*top);
            if (topName == kModesList) {
                TapNode(shell != nullptr ? ScreenTour::FindActive(shell->GetNode(), kModesTab) : nullptr);
                Did(fmt::format("the tap on the tab {} that leaves the list of modes", kModesTab));
                continue;
            }
            const Ref<AModal> popup(top);
            ScreenTour::PressBack();
            QaClient::StepSeconds(kBackSeconds);
            if (const TourStep* its = ScreenSamples::FindTourStep(topName);
                popup.Get() != nullptr && popup->IsOpen(true) && its != nullptr && its->mainActionIsFree) {
                TapNode(ScreenTour::FindActive(popup->GetNode(), its->mainAction));
            }
            NoteOpenedScreens();
        }
        if (opened() || director->GetTutorialState() == state) {
            Fault(
                fmt::format("battle {}: the place {} that the lesson {} points at did not end it and lead back "
                            "(the lesson now {}, the place opened {})",
                            battle, place->second->id, name, EnumName(director->GetTutorialState()), shownName));
            return false;
        }
        ReadTutorials();
    }
    return true;
}

bool TourBattles::DragIntoView(const Node& place) {
    // The map's camera may stand elsewhere, where a tutorial took it: a player drags the map back to the place.
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        return false;
    }
    const float most = kDragShareOfScreen * static_cast<float>(engine::Screen::Height());
    // Which way and how far a drag moves the map is found by trying: the way an axis at a time, the distance from
    // what the last drag did.
    Vector2 sign(-1, 1);
    float unitsPerPixel = 0;
    for (int drag = 0; drag < kMostDrags; ++drag) {
        if (InTheMiddle(*camera, place.Position())) {
            return true;
        }
        const Vector3 middle = GroundInTheMiddle(*camera, place.Position());
        const Vector2 away(place.Position().x - middle.x, place.Position().z - middle.z);
        const float pixels = unitsPerPixel > 0 ? std::min(most, glm::length(away) / unitsPerPixel) : most;
        Drag(glm::normalize(away) * sign * pixels);
        const Vector3 moved = GroundInTheMiddle(*camera, place.Position());
        const Vector2 left(place.Position().x - moved.x, place.Position().z - moved.z);
        if (std::abs(left.x) > std::abs(away.x)) {
            sign.x = -sign.x;
        }
        if (std::abs(left.y) > std::abs(away.y)) {
            sign.y = -sign.y;
        }
        if (const float travelled = glm::length(Vector2(moved.x - middle.x, moved.z - middle.z)); travelled > 0) {
            unitsPerPixel = travelled / pixels;
        }
    }
    return InTheMiddle(*camera, place.Position());
}

const AModal* TourBattles::FindOpenScreen(std::string_view typeName) const {
    for (const ModalManager::LayerStack& entry : client.Menus().modalManager.Stack()) {
        const AModal* modal = entry.modal.Get();
        if (modal != nullptr && modal->IsOpen(false) && modal->TypeName() == typeName) {
            return modal;
        }
    }
    return nullptr;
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
    reached.insert(open.begin(), open.end());
    return open;
}

bool TourBattles::BackToTheMap(int battle, const std::set<std::string>& before) {
    const auto back = [this, &before] {
        if (!QaClient::IsOnTheMap()) {
            return false;
        }
        std::set<std::string> open = OpenScreens();
        std::erase_if(open, [this, &before](const std::string& screen) {
            return !before.contains(screen) && options.shownOnReturn.contains(screen);
        });
        return open == before;
    };
    Did("the end of the battle");
    openLastLook = before;
    openedAfter.clear();
    for (float waited = 0; waited < kRoadOutLimitSeconds; waited += kTapEverySeconds) {
        NoteOpenedScreens();  // and every screen of the road out as reached
        if (back()) {
            return true;
        }
        // The post-game screens' tutorials, such as the one on the first level-up, are read as they come.
        ReadTutorials();
        NoteOpenedScreens();
        if (std::string step = TapOnTheWayOut(before); !step.empty()) {
            Did(std::move(step));
        }
        QaClient::StepSeconds(kTapEverySeconds);
    }
    NoteOpenedScreens();
    std::vector<std::string> leftOpen;
    for (const ModalManager::LayerStack& entry : client.Menus().modalManager.Stack()) {
        const AModal* modal = entry.modal.Get();
        if (modal != nullptr && modal->IsOpen(false) && !before.contains(modal->TypeName())) {
            leftOpen.push_back(DescribeLeftOpen(*modal));
        }
    }
    Fault(fmt::format("battle {}: the map did not come back after the post-game screens ({}; open: {}; left open: {})",
                      battle, QaClient::IsOnTheMap() ? "on the map" : "not on the map", fmt::join(OpenScreens(), ", "),
                      leftOpen.empty() ? std::string("none") : fmt::format("{}", fmt::join(leftOpen, "; "))));
    return false;
}

std::string TourBattles::TapOnTheWayOut(const std::set<std::string>& before) {
    std::string step;
    const PostGameMenu* postGame = client.Menus().GetPostGameMenu(false);
    const UnitProfileMenu* profile = client.Menus().GetUnitProfileMenu(false);
    const AModal* celebration = FindOpenScreen("ShowUpgradeMenu");
    if (celebration != nullptr) {
        // A rank-up's celebration stands over the profile and waits for a tap, which the profile's back key
        // would not give it.
        if (TapNode(ScreenTour::FindActive(celebration->GetNode(), "TapArea"))) {
            step = "the tap on ShowUpgradeMenu's TapArea";
        }
    } else if (const AModal* gold = FindOpenScreen("NotEnoughGoldPopup"); gold != nullptr) {
        // A rank-up that the gold held does not pay for offers the missing gold for gems, which the guide that
        // led there counted on; once bought, the profile ranks up by itself. A press is taken once.
        if (TapNode(ScreenTour::FindActive(gold->GetNode(), "BuyButton"))) {
            step = "the tap on NotEnoughGoldPopup's BuyButton";
        }
    } else if (profile != nullptr && profile->IsOpen()) {
        // The creature's profile over the result or the map is the screen on top.
        step = TapProfileStep(*profile, client.Progression(), client.Menus());
    } else if (const NavigationPrompt* prompt = client.Menus().GetNavigationPrompt(false);
               prompt != nullptr && prompt->IsOpen(false)) {
        // The loot lets a creature grow: the prompt leads to its profile, which back then leaves.
        const UnitTypeConfig* unit = prompt->GoesToUnitProfile();
        const std::string tap =
            unit != nullptr ? fmt::format("the tap on NavigationPrompt's ActionButton, to {}'s profile", unit->id)
                            : std::string("the tap on NavigationPrompt's ActionButton");
        if (TapNode(ScreenTour::FindActive(prompt->GetNode(), "ActionButton"))) {
            step = tap;
        }
    } else if (postGame != nullptr && postGame->IsOpen(false)) {
        if (TapNode(ScreenTour::FindActive(postGame->GetNode(), "ContinueButton"))) {
            step = "the tap on PostGameMenu's ContinueButton";
        }
    } else if (const LootOpeningMenu* loot = client.Menus().GetLootOpeningMenu(false);
               loot != nullptr && loot->IsOpen()) {
        // Loot that came after the player left the battle's result opens on the map: taps reveal it.
        if (TapNode(&loot->GetNode())) {
            step = "a tap on LootOpeningMenu";
        }
    } else if (const AModal* modes = FindOpenScreen(kModesList);
               modes != nullptr && modes->IsOpen(true) && !before.contains(kModesList)) {
        // The road out may end on the list of modes, whose tab on the world menu leaves it for the map.
        const WorldMenu* shell = MenuOf(client.Menus().worldMenu, false);
        if (TapNode(shell != nullptr ? ScreenTour::FindActive(shell->GetNode(), kModesTab) : nullptr)) {
            step = fmt::format("the tap on the tab {} that leaves the list of modes", kModesTab);
        }
    } else if (QaClient::IsOnTheMap()) {
        // The road out may end on a screen of the map, such as the next place's pre-game screen: back leaves it.
        ScreenTour::PressBack();
        step = "the back key on the map";
    } else if (const AModal* screen = ScreenToTapThrough(); screen != nullptr) {
        // A level-up or a reward popup on the way out: a tap goes on.
        // The tap may close the screen and destroy it.
        const std::string tap = fmt::format("a tap on {}", screen->TypeName());
        if (TapNode(&screen->GetNode())) {
            step = tap;
        }
    }
    return step;
}

void TourBattles::NoteOpenedScreens() {
    const std::set<std::string> open = OpenScreens();
    for (const std::string& screen : open) {
        if (!openLastLook.contains(screen)) {
            openedAfter[screen] = lastStep;
        }
    }
    openLastLook = open;
}

std::string TourBattles::DescribeLeftOpen(const AModal& screen) const {
    const std::string name = screen.TypeName();
    std::string described = name;
    for (const ModalManager::LayerStack& entry : client.Menus().modalManager.Stack()) {
        if (entry.modal.Get() == &screen && entry.uiTrackingId && *entry.uiTrackingId != name) {
            described += fmt::format(" (shown as {})", *entry.uiTrackingId);
        }
    }
    const auto opened = openedAfter.find(name);
    described += opened != openedAfter.end() ? fmt::format(", opened after {}", opened->second)
                                             : std::string(", open before the road out");
    if (const auto* profile = dynamic_cast<const UnitProfileMenu*>(&screen)) {
        const UnitTypeConfig* unit = profile->GetUnit();
        const UserProgressionData& data = client.Progression().userProgressionData;
        std::vector<std::string> state;
        state.push_back(fmt::format("showing {}", unit != nullptr ? unit->id : std::string("no creature")));
        state.push_back(unit != nullptr && data.units.HasCollectedUnit(unit) ? "summoned" : "not summoned");
        state.push_back(fmt::format("state {}", profile->GetMenuState()));
        if (profile->waitForRankUp) {
            state.emplace_back("waiting for a rank-up");
        }
        if (profile->waitForUpgrade) {
            state.emplace_back("waiting for a gem slot");
        }
        if (profile->IsShowingForcedActionTutorial()) {
            state.emplace_back("a guide holds it to one action");
        }
        const Node* back = ScreenTour::FindActive(profile->GetNode(), "Back");
        state.emplace_back(back != nullptr ? "its back button shown" : "no back button shown");
        described += fmt::format(" ({})", fmt::join(state, ", "));
    }
    return described;
}

void TourBattles::Fault(const std::string& what) {
    ++faults;
    client.Print("FAULT: {}\n", what);
}

}  // namespace grix
