/*
 * Checks buffs that change a unit's stats: how they stack, when their values are applied, and
 * whether those values are taken back. The caster gives every buff, and the tests compare the
 * unit's stats before and after. A plain strength boost is used up as soon as it is applied, while
 * one with dontConsume stays and gives its values back at the end. The created counter tells a new
 * buff from one that merged into another.
 */
#include <gtest/gtest.h>

#include "battle/buffs/StatBuff.h"
#include "support/logic/SmallBattle.h"

namespace grix {
namespace {

/// A unit with a caster beside it, and the buffs that the caster has made.
struct StatBuffs : testing::Test {
    StatBuffs() {
        battle.skillHelper.onBuffCreated.Subscribe(&life, [this] { ++created; });
    }

    BuffContribution Give(const StatBuffDefinition& definition, Unit& target) {
        return battle.skillHelper.CreateBuff(definition, target, SkillProperties(caster, 4, 6, 0));
    }

    SmallBattle battle;
    Unit& caster = battle.Spawn(Side::Player, {0, 0}, 4);
    Unit& unit = battle.Spawn(Side::Player, {1, 0}, 5);
    Tracked life;
    int created = 0;
};

TEST_F(StatBuffs, ABuffOfTheSameGroupStacksIntoTheListedOneAndIsDiscarded) {
    StatBuffDefinition spellPower;
    spellPower.id = "spell";
    spellPower.fixedSpellPower = 2;
    spellPower.buffGroup = BuffGroup::StrengthBuff;
    const int before = unit.GetSpellPower();

    const BuffContribution first = Give(spellPower, unit);
    // The result points to the listed buff, whose value grows from 2 to 4, while the contribution
    // names just the 2 that this offer added. The merged buff is not announced, so created stays
    // at 1.
    const BuffContribution second = Give(spellPower, unit);

    ASSERT_EQ(unit.GetBuffs().size(), 1u);
    EXPECT_EQ(first.buff, unit.GetBuffs()[0]);
    EXPECT_EQ(first.contribution, 2);
    EXPECT_EQ(second.buff, first.buff);
    EXPECT_EQ(second.contribution, 2);
    EXPECT_EQ(first.buff->GetValue(), 4);
    EXPECT_EQ(created, 1);
    // The discarded buff takes back what stacking put on the unit; the listed one keeps it in its record.
    EXPECT_EQ(unit.GetSpellPower(), before + 2);

    unit.RemoveBuff(*first.buff);
    EXPECT_EQ(unit.GetSpellPower(), before - 2);
}

TEST_F(StatBuffs, AStrengthBoostIsUsedUpAtOnceAndTheNextBecomesAnEntryOfItsOwn) {
    StatBuffDefinition boost;
    boost.id = "boost";
    boost.fixedStrength = 3;

    const BuffContribution first = Give(boost, unit);
    EXPECT_EQ(unit.GetStrength(), 8);
    EXPECT_TRUE(first.buff->IsDone());
    // A boost that was used up is still listed until removed, and removing it does not take the 3
    // strength back.
    unit.RemoveBuff(*first.buff);
    EXPECT_EQ(unit.GetStrength(), 8);

    // The first of these is done as soon as it is given and can take no more, so the second cannot
    // stack into it. Strength goes 8, 11, 14 and both stay listed.
    Give(boost, unit);
    Give(boost, unit);
    EXPECT_EQ(unit.GetStrength(), 14);
    EXPECT_EQ(unit.GetBuffs().size(), 2u);
    EXPECT_EQ(created, 3);
}

TEST_F(StatBuffs, WaitsForAnAttackingFormAndIsDroppedWhenTheUnitBecomesAWall) {
    StatBuffDefinition boost;
    boost.id = "boost";
    boost.fixedStrength = 3;
    const UnitStats columnStats{.strength = 6};

    for (const UnitForm newForm : {UnitForm::Column, UnitForm::Wall}) {
        SCOPED_TRACE(static_cast<int>(newForm));
        // The form's number serves as the column, which gives each round a cell of its own.
        Unit& waiting = battle.Spawn(Side::Enemy, {static_cast<int>(newForm), 0}, 5, UnitForm::Base);
        auto& buff = static_cast<StatBuff&>(*Give(boost, waiting).buff);
        // A unit in Base form has no attack to strengthen yet, so the buff is listed but changes
        // nothing.
        EXPECT_TRUE(buff.dormant);
        EXPECT_EQ(waiting.GetStrength(), 5);

        waiting.SetForm(newForm, 0, {.overrideUnitStats = &columnStats, .useUnitWallStats = true});
        EXPECT_FALSE(buff.dormant);
        EXPECT_TRUE(buff.IsDone());
        // The form brings strength 6. The column adds the waiting 3 for 9, while the wall stays at
        // 6 because the boost is dropped.
        EXPECT_EQ(waiting.GetStrength(), newForm == UnitForm::Column ? 9 : 6);
    }
}

TEST_F(StatBuffs, ALastingBoostCountsDownAtTurnStartsAndTakesItsValuesBack) {
    StatBuffDefinition boost;
    boost.id = "boost";
    boost.fixedStrength = 1;
    boost.strengthToStrength = true;
    boost.multiplier = 2;
    boost.duration = 2;
    boost.dontConsume = true;

    Give(boost, unit);
    // The fixed 1 and the caster's strength of 4 are added before the multiplier applies, so the
    // boost is 10 and the unit stands at 15.
    EXPECT_EQ(unit.GetStrength(), 5 + 2 * (1 + 4));

    unit.StepStartTurn();
    EXPECT_EQ(unit.GetBuffs().size(), 1u);
    // The second of two turns ends the boost and takes back the whole 10.
    unit.StepStartTurn();
    EXPECT_TRUE(unit.GetBuffs().empty());
    EXPECT_EQ(unit.GetStrength(), 5);
}

TEST_F(StatBuffs, HandsTheReturnBuffToAnActiveCasterOnlyWhenItsValuesWereApplied) {
    StatBuffDefinition thanks;
    thanks.id = "thanks";
    thanks.fixedSpellPower = 5;
    StatBuffDefinition boost;
    boost.id = "boost";
    boost.fixedBlockChance = 10;
    boost.dontConsume = true;
    boost.returnBuffOnSuccessfulApply = &thanks;

    const int spellPower = caster.GetSpellPower();
    Unit& waiting = battle.Spawn(Side::Player, {2, 0}, 5, UnitForm::Base);
    // The boost stays dormant on a unit in Base form, so nothing was applied and the caster gets
    // no thanks.
    Give(boost, waiting);
    EXPECT_TRUE(caster.GetBuffs().empty());

    Give(boost, unit);
    ASSERT_EQ(caster.GetBuffs().size(), 1u);
    EXPECT_EQ(caster.GetBuffs()[0]->id, "thanks");
    // The roles are swapped for the return buff: its source is the unit that received the boost.
    EXPECT_EQ(caster.GetBuffs()[0]->skillProperties.source, &unit);
    EXPECT_EQ(caster.GetSpellPower(), spellPower + 5);
}

TEST_F(StatBuffs, AValueThatIsNotPositiveIsNeverAdded) {
    StatBuffDefinition weaken;
    weaken.id = "weaken";
    weaken.fixedStrength = -2;

    // The buff is refused outright, so the caller gets null and the unit's strength is not
    // lowered.
    const BuffContribution given = Give(weaken, unit);
    EXPECT_EQ(given.buff, nullptr);
    EXPECT_TRUE(unit.GetBuffs().empty());
    EXPECT_EQ(unit.GetStrength(), 5);
}

}  // namespace
}  // namespace grix
