/*
 * Checks what enemies and obstacles do to the units around them and to their own baseline when
 * they are killed or hit. A scenario fills a result with its title, places units of fixed stats,
 * triggers the event with `Kill` and `WaitForStable` or with `NextTurn`, and then asserts on the
 * unit pointers it kept. The scenarios share the harness's boards and count from full hit points,
 * so each needs a reset before it. Crit and block chances are set to 0 wherever stats are given,
 * which keeps luck out of the figures.
 */
#include <utility>
#include <vector>

#include "battle/units/Unit.h"
#include "tools/qa/scenarios/IntegrationScenarios.h"

namespace grix {
namespace {

constexpr const char* kNiflunge = "unit_enemy_niflunge";
constexpr const char* kLandwight = "unit_landwight";
constexpr const char* kLineBlaster = "unit_enemy_lineblaster";

// `success` starts as true, so a scenario passes unless an assertion records a failure.
GameIntegrationTestResult Result(const char* title) {
    return {.testGroup = IntegrationTestsEnemyUnits::kGroup, .testName = title};
}

// A name that is not listed is not added at all, rather than added as false.
WaveItemInstanceData Flags(std::initializer_list<const char*> names) {
    WaveItemInstanceData data;
    for (const char* name : names) {
        data.AddBool(name, true);
    }
    return data;
}

/// The line blaster with its arrows, killed amid enemies of 10 on the cells: its piercing, of its spell power of 3,
/// leaves each of them 7, and with `throughTheBaseline` the baseline takes the 3 too.
GameIntegrationTestResult LineBlaster(GameIntegrationTester& tester, const char* title,
                                      const WaveItemInstanceData& arrows, std::vector<Vector2i> cells,
                                      bool throughTheBaseline) {
    GameIntegrationTestResult result = Result(title);
    // Cell (3, 2) is the centre of the 7 by 5 grid, so there is room for targets in all four
    // directions.
    Unit* blaster =
        tester.Spawn(kLineBlaster).WithStats(4, 3, 0, 0, 0).WithInstanceData(arrows).At(Side::Enemy, 3, 2).Do();
    const std::vector<Unit*> niflunges =
        tester.Spawn(kNiflunge).WithStats(10, 0, 2, 0, 0).At(Side::Enemy, std::move(cells)).DoMultiple();

    // The piercing follows from the death, so the strengths may be read only once the battle has
    // settled.
    tester.Kill(blaster);
    tester.WaitForStable();

    for (const Unit* niflunge : niflunges) {
        GameIntegrationTester::AssertHasStrength(result, niflunge, 7);
        if (throughTheBaseline) {
            // The check compares the board's total, so it expects the same 3 on each pass, not 3
            // per niflunge.
            tester.AssertDamageTaken(result, Side::Enemy, 3);
        }
    }
    return result;
}

}  // namespace

GameIntegrationTestResult IntegrationTestsEnemyUnits::PoisonMushroomPoisonsOnDeath() {
    GameIntegrationTestResult result = Result("the mushroom's poison on death, of spell-power strength");
    Unit* mushroom = tester.Spawn("unit_obstacle_mushroom_02").WithStats(4, 3, 0, 0, 0).At(Side::Enemy, 1, 1).Do();
    // Seven of the eight cells around the mushroom are filled. The free one, (1, 0), lies in front
    // of it, so the landwight's 4 meets the mushroom's 4 undiminished.
    const std::vector<Unit*> niflunges = tester.Spawn(kNiflunge)
                                             .WithStats(10, 0, 2, 0, 0)
                                             .At(Side::Enemy, {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 0}, {2, 1}, {2, 2}})
                                             .DoMultiple();
    tester.Spawn(kLandwight).WithStrength(4).WithForm(UnitForm::Column).At(Side::Player, 1, 0).Do();

    tester.NextTurn();

    GameIntegrationTester::AssertUnitDead(result, mushroom);
    for (const Unit* niflunge : niflunges) {
        // One turn has let the poison bite once, 10 - 3 = 7, and the poison must still be there
        // afterwards.
        GameIntegrationTester::AssertHasBuff(result, niflunge, BuffTypes::Dot, 3, true);
        GameIntegrationTester::AssertHasStrength(result, niflunge, 7);
    }
    return result;
}

GameIntegrationTestResult IntegrationTestsEnemyUnits::LineBlasterLeftAndRight() {
    return LineBlaster(tester, "the line blaster's piercing to the left and right, of spell-power strength",
                       Flags({"Left Arrow", "Right Arrow"}), {{0, 2}, {1, 2}, {2, 2}, {4, 2}, {5, 2}}, false);
}

// The targets stand before and behind the blaster in column 3. The baseline's 3 is the sum over
// both arrows.
GameIntegrationTestResult IntegrationTestsEnemyUnits::LineBlasterForwardAndBack() {
    return LineBlaster(tester,
                       "the line blaster's piercing forward and back, of spell-power strength, hitting the baseline",
                       Flags({"Forward Arrow", "Back Arrow"}), {{3, 0}, {3, 1}, {3, 3}, {3, 4}}, true);
}

GameIntegrationTestResult IntegrationTestsEnemyUnits::BombExplodes() {
    GameIntegrationTestResult result = Result("the bomb's explosion, of spell-power damage");
    Unit* bomb = tester.Spawn("unit_bomb_spellpower_progression").WithStats(4, 3, 0, 0, 0).At(Side::Enemy, 1, 1).Do();
    // The targets fill the eight cells around the bomb, so the corners must lose the 3 as well.
    const std::vector<Unit*> niflunges =
        tester.Spawn(kNiflunge)
            .WithStats(10, 0, 2, 0, 0)
            .At(Side::Enemy, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}})
            .DoMultiple();

    tester.Kill(bomb);
    tester.WaitForStable();

    for (const Unit* niflunge : niflunges) {
        GameIntegrationTester::AssertHasStrength(result, niflunge, 7);
    }
    return result;
}

GameIntegrationTestResult IntegrationTestsEnemyUnits::StunBombStuns() {
    GameIntegrationTestResult result = Result("Stun bomb stuns when killed");
    Unit* bomb = tester.Spawn("unit_obstacle_stun_bomb").WithStats(4, 3, 0, 0, 0).At(Side::Enemy, 1, 1).Do();
    const std::vector<Unit*> niflunges = tester.Spawn(kNiflunge)
                                             .WithStats(10, 0, 2, 0, 0)
                                             .At(Side::Enemy, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}})
                                             .DoMultiple();
    // The boss takes the eighth cell around the bomb, to show that the stun reaches a boss too.
    Unit* boss = tester.Spawn("unit_boss_jotar").WithStats(10, 0, 2, 0, 0).At(Side::Enemy, 2, 2).Do();

    tester.Kill(bomb);
    tester.WaitForStable();

    for (const Unit* niflunge : niflunges) {
        GameIntegrationTester::AssertHasStrength(result, niflunge, 7);
        GameIntegrationTester::AssertStunned(result, niflunge, true);
    }
    GameIntegrationTester::AssertStunned(result, boss, true);
    GameIntegrationTester::AssertStunned(result, boss, true);
    return result;
}

GameIntegrationTestResult IntegrationTestsEnemyUnits::Weakspot() {
    GameIntegrationTestResult result = Result("Hit on Weakspot stops attack and deals double damage to baseline");
    // The weakspot stands in front of the niflunge in the attacked column. The landwight's 4 is
    // doubled to 8 on the baseline, while the niflunge behind keeps its 10 because the attack ends
    // at the weakspot.
    tester.Spawn("unit_enemy_weakspot_white").At(Side::Enemy, 1, 1).Do();
    Unit* niflunge = tester.Spawn(kNiflunge).WithStats(10, 10, 10, 0, 0).At(Side::Enemy, 1, 2).Do();
    tester.Spawn(kLandwight).WithStrength(4).WithForm(UnitForm::Column).At(Side::Player, 1, 0).Do();

    tester.NextTurn();

    tester.AssertDamageTaken(result, Side::Enemy, 8);
    GameIntegrationTester::AssertHasStrength(result, niflunge, 10);
    return result;
}

}  // namespace grix
