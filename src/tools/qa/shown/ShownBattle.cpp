/*
 * Wires a battle's logic, views, cut scenes and two bots together, then steps them in a fixed
 * order. The constructor starts the level, so a caller only has to call Frame until IsOver answers
 * true. The result comes in through an event of the logic and is kept in the object, where IsOver
 * reads it beside the logic's own state. The scene tally at the end stands apart from the battle:
 * it adds up what the process holds at one moment, for comparing two moments.
 */
#include "tools/qa/shown/ShownBattle.h"

#include <fmt/format.h>

#include "battle/ai/BotManager.h"
#include "battle/ai/TestBot.h"
#include "battle/board/Board.h"
#include "battle/board/UnitGrid.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameCommander.h"
#include "battle/flow/GameEvents.h"
#include "battle/flow/GameLogic.h"
#include "battle/flow/GameRoundValues.h"
#include "battle/flow/GameState.h"
#include "battle/flow/ViewEvents.h"
#include "core/engine/TimeScaler.h"
#include "core/time/TimeManager.h"
#include "engine/assets/Assets.h"
#include "engine/render/Display.h"
#include "engine/render/gl/GlObject.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "presentation/battle/GameViewSetup.h"
#include "presentation/battle/GameViews.h"
#include "presentation/intro/CutSceneTextPlayer.h"
#include "presentation/intro/InGameIntroSequence.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progression/HeadlessGlobals.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// How long a player reads a dialog before closing it.
constexpr int kReadingFrames = 45;

// Counts the node itself and then everything below it by recursion: a leaf gives 1, a root with
// two leaves gives 3.
int CountNodes(const Node& node) {
    int count = 1;
    for (const Node* child : node.Children()) {
        count += CountNodes(*child);
    }
    return count;
}

}  // namespace

ShownBattle::ShownBattle(const HeadlessGlobals& globals, std::shared_ptr<Encounter> encounter, GameCameraMover& mover,
                         int seed, MenuSystems* menus)
    : menuSystems(menus) {
    // The logic comes first because the views, the commander and the bots are all built on a
    // reference to it.
    logic = std::make_unique<GameLogic>(*globals.gameLogicConfig(), *globals.tweakValues, *globals.universe,
                                        *globals.gameConfig, *globals.settings);
    auto context = std::make_shared<StartEncounterContext>(
        "shown", seed, 11, TimeManager::ServerTimeUtc(), std::vector<std::string>{}, std::vector<BuffConfig>{}, false);
    // The encounter is moved into the round, so the parameter is empty from here on.
    round = std::make_unique<GameRoundValues>(context, std::move(encounter), *globals.universe,
                                              *globals.userProgressionData, *globals.gameConfig);
    // This has to come before StartLevel, which is handed this same battle config.
    round->battleConfig->battleUnlocks.SetAllUnlocked();
    // Subscribed before the level starts, so that a result decided as early as the start is still
    // caught.
    logic->gameEvents.onGameResultDecided2.Subscribe(this, &ShownBattle::OnGameResultDecided);
    views = std::make_unique<GameViews>(Required(engine::Assets::Load<GameViewSetup>("battle/game_view_setup.json")),
                                        *logic, nullptr, nullptr, mover, *globals.universe, *globals.tweakValues,
                                        *globals.gameConfig);
    views->SetGameRoundValues(*round);
    commander = std::make_unique<GameCommander>(*logic, nullptr);
    logic->StartLevel(round->battleConfig, round->battleProgressionData);
    // Menus are optional: the address of their setup is taken only when they exist, and the
    // sequence gets null for both otherwise.
    introSequence = std::make_unique<InGameIntroSequence>(menus, menus != nullptr ? &menus->menuSetup : nullptr,
                                                          nullptr, nullptr, *globals.gameConfig, nullptr, nullptr);
    playedIntro = introSequence->ShowBossIntro(*round, *logic, *views);
    views->OnStartLevel(nullptr, 0, nullptr);
    for (const Side side : {Side::Player, Side::Enemy}) {
        // The reference points into the vector, so it is good only until the next emplace_back,
        // which may move the elements; each pass uses it at once.
        auto& manager = bots.emplace_back(std::make_unique<BotManager>(*commander, *logic));
        manager->StartBot(std::make_unique<TestBot>(logic->GetBoard(side), logic->GetMatcher(), *logic), side);
    }
}

ShownBattle::~ShownBattle() {
    // The views and the bots follow the battle, so they go first.
    introSequence.reset();
    bots.clear();
    views->Destroy();
    views.reset();
    commander.reset();
    // The logic is shut down while the round it was started with still exists. The members then go
    // in reverse order of declaration, the round before the logic.
    logic->Destroy();
}

void ShownBattle::Frame() {
    introSequence->FixedUpdate();
    // Once true this stays true, so the outro is remembered after the sequence has moved on to
    // another state.
    playedOutro = playedOutro || introSequence->GetState() == InGameIntroSequence::IntroState::Outro;
    ReadCutScene();
    logic->FixedUpdate();
    for (const std::unique_ptr<BotManager>& bot : bots) {
        // The bots act between the two halves of the logic's tick, so PostFixedUpdate runs after
        // their moves, and the views update after both.
        bot->FixedUpdate();
    }
    logic->PostFixedUpdate();
    views->FixedUpdate();
    views->Update();
    if (menuSystems != nullptr) {
        menuSystems->FixedUpdate();
        menuSystems->Update();
    }
    // Sixty calls make one second of engine time, however long they take to run.
    engine::FrameLoop::Step(1.0f / 60);
    engine::Display::DrawOffscreen();
}

void ShownBattle::ReadCutScene() {
    const CutSceneTextPlayer& player = introSequence->GetTextPlayer();
    BasicPopupContainer* popup = player.GetPopup(player.CurrentPopup());
    if (!introSequence->IsCutScenePlaying() || popup == nullptr || !popup->IsOpen()) {
        // With no open dialog the count starts over, so time is never carried from one dialog to
        // the next.
        dialogFrames = 0;
        return;
    }
    // The count goes up before the test, so a dialog closes on its 45th open frame in a row, which
    // is 0.75 seconds at 60 frames a second.
    if (++dialogFrames >= kReadingFrames) {
        dialogFrames = 0;
        popup->CloseAndTrack();
    }
}

void ShownBattle::Quit() {
    logic->QuitLevel();
}

// A result alone is not enough: the logic must have stopped running too. A defeat is then over at
// once, even where the config asks for a boss's outro, while a victory with an outro waits until
// the state is GameEnded or Exit.
bool ShownBattle::IsOver() const {
    if (!result.has_value() || logic->IsGameRunning()) {
        return false;
    }
    // A boss's outro plays in the victory sequence, after the result.
    const bool outro = *result == ResultType::Victory && round->battleConfig->showBossOutro;
    return !outro || logic->GetState() == GameState::State::GameEnded || logic->GetState() == GameState::State::Exit;
}

bool ShownBattle::AreSkillsRunning() const {
    return logic->AreSkillsRunning();
}

int ShownBattle::UnitsOnBoards() const {
    int count = 0;
    for (const Side side : {Side::Player, Side::Enemy}) {
        count += static_cast<int>(logic->GetBoard(side).GetUnitGrid().GetAllUnits().size());
    }
    return count;
}

// Until the first call the result is empty; a later decision would replace an earlier one.
void ShownBattle::OnGameResultDecided(ResultType decided, ResultReason /*reason*/) {
    result = decided;
}

SceneCounts SceneCounts::Now() {
    SceneCounts counts;
    for (const engine::Scene* scene : engine::Scene::Loaded()) {
        for (const Node* root : scene->Roots()) {
            counts.nodes += CountNodes(*root);
        }
    }
    counts.textures = engine::GlObject::LiveTextureCount();
    // Each entry is the count at this moment. A bus is tallied only if it is listed here, so a new
    // one needs its own line.
    const size_t buses[] = {
        ViewEvents::onRequestCameraShake.SubscriberCount(),
        ViewEvents::onBaselineRumble.SubscriberCount(),
        ViewEvents::onSetBoardCanTakeDamage.SubscriberCount(),
        ViewEvents::onSetMoveArrowEnabled.SubscriberCount(),
        ViewEvents::onAddTarget.SubscriberCount(),
        ViewEvents::onRemoveTarget.SubscriberCount(),
        ViewEvents::onTileHighlightAdded.SubscriberCount(),
        ViewEvents::onTileHighlightRemoved.SubscriberCount(),
        ViewEvents::onTileSuccess.SubscriberCount(),
        ViewEvents::onGamePaused.SubscriberCount(),
        ViewEvents::onTurnSideChanged.SubscriberCount(),
        ViewEvents::onUnitEnteredTileEffect.SubscriberCount(),
        ViewEvents::onHeroSpellChanged.SubscriberCount(),
        TimeScaler::onFastForward.SubscriberCount(),
    };
    // Only the sum is kept, so a difference between two tallies tells how many subscriptions
    // changed, not on which bus.
    for (const size_t subscribers : buses) {
        counts.subscriptions += static_cast<int>(subscribers);
    }
    return counts;
}

std::string SceneCounts::Describe() const {
    return fmt::format("{} nodes, {} textures, {} subscriptions", nodes, textures, subscriptions);
}

}  // namespace grix
