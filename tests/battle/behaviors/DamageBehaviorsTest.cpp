/*
 * Sends hits at units whose behaviours block, redirect, absorb or multiply damage, or turn it into
 * events and loot, and checks where the damage ends up. A hit passes through the unit's behaviours
 * in list order; each may change its damage, and one may settle it by returning a result. What is
 * left reaches the unit's strength, so the tests compare strength, the returned result and the
 * board's hit points. Listeners for loot and damage are attached after the unit is placed, and so
 * see only the hits that the test makes. Some tests count random draws too, to fix when a roll is
 * made.
 */
#include <gtest/gtest.h>

#include "battle/behaviors/DropLootOnDamageBehavior.h"
#include "battle/behaviors/DropLootOnDamageBehavior2.h"
#include "battle/behaviors/damage/BaselineDamageBehavior.h"
#include "battle/behaviors/damage/BlockAllDamageBehavior.h"
#include "battle/behaviors/damage/DamageBehavior.h"
#include "battle/behaviors/damage/GuaranteedCritBehavior.h"
#include "battle/behaviors/damage/SetHPBehavior.h"
#include "battle/behaviors/damage/SpellPowerBehavior.h"
#include "battle/behaviors/damage/TakeZeroDamageBehavior.h"
#include "battle/behaviors/damage/WallSmashHitBoxBehavior.h"
#include "battle/behaviors/damage/WeakSpotBehavior.h"
#include "battle/behaviors/events/KillBehavior.h"
#include "battle/board/Board.h"
#include "battle/flow/GameEvents.h"
#include "battle/flow/GameLogic.h"
#include "battle/units/Unit.h"
#include "content/units/UnitTypeConfig.h"
#include "support/TestLog.h"
#include "support/logic/BehaviorBattle.h"

namespace grix {
namespace {

/// Notes the damage that reaches it, after the behaviours before it.
class DamageProbe final : public UnitBehavior {
public:
    explicit DamageProbe(Unit& unit) : UnitBehavior(unit) {}

    // Says that this behaviour wants to be given the hits.
    bool HandlesDamage() override { return true; }
    // Returning no result leaves the hit unsettled, so the probe can watch it without changing
    // what happens. The properties come by reference and earlier behaviours may have lowered the
    // damage, so the value noted is what they left over.
    std::optional<AttackResult> Damage(DamageProperties& damageProperties, int /*source*/) override {
        seen.push_back(damageProperties.damage);
        return std::nullopt;
    }

    std::vector<int> seen;
};

/// The ids of the loot pieces dropped, with a * for those of a kill.
struct LootLog : Tracked {
    // Only drops after this point are noted. The handler captures this, so the log must not move
    // while it is subscribed.
    explicit LootLog(GameEvents& events) {
        events.onFakeUnitLootDropped.Subscribe(
            this, [this](const UnitTypeConfig* loot, Unit&, bool killed, std::optional<Vector2i>) {
                drops.push_back(loot->id + (killed ? "*" : ""));
            });
    }

    std::vector<std::string> drops;
};

using Names = std::vector<std::string>;

/// A unit with the behaviour at the front of the enemy board of a battle that this starts, at `strength`.
Unit& Place(BehaviorBattle& battle, const UnitBehaviorDefinition& definition, int strength = 10) {
    UnitType& type = battle.AddType("boss", UnitElement::RED, {&definition});
    battle.Start();
    Unit& unit = battle.Spawn(Side::Enemy, {0, 0}, type);
    // Set after the spawn, so it replaces whatever strength the type gave the unit.
    unit.SetStrength(strength);
    return unit;
}

class DamageBehaviorsTest : public testing::Test {
protected:
    // This member hides the free function of the same name inside the tests. A test that needs its
    // own battle therefore has to write grix::Place, since the plain name finds only this one.
    Unit& Place(const UnitBehaviorDefinition& definition, int strength = 10) {
        return grix::Place(battle, definition, strength);
    }

    BehaviorBattle battle;
};

TEST_F(DamageBehaviorsTest, AShieldBlocksWholeHitsByTheAttackersElement) {
    // Place makes the unit red, so "own" below means an attacker that is red.
    const struct {
        std::string name;
        bool blockUnitElement;
        bool blockAllExceptUnitElement;
        UnitElement attacker;
        bool blocked;
    } cases[] = {
        {"no flag blocks all", false, false, UnitElement::GREEN, true},
        {"own element blocked", true, false, UnitElement::RED, true},
        {"other element passes", true, false, UnitElement::GREEN, false},
        {"all but own: other blocked", false, true, UnitElement::GREEN, true},
        {"all but own: own passes", false, true, UnitElement::RED, false},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BlockAllDamageBehaviorDefinition shield;
        shield.blockUnitElement = c.blockUnitElement;
        shield.blockAllExceptUnitElement = c.blockAllExceptUnitElement;
        BehaviorBattle local;
        Unit& unit = grix::Place(local, shield);
        // Read after the unit is placed, so that only the draws of the hit are counted. A blocked
        // hit stops after its first roll.
        const int drawsBefore = local.Draws();

        // A hit of 4 with no crit part: blocked, it leaves the strength at 10; let through, it
        // lowers it to 6.
        const AttackResult result = local.Hit(unit, 4, 0, c.attacker);

        EXPECT_EQ(unit.GetStrength(), c.blocked ? 10 : 6);
        EXPECT_EQ(result.damage, c.blocked ? 0 : 4);
        EXPECT_EQ(result.blockedDamage, c.blocked ? 4 : 0);
        EXPECT_EQ(local.Draws() - drawsBefore, c.blocked ? 1 : 2) << "a hit that gets through rolls twice";
    }
}

TEST_F(DamageBehaviorsTest, ACritIsForcedOnTheChosenAttackersOnly) {
    // A forced crit doubles the 3 to 6. The definition's own element decides and not the unit's:
    // the unit is red in every row, yet in the third the green element makes a red attacker one of
    // "all except" and so forces the crit.
    const struct {
        UnitElement element;
        bool critUnitElement;
        bool critAllExceptUnitElement;
        UnitElement attacker;
        int damage;
    } cases[] = {
        {UnitElement::NONE, true, false, UnitElement::RED, 3},
        {UnitElement::ALL, true, false, UnitElement::RED, 6},
        {UnitElement::GREEN, false, true, UnitElement::RED, 6},
        {UnitElement::RED, false, true, UnitElement::RED, 3},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.element));
        GuaranteedCritBehaviorDefinition crit;
        crit.element = c.element;
        crit.critUnitElement = c.critUnitElement;
        crit.critAllExceptUnitElement = c.critAllExceptUnitElement;
        BehaviorBattle local;
        Unit& unit = grix::Place(local, crit);

        const AttackResult result = local.Hit(unit, 3, 0, c.attacker);

        EXPECT_EQ(result.damage, c.damage);
        EXPECT_EQ(result.isCrit, c.damage == 6);
        EXPECT_EQ(unit.GetStrength(), 10 - c.damage);
    }
}

TEST_F(DamageBehaviorsTest, DamageEventsAreCountedAndLimitedPerTurn) {
    DamageBehaviorDefinition events;
    events.onDamageSendEvent = "hit";
    events.onDamageNotKilledEvent = "survived";
    // The limit counts hits, not single events. Three hits of 1 give two pairs of entries, and the
    // third hit sends nothing.
    events.maxDamageEventsPerTurn = 2;
    Unit& unit = Place(events);
    HookLog& log = BehaviorBattle::Inject<HookLog>(unit);

    for (int hit = 0; hit < 3; ++hit) {
        battle.Hit(unit, 1);
    }
    EXPECT_EQ(log.entries, (Names{"hit", "survived", "hit", "survived"}));

    // A new turn starts the count again. The log is cleared after it, so nothing that the turn
    // itself sent is mixed in.
    battle.StartTurn(Side::Enemy);
    log.entries.clear();
    battle.Hit(unit, 1);
    // The strength is down to 6 after four hits of 1, so this one kills.
    battle.Hit(unit, 10);
    EXPECT_EQ(log.entries, (Names{"hit", "survived", "hit"})) << "a killing hit sends only the first event";
    EXPECT_TRUE(unit.IsDying());
}

TEST_F(DamageBehaviorsTest, ABossBodyPassesItsHitsToTheBoard) {
    for (const bool damageUnit : {false, true}) {
        SCOPED_TRACE(damageUnit ? "and the unit" : "the board only");
        BehaviorBattle local;
        BaselineDamageBehaviorDefinition body;
        body.damageUnit = damageUnit;
        // Only the board's share is multiplied: a hit of 3 takes 6 from the board's 20, while a
        // unit that is damaged too loses the plain 3 and goes from 10 to 7.
        body.multiplier = 2;
        UnitType& type = local.AddType("boss", UnitElement::RED, {&body});
        local.Start();
        Unit& unit = local.Spawn(Side::Enemy, {0, 0}, type);
        unit.SetStrength(10);

        local.Hit(unit, 3);

        EXPECT_EQ(local.GetBoard(Side::Enemy).GetHp(), 20 - 6);
        EXPECT_EQ(unit.GetStrength(), damageUnit ? 7 : 10);
    }
}

TEST_F(DamageBehaviorsTest, ABossBodyHitAfterItsBoardWentBelowNothingTakesNothingFromIt) {
    // A blow on the back line took the board past 0 before the rest of the same attack reached the body.
    BehaviorBattle local;
    BaselineDamageBehaviorDefinition body;
    UnitType& type = local.AddType("boss", UnitElement::RED, {&body});
    local.Start();
    Unit& unit = local.Spawn(Side::Enemy, {0, 0}, type);
    unit.SetStrength(10);
    Board& board = local.GetBoard(Side::Enemy);
    // Cutting the hit down to what the board has left would give -4 here. The wall smash test
    // below shows that negative damage turns into a shield, so the amount has to stop at 0.
    board.SetHp(-4);

    EXPECT_EQ(local.Hit(unit, 6).damage, 0);
    EXPECT_EQ(board.GetHp(), -4);
    EXPECT_EQ(board.GetShield(), 0) << "a negative hit would have given the board a shield";
}

TEST_F(DamageBehaviorsTest, HandlersThatSettleAHitKeepTheUnitsStrength) {
    TakeZeroDamageBehaviorDefinition zero;
    Unit& immune = Place(zero);
    EXPECT_EQ(battle.Hit(immune, 4).damage, 0);
    EXPECT_EQ(immune.GetStrength(), 10);

    BehaviorBattle other;
    WeakSpotBehaviorDefinition weakSpot;
    // The hit is 9, of which 3 is the crit part, so (9 - 3) * 2.5 = 15. The reported damage may
    // exceed the hit, which is why the result keeps the 9 used from the attack apart, and the
    // unit's own strength is not touched.
    weakSpot.damageMultiplier = 2.5f;
    Unit& spot = grix::Place(other, weakSpot);
    const AttackResult result = other.Hit(spot, 9, 3);
    EXPECT_EQ(result.damage, 15) << "2.5 times the 6 that is not crit";
    EXPECT_EQ(result.usedDamageFromAttack, 9);
    EXPECT_TRUE(result.isDoubled);
    EXPECT_EQ(spot.GetStrength(), 10);
}

TEST_F(DamageBehaviorsTest, ASpellPowerShieldAbsorbsUntilItIsWornThrough) {
    SpellPowerBehaviorDefinition shield;
    shield.showSpellPower = true;
    shield.reduceWithDamage = true;
    shield.onSpellPowerZeroEvent = "broken";
    shield.resetEvent = "mend";
    UnitType& type = battle.AddType("shielded", UnitElement::RED, {&shield});
    // The shield's size comes from the type's base stats, so it has to be set before the spawn.
    // That is why this test does not go through Place.
    type.data.baseStats.vanilla.spellPower = 3;
    battle.Start();
    Unit& unit = battle.Spawn(Side::Enemy, {0, 0}, type);
    unit.SetStrength(10);
    // Injected after the shield was built and so behind it in the list: the probe sees only what
    // the shield lets through.
    DamageProbe& probe = BehaviorBattle::Inject<DamageProbe>(unit);
    HookLog& log = BehaviorBattle::Inject<HookLog>(unit);

    // The shield of 3 takes 3 from the 10 and passes on 7. It is then at 0, so the whole 2 of the
    // next hit passes and "broken" is not sent again.
    const AttackResult first = battle.Hit(unit, 10);
    battle.Hit(unit, 2);

    EXPECT_EQ(first.damage, 3);
    EXPECT_EQ(probe.seen, (std::vector<int>{7, 2}));
    EXPECT_EQ(unit.GetSpellPower(), 0);
    EXPECT_EQ(log.entries, (Names{"broken"})) << "once until it mends";
    EXPECT_EQ(unit.GetStrength(), 10);

    unit.SendEvent("mend");
    // Mending arms the event again: a hit of 5 wears the shield down to 0 once more and "broken"
    // comes a second time. The "mend" in between is the event sent above, which the log hears as
    // well.
    battle.Hit(unit, 5);
    EXPECT_EQ(unit.GetSpellPower(), 0);
    EXPECT_EQ(log.entries, (Names{"broken", "mend", "broken"}));
}

TEST_F(DamageBehaviorsTest, SetHPMovesTheBoardsHitPointsOnAnEvent) {
    SetHPBehaviorDefinition setHp;
    setHp.setEvent = "set";
    setHp.hp = 5;
    // The unit stands on the enemy board, so its own side is the enemy's and the player's 20 must
    // not change.
    setHp.mySide = true;
    Unit& unit = Place(setHp);

    unit.SendEvent("set");

    EXPECT_EQ(battle.GetBoard(Side::Enemy).GetHp(), 5);
    EXPECT_EQ(battle.GetBoard(Side::Player).GetHp(), 20);
}

TEST_F(DamageBehaviorsTest, AWallSmashHitBoxGrowsWithEveryHitAndDropsRewards) {
    WallSmashHitBoxBehaviorDefinition wall;
    // One type serves as all three rewards, so the test does not depend on which of them a hit
    // earns.
    UnitType& reward = battle.AddType("gem", UnitElement::NONE);
    wall.lowReward = &reward;
    wall.mediumReward = &reward;
    wall.highReward = &reward;
    UnitType& type = battle.AddType("wall", UnitElement::NONE, {&wall});
    type.data.immortal = true;
    battle.Start();
    Unit& unit = battle.Spawn(Side::Enemy, {0, 0}, type);
    // Putting the wall on the board already brings the hit points down to 1, before any hit.
    ASSERT_EQ(battle.GetBoard(Side::Enemy).GetHp(), 1);

    // The strength grows from 1 to 5 and then to 10. Both hits also reach the board as negative
    // damage, 5 each, which adds up to the shield of 10.
    battle.Hit(unit, 5);
    EXPECT_EQ(unit.GetStrength(), 1 + 4) << "the first hit adds one less";
    battle.Hit(unit, 5);
    EXPECT_EQ(unit.GetStrength(), 5 + 5);
    EXPECT_EQ(battle.GetBoard(Side::Enemy).GetShield(), 10) << "the negated damage goes to the shield";
    EXPECT_EQ(battle.GetBoard(Side::Enemy).unitGrid.GetAllUnits().size(), 4u) << "two gems beside the wall";
}

class LootTest : public DamageBehaviorsTest {
protected:
    // The loot types are added here because Place starts the battle, and types are added before
    // that. The base fixture has built the battle by then, and the battle owns what these pointers
    // refer to.
    LootTest() {
        small = &battle.AddType("coin", UnitElement::NONE);
        big = &battle.AddType("chest", UnitElement::NONE);
    }

    const UnitType* small;
    const UnitType* big;
};

TEST_F(LootTest, DropsTheLargestPiecesThatTheHitPaysFor) {
    DropLootOnDamageBehaviorDefinition loot;
    // Listed from small to large, but paid out from the largest down: 60 buys two chests for 50,
    // and the 10 left over buys a coin.
    loot.thresholds = {{.minDamage = 10, .lootUnit = small}, {.minDamage = 25, .lootUnit = big}};
    loot.onKilledLootUnit = big;
    Unit& unit = Place(loot, 100);
    LootLog log(battle.logic->gameEvents);

    battle.Hit(unit, 60);
    EXPECT_EQ(log.drops, (Names{"chest", "chest", "coin"}));
    battle.Hit(unit, 9);
    EXPECT_EQ(log.drops.size(), 3u) << "what is below the smallest step is lost";
    // The strength is 31 by now, so this hit kills. The piece for the kill comes after those that
    // the damage itself paid for.
    battle.Hit(unit, 100);
    EXPECT_EQ(log.drops.back(), "chest*");
}

TEST_F(LootTest, CapsTheDamageThatEverTurnsIntoLoot) {
    DropLootOnDamageBehaviorDefinition loot;
    loot.thresholds = {{.minDamage = 5, .lootUnit = small}};
    // The cap is on damage and not on pieces. The first hit uses 25 of the 30 for five coins, and
    // of the next 100 only 5 still count, enough for one more.
    loot.maxTotalDropDamage = 30;
    Unit& unit = Place(loot, 1000);
    LootLog log(battle.logic->gameEvents);

    battle.Hit(unit, 25);
    battle.Hit(unit, 100);

    EXPECT_EQ(log.drops.size(), 6u) << "25 and then the 5 left of 30";
}

TEST_F(LootTest, RefusesAThresholdThatUsesUpNoDamage) {
    DropLootOnDamageBehaviorDefinition loot;
    // A step of 0 would be met by any remainder without making it smaller, so paying it out could
    // never end. The entry is refused and the other one still works: 25 buys two coins and leaves
    // 5.
    loot.thresholds = {{.minDamage = 10, .lootUnit = small}, {.minDamage = 0, .lootUnit = big}};
    TestLog::ExpectError("need a minDamage of 1 or more");
    Unit& unit = Place(loot, 100);
    LootLog log(battle.logic->gameEvents);

    battle.Hit(unit, 25);

    EXPECT_EQ(log.drops, (Names{"coin", "coin"}));
}

TEST_F(LootTest, TheModesLootCarriesItsShareOfAPieceFromHitToHit) {
    Unit& unit = Place(KillBehaviorDefinition(), 100);
    const UnitTypeConfig* coin = battle.tiny.content.GetUnit("coin");
    // Built directly with the events and the random source it needs, not from an entry on the
    // type, and so it comes after the unit's own behaviours.
    auto& behavior = BehaviorBattle::Inject<DropLootOnDamageBehavior2>(
        unit, DropLootOnDamageBehavior2Definition{.lootUnit = coin, .lootUnitPercent = 30, .lootUnitsOnKill = 2}, unit,
        battle.logic->gameEvents, battle.logic->GetGameRandom());
    LootLog log(battle.logic->gameEvents);

    std::vector<size_t> counts;
    // Each point of damage adds 30 to a running sum and each full 100 drops a piece. The remainder
    // is kept between hits, so small hits pay out in the end.
    for (const int damage : {2, 2, 1}) {
        battle.Hit(unit, damage);
        counts.push_back(log.drops.size());
    }
    EXPECT_EQ(counts, (std::vector<size_t>{0, 1, 1})) << "60, then 120 drops one and keeps 20, then 50";
    EXPECT_TRUE(behavior.enabled);
}

TEST_F(LootTest, AKillDropsByItsChanceWithADrawOnlyInBetween) {
    const struct {
        int chance;
        // A chance of 0 and one of 100 both drop the two coins without a draw. Only a value in
        // between rolls, once for the kill and not once per coin, and its outcome is left
        // unchecked because it is random.
        int draws;
    } cases[] = {{0, 0}, {100, 0}, {50, 1}};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.chance);
        BehaviorBattle local;
        local.AddType("coin", UnitElement::NONE);
        Unit& unit = grix::Place(local, KillBehaviorDefinition(), 5);
        BehaviorBattle::Inject<DropLootOnDamageBehavior2>(
            unit,
            DropLootOnDamageBehavior2Definition{
                .lootUnit = local.tiny.content.GetUnit("coin"), .lootUnitsOnKill = 2, .lootChanceOnKill = c.chance},
            unit, local.logic->gameEvents, local.logic->GetGameRandom());
        LootLog log(local.logic->gameEvents);
        const int drawsBefore = local.Draws();

        // Exactly the unit's strength, so this single hit kills.
        local.Hit(unit, 5);

        EXPECT_EQ(local.Draws() - drawsBefore, 1 + c.draws) << "one for the block roll";
        if (c.draws == 0) {
            EXPECT_EQ(log.drops, (Names{"coin*", "coin*"}));
        }
    }
}

}  // namespace
}  // namespace grix
