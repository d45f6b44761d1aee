/*
 * Tests the scenario harness itself: spawning, turns, resets, kills, and the way its assertions
 * report. The fixture gives the first location a small level, registers the tiny creatures and
 * resets the tester once, so a test can spawn at once. The harness's assertions do not stop a
 * test; they write into the shared result, whose success flag and joined error text the tests then
 * check through gtest.
 */
#include <gtest/gtest.h>

#include "battle/board/Board.h"
#include "battle/flow/GameLogic.h"
#include "battle/units/Unit.h"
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
#include "tools/qa/scenarios/GameIntegrationTester.h"

namespace grix {
namespace {

/// The sample content whose first location has an empty level of the harness's size, and the tiny creatures.
class HarnessTest : public testing::Test {
protected:
    void SetUp() override {
        SampleContent::Load(content);
        // The tiny creatures live in the battle, while the tester reads the content, so each gets
        // an entry there under the same id. The element is copied from the battle's content and
        // the visuals are the battle's own type, which must outlive the content's use of it.
        for (UnitType* type : {&battle.red, &battle.green, &battle.yellow, &battle.matchFive}) {
            UnitTypeConfig& config = content.Add(content.units, type->data.id);
            config.element = battle.content.GetUnit(type->data.id)->element;
            config.visuals = type;
        }
        // Seven by five gives 35 cells, from {0, 0} to {6, 4}; the whole-side test counts on both
        // numbers.
        battle.AddLevel({.id = "world1_ms_0010_1", .sizeX = 7, .sizeY = 5});
        RegisterLogicTypes();
        const Universe& sample = Required(engine::Assets::Load<Universe>("content/catalogue/universe.json"));
        battle.universe.locations = sample.locations;
        battle.universe.items = sample.items;
        battle.universe.chests = sample.chests;
        battle.universe.treasureCavesConfiguration = sample.treasureCavesConfiguration;
        // The universe here gets locations, items and chests from the sample but not its units or
        // levels, so sample entries that name those cannot be resolved. The errors are allowed
        // before the visuals are initialised, since that is where the entries are matched.
        for (const char* missing : {"Failed to find level: ", "Can't find unit type with id: ",
                                    "Unit exists in gameconfig but not as a unittype: "}) {
            TestLog::AllowErrors(missing);
        }
        GameConfigInitExtension::InitVisuals(content, &battle.universe);
        player.InitModel(&battle.universe, content, battle.settings);
        player.hero.level = 1;

        tester = std::make_unique<GameIntegrationTester>(Required(content.GetLocation("world1_ms_0010")),
                                                         GameIntegrationTester::Models{.gameLogicConfig = battle.rules,
                                                                                       .tweakValues = battle.tweaks,
                                                                                       .universe = battle.universe,
                                                                                       .gameConfig = content,
                                                                                       .settings = battle.settings,
                                                                                       .userProgressionData = player});
        tester->Reset();
    }

    std::string Red() const { return battle.red.data.id; }

    TinyBattle battle;
    GameConfig content;
    UserProgressionData player;
    std::unique_ptr<GameIntegrationTester> tester;
    // Shared by the assertions of one test. It starts out successful, and gtest's new fixture for
    // each test clears it.
    GameIntegrationTestResult result{.testGroup = "Harness", .testName = "test"};
};

TEST_F(HarnessTest, FailuresAreJoinedAndTheScenarioGoesOn) {
    GameIntegrationTester::AssertNumberAtMost(result, 3, 2);
    // A null unit counts as dead, so this call adds nothing to the joined text below, which holds
    // the failures in call order.
    GameIntegrationTester::AssertUnitDead(result, nullptr);
    GameIntegrationTester::AssertHasBuff(result, nullptr, BuffTypes::Dot, 3, true);
    GameIntegrationTester::AssertHasStrength(result, nullptr, 4);

    EXPECT_FALSE(result.success);
    EXPECT_EQ(
        result.error,
        "number 3, is bigger than expected max 2 | unit is null, expected a buff | unit is null, expected dot buff");
}

TEST_F(HarnessTest, AFormationIsSpawnedBesideItsFirstUnitAndTheWholeSideIsEveryCell) {
    // The formation grows along y from the given cell: {0, 0} is the unit returned, {0, 1} and {0,
    // 2} are spawned beside it.
    Unit* first = tester->Spawn(Red()).At(Side::Player, 0, 0).MakeMatchFormation(MatchKind::Column).Do();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(tester->GetBoard(Side::Player).GetUnit(0, 0), first);
    for (const int y : {1, 2}) {
        EXPECT_NE(tester->GetBoard(Side::Player).GetUnit(0, y), nullptr) << y;
    }

    const std::vector<Unit*> all = tester->Spawn(Red()).WithStrength(2).AtWholeSide(Side::Enemy).DoMultiple();
    ASSERT_EQ(all.size(), 35u);
    // Units come back by x and then y, at index x * 5 + y: index 5 is {1, 0} and index 34 is {6,
    // 4}.
    EXPECT_EQ(all[5]->slot->position, Vector2i(1, 0));
    tester->AssertUnitExists(result, Side::Enemy, {6, 4}, UnitForm::Base, 2);
    GameIntegrationTester::AssertTotalDamageTaken(result, all, 35, 3);
    EXPECT_TRUE(result.success) << result.error;

    // Must come before the spawn that logs it. The whole side was filled above, so {3, 3} is taken
    // and the spawn gives null.
    TestLog::ExpectError("already exists there");
    EXPECT_EQ(tester->Spawn(Red()).At(Side::Enemy, 3, 3).Do(), nullptr) << "the cell is taken";
}

TEST_F(HarnessTest, AColumnStrikesTheEmptyBoardsBackLineOnTheNextTurnAndResetRestoresIt) {
    // No enemy unit stands in the way, so the column's full strength reaches the enemy hero.
    tester->Spawn(Red()).WithForm(UnitForm::Column).At(Side::Player, 1, 0).Do();
    tester->NextTurn();
    tester->AssertDamageTaken(result, Side::Enemy, TinyBattle::kColumnStrength);
    EXPECT_TRUE(result.success) << result.error;

    tester->Reset();
    tester->AssertDamageTaken(result, Side::Enemy, 0);
    // Meant to fail: the message shows that the reset emptied the cell. The form and strength
    // asked for play no part, since no unit is found.
    tester->AssertUnitExists(result, Side::Player, {1, 0}, UnitForm::Invalid, 0);
    EXPECT_EQ(result.error, "unit does not exist at X: 1 y: 0");
}

TEST_F(HarnessTest, KilledAndRemovedUnitsCountAsDead) {
    Unit* killed = tester->Spawn(Red()).At(Side::Enemy, 2, 0).Do();
    Unit* removed = tester->Spawn(Red()).At(Side::Enemy, 4, 0).Do();
    tester->WaitForStable();
    tester->Kill(killed);
    tester->Remove(Side::Enemy, {4, 0});
    tester->WaitForStable();

    GameIntegrationTester::AssertUnitDead(result, killed);
    GameIntegrationTester::AssertUnitDead(result, removed);
    // The pointer still holds what the spawn returned, yet a killed unit is reported just like a
    // null one. As this is the sole error, both checks for death above passed.
    GameIntegrationTester::AssertHasBuff(result, killed, BuffTypes::Buff, 5, false);
    EXPECT_EQ(tester->GetBoard(Side::Enemy).GetUnit(4, 0), nullptr);
    EXPECT_EQ(result.error, "unit is null, expected a buff");
}

}  // namespace
}  // namespace grix
