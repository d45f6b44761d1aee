/*
 * Checks the figures behind a stat's tooltip and the tooltip that shows them.
 * StatsWithContributions works out each stat's value with and without buffs, plus one contribution
 * row per source, such as level, idol, encounter or boost. StatDetailsTooltip turns those rows
 * into text and list elements. The tests cover the text rules, the tooltip's nodes, the comparison
 * of two sets of stats, and then the sources one at a time, for a unit and for the hero.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/StandardAssets.h"
#include "content/catalogue/Universe.h"
#include "content/items/IdolConfig.h"
#include "content/items/ItemConfig.h"
#include "content/tuning/BuffConfig.h"
#include "content/units/UnitConfig.h"
#include "content/units/UnitModifierConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "engine/assets/Assets.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "progress/buffs/BuffsProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/hero/HeroProgressionData.h"
#include "support/client/MenuStack.h"
#include "support/logic/TestPlayer.h"
#include "ui/collection/StatDetailsTooltip.h"
#include "ui/collection/StatsWithContributions.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/stats/StatBuffIcon.h"
#include "ui/widgets/utils/UIUtilsText.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;

// The parts are tried in order: fixed value, fixed change, percentage change. A row with 120 and a
// change of 5 therefore reads "120", with no trace of the 5, and a row with no part set reads "0".
TEST(StatDetailsTooltip, WritesEachRowsValueFromItsFirstNonZeroPart) {
    struct Case {
        StatContributionVisual row;
        std::string text;
    };
    const Case cases[] = {
        {{.fixedValue = 120, .fixedChangeValue = 5}, "120"},
        {{.fixedChangeValue = 5, .percentageChangeValue = 10}, "+5"},
        {{.percentageChangeValue = 15}, "+" + UIUtils::ToPercentString(15)},
        {{}, "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StatDetailsTooltip::ContributionText(c.row), c.text);
    }
    // The arguments are the value without buffs and the value with them. The gain, 150 - 120 = 30,
    // is written in colour after the base; with no gain, or a loss as in 120 to 100, the text is
    // empty.
    EXPECT_EQ(StatDetailsTooltip::BuffText(120, 150), "(120+<color=#D0FF00>30</color>)");
    EXPECT_EQ(StatDetailsTooltip::BuffText(120, 120), "");
    EXPECT_EQ(StatDetailsTooltip::BuffText(120, 100), "");
}

TEST(StatDetailsTooltip, ShowsTheStatAndOneRowPerSourceInItsStyle) {
    TestMenus menus;
    StatDetailsTooltip& tooltip = *menus.Menus().GetStatDetailsTooltip();
    EXPECT_FALSE(tooltip.IsOpen());
    // The contribution row keeps only the item's address, so the item has to live as long as the
    // tooltip may be shown.
    Item heroLevel;
    heroLevel.name = "Hero level";
    StatWithContributions strength{
        .statInfo = DisplayableStat{.displayName = "Strength"}, .valueWithoutBuffs = 120, .valueWithBuffs = 150};
    strength.contributions = {
        {.statContributionVisualizationItem = &heroLevel, .statContributionName = "Hero level 3", .fixedValue = 120},
        {.statContributionName = "Guild blessing", .isBuff = true, .fixedChangeValue = 30}};

    tooltip.Show(strength);
    // The nodes are read after a frame has been stepped, here and after the second call to Show.
    Step();

    ASSERT_TRUE(tooltip.IsOpen());
    const auto* icon = tooltip.statRoot->GetComponentInChildren<StatBuffIcon>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->amount->Text(), "150");
    EXPECT_EQ(icon->buffText->Text(), "(120+<color=#D0FF00>30</color>)");
    // ASSERT, because both children are fetched by index below.
    ASSERT_EQ(tooltip.rowsRoot->ChildCount(), 2);
    const auto& first = Required(tooltip.rowsRoot->GetChild(0).GetComponent<StatListElement>());
    const auto& second = Required(tooltip.rowsRoot->GetChild(1).GetComponent<StatListElement>());
    EXPECT_EQ(first.valueText->Text(), "120");
    EXPECT_EQ(first.nameText->Text(), "Hero level 3");
    EXPECT_NE(first.iconRoot->GetComponentInChildren<ItemIcon>(), nullptr);
    EXPECT_TRUE(first.iconRoot->IsActive());
    EXPECT_EQ(second.valueText->Text(), "+30");
    // The buff row is of the buff template, and without an item or icon node it has no icon, nor room for one.
    EXPECT_EQ(second.GetNode().Name(), tooltip.statListElementBuffBlueprint->GetNode().Name());
    EXPECT_EQ(second.iconRoot->ChildCount(), 0);
    EXPECT_FALSE(second.iconRoot->IsActive());

    // Showing again replaces the rows.
    strength.contributions.pop_back();
    tooltip.Show(strength);
    Step();
    EXPECT_EQ(tooltip.rowsRoot->ChildCount(), 1);

    tooltip.Close();
    EXPECT_FALSE(tooltip.IsOpen());
}

TEST(StatsWithContributions, ChangesCompareTheFinalValuesOfTheSameStats) {
    // Only the map of unit stats is set here; the hero's half stays empty, which is why asking for
    // a hero stat below gives null.
    StatsWithContributions oldUnit{.unitStats = OrderedMap<UnitStatType, StatWithContributions>{}};
    (*oldUnit.unitStats)[UnitStatType::Strength] = {.valueWithoutBuffs = 10, .valueWithBuffs = 12};
    (*oldUnit.unitStats)[UnitStatType::Hold] = {.valueWithoutBuffs = 3, .valueWithBuffs = 3};
    StatsWithContributions newUnit = oldUnit;
    (*newUnit.unitStats)[UnitStatType::Strength].valueWithBuffs = 15;
    (*newUnit.unitStats)[UnitStatType::Critical] = {.valueWithoutBuffs = 0, .valueWithBuffs = 0};

    // With nothing to compare against, no stat counts as changed; the hero's version follows the
    // same rule at the end.
    EXPECT_TRUE(StatsWithContributions::GetChangedUnitStats(nullptr, newUnit).empty());
    // Strength goes from 12 to 15 with its base left at 10, so the value with buffs decides. Hold
    // stays at 3 and is left out. Critical is listed although it is 0, because the old unit had no
    // such stat.
    EXPECT_EQ(StatsWithContributions::GetChangedUnitStats(&oldUnit, newUnit),
              (std::set{UnitStatType::Strength, UnitStatType::Critical}));
    EXPECT_EQ(newUnit.GetStat(UnitStatType::Hold)->valueWithBuffs, 3);
    EXPECT_EQ(newUnit.GetStat(HeroStatsData::HeroStat::Hp), nullptr);

    StatsWithContributions oldHero{.heroStats = OrderedMap<HeroStatsData::HeroStat, StatWithContributions>{}};
    (*oldHero.heroStats)[HeroStatsData::HeroStat::Hp] = {.valueWithBuffs = 100};
    StatsWithContributions newHero = oldHero;
    (*newHero.heroStats)[HeroStatsData::HeroStat::Mana] = {.valueWithBuffs = 7};
    // The hero's changes are amounts rather than a set, and an unchanged stat is listed too: Hp
    // goes from 100 to 100 and gives 0. A stat missing before counts from 0, so Mana gives 7.
    const auto changes = StatsWithContributions::GetChangedHeroStats(&oldHero, newHero);
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes.at(HeroStatsData::HeroStat::Hp), 0);
    EXPECT_EQ(changes.at(HeroStatsData::HeroStat::Mana), 7);
    EXPECT_TRUE(StatsWithContributions::GetChangedHeroStats(nullptr, newHero).empty());
}

TEST(StatsWithContributions, AnIdolRaisesBothValuesOfTheUnitsStatAndAddsItsRow) {
    TestPlayer test;
    const UnitTypeConfig& bear = test.AddUnit("unit_bear", UnitElement::GREEN);
    ItemConfig& idol = test.AddItem("idol_claw", ItemType::Idol, Rarity::Epic);
    UnitStats strength;
    strength.strength = 5;
    idol.idol = IdolConfig{.unitModifier = UnitModifierConfig{.addStats = UnitModiferStats{.stats = strength}}};
    // The content is complete before Bind is called, in this test and the ones after it.
    test.Bind();
    UnitConfig unit = *UnitConfig::CreateFixed(&bear, 2, 0, 0);
    // Copied before the idol is put on, so the two units differ in the idol alone and any
    // difference in their stats is its doing.
    const UnitConfig plain = unit;
    unit.idols.push_back(&idol);
    const MenuSetup setup;
    const Universe universe;

    const auto without = StatsWithContributions::CreateUnitStatsWithContributions(plain, nullptr, DateTime(),
                                                                                  test.player, setup, universe);
    const auto with = StatsWithContributions::CreateUnitStatsWithContributions(unit, nullptr, DateTime(), test.player,
                                                                               setup, universe);

    const StatWithContributions& before = *without.GetStat(UnitStatType::Strength);
    const StatWithContributions& after = *with.GetStat(UnitStatType::Strength);
    // An idol belongs to the unit's own value, so both figures rise by 5 and the difference
    // between them, which the tooltip shows as a buff, stays the same.
    EXPECT_EQ(after.valueWithoutBuffs, before.valueWithoutBuffs + 5);
    EXPECT_EQ(after.valueWithBuffs, before.valueWithBuffs + 5);
    ASSERT_EQ(after.contributions.size(), 2u);
    // The first row still holds the value without the idol, and the idol follows as a change of
    // its own. The two rows together make up the new value.
    EXPECT_EQ(after.contributions[0].fixedValue, before.valueWithoutBuffs);
    EXPECT_EQ(StatDetailsTooltip::ContributionText(after.contributions[1]), "+5");
    EXPECT_FALSE(after.contributions[1].isBuff);
    // A stat the idol leaves alone has only the rank's row.
    EXPECT_EQ(with.GetStat(UnitStatType::Hold)->contributions.size(), 1u);
}

TEST(StatsWithContributions, AnEncountersModifierAddsABuffRowToTheStatsItRaisesAndNoneToTheOthers) {
    TestPlayer test;
    const UnitTypeConfig& bear = test.AddUnit("unit_bear", UnitElement::GREEN);
    test.Bind();
    const UnitConfig unit = *UnitConfig::CreateFixed(&bear, 2, 0, 0);
    UnitStats added;
    added.strength = 5;
    added.heroStats.health = 7;
    Encounter encounter;
    // One modifier carries both a unit stat and a hero stat; the two calls below each pick out
    // their own part, 5 strength and 7 health.
    encounter.unitModifiers.push_back(UnitModifierConfig{.addStats = UnitModiferStats{.stats = added}});
    const MenuSetup setup;
    const Universe universe;

    const auto unitStats = StatsWithContributions::CreateUnitStatsWithContributions(unit, &encounter, DateTime(),
                                                                                    test.player, setup, universe);
    const StatWithContributions& strength = *unitStats.GetStat(UnitStatType::Strength);
    ASSERT_EQ(strength.contributions.size(), 2u);
    // Unlike an idol's row, an encounter's row is marked as a buff, so it takes the tooltip's buff
    // style.
    EXPECT_TRUE(strength.contributions[1].isBuff);
    EXPECT_EQ(StatDetailsTooltip::ContributionText(strength.contributions[1]), "+5");
    EXPECT_EQ(unitStats.GetStat(UnitStatType::Hold)->contributions.size(), 1u) << "only the rank's row";

    const auto heroStats = StatsWithContributions::CreateHeroContributionStatsWithContribution(
        unit, DateTime(), &encounter, test.player, setup, universe);
    const StatWithContributions& health = *heroStats.GetStat(HeroStatsData::HeroStat::Hp);
    ASSERT_FALSE(health.contributions.empty());
    // The encounter's row comes after the unit's own contributions, so it is looked for at the
    // end, however many stand before it.
    EXPECT_TRUE(health.contributions.back().isBuff);
    EXPECT_EQ(health.contributions.back().fixedChangeValue, 7);
    for (const StatContributionVisual& row : heroStats.GetStat(HeroStatsData::HeroStat::Mana)->contributions) {
        EXPECT_FALSE(row.isBuff) << "the modifier adds no mana";
    }
}

TEST(StatsWithContributions, TheHerosRowsNameItsLevelAndItsBoostsAndLeaveOutGearThatAddsNothing) {
    TestPlayer test;
    BuffConfig& vigour = test.content.Add(test.content.buffs, "buff_vigour");
    vigour.buffId = "buff_vigour";
    // The link to the boost's look: the row's item is found in the universe by this id, and the
    // name shown is that item's and not the buff's id.
    vigour.visualId = "visual_vigour";
    BuffEffectConfig effect;
    // The two kinds of change end in different texts: an absolute 30 on health becomes "+30",
    // while 10 on mana becomes a percentage.
    effect.heroBuffEffect.statChange.absolute.health = 30;
    effect.heroBuffEffect.statChange.percentage.maxMana = 10;
    vigour.buffEffect = effect;
    test.Bind();
    // The buff is given to the player after Bind, once the content that defines it is in place.
    test.player.buffs.AddBuff("buff_vigour");

    Item heroLevel;
    // The part in braces is replaced with the hero's level when the row is named; at level 3 it
    // would read "Hero level 3".
    heroLevel.name = "Hero level {hero_level}";
    Item gearLevel;
    gearLevel.name = "Gear level {equipment_level}";
    Item vigourLook;
    vigourLook.id = "visual_vigour";
    vigourLook.name = "Vigour";
    StandardItems standard;
    standard.statBuffItemHeroLevel = &heroLevel;
    standard.statBuffItemEquipmentLevel = &gearLevel;
    Universe universe;
    universe.standardItems = &standard;
    universe.items = {&vigourLook};
    const MenuSetup setup;

    const auto stats = StatsWithContributions::CreateForZozaz(DateTime(2030, 1, 1), test.player, setup, universe);

    // Read from the player, so the expected name follows whatever level the test player starts
    // with.
    const int level = test.player.hero.GetHeroStatsWithoutEquipment().level;
    const StatWithContributions& health = *stats.GetStat(HeroStatsData::HeroStat::Hp);
    // Without gear the hero's level and the boost are all there is: no row of a gear level that adds nothing.
    ASSERT_EQ(health.contributions.size(), 2u);
    EXPECT_EQ(health.contributions[0].statContributionName, "Hero level " + std::to_string(level));
    EXPECT_EQ(health.contributions[0].statContributionVisualizationItem, &heroLevel);
    EXPECT_EQ(health.contributions[1].statContributionName, "Vigour");
    EXPECT_EQ(health.contributions[1].statContributionVisualizationItem, &vigourLook);
    EXPECT_TRUE(health.contributions[1].isBuff);
    EXPECT_EQ(StatDetailsTooltip::ContributionText(health.contributions[1]), "+30");
    const StatWithContributions& mana = *stats.GetStat(HeroStatsData::HeroStat::Mana);
    ASSERT_EQ(mana.contributions.size(), 2u);
    EXPECT_EQ(StatDetailsTooltip::ContributionText(mana.contributions[1]), "+" + UIUtils::ToPercentString(10));
    EXPECT_EQ(stats.GetStat(HeroStatsData::HeroStat::Potency)->contributions.size(), 1u) << "the boost leaves it alone";
}

}  // namespace
}  // namespace grix
