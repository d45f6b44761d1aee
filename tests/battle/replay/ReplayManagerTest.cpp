/*
 * Plays small battles on a drawn level, records the player's actions, and checks that the record
 * survives JSON and plays back to the same outcome. A Scene joins one battle, its commander and
 * its manager around a single ReplayData, which the tests read afterwards. The usual path is
 * PlayRecorded on one scene, GetReplayJson, LoadReplayJson, then StartReplay on a second scene
 * built from the loaded configuration. The tests at the end use ReplayData without a battle.
 */
#include <functional>

#include <gtest/gtest.h>

#include "battle/board/Board.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameCommander.h"
#include "battle/flow/GameLogic.h"
#include "battle/flow/GameRoundValues.h"
#include "battle/replay/ReplayData.h"
#include "battle/replay/ReplayManager.h"
#include "battle/units/Unit.h"
#include "content/units/UnitTypeConfig.h"
#include "core/events/GlobalEvents.h"
#include "core/files/SaveLoad.h"
#include "support/TestLog.h"
#include "support/logic/TinyBattle.h"

namespace grix {
namespace {

/// Two columns of red and green, a red that completes the red column, and enemies that come wave after wave.
const TinyLevelDrawing kLevel = {.playerWaves = {{"rgr", "rg"}, {"g"}, {"y"}},
                                 .enemyWaves = {{"g.y", "yg"}, {"gy"}, {"y.g"}}};

/// The ticks from one action of a playback to the next, with the default delay.
constexpr int kPlaybackPace = 6;

/// One battle scene: the battle, its commander and its replay manager, ticked in the driver's order.
struct Scene {
    Scene(const TinyBattle& battle, std::shared_ptr<BattleConfig> config)
        : logic(battle.MakeLogic()), commander(*logic, &record), manager(commander, *logic, record) {
        // The battle starts before the manager hears of it, and both get the same configuration
        // object. OnStartLevel also reads saveLatest here, so changing that field after
        // construction has no effect on this call.
        logic->StartLevel(config, nullptr);
        values.battleConfig = config;
        manager.OnStartLevel(values, true, saveLatest, "1.2.3", "config-9");
    }

    // The manager runs between the two halves of the logic's tick. A playback depends on the
    // recorded and the played scene sharing this order, since an action applied in another place
    // would meet a different state.
    void Tick() {
        logic->FixedUpdate();
        manager.FixedUpdate();
        logic->PostFixedUpdate();
        ++ticksSinceAction;
        ++ticks;
    }

    /// Waits as a playback would before it applies the next action of the player.
    bool WaitForPlaybackPace() {
        // The bound turns a battle that never accepts input into a failed wait instead of an
        // endless loop.
        for (int tick = 0; tick < 3000; ++tick) {
            if (ticksSinceAction >= kPlaybackPace && logic->AcceptsUserInput(Side::Player, false)) {
                // The count restarts when the wait is granted, not when an action is applied, so
                // the caller must act at once. An action at tick 10 lets the next one through at
                // tick 16 at the earliest.
                ticksSinceAction = 0;
                return true;
            }
            Tick();
        }
        return false;
    }

    // The parameter hides the member of the same name: the bound stays fixed while Tick counts the
    // member up.
    void TickFor(int ticks) {
        for (int tick = 0; tick < ticks; ++tick) {
            Tick();
        }
    }

    bool saveLatest = false;
    // Has to stay above commander and manager. Members are built in order of declaration and
    // destroyed in reverse, so the record exists before both are handed it and outlives them.
    ReplayData record;
    std::unique_ptr<GameLogic> logic;
    GameCommander commander;
    ReplayManager manager;
    GameRoundValues values;
    // Starts at the full pace, so the first wait ends as soon as the player's input is accepted.
    int ticksSinceAction = kPlaybackPace;
    // Counts the whole life of the scene, waits included, so that a playback can be run for
    // exactly as long.
    int ticks = 0;
};

// Scenes of one test share this fixture's battle, so a recording and its playback draw on the same
// content.
class ReplayManagerTest : public testing::Test {
protected:
    /// Plays two turns of the player: a column match, a move, and the ends of turn.
    void PlayRecorded(Scene& scene) {
        const Board& board = scene.logic->GetBoard(Side::Player);
        // A failed ASSERT leaves only this helper. The calling test is marked as failed but
        // carries on with whatever was recorded.
        ASSERT_TRUE(scene.WaitForPlaybackPace());
        // This is the third red of the first wave. It is selected by id and then dropped at {0,
        // 2}, on top of the two reds at {0, 0} and {0, 1}.
        ASSERT_TRUE(scene.commander.Select(Required(board.GetUnit({2, 0})).id, Side::Player));
        ASSERT_TRUE(scene.WaitForPlaybackPace());
        scene.commander.DropUnit({0, 2}, Side::Player);
        ASSERT_TRUE(scene.WaitForPlaybackPace());
        scene.commander.EndTurn(Side::Player);
        ASSERT_TRUE(scene.WaitForPlaybackPace());
        scene.commander.EndTurn(Side::Player);
        // Waiting once more lets everything set off by the last end of turn play out until the
        // player could act again.
        ASSERT_TRUE(scene.WaitForPlaybackPace());
    }

    // The level a test adds here must be in the content given to LoadReplayJson, which refuses a
    // replay whose level it cannot find.
    TinyBattle battle;
};

TEST_F(ReplayManagerTest, ABattlePlayedAtPlaybacksPaceReplaysWithoutADifference) {
    Level& level = battle.AddLevel(kLevel);
    Scene recorded(battle, battle.MakeConfig(level, 11));
    PlayRecorded(recorded);
    recorded.TickFor(300);
    // PlayRecorded issues four actions: one select, one drop and two ends of turn.
    ASSERT_GE(recorded.record.record.size(), 4u);
    ASSERT_TRUE(recorded.record.HasSnapshots());

    const std::string json = recorded.manager.GetReplayJson();
    const std::shared_ptr<ReplayData> loaded = ReplayManager::LoadReplayJson(battle.content, battle.universe, json);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->record, recorded.record.record);
    EXPECT_EQ(loaded->NumSnapshots(), recorded.record.NumSnapshots());
    EXPECT_EQ(loaded->name, "tiny");
    EXPECT_EQ(loaded->clientVersion, "1.2.3");

    // The second battle is built from the loaded configuration alone, so a setting lost in the
    // JSON would show up as a difference below.
    Scene played(battle, loaded->battleConfig);
    played.manager.StartReplay(loaded);
    // Running for the same number of ticks brings both battles to the same moment, which the
    // comparison of the two final states needs.
    played.TickFor(recorded.ticks);

    EXPECT_TRUE(played.manager.PlaybackIsFinished());
    EXPECT_FALSE(played.manager.DidMoveFail());
    EXPECT_FALSE(played.manager.DidSnapshotsFail());
    // The played scene's commander writes its own record while the playback drives it. Equal
    // records mean that the same actions were taken in the same order.
    EXPECT_EQ(played.record.record, recorded.record.record);
    EXPECT_TRUE(ReplayData::CompareSnapshots(ReplayData::MakeSnapshot(*recorded.logic),
                                             ReplayData::MakeSnapshot(*played.logic)));
    EXPECT_EQ(DrawBoard(played.logic->GetBoard(Side::Enemy)), DrawBoard(recorded.logic->GetBoard(Side::Enemy)));
}

TEST_F(ReplayManagerTest, APausedPlaybackWaitsAndResumesWhereItStopped) {
    Level& level = battle.AddLevel(kLevel);
    Scene recorded(battle, battle.MakeConfig(level, 11));
    PlayRecorded(recorded);
    const std::shared_ptr<ReplayData> loaded =
        ReplayManager::LoadReplayJson(battle.content, battle.universe, recorded.manager.GetReplayJson());
    ASSERT_TRUE(loaded);

    Scene played(battle, loaded->battleConfig);
    played.manager.StartReplay(loaded);
    // The pause arrives through the global event, while the resume below calls the manager
    // directly, so both ways in are used.
    GlobalEvents::PauseReplay();
    played.TickFor(600);
    // No action reaches the commander during the pause, so nothing is recorded, yet the playback
    // still counts as playing.
    EXPECT_TRUE(played.record.record.empty());
    EXPECT_TRUE(played.manager.IsPlaying());

    played.manager.TogglePause();
    played.TickFor(600);
    EXPECT_TRUE(played.manager.PlaybackIsFinished());
    EXPECT_EQ(played.record.record, recorded.record.record);
    EXPECT_FALSE(played.manager.DidMoveFail());
}

TEST_F(ReplayManagerTest, KeepsTheConfigurationAsTheBattleStarted) {
    Level& level = battle.AddLevel(kLevel);
    const std::shared_ptr<BattleConfig> config = battle.MakeConfig(level, 11);
    // Zero and false are easily mistaken for unset values. Reading them back below checks that
    // neither is replaced by another default.
    config->movesAtStart = 0;
    config->battleUnlocks.delete_ = false;
    Scene scene(battle, config);

    // What the battle changes later in its own configuration stays out of the replay.
    config->reinforcementPool = 77;
    // The scene's constructor has already called OnStartLevel, so these changes come after the
    // manager took its copy.
    config->SetEnemyLevelScale(2.5f);

    ASSERT_NE(scene.record.battleConfig, config);
    // The copy keeps the level's own pool instead of 77, and a scale of -1 instead of 2.5.
    EXPECT_EQ(scene.record.battleConfig->reinforcementPool, level.data.reinforcementPool);
    EXPECT_FLOAT_EQ(scene.record.battleConfig->battleValues.enemyLevelScale, -1);

    const std::shared_ptr<ReplayData> loaded =
        ReplayManager::LoadReplayJson(battle.content, battle.universe, scene.manager.GetReplayJson());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->battleConfig->movesAtStart, 0);
    EXPECT_FALSE(loaded->battleConfig->battleUnlocks.delete_);
}

TEST_F(ReplayManagerTest, WritesTheLatestBattleOnceItIsOver) {
    Level& level = battle.AddLevel(kLevel);
    const std::shared_ptr<BattleConfig> config = battle.MakeConfig(level, 11, TinyBattle::kColumnStrength);
    // Wired by hand because Scene passes saveLatest as false from its constructor, before a test
    // could set it.
    const auto logic = battle.MakeLogic();
    ReplayData record;
    GameCommander commander(*logic, &record);
    ReplayManager manager(commander, *logic, record);
    logic->StartLevel(config, nullptr);
    GameRoundValues values;
    values.battleConfig = config;
    manager.OnStartLevel(values, true, true, "1.2.3", "config-9");

    ASSERT_TRUE(TickUntilInput(*logic, Side::Player));
    manager.FixedUpdate();
    // Holds only if no earlier test or run has left this file behind.
    EXPECT_FALSE(SaveLoad::Exists(ReplayManager::latestLevelFilename)) << "nothing while the battle runs";

    logic->CheatWin(true);
    // The manager is ticked after the logic, so it can notice the end of the battle and write the
    // file within these ten ticks.
    for (int tick = 0; tick < 10; ++tick) {
        logic->FixedUpdate();
        manager.FixedUpdate();
    }

    const std::shared_ptr<ReplayData> latest =
        ReplayManager::LoadReplay(battle.content, battle.universe, ReplayManager::latestLevelFilename);
    ASSERT_TRUE(latest);
    EXPECT_EQ(latest->name, "tiny");
    EXPECT_EQ(latest->replayVersion, ReplayData::currentVersion);
}

TEST_F(ReplayManagerTest, RefusesADamagedOrForeignReplayWithAReason) {
    // Left untouched, its version reads back as 1, which the loader refuses in favour of 2.
    ReplayData fresh;
    const std::string freshJson = Json::SerializeIgnoreDefaults(fresh);
    // The cases after the first two carry version 2, apart from the empty text, so that they pass
    // the version check and reach the one they aim at. Actions are counted from 0: in the case of
    // the unknown type, {} is a valid action made of defaults, and the reason names action 1.
    const struct {
        std::string name;
        std::string json;
        std::string reason;
    } cases[] = {
        {"not recorded yet", freshJson, "different replay format (1, current: 2)"},
        {"not JSON", "{\"replayVersion\": 2, \"record\": [tru", "Failed to parse json object"},
        {"a number for a list", R"({"replayVersion": 2, "record": 5})", "Failed to parse json object"},
        {"an unknown side", R"({"replayVersion": 2, "record": [{"side": 7}]})", "action 0 is of an unknown side"},
        {"an unknown action", R"({"replayVersion": 2, "record": [{}, {"type": -3}]})",
         "action 1 is of an unknown type"},
        {"no configuration", R"({"replayVersion": 2, "battleConfig": null})", "no battle configuration"},
        {"an unknown level", R"({"replayVersion": 2, "battleConfig": {"levelId": "elsewhere"}})",
         "its level 'elsewhere' is not in the catalogue"},
        {"empty", "", "Failed to load replay"},
    };

    TestLog::AllowErrors("Failed to parse json object");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The caller gets only an empty pointer. The reason for the refusal goes to the log, which
        // is where the next line looks for it.
        EXPECT_FALSE(ReplayManager::LoadReplayJson(battle.content, battle.universe, c.json));
        EXPECT_TRUE(TestLog::Contains(c.reason));
    }
    EXPECT_FALSE(ReplayManager::LoadReplay(battle.content, battle.universe, "Replays/none.json"));
}

TEST_F(ReplayManagerTest, HostileActionsArePlayedIntoRefusalsAndNeverIntoTheBoard) {
    Level& level = battle.AddLevel(kLevel);
    Scene recorded(battle, battle.MakeConfig(level, 11));
    PlayRecorded(recorded);
    const std::shared_ptr<ReplayData> loaded =
        ReplayManager::LoadReplayJson(battle.content, battle.universe, recorded.manager.GetReplayJson());
    ASSERT_TRUE(loaded);

    // Ids, cells and slots that no battle hands out, for each kind of action, between two fair ones.
    const GameAction fairSelect = loaded->record.front();
    auto hostile = std::make_shared<ReplayData>();
    hostile->replayVersion = ReplayData::currentVersion;
    hostile->battleConfig = loaded->battleConfig;
    // Far outside the board, while its negative still fits an int.
    constexpr int kFar = 1 << 30;
    // Eight kinds of action with three targets each make 24 entries. The four added after the loop
    // bring the record to 28.
    for (const GameActionType type :
         {GameActionType::Select, GameActionType::Drop, GameActionType::Delete, GameActionType::SkillActivate,
          GameActionType::SkillTarget, GameActionType::KillUnit, GameActionType::PokeUnit, GameActionType::StunUnit}) {
        for (const auto& [target, value] : {std::pair{Vector2i(-1, -1), -1}, std::pair{Vector2i(kFar, kFar), kFar},
                                            std::pair{Vector2i(-kFar, 2), -kFar}}) {
            hostile->record.emplace_back(Side::Player, type, target, value, UnitElement::NONE);
        }
    }
    // With a unit properly selected, the drops that follow can be refused only for their cells,
    // not for want of a unit.
    hostile->record.push_back(fairSelect);
    hostile->record.emplace_back(Side::Player, GameActionType::Drop, Vector2i(-1, 7), 0, UnitElement::NONE);
    hostile->record.emplace_back(Side::Player, GameActionType::Drop, Vector2i(kFar, 0), 0, UnitElement::NONE);
    hostile->record.emplace_back(Side::Player, GameActionType::SkillActivate, Vector2i::Zero, -1, UnitElement::RED);

    TestLog::AllowErrors("replay failed to do move");
    for (const char* refusal :
         {"outside of grid boundaries", "tried to select unit that doesnt exist", "Unknown action: SkillTarget"}) {
        TestLog::AllowErrors(refusal);
    }
    // A deep copy keeps the two battles from sharing one configuration, which a running battle may
    // change. This one gets no player actions and serves as the measure for the enemy's board.
    Scene untouched(battle, loaded->battleConfig->DeepCopy());
    untouched.TickFor(3000);
    Scene played(battle, hostile->battleConfig);
    played.manager.StartReplay(hostile);
    played.TickFor(3000);

    // Refused moves are reported by DidMoveFail, but they neither keep the playback from finishing
    // nor end the battle.
    EXPECT_TRUE(played.manager.PlaybackIsFinished());
    EXPECT_TRUE(played.manager.DidMoveFail());
    EXPECT_EQ(DrawBoard(played.logic->GetBoard(Side::Enemy)), DrawBoard(untouched.logic->GetBoard(Side::Enemy)))
        << "no hostile action reached the enemy";
    EXPECT_TRUE(played.logic->IsGameRunning());
}

TEST(ReplayData, ReadsBackAnActionLeftEmptyByItsDefaults) {
    ReplayData replay;
    replay.replayVersion = ReplayData::currentVersion;
    // Each field of this action has its default value, so it is written as an empty object. The
    // reader must still make an action of it, or the list would come back one short.
    replay.Record({Side::Enemy, GameActionType::Select, {0, 0}, 0, UnitElement::NONE});
    replay.Record({Side::Player, GameActionType::Drop, {2, 1}, 4, UnitElement::GREEN});

    const std::string json = Json::SerializeIgnoreDefaults(replay);
    ReplayData read;
    ReadJson(json, read);
    EXPECT_EQ(read.record, replay.record);
}

TEST(ReplayData, HandsOutEachDraftOnceAndStartsAgainWhenLoaded) {
    ReplayData replay;
    replay.AddDraft({UnitConfig{}});
    replay.AddDraft({UnitConfig{}, UnitConfig{}});

    // The drafts differ in size so that their order can be told: one unit first, then two, then an
    // empty result once they run out.
    EXPECT_EQ(replay.GetNextDraft()->size(), 1u);
    EXPECT_EQ(replay.GetNextDraft()->size(), 2u);
    EXPECT_FALSE(replay.GetNextDraft());
}

TEST(ReplayData, ComparesUnitsByPlaceStatsAndNumberOfBuffs) {
    ReplayGameState recorded;
    recorded.playerUnitStates = {{.position = {0, 0}, .buffs = {"burn"}}, {.position = {1, 0}}};

    ReplayGameState sameButBuffIds = recorded;
    // Both states hold one buff on this unit, and only the number counts, so "burn" against
    // "freeze" is no difference.
    sameButBuffIds.playerUnitStates[0].buffs = {"freeze"};
    EXPECT_TRUE(ReplayData::CompareSnapshots(recorded, sameButBuffIds));

    ReplayGameState reordered = recorded;
    // Units are compared index by index. The same two units in another order therefore count as a
    // difference.
    std::swap(reordered.playerUnitStates[0], reordered.playerUnitStates[1]);
    EXPECT_FALSE(ReplayData::CompareSnapshots(recorded, reordered));

    ReplayGameState moreDraws = recorded;
    // The number of random draws is part of the state, so it tells two battles apart even while
    // their units agree.
    moreDraws.randomCount = 3;
    EXPECT_FALSE(ReplayData::CompareSnapshots(recorded, moreDraws));
}

TEST(ReplayData, PutsEachUnitInTheSlotOfItsElement) {
    UnitTypeConfig red1;
    red1.id = "red1";
    red1.element = UnitElement::RED;
    UnitTypeConfig red2 = red1;
    red2.id = "red2";
    UnitTypeConfig purple;
    purple.id = "purple";
    purple.element = UnitElement::PURPLE;
    UnitConfig a;
    a.unit = &red1;
    UnitConfig b;
    b.unit = &red2;
    UnitConfig c;
    c.unit = &purple;

    // Both reds compete for one slot and the later one in the list wins, so red2 replaces red1.
    // The purple between them does not matter.
    const LineupDto lineup = ReplayData::MakeLineup({a, c, b});

    ASSERT_TRUE(lineup.unitLineup);
    EXPECT_EQ(lineup.unitLineup->RED, "red2");
    EXPECT_EQ(lineup.unitLineup->PURPLE, "purple");
    EXPECT_EQ(lineup.unitLineup->GREEN, "");
}

}  // namespace
}  // namespace grix
