/*
 * Tests how hero stats are summed from the level tables, gear, units, idols and buffs, and how the
 * breakdown by source is kept beside the total. BoostValues adds up amounts for each source,
 * StatWithBoosts combines three kinds of them into one stat, and HeroStats carries such a
 * breakdown together with its plain totals. HeroStatCalculator builds on these. Flat base amounts
 * are added first, percentages are taken of that sum and rounded away from zero, and absolute
 * buffs are added without being multiplied.
 */
#include <gtest/gtest.h>

#include "content/heroes/HeroStatsTable.h"
#include "content/items/ItemConfig.h"
#include "content/tuning/BuffConfig.h"
#include "content/units/UnitConfigFactory.h"
#include "progress/hero/HeroStatCalculator.h"
#include "support/logic/TestPlayer.h"

namespace grix {
namespace {

TEST(BoostValues, SumTheirSourcesAndKeepTheNamedOnesApart) {
    BoostValues boosts;
    // A zero leaves no trace, so hasValues tells whether a source really contributed.
    boosts.AddValue(0, BoostSourceType::Guild);
    EXPECT_FALSE(boosts.hasValues());

    const BoostValueWithDetailedSource sword{.itemId = "sword"};
    boosts.AddValue(10, BoostSourceType::Equipment, sword);
    boosts.AddValue(5, BoostSourceType::Equipment);
    EXPECT_EQ(boosts.GetBoostValue(BoostSourceType::Equipment), 15);
    EXPECT_EQ(boosts.accumulatedValue, 15);
    ASSERT_NE(boosts.GetDetailedSources(BoostSourceType::Equipment), nullptr);
    // The unnamed 5 counts in the sum of 15 but gets no entry of its own. The sword's entry holds
    // its own 10, written to a copy of the detail.
    EXPECT_EQ(boosts.GetDetailedSources(BoostSourceType::Equipment)->size(), 1u);
    EXPECT_EQ(boosts.GetDetailedSources(BoostSourceType::Equipment)->front().value, 10);
    EXPECT_EQ(sword.value, 0) << "the given detail is not stored";
}

TEST(StatWithBoosts, RoundsAPercentageShareAwayFromZero) {
    const struct {
        int baseValue;
        int baseModifier;
        int percentage;
        int boosted;
    } cases[] = {{100, 20, 15, 120 + 18}, {121, 0, -15, 121 - 19}, {120, 0, -15, 120 - 18}, {100, 50, 0, 150}};
    for (const auto& c : cases) {
        // Labels a failure with both inputs in one number: 100 and 15 give 100015.
        SCOPED_TRACE(c.baseValue * 1000 + c.percentage);
        StatWithBoosts stat{.baseValue = c.baseValue};
        stat.AddBaseModifier(c.baseModifier, BoostSourceType::Equipment);
        stat.AddBuff(c.percentage, 0, BoostSourceType::Guild);
        EXPECT_EQ(stat.GetBoostedValue(), c.boosted);
        // The boost amount includes the base modifier: 138 - 100 = 38 in the first case, not just
        // the 18 from the percentage.
        EXPECT_EQ(stat.GetFinalBoostAmount(), c.boosted - c.baseValue);
    }
}

TEST(HeroStats, ACopyKeepsItsOwnBreakdown) {
    const HeroStats original(3, {.health = 100});
    HeroStats copy(original);
    // Writes to the breakdown only, whereas Add changes the total as well. The copy's health is
    // therefore 100 + 5, while its base modifiers hold 10 + 5.
    copy.heroStatsWithBoosts.AddAbsoluteEquipment({.health = 10});
    copy.Add({.health = 5}, BoostSourceType::Lineup, {.unitId = "fox"});

    EXPECT_EQ(copy.health(), 105);
    EXPECT_EQ(copy.heroStatsWithBoosts.healthWithBoosts.baseModifiers.accumulatedValue, 15);
    EXPECT_EQ(original.health(), 100);
    EXPECT_FALSE(original.heroStatsWithBoosts.healthWithBoosts.baseModifiers.hasValues());
}

class HeroStatCalculation : public testing::Test {
protected:
    HeroStatCalculation() {
        // One row for each level from 0 on; a hero's stats are the sum of the rows up to the
        // level.
        test.content.heroStatsTable->levelStats = {{.absolute = {.health = 60}}, {.absolute = {.health = 40}}};
        test.content.equipmentStatsTable->levelStats = {{.absolute = {.health = 20}, .percentage = {.health = 10}}};
        UnitHeroStatIncreasesConfig& increases = test.content.Make<UnitHeroStatIncreasesConfig>();
        increases.ranks = {{.health = 30}};
        // The unit keeps only a pointer, so the increases are made inside the content instead of
        // on the constructor's stack.
        fox.unitHeroStatIncreases = &increases;

        buff.owner = BuffOwner::Player;
        buff.visualId = "potion";
        buff.buffEffect.emplace().heroBuffEffect.statChange = {.absolute = {.health = 7}, .percentage = {.health = 5}};
    }

    TestPlayer test;
    UnitTypeConfig& fox = test.AddUnit("unit_fox", UnitElement::RED);
    BuffConfig buff;
};

TEST_F(HeroStatCalculation, AddsTheFlatAmountsFirstAndThePercentagesOnce) {
    const std::vector<UnitConfig> lineup{UnitConfigFactory::CreateUnitConfig(fox, nullptr, test.content)};

    // Level 1 gives 60 + 40 and the gear 20, the unit 30: 150. Then 7 and 15 % of 150, which rounds 22.5 up.
    const HeroStats stats =
        HeroStatCalculator::GetTeamHeroStatsWithEquipmentAndBuffs(lineup, 1, 0, {&buff}, test.content);
    // The buff's flat 7 stays outside the percentage: 15 % of 157 would be 23.55 and round up to
    // 24.
    EXPECT_EQ(stats.health(), 150 + 7 + 23);
    EXPECT_EQ(stats.level, 1);

    const StatWithBoosts& health = stats.heroStatsWithBoosts.healthWithBoosts;
    EXPECT_EQ(health.baseValue, 100);
    EXPECT_EQ(health.baseModifiers.GetBoostValue(BoostSourceType::Equipment), 20);
    EXPECT_EQ(health.baseModifiers.GetBoostValue(BoostSourceType::Lineup), 30);
    EXPECT_EQ(health.percentageModifiers.GetBoostValue(BoostSourceType::Item), 5) << "the gear's 10 % is not shown";
    // The detail's item id is taken from the buff's visualId.
    EXPECT_EQ(health.absoluteModifiers.GetDetailedSources(BoostSourceType::Item)->front().itemId, "potion");
}

TEST_F(HeroStatCalculation, ReadsTheTablesUpToTheLevelWithinTheirBounds) {
    // Level 7 is past the two rows, so both are summed; -1 still counts the first row.
    EXPECT_EQ(HeroStatCalculator::GetHeroStatsWithoutEquipment(test.content, 7).health(), 100);
    EXPECT_EQ(HeroStatCalculator::GetHeroStatsWithoutEquipment(test.content, -1).health(), 60);
    EXPECT_EQ(HeroStatCalculator::ApplyPercentage(150, 10), 15);
    // The argument is in hundredths: -1815 is 121 times -15, or -18.15, and goes to -19.
    EXPECT_EQ(HeroStatCalculator::RoundPercentageCeil(-1815), -19);
}

TEST_F(HeroStatCalculation, IdolsCountBySlotAndModifiersOncePerTeam) {
    ItemConfig& moon = test.AddItem("idol_moon", ItemType::Idol);
    moon.idol.emplace().slot = IdolSlot::Right;
    moon.idol->unitModifier.emplace().addStats.emplace().stats.emplace().heroStats = {.health = 4};
    UnitConfig unit = UnitConfigFactory::CreateUnitConfig(fox, nullptr, test.content);
    // An empty idol slot is null and has to be skipped.
    unit.idols = {nullptr, &moon};

    const HeroStats contribution = HeroStatCalculator::GetUnitHeroStatsContributionsWithIdols(unit);
    EXPECT_EQ(contribution.health(), 30 + 4);
    const BoostValues& boosts = contribution.heroStatsWithBoosts.healthWithBoosts.baseModifiers;
    EXPECT_EQ(boosts.GetBoostValue(BoostSourceType::MoonIdol), 4);
    EXPECT_EQ(boosts.GetDetailedSources(BoostSourceType::MoonIdol)->front().itemId, "idol_moon");

    UnitModifierConfig everyone;
    everyone.addStats.emplace().stats.emplace().heroStats = {.health = 9};
    // Two units share the lineup but the modifier counts once, giving 9 and not 18. With no units
    // there is nobody to carry it, so it gives 0.
    EXPECT_EQ(HeroStatCalculator::GetTeamHeroStatsWithUnitModifiersForLineup({everyone}, {unit, unit}).health(), 9);
    EXPECT_EQ(HeroStatCalculator::GetTeamHeroStatsWithUnitModifiersForLineup({everyone}, {}).health(), 0);
}

TEST_F(HeroStatCalculation, CombiningLeavesTheInputsAlone) {
    const HeroStats hero(1, {.health = 100});
    const HeroStats units(0, {.health = 30});

    const HeroStats combined = HeroStatCalculator::CombineHeroStatsWithUnitAndEquipment(hero, units, 0, test.content);
    // 100 from the hero, 30 from the units and 20 from the gear make 150, and the gear's 10 % adds
    // 15.
    EXPECT_EQ(combined.health(), 150 + 15);
    EXPECT_EQ(hero.health(), 100);
    // Checked besides the total, because a breakdown shared with the result could change while the
    // plain health stayed at 100.
    EXPECT_FALSE(hero.heroStatsWithBoosts.healthWithBoosts.baseModifiers.hasValues());
}

}  // namespace
}  // namespace grix
