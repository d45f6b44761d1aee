/*
 * Casts skills of one behavior each on a 6 x 4 board and checks two results: the strength left in
 * the units that were hit, and the properties of the split, which tell what it could still spend
 * on a further hit. The fixture owns the battle and a caster of strength 12; a test sets up a
 * behavior definition, spawns enemies and casts at chosen cells. Results are read straight after
 * the cast, without ticking the battle. The later tests turn to splash damage: which cells it
 * reaches and how it weakens with distance.
 */
#include <gtest/gtest.h>

#include "battle/skills/Skill.h"
#include "battle/skills/SkillInstance.h"
#include "battle/skills/behaviors/DealDamageSkillBehavior.h"
#include "battle/skills/behaviors/KillSkillBehavior.h"
#include "battle/skills/behaviors/SplashDamageSkillBehavior.h"
#include "support/logic/SmallBattle.h"

namespace grix {
namespace {

/// A player's caster against the enemy's board of 6 x 4, with skills that hit the cells they are given at once.
struct DamageBehaviors : testing::Test {
    // Takes a fresh skill name from the counter, so one test can cast several times, and returns
    // the first split; at(0) throws if the cast made none. The skill is given the behavior's
    // address, so the definition must outlive the cast.
    SkillInstance& CastAt(const SkillBehaviorDefinition& behavior, const CellList& cells) {
        const SkillDefinition& skill = battle.AddSkill("skill" + std::to_string(++skills), {&behavior});
        return *battle.Cast(skill, caster, ShareCells(cells)).instances.at(0);
    }

    Unit& Enemy(Vector2i cell, int strength) { return battle.Spawn(Side::Enemy, cell, strength); }

    // Declared ahead of the caster because members are initialized in this order and the caster is
    // spawned on this battle.
    SmallBattle battle{{6, 4}};
    Unit& caster = battle.Spawn(Side::Player, {0, 0}, 12);
    int skills = 0;
};

TEST_F(DamageBehaviors, AnAttackSpendsWhatTheToughestUnitOfEachHitUsedUp) {
    DealDamageSkillBehaviorDefinition strike;
    strike.piercing = false;

    Unit& weak = Enemy({0, 0}, 5);
    SkillInstance& first = CastAt(strike, {{0, 0}});
    EXPECT_TRUE(weak.IsDying());
    EXPECT_EQ(first.properties.strength, 7);
    EXPECT_TRUE(first.properties.canContinue);

    Enemy({1, 0}, 5);
    Enemy({2, 0}, 9);
    SkillInstance& second = CastAt(strike, {{1, 0}, {2, 0}});
    // Both units are hit at once and the tougher one sets the price: 9 is spent, not 5 + 9 = 14.
    // The cast starts from the caster's 12 again, not from the 7 the first split had left.
    EXPECT_EQ(second.properties.strength, 12 - 9);

    Unit& tough = Enemy({3, 0}, 30);
    SkillInstance& third = CastAt(strike, {{3, 0}});
    // The unit absorbs all 12, which leaves it 30 - 12 = 18 and the split nothing to go on with.
    EXPECT_EQ(tough.GetStrength(), 18);
    EXPECT_EQ(third.properties.strength, 0);
    EXPECT_FALSE(third.properties.canContinue);
}

TEST_F(DamageBehaviors, APiercingAttackSpendsNothing) {
    DealDamageSkillBehaviorDefinition pierce;
    Unit& tough = Enemy({0, 0}, 30);

    SkillInstance& split = CastAt(pierce, {{0, 0}});
    EXPECT_EQ(tough.GetStrength(), 18);
    EXPECT_EQ(split.properties.strength, 12);
    EXPECT_TRUE(split.properties.canContinue);
}

TEST_F(DamageBehaviors, SpellPowerIsSpentBeforeStrength) {
    DealDamageSkillBehaviorDefinition strike;
    strike.piercing = false;
    strike.strength = false;
    strike.spellPower = true;
    strike.fixedDamage = 0;
    caster.GetUnitStats().spellPower = 3;
    DealDamageSkillBehaviorDefinition both = strike;
    // With both sources on, the hit is worth 3 + 12 = 15. The unit absorbs 8 of it: the 3 of spell
    // power go first and the other 5 come out of the strength.
    both.strength = true;
    Enemy({0, 0}, 8);

    SkillInstance& split = CastAt(both, {{0, 0}});
    EXPECT_EQ(split.properties.spellPower, 0);
    EXPECT_EQ(split.properties.strength, 12 - 5);
}

TEST_F(DamageBehaviors, AFixedCritDoublesTheHitUpToTheCastersStartStrength) {
    DealDamageSkillBehaviorDefinition crit;
    crit.fixedCrit = 100;
    Unit& enemy = Enemy({0, 0}, 40);
    // Changing the stat after the spawn separates the hit of 20 from the start strength of 12. The
    // crit then adds 12 instead of another 20, so 40 - 32 = 8 is left.
    caster.GetUnitStats().strength = 20;

    CastAt(crit, {{0, 0}});
    EXPECT_EQ(enemy.GetStrength(), 40 - 20 - 12);
}

TEST_F(DamageBehaviors, TheCritIsDrawnAlsoWhenNoCritIsAllowed) {
    DealDamageSkillBehaviorDefinition allowed;
    DealDamageSkillBehaviorDefinition notAllowed;
    notAllowed.canCrit = false;
    Enemy({0, 0}, 40);
    Enemy({1, 0}, 40);

    const int before = battle.random.GetCount();
    CastAt(allowed, {{0, 0}});
    const int drawsAllowed = battle.random.GetCount() - before;
    CastAt(notAllowed, {{1, 0}});
    // Compares the draws of the two casts without fixing their number. Skipping the draw when
    // crits are off would shift the results of later draws from the same source.
    EXPECT_EQ(battle.random.GetCount() - before - drawsAllowed, drawsAllowed);
}

TEST_F(DamageBehaviors, AStunnedTargetTakesTheMultipliedDamage) {
    DealDamageSkillBehaviorDefinition punish;
    punish.stunnedDamageMultiplier = 3;
    Unit& stunned = Enemy({0, 0}, 40);
    stunned.Stun(1, true);
    CastAt(punish, {{0, 0}});
    // The caster's 12 is tripled to 36, which is still below 40, so the unit survives and its
    // remainder of 4 can be read.
    EXPECT_EQ(stunned.GetStrength(), 40 - 36);
}

TEST_F(DamageBehaviors, AKillEndsTheSplitWhateverItsStrength) {
    KillSkillBehaviorDefinition kill;
    Unit& boss = Enemy({0, 0}, 500);

    SkillInstance& split = CastAt(kill, {{0, 0}});
    EXPECT_TRUE(boss.IsDying());
    EXPECT_FALSE(split.properties.canContinue);
}

TEST_F(DamageBehaviors, SplashesReachTheCellsOfTheirShape) {
    // Row spreads to both sides of the hit cell, Column only towards higher y. Square of 2 is a
    // block of 3 x 3 around the hit, while square of 1 is a block of 2 x 2 that extends to higher
    // x and y. RowAndColumn fills the whole rectangle, corners included, and is no plus sign. The
    // hit cell itself is in none of the lists.
    const struct {
        const char* name;
        SplashType shape;
        int radius;
        Vector2i hit;
        CellList reached;
    } cases[] = {
        {"row of 2", SplashType::Row, 2, {3, 1}, {{1, 1}, {2, 1}, {4, 1}, {5, 1}}},
        {"column of 2", SplashType::Column, 2, {3, 1}, {{3, 2}, {3, 3}}},
        {"square of 2",
         SplashType::Square,
         2,
         {2, 1},
         {{1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 2}, {3, 0}, {3, 1}, {3, 2}}},
        {"square of 1", SplashType::Square, 1, {2, 1}, {{2, 2}, {3, 1}, {3, 2}}},
        {"row and column of 1", SplashType::RowAndColumn, 1, {2, 1}, {{1, 1}, {1, 2}, {2, 2}, {3, 1}, {3, 2}}},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Hides the fixture's battle, so that damage from one case can't show up in the next.
        SmallBattle battle{{6, 4}};
        Unit& caster = battle.Spawn(Side::Player, {0, 0}, 3);
        for (int x = 0; x < 6; ++x) {
            for (int y = 0; y < 4; ++y) {
                battle.Spawn(Side::Enemy, {x, y}, 10);
            }
        }
        SplashDamageSkillBehaviorDefinition splash;
        splash.splash = c.shape;
        splash.radius = c.radius;
        const SkillDefinition& skill = battle.AddSkill("splash", {&splash});
        battle.Cast(skill, caster, ShareCells({c.hit}));

        // Scanned column by column, because the comparison depends on order and the expected lists
        // are written that way. Units of 10 outlast a caster of 3, so there is still a unit to
        // read in each cell.
        CellList reached;
        for (int x = 0; x < 6; ++x) {
            for (int y = 0; y < 4; ++y) {
                if (battle.GetBoard(Side::Enemy).GetUnit({x, y})->GetStrength() < 10) {
                    reached.push_back({x, y});
                }
            }
        }
        EXPECT_EQ(reached, c.reached);
    }
}

TEST_F(DamageBehaviors, SplashDamageFallsWithDistance) {
    SplashDamageSkillBehaviorDefinition splash;
    splash.radius = 3;
    splash.damageReductionPerDistance = 3;
    splash.reductionStartDistance = 1;
    std::vector<Unit*> row;
    for (int x = 0; x < 6; ++x) {
        row.push_back(&Enemy({x, 2}, 20));
    }

    CastAt(splash, {{1, 2}});
    // The loss is 3 for each step beyond the first: distance 1 takes the full 12, distance 2 takes
    // 12 - 3 = 9 and distance 3 takes 12 - 6 = 6.
    EXPECT_EQ(row[0]->GetStrength(), 20 - 12);
    EXPECT_EQ(row[1]->GetStrength(), 20);
    EXPECT_EQ(row[2]->GetStrength(), 20 - 12);
    EXPECT_EQ(row[3]->GetStrength(), 20 - 9);
    EXPECT_EQ(row[4]->GetStrength(), 20 - 6);
}

TEST_F(DamageBehaviors, LuckCancelsTheDistanceLossButNeverAddsDamage) {
    SplashDamageSkillBehaviorDefinition splash;
    splash.radius = 3;
    splash.damageReductionPerDistance = 1;
    splash.rollToSkipReduction = true;
    std::vector<Unit*> row;
    for (int x = 0; x < 6; ++x) {
        row.push_back(&Enemy({x, 2}, 30));
    }

    // Every roll succeeds, so the successes of the hit outgrow the loss of the nearer cells.
    const SkillDefinition& skill = battle.AddSkill("lucky splash", {&splash});
    // Cast directly because CastAt has no parameter for the luck.
    battle.Cast(skill, caster, ShareCells({{3, 2}}), UnitAbilityStats{.luck = 100});

    const int hit = 12;
    // The numbers fit successes that add up over the hit in order of x: x 0 loses 3 - 1 = 2, x 1
    // loses 2 - 2 = 0, and x 2 would gain damage if the loss didn't stop at 0.
    EXPECT_EQ(row[0]->GetStrength(), 30 - (hit - 2)) << "three cells away, one success";
    for (const int x : {1, 2, 4, 5}) {
        EXPECT_EQ(row[x]->GetStrength(), 30 - hit) << "at x " << x << " the whole hit and no more";
    }
    EXPECT_EQ(row[3]->GetStrength(), 30) << "the main target is not splashed";
}

}  // namespace
}  // namespace grix
