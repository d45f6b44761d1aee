/*
 * Checks which loot a unit gives with and without an encounter's overrides, and the fields of an
 * end report made without a battle.
 */
#include <gtest/gtest.h>

#include "battle/modes/EncounterEndData.h"
#include "battle/modes/UnitLootDecider.h"
#include "content/loot/LootNode.h"
#include "content/loot/UnitLootNodeOverrides.h"
#include "content/units/UnitTypeConfig.h"
#include "engine/device/DeviceClock.h"
#include "messages/state/LiveEventsPlayerStateDto.h"

namespace grix {
namespace {

TEST(UnitLootDecider, DropsFromTheEncountersOverridesWhereTheyNameTheUnit) {
    // The two nodes are told apart by address, as the lists hold pointers to them.
    const LootNode own;
    const LootNode overridden;
    UnitTypeConfig unit;
    unit.id = "red_imp";
    unit.lootNodes = {&own};
    UnitTypeConfig other = unit;
    other.id = "green_imp";
    auto overrides = std::make_shared<UnitLootNodeOverrides>();
    // The entry is found by unit id and replaces the unit's own nodes instead of adding to them.
    // green_imp has no entry and keeps its own, as red_imp does when the map is empty.
    overrides->unitLootNodeOverrides["red_imp"] = {&overridden};

    const UnitLootDecider withOverrides(3, std::nullopt, std::nullopt, overrides);
    EXPECT_EQ(withOverrides.GetLootNodesForUnit(unit), (std::vector<const LootNode*>{&overridden}));
    EXPECT_EQ(withOverrides.GetLootNodesForUnit(other), (std::vector<const LootNode*>{&own}));

    const UnitLootDecider withEmptyOverrides(3, std::nullopt, std::nullopt, std::make_shared<UnitLootNodeOverrides>());
    EXPECT_EQ(withEmptyOverrides.GetLootNodesForUnit(unit), (std::vector<const LootNode*>{&own}));
}

TEST(UnitLootDecider, AKillWithoutATypeDropsNothing) {
    UnitLootDecider decider(3, std::nullopt, std::nullopt, nullptr);

    // Both the result of this kill and the running total must stay empty; they are compared as
    // text with a fresh LootResult.
    EXPECT_EQ(decider.UnitKilled(nullptr, 4).ToString(), LootResult().ToString());
    EXPECT_EQ(decider.GetEnemiesKilledLoot().ToString(), LootResult().ToString());
}

TEST(DummyEncounterEndData, IsAReportWithoutABattle) {
    // The clock is set before the report is built, as the report takes its start time from it.
    engine::DeviceClock::Set(DateTime(2026, 5, 1, 12, 0, 0, 0));
    const DummyEncounterEndData report("round-2", true, false);

    EXPECT_EQ(report.gameRoundId, "round-2");
    EXPECT_EQ(report.startServerTime, DateTime(2026, 5, 1, 12, 0, 0, 0));
    EXPECT_TRUE(report.victory);
    EXPECT_FALSE(report.quit);
    EXPECT_FALSE(report.delayedLoot);
    EXPECT_EQ(report.damageDealt, 0);
    EXPECT_TRUE(report.enemiesKilled.empty());
}

}  // namespace
}  // namespace grix
