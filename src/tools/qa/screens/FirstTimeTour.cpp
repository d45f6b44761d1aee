#include "tools/qa/screens/FirstTimeTour.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/FirstTimeTaps.h"
#include "base/Tracked.h"
#include "battle/ai/TestBot.h"
#include "battle/ai/TwoStepBot.h"
#include "battle/board/Board.h"
#include "battle/board/BoardSelection.h"
#include "battle/definitions/BattleEnums.h"
#include "battle/definitions/levels/Level.h"
#include "battle/definitions/tutorials/ForcedMove.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameAction.h"
#include "battle/flow/GameEvents.h"
#include "battle/flow/GameLogic.h"
#include "battle/flow/GameRoundValues.h"
#include "battle/units/Unit.h"
#include "content/GameConfig.h"
#include "content/catalogue/LevelBackground.h"
#include "content/tuning/AiConfig.h"
#include "content/units/UnitConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "core/engine/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/postgame/screens/NavigationPrompt.h"
#include "features/postgame/screens/PostGameMenu.h"
#include "features/postgame/screens/PostGameSharedContent.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/pregame/screens/UnitSelectMenu.h"
#include "features/units/screens/UnitCard.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "features/worldmap/screens/CampaignPanels.h"
#include "features/worldmap/screens/LocationMarkerHolder.h"
#include "features/worldmap/screens/WorldMap.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/battle/GameViews.h"
#include "presentation/battle/Main.h"
#include "presentation/battle/baseline/PlayerBaselineHero.h"
#include "presentation/battle/board/BoardView.h"
#include "presentation/battle/board/UnitSlotView.h"
#include "presentation/battle/hud/GameHud.h"
#include "presentation/battle/hud/HeroSkillHud.h"
#include "presentation/battle/hud/IngameMenu.h"
#include "presentation/battle/tutorial/TutorialManager.h"
#include "presentation/battle/tutorial/TutorialState.h"
#include "presentation/intro/IntroMain2.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "presentation/tutorial/TutorialPopup.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progress/ftue/FtueStep.h"
#include "progress/hero/HeroProgressionData.h"
#include "progression/Globals.h"
#include "progression/Loader.h"
#include "progression/UserProgression.h"
#include "settings/GlobalGameData.h"
#include "settings/Settings.h"
#include "tools/headless/EmptyBoardWatch.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "tools/qa/screens/ScreenTour.h"
#include "ui/framework/AModal.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/items/ItemCard.h"
#include "ui/widgets/tutorial/HighlightHelper.h"
#include "ui/widgets/tutorial/TutorialVignette.h"

namespace grix {
namespace {

/// Between two taps the game plays on for this long.
constexpr float kSecondsBetweenTaps = 1.5f;
constexpr int kMostTaps = 160;
constexpr float kSceneSeconds = 60;
/// The battle's own moments between two of the player's actions.
constexpr float kSecondsAfterAction = 0.6f;
/// Long enough for the first level's turns, each with its enemy's.
constexpr int kMostBattleWaits = 3000;
/// A player who follows the lessons wins each of the first two battles in this many turns at most.
constexpr int kMostTurnsOfTheFirstBattles = 10;
/// The campaign's battles: the game's seconds that may pass with no action of the player's taken, and the longest run
/// of turns before an enemy board without a foe.
constexpr float kMostSecondsWithoutAnAction = 120;
constexpr int kLongestEmptyBoard = 2;

/// The turns that an ordinary battle of the campaign lasts at most for a newcomer who plays by taps: the climb's
/// lengths for the easiest bot (on average at most 25 turns in the first world, 26 in the second and 30 in the last
/// three), with a margin for a battle longer than the average: the climb's own battles at a level average 21 to 25
/// turns in the later worlds and reach 37 in ten, and a player by taps takes a turn or two more than the bot.
constexpr int kMostTurnsOfABattle = 50;

/// The world of a campaign level or place, from its name ("world3_ms_0020_1"); 0 for another.
int WorldOf(const std::string& level) {
    int world = 0;
    return std::sscanf(level.c_str(), "world%d_", &world) == 1 ? world : 0;
}

/// The line-up that a battle was started with, as a table of a newcomer's line-ups needs it: each creature with its
/// rank, the stones slotted at that rank and its ability levels, the power that the pre-game screen showed, and the
/// hero's level and the health it starts the battle with.
std::string LineupOf(const BattleConfig& battle, const Encounter* encounter, int heroLevel) {
    std::string creatures;
    for (const UnitConfig& unit : battle.playerUnits()) {
        std::string_view name = unit.unit != nullptr ? std::string_view(unit.unit->id) : std::string_view("?");
        if (name.starts_with("unit_")) {
            name.remove_prefix(5);
        }
        creatures += fmt::format(
            "{}{} rank {}{} attack {} spell {}", creatures.empty() ? "" : ", ", name, unit.rank,
            unit.filledRuneSlots.empty() ? std::string() : fmt::format(" ({} stones)", unit.filledRuneSlots.size()),
            unit.attackLevel, unit.spellLevel);
    }
    return fmt::format("line-up {}; power {}, hero level {} with {} health", creatures,
                       encounter != nullptr ? encounter->playerTeamPower : 0, heroLevel, battle.playerStartHp);
}

constexpr int kMostLossesInARow = 3;
constexpr int kMostRefusedActions = 40;
/// The turn on which a battle that the road was asked to give up is given up.
constexpr int kTurnOfGivingUp = 3;
/// The back end counts a battle's turns by the time since it began it: a turn lasts this many ticks at the least, 60 a
/// second at a game speed of 1, at the game's fastest speed. The player's turns are kept a quarter slower than that.
constexpr double kQuickestTurnTicks = 112;
constexpr double kTicksPerSecond = 60;
constexpr double kPaceMargin = 1.25;
/// Taps of the pre-game screen that find neither Play nor a pick to fill the line-up before that is a fault.
constexpr int kMostGreyPlays = 5;

double RealSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/// The first button of that name under the screen that shows and can be pressed.
const Node* FirstActiveButton(const Component& screen, std::string_view name) {
    for (const engine::Button* button : screen.GetNode().GetComponentsInChildren<engine::Button>()) {
        if (button->GetNode().Name() == name && button->GetNode().IsActiveInHierarchy() && button->IsInteractable()) {
            return &button->GetNode();
        }
    }
    return nullptr;
}

Main* BattleDriver() {
    const Ref<Main> main = engine::Scene::FindComponent<Main>();
    return main ? main.Get() : nullptr;
}

/// The battle scene's camera, through which the input looks at the boards.
const engine::Camera* BattleCamera() {
    for (const engine::Camera* camera : engine::Camera::All()) {
        if (camera->GetNode().Name() == "GameCamera") {
            return camera;
        }
    }
    return nullptr;
}

std::optional<Vector2> PixelOfWorld(Vector3 world) {
    const engine::Camera* camera = BattleCamera();
    if (camera == nullptr) {
        return std::nullopt;
    }
    const Vector3 screen = camera->WorldToScreenPoint(world);
    return Vector2(screen.x, screen.y);
}

std::optional<Vector2> PixelOfCell(Main& main, Vector2i cell) {
    const GameViews* views = main.GetGameViews();
    const BoardView* board = views != nullptr ? views->GetBoardView(Side::Player) : nullptr;
    const Node* slot = board != nullptr ? board->GetUnitSlotView(cell).GetSceneNode() : nullptr;
    return slot != nullptr ? PixelOfWorld(slot->Position()) : std::nullopt;
}

/// The middle of the button of the hero's spell in that slot on the battle's bar; none when it does not show.
std::optional<Vector2> PixelOfSpellButton(MenuSystems& menus, int slot) {
    const GameHud* hud = menus.GetGameHud(false);
    const Node* bar = hud != nullptr ? hud->GetNode().FindDescendant("PlayerSpells") : nullptr;
    const HeroSkillHud* spells = bar != nullptr ? bar->GetComponent<HeroSkillHud>() : nullptr;
    if (spells == nullptr || slot < 0 || slot >= static_cast<int>(spells->GetButtons().size()) ||
        spells->GetButtons()[slot] == nullptr) {
        return std::nullopt;
    }
    return ScreenTour::ScreenPointOf(spells->GetButtons()[slot]->GetNode());
}

/// What the battle's pointer meets, as a stall tells it: what keeps it off the boards, what the player's board holds
/// picked up, and where the turn stands.
std::string PointerState(MenuSystems& menus, const GameLogic& logic) {
    std::vector<std::string> said;
    if (!Loader::IsLoadedAndFadedOut()) {
        said.emplace_back("the loader shows");
    }
    if (!logic.AcceptsUserScreenInput()) {
        said.emplace_back("an action is queued");
    }
    for (const ModalManager::LayerStack& entry : menus.modalManager.Stack()) {
        const AModal* modal = entry.modal.Get();
        if (modal != nullptr && modal->IsOpen(true) && entry.group != ModalGroup::HUD &&
            entry.group != ModalGroup::WorldMenu && entry.group != ModalGroup::TopMenu &&
            entry.group != ModalGroup::TopBar) {
            said.push_back(ScreenTour::ScreenName(*modal) + " covers the boards");
        }
    }
    if (const GameHud* hud = menus.GetGameHud(false); hud != nullptr && hud->IsBlockingBoardInput()) {
        const Node* bar = hud->GetNode().FindDescendant("PlayerSpells");
        const HeroSkillHud* spells = bar != nullptr ? bar->GetComponent<HeroSkillHud>() : nullptr;
        std::string which;
        for (size_t index = 0; spells != nullptr && index < spells->GetButtons().size(); ++index) {
            const HeroSkillButton* button = spells->GetButtons()[index];
            if (button != nullptr && button->IsBlockingBoardInput()) {
                which += fmt::format(" {}{}{}", index,
                                     button->elementPickerRoot->IsActive() ? ", its element picker open" : "",
                                     button->GetNode().IsActiveInHierarchy() ? "" : ", hidden");
            }
        }
        const std::vector<engine::UiHit> hits = engine::Canvas::Raycast(engine::Input::MousePosition());
        said.push_back(
            fmt::format("the spell bar keeps presses off the boards (the button{}; under the pointer: {})", which,
                        !hits.empty() && hits.front().graphic != nullptr ? hits.front().graphic->GetNode().Path()
                                                                         : std::string("nothing")));
    }
    const BoardSelection& selection = logic.GetBoard(Side::Player).selection;
    if (const Unit* held = selection.selectedUnit) {
        said.push_back(fmt::format(
            "the creature at ({}, {}) is held{}", held->GetPosition().x, held->GetPosition().y,
            selection.HasTarget() ? fmt::format(", aimed at column {}{}", selection.targetPosition.x,
                                                selection.targetUnitGridSlot != nullptr ? "" : " where it cannot land")
                                  : std::string()));
    }
    said.push_back(fmt::format("the step {}{}{}, {} moves used of {}{}", EnumName(logic.GetState()),
                               logic.IsPaused() ? ", paused" : "", logic.IsBlocking() ? ", input blocked" : "",
                               logic.GetMovesUsedThisTurn(), logic.GetMovesThisTurn(),
                               logic.CanPlayerReasonablyDoActions() ? "" : ", the player cannot act"));
    return fmt::format("{}", fmt::join(said, "; "));
}

void TapWorld(Main&, Vector3 world) {
    if (const std::optional<Vector2> point = PixelOfWorld(world)) {
        ScreenTour::Tap(*point);
    }
}

void TapCell(Main& main, Vector2i cell) {
    if (const std::optional<Vector2> point = PixelOfCell(main, cell)) {
        ScreenTour::Tap(*point);
    }
}

/// A drag over a dozen frames, as a finger moves.
void Drag(Main& main, Vector2i from, Vector2i to) {
    const std::optional<Vector2> start = PixelOfCell(main, from);
    const std::optional<Vector2> end = PixelOfCell(main, to);
    if (!start || !end) {
        return;
    }
    constexpr int kDragFrames = 12;
    engine::Input::Inject(engine::MouseMoveEvent{*start});
    engine::Input::Inject(engine::MouseButtonEvent{.down = true});
    QaClient::Frame();
    for (int frame = 1; frame <= kDragFrames; ++frame) {
        engine::Input::Inject(engine::MouseMoveEvent{
            glm::mix(*start, *end, static_cast<float>(frame) / static_cast<float>(kDragFrames))});
        QaClient::Frame();
    }
    engine::Input::Inject(engine::MouseButtonEvent{.down = false});
    QaClient::Frame();
}

}  // namespace

FirstTimeTour::FirstTimeTour(QaClient& qaClient) : FirstTimeTour(qaClient, Options()) {}

FirstTimeTour::FirstTimeTour(QaClient& qaClient, Options tourOptions)
    : client(qaClient), options(std::move(tourOptions)) {}

int FirstTimeTour::Run() {
    const int errorsBefore = client.ErrorCount();
    const bool played = PlayTheIntro() && PlayTheFirstBattle() && SeeTheMapsTutorial() && PlayTheSecondBattle() &&
                        PlayTheBossIntro() && (options.worlds == 0 || PlayTheCampaign());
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
    const engine::Button* best = FirstTimeTaps::NextButton();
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
        if (QaClient::StepUntil(FirstTimeTaps::FirstCampaignBattleRuns, kSecondsBetweenTaps)) {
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
    if (!PlayToTheEnd(*main, "first")) {
        return false;
    }
    if (forcedMovesMade == 0) {
        Fault("the first battle's tutorial demanded no move");
    }
    return BackToTheMap("first");
}

bool FirstTimeTour::PlayTheSecondBattle() {
    MenuSystems& menus = client.Menus();
    const auto battleRuns = [] {
        Main* main = BattleDriver();
        const GameLogic* logic = main != nullptr ? main->GetGameLogic() : nullptr;
        return main != nullptr && main->IsStarted() && logic != nullptr && logic->IsGameRunning();
    };
    // From the map to the next place's pre-game screen and its Play, through whatever lesson stands over them.
    int greyPlays = 0;
    bool ringedGreyPlay = false;
    for (int tap = 0; tap < kMostTaps && !battleRuns(); ++tap) {
        QaClient::StepSeconds(kSecondsBetweenTaps);
        if (battleRuns()) {
            break;
        }
        if (const TutorialPopup* popup = TopTutorialPopup()) {
            if (!TapTheWayOn()) {
                if (const std::optional<Vector2> spot = HighlightedSpot(*popup)) {
                    ScreenTour::Tap(*spot);
                }
            }
            continue;
        }
        if (PickTheFirstCreatureOffered()) {
            continue;
        }
        const PreGameMenu* preGame = menus.GetPreGameMenu(false);
        if (preGame != nullptr && preGame->IsOpen()) {
            Reached("PreGameMenu");
            // Play waits for a full line-up: an empty slot's plus offers the creatures that may fill it.
            const Node* play = preGame->GetNode().FindDescendant("PlayButton");
            const engine::Button* button = play != nullptr ? play->GetComponent<engine::Button>() : nullptr;
            // The first battles' ring leads to Play once it can be pressed, not before what it waits for is done.
            const Node* ring = preGame->GetNode().FindDescendant("PlayHighlight");
            if (ring != nullptr && ring->IsActiveInHierarchy() && button != nullptr && !button->IsInteractable() &&
                !ringedGreyPlay) {
                ringedGreyPlay = true;
                Fault("the second battle's pre-game screen rings Play while Play waits for its line-up");
            }
            const Node* next =
                button != nullptr && button->IsInteractable() ? play : FirstActiveButton(*preGame, "Plus");
            const std::optional<Vector2> point =
                next != nullptr && next->IsActiveInHierarchy() ? ScreenTour::ScreenPointOf(*next) : std::nullopt;
            if (point) {
                ScreenTour::Tap(*point);
            } else if (++greyPlays == kMostGreyPlays) {
                Fault(
                    "the second battle's pre-game screen offers no way to play: Play stays grey, and no slot to fill");
            }
            continue;
        }
        if (FollowThePrompt() || SlotInTheStone()) {
            continue;
        }
        const MainNavigationMenus* navigation = MenuOf(menus.mainNavigationMenus, false);
        if (navigation != nullptr && navigation->IsInGMS()) {
            // The game-modes screen, which Play opens once the first creatures are summoned, leads to the map by its
            // campaign's panel.
            const GameModesMenu* list = navigation->GetPlayArea();
            const GameModesMenuCampaignPanel* campaign =
                list != nullptr ? list->GetNode().GetComponentInChildren<GameModesMenuCampaignPanel>() : nullptr;
            if (campaign != nullptr && ScreenTour::ScrollIntoView(campaign->GetNode())) {
                if (const std::optional<Vector2> point = ScreenTour::ScreenPointOf(campaign->GetNode())) {
                    ScreenTour::Tap(*point);
                }
            }
            continue;
        }
        if (!QaClient::IsOnTheMap() || navigation == nullptr || !navigation->IsOnMap()) {
            // A screen that the lessons left open gives way to the map by the bar's Play.
            const WorldMenu* shell = MenuOf(menus.worldMenu, false);
            const Node* play = shell != nullptr ? shell->GetNode().FindDescendant("Play") : nullptr;
            const std::optional<Vector2> point =
                play != nullptr && play->IsActiveInHierarchy() ? ScreenTour::ScreenPointOf(*play) : std::nullopt;
            if (point) {
                ScreenTour::Tap(*point);
            }
            continue;
        }
        // Without a lesson the player taps the next place, as the map's pointer shows it.
        for (WorldMap* map : engine::Scene::FindComponents<WorldMap>()) {
            const LocationMarkerHolder* next = map->GetNextLocationMarker();
            if (next != nullptr && ScreenTour::ScrollIntoView(next->GetNode())) {
                if (const std::optional<Vector2> point = ScreenTour::ScreenPointOf(next->GetNode())) {
                    ScreenTour::Tap(*point);
                }
            }
        }
    }
    Main* main = BattleDriver();
    if (!battleRuns() || main == nullptr) {
        const ModalManager::LayerStack* top = menus.modalManager.GetTopVisible();
        const AModal* shown = top != nullptr ? top->modal.Get() : nullptr;
        Fault("the map's next place did not lead to the second battle; on top: " +
              (shown != nullptr ? shown->GetNode().Name() : std::string("nothing")));
        return false;
    }
    Reached("SecondBattle");
    return PlayToTheEnd(*main, "second") && BackToTheMap("second");
}

bool FirstTimeTour::PickTheFirstCreatureOffered() {
    for (const UnitSelectMenu* picker : engine::Scene::FindComponents<UnitSelectMenu>()) {
        if (!picker->IsOpen()) {
            continue;
        }
        Reached("UnitSelectMenu");
        for (const UnitCard* card : picker->GetNode().GetComponentsInChildren<UnitCard>()) {
            if (const std::optional<Vector2> point = ScreenTour::ScreenPointOf(card->GetNode())) {
                ScreenTour::Tap(*point);
                return true;
            }
        }
        return true;
    }
    return false;
}

bool FirstTimeTour::PlayToTheEnd(Main& main, const std::string& which) {
    GameLogic& logic = Required(main.GetGameLogic());
    const TutorialManager* tutorial = main.GetTutorialManager();
    const AiConfig& ai = Required(Required(Globals::GetDontCreate()).gameConfig->defaultAiConfig);
    // One slice, searched at once when asked: the battle stands still while the player thinks.
    TwoStepBot bot(ai, logic.GetBoard(Side::Player), logic, false, 1);
    int actions = 0;
    for (int wait = 0; wait < kMostBattleWaits && logic.IsGameRunning(); ++wait) {
        PictureTheBattlesLesson(main);
        // A part with a close button is read and closed by its button.
        if (tutorial != nullptr && tutorial->IsShowingNonForcedActionTutorial() && TapTheWayOn()) {
            QaClient::StepSeconds(kSecondsAfterAction);
            continue;
        }
        if (!logic.AcceptsUserInput(Side::Player, true)) {
            QaClient::StepSeconds(kSecondsAfterAction);
            continue;
        }
        if (PlayOneActionByPointer(main, bot)) {
            ++actions;
        }

        QaClient::StepSeconds(kSecondsAfterAction);
    }
    if (logic.IsGameRunning()) {
        Fault(fmt::format("the {} battle did not end by the pointer after {} actions", which, actions));
        return false;
    }
    const int turns = logic.GetTurn() + 1;
    const bool won = logic.GetBoard(Side::Enemy).GetHp() <= 0;
    client.Print("  {} battle: {} in {} turns, {} actions, {} spells\n", which, won ? "won" : "not won", turns, actions,
                 logic.gameStats.numSpells);
    if (!won) {
        Fault(fmt::format("the {} battle was lost by the lessons", which));
    }
    if (turns > kMostTurnsOfTheFirstBattles) {
        Fault(fmt::format("the {} battle took {} turns by the lessons, more than {}", which, turns,
                          kMostTurnsOfTheFirstBattles));
    }
    return true;
}

bool FirstTimeTour::BackToTheMap(const std::string& which) {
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
        if (!FollowThePrompt() && !TapTheWayOn()) {
            ScreenTour::Tap(Vector2(270, 480));
        }
    }
    const ModalManager::LayerStack* top = menus.modalManager.GetTopVisible();
    const AModal* shown = top != nullptr ? top->modal.Get() : nullptr;
    Fault(fmt::format("the {} battle's result did not lead to the map; on top: {}", which,
                      shown != nullptr ? shown->GetNode().Name() : std::string("nothing")));
    return false;
}

bool FirstTimeTour::PlayOneActionByPointer(Main& main, Bot& bot) {
    GameLogic& logic = Required(main.GetGameLogic());
    const TutorialManager& tutorial = Required(main.GetTutorialManager());
    const TutorialState* lesson = tutorial.LevelTutorial();
    const ForcedMove* demanded = nullptr;
    if (lesson != nullptr && !lesson->IsDismissed()) {
        const int turn = logic.GetTurn() + 1;
        const int move = logic.GetMovesUsedThisTurn() + 1;
        for (const ForcedMove& forced : lesson->ForcedMoves()) {
            if (forced.turn == turn && forced.move == move) {
                demanded = &forced;
            }
        }
    }
    GameAction action;
    if (demanded != nullptr) {
        // The move is played once the tutorial points at it.
        if (!tutorial.IsShowingModal(true) || tutorial.IsShowingNonForcedActionTutorial()) {
            return false;
        }
        TryWhatIsNotAllowed(main, *demanded);
        switch (demanded->type) {
            case ForcedMove::Type::Move:
                action = GameAction(Side::Player, GameActionType::Select, demanded->fromPosition, 0, UnitElement::NONE);
                break;
            case ForcedMove::Type::Delete:
                action = GameAction(Side::Player, GameActionType::Delete, demanded->fromPosition, 0, UnitElement::NONE);
                break;
            case ForcedMove::Type::Reinforce:
                action = GameAction(Side::Player, GameActionType::Reinforce, {}, 0, UnitElement::NONE);
                break;
            default:
                return false;
        }
    } else {
        // Searched at once on this thread, as in a test, and only the search: in a test's mode the battle's end does
        // not lead on to its result, and the steps after this move may end the battle.
        const bool wasTestMode = GlobalGameData::testMode.exchange(true);
        while (!bot.StepCalculate()) {
        }
        GlobalGameData::testMode = wasTestMode;
        action = bot.GetNextAction().value_or(GameAction());
    }
    const auto count = [&logic] {
        return std::tuple(logic.GetTurn(), logic.GetMovesUsedThisTurn(), logic.gameStats.numReinforcements,
                          logic.gameStats.numSpells);
    };
    const auto before = count();
    switch (action.type) {
        case GameActionType::Select: {
            Vector2i to = demanded != nullptr ? demanded->toPosition : Vector2i();
            if (demanded == nullptr) {
                while (!bot.StepCalculate()) {
                }
                to = bot.GetNextAction().value_or(GameAction()).target;
            }
            const Board& board = logic.GetBoard(Side::Player);
            Drag(main, action.target, {to.x, std::min(to.y, board.size().y - 1)});
            break;
        }
        case GameActionType::Delete:
            TapCell(main, action.target);
            QaClient::StepSeconds(0.1f);
            TapCell(main, action.target);
            break;
        case GameActionType::Reinforce:
            // The battle bar's button, where the HUD shows one; else the button beside the hero on the board.
            if (const GameHud* hud = client.Menus().GetGameHud(false);
                hud != nullptr && ScreenTour::FindActive(hud->GetNode(), "ReinforceButton") != nullptr) {
                ScreenTour::TapOn(*ScreenTour::FindActive(hud->GetNode(), "ReinforceButton"));
            } else if (const Ref<PlayerBaselineHero> hero = engine::Scene::FindComponent<PlayerBaselineHero>()) {
                if (const Node* button = hero->GetNode().FindDescendant("ReinforceButton")) {
                    TapWorld(main, button->Position());
                }
            }
            break;
        case GameActionType::SkillActivate:
            // The hero's spell, by its button on the battle's bar, as the battle AI would cast it.
            if (const std::optional<Vector2> point = PixelOfSpellButton(client.Menus(), action.value)) {
                ScreenTour::Tap(*point);
            }
            break;
        default:
            // An end of turn is not a gesture of this tour: the search looks again.
            lastRefused = fmt::format("{}", EnumName(action.type));
            bot.OnActionRefused(action);
            return false;
    }
    QaClient::StepSeconds(kSecondsAfterAction);
    const bool taken = count() != before;
    if (!taken && demanded == nullptr) {
        lastRefused = fmt::format("{} of ({}, {})", EnumName(action.type), action.target.x, action.target.y);
        bot.OnActionRefused(action);
    }
    if (taken && demanded != nullptr) {
        ++forcedMovesMade;
        Reached("ForcedMove");
    }
    return taken;
}

void FirstTimeTour::TryWhatIsNotAllowed(Main& main, const ForcedMove& demanded) {
    GameLogic& logic = Required(main.GetGameLogic());
    const Board& board = logic.GetBoard(Side::Player);
    // Another unit than the one pointed at is dragged to where the demanded move goes.
    for (int x = 0; x < board.size().x; ++x) {
        const Vector2i cell{x, 0};
        const Unit* unit = board.GetUnit(cell);
        if (unit == nullptr || cell == demanded.fromPosition || demanded.type != ForcedMove::Type::Move) {
            continue;
        }
        const int movesBefore = logic.GetMovesUsedThisTurn();
        Drag(main, cell, {demanded.toPosition.x, std::min(demanded.toPosition.y, board.size().y - 1)});
        QaClient::StepSeconds(kSecondsAfterAction);
        if (logic.GetMovesUsedThisTurn() != movesBefore) {
            Fault(fmt::format("the tutorial let through a move from ({}, {}) that it does not allow", cell.x, cell.y));
        } else {
            Reached("RefusedMove");
        }
        return;
    }
}

bool FirstTimeTour::SeeTheMapsTutorial() {
    const auto director = [this]() -> const WorldFtueTutorialManager* {
        const WorldMenu* shell = MenuOf(client.Menus().worldMenu, false);
        return shell != nullptr ? shell->GetWorldFtueTutorialManager() : nullptr;
    };
    const auto directorShows = [&] {
        return QaClient::IsOnTheMap() && director() != nullptr && director()->IsShowingTutorial();
    };
    for (int tap = 0; tap < 40 && !directorShows(); ++tap) {
        if (QaClient::StepUntil(directorShows, kSecondsBetweenTaps)) {
            break;
        }
        // A lesson that the return's prompt led to, as the creature profile's stones, is followed where it points.
        if (const TutorialPopup* popup = TopTutorialPopup(); popup != nullptr && !TapTheWayOn()) {
            if (const std::optional<Vector2> spot = HighlightedSpot(*popup)) {
                ScreenTour::Tap(*spot);
            }
            continue;
        }
        // What the return shows over the map first, a level-up or a reward, is tapped away.
        if (!FollowThePrompt() && !SlotInTheStone() && !TapTheWayOn()) {
            ScreenTour::Tap(Vector2(270, 300));
        }
    }
    if (!directorShows()) {
        const ModalManager::LayerStack* top = client.Menus().modalManager.GetTopVisible();
        const AModal* shown = top != nullptr ? top->modal.Get() : nullptr;
        const WorldFtueTutorialManager* shownBy = director();
        // What the screen on top says, to tell which lesson or prompt stands over the map.
        std::string said;
        if (shown != nullptr) {
            for (const engine::Label* label : shown->GetNode().GetComponentsInChildren<engine::Label>()) {
                said += " \"" + label->Text() + "\"";
            }
        }
        Fault(
            fmt::format("the map showed no first-time tutorial after the first battle; on the map: {}, on top: {}{}, "
                        "the director: {}",
                        QaClient::IsOnTheMap(), shown != nullptr ? shown->GetNode().Name() : std::string("nothing"),
                        said, shownBy != nullptr ? EnumName(shownBy->GetTutorialState()) : std::string_view("none")));
        return false;
    }
    Reached("WorldFtueTutorialManager");
    return FollowTheMapsTutorials();
}

bool FirstTimeTour::FollowTheMapsTutorials() {
    const auto director = [this]() -> WorldFtueTutorialManager* {
        WorldMenu* shell = MenuOf(client.Menus().worldMenu, false);
        return shell != nullptr ? shell->GetWorldFtueTutorialManager() : nullptr;
    };
    FtueProgression& ftue = *Required(Globals::GetDontCreate()).userProgression->ftueProgression;
    std::string followed;
    for (int tap = 0; tap < kMostTaps; ++tap) {
        QaClient::StepSeconds(kSecondsBetweenTaps);
        if (ftue.IsStepCompleted(FtueStep::FreeChestTutorial) && ftue.IsStepCompleted(FtueStep::CollectionTutorial)) {
            Reached("FirstSummon");
            return true;
        }
        const WorldFtueTutorialManager* shown = director();
        if (shown != nullptr && shown->IsShowingTutorial()) {
            const std::string state(EnumName(shown->GetTutorialState()));
            if (state != followed) {
                followed = state;
                client.Print("  map tutorial: {}\n", state);
                Reached(state);
            }
        }
        // The tutorial popup on top, the director's or a screen's own: read and closed where it can be, and
        // otherwise followed where it points.
        const TutorialPopup* popup = TopTutorialPopup();
        if (popup == nullptr) {
            // Between two tutorials, what the last one opened (a chest, a summon) is tapped through, and a screen
            // left without one gives way to the map by the bar's Play.
            if (FollowThePrompt() || SlotInTheStone() || TapTheWayOn()) {
                continue;
            }
            const WorldMenu* shell = MenuOf(client.Menus().worldMenu, false);
            const Node* play = shell != nullptr ? shell->GetNode().FindDescendant("Play") : nullptr;
            const std::optional<Vector2> point =
                play != nullptr && play->IsActiveInHierarchy() ? ScreenTour::ScreenPointOf(*play) : std::nullopt;
            const MainNavigationMenus* navigation = MenuOf(client.Menus().mainNavigationMenus, false);
            const bool mapShows = QaClient::IsOnTheMap() && navigation != nullptr && navigation->IsOnMap();
            if (!mapShows && point) {
                ScreenTour::Tap(*point);
            } else if (!mapShows) {
                ScreenTour::Tap(Vector2(270, 480));
            }
            continue;
        }
        const engine::Button* close = nullptr;
        for (const engine::Button* button : popup->GetNode().GetComponentsInChildren<engine::Button>()) {
            if (button->GetNode().Name() == "CloseButton" && button->GetNode().IsActiveInHierarchy() &&
                button->IsInteractable()) {
                close = button;
            }
        }
        if (close != nullptr) {
            if (const std::optional<Vector2> point = ScreenTour::ScreenPointOf(close->GetNode())) {
                ScreenTour::Tap(*point);
            }
            continue;
        }
        const std::optional<Vector2> spot = HighlightedSpot(*popup);
        if (!spot) {
            // A popup that waits for its button to wake, or for a screen to open.
            continue;
        }
        ScreenTour::Tap(*spot);
    }
    Fault(fmt::format("the map's tutorials did not lead to the free chest and the first summon; last: {}",
                      followed.empty() ? "none" : followed));
    return false;
}

const TutorialPopup* FirstTimeTour::TopTutorialPopup() {
    const Globals* root = Globals::GetDontCreate();
    if (root == nullptr || root->menuCanvas == nullptr) {
        return nullptr;
    }
    const TutorialPopup* top = nullptr;
    for (const TutorialPopup* popup : root->menuCanvas->GetNode().GetComponentsInChildren<TutorialPopup>()) {
        if (popup->GetNode().IsActiveInHierarchy()) {
            top = popup;
        }
    }
    return top;
}

std::optional<Vector2> FirstTimeTour::HighlightedSpot(const TutorialPopup& popup) {
    const HighlightHelper* spotlight = popup.Spotlight();
    const TutorialVignette* vignette = spotlight != nullptr ? spotlight->Vignette() : nullptr;
    if (vignette == nullptr || spotlight->CurrentHighlights().empty()) {
        return std::nullopt;
    }
    for (const Ref<TutorialVignetteLocator>& locator : vignette->locators) {
        if (locator && locator->GetNode().IsActiveInHierarchy()) {
            return ScreenTour::ScreenPointOf(locator->GetNode());
        }
    }
    return std::nullopt;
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

bool FirstTimeTour::FollowThePrompt() {
    MenuSystems& menus = client.Menus();
    const NavigationPrompt* prompt = menus.GetNavigationPrompt(false);
    const Node* action =
        prompt != nullptr && prompt->IsOpen() ? prompt->GetNode().FindDescendant("ActionButton") : nullptr;
    if (action != nullptr && !action->IsActiveInHierarchy()) {
        // The caller's guide speaks for the prompt, and its close is the prompt's action.
        action = nullptr;
        if (const TutorialPopup* guide = TopTutorialPopup()) {
            for (const engine::Button* button : guide->GetNode().GetComponentsInChildren<engine::Button>()) {
                if (button->GetNode().Name() == "CloseButton" && button->GetNode().IsActiveInHierarchy() &&
                    button->IsInteractable()) {
                    action = &button->GetNode();
                }
            }
        }
    }
    if (action != nullptr && action->IsActiveInHierarchy()) {
        if (const std::optional<Vector2> point = ScreenTour::ScreenPointOf(*action)) {
            Reached("NavigationPrompt");
            ScreenTour::Tap(*point);
            return true;
        }
    }
    const UnitProfileMenu* profile = menus.GetUnitProfileMenu(false);
    const Node* back = profile != nullptr && profile->IsOpen() && BattleDriver() == nullptr
                           ? profile->GetNode().FindDescendant("Back")
                           : nullptr;
    if (back != nullptr && back->IsActiveInHierarchy()) {
        if (const std::optional<Vector2> point = ScreenTour::ScreenPointOf(*back)) {
            Reached("UnitProfileMenu");
            ScreenTour::Tap(*point);
            return true;
        }
    }
    return false;
}

bool FirstTimeTour::SlotInTheStone() {
    // The stones lesson points at an empty place of the creature's profile and hides while the stone's card shows:
    // the card's Slot in is what it asked for.
    const ItemCard* card = client.Menus().GetItemCardPopupSimple(false);
    if (card == nullptr || !card->IsOpen()) {
        return false;
    }
    const Node* apply = FirstActiveButton(*card, "Apply");
    const std::optional<Vector2> point = apply != nullptr ? ScreenTour::ScreenPointOf(*apply) : std::nullopt;
    if (!point) {
        return false;
    }
    Reached("ItemCard");
    ScreenTour::Tap(*point);
    return true;
}

bool FirstTimeTour::PlayTheCampaignBattle(Main& main) {
    GameLogic& logic = Required(main.GetGameLogic());
    const Encounter* encounter = main.GetGameRoundValues().encounter.get();
    const LocationConfig* place = encounter != nullptr ? encounter->location : nullptr;
    const std::string level = encounter != nullptr && encounter->level != nullptr ? encounter->level->data.id
                              : place != nullptr                                  ? place->id
                                                                                  : std::string("a battle");
    const bool boss = place != nullptr && place->type == LocationType::CampaignBoss;
    const bool worldsFirst = place != nullptr && place->id.ends_with("_ms_0010") && lossesInARow == 0;
    // A newcomer's moves, the easiest bot's; after a loss at the place, a player who takes more care, the content's
    // default bot, as a player tries harder once beaten.
    std::unique_ptr<Bot> bot;
    if (lossesInARow == 0) {
        bot = std::make_unique<TestBot>(logic.GetBoard(Side::Player), logic.GetMatcher(), logic);
    } else {
        bot = std::make_unique<TwoStepBot>(Required(client.Root().gameConfig->defaultAiConfig),
                                           logic.GetBoard(Side::Player), logic, false, 1);
    }
    const std::string lineup = LineupOf(Required(main.GetGameRoundValues().battleConfig), encounter,
                                        client.Context().progression.userProgressionData.hero.level);
    EmptyBoardWatch emptyBoard;
    // The battle's own result: a level won by surviving its turns or by its kills ends with the enemy's health left.
    struct ResultWatch : Tracked {
        ResultType result = ResultType::None;
    } decided;
    logic.gameEvents.onGameResultDecided2.Subscribe(
        &decided, [&decided](ResultType result, ResultReason) { decided.result = result; });
    battleBegan = RealSeconds();
    speedChosen = false;
    ++battlesPlayed;
    bool pictured = !boss && !worldsFirst;
    int actions = 0;
    int refused = 0;
    float idle = 0;
    // What stands in the way, as a fault tells it: the lesson on top and what it lights, the screens open, the bot's
    // last refused action; and a picture of it.
    const auto stuck = [&](const std::string& what) {
        const TutorialPopup* popup = TopTutorialPopup();
        std::string words;
        if (popup != nullptr) {
            for (const engine::Label* label : popup->GetNode().GetComponentsInChildren<engine::Label>()) {
                words += label->GetNode().IsActiveInHierarchy() ? " \"" + label->Text() + "\"" : "";
            }
            const std::optional<Vector2> spot = HighlightedSpot(*popup);
            words += spot ? fmt::format(", lit at {:.0f} {:.0f}", spot->x, spot->y) : std::string(", nothing lit");
        }
        std::string open;
        for (const ModalManager::LayerStack& entry : client.Menus().modalManager.Stack()) {
            if (const AModal* modal = entry.modal.Get(); modal != nullptr && modal->IsOpen(false)) {
                open += (open.empty() ? "" : ", ") + ScreenTour::ScreenName(*modal);
            }
        }
        TakeAPicture("stuck_" + level);
        Fault(fmt::format("{}: {}, on turn {} (a lesson {}{}; open: {}; the last refused: {}; the pointer: {})", level,
                          what, logic.GetTurn() + 1, popup != nullptr ? "shows" : "does not show", words, open,
                          lastRefused.empty() ? "none" : lastRefused, PointerState(client.Menus(), logic)));
    };
    while (logic.IsGameRunning()) {
        if (idle > kMostSecondsWithoutAnAction) {
            stuck(fmt::format("the battle took no action by the pointer for {:.0f} s, after {} actions",
                              kMostSecondsWithoutAnAction, actions));
            return false;
        }
        if (AnswerTheBattlesLesson(main)) {
            idle += kSecondsAfterAction;
            continue;
        }
        if (!logic.AcceptsUserInput(Side::Player, true)) {
            QaClient::StepSeconds(kSecondsAfterAction);
            idle += kSecondsAfterAction;
            continue;
        }
        ChooseTheFastestSpeed();
        emptyBoard.Tick(logic);
        if (!pictured) {
            pictured = true;
            TakeAPicture("battle_" + level);
        }
        KeepTheDevicesPace(logic.GetTurn());
        if (!logic.IsGameRunning() || !logic.AcceptsUserInput(Side::Player, true)) {
            continue;
        }
        if (place != nullptr && place->id == options.giveUpAt && !givenUp.contains(place->id) &&
            logic.GetTurn() + 1 >= kTurnOfGivingUp) {
            givenUp.insert(place->id);
            if (!GiveUpTheBattle(main)) {
                return false;
            }
            continue;
        }
        if (PlayOneActionByPointer(main, *bot)) {
            ++actions;
            refused = 0;
            idle = 0;
        } else if (++refused == kMostRefusedActions) {
            stuck(fmt::format("the battle took none of {} actions in a row by the pointer", refused));
            return false;
        }
        QaClient::StepSeconds(kSecondsAfterAction);
        idle += kSecondsAfterAction;
    }
    const int turns = logic.GetTurn() + 1;
    const bool won = decided.result == ResultType::Victory;
    client.Print("  {}: {} in {} turns by the {} bot, {} actions, longest empty-board run: {}, {:.0f} s; {}\n", level,
                 won ? "won" : "lost", turns, lossesInARow == 0 ? "easiest" : "default", actions, emptyBoard.Longest(),
                 RealSeconds() - battleBegan, lineup);
    Reached(boss ? "BossBattle" : "CampaignBattle");
    if (emptyBoard.Longest() > kLongestEmptyBoard) {
        Fault(fmt::format("{}: the enemy's board stood empty for {} turns in a row while it had health left", level,
                          emptyBoard.Longest()));
    }
    const int world = WorldOf(level);
    if (!boss && world > 0 && turns > kMostTurnsOfABattle) {
        Fault(fmt::format("{}: the battle took {} turns, more than {}", level, turns, kMostTurnsOfABattle));
    }
    // Each world's tally, told once its boss is beaten, with the time since the world before it ended. A battle of no
    // world (the practice that a map's lesson starts) counts in the world of the road that it was played on.
    if (world > 0) {
        roadWorld = world;
    }
    WorldTally& tally = worldTallies[roadWorld];
    if (tally.battles++ == 0) {
        tally.began = battleBegan;
    }
    if (won && !boss && world > 0 && lossesInARow == 0) {
        ++tally.easiestWins;
        tally.turnsOfThoseWins += turns;
        tally.longest = std::max(tally.longest, turns);
    }
    if (won && place != nullptr && place->id == fmt::format("world{}_ms_0060", world)) {
        client.Print(
            "  world {}: {} battles in {:.0f} s; the easiest bot's {} wins of its ordinary battles took {:.1f} "
            "turns on average, the longest {}\n",
            world, tally.battles, RealSeconds() - (worldEnded > 0 ? worldEnded : tally.began), tally.easiestWins,
            tally.easiestWins > 0 ? static_cast<double>(tally.turnsOfThoseWins) / tally.easiestWins : 0.0,
            tally.longest);
        worldEnded = RealSeconds();
    }
    lossesInARow = won ? 0 : lossesInARow + 1;
    if (lossesInARow == kMostLossesInARow) {
        Fault(fmt::format("{}: lost {} times in a row by a newcomer's moves", level, lossesInARow));
        return false;
    }
    return true;
}

bool FirstTimeTour::GiveUpTheBattle(Main& main) {
    const GameLogic& logic = Required(main.GetGameLogic());
    const Board& board = logic.GetBoard(Side::Player);
    const int turn = logic.GetTurn() + 1;
    std::optional<Vector2i> held;
    for (int x = 0; x < board.size().x && !held; ++x) {
        if (const Unit* top = board.GetLastUnitInColumn(x, false); top != nullptr && top->IsSelectable()) {
            held = top->GetPosition();
        }
    }
    if (held) {
        TapCell(main, *held);
        QaClient::StepSeconds(kSecondsAfterAction);
    }
    MenuSystems& menus = client.Menus();
    ScreenTour::PressBack();
    QaClient::StepSeconds(kSecondsBetweenTaps);
    const IngameMenu* menu = menus.GetIngameMenu(false);
    const Node* quit =
        menu != nullptr && menu->IsOpen() ? ScreenTour::FindActive(menu->GetNode(), "QuitButton") : nullptr;
    if (quit == nullptr || !ScreenTour::TapOn(*quit)) {
        Fault(fmt::format("the battle asked to be given up offered no Quit by the back key on turn {}", turn));
        return false;
    }
    QaClient::StepSeconds(kSecondsBetweenTaps);
    const MessagePopup* question = menus.GetMessagePopup(false);
    const Node* ok =
        question != nullptr && question->IsOpen() ? ScreenTour::FindActive(question->GetNode(), "OkButton") : nullptr;
    if (ok == nullptr || !ScreenTour::TapOn(*ok)) {
        Fault("the battle's Quit asked nothing to confirm");
        return false;
    }
    client.Print("  given up on turn {}{}\n", turn,
                 held ? fmt::format(", with the creature at ({}, {}) picked up", held->x, held->y) : std::string());
    return true;
}

bool FirstTimeTour::AnswerTheBattlesLesson(Main& main) {
    PictureTheBattlesLesson(main);
    const TutorialManager* tutorial = main.GetTutorialManager();
    if (tutorial != nullptr && tutorial->IsShowingNonForcedActionTutorial() && TapTheWayOn()) {
        Reached("TutorialPopup.Battle");
        QaClient::StepSeconds(kSecondsAfterAction);
        return true;
    }
    // A lesson read and closed by its OK; one that waits for the tap on what it lights, as the first cast of a spell,
    // by the tap where it points.
    const TutorialPopup* popup = TopTutorialPopup();
    if (popup == nullptr) {
        return false;
    }
    if (FollowTheLesson()) {
        QaClient::StepSeconds(kSecondsAfterAction);
        return true;
    }
    if (const Node* close = CloseOf(*popup); close != nullptr && ScreenTour::TapOn(*close)) {
        Reached("TutorialPopup.Battle");
        QaClient::StepSeconds(kSecondsAfterAction);
        return true;
    }
    const GameLogic* logic = main.GetGameLogic();
    const TutorialState* lesson = tutorial != nullptr ? tutorial->LevelTutorial() : nullptr;
    if (logic != nullptr && lesson != nullptr && !lesson->IsDismissed() &&
        std::ranges::any_of(lesson->ForcedMoves(), [logic](const ForcedMove& forced) {
            return forced.turn == logic->GetTurn() + 1 && forced.move == logic->GetMovesUsedThisTurn() + 1;
        })) {
        // The level's own forced move, which the player's action plays.
        return false;
    }
    if (const std::optional<Vector2> spot = HighlightedSpot(*popup)) {
        Reached("TutorialPopup.Battle");
        ScreenTour::Tap(*spot);
        QaClient::StepSeconds(kSecondsAfterAction);
        return true;
    }
    return false;
}

void FirstTimeTour::ChooseTheFastestSpeed() {
    const Globals& root = client.Root();
    const int speeds = root.gameConfig != nullptr ? static_cast<int>(root.gameConfig->gameSpeeds.size()) : 0;
    const GameHud* hud = client.Menus().GetGameHud(false);
    const Node* button = hud != nullptr ? ScreenTour::FindActive(hud->GetNode(), "SpeedButton") : nullptr;
    if (speedChosen || root.settings == nullptr || button == nullptr) {
        return;
    }
    // The button goes round the speeds that the player has opened: once round, and on to the fastest of them.
    speedChosen = true;
    Reached("GameSpeed");
    int fastest = root.settings->GetGameSpeed();
    for (int tap = 0; tap < speeds && ScreenTour::TapOn(*button); ++tap) {
        QaClient::StepSeconds(kSecondsAfterAction);
        fastest = std::max(fastest, root.settings->GetGameSpeed());
    }
    for (int tap = 0; tap < speeds && root.settings->GetGameSpeed() != fastest && ScreenTour::TapOn(*button); ++tap) {
        QaClient::StepSeconds(kSecondsAfterAction);
    }
}

void FirstTimeTour::KeepTheDevicesPace(int turn) {
    const Globals& root = client.Root();
    float fastest = 1;
    for (const float speed : Required(root.gameConfig).gameSpeeds) {
        fastest = std::max(fastest, speed);
    }
    // The turn that begins now ends no sooner than the device could have drawn it and those before it.
    const double due = static_cast<double>(turn + 1) * kQuickestTurnTicks / kTicksPerSecond / fastest * kPaceMargin;
    QaClient::StepUntilInRealTime([this, due] { return RealSeconds() - battleBegan >= due; }, kSceneSeconds);
}

void FirstTimeTour::Reached(const std::string& screen) {
    reached.insert(screen);
}

void FirstTimeTour::Fault(const std::string& what) {
    ++faults;
    client.Print("fault: {}\n", what);
}

}  // namespace grix
