/*
 * Checks buffs that deal, block, pass on or store damage, by hitting a unit of strength 20
 * directly and reading its strength afterwards. Give creates a buff through the skill helper and
 * Hit sends one damage packet from the player's caster. No game loop runs, so turn starts and the
 * start of an attack are triggered by hand. Strengths carry over from one hit to the next within a
 * test, which makes the order of the hits part of the expected numbers.
 */
#include <gtest/gtest.h>

#include "battle/buffs/AbsorbBuff.h"
#include "battle/buffs/AttackStrengthBuff.h"
#include "battle/buffs/CritDebuff.h"
#include "battle/buffs/DotBuff.h"
#include "battle/buffs/ResistBuff.h"
#include "battle/buffs/StatBuff.h"
#include "battle/buffs/TransferDamageBuff.h"
#include "support/logic/SmallBattle.h"

namespace grix {
namespace {

/// A caster on the player's side, and the enemy it buffs and hits.
struct DamageBuffs : testing::Test {
    // The source defaults to the caster. The guardian tests pass another unit, since the source is
    // the one that takes over the damage. The 6 is the spell power that the crit test counts on.
    BuffContribution Give(const BuffDefinition& definition, Unit& target, Unit* source = nullptr) {
        return battle.skillHelper.CreateBuff(definition, target,
                                             SkillProperties(source != nullptr ? *source : caster, 4, 6, 0));
    }

    // The damage always comes from the player's caster, so to the enemy unit it is never friendly
    // damage.
    void Hit(Unit& unit, int damage, DamageType type = DamageType::None) {
        DamageProperties hit(damage, 0, DamageSource(&caster), unit.GetPosition(), 0);
        hit.damageType = type;
        unit.Damage(hit);
    }

    SmallBattle battle;
    Unit& caster = battle.Spawn(Side::Player, {0, 0}, 4);
    Unit& enemy = battle.Spawn(Side::Enemy, {0, 0}, 20);
};

TEST_F(DamageBuffs, DamageOverTimeHurtsAtEachTurnStartUntilItsTurnsRunOut) {
    DotBuffDefinition burn;
    burn.id = "burn";
    burn.duration = 3;
    burn.baseDamage = 1;
    burn.skillPower = true;

    const UnitAbilityStats stats{.power = 4};
    // Built without Give because the extra stats carry the power of 4 that skillPower adds to the
    // base damage. Each tick is therefore 1 + 4 = 5, and the spell power of 6 plays no part.
    IBuff* dot = battle.skillHelper.CreateBuff(burn, enemy, SkillProperties(caster, 4, 6, 0, 0, stats)).buff;
    for (int turn = 1; turn <= 3; ++turn) {
        EXPECT_FALSE(dot->IsDone());
        enemy.StepStartTurn();
        // Strength goes 15, 10, 5, and the buff is done only after the third tick.
        EXPECT_EQ(enemy.GetStrength(), 20 - turn * (1 + 4));
    }
    EXPECT_TRUE(dot->IsDone());
}

TEST_F(DamageBuffs, DamageOverTimeSkipsWallsAndEtherealUnits) {
    DotBuffDefinition burn;
    burn.id = "burn";
    burn.duration = 3;
    burn.baseDamage = 2;
    Unit& wall = battle.Spawn(Side::Enemy, {1, 0}, 5, UnitForm::Wall);
    Unit& ghost = battle.Spawn(Side::Enemy, {2, 0}, 5);
    ghost.SetEthereal(true);

    // A refused buff comes back as null, and nothing is left on the unit's list.
    EXPECT_EQ(Give(burn, wall).buff, nullptr);
    EXPECT_EQ(Give(burn, ghost).buff, nullptr);
    EXPECT_TRUE(wall.GetBuffs().empty());
    EXPECT_TRUE(ghost.GetBuffs().empty());
}

TEST_F(DamageBuffs, DamageOverTimeStacksUpToThePotencyWithTheLongerCount) {
    // Potency is read from the caster's side, not from the side of the unit that burns.
    battle.GetBoard(Side::Player).heroStats.stats.potency = 4;
    DotBuffDefinition shortBurn;
    shortBurn.id = "short";
    shortBurn.duration = 1;
    shortBurn.baseDamage = 3;
    DotBuffDefinition longBurn;
    longBurn.id = "long";
    longBurn.duration = 4;
    longBurn.baseDamage = 2;

    auto& dot = static_cast<DotBuff&>(*Give(shortBurn, enemy).buff);
    // The two definitions have different ids and still merge. 3 + 2 would be 5, but the potency
    // caps the damage at 4, so the second buff contributes only 1. The turn count becomes the
    // longer of 1 and 4.
    const BuffContribution stacked = Give(longBurn, enemy);

    EXPECT_EQ(stacked.buff, &dot);
    EXPECT_EQ(stacked.contribution, 1);
    EXPECT_EQ(enemy.GetBuffs().size(), 1u);
    EXPECT_EQ(dot.damage, 4);
    EXPECT_EQ(dot.turnsLeft, 4);
}

TEST_F(DamageBuffs, DamageOverTimeLeavesAnotherKindOfBuffOfTheDefaultGroupAlone) {
    DotBuffDefinition burn;
    burn.id = "burn";
    burn.duration = 2;
    burn.baseDamage = 3;
    StatBuffDefinition boost;
    boost.id = "boost";
    boost.fixedSpellPower = 2;
    const int spellPower = enemy.GetSpellPower();

    auto& dot = static_cast<DotBuff&>(*Give(burn, enemy).buff);
    // Neither definition sets a group, so both share the default one. Sharing it is not enough to
    // stack: the boost must become an entry of its own and leave the damage and turns of the burn
    // as they were.
    const BuffContribution offered = Give(boost, enemy);

    EXPECT_NE(offered.buff, &dot);
    EXPECT_EQ(offered.contribution, 2);
    EXPECT_EQ(enemy.GetSpellPower(), spellPower + 2);
    EXPECT_EQ(enemy.GetStrength(), 20);
    EXPECT_EQ(dot.damage, 3);
    EXPECT_EQ(dot.turnsLeft, 2);
    EXPECT_EQ(enemy.GetBuffs().size(), 2u);
}

TEST_F(DamageBuffs, AbsorbBuffsBlockEachHitUntilTheyAreSpent) {
    // With 5 a hit, 8 lets 3 through and 3 is swallowed whole; the buff still stands then and
    // reports done only after the hit of 0. With 12 in all, the first 8 leaves 4, the second 8
    // loses those 4 and costs 4 strength, and the third lands in full.
    const struct {
        const char* name;
        int perHit;
        int total;
        std::vector<int> hits;
        std::vector<int> strengths;
        std::vector<bool> done;
    } cases[] = {
        {"5 a hit", 5, 0, {8, 3, 0}, {17, 17, 17}, {false, false, true}},
        {"12 in all", 0, 12, {8, 8, 8}, {20, 16, 8}, {false, true, true}},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // These locals hide the fixture's members, so every case starts with a fresh unit of
        // strength 20.
        SmallBattle battle;
        Unit& caster = battle.Spawn(Side::Player, {0, 0}, 4);
        Unit& unit = battle.Spawn(Side::Enemy, {0, 0}, 20);
        AbsorbBuffDefinition shield;
        shield.id = "shield";
        shield.fixedAmountPerHit = c.perHit;
        shield.fixedTotalAmount = c.total;
        IBuff* absorb = battle.skillHelper.CreateBuff(shield, unit, SkillProperties(caster, 4, 6, 0)).buff;

        for (size_t i = 0; i < c.hits.size(); ++i) {
            DamageProperties hit(c.hits[i], 0, DamageSource(&caster), unit.GetPosition(), 0);
            unit.Damage(hit);
            EXPECT_EQ(unit.GetStrength(), c.strengths[i]) << "after hit " << i;
            EXPECT_EQ(absorb->IsDone(), c.done[i]) << "after hit " << i;
        }
    }
}

TEST_F(DamageBuffs, AResistBuffBlocksItsShareOfItsOwnDamageTypeOnly) {
    ResistBuffDefinition fireproof;
    fireproof.id = "fireproof";
    fireproof.damageType = DamageType::Fire;
    fireproof.fixedPercent = 50;
    Give(fireproof, enemy);

    Hit(enemy, 7, DamageType::Fire);
    // Half of 7 is not a whole number; 3 is blocked and 4 gets through.
    EXPECT_EQ(enemy.GetStrength(), 16);
    Hit(enemy, 7, DamageType::Lightning);
    EXPECT_EQ(enemy.GetStrength(), 9);
}

TEST_F(DamageBuffs, ResistAndAbsorbShareOneGroup) {
    ResistBuffDefinition fireproof;
    fireproof.id = "fireproof";
    fireproof.damageType = DamageType::Fire;
    fireproof.fixedPercent = 50;
    AbsorbBuffDefinition shield;
    shield.id = "shield";
    shield.fixedAmountPerHit = 5;

    Give(fireproof, enemy);
    Give(shield, enemy);
    ASSERT_EQ(enemy.GetBuffs().size(), 1u);
    // The resist buff came first and keeps the place. The shield offered after it is not listed.
    EXPECT_EQ(enemy.GetBuffs()[0]->id, "fireproof");
}

TEST_F(DamageBuffs, AGuardianTakesItsShareOfTheHitAndTheProtectedUnitTheRest) {
    TransferDamageBuffDefinition guard;
    guard.id = "guard";
    guard.maxPercentFixed = 50;
    Unit& guardian = battle.Spawn(Side::Enemy, {1, 0}, 20);
    Unit& secondGuardian = battle.Spawn(Side::Enemy, {2, 0}, 20);
    Give(guard, enemy, &guardian);

    Hit(enemy, 10);
    // Half of the 10 goes to the guardian and half stays.
    EXPECT_EQ(guardian.GetStrength(), 15);
    EXPECT_EQ(enemy.GetStrength(), 15);

    // The stronger guardian's buff goes first, and passes on at most half the hit; the last one takes at most half
    // of what is left, and the protected unit the rest.
    Give(guard, enemy, &secondGuardian);
    // The same definition from two different guardians makes two entries instead of one stacked
    // buff.
    ASSERT_EQ(enemy.GetBuffs().size(), 2u);
    // The second guardian has 20 strength against 15 and goes first: it takes 6 of the 12, the
    // first guardian 3 of the remaining 6, and the protected unit the last 3.
    Hit(enemy, 12);
    EXPECT_EQ(secondGuardian.GetStrength(), 20 - 6);
    EXPECT_EQ(guardian.GetStrength(), 15 - 3);
    EXPECT_EQ(enemy.GetStrength(), 15 - 3);
}

TEST_F(DamageBuffs, TransferredDamageIsNotPassedOnAgain) {
    TransferDamageBuffDefinition guard;
    guard.id = "guard";
    Unit& guardian = battle.Spawn(Side::Enemy, {1, 0}, 20);
    Give(guard, enemy, &guardian);

    // Damage of this type has already been passed on once, so it lands whole on the protected unit
    // even though a guardian is present.
    Hit(enemy, 6, DamageType::Transferred);
    EXPECT_EQ(guardian.GetStrength(), 20);
    EXPECT_EQ(enemy.GetStrength(), 14);
}

TEST_F(DamageBuffs, AttackStrengthTurnsTheDamageTakenIntoStrengthForTheNextAttack) {
    AttackStrengthBuffDefinition rage;
    rage.id = "rage";
    rage.increasedByAnyDamage = true;
    IBuff* buff = Give(rage, enemy).buff;

    Hit(enemy, 4);
    Hit(enemy, 6);
    EXPECT_EQ(enemy.GetStrength(), 10);
    // The buff stores 4 + 6 and leaves the unit's strength alone until the attack starts.
    EXPECT_EQ(buff->GetValue(), 10);

    // The stored 10 is paid out once, taking strength from 10 back to 20, and the buff is then
    // used up.
    enemy.NotifyBuffs(BuffEvent::StartAttack);
    EXPECT_EQ(enemy.GetStrength(), 20);
    EXPECT_TRUE(buff->IsDone());
}

TEST_F(DamageBuffs, OnlyFriendlyDamageCountsWhenSoDefined) {
    AttackStrengthBuffDefinition rage;
    rage.id = "rage";
    rage.increasedByFriendlyDamage = true;
    IBuff* buff = Give(rage, enemy).buff;

    Hit(enemy, 4);
    EXPECT_EQ(buff->GetValue(), 0);
    Unit& friendly = battle.Spawn(Side::Enemy, {1, 0}, 5);
    // Hit cannot be used here: the damage has to come from a unit on the same side as the buffed
    // one.
    DamageProperties hit(3, 0, DamageSource(&friendly), enemy.GetPosition(), 0);
    enemy.Damage(hit);
    EXPECT_EQ(buff->GetValue(), 3);
}

TEST_F(DamageBuffs, ACritDebuffRaisesTheCritChanceAgainstItsUnitAndRestartsWhenStacked) {
    CritDebuffDefinition exposed;
    exposed.id = "exposed";
    exposed.duration = 2;
    exposed.spellPowerToCrit = true;
    exposed.critMultiplier = 3;

    auto& debuff = static_cast<CritDebuff&>(*Give(exposed, enemy).buff);
    // Has to pass before the next line reads through the modifier.
    ASSERT_TRUE(enemy.GetAttackModifier());
    // Spell power 6 times the multiplier 3.
    EXPECT_EQ(enemy.GetAttackModifier()->increasedCritChance, 18);

    enemy.StepStartTurn();
    // One of the two turns has passed. Offering the debuff again sets the count back to 0, so it
    // takes two more turn starts to end; without the restart the next one would have ended it.
    Give(exposed, enemy);
    EXPECT_EQ(debuff.turn, 0);
    enemy.StepStartTurn();
    EXPECT_FALSE(debuff.IsDone());
    enemy.StepStartTurn();
    EXPECT_TRUE(debuff.IsDone());
}

}  // namespace
}  // namespace grix
