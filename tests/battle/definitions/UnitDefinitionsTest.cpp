/*
 * Pins down the rules that turn designed unit, skill and modifier data into the values a battle or
 * menu uses. Scripted random draws make the luck rolls exact, and JSON snippets show what is
 * filled in or refused on reading. The modifier tests build configurations with one helper and
 * expect either a combined modifier or an empty result with a logged reason.
 */
#include <gtest/gtest.h>

#include "base/Json.h"
#include "battle/definitions/TweakValues.h"
#include "battle/definitions/UnitRules.h"
#include "battle/definitions/UnitStatModifier.h"
#include "battle/definitions/UnitStatsTable.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/skills/SkillData.h"
#include "battle/flow/GrixRandom.h"
#include "content/items/HeroSpellConfig.h"
#include "content/units/UnitModifierConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "support/TestLog.h"

namespace grix {
namespace {

/// Gives the draws that a test has chosen, and notes the ranges asked for.
struct ChosenDraws final : IRandomIntGenerator {
    explicit ChosenDraws(std::vector<int> draws) : draws(std::move(draws)) {}

    // Goes through the other overload, so the noted range is the width and the chosen draw is an
    // offset from the minimum.
    int Next(int minInclusive, int maxExclusive) override { return minInclusive + Next(maxExclusive - minInclusive); }
    int Next(int maxExclusive) override {
        ranges.push_back(maxExclusive);
        // The range was noted first, so its index is also that of the draw. Asking for more draws
        // than the test chose throws instead of inventing one.
        return draws.at(ranges.size() - 1);
    }
    int GetCount() const override { return static_cast<int>(ranges.size()); }

    std::vector<int> draws;
    std::vector<int> ranges;
};

TEST(UnitRules, LuckRollsDrawExactlyAsReplaysExpect) {
    // Without luck nothing is drawn. Otherwise a first draw out of 100 decides whether anything
    // succeeds: at luck 1 a 1 passes and a 2 fails. A second draw then sets how many: of 300, 99
    // gives one success and 100 gives two. Its range grows by less than 100 for each roll after
    // the third, to 390 for four rolls. With no rolls the second draw is still made, over a range
    // of 0.
    const struct {
        int rolls;
        int luck;
        std::vector<int> draws;
        std::vector<int> ranges;
        int successes;
    } cases[] = {
        {3, 0, {}, {}, 0},
        {3, 1, {2}, {100}, 0},
        {3, 1, {1, 99}, {100, 300}, 1},
        {3, 50, {0, 100}, {100, 300}, 2},
        {4, 50, {0, 300}, {100, 390}, 4},
        {12, 50, {0, 774}, {100, 775}, 12},
        {0, 50, {0, 0}, {100, 0}, 0},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("{} rolls at luck {}", c.rolls, c.luck));
        ChosenDraws random(c.draws);
        EXPECT_EQ(UnitCalculator::GetNumSuccessfulRolls(c.rolls, c.luck, random), c.successes);
        // The ranges matter as much as the result: one draw more or less, or another range, would
        // shift the random sequence that a replay relies on.
        EXPECT_EQ(random.ranges, c.ranges);
    }
}

TEST(UnitRules, SkillRanksFollowTheUnitsRankUpToTheHighestDesigned) {
    SkillDefinition twoRanks;
    twoRanks.skillRanks.resize(2);

    EXPECT_EQ(UnitCalculator::GetAttackRank(1), 0);
    EXPECT_EQ(UnitCalculator::GetAttackRank(5), 1);
    EXPECT_EQ(UnitCalculator::GetAttackRank(6), 2);
    // Ranks are indexes from 0, so a skill with two of them stops at 1 where the unit's rank alone
    // would give 2.
    EXPECT_EQ(UnitCalculator::GetAttackRank(6, &twoRanks), 1);
    EXPECT_EQ(UnitCalculator::GetSpellRank(3, &twoRanks), 0);
    EXPECT_EQ(UnitCalculator::GetSpellRank(4, &twoRanks), 1);
}

TEST(UnitStatsTable, RoundsEachGainToTheNearestPoint) {
    UnitStatsTable table;
    table.strengthHundredthsPerLevel = 25;
    table.growthHundredthsPerLevel = 4;

    // Ten levels at 25 hundredths gain 2.5, rounded to 3 and added to 2. Growth gains 0.4, which
    // rounds to nothing. A negative level takes nothing away.
    EXPECT_EQ(table.GetUnitStats(10, {.strength = 2}), UnitStats({.strength = 5}));
    EXPECT_EQ(table.GetUnitStats(-10, {.strength = 2}), UnitStats({.strength = 2}));
}

TEST(UnitType, GetsItsMenuScalesWhenLoaded) {
    UnitType plain;
    // The crystal scale is worked out during reading, even from an empty object. In the second
    // case it becomes 0.5 although the JSON names only menuScale.
    ReadJson("{}", plain);
    UnitType small;
    ReadJson(R"({"menuScale": 0.5})", small);

    EXPECT_EQ(plain.menuInCrystalScale, 1);
    EXPECT_EQ(small.menuInCrystalScale, 0.5f);
}

TEST(BattleDefinitions, RefuseValuesThatWouldStallABattle) {
    TweakValues tweakValues;
    EXPECT_THROW(ReadJson(R"({"mergeTime": 0})", tweakValues), ArchiveError);
    EXPECT_THROW(FromJson<UnitTypeData>(R"({"moveDuration2": 0})"), ArchiveError);
    SkillDefinition skill;
    // An empty object is refused too: a skill can't be left entirely at its defaults.
    EXPECT_THROW(ReadJson("{}", skill), ArchiveError);
}

TEST(SkillDefinition, TheBestMatchingOverrideDescribesIt) {
    SkillDefinition skill;
    skill.description = "plain";
    skill.descriptionOverrides = {
        {.powerFilterEnabled = true, .powerFilter = 3, .term = "strong"},
        {.powerFilterEnabled = true, .powerFilter = 3, .luckFilterEnabled = true, .luckFilter = 2, .term = "lucky"}};

    // Both overrides match here, and the one with more filters wins although it comes later in the
    // list. With luck 1 only the first matches, and with neither the skill's own description is
    // used.
    EXPECT_EQ(skill.GetDescriptionTerm({.power = 3, .luck = 2}), "lucky");
    EXPECT_EQ(skill.GetDescriptionTerm({.power = 3, .luck = 1}), "strong");
    EXPECT_EQ(skill.GetDescriptionTerm({}), "plain");
}

TEST(SkillData, TakesTheHighestRankAndAHeroSpellsStats) {
    SkillDefinition skill;
    skill.skillRanks = {{.manaCost = 1}, {.manaCost = 2}};
    const SpellStatsConfig spell = {.manaCost = 7, .spellPowerPercent = 150, .evolve = 3};

    // Rank 9 is past the two designed ones, so the highest is taken.
    EXPECT_EQ(SkillData(&skill, 9).manaCost, 2);
    // Rank 0 would cost 1 mana, but the hero spell's cost replaces it. Its stats replace the given
    // ones as a whole: power 4 is gone and only evolve 3 is left.
    const SkillData heroSpell(&skill, 0, UnitAbilityStats{.power = 4}, 0, -1, &spell);
    EXPECT_EQ(heroSpell.manaCost, 7);
    EXPECT_EQ(heroSpell.spellPowerPercent, 150);
    EXPECT_TRUE(heroSpell.skillStats->IsSameStats({.evolve = 3}));
}

// Adds 2 strength to units that pass the filters, so that the tests differ only in the filters
// they pass in.
UnitModifierConfig StrengthModifier(std::vector<UnitFilterConfig> filters) {
    return {.unitFilters = UnitFiltersConfig{std::move(filters)},
            .addStats = UnitModiferStats{.stats = UnitStats{.strength = 2}}};
}

TEST(UnitStatModifierFactory, CombinesFiltersOfDifferentKinds) {
    // Separate filters must all hold, and as these two are of different kinds they fit into the
    // single rarity and role fields of one modifier.
    const auto modifier = UnitStatModifierFactory::GetUnitStatModifier(
        StrengthModifier({{.rarities = {{Rarity::Epic}}}, {.roles = {{UnitRole::Tank}}}}));

    ASSERT_TRUE(modifier);
    EXPECT_EQ(modifier->rarities, std::vector{Rarity::Epic});
    EXPECT_EQ(modifier->unitRole, UnitRole::Tank);
    EXPECT_EQ(modifier->additiveStats->strength, 2);
    EXPECT_FALSE(modifier->absoluteStats);
}

TEST(UnitStatModifierFactory, OneModifierThatCannotBeShownVoidsTheSet) {
    const UnitFilterConfig beasts = {.classes = {{UnitRace::Beasts}}};
    // Each list can't be expressed as one modifier: it has no filter, joins two kinds in one
    // filter, repeats a kind across filters, or uses a condition that has no place in the result.
    const struct {
        std::vector<UnitFilterConfig> filters;
        const char* reason;
    } cases[] = {
        {{}, "doesn't have a UnitFilter"},
        {{{.roles = {{UnitRole::Tank}}, .rarities = {{Rarity::Epic}}}}, "'role OR rarity'"},
        {{beasts, beasts}, "'class AND class'"},
        {{{.colors = {{UnitElement::RED}}}}, "unit colors"},
        {{{.minRank = 2}}, "min or max rank"},
        {{{.roles = {{UnitRole::Tank, UnitRole::Support}}}}, "multiple roles"},
    };

    for (const auto& c : cases) {
        TestLog::ExpectError(c.reason);
        // The first modifier is valid by itself, so an empty result shows that the bad one voids
        // the whole set.
        EXPECT_FALSE(
            UnitStatModifierFactory::GetUnitStatModifiers({StrengthModifier({beasts}), StrengthModifier(c.filters)}));
    }
}

TEST(UnitStatModifierFactory, OnlyNamedUnitsMayGetAbilityStats) {
    const UnitTypeConfig fox;
    UnitModifierConfig named = StrengthModifier({{.units = {{&fox}}}});
    UnitModifierConfig byClass = StrengthModifier({{.classes = {{UnitRace::Beasts}}}});
    // Both get the same ability stats, which leaves the kind of filter as the only difference.
    named.addStats->attack = byClass.addStats->attack = UnitAbilityStatsModifier{.level = 1};

    EXPECT_EQ(UnitStatModifierFactory::GetUnitStatModifier(named).value().units, std::vector{&fox});
    TestLog::ExpectError("can't modify ability stats");
    EXPECT_FALSE(UnitStatModifierFactory::GetUnitStatModifier(byClass));
}

TEST(StatsUtil, WritesSignedLines) {
    EXPECT_EQ(StatsUtil::AddStat("Hp: ", -2), "Hp: -2\n");
    EXPECT_EQ(StatsUtil::AddStat("Hp: ", 0), "");
    // The sign comes from the value before its fraction is lost, so -0.4 still writes a line with
    // "-0%", whereas an exact 0 writes none in the check above.
    EXPECT_EQ(StatsUtil::AddStatPercent("Crit: ", 2.5f), "Crit: +2%\n");
    EXPECT_EQ(StatsUtil::AddStatPercent("Crit: ", -0.4f), "Crit: -0%\n");
}

}  // namespace
}  // namespace grix
