/*
 * Plays whole battles offscreen against two bosses that share one enemy board, and checks that
 * both take damage and that the battle reaches a result. KingAndGuard builds the altered level
 * over its own copy of the universe. Fight connects the logic, the views and a test bot to it and
 * steps them together tick by tick, while the TwoBosses fixture prepares the assets, display and
 * camera they need. Event handlers and a board scan after each tick fill a Record, which the test
 * reads for each seed.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/AppTypes.h"
#include "base/Tracked.h"
#include "battle/ai/BotManager.h"
#include "battle/ai/TestBot.h"
#include "battle/board/Board.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/levels/Level.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameCommander.h"
#include "battle/flow/GameEvents.h"
#include "battle/flow/GameLogic.h"
#include "battle/flow/GameRoundValues.h"
#include "battle/units/Unit.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/world/LocationConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/collections/ListExtensions.h"
#include "core/math/GlobalRandom.h"
#include "core/text/Localization.h"
#include "core/time/TimeManager.h"
#include "engine/assets/Assets.h"
#include "engine/render/Display.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "presentation/battle/GameViewSetup.h"
#include "presentation/battle/GameViews.h"
#include "presentation/battle/camera/GameCameraMover.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progression/HeadlessGlobals.h"
#include "support/TestHook.h"
#include "tools/headless/GameModeEncounters.h"

namespace grix {
namespace {

// Fight reads the shared globals through GetHeadless; this hook has them reset afterwards.
const TestHook dropHeadlessGlobals({.after = HeadlessGlobals::Reset});

/// A player of the third world, whom the fight takes long enough to hit both bosses.
constexpr int kTeamPower = 300;
/// Of battle, at 60 ticks a second.
constexpr int kMaxTicks = 60 * 60 * 20;

/// The third world's boss fight with the imp king's obsidian guard beside him, as it once was designed: the mini boss
/// at rank 2 with shards of 400, two cells to the king's left and two rows behind his front.
struct KingAndGuard {
    // The universe is copied so that the extra level is added to this fight's list of levels and
    // not to the shared one.
    KingAndGuard(const Universe& base, int power) : universe(base) {
        const GameConfig& content = *HeadlessGlobals::GetHeadless().gameConfig;
        const LocationConfig& location = Required(content.GetLocation("world3_ms_0060"));
        encounter = GameModeEncounters::MakeAt(location, 0, power, content).encounter;
        // The encounter's level is copied before it is changed, and the new id keeps the copy
        // distinct from the original in the universe's list.
        level.emplace(Required(encounter->level));
        level->data.id += "_guarded";
        guard = &Required(universe.GetUnit("unit_miniboss_world3"));
        king = &Required(universe.GetUnit("unit_boss_world3"));
        auto item = std::make_shared<WaveItem>();
        item->unitType = guard;
        item->overrideStats = true;
        item->unitStats.strength = 6;
        item->unitStats.spellPower = 400;
        item->unitStats.growth = 1;
        item->unitStats.attackDelay = 2;
        item->instanceData.AddInt("rank", 2);
        Wave& first = level->enemyGridDefinition.waves.front();
        // The king stands at (2, 0), so (0, 2) is two columns to his left and two rows behind.
        first.SetUnit(0, 2, item);
        // The king's flame as it was beside his guard.
        auto kingItem = std::make_shared<WaveItem>(Required(first.GetUnit(2, 0)));
        // The strength is changed on a new item that then takes the king's cell, so an item shared
        // with the original level keeps its own value.
        kingItem->unitStats.strength = 18;
        first.SetUnit(2, 0, kingItem);
        // The universe and the encounter both point into this object's own level, so a
        // KingAndGuard must not be copied or moved once built, and must outlive the battle that
        // uses it.
        universe.levels.push_back(&*level);
        encounter->level = &*level;
    }

    Universe universe;
    std::shared_ptr<Encounter> encounter;
    // Optional because the level can be built only after the constructor has made the encounter it
    // is copied from.
    std::optional<Level> level;
    // Guard and king are kept to recognise the two bosses by address when a damage event names the
    // unit that was hit.
    const UnitType* guard = nullptr;
    const UnitType* king = nullptr;
};

class TwoBosses : public testing::Test {
protected:
    TwoBosses() {
        RegisterClientTypes();
        GrixAssets::InitHeadless();
        Localization::LoadBuiltIn();
        engine::Display::OpenOffscreen();
        Node& cameraNode = Node::Create("Camera");
        mover.emplace(&cameraNode.AddComponent<engine::Camera>(), Curve::Linear(0, 0, 1, 1), Curve::Linear(0, 0, 1, 1),
                      Vector3(0, 45, -28));
    }

    // Filled in the constructor's body, since the mover needs a camera that exists only once the
    // display is open and the node is created.
    std::optional<GameCameraMover> mover;
};

/// What one fight went through.
struct Record {
    bool kingHit = false;
    bool guardHit = false;
    // Stays empty when the tick limit runs out before the battle is decided.
    std::optional<ResultType> result;
    /// A unit standing on the enemy board that the board no longer lists.
    bool unitStruckOff = false;
    /// The player could act while the views staged a victory, which takes no move.
    bool movesRefused = false;
};

/// The fight played to its end by the test bot, with the battle's views, in the order within a tick of the scene.
Record Fight(GameCameraMover& mover, int seed) {
    const HeadlessGlobals& globals = HeadlessGlobals::GetHeadless();
    // Declared before the logic, the round and the views, and so destroyed after them: they are
    // built on its universe.
    KingAndGuard fight(*globals.universe, kTeamPower);
    // Seeded before the logic is created, so that draws from the global generator start from the
    // same point for a given seed.
    GlobalRandom::Initialize(seed);
    auto logic = std::make_unique<GameLogic>(*globals.gameLogicConfig(), *globals.tweakValues, fight.universe,
                                             *globals.gameConfig, *globals.settings);
    auto context =
        std::make_shared<StartEncounterContext>("two bosses", seed, 11, TimeManager::ServerTimeUtc(),
                                                std::vector<std::string>{}, std::vector<BuffConfig>{}, false);
    GameRoundValues round(context, fight.encounter, fight.universe, *globals.userProgressionData, *globals.gameConfig);
    round.battleConfig->battleUnlocks.SetAllUnlocked();
    GameCommander commander(*logic, nullptr);
    GameViews views(Required(engine::Assets::Load<GameViewSetup>("battle/game_view_setup.json")), *logic, nullptr,
                    nullptr, mover, fight.universe, *globals.tweakValues, *globals.gameConfig);
    views.SetGameRoundValues(round);

    Record record;
    Tracked listener;
    // Both handlers are subscribed before StartLevel, so nothing raised from the first moment on
    // is missed.
    logic->gameEvents.onUnitDamaged.Subscribe(&listener,
                                              [&](Unit& unit, const AttackResult& hit, const DamageProperties&) {
                                                  // A hit that deals no damage doesn't count, and once
                                                  // set the flag stays set for the rest of the fight.
                                                  record.kingHit |= unit.type == fight.king && hit.damage > 0;
                                                  record.guardHit |= unit.type == fight.guard && hit.damage > 0;
                                              });
    logic->gameEvents.onGameResultDecided2.Subscribe(
        &listener, [&](ResultType decided, ResultReason) { record.result = decided; });

    logic->StartLevel(round.battleConfig, round.battleProgressionData);
    views.OnStartLevel(nullptr, 0, nullptr);
    // The bot starts after the level, as it is handed the player's board to play on.
    BotManager bot(commander, *logic);
    bot.StartBot(std::make_unique<TestBot>(logic->GetBoard(Side::Player), logic->GetMatcher(), *logic), Side::Player);

    const Board& enemy = logic->GetBoard(Side::Enemy);
    // The limit is 60 * 60 * 20 = 72000 ticks, or 20 minutes of battle. The result is tested only
    // between ticks, so the deciding tick still runs its views and the checks below.
    for (int tick = 0; tick < kMaxTicks && !record.result; ++tick) {
        logic->FixedUpdate();
        bot.FixedUpdate();
        logic->PostFixedUpdate();
        views.FixedUpdate();
        views.Update();
        // The scene advances by the length of one logic tick, which keeps the views in step with
        // the battle.
        engine::FrameLoop::Step(1.0f / 60);

        // The cells and the grid's list of units are two records of the same board. Each occupied
        // cell is looked up in the list, so a unit dropped from the list but still standing in a
        // cell is noticed in the tick it happens.
        for (int x = 0; x < enemy.size().x; ++x) {
            for (int y = 0; y < enemy.size().y; ++y) {
                const Unit* unit = enemy.GetUnit({x, y});
                record.unitStruckOff |= unit != nullptr && !Contains(enemy.unitGrid.GetAllUnits(), unit);
            }
        }
        // Both conditions must hold in the same tick: accepting input before the victory is staged
        // is normal play.
        record.movesRefused |= logic->AcceptsUserInput(Side::Player, false) && views.HasStartedVictory();
    }
    // The views go first because they were built on the logic and still refer to it.
    views.Destroy();
    logic->Destroy();
    return record;
}

TEST_F(TwoBosses, HitsOnBothBossesOfOneBoardAreSettledAndTheBattleGoesOnToItsEnd) {
    // Each seed plays its own fight from a newly built level, and the expectations don't abort, so
    // a failure with one seed still lets the others run.
    for (const int seed : {1, 2, 7}) {
        SCOPED_TRACE(seed);
        const Record record = Fight(*mover, seed);
        EXPECT_TRUE(record.kingHit);
        EXPECT_TRUE(record.guardHit);
        EXPECT_FALSE(record.unitStruckOff) << "the guard's jump landed on the king";
        EXPECT_FALSE(record.movesRefused);
        EXPECT_TRUE(record.result.has_value()) << "the battle stood still";
    }
}

}  // namespace
}  // namespace grix
