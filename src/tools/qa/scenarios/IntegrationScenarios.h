#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/qa/scenarios/GameIntegrationTester.h"

namespace grix {

/// Pins down how the enemies and obstacles of the content behave.
class IntegrationTestsEnemyUnits {
public:
    static constexpr const char* kGroup = "Enemy Units";

    explicit IntegrationTestsEnemyUnits(GameIntegrationTester& tester) : tester(tester) {}

    GameIntegrationTestResult PoisonMushroomPoisonsOnDeath();
    GameIntegrationTestResult LineBlasterLeftAndRight();
    GameIntegrationTestResult LineBlasterForwardAndBack();
    GameIntegrationTestResult BombExplodes();
    GameIntegrationTestResult StunBombStuns();
    GameIntegrationTestResult Weakspot();

private:
    GameIntegrationTester& tester;
};

/// Pins down the attacks and spells of the player's creatures, rank by rank.
class IntegrationTestsPlayerUnits {
public:
    static constexpr const char* kGroup = "Player Units";
    // The unit ranks at which the ability ranks are reached
    static constexpr int unitRankSpell0 = 1;
    static constexpr int unitRankAttack1 = 2;
    static constexpr int unitRankSpell1 = 4;
    static constexpr int unitRankAttack2 = 6;

    explicit IntegrationTestsPlayerUnits(GameIntegrationTester& tester) : tester(tester) {}

    GameIntegrationTestResult LandwightHitsBaseline();
    GameIntegrationTestResult LandwightStunsSeparateTargets();
    GameIntegrationTestResult LargeMoleWarriorRank4StunTilePlacement();
    GameIntegrationTestResult ValkyrieSpellHitsTwoTargetsForSure();
    GameIntegrationTestResult ValkyrieSpell0();
    GameIntegrationTestResult ValkyrieSpell1();
    GameIntegrationTestResult ValkyrieAttack1();
    GameIntegrationTestResult ValkyrieAttack2();
    GameIntegrationTestResult BearSpell0();
    GameIntegrationTestResult BearSpell1();
    GameIntegrationTestResult BearAttack1();
    GameIntegrationTestResult BeaverWarriorSpell0and1();
    GameIntegrationTestResult BeaverWarriorAttack1and2();
    GameIntegrationTestResult DragonTamerAttack1();
    GameIntegrationTestResult DragonTamerAttack2();
    GameIntegrationTestResult DragonTamerSpell0and1();
    GameIntegrationTestResult DwarfSpell();
    GameIntegrationTestResult DwarfAttack1();
    GameIntegrationTestResult DwarfAttack2();
    GameIntegrationTestResult CritDebuffDoesntMakeDotsCrit();
    GameIntegrationTestResult LandWyrmPoisonSplash();

private:
    /// Both valkyrie spell scenarios: a column, then after a reset a 2x2, against a full enemy side.
    GameIntegrationTestResult ValkyrieSpell(const std::string& title, int rank, int columnTotal, int largeTotal);

    GameIntegrationTester& tester;
};

/// The group of the bosses, which has no scenario yet.
class IntegrationTestsBosses {
public:
    explicit IntegrationTestsBosses(GameIntegrationTester& /*tester*/) {}
};

/// One scenario of a group, by name.
struct IntegrationScenario {
    std::string group;
    std::string name;
    std::function<GameIntegrationTestResult()> run;
};

/// Every scenario of every group, in the order of their groups, over the harness.
std::vector<IntegrationScenario> AllIntegrationScenarios(GameIntegrationTester& tester);

/// Resets the harness before each scenario, as their figures assume empty boards at full hit points, and runs it.
GameIntegrationTestResult RunIntegrationScenario(GameIntegrationTester& tester, const IntegrationScenario& scenario);

}  // namespace grix
