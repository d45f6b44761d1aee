/*
 * Judges and tallies battles without running one, by feeding bare numbers, single matches and
 * single events to the classes that keep score. GameEndDecider is built from a level and its end
 * conditions, and reaches a verdict by two routes: from hit points, turn and quitting, or from the
 * counters in GameStats. The conditions are filled in before each decider is built from them.
 * GameStats and InGameEvents add up what they are told, and the tests compare the totals and the
 * exact report strings.
 */
#include <gtest/gtest.h>

#include "battle/definitions/levels/Level.h"
#include "battle/flow/GameEndDecider.h"
#include "battle/flow/GameStats.h"
#include "battle/matching/AttackMatchTypes.h"
#include "battle/matching/Match.h"
#include "battle/matching/MergeMatchTypes.h"
#include "battle/matching/RowMatchTypes.h"
#include "battle/units/UnitState.h"

namespace grix {
namespace {

TEST(GameEndDecider, WeighsHitPointsBeforeQuittingAndTurnLimits) {
    Level level;
    GameEndConditions conditions;
    conditions.winAfterTurns = 5;
    conditions.loseAfterTurns = 5;
    // Turn 5 meets both limits of 5, yet the result below is Continue: setting the fields is not
    // enough without Refresh.
    const GameEndDecider unrefreshed(level, conditions);
    EXPECT_EQ(unrefreshed.GetEndGame(10, 10, 5, false).result, ResultType::Continue)
        << "the limits count once refreshed";
    conditions.Refresh();
    const GameEndDecider decider(level, conditions);

    // The rows fix the precedence. With both sides at 0 and a quit, the enemy's hit points still
    // give the player the win; a quit beats living hit points; and at turn 5, where both limits
    // are met, the win is taken before the loss.
    const struct {
        int playerHp;
        int enemyHp;
        int turn;
        bool quit;
        ResultType result;
        ResultReason reason;
    } cases[] = {
        {0, 0, 0, true, ResultType::Victory, ResultReason::HpAtZero},
        {10, 10, 0, true, ResultType::Defeat, ResultReason::PlayerQuit},
        {0, 10, 0, false, ResultType::Defeat, ResultReason::HpAtZero},
        {10, 10, 5, false, ResultType::Victory, ResultReason::NoMoreTurns},
        {10, 10, 4, false, ResultType::Continue, ResultReason::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("hp {}/{}, turn {}, quit {}", c.playerHp, c.enemyHp, c.turn, c.quit));
        const GameEndDecider::Decision decision = decider.GetEndGame(c.playerHp, c.enemyHp, c.turn, c.quit);
        EXPECT_EQ(decision.result, c.result);
        EXPECT_EQ(decision.reason, c.reason);
    }
}

TEST(GameEndDecider, CountsKillTargetsOnWavesAndSpawnersWithTheFirstTurnTheyCome) {
    Level level;
    GridDefinition& grid = level.enemyGridDefinition;
    grid.sizeX = 2;
    grid.sizeY = 1;
    grid.InitGrid();
    const auto target = [] {
        auto item = std::make_shared<WaveItem>();
        item->instanceData.AddBool("KillTarget", true);
        return item;
    };
    // Two of the three units placed on the last waves carry the mark. The unmarked one must not
    // count, so the waves add 2 to the targets needed.
    grid.waves.resize(14, Wave(2, 1));
    grid.waves[12].SetUnit(0, 0, target());
    grid.waves[13].SetUnit(1, 0, target());
    grid.waves[13].SetUnit(0, 0, std::make_shared<WaveItem>());

    SpawnerDefinition spawner;
    spawner.spawnChance = 100;
    spawner.startDelay = 8;
    // The second unit of the spawner comes at 8 + 1 * 3 = 11, which is past the cap of 10 expected
    // below.
    spawner.minTurnsBetweenSpawns = 3;
    spawner.units.resize(3);
    spawner.units[1].instanceData.AddBool("KillTarget", true);
    grid.GetSlot(1, 0).spawner2 = spawner;

    GameEndConditions conditions;
    conditions.killTargets = true;
    const GameEndDecider late(level, conditions);
    EXPECT_EQ(late.killTargetsNeeded, 3);
    EXPECT_EQ(late.firstKillTargetTurn, 10) << "no design places one later than that";

    // The slot's own spawner is changed here, so the second unit now comes at 2 + 1 * 3 = 5,
    // before both waves and under the cap.
    grid.GetSlot(1, 0).spawner2->startDelay = 2;
    const GameEndDecider early(level, conditions);
    EXPECT_EQ(early.firstKillTargetTurn, 5) << "the spawner's second unit";

    conditions.killTargets = false;
    const GameEndDecider none(level, conditions);
    EXPECT_EQ(none.killTargetsNeeded, 0);
    EXPECT_EQ(none.firstKillTargetTurn, 0);
}

TEST(GameEndDecider, WinsByAnObjectiveOnceItsCountIsReached) {
    Level level;
    GameEndConditions conditions;
    conditions.winCombinedMatchNum = 3;
    const GameEndDecider decider(level, conditions);
    GameStats stats;
    // The goal adds both counters: 1 + 1 = 2 falls short of 3, and 1 + 2 = 3 reaches it.
    stats.numMerges = 1;
    stats.num2x2Merges = 1;
    EXPECT_EQ(decider.GetEndGameForObjectives(stats).result, ResultType::Continue);
    stats.num2x2Merges = 2;
    const GameEndDecider::Decision decision = decider.GetEndGameForObjectives(stats);
    EXPECT_EQ(decision.result, ResultType::Victory);
    EXPECT_EQ(decision.reason, ResultReason::NoMoreTurns);
}

TEST(GameStats, CountsEachKindOfMatchAndTheLineupColoursOnly) {
    const MatchTypeColumn column;
    const MatchTypeRow row;
    const MatchTypeMergeWalls wallMerge;
    GameStats stats;
    // A match refers to its type by pointer, so the three types above must live as long as the
    // records are made. The two columns and two rows give 4 matches.
    stats.RecordMatch({.matchType = &column}, UnitElement::RED);
    stats.RecordMatch({.matchType = &row}, UnitElement::RED);
    stats.RecordMatch({.matchType = &row}, UnitElement::GREEN);
    stats.RecordMatch({.matchType = &wallMerge}, UnitElement::GREEN);
    stats.RecordMatch({.matchType = &column}, UnitElement::BLUE);
    stats.RecordDiscard(UnitElement::BLUE);

    EXPECT_EQ(stats.numMatches, 4) << "all but the wall merge";
    EXPECT_EQ(stats.numColumnMatches, 2);
    EXPECT_EQ(stats.numWalls, 2);
    EXPECT_EQ(stats.numDiscarded, 1);
    EXPECT_EQ(stats.red.unitsMatchedColumnAndTL, 1) << "red counts columns and shapes";
    EXPECT_EQ(stats.red.wallsCreated, 1);
    EXPECT_EQ(stats.green.unitsMatchedColumnAndTL, 1) << "green counts all but wall merges";
    EXPECT_EQ(stats.other.unitsMatchedColumnAndTL, 0) << "blue has no record of matches";
    EXPECT_EQ(stats.other.unitsDiscarded, 0);

    stats.cheater = true;
    stats.Reset();
    EXPECT_EQ(stats.numMatches, 0);
    EXPECT_EQ(stats.red.wallsCreated, 0);
    EXPECT_TRUE(stats.cheater) << "the mark outlasts a reset";
}

TEST(InGameEvents, WritesTheEventsInTheFormsOfTheCompletionReport) {
    InGameEvents events;
    EXPECT_EQ(events.Ses(), "");
    EXPECT_EQ(events.GetScore(), 0);

    // The report puts the fourth argument first and then the third, so this event reads 3;2;5;50
    // and not 5;50;2;3.
    events.AddScoreEvent(5, 50, 2, 3, "a", "b", true);
    events.AddSpellEvent(1, "sun_spell", 4);
    UnitMatchedInfo matched{.unitId = "red_imp", .unitForm = UnitForm::Column, .baseStrengthInForm = 3};
    events.AddUnitMatchedEvent(matched);
    events.AddScoreEvent(1, 7, 0, 4, "c", "d", false);

    EXPECT_EQ(events.Ses(), "3;2;5;50;a;b;1|4;0;1;7;c;d;0|");
    EXPECT_EQ(events.Mes(), "red_imp;3;3;0;0;0;0;0|");
    // The joint list keeps the order of adding and puts a kind before each entry: 1 for a score, 2
    // for a spell, 0 for a matched unit.
    EXPECT_EQ(events.Ies(), "1;3;2;5;50;a;b;1|2;1;sun_spell;4|0;red_imp;3;3;0;0;0;0;0|1;4;0;1;7;c;d;0|");
    // Only the second argument of each score event adds up: 50 + 7.
    EXPECT_EQ(events.GetScore(), 57);
}

}  // namespace
}  // namespace grix
