/*
 * Checks the arithmetic of hero progression: moving experience across level thresholds, adding up
 * stat gains per level, and weighing stats into one power number. The tables are built in place,
 * and out-of-range levels are part of what is tested.
 */
#include <gtest/gtest.h>

#include "content/GameConfig.h"
#include "content/heroes/HeroStatsTable.h"
#include "content/heroes/LevelXpTable.h"
#include "support/TestLog.h"

namespace grix {
namespace {

TEST(LevelXpTable, CarriesExperienceAcrossLevels) {
    // Entries are running totals, so the levels span 100, 150 and 200. From level 0 with 50,
    // adding 300 makes 350; less 100 and 150 that is level 2 with 100. The last level keeps all
    // further experience, a level of 9 counts as 3, and losses stop at level 0 with 0.
    const LevelXpTable table = {{0, 100, 250, 450}};
    const struct {
        int level;
        int xp;
        int added;
        LevelXpTable::LevelAndXp expected;
    } cases[] = {
        {0, 0, 99, {0, 99}},    {0, 0, 100, {1, 0}},      {0, 50, 300, {2, 100}}, {2, 100, 500, {3, 400}},
        {3, 10, 5, {3, 15}},    {9, 10, 5, {3, 15}},      {1, 150, 1, {1, 151}},  {1, 160, 1, {2, 11}},
        {2, 100, -50, {2, 50}}, {2, 100, -150, {1, 100}}, {2, 0, -200, {0, 50}},  {1, 20, -500, {0, 0}},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("({}, {}) + {}", c.level, c.xp, c.added));
        EXPECT_EQ(table.GetLevelAndXpAfter(c.level, c.xp, c.added), c.expected);
    }
    EXPECT_EQ(table.GetSurplusXpOnLevel(1, 160), 10);
}

TEST(HeroStatsTable, SumsTheGainsUpToALevel) {
    HeroStatsTable table;
    EXPECT_FALSE(table.GetAbsoluteStatsChangeAtLevel(3).HasChange());

    table.levelStats = {{.absolute = {.health = 100}}, {.absolute = {.health = 10}}, {.absolute = {.health = 1}}};
    // Levels are clamped to the table: -2 reads the first row, and 99 sums all three to 111.
    EXPECT_EQ(table.GetAbsoluteStatsDataAtLevel(-2).health, 100);
    EXPECT_EQ(table.GetAbsoluteStatsDataAtLevel(1).health, 110);
    EXPECT_EQ(table.GetAbsoluteStatsDataAtLevel(99).health, 111);
    EXPECT_EQ(table.GetAbsoluteStatsChangeAtLevel(99).health, 1);
}

TEST(HeroStatPowerCalculator, WeighsEachStatByItsOwnFactor) {
    GameConfig content;
    content.heroPowerCalculationFactors = {
        .hp = 100, .mana = 1000, .sunburst = 10'000, .wall = 100'000, .spellPower = 1'000'000, .potency = 33};
    const HeroStatsData stats = {
        .health = 1, .maxMana = 2, .spellPower = 5, .wallPower = 4, .colorBombPower = 3, .potency = 3};

    // The weighted sum is 5,432,199, of which potency gives 99. Dividing by 100 and dropping the
    // fraction leaves 54,321; rounding to nearest would give 54,322. Distinct digits show which
    // stat met which factor.
    EXPECT_EQ(HeroStatPowerCalculator::GetHeroPower(content, stats), 54'321);
}

}  // namespace
}  // namespace grix
