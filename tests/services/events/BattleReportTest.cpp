/*
 * Checks how GameEventService turns battle data into wire objects: a LevelPlayData into the level
 * report, and a list of kills into loot events. The report tests write the converted object as
 * text and parse it back, so they assert on wire names and JSON types rather than on C++ members.
 * The loot test compares the exact text, which also pins the order of events and fields. The
 * conversions are static calls, so no client or back end is set up.
 */
#include <string>

#include <gmock/gmock.h>

#include "base/Json.h"
#include "base/JsonValue.h"
#include "battle/flow/BattleConfig.h"
#include "battle/modes/GameEndData.h"
#include "content/units/UnitTypeConfig.h"
#include "messages/client/LevelPlayData.h"
#include "messages/requests/events/EncounterRequests.h"
#include "progress/encounters/Encounter.h"
#include "services/events/GameEventService.h"

namespace grix {
namespace {

// Dereferences the optional that the conversion returns, so it must be given a report that
// converts; the null report, which yields nothing, is tested without this helper.
JsonValue ReportJson(const LevelPlayData& report) {
    return JsonValue::Parse(ToJson(*GameEventService::ToLevelPlayDataDto(&report)));
}

TEST(BattleReportTest, TheEmptyReportOfASilentFailureSendsBlankTextsAndALoss) {
    const JsonValue report = ReportJson(LevelPlayData::Empty(LevelPlayData::LevelEndReason::Loss));
    EXPECT_EQ(report.Find("levelEndReason")->AsText(), "LOSE");
    EXPECT_EQ(report.Find("levelId")->AsText(), "");
    for (const char* key : {"s", "m", "e"}) {
        EXPECT_EQ(report.Find(key)->AsText(), "") << key;
    }
    // With no replay to embed, the key is still written, holding a JSON null.
    EXPECT_TRUE(report.Find("u")->IsNull());
    // Without round values nothing of the battle's configuration is known.
    for (const char* key : {"heroHp", "heroLevel", "enemyStartHp", "enemyMaxHp", "playerLineupPower", "enemyPower"}) {
        EXPECT_EQ(report.Find(key)->AsInteger(), 0) << key;
    }
    EXPECT_EQ(GameEventService::ToLevelPlayDataDto(nullptr), std::nullopt);
}

TEST(BattleReportTest, ABattleIsReportedFromItsEndRecordStatisticsAndConfiguration) {
    auto end = std::make_shared<GameEndData>();
    end->endReason = LevelPlayData::LevelEndReason::Win;
    // Negative damage must not reach the wire: the -5 is expected as damageDealt 0.
    end->damageDealtToEnemy = -5;
    end->numberOfRoundsPlayed = 7;
    end->gameResultReason = ResultReason::NoMoreTurns;
    end->replayData = R"({"actions":[1,2]})";
    // A flag here, but a number on the wire: true is reported as 1.
    end->gameStats.autoPlayUsed = true;
    end->gameStats.numColumnMatches = 4;
    end->gameStats.enemyStats.numUnitsKilled = 2;
    end->gameStats.yellow.unitsMatchedColumnAndTL = 3;
    // The report gives just the length of this list, so five default entries are enough to expect
    // enemiesKilled 5.
    end->gameStats.enemiesKilled.resize(5);
    auto battle = std::make_shared<BattleConfig>();
    battle->enemyStartHp = 900;
    battle->enemyMaxHp = 1000;
    battle->power = 321;
    // The round values are the source of the configuration figures: this config gives both enemy
    // hit point values and enemyPower (321, from power), while the encounter gives
    // playerLineupPower (123).
    end->gameRoundValues.battleConfig = battle;
    auto encounter = std::make_shared<Encounter>();
    encounter->playerTeamPower = 123;
    end->gameRoundValues.encounter = encounter;

    const JsonValue report = ReportJson(LevelPlayData("level1", end));
    EXPECT_EQ(report.Find("levelEndReason")->AsText(), "WIN");
    EXPECT_EQ(report.Find("damageDealt")->AsInteger(), 0);
    EXPECT_EQ(report.Find("turnsPlayed")->AsInteger(), 7);
    EXPECT_TRUE(report.Find("maxTurnsReached")->AsBool());
    EXPECT_EQ(report.Find("autoplayUsed")->AsInteger(), 1);
    EXPECT_EQ(report.Find("unitsMatched")->AsInteger(), 4);
    EXPECT_EQ(report.Find("heroUnitsKilled")->AsInteger(), 2);
    EXPECT_EQ(report.Find("enemiesKilled")->AsInteger(), 5);
    EXPECT_EQ(report.Find("yellowUnitPlayData")->Find("unitsMatched")->AsInteger(), 3);
    EXPECT_EQ(report.Find("enemyStartHp")->AsInteger(), 900);
    EXPECT_EQ(report.Find("enemyMaxHp")->AsInteger(), 1000);
    EXPECT_EQ(report.Find("enemyPower")->AsInteger(), 321);
    EXPECT_EQ(report.Find("playerLineupPower")->AsInteger(), 123);
    // The replay is embedded as JSON, not as a quoted text.
    EXPECT_EQ(*report.Find("u"), JsonValue::Parse(R"({"actions":[1,2]})"));
}

TEST(BattleReportTest, OnlyRunsOfEqualKillsMergeIntoOneLootEvent) {
    UnitTypeConfig a{.id = "a"};
    UnitTypeConfig b{.id = "b"};
    // Kills merge while both unit and level repeat. The first two become one event with amount 2;
    // b breaks the run, so the next a at level 2 starts a new event with amount 1; the last a has
    // level 3 and stands alone.
    const std::vector<EnemyKilledData> kills = {{&a, 2}, {&a, 2}, {&b, 2}, {&a, 2}, {&a, 3}};
    EXPECT_EQ(ToJson(GameEventService::ToLootData(&kills)),
              R"({"lootEvents":[{"lootEventType":"unitKilled","params":{"unitId":"a","unitLevel":2},"amount":2},)"
              R"({"lootEventType":"unitKilled","params":{"unitId":"b","unitLevel":2},"amount":1},)"
              R"({"lootEventType":"unitKilled","params":{"unitId":"a","unitLevel":2},"amount":1},)"
              R"({"lootEventType":"unitKilled","params":{"unitId":"a","unitLevel":3},"amount":1}]})");
    // A null list still gives an object with an empty array, not a JSON null.
    EXPECT_EQ(ToJson(GameEventService::ToLootData(nullptr)), R"({"lootEvents":[]})");
}

}  // namespace
}  // namespace grix
