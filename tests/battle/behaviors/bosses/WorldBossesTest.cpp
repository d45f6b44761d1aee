/*
 * Checks the bosses of worlds 2 to 5 and the World 5 mini boss through their behaviours, without
 * playing whole battles. Each test registers a definition as a unit type, starts the battle,
 * spawns the boss and then calls its turn, attack and damage hooks in the order under test. Hits
 * are built by a helper and passed to the behaviour's Damage, which returns a result when the boss
 * handles the hit itself and nothing when the default damage applies. Board hit points are read
 * back or set directly to reach rage and phase limits.
 */
#include <gtest/gtest.h>

#include "battle/behaviors/bosses/World2BossBehavior.h"
#include "battle/behaviors/bosses/World3BossBehavior.h"
#include "battle/behaviors/bosses/World4BossBehavior.h"
#include "battle/behaviors/bosses/World5BossBehavior.h"
#include "battle/behaviors/bosses/World5MiniBossBehavior.h"
#include "battle/definitions/skills/SkillData.h"
#include "battle/skills/DamageProperties.h"
#include "battle/skills/Skill.h"
#include "battle/skills/SkillHelper.h"
#include "content/units/UnitConfig.h"
#include "support/logic/BossBattle.h"

namespace grix {
namespace {

const TinyLevelDrawing kOpenField = {.sizeX = 4, .sizeY = 5, .playerWaves = {{"rgr", "rg"}}, .enemyWaves = {{"g"}}};

/// A skill of its own name that aims as the tiny creatures' strike does, and does nothing where it lands.
SkillDefinition MakeSkill(const BossBattle& boss, const std::string& id) {
    SkillDefinition skill = boss.battle.strike;
    skill.id = id;
    // Without behaviours a cast changes nothing on the board, so whatever the tests see comes from
    // the boss.
    skill.skillRanks.front().behaviors.clear();
    return skill;
}

// Builds a hit from a player unit of one cell in the given column. Damage may lower the amount
// inside the hit it is given, so callers keep each hit in a named variable and can read what is
// left.
DamageProperties Hit(int damage, UnitElement element, int column) {
    DamageSource source;
    source.unitElement = element;
    source.size = {1, 1};
    source.side = Side::Player;
    return DamageProperties(damage, 0, source, {column, 0}, 0);
}

// Compares types by address, so it counts only units of the very type object the test registered.
int CountOf(const Board& board, const UnitType& type) {
    return static_cast<int>(
        std::ranges::count_if(board.unitGrid.GetAllUnits(), [&](const Unit* unit) { return unit->type == &type; }));
}

TEST(World2Boss, OnlyItsWeakSpotTakesFullHitsAndOneColourStays) {
    BossBattle boss;
    World2BossBehaviorDefinition definition;
    definition.weakspotPositions = {1};
    definition.damageBlock = 0.5F;
    const UnitType& type = boss.AddType("world2_boss", &definition, 30);
    boss.Start(kOpenField, 40);
    // A line-up of red units only leaves RED as the one element the boss can show. It is set
    // before the spawn because the boss already has its colour when it is read below.
    boss.config->playerUnitTypes = {*boss.battle.content.units.Find("red_imp")};

    // The boss stands in column 0, so weak spot 1 and board column 1 are the same place for the
    // hits below.
    auto& behavior = BossBattle::BehaviorOf<World2BossBehavior>(boss.Spawn(type, {0, 3}));
    EXPECT_EQ(behavior.CurrentColor(), UnitElement::RED);
    EXPECT_EQ(behavior.rageModeHP, 20);

    // Column 3 is off the weak spot, so half of the 6 is blocked and the board drops from 40 to
    // 37, even though the element matches.
    DamageProperties offSpot = Hit(6, UnitElement::RED, 3);
    const std::optional<AttackResult> blocked = behavior.Damage(offSpot, 0);
    ASSERT_TRUE(blocked.has_value());
    EXPECT_EQ(blocked->blockedDamage, 3);
    EXPECT_EQ(boss.Enemy().GetHp(), 40 - 3);

    // Here the column is right and the element wrong. The hit is halved as before, 37 to 34, so a
    // full hit needs both to match.
    DamageProperties wrongElement = Hit(6, UnitElement::GREEN, 1);
    behavior.Damage(wrongElement, 0);
    EXPECT_EQ(boss.Enemy().GetHp(), 37 - 3) << "the weak spot needs the shown element";

    DamageProperties weakSpot = Hit(6, UnitElement::RED, 1);
    const std::optional<AttackResult> full = behavior.Damage(weakSpot, 0);
    ASSERT_TRUE(full.has_value());
    EXPECT_TRUE(full->isCrit);
    // Reads the damage from the result because the size of the crit is not fixed here, only that
    // it is more than the plain 6.
    EXPECT_EQ(boss.Enemy().GetHp(), 34 - full->damage);
    EXPECT_GT(full->damage, 6) << "a weak-spot hit is a crit";
    EXPECT_TRUE(behavior.wasHitWithColor);

    // With a single element in the line-up there is no other colour: the boss keeps it instead of drawing for ever.
    behavior.StepStartTurn();
    EXPECT_EQ(behavior.CurrentColor(), UnitElement::RED);
    EXPECT_FALSE(behavior.wasHitWithColor);

    // The crit took at least 7 from 34, leaving 27 at most. Half of this 20 is blocked and the
    // other 10 bring the board to 17 or less, below the rage limit of 20.
    DamageProperties heavy = Hit(20, UnitElement::GREEN, 3);
    behavior.Damage(heavy, 0);
    EXPECT_TRUE(behavior.rageMode) << "at half its hit points";
    EXPECT_TRUE(behavior.setRageModeSkillNextTurn);
}

// Follows one set of pylons from spawn to absorption, then the set that replaces it, and last the
// change of phase. The order of the calls matters, as each hook does only its own part of the
// turn.
TEST(World3Boss, AbsorbsItsPylonsAndChangesPhaseByTurns) {
    BossBattle boss;
    SkillDefinition attack1 = MakeSkill(boss, "attack1");
    SkillDefinition attack2 = MakeSkill(boss, "attack2");
    const UnitType& pylon = boss.AddType("pylon", nullptr, 4);
    World3BossBehaviorDefinition definition;
    definition.Attack1 = &attack1;
    definition.Attack2 = &attack2;
    definition.pylonUnit = &pylon;
    definition.pylon1StartLevelFraction = 0.5F;
    definition.pylon1TurnsUntilNormalLevel = 2;
    definition.nofPylonsPhase1Normal = 2;
    definition.spawnAreaMinX = 0;
    definition.spawnAreaMaxX = 3;
    definition.spawnAreaMinY = 4;
    definition.spawnAreaMaxY = 4;
    definition.turnsUntilPhase2 = 2;
    const UnitType& type = boss.AddType("world3_boss", &definition, 10);
    boss.Start(kOpenField);

    Unit& unit = boss.Spawn(type, {1, 2});
    auto& behavior = BossBattle::BehaviorOf<World3BossBehavior>(unit);
    // The sets grow in even steps from the start level to full strength: (1 - 0.5) / 2 turns =
    // 0.25 a step, which gives 0.5, 0.75 and 1.
    EXPECT_EQ(behavior.pylon1SpawnStrengthFractions, (std::vector<float>{0.5F, 0.75F, 1.0F}));

    behavior.OnSpawnedAndStill();
    EXPECT_EQ(CountOf(boss.Enemy(), pylon), 2);
    EXPECT_EQ(behavior.pylon1SpawnTurnCounter, 1);
    for (const Unit* spawned : boss.Enemy().unitGrid.GetAllUnits()) {
        if (spawned->type == &pylon) {
            // The pylon type has strength 4, and the first fraction of 0.5 makes that 2.
            EXPECT_EQ(spawned->GetStrength(), 2) << "half strength in the first set";
        }
    }

    unit.SetAttackDelay(0);
    behavior.StepStartTurn();
    ASSERT_FALSE(unit.GetSkills(AttackTrigger::AfterAttackDelay).empty());
    EXPECT_EQ(unit.GetSkills(AttackTrigger::AfterAttackDelay).front()->definition, &attack1);

    Skill& skill = boss.Enemy().skillHelper.CreateSkill(attack1, unit, 0, nullptr, std::nullopt, 0, -1);
    // Absorbing adds both pylons to the boss's own strength, 2 + 2 + 10 = 14, on the skill as well
    // as on the unit. The boss is unstable until OnAttackDone, which is also when the pylons have
    // left the board.
    behavior.OnAttack(&skill, AttackTrigger::AfterAttackDelay);
    EXPECT_FALSE(behavior.IsStable());
    EXPECT_EQ(skill.properties.strength, 2 + 2 + 10);
    EXPECT_EQ(unit.GetStrength(), 2 + 2 + 10);
    behavior.OnAttackDone(skill);
    EXPECT_TRUE(behavior.IsStable());
    EXPECT_EQ(CountOf(boss.Enemy(), pylon), 0) << "the absorbed pylons go";

    behavior.PreStepEndTurn();
    EXPECT_EQ(CountOf(boss.Enemy(), pylon), 2) << "and a new set comes";
    behavior.StepEndTurn();
    // The absorbed strength lasts for the one attack. The end of turn takes the boss back to its
    // own 10, or the next set would be added on top of this one.
    EXPECT_EQ(unit.GetStrength(), 10);
    // After one end of turn the boss is still in phase 1. After the second, matching the designed
    // 2 turns, the next start of turn finds it in phase 2.
    behavior.StepStartTurn();
    EXPECT_EQ(behavior.currentPhase, World3BossBehavior::Phase::PHASE_1);
    behavior.StepEndTurn();
    behavior.StepStartTurn();
    EXPECT_EQ(behavior.currentPhase, World3BossBehavior::Phase::PHASE_2);
}

TEST(World4Boss, ClonesTheLineupOnlyOntoThePreselectedCells) {
    // The same course runs with the clone row free and with it full, to show that a full row
    // changes only the number of clones and not the boss's states or counters.
    for (const bool rowBlocked : {false, true}) {
        SCOPED_TRACE(rowBlocked ? "clone row taken" : "clone row free");
        BossBattle boss;
        World4BossBehaviorDefinition definition;
        // Starts the boss in its second phase, so the phase 2 settings below are the ones that
        // count.
        definition.debugStartPhase2 = true;
        definition.turnsUntilHeadState = 1;
        definition.turnsUntilTentaclesStatePhase2 = 5;
        definition.nofCloneAttacks = 2;
        definition.nofClonedUnitsPhase2 = 2;
        definition.cloneRow = 4;
        const UnitType& type = boss.AddType("world4_boss", &definition, 10);
        const UnitType& blocker = boss.AddType("blocker", nullptr, 1);
        boss.Start(kOpenField);
        UnitConfig red;
        red.unit = *boss.battle.content.units.Find("red_imp");
        boss.config->AddPlayerUnits({red, red});

        Unit& unit = boss.Spawn(type, {1, 1});
        // Fills all four columns of row 4, the clone row, before the boss chooses its cells.
        if (rowBlocked) {
            for (int x = 0; x < 4; ++x) {
                boss.Spawn(blocker, {x, 4});
            }
        }
        auto& behavior = BossBattle::BehaviorOf<World4BossBehavior>(unit);
        behavior.OnSpawnedAndStill();
        EXPECT_EQ(behavior.currentBossState, World4BossBehavior::BossState::TENTACLES);
        behavior.StepEndTurn();
        ASSERT_EQ(behavior.currentBossState, World4BossBehavior::BossState::HEAD);
        EXPECT_EQ(behavior.attackState, World4BossBehavior::AttackState::STATE_CLONE_ATTACK);
        EXPECT_EQ(behavior.unitsToClone.size(), 2U);
        EXPECT_TRUE(behavior.HasCloneUnitColorsChanged());
        EXPECT_TRUE(*behavior.GetCloneUnitColors().Find(UnitElement::RED));
        // The cells are chosen on entering the head state, one turn before they are used. In a
        // full row none can be chosen, though two units are still marked for cloning.
        EXPECT_EQ(behavior.clonePositions.size(), rowBlocked ? 0U : 2U);

        behavior.StepEndTurn();
        int clones = 0;
        for (const Unit* spawned : boss.Enemy().unitGrid.GetAllUnits()) {
            // Clones are recognised by the unit config they share with the line-up, as they have
            // no type registered by this test.
            clones += spawned->config == red.unit ? 1 : 0;
        }
        EXPECT_EQ(clones, rowBlocked ? 0 : 2);
        // The attack counts even when the full row let nothing be cloned, so a blocked boss still
        // gets through its designed number of attacks. The chosen cells are used up either way.
        EXPECT_EQ(behavior.cloneAttackCounter, 1);
        EXPECT_TRUE(behavior.clonePositions.empty());

        // A second clone attack of the same head finds no preselected cell and clones nothing.
        behavior.StepEndTurn();
        int after = 0;
        for (const Unit* spawned : boss.Enemy().unitGrid.GetAllUnits()) {
            after += spawned->config == red.unit ? 1 : 0;
        }
        EXPECT_EQ(after, clones);
    }
}

TEST(World4Boss, DrainsThePlayerAPointATickAndLosesHeartsWithNoneToHoldThem) {
    BossBattle boss;
    SkillDefinition drain = MakeSkill(boss, "drain");
    const UnitType& heart = boss.AddType("heart", nullptr, 1);
    World4BossBehaviorDefinition definition;
    definition.drainAttack = &drain;
    definition.heart = &heart;
    definition.drainHPFraction = 0.25F;
    // All of the drained points are meant for hearts, but the number of hearts is left at its
    // default, so none is there to carry them.
    definition.fractionOfDrainedToSpawn = 1;
    definition.maxHeartSpawnX = 3;
    definition.minHeartSpawnY = 4;
    definition.maxHeartSpawnY = 4;
    const UnitType& type = boss.AddType("world4_boss", &definition, 10);
    boss.Start(kOpenField, 40);

    Unit& unit = boss.Spawn(type, {1, 1});
    auto& behavior = BossBattle::BehaviorOf<World4BossBehavior>(unit);
    Skill& skill = boss.Enemy().skillHelper.CreateSkill(drain, unit, 0, nullptr, std::nullopt, 0, -1);
    // This boss starts its drain in OnAttack: 0.25 of 40 is 10 points, so the player's board
    // should stop at 30.
    behavior.OnAttack(&skill, AttackTrigger::AfterAttackDelay);
    EXPECT_EQ(behavior.drainHp, 10);
    EXPECT_EQ(behavior.targetHP, 30);
    // Ten ticks take the ten points, one each, and the eleventh leaves time for the drain to end
    // and the state to move on.
    for (int tick = 0; tick < 11; ++tick) {
        behavior.FixedUpdate();
    }
    EXPECT_EQ(boss.Player().GetHp(), 30);
    EXPECT_FALSE(behavior.drainingAttackActive);
    EXPECT_EQ(behavior.attackState, World4BossBehavior::AttackState::STATE_SPAWN_HEARTS_ATTACK);
    EXPECT_EQ(CountOf(boss.Enemy(), heart), 0) << "no heart may be drawn between 0 and 0: the points are lost";
}

// The default of -1 is for an opening phase, which needs no health limit to begin. Later phases
// pass the percentage at which they start.
World5Boss::PhaseConfig Phase(std::vector<World5Boss::BossAction> actions, int atHealthPercent = -1) {
    World5Boss::PhaseConfig phase;
    phase.startAtHealthPercent = atHealthPercent;
    phase.loopingActions = std::move(actions);
    return phase;
}

// The first half wears down and breaks a hand, the second moves the boss's board through its
// phases. The unit's strength stands for the hand, while the phases follow the hit points of the
// whole board.
TEST(World5Boss, ItsHandsTakeHitsUntilBrokenAndPhasesFollowTheHitPoints) {
    using Skills = World5Boss::Skills;
    BossBattle boss;
    SkillDefinition fire = MakeSkill(boss, "fire_hand");
    SkillDefinition ice = MakeSkill(boss, "ice_hand");
    SkillDefinition retaliate = MakeSkill(boss, "retaliate");
    World5BossBehaviorDefinition definition;
    definition.fireHandSkill = &fire;
    definition.iceHandSkill = &ice;
    definition.fireHandRetaliateSkill = &retaliate;
    World5Boss::VariantConfig variant;
    // Phase limits fall from one phase to the next, 50 and then 25 percent, after an opening phase
    // that has none.
    variant.phases = {Phase({{Skills::FIRE_HAND_ATTACK, 2}, {Skills::NONE, 1}}),
                      Phase({{Skills::ICE_HAND_ATTACK, 1}}, 50), Phase({{Skills::NONE, 1}}, 25)};
    definition.variants = {variant};
    const UnitType& type = boss.AddType("world5_boss", &definition, 10);
    boss.Start(kOpenField, 40);

    // Variant 7 does not exist in a list of one. The boss still ends up with a variant whose
    // actions run, as the checks below show.
    Unit& unit = boss.Spawn(type, {1, 1}, Ints({{"variant", 7}}));
    auto& behavior = BossBattle::BehaviorOf<World5BossBehavior>(unit);
    ASSERT_NE(behavior.CurrentAction(), nullptr) << "no start delay: the first action starts at once";
    EXPECT_EQ(behavior.CurrentAction()->skillType, Skills::FIRE_HAND_ATTACK);
    // The delay comes from the action itself, which is designed for 2 turns.
    EXPECT_EQ(unit.GetAttackDelay(), 2);

    DamageProperties first = Hit(4, UnitElement::RED, 1);
    const std::optional<AttackResult> dented = behavior.Damage(first, 0);
    ASSERT_TRUE(dented.has_value());
    EXPECT_EQ(dented->damage, 4);
    EXPECT_EQ(unit.GetStrength(), 6);
    EXPECT_EQ(behavior.CurrentAction()->skillType, Skills::FIRE_HAND_ATTACK);
    EXPECT_NE(unit.activeSkill, nullptr) << "the hand strikes back";

    // The hand has 6 left, so it takes 6 of the 8 and leaves 2 in the hit. That breaks it: the
    // boss is stunned and goes on to its next action.
    DamageProperties second = Hit(8, UnitElement::RED, 1);
    const std::optional<AttackResult> broken = behavior.Damage(second, 0);
    ASSERT_TRUE(broken.has_value());
    EXPECT_EQ(broken->damage, 6);
    EXPECT_EQ(second.damage, 2) << "what the hand took comes off the hit";
    EXPECT_EQ(behavior.CurrentAction()->skillType, Skills::NONE);
    EXPECT_TRUE(unit.IsStunned());
    EXPECT_EQ(unit.GetStrength(), 10) << "the next action starts from the start stats";

    // From 60 % to 20 % in one turn skips straight to the last phase.
    boss.Enemy().hp = 24;
    behavior.StepStartTurn();
    EXPECT_EQ(behavior.phase, 0);
    boss.Enemy().hp = 8;
    behavior.StepStartTurn();
    EXPECT_EQ(behavior.phase, 2);
    // Back at 100 percent no lower phase would be due, yet the boss keeps the one it has reached.
    boss.Enemy().hp = 40;
    behavior.StepStartTurn();
    EXPECT_EQ(behavior.phase, 2) << "never back";

    // Column 5 is outside the field of four columns, so no hand covers it and Damage returns
    // nothing.
    DamageProperties outsideHands = Hit(4, UnitElement::RED, 5);
    EXPECT_FALSE(behavior.Damage(outsideHands, 0).has_value());
    boss.logic->gameEvents.onBoardHpZero(boss.Enemy());
    EXPECT_TRUE(behavior.dead);
}

// The ultimate is guarded by a shield that is read through the unit's spell power. Hits wear it
// down, and at 0 the boss loses the ultimate, moves on to its small attack and is stunned.
TEST(World5MiniBoss, BreakingTheShieldCancelsTheUltimate) {
    using Skills = World5MiniBoss::Skills;
    BossBattle boss;
    SkillDefinition small = MakeSkill(boss, "small");
    SkillDefinition ulti = MakeSkill(boss, "ulti");
    World5MiniBossBehaviorDefinition definition;
    definition.smallAttack = &small;
    definition.ultiAttack = &ulti;
    definition.pauseMoveEvent = "pause";
    definition.unpauseMoveEvent = "unpause";
    World5MiniBoss::VariantConfig variant;
    variant.startDelay = 1;
    variant.loopingActions = {{Skills::ULTI, true, 3}, {Skills::SMALL, false, 1}};
    definition.variants = {variant};
    const UnitType& type = boss.AddType("world5_mini", &definition, 10);
    boss.Start(kOpenField, 40);

    Unit& unit = boss.Spawn(type, {1, 1});
    auto& behavior = BossBattle::BehaviorOf<World5MiniBossBehavior>(unit);
    EXPECT_EQ(behavior.CurrentAction(), nullptr) << "waiting out its start delay";
    // The start delay is one turn, so this first end of turn brings in the first action.
    behavior.StepEndTurn();
    ASSERT_NE(behavior.CurrentAction(), nullptr);
    EXPECT_EQ(behavior.CurrentAction()->skillType, Skills::ULTI);
    // Sets the shield by hand to a known size: 5 - 3 leaves 2, and the next hit of exactly 2 has
    // to be enough.
    unit.RequireState().stats.spellPower = 5;

    DamageProperties chip = Hit(3, UnitElement::RED, 1);
    EXPECT_EQ(behavior.Damage(chip, 0)->damage, 3);
    EXPECT_EQ(unit.GetSpellPower(), 2);
    DamageProperties breaker = Hit(2, UnitElement::RED, 1);
    behavior.Damage(breaker, 0);
    EXPECT_EQ(behavior.CurrentAction()->skillType, Skills::SMALL) << "exactly the rest of the shield breaks it";
    EXPECT_TRUE(unit.IsStunned());

    DamageProperties afterwards = Hit(3, UnitElement::RED, 1);
    EXPECT_FALSE(behavior.Damage(afterwards, 0).has_value()) << "outside the ultimate the default damage applies";
}

}  // namespace
}  // namespace grix
