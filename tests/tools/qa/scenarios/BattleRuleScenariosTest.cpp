/*
 * Runs the scenario list against a small battle on sample content, then sweeps the player's
 * creatures through their forms and ability ranks. The fixture puts battle, content and player
 * into one tester; most tests take scenarios from AllIntegrationScenarios, pass them to
 * RunIntegrationScenario and read success and error from the result. The last test drives the
 * tester itself: reset, spawn, wait until stable, act, then compare the boards before and after.
 * The scenarios share one tester within a test, while gtest builds a new fixture for each test.
 */
#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "battle/board/Board.h"
#include "battle/board/UnitGrid.h"
#include "battle/board/UnitGridSlot.h"
#include "battle/flow/GameLogic.h"
#include "battle/units/Unit.h"
#include "content/GameConfig.h"
#include "content/LogicTypes.h"
#include "content/catalogue/Universe.h"
#include "content/units/UnitTypeConfig.h"
#include "engine/assets/Assets.h"
#include "progress/UserProgressionData.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TinyBattle.h"
#include "tools/qa/scenarios/IntegrationScenarios.h"

namespace grix {
namespace {

/// The sample content and its catalogue's creatures and proving ground, with the tiny battle's tuning and back lines.
class BattleRuleScenarios : public testing::Test {
protected:
    void SetUp() override {
        SampleContent::Load(content);
        // The sample has no match-five unit yet: the tiny one stands in.
        content.Add(content.units, battle.matchFive.data.id);
        RegisterLogicTypes();
        const Universe& sample = Required(engine::Assets::Load<Universe>("content/catalogue/universe.json"));
        // This is a reference to the battle's own universe, so what is filled in here is what the
        // battle sees. The loaded sample is const: its lists are copied out, and the tiny
        // match-five unit joins the copy alone. That unit is added by address and stays a member
        // of the battle.
        Universe& universe = battle.universe;
        universe.units = sample.units;
        universe.units.push_back(&battle.matchFive);
        universe.levels = sample.levels;
        battle.TakeSampleCatalogue(content, player);

        tester = std::make_unique<GameIntegrationTester>(Required(content.GetLocation("location_integration_tests")),
                                                         GameIntegrationTester::Models{.gameLogicConfig = battle.rules,
                                                                                       .tweakValues = battle.tweaks,
                                                                                       .universe = universe,
                                                                                       .gameConfig = content,
                                                                                       .settings = battle.settings,
                                                                                       .userProgressionData = player});
    }

    // Members are destroyed in reverse order, so the tester goes before the player, content and
    // battle it was built from. Keep it declared last.
    TinyBattle battle;
    GameConfig content;
    UserProgressionData player;
    std::unique_ptr<GameIntegrationTester> tester;
};

TEST_F(BattleRuleScenarios, EveryScenarioHoldsOnTheSampleContent) {
    for (const IntegrationScenario& scenario : AllIntegrationScenarios(*tester)) {
        const GameIntegrationTestResult result = RunIntegrationScenario(*tester, scenario);
        // EXPECT lets the loop go on after a failure, so one run reports each broken scenario with
        // its group, name and joined errors.
        EXPECT_TRUE(result.success) << scenario.group << ": " << scenario.name << ": " << result.error;
    }
}

TEST_F(BattleRuleScenarios, TheEnemyScenariosHoldOnTheSampleContent) {
    int ran = 0;
    for (const IntegrationScenario& scenario : AllIntegrationScenarios(*tester)) {
        if (scenario.group != IntegrationTestsEnemyUnits::kGroup) {
            continue;
        }
        const GameIntegrationTestResult result = RunIntegrationScenario(*tester, scenario);
        EXPECT_TRUE(result.success) << scenario.name << ": " << result.error;
        EXPECT_EQ(result.testGroup, scenario.group);
        ++ran;
    }
    // The count keeps the filter honest: if the group were renamed or its scenarios dropped from
    // the list, the loop would skip them and still pass without it. A scenario added to the group
    // must raise the 6.
    EXPECT_EQ(ran, 6);
}

TEST_F(BattleRuleScenarios, ColumnsStrikeAndPierceAndMatchedCreaturesStun) {
    const std::vector<std::string> names = {"LandwightHitsBaseline",
                                            "LandwightStunsSeparateTargets",
                                            "LargeMoleWarriorRank4StunTilePlacement",
                                            "ValkyrieSpellHitsTwoTargetsForSure",
                                            "DragonTamerAttack1",
                                            "DragonTamerAttack2"};
    for (const IntegrationScenario& scenario : AllIntegrationScenarios(*tester)) {
        if (std::ranges::find(names, scenario.name) != names.end()) {
            const GameIntegrationTestResult result = RunIntegrationScenario(*tester, scenario);
            EXPECT_TRUE(result.success) << scenario.name << ": " << result.error;
        }
    }
}

TEST_F(BattleRuleScenarios, SpellsCountOnlyTheCastsThatTheScenarioTriggers) {
    const std::vector<std::string> names = {"ValkyrieSpell0", "ValkyrieSpell1", "BearSpell0", "BearSpell1",
                                            "DragonTamerSpell0and1"};
    // Counts the names found in the list. With five names, one renamed scenario leaves this at 4
    // and fails the test, even though the other four hold.
    int ran = 0;
    for (const IntegrationScenario& scenario : AllIntegrationScenarios(*tester)) {
        if (std::ranges::find(names, scenario.name) != names.end()) {
            const GameIntegrationTestResult result = RunIntegrationScenario(*tester, scenario);
            EXPECT_TRUE(result.success) << scenario.name << ": " << result.error;
            ++ran;
        }
    }
    EXPECT_EQ(ran, 5);
}

TEST_F(BattleRuleScenarios, AttacksAndSpellsReachAlliesAndTheUnitsBeyond) {
    const std::vector<std::string> names = {"BearAttack1",
                                            "BeaverWarriorAttack1and2",
                                            "CritDebuffDoesntMakeDotsCrit",
                                            "LandWyrmPoisonSplash",
                                            "ValkyrieAttack1",
                                            "ValkyrieAttack2",
                                            "DwarfAttack1",
                                            "DwarfAttack2"};
    int ran = 0;
    for (const IntegrationScenario& scenario : AllIntegrationScenarios(*tester)) {
        if (std::ranges::find(names, scenario.name) != names.end()) {
            const GameIntegrationTestResult result = RunIntegrationScenario(*tester, scenario);
            EXPECT_TRUE(result.success) << scenario.name << ": " << result.error;
            ++ran;
        }
    }
    // Equal to the length of the list of names above; change both together.
    EXPECT_EQ(ran, 8);
}

/// What a skill can change on both boards: each unit's strength, charge, form, buffs and stun, each cell's effects and
/// each hero's hit points and shield.
std::vector<std::tuple<int, int, int, int, int, bool, bool>> BoardState(const GameIntegrationTester& tester) {
    // One row per hero and one per cell, in a fixed order: player side first, then enemy, cells by
    // x and then y. Two snapshots can therefore be compared row by row. A 7 by 5 grid gives 1 + 35
    // rows a side, 72 in all.
    std::vector<std::tuple<int, int, int, int, int, bool, bool>> state;
    for (const Side side : {Side::Player, Side::Enemy}) {
        const Board& board = tester.GetBoard(side);
        // A hero's row uses just the first two columns; the constant rest never makes two
        // snapshots differ.
        state.emplace_back(board.GetHp(), board.GetShield(), 0, 0, 0, false, false);
        for (int x = 0; x < tester.gridSize.x; ++x) {
            for (int y = 0; y < tester.gridSize.y; ++y) {
                const Unit* unit = board.GetUnit(x, y);
                const UnitGridSlot* slot = board.GetUnitGrid().GetSlot(x, y);
                // A missing or inactive unit is written as -1, so a unit that dies shows up as a
                // change and differs from a live one at 0. Tile effects hang on the slot instead
                // and are counted under empty cells too.
                const bool live = unit != nullptr && unit->active;
                state.emplace_back(live ? unit->GetStrength() : -1, live ? unit->GetAttackDelay() : -1,
                                   live && unit->unitState ? static_cast<int>(unit->unitState->form) : -1,
                                   live ? static_cast<int>(unit->GetBuffs().size()) : -1,
                                   slot != nullptr ? static_cast<int>(slot->tileEffects.size()) : -1,
                                   live && unit->IsStunned(), live && unit->IsFrozen());
            }
        }
    }
    return state;
}

// Adds the enemy hero's hit points to the strength of the active units, so damage shows whether it
// lands on a unit or on the back line. With 50 hit points and units at 100 and 30 the sum is 180;
// when the second dies it is 150.
int EnemyStrengthAndHp(const GameIntegrationTester& tester) {
    const Board& board = tester.GetBoard(Side::Enemy);
    int total = board.GetHp();
    for (const Unit* unit : board.GetUnitGrid().GetAllUnits()) {
        total += unit != nullptr && unit->active ? unit->GetStrength() : 0;
    }
    return total;
}

TEST_F(BattleRuleScenarios, EveryPlayerCreatureTakesEachFormAndCastsItsAttackAndSpellAtEveryAbilityRank) {
    int creatures = 0;
    for (const auto& [unitId, unitType] : content.units) {
        if (!unitType->player || unitId == battle.matchFive.data.id) {
            continue;
        }
        ++creatures;
        for (const UnitForm form : {UnitForm::Base, UnitForm::Wall}) {
            SCOPED_TRACE(fmt::format("{} as {}", unitId, EnumName(form)));
            // Each form and rank starts from a reset board, so nothing cast by the creature before
            // it can count for this one.
            tester->Reset();
            tester->Spawn(unitId).WithForm(form).WithStats(10, 5, 3, 0, 0).At(Side::Player, 2, 0).Do();
            tester->WaitForStable();
            // A new result for each check: errors are joined in a result, so a shared one would
            // carry an earlier failure into later traces.
            GameIntegrationTestResult result;
            tester->AssertUnitExists(result, Side::Player, {2, 0}, form, -1);
            EXPECT_TRUE(result.success) << result.error;
        }
        // The ranks at which the first spell rank, the second attack rank, the second spell rank and the third
        // attack rank are reached.
        for (const UnitForm form : {UnitForm::Column, UnitForm::Large2x2}) {
            // Two forms at four ranks make 8 casts for a creature, 176 for the 22 creatures
            // counted at the end.
            for (const int rank : {1, 2, 4, 6}) {
                SCOPED_TRACE(fmt::format("{} as {} at rank {}", unitId, EnumName(form), rank));
                tester->Reset();
                // With the whole enemy side filled, a strike or spell finds a target whichever
                // cells it picks.
                tester->Spawn("unit_enemy_niflunge").WithStats(100, 0, 10, 0, 0).AtWholeSide(Side::Enemy).DoMultiple();
                // A charging ally for the spells that reach the player's own attackers.
                tester->Spawn("unit_landwight")
                    .WithForm(UnitForm::Column)
                    .WithStats(10, 5, 10, 0, 0)
                    .At(Side::Player, 5, 0)
                    .Do();
                Unit* unit = tester->Spawn(unitId)
                                 .WithForm(form)
                                 .WithRank(rank)
                                 .WithStats(10, 5, 0, 0, 0)
                                 .At(Side::Player, 2, 0)
                                 .Do();
                // The unit is dereferenced below, so a failed spawn must stop here. ASSERT leaves
                // the whole test, not just this rank.
                ASSERT_NE(unit, nullptr);
                tester->WaitForStable();
                GameIntegrationTestResult result;
                tester->AssertUnitExists(result, Side::Player, {2, 0}, form, -1);
                EXPECT_TRUE(result.success) << result.error;

                // Taken once the spawns have settled, so their own effects are not mistaken for
                // the spell's. Both sides are recorded because a spell may only help its own.
                const auto beforeSpell = BoardState(*tester);
                // The attack is triggered directly, without a turn passing, so what changes
                // between the snapshots comes from the cast and not from a turn's charging.
                EXPECT_TRUE(unit->Attack(AttackTrigger::OnAttackForm,
                                         {.onlyDieAfterUseSkills = false, .skillStatsPercent = 100}));
                tester->WaitForStable();
                EXPECT_TRUE(BoardState(*tester) != beforeSpell) << "the spell changed nothing";

                // Measured again after the spell, so that the damage the spell did cannot pass for
                // the attack's.
                const int beforeAttack = EnemyStrengthAndHp(*tester);
                tester->NextTurn();
                EXPECT_LT(EnemyStrengthAndHp(*tester), beforeAttack) << "the attack hurt nothing";
            }
        }
    }
    // Shows that the sweep was not cut short by the filter above. A player creature added to the
    // sample content must raise the number.
    EXPECT_EQ(creatures, 22);
}

}  // namespace
}  // namespace grix
