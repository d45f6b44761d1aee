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
#include "progress/encounters/Encounter.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progression/HeadlessGlobals.h"

namespace grix {
namespace {

int CountNodes(const Node& node) {
    int count = 1;
    for (const Node* child : node.Children()) {
        count += CountNodes(*child);
    }
    return count;
}

}  // namespace

ShownBattle::ShownBattle(const HeadlessGlobals& globals, std::shared_ptr<Encounter> encounter, GameCameraMover& mover,
                         int seed) {
    logic = std::make_unique<GameLogic>(*globals.gameLogicConfig(), *globals.tweakValues, *globals.universe,
                                        *globals.gameConfig, *globals.settings);
    auto context = std::make_shared<StartEncounterContext>(
        "shown", seed, 11, TimeManager::ServerTimeUtc(), std::vector<std::string>{}, std::vector<BuffConfig>{}, false);
    round = std::make_unique<GameRoundValues>(context, std::move(encounter), *globals.universe,
                                              *globals.userProgressionData, *globals.gameConfig);
    round->battleConfig->battleUnlocks.SetAllUnlocked();
    logic->gameEvents.onGameResultDecided2.Subscribe(this, &ShownBattle::OnGameResultDecided);
    views = std::make_unique<GameViews>(Required(engine::Assets::Load<GameViewSetup>("battle/game_view_setup.json")),
                                        *logic, nullptr, nullptr, mover, *globals.universe, *globals.tweakValues,
                                        *globals.gameConfig);
    views->SetGameRoundValues(*round);
    commander = std::make_unique<GameCommander>(*logic, nullptr);
    logic->StartLevel(round->battleConfig, round->battleProgressionData);
    views->OnStartLevel(nullptr, 0, nullptr);
    for (const Side side : {Side::Player, Side::Enemy}) {
        auto& manager = bots.emplace_back(std::make_unique<BotManager>(*commander, *logic));
        manager->StartBot(std::make_unique<TestBot>(logic->GetBoard(side), logic->GetMatcher(), *logic), side);
    }
}

ShownBattle::~ShownBattle() {
    // The views and the bots follow the battle, so they go first.
    bots.clear();
    views->Destroy();
    views.reset();
    commander.reset();
    logic->Destroy();
}

void ShownBattle::Frame() {
    logic->FixedUpdate();
    for (const std::unique_ptr<BotManager>& bot : bots) {
        bot->FixedUpdate();
    }
    logic->PostFixedUpdate();
    views->FixedUpdate();
    views->Update();
    engine::FrameLoop::Step(1.0f / 60);
    engine::Display::DrawOffscreen();
}

void ShownBattle::Quit() {
    logic->QuitLevel();
}

bool ShownBattle::IsOver() const {
    return result.has_value() && !logic->IsGameRunning();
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
    for (const size_t subscribers : buses) {
        counts.subscriptions += static_cast<int>(subscribers);
    }
    return counts;
}

std::string SceneCounts::Describe() const {
    return fmt::format("{} nodes, {} textures, {} subscriptions", nodes, textures, subscriptions);
}

}  // namespace grix
