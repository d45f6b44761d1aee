/*
 * Drives an aura buff on one unit of a 5 x 5 board and reads the result from the buff lists of the
 * units around it. The aura does not react to spawns and moves at once: in these tests it hands
 * out and takes back when its unit is notified of the Stable event, so each test arranges the
 * board first and then sends that event. Freezing, unfreezing and destroying the aura act without
 * it. The last test watches the aura's activation signal instead of the buff lists.
 */
#include <gtest/gtest.h>

#include "battle/buffs/AuraBuff.h"
#include "battle/buffs/StatBuff.h"
#include "support/logic/SmallBattle.h"

namespace grix {
namespace {

/// An aura unit in the middle of a 5 x 5 board that hands out spell power.
struct AuraBuffs : testing::Test {
    AuraBuffs() {
        blessing.id = "blessing";
        blessing.fixedSpellPower = 1;
        blessing.dontConsume = true;
        blessing.buffGroup = BuffGroup::StrengthBuff;
        auraDefinition.id = "aura";
        auraDefinition.buff = &blessing;
    }

    // CreateBuff returns the general buff type, so the cast holds only while auraDefinition makes
    // an AuraBuff. A test that changes auraDefinition does so before this call.
    AuraBuff& GiveAura() {
        return static_cast<AuraBuff&>(
            *battle.skillHelper.CreateBuff(auraDefinition, centre, SkillProperties(centre, 4, 6, 0)).buff);
    }

    // Any buff counts, not just the blessing. The centre unit carries the aura itself and would
    // pass as blessed, which is why the loops leave out cell 2, 2.
    bool IsBlessed(Vector2i cell) const {
        const Unit* unit = battle.GetBoard(Side::Player).GetUnit(cell);
        return unit != nullptr && !unit->GetBuffs().empty();
    }

    SmallBattle battle{{5, 5}};
    StatBuffDefinition blessing;
    AuraBuffDefinition auraDefinition;
    // Spawned from battle during member initialisation, so it has to stay declared after battle.
    Unit& centre = battle.Spawn(Side::Player, {2, 2}, 4);
};

TEST_F(AuraBuffs, CoversTheSquareAroundItsUnitWithoutTheUnitItself) {
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 5; ++y) {
            if (x != 2 || y != 2) {
                battle.Spawn(Side::Player, {x, y}, 3);
            }
        }
    }
    AuraBuff& aura = GiveAura();
    centre.NotifyBuffs(BuffEvent::Stable);

    // All 24 other cells are filled, yet only the 3 x 3 square less its middle counts, which gives
    // 8.
    EXPECT_EQ(aura.GetAdjacentUnits().size(), 8u);
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 5; ++y) {
            if (x != 2 || y != 2) {
                EXPECT_EQ(IsBlessed({x, y}), std::abs(x - 2) <= 1 && std::abs(y - 2) <= 1) << x << ", " << y;
            }
        }
    }
    // The one buff is the aura itself; a second would mean that the aura had blessed its own unit.
    EXPECT_EQ(centre.GetBuffs().size(), 1u);
}

TEST_F(AuraBuffs, FollowsUnitsOutOfTheSquareAndIntoIt) {
    Unit& leaving = battle.Spawn(Side::Player, {1, 1}, 3);
    Unit& wall = battle.Spawn(Side::Player, {3, 3}, 3, UnitForm::Wall);
    GiveAura();
    centre.NotifyBuffs(BuffEvent::Stable);
    EXPECT_TRUE(IsBlessed({1, 1}));
    // The wall stands inside the square, one step away on both axes, and still gets nothing.
    EXPECT_FALSE(IsBlessed({3, 3}));

    // Column 0 is two away from the centre's column 2, so the unit is now outside the square.
    battle.GetBoard(Side::Player).MoveUnit({1, 1}, {0, 4}, false);
    Unit& arriving = battle.Spawn(Side::Player, {3, 2}, 3);
    centre.NotifyBuffs(BuffEvent::Stable);

    EXPECT_TRUE(leaving.GetBuffs().empty());
    EXPECT_EQ(arriving.GetBuffs().size(), 1u);
    EXPECT_TRUE(wall.GetBuffs().empty());
}

TEST_F(AuraBuffs, FreezingTakesEverythingBackAndThawingHandsItOutAgain) {
    Unit& neighbour = battle.Spawn(Side::Player, {2, 1}, 3);
    GiveAura();
    centre.NotifyBuffs(BuffEvent::Stable);
    ASSERT_EQ(neighbour.GetBuffs().size(), 1u);

    centre.Freeze(2);
    EXPECT_TRUE(neighbour.GetBuffs().empty());
    // A Stable event must not hand the blessing out again while the centre is frozen.
    centre.NotifyBuffs(BuffEvent::Stable);
    EXPECT_TRUE(neighbour.GetBuffs().empty());

    centre.UnFreeze();
    EXPECT_EQ(neighbour.GetBuffs().size(), 1u);
}

TEST_F(AuraBuffs, RemovingTheAuraLeavesWhatItGave) {
    Unit& neighbour = battle.Spawn(Side::Player, {2, 1}, 3);
    AuraBuff& aura = GiveAura();
    centre.NotifyBuffs(BuffEvent::Stable);

    // Unlike Destroy, RemoveBuff cuts the link: the neighbour keeps its blessing even after it
    // leaves the square and the board becomes stable again.
    centre.RemoveBuff(aura);
    EXPECT_EQ(neighbour.GetBuffs().size(), 1u);
    battle.GetBoard(Side::Player).MoveUnit({2, 1}, {0, 4}, false);
    centre.NotifyBuffs(BuffEvent::Stable);
    EXPECT_EQ(neighbour.GetBuffs().size(), 1u);
}

TEST_F(AuraBuffs, DestroyingTheAuraTakesBackWhatItGave) {
    Unit& neighbour = battle.Spawn(Side::Player, {2, 1}, 3);
    AuraBuff& aura = GiveAura();
    centre.NotifyBuffs(BuffEvent::Stable);

    aura.Destroy();
    EXPECT_TRUE(neighbour.GetBuffs().empty());
}

TEST_F(AuraBuffs, AFormationThatFormsInsideMakesTheAuraUnitAttack) {
    auraDefinition.triggerAttackOnUnitMatchedInAura = true;
    auraDefinition.attackTrigger = AttackTrigger::OnFuse;
    AuraBuff& aura = GiveAura();
    int activations = 0;
    Tracked life;
    aura.onActivate.Subscribe(&life, [&] { ++activations; });

    // Both overlap the aura's columns; from row 1 the formation lies within its rows, from row 3 one row beyond.
    const UnitType& tall = battle.AddUnitType("tall", UnitElement::GREEN, {1, 2});
    Unit& inside = battle.Spawn(Side::Player, {1, 1}, 3, UnitForm::Base, &tall);
    Unit& tooFar = battle.Spawn(Side::Player, {3, 3}, 3, UnitForm::Base, &tall);
    // The unit still has its Base form here, so the fuse event alone must not activate the aura.
    battle.gameEvents.UnitFused(inside);
    EXPECT_EQ(activations, 0);

    const UnitStats stats{.strength = 3};
    inside.SetForm(UnitForm::Column, 0, {.overrideUnitStats = &stats});
    EXPECT_EQ(activations, 1);
    tooFar.SetForm(UnitForm::Column, 0, {.overrideUnitStats = &stats});
    EXPECT_EQ(activations, 1);
    // Same coordinates as the aura unit but on the enemy's board, so the formation does not count.
    battle.Spawn(Side::Enemy, {2, 2}, 3).SetForm(UnitForm::Column, 0, {.overrideUnitStats = &stats});
    EXPECT_EQ(activations, 1);
}

}  // namespace
}  // namespace grix
