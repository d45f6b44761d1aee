/*
 * Casts buff, status and tile-effect behaviours from a player's unit at the enemy's board, then
 * checks the targets, the tiles and what the caster gained. CastAt makes a new numbered skill of
 * one definition, while Give and CreateTileEffect lay down directly what a later cast removes or
 * weakens. Rewards show in the caster's strength, which starts at 4, or in the player's hit points
 * when the hero casts. The last test asks the factory for behaviours directly and checks that each
 * gets its own copy of the definition.
 */
#include <gtest/gtest.h>

#include "battle/board/UnitGridSlot.h"
#include "battle/buffs/CritDebuff.h"
#include "battle/buffs/DotBuff.h"
#include "battle/buffs/GroundDamageTileEffect.h"
#include "battle/buffs/SkillBuff.h"
#include "battle/buffs/StatBuff.h"
#include "battle/skills/Skill.h"
#include "battle/skills/SkillInstance.h"
#include "battle/skills/behaviors/BuffSkillBehaviors.h"
#include "battle/skills/behaviors/DealDamageSkillBehavior.h"
#include "battle/skills/behaviors/SkillBehaviorFactory.h"
#include "battle/skills/behaviors/StatusSkillBehaviors.h"
#include "battle/skills/behaviors/TileEffectSkillBehaviors.h"
#include "support/TestLog.h"
#include "support/logic/SmallBattle.h"

namespace grix {
namespace {

/// A player's caster against the enemy's board of 5 x 5, with skills that hit the cells they are given at once.
struct SkillBehaviors : testing::Test {
    Skill& CastAt(const SkillBehaviorDefinition& behavior, const CellList& cells,
                  std::optional<UnitAbilityStats> stats = UnitAbilityStats(), Unit* source = nullptr) {
        // The running number keeps the ids apart, and ActivateBuff's test relies on the order
        // "skill1", "skill2", "skill3".
        const SkillDefinition& skill = battle.AddSkill("skill" + std::to_string(++skills), {&behavior});
        return battle.Cast(skill, source != nullptr ? *source : caster, ShareCells(cells), stats);
    }

    // Goes straight to the helper without a cast, so it neither uses up a skill number nor needs a
    // behaviour.
    BuffContribution Give(const BuffDefinition& definition, Unit& target,
                          const std::optional<UnitAbilityStats>& stats = {}) {
        return battle.skillHelper.CreateBuff(definition, target, SkillProperties(caster, 4, 6, 0, 0, stats));
    }

    SmallBattle battle{{5, 5}};
    Board& enemyBoard = battle.GetBoard(Side::Enemy);
    Unit& caster = battle.Spawn(Side::Player, {0, 0}, 4);
    int skills = 0;
};

TEST_F(SkillBehaviors, RemoveBuffTakesTheGroupsOfItsMaskAndPaysTheCasterForEach) {
    CritDebuffDefinition exposed;
    exposed.id = "exposed";
    exposed.fixedCritChance = 10;
    StatBuffDefinition strong;
    strong.id = "strong";
    strong.fixedSpellPower = 1;
    strong.buffGroup = BuffGroup::StrengthBuff;
    DotBuffDefinition burn;
    burn.id = "burn";
    burn.duration = 3;
    burn.baseDamage = 5;
    Unit& enemy = battle.Spawn(Side::Enemy, {1, 1}, 20);
    Give(exposed, enemy);
    Give(strong, enemy);
    Give(burn, enemy);

    RemoveBuffSkillBehaviorDefinition cleanse;
    // The mask names two of the three groups present. The burn belongs to neither and must stay.
    cleanse.buffGroups = BuffGroup::StrengthBuff | BuffGroup::CritDebuff;
    cleanse.addFixedStrength = 2;
    CastAt(cleanse, {{1, 1}});

    ASSERT_EQ(enemy.GetBuffs().size(), 1u);
    EXPECT_EQ(enemy.GetBuffs()[0]->id, "burn");
    // Two buffs removed at 2 strength each: 4 + 2 + 2 = 8.
    EXPECT_EQ(caster.GetStrength(), 4 + 2 + 2);
}

TEST_F(SkillBehaviors, RemoveBuffOnlyWeakensABuffWhoseValueIsLargerThanThePower) {
    DotBuffDefinition burn;
    burn.id = "burn";
    burn.duration = 3;
    burn.baseDamage = 5;
    Unit& enemy = battle.Spawn(Side::Enemy, {1, 1}, 20);
    // Read only up to the second cast, which removes the buff.
    IBuff* dot = Give(burn, enemy).buff;

    RemoveBuffSkillBehaviorDefinition soothe;
    // None does not shut buffs out here: the burn is still reached, although no group is named.
    soothe.buffGroups = BuffGroup::None;
    soothe.decreaseValueBySkillPower = true;
    CastAt(soothe, {{1, 1}}, UnitAbilityStats{.power = 2});
    ASSERT_EQ(enemy.GetBuffs().size(), 1u);
    // The value drops by the power: 5 - 2 = 3. The next cast has a power of 3, which is no longer
    // less than the value, so the buff goes altogether.
    EXPECT_EQ(dot->GetValue(), 3);

    CastAt(soothe, {{1, 1}}, UnitAbilityStats{.power = 3});
    EXPECT_TRUE(enemy.GetBuffs().empty());
}

TEST_F(SkillBehaviors, RemoveTileEffectWeakensOrRemovesAndRewardsTheCasterOrTheHero) {
    GroundDamageTileEffectDefinition fire;
    fire.baseDamage = 5;
    fire.duration = 3;
    // Puts the same fire on a cell of the enemy's board. Each test cell is used by one cast, so
    // the three checks do not disturb each other.
    const auto lay = [&](Vector2i cell) {
        return battle.skillHelper.CreateTileEffect(fire, *enemyBoard.unitGrid.GetSlot(cell), Side::Enemy,
                                                   SkillProperties(caster, 4, 0, 0));
    };
    ITileEffect* weakened = lay({1, 1});
    lay({2, 2});
    lay({3, 3});

    RemoveTileEffectSkillBehaviorDefinition dampen;
    dampen.dontRemoveTileEffect = true;
    dampen.decreaseValueBySkillPower = true;
    CastAt(dampen, {{1, 1}}, UnitAbilityStats{.power = 3});
    // 5 - 3 = 2, and the effect stays on its tile.
    EXPECT_EQ(weakened->GetValue(), 2);

    RemoveTileEffectSkillBehaviorDefinition douse;
    douse.strengthIncreaseOnRemove = 2;
    CastAt(douse, {{2, 2}});
    EXPECT_FALSE(enemyBoard.unitGrid.GetSlot({2, 2})->HasTileEffects());
    EXPECT_EQ(caster.GetStrength(), 4 + 2);

    Board& playerBoard = battle.GetBoard(Side::Player);
    playerBoard.AddMaxHp(10);
    // Read after the maximum was raised, so that the comparison below measures the cast's gain
    // alone.
    const int hp = playerBoard.GetHp();
    CastAt(douse, {{3, 3}}, UnitAbilityStats(), playerBoard.heroUnit.get());
    EXPECT_FALSE(enemyBoard.unitGrid.GetSlot({3, 3})->HasTileEffects());
    // Cast by the hero, the same reward of 2 goes to the board's hit points instead of a unit's
    // strength.
    EXPECT_EQ(playerBoard.GetHp(), hp + 2);
}

TEST_F(SkillBehaviors, ApplyTileEffectSplashesToTheCellsLeftAndRightInsideTheGrid) {
    GroundDamageTileEffectDefinition fire;
    fire.baseDamage = 2;
    fire.duration = 2;
    ApplyTileEffectSkillBehaviorDefinition ignite;
    ignite.tileEffect = &fire;
    ignite.splash = true;

    CastAt(ignite, {{2, 3}, {4, 0}});

    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 5; ++y) {
            // The cell {2, 3} spreads to x = 1 and x = 3 in its row. The cell {4, 0} lies at the
            // edge, so it spreads only to x = 3, and x = 5 is dropped. Nothing spreads to other
            // rows.
            const bool burning = (y == 3 && x >= 1 && x <= 3) || (y == 0 && x >= 3);
            EXPECT_EQ(enemyBoard.unitGrid.GetSlot({x, y})->HasTileEffects(), burning) << x << ", " << y;
        }
    }
}

TEST_F(SkillBehaviors, ApplyBuffGivesEachLivingTargetTheBuffAndSaysSoWhenThereIsNone) {
    StatBuffDefinition blessing;
    blessing.id = "blessing";
    blessing.spellPowerToSpellPower = true;
    blessing.dontConsume = true;
    ApplyBuffSkillBehaviorDefinition bless;
    bless.buff = &blessing;
    bless.spellPowerFromSkillPower = true;
    Unit& first = battle.Spawn(Side::Enemy, {1, 1}, 5);
    Unit& second = battle.Spawn(Side::Enemy, {2, 1}, 5);
    // Taken before the cast, so that the gain can be checked whatever a new unit starts with.
    const int spellPower = first.GetSpellPower();

    // The middle cell, {0, 4}, is empty. It is passed over and the target after it still gets its
    // buff.
    CastAt(bless, {{1, 1}, {0, 4}, {2, 1}}, UnitAbilityStats{.power = 3});
    EXPECT_EQ(first.GetSpellPower(), spellPower + 3);
    EXPECT_EQ(second.GetBuffs().size(), 1u);

    ApplyBuffSkillBehaviorDefinition nothing;
    // Announced before the cast, because a behaviour without a buff logs an error. The target
    // keeps the one buff it had.
    TestLog::ExpectError(" contains a CreateBuff that wants to create NULL! FIX!");
    CastAt(nothing, {{1, 1}});
    EXPECT_EQ(first.GetBuffs().size(), 1u);
}

TEST_F(SkillBehaviors, ActivateBuffSetsOffTheSelectedBuffsOfEachTarget) {
    const SkillDefinition& zap = battle.AddSkill("zap", {});
    SkillBuffDefinition charged;
    charged.id = "charged";
    charged.skill = &zap;
    Unit& enemy = battle.Spawn(Side::Enemy, {1, 1}, 5);
    // The buff is in place before anyone subscribes, so the list holds only what the casts start.
    battle.skillHelper.CreateBuff(charged, enemy, SkillProperties(enemy, 4, 6, 0));
    std::vector<std::string> started;
    Tracked life;
    battle.skillHelper.onSkillCreated.Subscribe(&life, [&](Skill& skill, Side) { started.push_back(skill.data->id); });

    ActivateBuffSkillBehaviorDefinition byGroup;
    byGroup.buffGroup = BuffGroup::SkillBuff;
    ActivateBuffSkillBehaviorDefinition byId;
    byId.specificBuffId = "charged";
    ActivateBuffSkillBehaviorDefinition other;
    other.buffGroup = BuffGroup::Dot;
    CastAt(byGroup, {{1, 1}});
    CastAt(byId, {{1, 1}});
    CastAt(other, {{1, 1}});

    // Each "zap" comes before the cast that set it off, since the outer skill is announced last.
    // The buff survives the first activation and answers the second. The third cast looks for
    // another group and starts nothing but itself.
    EXPECT_EQ(started, (std::vector<std::string>{"zap", "skill1", "zap", "skill2", "skill3"}));
}

TEST_F(SkillBehaviors, StunMarksItsTargetsFromTheStartAndStunsThemOnTheHit) {
    Unit& enemy = battle.Spawn(Side::Enemy, {1, 1}, 5);
    StunSkillBehaviorDefinition daze;
    CastAt(daze, {{1, 1}});
    EXPECT_TRUE(enemy.IsStunned());
    // The mark has done its work once the stun lands, so it must be gone after the cast.
    EXPECT_FALSE(enemy.CheckFlag(Unit::UnitFlags::MarkedForStun));

    Unit& lucky = battle.Spawn(Side::Enemy, {2, 1}, 5);
    StunSkillBehaviorDefinition luckyDaze;
    luckyDaze.onlyIfLucky = true;
    // With a luck of 0 the hit cannot be lucky, so the condition holds the stun back.
    CastAt(luckyDaze, {{2, 1}}, UnitAbilityStats{.luck = 0});
    EXPECT_FALSE(lucky.IsStunned());
}

TEST_F(SkillBehaviors, FreezeTurnsTargetsIntoWallsButPassesEtherealUnits) {
    Unit& enemy = battle.Spawn(Side::Enemy, {1, 1}, 9);
    Unit& ghost = battle.Spawn(Side::Enemy, {2, 1}, 9);
    ghost.SetEthereal(true);
    FreezeSkillBehaviorDefinition frost;

    CastAt(frost, {{1, 1}, {2, 1}});

    EXPECT_TRUE(enemy.IsFrozen());
    // Freezing sets the strength to a fixed value, whatever the unit had before, here 9.
    EXPECT_EQ(enemy.GetStrength(), FreezeSkillBehavior::kFrozenStrength);
    EXPECT_FALSE(enemy.CheckFlag(Unit::UnitFlags::MarkedForFreeze));
    EXPECT_FALSE(ghost.IsFrozen());
}

TEST_F(SkillBehaviors, RemoveStunFreesStunnedUnitsAndPaysForEach) {
    Unit& stunned = battle.Spawn(Side::Enemy, {1, 1}, 9);
    Unit& free = battle.Spawn(Side::Enemy, {2, 1}, 9);
    stunned.Stun(1, true);
    // Makes sure there is a stun to remove; without it the check after the cast would prove
    // nothing.
    ASSERT_TRUE(stunned.IsStunned());
    RemoveStunSkillBehaviorDefinition wake;
    wake.strengthIncreaseOnRemove = 3;

    CastAt(wake, {{1, 1}, {2, 1}});
    EXPECT_FALSE(stunned.IsStunned());
    EXPECT_FALSE(free.IsStunned());
    // The unit that was not stunned pays nothing: 4 + 3 = 7, not 10.
    EXPECT_EQ(caster.GetStrength(), 4 + 3);
}

TEST_F(SkillBehaviors, SetEtherealSkipsWallsAndUnitsWithoutAnElement) {
    const UnitType& stone = battle.AddUnitType("stone", UnitElement::NONE);
    Unit& creature = battle.Spawn(Side::Enemy, {1, 1}, 9);
    Unit& wall = battle.Spawn(Side::Enemy, {2, 1}, 9, UnitForm::Wall);
    // It has the form of a column, so only its missing element can keep it from turning ethereal.
    Unit& rock = battle.Spawn(Side::Enemy, {3, 1}, 9, UnitForm::Column, &stone);
    SetEtherealSkillBehaviorDefinition fade;

    CastAt(fade, {{1, 1}, {2, 1}, {3, 1}});
    EXPECT_TRUE(creature.IsEthereal());
    EXPECT_FALSE(wall.IsEthereal());
    EXPECT_FALSE(rock.IsEthereal());
}

TEST_F(SkillBehaviors, SetUnitFormForcesTheFormWithTheSkillsPowerAsStrength) {
    Unit& enemy = battle.Spawn(Side::Enemy, {1, 1}, 9, UnitForm::Base);
    SetUnitFormSkillBehaviorDefinition rouse;
    rouse.unitForm = UnitForm::Column;
    rouse.powerStrength = true;

    CastAt(rouse, {{1, 1}}, UnitAbilityStats{.power = 6});
    EXPECT_EQ(enemy.RequireState().form, UnitForm::Column);
    // The power replaces the old strength of 9; it is not added to it.
    EXPECT_EQ(enemy.GetStrength(), 6);
}

TEST(SkillBehaviorFactory, CopiesTheDefinitionForEachSplitWithThePlacementsOverrides) {
    SmallBattle battle;
    DealDamageSkillBehaviorDefinition damage;
    SkillDefinition& definition = battle.AddSkill("hit", {});
    Unit& caster = battle.Spawn(Side::Player, {0, 0}, 4);
    // Cast only to obtain a skill instance, which the factory needs as the owner of the new
    // behaviours.
    Skill& skill = battle.Cast(definition, caster, ShareCells({{0, 0}}));
    SkillInstance& split = *skill.instances.at(0);

    SkillBehaviorWrapper wrapper{.definition = &damage};
    // The key is the name of the definition's type, a dot and the field. The value applies to the
    // copies made from this wrapper.
    wrapper.data.ints.push_back({"DealDamageSkillBehaviorDefinition.maxOnHitActivations", 2});
    const std::unique_ptr<SkillBehavior> first = SkillBehaviorFactory::Get().CreateBehavior(wrapper, split);
    const std::unique_ptr<SkillBehavior> second = SkillBehaviorFactory::Get().CreateBehavior(wrapper, split);
    ASSERT_NE(first, nullptr);
    // The addresses differ because each behaviour has its own definition. The override of 2 lands
    // in the copies, while the shared original keeps its 0.
    EXPECT_NE(&first->baseDefinition(), &second->baseDefinition());
    EXPECT_EQ(first->baseDefinition().maxOnHitActivations, 2);
    EXPECT_EQ(damage.maxOnHitActivations, 0);

    // The factory goes by the exact type. A type derived from a known definition is not taken for
    // its base, and the result is null.
    struct StrongerDamage : DealDamageSkillBehaviorDefinition {};
    const StrongerDamage stronger;
    EXPECT_EQ(SkillBehaviorFactory::Get().CreateBehavior({.definition = &stronger}, split), nullptr);
}

}  // namespace
}  // namespace grix
