/*
 * Checks that a line-up keeps a place for each colour even when nobody can fill it, and that a
 * buff sums only modifiers meant for all units.
 */
#include <gtest/gtest.h>

#include "content/GameConfig.h"
#include "content/units/UnitModifierConfig.h"
#include "progress/buffs/SimpleBuffEffect.h"
#include "progress/units/TeamGenerator.h"
#include "progress/units/UnitProgressionData.h"
#include "support/TestLog.h"
#include "support/logic/TestPlayer.h"

namespace grix {
namespace {

TEST(StrongestLineupTest, AMissingElementLeavesItsEntryEmpty) {
    TestPlayer test;
    const UnitTypeConfig& fox = test.AddUnit("unit_fox", UnitElement::RED);
    const UnitTypeConfig& frog = test.AddUnit("unit_frog", UnitElement::GREEN);
    test.Bind();
    test.player.units.AddUnit(&fox, false, false);
    test.player.units.AddUnit(&frog, false, false);
    const auto lineup = TeamGenerator::GetStrongestLineupWithRestrictions(test.player, nullptr, test.content);
    // The size stays 4 with two units owned, and it must hold before the entries are indexed
    // below.
    ASSERT_EQ(lineup.size(), 4U);
    // Yellow and purple have nobody.
    EXPECT_FALSE(lineup[1]);
    EXPECT_FALSE(lineup[3]);
    for (const auto& unit : lineup) {
        EXPECT_TRUE(!unit || unit->unit == &fox || unit->unit == &frog);
    }
}

TEST(SimpleBuffEffectTest, OnlyModifiersThatAddToEveryUnitCount) {
    UnitModifierConfig adds;
    adds.addStats.emplace().stats.emplace();
    adds.addStats->stats->critChance = 5;
    adds.addStats->stats->blockChance = 2;
    // Copied after the stats are set, so it would add 5 and 2 as well if its filters were ignored.
    // Only the two plain ones count: 2 × 5 and 2 × 2.
    UnitModifierConfig filtered = adds;
    filtered.unitFilters.emplace();
    SimpleBuffEffect effect;
    TestLog::ExpectError("SimpleBuffEffect: unitModifier contains unit filters");
    effect.SetUnits({adds, filtered, adds});
    EXPECT_EQ(effect.unitCritChance, 10);
    EXPECT_EQ(effect.unitBlockChance, 4);
    EXPECT_TRUE(effect.HasEffect());
    // Subtracting the effect from itself brings both sums back to zero.
    effect.Remove(effect);
    EXPECT_FALSE(effect.HasEffect());
}

}  // namespace
}  // namespace grix
