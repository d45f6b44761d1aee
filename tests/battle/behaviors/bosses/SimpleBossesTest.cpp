/*
 * Steps five boss behaviours by hand and checks the modes, delays and skills they reach. Each test
 * fills a definition, registers it as a unit type with AddType, starts the battle, spawns the boss
 * and fetches its behaviour with BehaviorOf. The definitions refer to skills and unit types by
 * address, so those locals have to stay in scope while the boss is in use. The tests call the turn
 * hooks directly, so the number of calls is the number of turns, and they raise game events
 * themselves instead of playing out the hits behind them.
 */
#include <gtest/gtest.h>

#include "battle/behaviors/bosses/GGMBoss3Behavior.h"
#include "battle/behaviors/bosses/GGMBoss4Behavior.h"
#include "battle/behaviors/bosses/TreasureGnomeBehavior.h"
#include "battle/behaviors/bosses/World1BossBehavior.h"
#include "battle/behaviors/bosses/World3MiniBossBehavior.h"
#include "battle/definitions/skills/SkillData.h"
#include "battle/skills/Skill.h"
#include "battle/skills/SkillHelper.h"
#include "support/logic/BossBattle.h"

namespace grix {
namespace {

// Columns run from 0 to 3 and rows from 0 to 4, so every spawn cell and spawn box below has to fit
// in that range.
const TinyLevelDrawing kOpenField = {.sizeX = 4, .sizeY = 5, .playerWaves = {{"rgr", "rg"}}, .enemyWaves = {{"g"}}};

/// A skill of its own name that aims as the tiny creatures' strike does, and does nothing where it lands.
SkillDefinition MakeSkill(const BossBattle& boss, const std::string& id) {
    SkillDefinition skill = boss.battle.strike;
    skill.id = id;
    // Only the first rank is emptied, and front() needs the strike to have at least one rank. The
    // rest of the copy, aiming included, stays as the strike has it.
    skill.skillRanks.front().behaviors.clear();
    return skill;
}

// One pass through the whole cycle: start delay, normal turns, charge, broken charge, normal
// again, and last the end of the board. Each part goes on from the state the one before it left.
TEST(World1Boss, WaitsThenAlternatesNormalAttacksWithACharge) {
    BossBattle boss;
    SkillDefinition normal = MakeSkill(boss, "normal");
    SkillDefinition ulti = MakeSkill(boss, "ulti");
    World1BossBehaviorDefinition definition;
    definition.normalSkill = &normal;
    definition.ultiSkill = &ulti;
    definition.startDelay = 5;
    definition.normalModeTurns = 2;
    definition.ultiModeTurns = 3;
    definition.onAbortUltiEvent = "abort";
    const UnitType& type = boss.AddType("world1_boss", &definition);
    boss.Start(kOpenField);

    // The designed delay of 5 and the placed delay of 1 differ on purpose, so the checks below can
    // tell which of them won.
    Unit& unit = boss.Spawn(type, {1, 2}, Ints({{"Start Delay", 1}}));
    auto& behavior = BossBattle::BehaviorOf<World1BossBehavior>(unit);
    EXPECT_EQ(behavior.startDelay, 1) << "the placement replaces the designed delay";
    EXPECT_EQ(unit.GetAttackDelay(), 1);

    // The first end of turn is still the start delay; then two counted normal turns start the charge.
    const World1BossBehavior::Mode expected[] = {World1BossBehavior::Mode::NORMAL, World1BossBehavior::Mode::NORMAL,
                                                 World1BossBehavior::Mode::ULTI};
    for (const World1BossBehavior::Mode mode : expected) {
        // Both halves of the end of turn run before the mode is read, so the check holds whichever
        // of them makes the switch. With a delay of 1 and two normal turns, the charge shows after
        // call 1 + 2 = 3.
        behavior.StepEndTurn();
        behavior.PostStepEndTurn();
        EXPECT_EQ(behavior.mode, mode) << "turn " << behavior.turnCounter;
    }
    EXPECT_EQ(unit.GetAttackDelay(), 3) << "the charge takes its designed turns";
    ASSERT_FALSE(unit.GetSkills(AttackTrigger::AfterAttackDelay).empty());
    EXPECT_EQ(unit.GetSkills(AttackTrigger::AfterAttackDelay).front()->definition, &ulti);
    // The counter reads -1 while the boss charges and 0 once the charge is broken, so a full run
    // of normal turns has to be counted again before the next charge.
    EXPECT_EQ(behavior.normalModeTurnCounter, -1);

    // Breaking the charge returns to normal mode, and the normal skill comes back at the next end of turn.
    unit.SendEvent("abort");
    EXPECT_EQ(behavior.mode, World1BossBehavior::Mode::NORMAL);
    EXPECT_EQ(behavior.normalModeTurnCounter, 0);
    // Between the abort and the next end of turn the boss holds no skill for this trigger, so code
    // that reads the list has to cope with an empty one.
    EXPECT_TRUE(unit.GetSkills(AttackTrigger::AfterAttackDelay).empty());
    behavior.StepEndTurn();
    ASSERT_FALSE(unit.GetSkills(AttackTrigger::AfterAttackDelay).empty());
    EXPECT_EQ(unit.GetSkills(AttackTrigger::AfterAttackDelay).front()->definition, &normal);

    // Only its own board's end makes it die.
    boss.logic->gameEvents.onBoardHpZero(boss.Player());
    EXPECT_FALSE(behavior.dead);
    boss.logic->gameEvents.onBoardHpZero(boss.Enemy());
    EXPECT_TRUE(behavior.dead);
}

// The number of normal turns and the charge skill are left at their defaults here. The counter
// still climbs by one for each end of turn, reaching 4 after four of them, but there is no limit
// for it to meet and the mode stays NORMAL.
TEST(World1Boss, WithoutNormalTurnsNeverCharges) {
    BossBattle boss;
    SkillDefinition normal = MakeSkill(boss, "normal");
    World1BossBehaviorDefinition definition;
    definition.normalSkill = &normal;
    const UnitType& type = boss.AddType("world1_boss", &definition);
    boss.Start(kOpenField);

    auto& behavior = BossBattle::BehaviorOf<World1BossBehavior>(boss.Spawn(type, {1, 2}));
    for (int turn = 0; turn < 4; ++turn) {
        behavior.StepEndTurn();
        EXPECT_EQ(behavior.mode, World1BossBehavior::Mode::NORMAL);
    }
    EXPECT_EQ(behavior.normalModeTurnCounter, 4);
}

TEST(TreasureGnome, AttacksFasterAfterEachAttack) {
    BossBattle boss;
    TreasureGnomeBehaviorDefinition definition;
    definition.startAttackDelay = 3;
    const UnitType& type = boss.AddType("gnome", &definition);
    boss.Start(kOpenField);

    Unit& unit = boss.Spawn(type, {1, 2});
    auto& behavior = BossBattle::BehaviorOf<TreasureGnomeBehavior>(unit);
    EXPECT_EQ(unit.GetAttackDelay(), 3);
    SkillDefinition any = MakeSkill(boss, "any");
    // The skill is never cast. It is created only because OnAttackDone takes one as its argument.
    Skill& skill = boss.Enemy().skillHelper.CreateSkill(any, unit, 0, nullptr, std::nullopt, 0, -1);
    // Starting from 3, each finished attack takes one off the delay: 2, 1, 0. The fourth attack
    // repeats the 0 to show that the delay stops there and does not go negative.
    for (const int expected : {2, 1, 0, 0}) {
        behavior.OnAttackDone(skill);
        // This is the value the delay is reset to, not the countdown now running, which
        // GetAttackDelay returned above.
        EXPECT_EQ(unit.RequireState().resetAttackDelay, expected);
    }
}

TEST(World3MiniBoss, RunsItsCycleOfNormalAndChargedAttacks) {
    BossBattle boss;
    SkillDefinition normal = MakeSkill(boss, "normal");
    SkillDefinition special = MakeSkill(boss, "special");
    World3MiniBossBehaviorDefinition definition;
    definition.normalAttack = &normal;
    definition.specialAttack = &special;
    definition.rank1NormalAttacks = 2;
    definition.rank1SpecialAttacks = 1;
    definition.delayAfterNormalAttack = 1;
    definition.delayBeforeSpecialAttack = 2;
    definition.delayAfterSpecialAttacK = 1;
    const UnitType& type = boss.AddType("w3_mini", &definition);
    boss.Start(kOpenField);

    using State = World3MiniBossBehavior::State;
    auto& ranked = BossBattle::BehaviorOf<World3MiniBossBehavior>(boss.Spawn(type, {1, 2}, Ints({{"rank", 1}})));
    // The cycle is laid out in full at spawn, one entry per turn. Two normal attacks with one turn
    // of delay after each give 4 entries, the delay before the special attack gives 2 charge
    // entries, and the special attack with its own delay gives 2 more, 8 in all.
    EXPECT_EQ(ranked.states, (std::vector<State>{State::STATE_NORMAL_ATTACK, State::STATE_NORMAL_ATTACK_POST_DELAY,
                                                 State::STATE_NORMAL_ATTACK, State::STATE_NORMAL_ATTACK_POST_DELAY,
                                                 State::STATE_SPECIAL_ATTACK_CHARGE, State::STATE_SPECIAL_ATTACK_CHARGE,
                                                 State::STATE_SPECIAL_ATTACK, State::STATE_SPECIAL_ATTACK_POST_DELAY}));

    // The boss starts on entry 0, so four ends of turn bring it to entry 4, the first of the two
    // charge entries.
    for (int turn = 0; turn < 4; ++turn) {
        ranked.StepEndTurn();
    }
    EXPECT_EQ(ranked.CurrentState(), State::STATE_SPECIAL_ATTACK_CHARGE);
    EXPECT_EQ(ranked.parentUnit.GetAttackDelay(), 2) << "charging sets the special attack's delay";
    // The enemy's turn counts the charge down, and its second turn goes on from there: set again on every turn of
    // the charge, the delay would never run out and the special attack never land.
    ranked.parentUnit.SetAttackDelay(1);
    ranked.StepEndTurn();
    EXPECT_EQ(ranked.CurrentState(), State::STATE_SPECIAL_ATTACK_CHARGE);
    EXPECT_EQ(ranked.parentUnit.GetAttackDelay(), 1) << "the charge goes on counting down";
    // Entry 5 is the current one. Three more steps pass entries 6 and 7 and return to 0, which
    // makes eight steps for a list of eight.
    for (int turn = 0; turn < 3; ++turn) {
        ranked.StepEndTurn();
    }
    EXPECT_EQ(ranked.CurrentState(), State::STATE_NORMAL_ATTACK) << "the cycle wraps";

    // The definition fills in attack counts for rank 1 only. At rank 3 the list still gets one
    // normal attack, so it is never empty and there is a current state to read.
    auto& unranked = BossBattle::BehaviorOf<World3MiniBossBehavior>(boss.Spawn(type, {3, 2}, Ints({{"rank", 3}})));
    EXPECT_EQ(unranked.states, (std::vector<State>{State::STATE_NORMAL_ATTACK}));
}

// Follows the hit points all the way: taken from the player's board one by one, then handed out as
// strength among the hearts on the boss's side. The total has to be the same at both ends, 20
// points here.
TEST(DrainBoss, DrainsInStepsAndGivesThePointsBackAsHearts) {
    BossBattle boss;
    SkillDefinition normal = MakeSkill(boss, "normal");
    SkillDefinition drain = MakeSkill(boss, "drain");
    const UnitType& heart = boss.AddType("heart", nullptr, 1);
    GGMBoss3BehaviorDefinition definition;
    definition.normalAttack = &normal;
    definition.drainAttack = &drain;
    definition.heart = &heart;
    definition.drainHPFraction = 0.5F;
    definition.normalAttackTurns = 1;
    definition.drainAttackTurns = 2;
    // The upper bound on the number of hearts is exclusive, so 2 and 3 can only give 2, which
    // makes the random draw predictable. The row bounds keep the hearts in rows 3 and 4.
    definition.minNofHearts = 2;
    definition.maxNofHearts = 3;
    definition.minHeartSpawnX = 0;
    definition.maxHeartSpawnX = 3;
    definition.minHeartSpawnY = 3;
    definition.maxHeartSpawnY = 4;
    const UnitType& type = boss.AddType("drain_boss", &definition);
    boss.Start(kOpenField, 40);

    Unit& unit = boss.Spawn(type, {1, 1});
    auto& behavior = BossBattle::BehaviorOf<GGMBoss3Behavior>(unit);
    EXPECT_EQ(behavior.attackState, GGMBoss3Behavior::AttackState::STATE_NORMAL_ATTACK);
    // One normal turn is designed, so a single call is enough to move on to the drain.
    behavior.PreStepEndTurn();
    EXPECT_EQ(behavior.attackState, GGMBoss3Behavior::AttackState::STATE_DRAIN_ATTACK);

    Skill& skill = boss.Enemy().skillHelper.CreateSkill(drain, unit, 0, nullptr, std::nullopt, 0, -1);
    // The finished drain attack only fixes the amount, 0.5 of 40 hit points = 20. The points
    // themselves go during FixedUpdate, and the boss reports itself unstable until then.
    behavior.OnAttackDone(skill);
    EXPECT_EQ(behavior.drainedHp, 20);
    EXPECT_FALSE(behavior.IsStable());

    // 20 points go one at a time, three ticks apart.
    int ticks = 0;
    // The limit of 200 ticks stops the loop if the drain never ends. A working drain needs 60.
    while (behavior.drainingAttackActive && ticks < 200) {
        behavior.FixedUpdate();
        ++ticks;
    }
    EXPECT_EQ(ticks, 20 * 3);
    EXPECT_EQ(boss.Player().GetHp(), 20);

    int hearts = 0;
    int heartPoints = 0;
    for (const Unit* spawned : boss.Enemy().unitGrid.GetAllUnits()) {
        // The board also holds the boss and the drawn enemy, so hearts are told apart by the
        // address of their type.
        if (spawned->type == &heart) {
            ++hearts;
            heartPoints += spawned->GetStrength();
            EXPECT_GE(spawned->GetPosition().y, 3);
        }
    }
    EXPECT_EQ(hearts, 2) << "drawn in [2, 3)";
    EXPECT_EQ(heartPoints, 20);
    EXPECT_FALSE(behavior.IsStable()) << "the hearts still hold the battle";
    // The drain is over by now, but the boss stays unstable for this many further ticks after the
    // hearts appear.
    for (int tick = 0; tick < GGMBoss3Behavior::kSpawningHeartsFrameDelay; ++tick) {
        behavior.FixedUpdate();
    }
    EXPECT_TRUE(behavior.IsStable());
}

// Half of a single hit point comes to 0 whole points, so the drain must not kill the board. It
// must also end by itself: with nothing to take, one FixedUpdate is enough to switch it off.
TEST(DrainBoss, DrainsNothingFromABoardAtOneHitPoint) {
    BossBattle boss;
    SkillDefinition drain = MakeSkill(boss, "drain");
    const UnitType& heart = boss.AddType("heart", nullptr, 1);
    GGMBoss3BehaviorDefinition definition;
    definition.drainAttack = &drain;
    definition.heart = &heart;
    definition.drainHPFraction = 0.5F;
    definition.maxHeartSpawnX = 3;
    definition.minHeartSpawnY = 3;
    definition.maxHeartSpawnY = 4;
    const UnitType& type = boss.AddType("drain_boss", &definition);
    boss.Start(kOpenField, 1);

    Unit& unit = boss.Spawn(type, {1, 1});
    auto& behavior = BossBattle::BehaviorOf<GGMBoss3Behavior>(unit);
    behavior.OnAttackDone(boss.Enemy().skillHelper.CreateSkill(drain, unit, 0, nullptr, std::nullopt, 0, -1));
    EXPECT_EQ(behavior.drainedHp, 0);
    behavior.FixedUpdate();
    EXPECT_FALSE(behavior.drainingAttackActive);
    EXPECT_EQ(boss.Player().GetHp(), 1);
}

TEST(PylonBoss, RaisesPylonsWhoseDamageComesOffItsAttack) {
    BossBattle boss;
    SkillDefinition normal = MakeSkill(boss, "normal");
    SkillDefinition pylonAttack = MakeSkill(boss, "pylon_attack");
    const UnitType& pylon = boss.AddType("pylon", nullptr, 4);
    GGMBoss4BehaviorDefinition definition;
    definition.normalAttack = &normal;
    definition.pylonAttack = &pylonAttack;
    definition.pylonUnit = &pylon;
    definition.normalAttackTurns = 1;
    definition.pylonAttackTurns = 2;
    definition.pylonAttackDelay = 2;
    definition.nofPylons = 3;
    // Column 0 with rows 3 and 4, both bounds included, leaves two cells for the three pylons
    // asked for. The boss places as many as fit.
    definition.maxPylonSpawnX = 0;
    definition.minPylonSpawnY = 3;
    definition.maxPylonSpawnY = 4;
    const UnitType& type = boss.AddType("pylon_boss", &definition);
    boss.Start(kOpenField);

    Unit& unit = boss.Spawn(type, {2, 1});
    auto& behavior = BossBattle::BehaviorOf<GGMBoss4Behavior>(unit);
    behavior.StepEndTurn();
    EXPECT_EQ(behavior.attackState, GGMBoss4Behavior::AttackState::STATE_PYLON_ATTACK);
    // Each standing pylon adds its strength to the attack bonus, so two pylons of strength 4 give
    // 8.
    EXPECT_EQ(behavior.pylonAttackBonus, 2 * 4) << "only two free cells for three pylons";
    EXPECT_EQ(unit.GetAttackDelay(), 2);

    // With both cells of the box taken, (0, 3) is sure to hold a pylon, wherever the random draw
    // began.
    Unit& first = Required(boss.Enemy().GetUnit(0, 3));
    AttackResult hit;
    hit.damage = 3;
    // The event is raised directly and the pylon itself is not hurt. The boss lowers its bonus by
    // the reported damage: 8 - 3 = 5, and the 30 that follows would give -25 without the lower
    // limit.
    boss.logic->gameEvents.onUnitDamaged(first, hit, DamageProperties());
    EXPECT_EQ(behavior.pylonAttackBonus, 5);
    hit.damage = 30;
    boss.logic->gameEvents.onUnitDamaged(first, hit, DamageProperties());
    EXPECT_EQ(behavior.pylonAttackBonus, 0) << "never below 0";

    // The pylon attack lasts two turns, so the second of these calls brings the normal attack
    // back, even though the bonus is already used up.
    behavior.StepEndTurn();
    behavior.StepEndTurn();
    EXPECT_EQ(behavior.attackState, GGMBoss4Behavior::AttackState::STATE_NORMAL_ATTACK);
}

}  // namespace
}  // namespace grix
