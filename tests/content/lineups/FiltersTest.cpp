/*
 * Checks the filters that decide which units may join a lineup, from the bottom up. Tag and number
 * filters come first, then filters that count matching units against bounds, then the validation
 * of unit filters against the player's units. The last tests turn lineup filters into a
 * LineupRestriction, which spreads them over slots, and ask it about single units. The helpers
 * build units and filters with just the fields that matter, and expected log messages are declared
 * before the call that logs them.
 */
#include <limits>

#include <gtest/gtest.h>

#include "content/GameConfig.h"
#include "content/lineups/LineupRestriction.h"
#include "content/units/UnitTypeConfig.h"
#include "support/TestLog.h"

namespace grix {
namespace {

using Tags = std::vector<std::string>;
using LineupRestrictionExtension::IsUnitEligible;

// The role is fixed to Damage, which the role tests rely on. It isn't among the tags, so a tag
// filter can't see it.
UnitTypeConfig MakeUnit(const std::string& id, UnitElement element, Rarity rarity = Rarity::Common) {
    UnitTypeConfig unit;
    unit.id = id;
    unit.element = element;
    unit.rarity = rarity;
    unit.role = UnitRole::Damage;
    unit.tags = {id, EnumName(element), EnumName(rarity)};
    return unit;
}

// A bound of 0 means that the bound is not set. With both at 0 the filter applies to all units.
LineupFilterConfig Needing(std::vector<UnitFilterConfig> filters, int min = 0, int max = 0) {
    return {.min = min, .max = max, .unitFilters = UnitFiltersConfig{std::move(filters)}};
}

// The name "cave" ends up in the logged messages, which shows that a fault can be traced to its
// source.
LineupRestriction Restrict(std::vector<LineupFilterConfig> filters) {
    return LineupRestriction::Create(LineupFiltersConfig{std::move(filters)}, "cave");
}

TEST(FiltersConfig, NeedsOneAlternativeOfEveryFilter) {
    // Filters are joined by "and", the tags within one by "or". So RED passes the first filter but
    // fails as soon as Boss is there too.
    const FiltersConfig filters{{{.tags = {"RED", "GREEN"}}, {.tags = {"Boss"}, .invert = true}}};

    // A list of tags is compared without regard to case, so "green" meets GREEN.
    EXPECT_TRUE(filters.Match(Tags{"green", "Elite"}));
    EXPECT_FALSE(filters.Match(Tags{"RED", "Boss"}));
    EXPECT_FALSE(filters.Match(Tags{"BLUE"}));
    EXPECT_FALSE(filters.Match(OrderedSet<std::string>{"green"})) << "a set is compared exactly";
    EXPECT_EQ(filters.ToString(), "RED || GREEN && !Boss");

    // The sort value is the position of the tag that matched, so units line up in the order the
    // filter names them. A unit that fails any filter gets the largest value and goes last.
    EXPECT_EQ(filters.Sort({"RED"}), 0);
    EXPECT_EQ(filters.Sort({"GREEN"}), 1);
    EXPECT_EQ(filters.Sort({"RED", "Boss"}), std::numeric_limits<int>::max());
}

TEST(FiltersConfig, MatchesRangesInclusivelyAndNeverNothing) {
    // Both ends of the rank range belong to it. "level" has no bounds and accepts the given 3.
    const FilterConfig range{.ints = {{"rank", 2, 4}, {"level"}}};
    for (const auto& [rank, matches] : {std::pair(1, false), {2, true}, {4, true}, {5, false}}) {
        const FilterProperties properties = {{"rank", rank}, {"level", 3}};
        EXPECT_EQ(range.Match(std::nullopt, &properties), matches) << rank;
    }

    const FilterConfig inverted{.tags = {"Boss"}, .invert = true};
    const FilterProperties none;
    // Empty properties lack Boss, so the inverted filter matches. With neither tags nor properties
    // there is nothing to judge, and even an inverted filter says no.
    EXPECT_TRUE(inverted.Match(std::nullopt, &none));
    EXPECT_FALSE(inverted.Match(std::nullopt, nullptr));
}

TEST(FiltersConfig, IsIdenticalWhateverTheOrder) {
    const FiltersConfig filters{{{.tags = {"A", "B"}}, {.tags = {"C"}}}};

    // The order of filters, the order of tags and repeated tags don't matter, so C, C equals C.
    // The number of filters and the invert flag do.
    EXPECT_TRUE(filters.IsIdentical({{{.tags = {"C", "C"}}, {.tags = {"B", "A"}}}}));
    EXPECT_FALSE(filters.IsIdentical({{{.tags = {"A", "B"}}}}));
    EXPECT_FALSE(filters.IsIdentical({{{.tags = {"A", "B"}}, {.tags = {"C"}, .invert = true}}}));
}

TEST(LineupFilterConfig, CountsMatchingUnitsAgainstItsBounds) {
    const UnitTypeConfig red = MakeUnit("fox", UnitElement::RED);
    const UnitTypeConfig green = MakeUnit("frog", UnitElement::GREEN);
    const UnitFilterConfig isRed{.filterConfig = {.tags = {"RED"}}, .colors = {{UnitElement::RED}}};
    const struct {
        int min;
        int max;
        bool matches;
        const char* text;
    } cases[] = {
        {0, 0, false, "Units must be RED"},
        {2, 0, true, "At least 2 units must be RED"},
        {3, 0, false, "At least 3 units must be RED"},
        {0, 1, false, "At most 1 units can be RED"},
        {2, 2, true, "2 units must be RED"},
        {1, 3, true, "1-3 units must be RED"},
    };

    for (const auto& c : cases) {
        const LineupFilterConfig filter = Needing({isRed}, c.min, c.max);
        // Two of the three units are red. That fails "all" because of the green one, fails a
        // minimum of 3 and a maximum of 1, and fits 2-2 and 1-3.
        EXPECT_EQ(filter.Match({&red, &green, &red}, {1, 1, 1}), c.matches) << c.text;
        EXPECT_EQ(filter.GetDebugText(), c.text);
    }

    const LineupFilterConfig ranked = Needing({isRed, {.filterConfig = {.ints = {{"rank", 3}}}}});
    // A unit has to pass both filters to count: the second is red but has rank 2, the third has
    // rank 3 but is green. Ranks are paired with units by position.
    EXPECT_EQ(ranked.GetNumMatches({&red, &red, &green}, {3, 2, 3}), 1);

    TestLog::ExpectError("unit/progress mismatch");
    // One unit without a rank breaks that pairing, so the call logs it and doesn't match.
    EXPECT_FALSE(ranked.Match({&red}, {}));
}

TEST(UnitFilterConfig, IsValidOnlyWhenSomePlayerUnitCanMatch) {
    GameConfig content;
    UnitTypeConfig fox = MakeUnit("fox", UnitElement::RED);
    fox.startRank = 2;
    // The fox starts at rank 2 and six ranks end at index 5, so ranks 2 to 5 are what a filter can
    // hope to find.
    fox.upgradeTable.emplace().ranks.resize(6);
    content.playerUnits = {&fox};

    EXPECT_TRUE((UnitFilterConfig{.minRank = 5}.Validate(&content)));
    // One criterion that fits is enough here: rank 9 is out of reach, but the colour matches.
    EXPECT_TRUE((UnitFilterConfig{.colors = {{UnitElement::RED}}, .minRank = 9}.Validate(&content)));

    // The first two can't be met by the fox, the others contradict themselves or ask for nothing.
    // An empty role list is a fault of its own, unlike leaving the roles out.
    const std::pair<UnitFilterConfig, const char*> faults[] = {
        {{.rarities = {{Rarity::Epic, Rarity::Rare}}, .minRank = 6}, "unitFilter Epic, Rare or at least Rank 6"},
        {{.maxRank = 1}, "matches unitFilter at most Rank 1"},
        {{.minRank = 3, .maxRank = 2}, "minRank > maxRank"},
        {{.roles = std::vector<UnitRole>()}, "roles.Count == 0"},
        {{}, "No 'unit filters' or min/max rank"},
    };
    for (const auto& [filter, message] : faults) {
        TestLog::ExpectError(message);
        EXPECT_FALSE(filter.Validate(&content)) << message;
    }
}

TEST(LineupRestriction, RequiredUnitsShutOutTheirOwnElementOnly) {
    const UnitTypeConfig fox = MakeUnit("fox", UnitElement::RED);
    const UnitTypeConfig ant = MakeUnit("ant", UnitElement::RED);
    const UnitTypeConfig frog = MakeUnit("frog", UnitElement::GREEN);
    // The restriction refers to the fox by address, so the fox has to be a local that outlives it.
    const LineupRestriction restriction = Restrict({Needing({{.units = {{&fox}}}}, 1)});

    EXPECT_TRUE(IsUnitEligible(restriction, fox, 0));
    // The ant shares the fox's element and would take its place; the green frog competes for
    // another slot and stays free.
    EXPECT_FALSE(IsUnitEligible(restriction, ant));
    EXPECT_TRUE(IsUnitEligible(restriction, frog));
    EXPECT_TRUE(restriction.HasRestrictionsForSaving());

    using LineupRestrictionExtension::MeetsUnitRequirements;
    // The predicate says which units count as available. Accepting everything but the fox doesn't
    // help, as the fox itself is required.
    EXPECT_FALSE(MeetsUnitRequirements(restriction, [&](const UnitTypeConfig& unit) { return &unit != &fox; }));
    EXPECT_TRUE(MeetsUnitRequirements(restriction, [&](const UnitTypeConfig& unit) { return &unit == &fox; }));
}

TEST(LineupRestriction, AUnitNamedBesideARarityIsAnExceptionInItsOwnSlot) {
    const UnitTypeConfig fox = MakeUnit("fox", UnitElement::RED);
    const LineupRestriction restriction = Restrict({Needing({{.units = {{&fox}}, .rarities = {{Rarity::Epic}}}})});

    EXPECT_TRUE(IsUnitEligible(restriction, fox));
    // Being named lets the Common fox past the Epic rule, but only in slot 0, where red units go.
    EXPECT_FALSE(IsUnitEligible(restriction, fox, 1));
    EXPECT_FALSE(IsUnitEligible(restriction, MakeUnit("ant", UnitElement::RED)));
    EXPECT_TRUE(IsUnitEligible(restriction, MakeUnit("drake", UnitElement::RED, Rarity::Epic)));
}

TEST(LineupRestriction, FiltersThatNameColoursApplySlotBySlot) {
    // Each filter binds the slot of the colour it names: green must be Tank, red may be Damage or
    // Tank. All units here are Damage, so red passes, green fails, and yellow, which no filter
    // names, is free.
    const LineupRestriction restriction = Restrict({
        Needing({{.colors = {{UnitElement::GREEN}}}, {.roles = {{UnitRole::Tank}}}}, 1),
        Needing({{.colors = {{UnitElement::RED}}}, {.roles = {{UnitRole::Damage, UnitRole::Tank}}}}, 1),
    });

    ASSERT_EQ(restriction.slotRestrictions.size(), 4U);
    EXPECT_TRUE(IsUnitEligible(restriction, MakeUnit("fox", UnitElement::RED)));
    EXPECT_TRUE(IsUnitEligible(restriction, MakeUnit("bee", UnitElement::YELLOW)));
    EXPECT_FALSE(IsUnitEligible(restriction, MakeUnit("frog", UnitElement::GREEN)));
    EXPECT_FALSE(IsUnitEligible(restriction, MakeUnit("fish", UnitElement::BLUE))) << "blue has no slot";
    // Flattening merges the roles of all slots and keeps Tank once, though both filters list it.
    EXPECT_EQ(LineupRestriction::Flatten(restriction).eligibleUnitRoles,
              (std::vector{UnitRole::Damage, UnitRole::Tank}));
}

TEST(LineupRestriction, FaultyFiltersAreAllLoggedAndRestrictNothing) {
    TestLog::ExpectError("LineupRestriction min is 2. Should be 0 (apply to all units): cave");
    TestLog::ExpectError("LineupRestriction max is 3.");
    TestLog::ExpectError("can not have minRank or maxRank: cave");
    TestLog::ExpectError("multiple filters with rarities: cave");
    TestLog::ExpectError("multiple types of restrictions: cave");

    // These two filters together hold several faults: a rank bound, rarities named twice, and a
    // role beside a rarity. With the bounds of 2 and 3 that makes five messages, so checking goes
    // on after the first one.
    const UnitFilterConfig ranked{.rarities = {{Rarity::Rare}}, .minRank = 1};
    const UnitFilterConfig mixed{.roles = {{UnitRole::Tank}}, .rarities = {{Rarity::Epic}}};
    EXPECT_FALSE(Restrict({Needing({ranked, mixed}, 2, 3)}).HasRestrictions());
}

}  // namespace
}  // namespace grix
