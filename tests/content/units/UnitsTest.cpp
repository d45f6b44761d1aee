/*
 * Checks the arithmetic on unit stats, the lookups in rank and ability tables, and the building of
 * a finished unit from a type, modifiers and buffs. The first tests use bare values; the later
 * ones share a fixture whose content holds one unit type, wolf. Added, absolute and ability stats
 * end up in separate fields of the finished unit, so they can be checked one by one.
 */
#include <gtest/gtest.h>

#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/units/UnitConfigFactory.h"
#include "content/units/UnitTypeConfig.h"
#include "support/TestLog.h"

namespace grix {
namespace {

TEST(UnitStats, RunesOfChanceCountFivefold) {
    UnitStats stats;
    stats.Add(UnitUpgradeSlot{UnitUpgrade::Crit, 2});
    stats.Add(UnitUpgradeSlot{UnitUpgrade::Strength, 2});

    EXPECT_EQ(stats, (UnitStats{.strength = 2, .critChance = 10}));
}

TEST(UnitStats, SettingSkipsWhatIsMarkedToKeep) {
    UnitStats set = UnitStats::Filled(UnitStats::kKeepOwnValue);
    // -8999 is applied as a real value, and -8999 - 1 gives the -9000 in the difference. -9000
    // itself counts as a mark to keep, so growth stays 1.
    set.strength = -8999;
    set.growth = -9000;

    UnitStats stats = UnitStats::Filled(1);
    stats.SetAbsolute(set);

    EXPECT_EQ(stats - UnitStats::Filled(1), UnitStats{.strength = -9000});
}

TEST(UnitAbilityStats, ScalesToEvenButNeverWipesAStat) {
    // Halves round to the even neighbour: 1.5 becomes 2, 2.5 becomes 2 and -1.5 becomes -2. Luck
    // would go from 0.5 to 0, but is held at 1.
    UnitAbilityStats stats = {.power = 3, .roll = 5, .luck = 1, .evolve = -3};
    stats.ScaleByPercent(50);

    EXPECT_TRUE(stats.IsSameStats({.power = 2, .roll = 2, .luck = 1, .evolve = -2}));
}

TEST(UnitUpgradeTable, ConvertsBetweenRankAndLevel) {
    UnitUpgradeTableConfig table;
    // Levels count the slots of the ranks passed: rank 2 starts at 3 + 4 = 7, so level 6 is still
    // rank 1. Rank 9 is cut to the end of the table, 3 + 4 + 5 = 12.
    for (const size_t numSlots : {3, 4, 5}) {
        table.ranks.push_back({std::vector<UnitUpgradeSlot>(numSlots)});
    }

    EXPECT_EQ(table.GetLevelFromRank(2), 7);
    EXPECT_EQ(table.GetLevelFromRank(9), 12);
    EXPECT_EQ(table.GetRankFromLevel(6), 1);
    EXPECT_EQ(table.GetRankFromLevel(7), 2);
    EXPECT_EQ(table.GetRankFromLevel(12), 3);
    EXPECT_EQ(table.GetUpgrade(-1, 0), nullptr);
}

TEST(UnitTypeConfig, AbilityStepsNeedRanksAndElevations) {
    const ItemConfig feather = {.id = "feather"};
    UnitTypeConfig unit;
    unit.attackStatsLevels.resize(6);
    // Entry i is the step from level i to i + 1. Entry 2 stops a rank 2 unit at level 2, and entry
    // 4 stops a rank 3 unit at level 4.
    unit.abilityLevelUpCosts = {
        {}, {.elevation = true}, {.minRank = 3}, {}, {.cost = {{&feather, 1}}, .minRank = 5, .elevation = true}};

    EXPECT_EQ(unit.GetMaxAbilityLevelForUnitRank(2), 2);
    EXPECT_EQ(unit.GetMaxAbilityLevelForUnitRank(3), 4);
    EXPECT_EQ(unit.GetRankNeededForLevel(3), 3);
    EXPECT_EQ(unit.GetRankNeededForLevel(7), 5);
    EXPECT_EQ(unit.GetNumElevationsToLevel(2), 1);
    // The elevation at step 1 reaches to step 3, because step 4 is the next elevation.
    EXPECT_EQ(unit.GetLastLevelUnlockedByElevation(1), 3);
    EXPECT_EQ(unit.GetLastLevelUnlockedByElevation(4), 4);
    EXPECT_EQ(unit.GetHighestLevelUnlockedByElevationsAt(2), 4);

    int minRank = -1;
    int costLevel = -1;
    EXPECT_TRUE(unit.UsesItemToLevelUp("feather", 2, minRank, costLevel, true));
    EXPECT_EQ(std::pair(minRank, costLevel), std::pair(5, 4));
    // A miss overwrites both outputs too, here with 0 and 5, so they have to be read together with
    // the return value.
    EXPECT_FALSE(unit.UsesItemToLevelUp("feather", 5, minRank, costLevel, false));
    EXPECT_EQ(std::pair(minRank, costLevel), std::pair(0, 5));

    TestLog::ExpectError("Should only use this method for elevation levels");
    EXPECT_EQ(unit.GetNextLevelForElevationLevel(0), 0);
}

class UnitConfigTest : public testing::Test {
protected:
    UnitConfigTest() {
        wolf.startRank = 2;
        wolf.tags = {"beast"};
        wolf.attackStatsLevels = {{.power = 10}, {.power = 20}};
    }

    static UnitModifierConfig Adding(int strength) {
        return {.addStats = UnitModiferStats{.stats = UnitStats{.strength = strength}}};
    }

    static UnitModifierConfig Setting(int UnitStats::* stat, int value) {
        // Fields left at the keep mark are skipped when the modifier is applied; default stats
        // would be taken as real values.
        UnitStats stats = UnitStats::Filled(UnitStats::kKeepOwnValue);
        stats.*stat = value;
        return {.setStats = UnitModiferStats{.stats = stats}};
    }

    const BuffConfig* AddBuff(const std::string& id, UnitConfig::TargetPlayer target, int strength) {
        BuffConfig& buff = content.Add(content.buffs, id);
        buff.buffEffect = {.units = {Adding(strength)}, .targetPlayer = target};
        return &buff;
    }

    GameConfig content;
    // Initialised by adding to content, so content has to be declared first.
    UnitTypeConfig& wolf = content.Add(content.units, "wolf");
};

TEST_F(UnitConfigTest, ModifiersApplyInOrderToTheUnitsTheyMatch) {
    UnitModifierConfig forBirds = Adding(100);
    forBirds.unitFilters = UnitFiltersConfig{{UnitFilterConfig{.filterConfig = {.tags = {"bird"}}}}};
    const UnitModifierConfig sharper = {.addStats = UnitModiferStats{.attack = UnitAbilityStatsModifier{.power = 5}}};
    const std::vector encounter = {Adding(1), forBirds, sharper, Setting(&UnitStats::strength, 50),
                                   Setting(&UnitStats::growth, 2)};
    // Applied after the encounter: its 60 replaces the 50, while growth stays 2 because this
    // modifier marks it to keep.
    const std::vector liveEvent = {Setting(&UnitStats::strength, 60)};

    UnitConfig unit = UnitConfigFactory::CreateFromProgression(wolf, nullptr, content, {}, encounter, liveEvent, true);
    EXPECT_EQ(unit.rank, 2);
    EXPECT_EQ(unit.additiveStats.strength, 1);
    ASSERT_TRUE(unit.absoluteStats);
    EXPECT_EQ(unit.absoluteStats->strength, 60);
    EXPECT_EQ(unit.absoluteStats->growth, 2);
    EXPECT_EQ(unit.absoluteStats->large, UnitStats::kKeepOwnValue);
    EXPECT_TRUE(unit.forceSkillsUnlocked);
    EXPECT_EQ(unit.finalAttackStats.power, 15);

    // The next level's 20 becomes the base and the modifier's 5 is added to it again.
    unit.IncreaseAbilityLevel(UnitAbility::Attack);
    EXPECT_EQ(unit.finalAttackStats.power, 25);

    // With the last argument false neither list of modifiers is applied.
    const UnitConfig bare =
        UnitConfigFactory::CreateFromProgression(wolf, nullptr, content, {}, encounter, liveEvent, false);
    EXPECT_FALSE(bare.absoluteStats);
    EXPECT_FALSE(bare.forceSkillsUnlocked);
    EXPECT_EQ(bare.finalAttackStats.power, 10);
}

TEST_F(UnitConfigTest, AnotherPlayersUnitTakesEachBuffFromTheRightSide) {
    using enum UnitConfig::TargetPlayer;
    const std::vector buffs = {AddBuff("own", Player, 1), AddBuff("curse", Opponent, 10), AddBuff("both", Both, 100)};
    const ItemConfig& idol = content.Add(content.items, "idol");
    const UnitInfo info = {.unitId = "wolf", .idols = {"", "idol"}};

    // Buffs passed as pointers count as the other side's, so curse and both apply: 10 + 100 = 110.
    EXPECT_EQ(UnitConfigFactory::CreateFromUnitInfo(info, {}, {}, buffs, content).additiveStats.strength, 110);

    // Buffs passed by id count as the unit's own side's: 1 + 100 = 101. Content has no buff called
    // gone, which adds nothing.
    const UnitConfig unit =
        UnitConfigFactory::CreateFromUnitInfo(info, {}, {"own", "curse", "both", "gone"}, {}, content);
    EXPECT_EQ(unit.additiveStats.strength, 101);
    EXPECT_EQ(unit.GetIdol(IdolSlot::Right), &idol);
    EXPECT_EQ(UnitInfo::CreateFromUnitConfig(unit).idols, std::vector<std::string>{"idol"});
}

TEST_F(UnitConfigTest, AnUnknownUnitIsLeftWithoutAType) {
    TestLog::ExpectError("Missing unit in game config: ghost");

    // A unit is still returned, so callers have to check its type for null.
    EXPECT_EQ(UnitConfigFactory::CreateFromUnitInfo({.unitId = "ghost"}, {Adding(1)}, {}, {}, content).unit, nullptr);
}

}  // namespace
}  // namespace grix
