/*
 * Checks how the World 4 mini boss picks minions, holds the battle while its pick skills run, and
 * moves through its resurrect, buff and normal attack states. A shared fixture registers the
 * minion types, the skill and the boss type, then starts the battle; each test spawns minions
 * first and the boss after them, because the boss picks from what already stands on the board.
 * OnSpawnedAndStill makes the picks, and the turn hooks or a minion's death then move the state
 * on.
 */
#include <gtest/gtest.h>

#include "battle/behaviors/bosses/World4MiniBossBehavior.h"
#include "support/logic/BossBattle.h"

namespace grix {
namespace {

const TinyLevelDrawing kOpenField = {.sizeX = 4, .sizeY = 5, .playerWaves = {{"rgr", "rg"}}, .enemyWaves = {{"g"}}};

using State = World4MiniBossBehavior::NewState;

// Its definition points at the fixture's own skill, and the boss type is registered with the
// address of that definition, so the fixture has to stay where it was built.
struct MiniBossFixture {
    // The skill is copied from the battle's strike, which works because boss is declared before
    // resurrectSkill and members are initialised in the order of their declaration. Keep that
    // order when adding members.
    MiniBossFixture() : resurrectSkill(boss.battle.strike) {
        resurrectSkill.id = "resurrect";
        resurrectSkill.skillRanks.front().behaviors.clear();
        definition.resurrectUnit = &boss.AddType("bones", nullptr, 1);
        definition.resurrectUnitStage2 = &boss.AddType("skeleton", nullptr, 2);
        definition.resurrectSkill = &resurrectSkill;
        definition.resurrectEvent = "rise";
        definition.rank1UnitsToResurrect = 2;
        definition.rank1UnitsToSpawn = 2;
        definition.rank1MaxUnits = 3;
        definition.resurrectAttackTurns = 2;
        definition.buffAttackTurns = 1;
        type = &boss.AddType("w4_mini", &definition, 8);
        boss.Start(kOpenField);
    }

    BossBattle boss;
    SkillDefinition resurrectSkill;
    World4MiniBossBehaviorDefinition definition;
    const UnitType* type = nullptr;
};

TEST(World4MiniBoss, PicksMinionsAndHoldsTheBattleUntilThePicksLand) {
    MiniBossFixture fixture;
    BossBattle& boss = fixture.boss;
    // Three minions match the rank 1 maximum of 3. The boss may wake two of them but has no room
    // to spawn any more.
    Unit& first = boss.Spawn(*fixture.definition.resurrectUnitStage2, {0, 4});
    boss.Spawn(*fixture.definition.resurrectUnitStage2, {3, 4});
    boss.Spawn(*fixture.definition.resurrectUnitStage2, {2, 4});

    // The placement gives a box of columns 0 to 3 in row 3. The minions stand in row 4, so they
    // begin outside the box they will later be held to.
    Unit& unit = boss.Spawn(*fixture.type, {1, 1},
                            Ints({{"rank", 1},
                                  {"Resurrect Unit Random Minx", 0},
                                  {"Resurrect Unit Random Maxx", 3},
                                  {"Resurrect Unit Random Miny", 3},
                                  {"Resurrect Unit Random Maxy", 3}}));
    auto& behavior = BossBattle::BehaviorOf<World4MiniBossBehavior>(unit);
    EXPECT_TRUE(behavior.constraintsOnResurrectedUnits);
    behavior.OnSpawnedAndStill();
    EXPECT_EQ(behavior.currentState, State::STATE_RESURRECT_ATTACK) << "no start delay";
    ASSERT_TRUE(behavior.unitsToResurrect.has_value());
    EXPECT_EQ(behavior.unitsToResurrect->size(), 2U);
    EXPECT_FALSE(behavior.IsStable()) << "the pick skills hold the battle";
    EXPECT_EQ(unit.GetAttackDelay(), 1);

    // The attack delay runs out: the boss spawns in its box, then wakes what it picked and keeps it in the box.
    unit.SetAttackDelay(0);
    // With the attack delay at 0, this is where the boss would spawn. The design asks for 2 new
    // units, but 3 of at most 3 are standing, so none is added.
    behavior.PreStepStartTurn();
    int spawned = 0;
    for (const Unit* minion : boss.Enemy().unitGrid.GetAllUnits()) {
        if (minion->type == fixture.definition.resurrectUnit) {
            ++spawned;
            EXPECT_EQ(minion->GetPosition().y, 3);
            EXPECT_TRUE(minion->instanceData.GetBools().GetOr("Use Random Constraints", false));
        }
    }
    EXPECT_EQ(spawned, 0) << "three minions stand already, the most the boss keeps";

    // Taken as a copy, so that the cells checked below are the ones picked before the end of turn,
    // whatever that step does to the boss's own list.
    const std::vector<Vector2i> picked = *behavior.unitsToResurrect;
    behavior.StepEndTurn();
    EXPECT_EQ(behavior.resurrectTurnCounter, 1);
    for (const Vector2i cell : picked) {
        const Unit& minion = Required(boss.Enemy().GetUnit(cell));
        // The fallback of -1 cannot be mistaken for the box's limit of 3, so a minion that was
        // never given the limit fails the check.
        EXPECT_EQ(minion.instanceData.GetInts().GetOr("Random Maxx", -1), 3);
        EXPECT_TRUE(minion.instanceData.GetBools().GetOr("Use Random Constraints", false));
    }

    // This is the second end of turn of a resurrect attack designed for two turns, so the state
    // moves on. The buff attack and the normal attack then last one turn each.
    behavior.StepEndTurn();
    behavior.PostStepEndTurn();
    EXPECT_EQ(behavior.currentState, State::STATE_BUFF_ATTACK) << "rank 1 goes on to its buff attack";
    behavior.StepEndTurn();
    behavior.PostStepEndTurn();
    EXPECT_EQ(behavior.currentState, State::STATE_NORMAL_ATTACK);
    behavior.StepEndTurn();
    behavior.PostStepEndTurn();
    EXPECT_EQ(behavior.currentState, State::STATE_RESURRECT_ATTACK) << "a one-turn normal attack at rank 1";

    // The calls so far stepped only the behaviour. The pick skills need the battle logic itself to
    // tick, and 600 ticks limits the wait.
    EXPECT_TRUE(TickUntil(*boss.logic, [&] { return behavior.IsStable(); }, 600)) << "once the pick skills are done";
    static_cast<void>(first);
}

// Two picks are allowed but only one minion stands, so the list holds one. Its death empties the
// list, and the boss goes on to the buff attack at once, without waiting for an end of turn.
TEST(World4MiniBoss, LeavesTheResurrectStateWhenItsLastPickDies) {
    MiniBossFixture fixture;
    BossBattle& boss = fixture.boss;
    Unit& only = boss.Spawn(*fixture.definition.resurrectUnitStage2, {3, 4});
    // No box is given here, so all four limits fall to 0. The boss takes that as no constraint
    // instead of forcing its minions onto one cell.
    Unit& unit = boss.Spawn(*fixture.type, {1, 1}, Ints({{"rank", 1}}));
    auto& behavior = BossBattle::BehaviorOf<World4MiniBossBehavior>(unit);
    EXPECT_FALSE(behavior.constraintsOnResurrectedUnits) << "the box is the single cell (0, 0)";
    behavior.OnSpawnedAndStill();
    ASSERT_EQ(behavior.unitsToResurrect->size(), 1U);

    boss.logic->gameEvents.onUnitDied(only, false);
    EXPECT_TRUE(behavior.unitsToResurrect->empty());
    EXPECT_EQ(behavior.currentState, State::STATE_BUFF_ATTACK);
}

}  // namespace
}  // namespace grix
