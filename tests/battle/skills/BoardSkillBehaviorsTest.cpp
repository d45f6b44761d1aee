/*
 * Casts skills in a small battle and checks how they change its boards: walls, spawned or replaced
 * units, voided cells, and further skills set off by hits. CastAt wraps one behaviour definition
 * in a new skill and casts it from the fixture's caster with a power of 3. The tests then read the
 * board that was hit.
 */
#include <gtest/gtest.h>

#include "battle/board/UnitGridSlot.h"
#include "battle/skills/Skill.h"
#include "battle/skills/behaviors/BoardSkillBehaviors.h"
#include "battle/skills/behaviors/CreateSkillBehavior.h"
#include "battle/skills/behaviors/CreateWallSkillBehavior.h"
#include "battle/skills/behaviors/SpawnUnitSkillBehavior.h"
#include "support/logic/SmallBattle.h"

namespace grix {
namespace {

/// A caster of strength 6 at the front of the player's board of 4 x 4.
struct BoardBehaviors : testing::Test {
    void CastAt(const SkillBehaviorDefinition& behavior, const CellList& cells, bool hitsFriends = false) {
        // The counter gives each skill its own id, from "skill1" on, which the test of chained
        // skills expects by name.
        const SkillDefinition& skill = battle.AddSkill("skill" + std::to_string(++skills), {&behavior}, hitsFriends);
        battle.Cast(skill, caster, ShareCells(cells), UnitAbilityStats{.power = 3});
    }

    SmallBattle battle;
    // The boards and the caster come out of battle, so they must be declared after it.
    Board& playerBoard = battle.GetBoard(Side::Player);
    Board& enemyBoard = battle.GetBoard(Side::Enemy);
    Unit& caster = battle.Spawn(Side::Player, {0, 0}, 6);
    int skills = 0;
};

TEST_F(BoardBehaviors, WallsRiseBehindTheGridOnceForEachColumn) {
    battle.Spawn(Side::Player, {2, 4}, 3);
    battle.Spawn(Side::Player, {3, 4}, 3);
    battle.Spawn(Side::Player, {3, 3}, 3);
    CreateWallSkillBehaviorDefinition wall;
    wall.useSkillPower = true;

    // Column 1 is hit twice but gets one wall, at y = 4, the row just behind the grid. In column 2
    // that cell is taken, so the wall stands at {2, 3}. In column 3 both cells are taken and the
    // unit at {3, 3} stays.
    CastAt(wall, {{1, 0}, {1, 2}, {2, 1}, {3, 1}}, true);

    const Unit* first = playerBoard.GetUnit({1, 4});
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsWall());
    EXPECT_EQ(first->GetStrength(), 3);
    ASSERT_NE(playerBoard.GetUnit({2, 3}), nullptr);
    EXPECT_TRUE(playerBoard.GetUnit({2, 3})->IsWall());
    EXPECT_FALSE(playerBoard.GetUnit({3, 3})->IsWall());
}

TEST_F(BoardBehaviors, SpawningReplacesWhatStoodOnTheCellAndTakesTheCastsValues) {
    const UnitType& imp = battle.AddUnitType("imp", UnitElement::GREEN);
    // Only the id is kept, because the cast replaces this unit.
    const int victimId = battle.Spawn(Side::Enemy, {1, 1}, 9).id;
    SpawnUnitSkillBehaviorDefinition summon;
    summon.unit = &imp;
    summon.strengthToStrength = true;
    summon.abilityPowerToSpellPower = true;
    summon.overrideAttackDelay = 2;

    CastAt(summon, {{1, 1}});

    const Unit* spawned = enemyBoard.GetUnit({1, 1});
    ASSERT_NE(spawned, nullptr);
    EXPECT_NE(spawned->id, victimId);
    EXPECT_EQ(spawned->type, &imp);
    // Strength comes from the caster's 6 and spell power from the cast's 3.
    EXPECT_EQ(spawned->GetStrength(), 6);
    EXPECT_EQ(spawned->GetSpellPower(), 3);
    EXPECT_EQ(spawned->GetAttackDelay(), 2);
}

TEST_F(BoardBehaviors, ReplaceVoidAndVanishChangeTheHitCells) {
    const UnitType& rock = battle.AddUnitType("rock", UnitElement::NONE);
    const int replacedId = battle.Spawn(Side::Enemy, {0, 0}, 4).id;
    battle.Spawn(Side::Enemy, {1, 0}, 4);
    Unit& vanished = battle.Spawn(Side::Enemy, {2, 0}, 4);
    ReplaceUnitSkillBehaviorDefinition petrify;
    petrify.replaceUnit = &rock;
    VoidTileSkillBehaviorDefinition hole;
    VanishSkillBehaviorDefinition banish;

    CastAt(petrify, {{0, 0}});
    // The second cell has no unit on it and becomes void all the same.
    CastAt(hole, {{1, 0}, {3, 3}});
    CastAt(banish, {{2, 0}});

    ASSERT_NE(enemyBoard.GetUnit({0, 0}), nullptr);
    EXPECT_EQ(enemyBoard.GetUnit({0, 0})->type, &rock);
    EXPECT_NE(enemyBoard.GetUnit({0, 0})->id, replacedId);
    EXPECT_EQ(enemyBoard.GetUnit({1, 0}), nullptr);
    EXPECT_TRUE(enemyBoard.unitGrid.GetSlot({1, 0})->IsVoid());
    EXPECT_TRUE(enemyBoard.unitGrid.GetSlot({3, 3})->IsVoid());
    EXPECT_TRUE(vanished.IsDying());
}

TEST_F(BoardBehaviors, ChainedSkillsFollowEachHitUpToTheirLimit) {
    std::vector<std::string> started;
    Tracked life;
    battle.skillHelper.onSkillCreated.Subscribe(&life, [&](Skill& skill, Side) { started.push_back(skill.data->id); });
    const SkillDefinition& echo = battle.AddSkill("echo", {});
    CreateSkillBehaviorDefinition chain;
    chain.skill = &echo;
    chain.onHit = true;
    chain.maxTimes = 2;
    for (int x = 0; x < 3; ++x) {
        battle.Spawn(Side::Enemy, {x, 0}, 20);
    }

    CastAt(chain, {{0, 0}, {1, 0}, {2, 0}});
    // Three hits meet a limit of two. The outer skill is announced last, after the echoes that its
    // hits started.
    EXPECT_EQ(started, (std::vector<std::string>{"echo", "echo", "skill1"}));

    chain.maxTimes = 0;
    // The units have 20 strength and survive the cast, so no echo starts even though onHit is
    // still set.
    chain.onKill = true;
    started.clear();
    CastAt(chain, {{0, 0}, {1, 0}, {2, 0}});
    EXPECT_EQ(started, std::vector<std::string>{"skill2"});
}

}  // namespace
}  // namespace grix
