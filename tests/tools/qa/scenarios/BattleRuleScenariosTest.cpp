#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/flow/GameLogic.h"
#include "content/GameConfig.h"
#include "content/LogicTypes.h"
#include "content/catalogue/Universe.h"
#include "content/loading/GameConfigInitExtension.h"
#include "content/units/UnitTypeConfig.h"
#include "engine/assets/Assets.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "support/TestLog.h"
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
        Universe& universe = battle.universe;
        universe.units = sample.units;
        universe.units.push_back(&battle.matchFive);
        universe.levels = sample.levels;
        universe.locations = sample.locations;
        universe.items = sample.items;
        universe.chests = sample.chests;
        universe.worlds = sample.worlds;
        universe.treasureCavesConfiguration = sample.treasureCavesConfiguration;
        for (const char* missing : {"Failed to find level: ", "Can't find unit type with id: ",
                                    "Unit exists in gameconfig but not as a unittype: "}) {
            TestLog::AllowErrors(missing);
        }
        GameConfigInitExtension::InitVisuals(content, &universe);
        player.InitModel(&universe, content, battle.settings);
        player.hero.level = 1;

        tester = std::make_unique<GameIntegrationTester>(Required(content.GetLocation("location_integration_tests")),
                                                         GameIntegrationTester::Models{.gameLogicConfig = battle.rules,
                                                                                       .tweakValues = battle.tweaks,
                                                                                       .universe = universe,
                                                                                       .gameConfig = content,
                                                                                       .settings = battle.settings,
                                                                                       .userProgressionData = player});
    }

    TinyBattle battle;
    GameConfig content;
    UserProgressionData player;
    std::unique_ptr<GameIntegrationTester> tester;
};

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
    const std::vector<std::string> names = {
        "BearAttack1",          "BeaverWarriorAttack1and2", "CritDebuffDoesntMakeDotsCrit",
        "LandWyrmPoisonSplash", "ValkyrieAttack1",          "DwarfAttack1",
        "DwarfAttack2"};
    int ran = 0;
    for (const IntegrationScenario& scenario : AllIntegrationScenarios(*tester)) {
        if (std::ranges::find(names, scenario.name) != names.end()) {
            const GameIntegrationTestResult result = RunIntegrationScenario(*tester, scenario);
            EXPECT_TRUE(result.success) << scenario.name << ": " << result.error;
            ++ran;
        }
    }
    EXPECT_EQ(ran, 7);
}

}  // namespace
}  // namespace grix
