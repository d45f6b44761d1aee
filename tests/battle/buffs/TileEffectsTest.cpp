/*
 * Checks effects that lie on cells of the enemy's board and act on whatever unit stands there. Lay
 * creates an effect through the skill helper, and StepTurnStart moves every cell on by one turn
 * without running a battle. Laying a fire or a stun on a cell that already has one feeds the old
 * effect, so the tests keep a pointer to the first and read the changes from it.
 */
#include <gtest/gtest.h>

#include "battle/board/UnitGridSlot.h"
#include "battle/buffs/GroundDamageTileEffect.h"
#include "battle/buffs/StunTileEffect.h"
#include "support/logic/SmallBattle.h"

namespace grix {
namespace {

/// Effects on the enemy's board, laid by a caster of the player's.
struct TileEffects : testing::Test {
    TileEffects() {
        fire.type = TileEffectType::Damage;
        fire.duration = 2;
        fire.baseDamage = 3;
        stun.type = TileEffectType::Stun;
        stun.duration = 2;
    }

    // The cell has to lie on the board, since the slot is used without a check.
    UnitGridSlot& Cell(Vector2i cell) { return *board.unitGrid.GetSlot(cell); }

    // Returns null both when the effect is refused and when an effect already on the cell absorbs
    // it.
    ITileEffect* Lay(const TileEffectDefinition& definition, Vector2i cell, int spellPower = 0) {
        return battle.skillHelper.CreateTileEffect(definition, Cell(cell), Side::Enemy,
                                                   SkillProperties(caster, 4, spellPower, 0));
    }

    // Visits cells, not units, so a unit that covers four cells is reached four times in one turn
    // start.
    void StepTurnStart() {
        for (int x = 0; x < board.size().x; ++x) {
            for (int y = 0; y < board.size().y; ++y) {
                Cell({x, y}).StepStartTurn();
            }
        }
    }

    SmallBattle battle;
    Board& board = battle.GetBoard(Side::Enemy);
    Unit& caster = battle.Spawn(Side::Player, {0, 0}, 4);
    GroundDamageTileEffectDefinition fire;
    StunTileEffectDefinition stun;
};

TEST_F(TileEffects, BurningGroundHurtsTheUnitOnItAtTheNextTurnStartsOnly) {
    ASSERT_NE(Lay(fire, {1, 1}), nullptr);
    // Spawned after the fire was laid: arriving on burning ground costs nothing until the next
    // turn start.
    Unit& unit = battle.Spawn(Side::Enemy, {1, 1}, 10);
    EXPECT_EQ(unit.GetStrength(), 10);

    StepTurnStart();
    EXPECT_EQ(unit.GetStrength(), 7);
    StepTurnStart();
    EXPECT_EQ(unit.GetStrength(), 4);
    EXPECT_FALSE(Cell({1, 1}).HasTileEffects());
    // The two turns are used up, so a third step leaves the unit at 4.
    StepTurnStart();
    EXPECT_EQ(unit.GetStrength(), 4);
}

TEST_F(TileEffects, ASecondFireOnABurningCellIsAbsorbedUpToThePotencyAndTheLongerDuration) {
    battle.GetBoard(Side::Player).heroStats.stats.potency = 7;
    GroundDamageTileEffectDefinition longFire = fire;
    longFire.duration = 3;
    longFire.spellPower = true;
    int created = 0;
    Tracked life;
    battle.skillHelper.onTileEffectCreated.Subscribe(&life, [&] { ++created; });

    auto* burning = static_cast<GroundDamageTileEffect*>(Lay(fire, {1, 1}));
    // The new fire is worth 3 + 2 = 5. With the 3 already burning that would be 8, which the
    // caster's potency caps at 7, and the longer of the durations 2 and 3 is kept.
    EXPECT_EQ(Lay(longFire, {1, 1}, 2), nullptr);

    EXPECT_EQ(created, 1);
    EXPECT_EQ(Cell({1, 1}).tileEffects.size(), 1u);
    EXPECT_EQ(burning->GetValue(), 7);
    EXPECT_EQ(burning->duration, 3);
}

TEST_F(TileEffects, ALargeUnitBurnsOnceAndFromTheStrongestCellFurthestRight) {
    // Indexed by row and then column, so the two fives lie at 1, 0 and 0, 1.
    const int damages[2][2] = {{3, 5}, {5, 2}};
    // Sized in full before any fire is laid, so the definitions handed to Lay stay at the same
    // address.
    std::vector<GroundDamageTileEffectDefinition> fires(4, fire);
    for (int x = 0; x < 2; ++x) {
        for (int y = 0; y < 2; ++y) {
            fires[x * 2 + y].baseDamage = damages[y][x];
            Lay(fires[x * 2 + y], {x, y});
        }
    }
    Unit& large = battle.Spawn(Side::Enemy, {0, 0}, 20, UnitForm::Large2x2);
    ASSERT_EQ(large.size(), Vector2i(2, 2));

    // The fives tie, and the cell with the larger x wins.
    EXPECT_FALSE(static_cast<GroundDamageTileEffect*>(Cell({0, 1}).tileEffects[0])->ShouldDoDamage());
    EXPECT_TRUE(static_cast<GroundDamageTileEffect*>(Cell({1, 0}).tileEffects[0])->ShouldDoDamage());
    StepTurnStart();
    // Only one five is taken from 20. All four fires together would have left 5.
    EXPECT_EQ(large.GetStrength(), 15);
}

TEST_F(TileEffects, AnEtherealUnitIsNotBurnt) {
    Unit& ghost = battle.Spawn(Side::Enemy, {1, 1}, 10);
    ghost.SetEthereal(true);
    // The fire is laid all the same; being ethereal only spares the unit the damage.
    Lay(fire, {1, 1});

    StepTurnStart();
    EXPECT_EQ(ghost.GetStrength(), 10);
}

TEST_F(TileEffects, AFireWithoutDamageIsNotLaid) {
    fire.baseDamage = 0;
    EXPECT_EQ(Lay(fire, {1, 1}), nullptr);
    EXPECT_FALSE(Cell({1, 1}).HasTileEffects());
}

TEST_F(TileEffects, AStunFieldStunsAtOnceAndRestartsWhenLaidAgain) {
    Unit& unit = battle.Spawn(Side::Enemy, {2, 2}, 10);
    auto* field = static_cast<StunTileEffect*>(Lay(stun, {2, 2}));
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(unit.IsStunned());
    // The expected number is read from the unit, so the check below is only that the field's turn
    // does not change it.
    const int stunnedTurns = unit.stunnedTurns;

    StepTurnStart();
    EXPECT_EQ(unit.stunnedTurns, stunnedTurns);
    EXPECT_EQ(field->duration, 1);

    // Null because the first field takes the new one in, going from 1 turn back to its full 2.
    EXPECT_EQ(Lay(stun, {2, 2}), nullptr);
    EXPECT_EQ(field->duration, 2);
    EXPECT_TRUE(unit.IsStandingOnStunTile());
}

}  // namespace
}  // namespace grix
