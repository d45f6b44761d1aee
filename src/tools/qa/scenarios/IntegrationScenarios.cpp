/*
 * Builds the list through which the rule scenarios are run, and runs a single one of them. An
 * entry pairs its group and scenario names with a callable bound to a shared group object, and the
 * group objects hold a reference to one harness. That harness must therefore outlive the list, and
 * as the scenarios share its two boards they have to run one after another.
 */
#include "tools/qa/scenarios/IntegrationScenarios.h"

#include <memory>

namespace grix {

std::vector<IntegrationScenario> AllIntegrationScenarios(GameIntegrationTester& tester) {
    // The stored callables share ownership of these two objects, which so outlive this function
    // and last until the last copy of an entry is gone.
    auto enemy = std::make_shared<IntegrationTestsEnemyUnits>(tester);
    auto player = std::make_shared<IntegrationTestsPlayerUnits>(tester);
    std::vector<IntegrationScenario> scenarios;
    // The outer lambda may capture by reference because it is called only in this function; the
    // stored one takes pointer and method by value, or it would refer to dead locals when run.
    const auto addEnemy = [&](const char* name, GameIntegrationTestResult (IntegrationTestsEnemyUnits::*method)()) {
        scenarios.push_back({IntegrationTestsEnemyUnits::kGroup, name, [enemy, method] { return (*enemy.*method)(); }});
    };
    const auto addPlayer = [&](const char* name, GameIntegrationTestResult (IntegrationTestsPlayerUnits::*method)()) {
        scenarios.push_back(
            {IntegrationTestsPlayerUnits::kGroup, name, [player, method] { return (*player.*method)(); }});
    };

    // The calls fix the order of the list. The name is plain text beside the method pointer, so a
    // renamed method needs both changed.
    addEnemy("PoisonMushroomPoisonsOnDeath", &IntegrationTestsEnemyUnits::PoisonMushroomPoisonsOnDeath);
    addEnemy("LineBlasterLeftAndRight", &IntegrationTestsEnemyUnits::LineBlasterLeftAndRight);
    addEnemy("LineBlasterForwardAndBack", &IntegrationTestsEnemyUnits::LineBlasterForwardAndBack);
    addEnemy("BombExplodes", &IntegrationTestsEnemyUnits::BombExplodes);
    addEnemy("StunBombStuns", &IntegrationTestsEnemyUnits::StunBombStuns);
    addEnemy("Weakspot", &IntegrationTestsEnemyUnits::Weakspot);

    addPlayer("LandwightHitsBaseline", &IntegrationTestsPlayerUnits::LandwightHitsBaseline);
    addPlayer("LandwightStunsSeparateTargets", &IntegrationTestsPlayerUnits::LandwightStunsSeparateTargets);
    addPlayer("LargeMoleWarriorRank4StunTilePlacement",
              &IntegrationTestsPlayerUnits::LargeMoleWarriorRank4StunTilePlacement);
    addPlayer("ValkyrieSpellHitsTwoTargetsForSure", &IntegrationTestsPlayerUnits::ValkyrieSpellHitsTwoTargetsForSure);
    addPlayer("ValkyrieSpell0", &IntegrationTestsPlayerUnits::ValkyrieSpell0);
    addPlayer("ValkyrieSpell1", &IntegrationTestsPlayerUnits::ValkyrieSpell1);
    addPlayer("ValkyrieAttack1", &IntegrationTestsPlayerUnits::ValkyrieAttack1);
    addPlayer("ValkyrieAttack2", &IntegrationTestsPlayerUnits::ValkyrieAttack2);
    addPlayer("BearSpell0", &IntegrationTestsPlayerUnits::BearSpell0);
    addPlayer("BearSpell1", &IntegrationTestsPlayerUnits::BearSpell1);
    addPlayer("BearAttack1", &IntegrationTestsPlayerUnits::BearAttack1);
    addPlayer("BeaverWarriorSpell0and1", &IntegrationTestsPlayerUnits::BeaverWarriorSpell0and1);
    addPlayer("BeaverWarriorAttack1and2", &IntegrationTestsPlayerUnits::BeaverWarriorAttack1and2);
    addPlayer("DragonTamerAttack1", &IntegrationTestsPlayerUnits::DragonTamerAttack1);
    addPlayer("DragonTamerAttack2", &IntegrationTestsPlayerUnits::DragonTamerAttack2);
    addPlayer("DragonTamerSpell0and1", &IntegrationTestsPlayerUnits::DragonTamerSpell0and1);
    addPlayer("DwarfSpell", &IntegrationTestsPlayerUnits::DwarfSpell);
    addPlayer("DwarfAttack1", &IntegrationTestsPlayerUnits::DwarfAttack1);
    addPlayer("DwarfAttack2", &IntegrationTestsPlayerUnits::DwarfAttack2);
    addPlayer("CritDebuffDoesntMakeDotsCrit", &IntegrationTestsPlayerUnits::CritDebuffDoesntMakeDotsCrit);
    addPlayer("LandWyrmPoisonSplash", &IntegrationTestsPlayerUnits::LandWyrmPoisonSplash);
    return scenarios;
}

GameIntegrationTestResult RunIntegrationScenario(GameIntegrationTester& tester, const IntegrationScenario& scenario) {
    // Baseline damage is counted from full hit points: after the 8 of `Weakspot`,
    // `LandwightHitsBaseline` would see 12 instead of 4.
    tester.Reset();
    return scenario.run();
}

}  // namespace grix
