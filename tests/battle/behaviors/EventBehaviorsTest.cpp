/*
 * Tests the behaviours that send and answer named events on a unit: counters, relays, timers,
 * animators, spawners and those that report damage, rank or form. Most tests go through a helper
 * that starts a battle, spawns the unit and adds a log as its last behaviour. An event goes to the
 * behaviours in list order, and an answer is sent while the first event is still going round, so
 * the log notes the answer before the event that caused it. The log also hears the events that the
 * test itself sends, so many tests clear it between steps.
 */
#include <gtest/gtest.h>

#include "battle/behaviors/events/AnimatorBehavior.h"
#include "battle/behaviors/events/CounterBehavior.h"
#include "battle/behaviors/events/DamageEventBehavior.h"
#include "battle/behaviors/events/EventRelayBehavior.h"
#include "battle/behaviors/events/RankEventBehavior.h"
#include "battle/behaviors/events/SpawnUnitBehavior.h"
#include "battle/behaviors/events/TimerBehavior.h"
#include "battle/behaviors/events/UnitFormEventBehavior.h"
#include "battle/behaviors/events/UnitStatusBehavior.h"
#include "battle/board/Board.h"
#include "battle/flow/GameEvents.h"
#include "battle/flow/GameLogic.h"
#include "battle/units/DummyUnitListener.h"
#include "battle/units/Unit.h"
#include "support/TestLog.h"
#include "support/logic/BehaviorBattle.h"

namespace grix {
namespace {

using Names = std::vector<std::string>;

/// A unit with the behaviours and a log of the events that reach it, on the enemy board of a battle that this starts.
struct Wired {
    // Adds the type, starts the battle and spawns the unit in one go, so a test has to add any
    // further types before it makes this.
    Wired(BehaviorBattle& battle, std::vector<const UnitBehaviorDefinition*> behaviors, UnitForm form = UnitForm::Base)
        : unit([&]() -> Unit& {
              UnitType& type = battle.AddType("wired", UnitElement::RED, std::move(behaviors));
              battle.Start();
              return battle.Spawn(Side::Enemy, {1, 0}, type, form);
          }()),
          log(BehaviorBattle::Inject<HookLog>(unit)) {}

    // The order of these two members matters: they are initialised as declared, and the log is
    // injected into the unit. Both only refer to objects of the battle, which has to outlive them.
    Unit& unit;
    HookLog& log;
};

TEST(EventBehaviors, ACounterSendsAtItsCountAndLoopsAtItsMaximum) {
    BehaviorBattle battle;
    CounterBehaviorDefinition counter;
    counter.countUpEvent = "tick";
    counter.onCountEvent = "count";
    counter.count = 3;
    counter.maxCount = 3;
    counter.loop = true;
    Wired wired(battle, {&counter});

    std::vector<int> sentAt;
    for (int tick = 1; tick <= 9; ++tick) {
        // Cleared for each tick, so a hit in the log belongs to this tick. The log holds "tick" as
        // well, which is why only "count" is counted, and a tick that sent it twice would be left
        // out and fail the test.
        wired.log.entries.clear();
        wired.unit.SendEvent("tick");
        if (std::ranges::count(wired.log.entries, "count") == 1) {
            sentAt.push_back(tick);
        }
    }
    EXPECT_EQ(sentAt, (std::vector<int>{3, 6, 9}));
}

TEST(EventBehaviors, ACounterThatSendsOnTurnEndsUsesItsCountOrItsMaximum) {
    const struct {
        std::string name;
        bool sendOnEveryTurn;
        int maxCount;
        std::vector<int> sentAtTurns;
    } cases[] = {
        {"once, at the count", false, -1, {2}},
        {"every turn up to the maximum", true, 5, {1, 2, 3, 4, 5}},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BehaviorBattle battle;
        CounterBehaviorDefinition counter;
        counter.countTurns = true;
        counter.sendOnStepEndTurn = true;
        counter.sendOnEveryTurn = c.sendOnEveryTurn;
        counter.count = 2;
        counter.maxCount = c.maxCount;
        counter.onCountEvent = "count";
        Wired wired(battle, {&counter});

        std::vector<int> sentAt;
        for (int turn = 1; turn <= 7; ++turn) {
            wired.log.entries.clear();
            battle.StartTurn(Side::Enemy);
            battle.EndTurn(Side::Enemy);
            if (!wired.log.entries.empty()) {
                sentAt.push_back(turn);
            }
        }
        EXPECT_EQ(sentAt, c.sentAtTurns);
    }
}

TEST(EventBehaviors, ARelayPassesOnTheBackLineHitsOfTheSidesItWatches) {
    BehaviorBattle battle;
    EventRelayBehaviorDefinition relay;
    relay.baselineAttackedEvent = true;
    relay.playerSide = true;
    relay.enemySide = true;
    relay.sendEvent = "alarm";
    relay.sendEvent2 = "again";
    Wired wired(battle, {&relay});

    // One hit on each board. The relay watches both sides, and each hit sends its two events in
    // order.
    for (const Side side : {Side::Player, Side::Enemy}) {
        AttackResult hit;
        hit.damage = 1;
        battle.GetBoard(side).DealDamage(hit, true);
    }

    EXPECT_EQ(wired.log.entries, (Names{"alarm", "again", "alarm", "again"}));
}

TEST(EventBehaviors, RelaysThatWouldAnswerThemselvesAreCutOff) {
    BehaviorBattle battle;
    EventRelayBehaviorDefinition echo;
    echo.receiveEvent = "ping";
    echo.sendEvent = "ping";
    // A relay that answers its own event can be recognised from its definition alone, so it is
    // refused as it is made and the log holds only the event sent by the test.
    TestLog::ExpectError("would answer its own event \"ping\"");
    Wired self(battle, {&echo});

    self.unit.SendEvent("ping");
    EXPECT_EQ(self.log.entries, (Names{"ping"})) << "refused when it was made";

    // Each of these two relays is sound by itself and only the pair forms a circle, so it has to
    // be cut off while events are running.
    BehaviorBattle circle;
    EventRelayBehaviorDefinition there;
    there.receiveEvent = "there";
    there.sendEvent = "back";
    EventRelayBehaviorDefinition back;
    back.receiveEvent = "back";
    back.sendEvent = "there";
    TestLog::ExpectError("send the event \"there\" in a loop");
    Wired looped(circle, {&there, &back});

    looped.unit.SendEvent("there");
    // The bounds are loose on purpose: the chain must run for a while and then end, but the exact
    // depth is not fixed here.
    EXPECT_GT(looped.log.entries.size(), 10u);
    EXPECT_LT(looped.log.entries.size(), 100u) << "the chain ends";
}

TEST(EventBehaviors, ADamageEventCountsTheHitsInItsRangeOfColumns) {
    BehaviorBattle battle;
    DamageEventBehaviorDefinition near;
    near.minOffsetX = -1;
    near.maxOffsetX = 1;
    near.sendEvent = "near";
    Wired wired(battle, {&near});
    wired.unit.SetStrength(10);

    std::vector<int> sentFor;
    for (int column = 0; column < 5; ++column) {
        wired.log.entries.clear();
        // The hit is built by hand because the test has to choose its column. It is made anew each
        // time, since Damage takes it by reference and may change it.
        DamageProperties hit(1, 0, DamageSource(), {column, 0}, 0);
        wired.unit.Damage(hit);
        if (!wired.log.entries.empty()) {
            sentFor.push_back(column);
        }
    }
    // Offsets -1 to 1 around column 1 give columns 0 to 2. Hits on columns 3 and 4 send nothing
    // but still cost strength, so five hits of 1 bring 10 down to 5.
    EXPECT_EQ(sentFor, (std::vector<int>{0, 1, 2})) << "the unit stands in column 1";
    EXPECT_EQ(wired.unit.GetStrength(), 5) << "the hits land as they are";
}

TEST(EventBehaviors, AnAnimatorPlaysAndAnnouncesIt) {
    BehaviorBattle battle;
    AnimatorBehaviorDefinition animator;
    animator.triggerEvent = "roar";
    animator.animation = "Roar";
    animator.onStateChangedEvent = "roared";
    Wired wired(battle, {&animator});

    wired.unit.SendEvent("roar");

    // The animator answers while "roar" is still being handed round, so its "roared" gets to the
    // log before "roar" does.
    EXPECT_EQ(wired.log.entries, (Names{"roared", "roar"}))
        << "the log, last of the behaviours, hears the answer first";
}

TEST(EventBehaviors, ATimerFiresOnceItsSummedTicksReachItsEnd) {
    BehaviorBattle battle;
    TimerBehaviorDefinition timer;
    timer.endTime = 1;
    timer.startEvent = "go";
    timer.pauseEvent = "hold";
    timer.unPauseEvent = "on";
    timer.looping = true;
    timer.onTimerEvent = "ring";
    Wired wired(battle, {&timer});

    battle.Tick(100);
    EXPECT_TRUE(wired.log.entries.empty()) << "a timer that was never started";

    wired.unit.SendEvent("go");
    wired.log.entries.clear();
    // The ticks are added up as fractions of a second, and sixty of them fall just short of 1, so
    // the timer rings on the 61st.
    battle.Tick(60);
    EXPECT_TRUE(wired.log.entries.empty()) << "sixty sixtieths sum to just under a second";
    battle.Tick();
    EXPECT_EQ(wired.log.entries, (Names{"ring"}));

    wired.unit.SendEvent("hold");
    battle.Tick(100);
    wired.unit.SendEvent("on");
    wired.log.entries.clear();
    // The 61st tick overshot the end by about a sixtieth. That the next round also needs 61 ticks
    // shows that looping starts again from zero and drops the excess, and that the 100 paused
    // ticks added nothing.
    battle.Tick(60);
    EXPECT_TRUE(wired.log.entries.empty()) << "paused ticks do not count";
    battle.Tick();
    EXPECT_EQ(wired.log.entries, (Names{"ring"}));
}

TEST(EventBehaviors, RankAndFormEventsTellTheUnitWhatItIs) {
    BehaviorBattle battle;
    RankEventBehaviorDefinition rank;
    rank.rank0Event = "placed 0";
    rank.unitRank0Event = "rank 0";
    rank.unitRank1Event = "rank 1";
    rank.receiveEvent = "ask";
    UnitFormEventBehaviorDefinition form;
    form.onColumnEvent = "column";
    form.onBaseEvent = "base";
    form.receiveEvent = "ask";
    Wired wired(battle, {&rank, &form}, UnitForm::Column);

    wired.log.entries.clear();
    wired.unit.SendEvent("ask");

    // The unit's own rank is not set by the test, so either of the two named events is accepted. A
    // higher rank would have no event here and stops the test.
    const int unitRank = wired.unit.RequireState().rank;
    ASSERT_LE(unitRank, 1);
    // The answers come in the order of the behaviours, rank before form, and the question comes
    // last. No placement was given, which counts as rank 0, and the base event stays out because
    // the unit is a column.
    EXPECT_EQ(wired.log.entries, (Names{"placed 0", unitRank == 0 ? "rank 0" : "rank 1", "column", "ask"}));
}

TEST(EventBehaviors, APlacementRankOutOfRangeSendsOnlyTheUnitsRank) {
    BehaviorBattle battle;
    RankEventBehaviorDefinition rank;
    rank.rank0Event = "placed 0";
    rank.unitRank0Event = "rank";
    // Both of the unit's ranks send the same name, so the test holds whichever one the unit has.
    rank.unitRank1Event = "rank";
    UnitType& type = battle.AddType("ranked", UnitElement::RED, {&rank});
    battle.Start();
    WaveItemInstanceData placement;
    placement.AddInt("rank", 3);
    // Spawned through the board because the placement data has to be passed along. Its rank of 3
    // has no event, so nothing for the placement may show up in the log.
    Unit& unit = *battle.GetBoard(Side::Enemy).SpawnUnit({0, 0}, type, UnitForm::Base, &placement);
    HookLog& log = BehaviorBattle::Inject<HookLog>(unit);

    // Three ticks, although the events are due at the first, to show that they are not repeated.
    battle.Tick(3);

    EXPECT_EQ(log.entries, (Names{"unit.onSpawnedAndStill", "rank"})) << "once, at the first tick";
}

TEST(EventBehaviors, ASpawnerFillsItsCellOnlyWhenItIsFree) {
    BehaviorBattle battle;
    SpawnUnitBehaviorDefinition spawn;
    UnitType& minion = battle.AddType("minion", UnitElement::GREEN);
    minion.data.fall = false;
    spawn.unit = &minion;
    // The unit stands at {1, 0}, so the cell to fill is {2, 0}, the one where the blocker is put.
    spawn.offsetX = 1;
    spawn.spawnEvent = "spawn";
    Wired wired(battle, {&spawn});
    Board& board = battle.GetBoard(Side::Enemy);
    const UnitType& blocker = *battle.tiny.UnitFor('g');
    Unit& first = battle.Spawn(Side::Enemy, {2, 0}, blocker);

    wired.unit.SendEvent("spawn");
    EXPECT_EQ(board.GetUnit(2, 0), &first);

    // With the blocker gone the same event now fills the cell, so it was the occupied cell that
    // held the spawner back the first time.
    board.RemoveUnit(&first, true);
    wired.unit.SendEvent("spawn");
    ASSERT_NE(board.GetUnit(2, 0), nullptr);
    EXPECT_EQ(board.GetUnit(2, 0)->type, &minion);
}

}  // namespace
}  // namespace grix
